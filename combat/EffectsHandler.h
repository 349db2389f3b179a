#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine
{
class GameObject;
class LineRenderer;
class ParticleSystem;
} // namespace Engine

namespace Rivo
{

class DarkBG;

// The lines and bursts of the player's jump to its target and back: dash lines between the two
// points that burn away ("_TimeValue" of their material), a teleport burst where the player
// lands, afterimages left along the way, the dash streaks, and the darkened background that comes
// with the jump out and goes after the jump back.
class EffectsHandler : public Engine::Component
{
public:
	// The lines run from start to end; the landing burst of the jump out moves to start.
	void SetFrontLines(Engine::Vector3 start, Engine::Vector3 end);
	// The same lines; the landing burst of the jump back moves to start and the afterimages to end,
	// spread from end towards start.
	void SetReturnLines(Engine::Vector3 start, Engine::Vector3 end);
	void EnableFrontEffect();
	void EnableReturnEffect();

	// Authored.
	std::vector<Engine::Ref<Engine::LineRenderer>> returnLineRenderers;
	Engine::Ref<Engine::GameObject> returnLinesStatic;
	Engine::Ref<Engine::GameObject> returnDash;
	Engine::Ref<Engine::GameObject> frontalDash;
	Engine::Ref<Engine::GameObject> teleportExplosion;  // the burst where the jump back lands
	Engine::Ref<Engine::GameObject> teleportExplosion2; // the burst where the jump out lands
	Engine::Ref<Engine::GameObject> framesBack;         // its first child holds the afterimages
	Engine::Ref<Engine::GameObject> framesFront;
	float returnDisableTime = 0.3f; // seconds the dash and the lines stay
	float framesOffset = 1;         // spacing of the afterimages
	float linesTimeFactor = 1.1f;
	Engine::Vector3 framesFinalOffset;
	Engine::Ref<DarkBG> darkBG;
	float addReturnTime = 0;

	float lineTime = 0;
	bool lineTimeRunning = false;

	static constexpr float FRONT_DELAY = 0.4f;
	static constexpr float RETURN_STEP = 0.2f;

protected:
	void Update() override;

private:
	Engine::Routine FrontEffect();
	Engine::Routine ReturnEffect();
	void SetLines(Engine::Vector3 start, Engine::Vector3 end);
	// Every particle effect of the object and under it plays from its start.
	void PlayParticles(const Engine::Ref<Engine::GameObject> &object);

	// The effects PlayParticles found last, emptied: its room serves the next call.
	std::vector<Engine::ParticleSystem *> foundParticles;
};

} // namespace Rivo
