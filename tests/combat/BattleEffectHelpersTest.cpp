#include "combat/CameraShake.h"
#include "combat/DarkBG.h"
#include "combat/EffectsHandler.h"
#include "combat/EventAnim.h"
#include "combat/EventSequencing.h"
#include "combat/RageModeVolume.h"
#include "combat/PresentationRandom.h"
#include "combat/RandomizeAnimation.h"
#include "combat/RangeAttackDirection.h"
#include "combat/RelicVisualEffects.h"
#include "combat/SummonParticleMovement.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PostProcessVolume.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Rivo;
using Engine::GameObject;
using Engine::Vector3;

namespace
{

// 60 frames a second: 30 frames are half a second.
constexpr int HALF_SECOND = 30;

} // namespace

// A shake throws the camera about for its duration over 1.5 (0.3 s: 12 frames) and then puts it
// back exactly; a shake started while one runs comes back to where the first began. The game's
// generator is not drawn from, so a seeded battle plays the same shaken or not.
TEST(CameraShake, ShakesForTwoThirdsOfItsDurationAndComesBackExactly)
{
	Engine::HeadlessApp app;
	Engine::Random::InitState(7);
	const Engine::RandomState game = Engine::Random::state();
	GameObject &camera = GameObject::Create("Camera");
	camera.GetTransform().SetLocalPosition(Vector3(1.25f, -0.5f, -10));
	CameraShake &shake = camera.AddComponent<CameraShake>();
	shake.StartShake(0.3f);
	int moved = 0, frames = 0;
	while (shake.shakeDuration > 0 && frames < 20)
	{
		app.Step();
		++frames;
		const Vector3 p = camera.GetTransform().LocalPosition();
		const Vector3 off = p - Vector3(1.25f, -0.5f, -10);
		EXPECT_LE(std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z), shake.shakeMagnitude + 1e-5f);
		moved += off.x != 0 || off.y != 0;
	}
	// 0.2 s of 60 Hz frames (the last sliver of the duration's float may take one more).
	EXPECT_GE(frames, 12);
	EXPECT_LE(frames, 13);
	EXPECT_GE(moved, frames - 2);
	EXPECT_EQ(camera.GetTransform().LocalPosition(), Vector3(1.25f, -0.5f, -10));

	shake.StartShake(0.2f);
	app.Step(3);
	shake.StartShake(0.2f); // restarted from a thrown position
	app.Step(20);
	EXPECT_EQ(camera.GetTransform().LocalPosition(), Vector3(1.25f, -0.5f, -10));
	EXPECT_EQ(Engine::Random::state(), game);
}

// The two fades at their start, half way and end, both ways; a fade asked for half way goes on
// from there.
TEST(DarkBGAndRageVolume, FadeOverTheirTimeBothWays)
{
	Engine::HeadlessApp app;
	GameObject &dark = GameObject::Create("Darkness");
	Engine::SpriteRenderer &sprite = dark.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r) { r.color = Engine::Color(0, 0, 0, 0); });
	DarkBG &bg = dark.AddComponent<DarkBG>([&](DarkBG &d) { d.darknessBG = sprite; });
	GameObject &rage = GameObject::Create("Rage");
	Engine::PostProcessVolume &volume =
	    rage.AddComponent<Engine::PostProcessVolume>([](Engine::PostProcessVolume &v) { v.weight = 0; });
	RageModeVolume &fade = rage.AddComponent<RageModeVolume>([&](RageModeVolume &r) { r._volume = volume; });
	app.Step();

	struct Case
	{
		bool darkens;
		float start, half, end;
	};
	for (const Case &c : {Case{true, 0, 0.425f, 0.85f}, Case{false, 0.85f, 0.425f, 0}})
	{
		SCOPED_TRACE(c.darkens ? "in" : "out");
		bg.DarknessSequence(!c.darkens);
		fade.InitRageMode(c.darkens);
		EXPECT_NEAR(sprite.color.a, c.start, 1e-5f);
		app.Step(HALF_SECOND);
		EXPECT_NEAR(sprite.color.a, c.half, 0.01f);
		EXPECT_NEAR(volume.weight, c.half / 0.85f, 0.01f);
		app.Step(HALF_SECOND);
		EXPECT_FLOAT_EQ(sprite.color.a, c.end);
		EXPECT_FLOAT_EQ(volume.weight, c.end / 0.85f);
		EXPECT_FALSE(bg.darknessSequence);
		EXPECT_FALSE(fade.addWeight || fade.takeWeight);
		app.Step(5);
		EXPECT_FLOAT_EQ(sprite.color.a, c.end) << "stays";
	}

	// Turned back half way, the fade goes on from the time it had run.
	bg.DarknessSequence(false);
	app.Step(HALF_SECOND);
	bg.DarknessSequence(true);
	app.Step(1);
	EXPECT_NEAR(sprite.color.a, 0.85f * (1 - 31.0f / 60), 0.01f);
	app.Step(HALF_SECOND);
	EXPECT_FLOAT_EQ(sprite.color.a, 0);
}

