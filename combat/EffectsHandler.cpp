/*
 * Places and times the visuals of a jump out and a jump back. The Set methods only position lines,
 * bursts and afterimages; the Enable methods start routines that switch them on and off around
 * timed waits. Both routines share lineTime and lineTimeRunning with Update, which feeds the line
 * material while the flag is set and otherwise disables the component until a routine enables it
 * again.
 */
#include "combat/EffectsHandler.h"

#include "combat/DarkBG.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <cmath>

namespace Rivo
{

namespace
{

constexpr const char *TIME_VALUE = "_TimeValue";

void MoveTo(const Engine::Ref<Engine::GameObject> &object, Engine::Vector3 position)
{
	if (Engine::GameObject *o = object.Get())
		o->GetTransform().SetPosition(position);
}

} // namespace

void EffectsHandler::SetLines(Engine::Vector3 start, Engine::Vector3 end)
{
	// The renderers are set to local coordinates, so the world points must first be converted
	// through this object's transform.
	const Engine::Transform &own = GetTransform();
	for (const auto &ref : returnLineRenderers)
		if (Engine::LineRenderer *line = ref.Get())
		{
			line->useWorldSpace = false;
			line->SetPositions({own.InverseTransformPoint(start), own.InverseTransformPoint(end)});
		}
}

void EffectsHandler::SetFrontLines(Engine::Vector3 start, Engine::Vector3 end)
{
	SetLines(start, end);
	MoveTo(teleportExplosion2, start);
}

void EffectsHandler::SetReturnLines(Engine::Vector3 start, Engine::Vector3 end)
{
	SetLines(start, end);
	MoveTo(teleportExplosion, start);
	MoveTo(framesBack, end);
	Engine::GameObject *frames = framesBack.Get();
	// Without a holder child there are no afterimages to spread; the lines and the burst are
	// already placed by then.
	if (!frames || frames->GetTransform().ChildCount() == 0)
		return;
	Engine::Transform &holder = *frames->GetTransform().GetChild(0);
	for (std::size_t k = 0; k < holder.ChildCount(); ++k)
	{
		Engine::Transform &frame = *holder.GetChild(k);
		// Back to the holder's origin first, so that repeated calls do not add up their offsets.
		frame.SetLocalPosition(Engine::Vector3());
		const Engine::Vector3 toStart = start - frame.Position();
		const float length = std::sqrt(toStart.x * toStart.x + toStart.y * toStart.y + toStart.z * toStart.z);
		// A frame already at start gets a zero direction instead of a division by zero, and then
		// moves by framesFinalOffset alone.
		const Engine::Vector3 unit = length > 1e-5f ? toStart * (1 / length) : Engine::Vector3();
		// With framesOffset 1, frame 0 gets no spacing and frame 3 stands 3 units nearer start,
		// before the final offset is added.
		frame.SetPosition(frame.Position() + unit * (framesOffset * static_cast<float>(k)) + framesFinalOffset);
	}
}

void EffectsHandler::EnableFrontEffect()
{
	StartRoutine(FrontEffect());
}

void EffectsHandler::EnableReturnEffect()
{
	StartRoutine(ReturnEffect());
}

Engine::Routine EffectsHandler::FrontEffect()
{
	lineTime = 0;
	// The darkness comes with the jump out.
	if (DarkBG *dark = darkBG.Get())
		dark->DarknessSequence(false);
	co_await Engine::Wait(FRONT_DELAY);
	PlayParticles(teleportExplosion2);
	Engine::SetActive(frontalDash, true);
	lineTimeRunning = true;
	// Update may have put the component to sleep. The flag is set first, or the next Update would
	// disable it again.
	SetEnabled(true);
	co_await Engine::Wait(0);
	Engine::SetActive(returnLinesStatic, true);
	co_await Engine::Wait(returnDisableTime);
	Engine::SetActive(frontalDash, false);
	Engine::SetActive(returnLinesStatic, false);
	lineTimeRunning = false;
}

// With the default times the burst plays at 0.2 s and again at 0.4 s, now with afterimages, dash
// and lines, which go off at about 0.7 s.
Engine::Routine EffectsHandler::ReturnEffect()
{
	lineTime = 0;
	co_await Engine::Wait(RETURN_STEP);
	PlayParticles(teleportExplosion);
	co_await Engine::Wait(RETURN_STEP);
	PlayParticles(teleportExplosion);
	PlayParticles(framesBack);
	Engine::SetActive(returnDash, true);
	Engine::SetActive(returnLinesStatic, true);
	lineTimeRunning = true;
	SetEnabled(true);
	co_await Engine::Wait(returnDisableTime);
	// ... and goes once the player is back.
	if (DarkBG *dark = darkBG.Get())
		dark->DarknessSequence(true);
	Engine::SetActive(returnDash, false);
	Engine::SetActive(returnLinesStatic, false);
	lineTimeRunning = false;
}

void EffectsHandler::Update()
{
	// Asleep while the lines do not burn (its routines run regardless).
	if (!lineTimeRunning)
	{
		SetEnabled(false);
		return;
	}
	// The factor multiplies the running sum, not just the frame's time: at 1.1 and frames of 0.1 s
	// the value goes 0.11, then 0.231.
	lineTime = (lineTime + Engine::Time::deltaTime()) * linesTimeFactor;
	for (const auto &ref : returnLineRenderers)
		if (Engine::LineRenderer *line = ref.Get())
			line->material().SetFloat(TIME_VALUE, lineTime);
}

void EffectsHandler::PlayParticles(const Engine::Ref<Engine::GameObject> &object)
{
	Engine::GameObject *o = object.Get();
	if (!o)
		return;
	o->SetActive(true);
	// Taken while in use: a call from a hook run below finds the member empty and makes its own.
	std::vector<Engine::ParticleSystem *> found;
	found.swap(foundParticles);
	o->GetComponentsInChildren(found);
	for (Engine::ParticleSystem *particles : found)
	{
		particles->GetGameObject().SetActive(true);
		particles->Play();
	}
	found.clear();
	// Clearing kept the capacity. The roomier buffer stays in the member, which a nested call may
	// have filled with its own.
	if (foundParticles.capacity() < found.capacity())
		foundParticles.swap(found);
}

} // namespace Rivo