// Each step of a sequence waits its delay, then runs its callbacks, in list order; a callback list
// past the end of an animation's lists does nothing.
TEST(EventSequencingAndEventAnim, StepsRunInOrderAfterTheirDelays)
{
	Engine::HeadlessApp app;
	GameObject &object = GameObject::Create("Mask");
	std::vector<std::string> ran;
	EventSequencing &sequence = object.AddComponent<EventSequencing>();
	for (const auto &[delay, name] : {std::pair{0.5f, "glow"}, std::pair{0.0f, "roar"}, std::pair{1.0f, "fade"}})
	{
		ListEventsVfx step;
		step.m_Delay = delay;
		step.m_OnEvent.Subscribe([&ran, name = std::string(name)] { ran.push_back(name); });
		sequence.m_OnEnter.push_back(std::move(step));
	}
	sequence.OnEnterEvents();
	app.Step(HALF_SECOND - 1);
	EXPECT_TRUE(ran.empty());
	app.Step(1);
	EXPECT_EQ(ran, (std::vector<std::string>{"glow"}));
	app.Step(1);
	EXPECT_EQ(ran, (std::vector<std::string>{"glow", "roar"}));
	app.Step(2 * HALF_SECOND);
	EXPECT_EQ(ran, (std::vector<std::string>{"glow", "roar", "fade"}));
	sequence.OnExitEvents(); // nothing to run
	app.Step(5);
	EXPECT_EQ(ran.size(), 3u);

	EventAnim &events = object.AddComponent<EventAnim>();
	events.EventAnimm.resize(2);
	int played = -1;
	events.EventAnimm[1].Subscribe([&] { played = 1; });
	events.PlayEventAnim(2);
	events.PlayEventAnim(-1);
	EXPECT_EQ(played, -1);
	events.PlayEventAnim(1);
	EXPECT_EQ(played, 1);
}

// The relic pulse: upright without its rocking (the identity, not an all-zero rotation), one
// swell along its curve back to 1, the flashes textured with the icon's picture and played.
TEST(RelicVisualEffects, PulseAndFlashesOfTheIcon)
{
	Engine::HeadlessApp app;
	GameObject &icon = GameObject::Create("Icon");
	GameObject &picture = GameObject::Create("Picture", icon);
	picture.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 40));
	auto sprite = std::make_unique<Engine::Sprite>();
	sprite->texture = "Sprites/Icons/Relics/fan";
	Engine::Image &image = picture.AddComponent<Engine::Image>([&](Engine::Image &i) { i.sprite = sprite.get(); });
	GameObject &flash = GameObject::Create("Flash", icon);
	Engine::ParticleSystem &particles =
	    flash.AddComponent<Engine::ParticleSystem>([](Engine::ParticleSystem &p) { p.playOnAwake = false; });
	flash.SetActive(false);
	RelicVisualEffects &pulse = icon.AddComponent<RelicVisualEffects>(
	    [&](RelicVisualEffects &v)
	    {
		    v.targetTransform = picture.GetTransform();
		    v.relicImage = image;
		    v.scaleTime = 0.5f;
		    v.easeScaleCurve = Engine::AnimationCurve({{0, 1}, {0.5f, 1.5f}, {1, 1}});
		    v.blurEffect.emplace_back(particles);
	    });
	app.Step();
	const Engine::Quaternion upright = picture.GetTransform().LocalRotation();
	EXPECT_FLOAT_EQ(upright.w, 1);
	EXPECT_FLOAT_EQ(upright.z, 0);
	EXPECT_EQ(particles.CurrentMaterial() ? particles.CurrentMaterial()->GetTexture("_MainTex") : "",
	          "Sprites/Icons/Relics/fan");

	pulse.doScale = true;
	pulse.Wake();
	app.Step(15);
	EXPECT_NEAR(picture.GetTransform().LocalScale().x, 1.5f, 0.05f);
	app.Step(20);
	EXPECT_FALSE(pulse.doScale);
	EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().x, 1);

	pulse.doBlurEffect = true;
	pulse.Wake();
	app.Step();
	EXPECT_FALSE(pulse.doBlurEffect);
	EXPECT_TRUE(flash.activeSelf());
	EXPECT_TRUE(particles.isPlaying());

	// Rocking: from +25 towards -25 degrees and back.
	pulse.doRotation = true;
	pulse.easeRotationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
	pulse.Wake();
	app.Step(HALF_SECOND);
	EXPECT_NEAR(picture.GetTransform().LocalRotation().EulerAngles().z, 0, 1.5f);
	app.Step(HALF_SECOND);
	EXPECT_NEAR(picture.GetTransform().LocalRotation().EulerAngles().z, 335, 1.5f);
	EXPECT_FALSE(pulse.forward);
}

// A summon's trail heads right to its target and closes in on the target's height, bobbing
// within its amplitude around that path (the bob does not pile up frame after frame).
TEST(SummonParticleMovement, FliesToItsTargetBobbingAroundThePath)
{
	Engine::HeadlessApp app;
	GameObject &trail = GameObject::Create("Trail");
	trail.GetTransform().SetPosition(Vector3(2, 1, 0));
	SummonParticleMovement &flight = trail.AddComponent<SummonParticleMovement>(
	    [](SummonParticleMovement &m)
	    {
		    m.amplitudY = 0.3f;
		    m.frecuenciaY = 9;
		    m.puntoDestino = Engine::Vector2(3.5f, -0.2f);
	    });
	EXPECT_EQ(flight.posicionInicial, Vector3(2, 1, 0));
	for (int frame = 0; frame < 60; ++frame)
	{
		app.Step();
		const Vector3 p = trail.GetTransform().Position();
		EXPECT_LE(p.y, 1 + 0.3f + 1e-4f);
		EXPECT_GE(p.y, -0.2f - 0.3f - 1e-4f);
	}
	const Vector3 end = trail.GetTransform().Position();
	EXPECT_GT(end.x, 3.5f);
	EXPECT_LT(end.x, 3.6f) << "it stops once past the target";
	EXPECT_NEAR(end.y, -0.2f, 0.31f);
}

// A ranged effect turns its back to the target: its particles fly along its -x side.
TEST(RangeAttackDirection, TurnsItsBackToTheTarget)
{
	Engine::HeadlessApp app;
	GameObject &arrow = GameObject::Create("Arrow");
	arrow.GetTransform().SetPosition(Vector3(1, 1, 0));
	RangeAttackDirection &direction = arrow.AddComponent<RangeAttackDirection>();
	struct Case
	{
		Vector3 target;
		float degrees;
	};
	for (const Case &c : {Case{{5, 1, 0}, 180}, Case{{-3, 1, 0}, 0}, Case{{1, 4, 0}, 270}, Case{{1, 1, 0}, 0}})
	{
		direction.SetAttackDirection(c.target);
		const Vector3 back = arrow.GetTransform().TransformDirection(Vector3(-1, 0, 0));
		const Vector3 expected = c.degrees == 0 && c.target.x == 1 ? Vector3(-1, 0, 0) : c.target - Vector3(1, 1, 0);
		const float length = std::sqrt(expected.x * expected.x + expected.y * expected.y);
		EXPECT_NEAR(back.x, expected.x / length, 1e-4f);
		EXPECT_NEAR(back.y, expected.y / length, 1e-4f);
		EXPECT_NEAR(arrow.GetTransform().EulerAngles().z, c.degrees, 1e-3f);
	}
}

// Entering one of its states sets "AttackAnimation" to 0 or 1, the same draws for the same seed of
// the presentation's generator; the game's generator is left where it was.
TEST(RandomizeAnimation, PicksAVariantOnEntryLeavingTheGameGeneratorAlone)
{
	auto pick = [](int seed)
	{
		Engine::HeadlessApp app;
		auto controller = std::make_unique<Engine::AnimatorController>();
		Engine::AssetReport report;
		EXPECT_TRUE(controller->Load(nlohmann::json::parse(R"({"type": "AnimatorController",
		    "parameters": [{"name": "AttackAnimation", "type": "int"}],
		    "states": [{"name": "Idle", "length": 1}, {"name": "attack", "length": 0.2}]})"),
		                             report));
		GameObject &body = GameObject::Create("Body");
		Engine::Animator &animator = body.AddComponent<Engine::Animator>([&](Engine::Animator &a) { a.controller = controller.get(); });
		body.AddComponent<RandomizeAnimation>([](RandomizeAnimation &r) { r.states = {"attack"}; });
		app.Step();
		PresentationRandom::Seed(seed);
		Engine::Random::InitState(99);
		const Engine::RandomState game = Engine::Random::state();
		std::vector<int> picks;
		for (int i = 0; i < 12; ++i)
		{
			animator.Play("attack");
			app.Step();
			picks.push_back(animator.GetInteger(RandomizeAnimation::PARAMETER));
			animator.Play("Idle");
			app.Step();
		}
		EXPECT_EQ(Engine::Random::state(), game);
		return picks;
	};
	const std::vector<int> first = pick(4);
	EXPECT_EQ(pick(4), first);
	EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
	EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
	for (int p : first)
		EXPECT_TRUE(p == 0 || p == 1);
}

// The jump's lines run between the two points; the afterimages line up from the target towards
// home; the line time burns only while the dash shows; the darkness comes with the jump out and
// goes after the jump back.
TEST(EffectsHandler, LinesAfterimagesAndTheDarknessOfTheJump)
{
	Engine::HeadlessApp app;
	GameObject &dark = GameObject::Create("Darkness");
	Engine::SpriteRenderer &sprite = dark.AddComponent<Engine::SpriteRenderer>();
	DarkBG &bg = dark.AddComponent<DarkBG>([&](DarkBG &d) { d.darknessBG = sprite; });
	GameObject &root = GameObject::Create("Dash");
	GameObject &lines = GameObject::Create("Lines", root);
	Engine::LineRenderer &line = lines.AddComponent<Engine::LineRenderer>();
	lines.SetActive(false);
	GameObject &frames = GameObject::Create("Frames Back", root);
	GameObject &holder = GameObject::Create("Frames", frames);
	for (int k = 0; k < 3; ++k)
		GameObject::Create("Frame", holder);
	GameObject &dash = GameObject::Create("Front", root);
	dash.SetActive(false);
	EffectsHandler &handler = root.AddComponent<EffectsHandler>(
	    [&](EffectsHandler &h)
	    {
		    h.returnLineRenderers = {line};
		    h.returnLinesStatic = lines;
		    h.frontalDash = dash;
		    h.framesBack = frames;
		    h.framesOffset = 2;
		    h.darkBG = bg;
	    });
	app.Step();

	handler.SetFrontLines(Vector3(4, -1, 0), Vector3(-8, -0.4f, 0));
	EXPECT_EQ(line.Positions(), (std::vector<Vector3>{Vector3(4, -1, 0), Vector3(-8, -0.4f, 0)}));
	handler.SetReturnLines(Vector3(-8, -1, 0), Vector3(4, -1, 0));
	for (std::size_t k = 0; k < 3; ++k)
		EXPECT_EQ(holder.GetTransform().GetChild(k)->Position(), Vector3(4 - 2.0f * static_cast<float>(k), -1, 0));

	handler.EnableFrontEffect();
	EXPECT_TRUE(bg.darknessSequence);
	EXPECT_FALSE(bg.darknessVisible);
	app.Step(24); // 0.4 s
	EXPECT_TRUE(dash.activeSelf());
	EXPECT_TRUE(handler.lineTimeRunning);
	app.Step(2);
	EXPECT_TRUE(lines.activeSelf());
	EXPECT_GT(line.CurrentMaterial()->GetFloat("_TimeValue"), 0);
	app.Step(20);
	EXPECT_FALSE(dash.activeSelf());
	EXPECT_FALSE(lines.activeSelf());
	EXPECT_FALSE(handler.lineTimeRunning);
	app.Step(40);
	EXPECT_FLOAT_EQ(bg.Alpha(), DarkBG::FULL_ALPHA);

	handler.EnableReturnEffect();
	app.Step(60);
	EXPECT_TRUE(bg.darknessVisible);
	app.Step(60);
	EXPECT_FLOAT_EQ(bg.Alpha(), 0);
}
