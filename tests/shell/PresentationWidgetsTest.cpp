#include "engine/AnimationCurve.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "shell/ShakeObject.h"
#include "shell/UIParticleMovement.h"
#include "shell/Wiggle.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rivo;
using Engine::GameObject;
using Engine::Vector3;

// With speed 8 and two more iterations, a shake runs three passes of 1/8 s (about 0.375 s): the
// object follows the curves from its start position, stays at the curves' end, and ResetShake
// puts it back.
TEST(ShakeObject, RunsItsPassesAlongTheCurvesFromTheStartPosition)
{
	Engine::HeadlessApp app;
	GameObject &object = GameObject::Create("Punch");
	object.GetTransform().SetLocalPosition(Vector3(2, 3, 0));
	ShakeObject &shake = object.AddComponent<ShakeObject>(
	    [](ShakeObject &s)
	    {
		    s.usePosition = true;
		    s.axes.push_back({0.5f, Engine::AnimationCurve::Linear(0, 0, 1, 1), ShakeAxis::myAxis::x});
		    s.useRotation = true;
		    s.rotationAxes.push_back({10, Engine::AnimationCurve::Linear(0, 0, 1, 1), ShakeAxis::myAxis::z});
	    });
	app.Step();
	EXPECT_EQ(shake.startPosition, Vector3(2, 3, 0));
	shake.Shake();
	app.Step(4); // half a pass
	EXPECT_NEAR(object.GetTransform().LocalPosition().x, 2 + 0.5f * 4 * 8 / 60.0f, 1e-4f);
	EXPECT_NEAR(object.GetTransform().LocalRotation().EulerAngles().z, 10 * 4 * 8 / 60.0f, 1e-3f);
	int frames = 4;
	while (shake.IsShaking() && frames < 60)
	{
		app.Step();
		++frames;
	}
	EXPECT_NEAR(frames / 60.0f, 0.375f, 0.05f);
	EXPECT_FLOAT_EQ(object.GetTransform().LocalPosition().x, 2.5f) << "the curve's end";
	shake.ResetShake();
	EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(2, 3, 0));

	// A shake asked for from outside starts on the next frame; a looping one never ends.
	shake.isLooping = true;
	shake.AskShake();
	app.Step(60);
	EXPECT_TRUE(shake.IsShaking());
	EXPECT_FALSE(shake.ShakeAsked());
}

// The sway drifts smoothly around where the object started, at most half its scales away, stays
// put while stopped or without a size, SetOrigin puts it back, and it sways again once let go.
TEST(Wiggle, SwaysAroundItsOriginUntilStopped)
{
	Engine::HeadlessApp app;
	GameObject &rig = GameObject::Create("Rig");
	rig.GetTransform().SetPosition(Vector3(0, 0, -10));
	Wiggle &wiggle = rig.AddComponent<Wiggle>(
	    [](Wiggle &w)
	    {
		    w.SetSway(0.4f, 0.2f);
		    w.speed = 0.7f;
	    });
	Vector3 last;
	bool moved = false;
	for (int frame = 0; frame < 240; ++frame)
	{
		app.Step();
		const Vector3 p = rig.GetTransform().Position();
		EXPECT_LE(std::abs(p.x), 0.2f + 1e-5f);
		EXPECT_LE(std::abs(p.y), 0.1f + 1e-5f);
		EXPECT_EQ(p.z, -10);
		if (frame > 0)
		{
			EXPECT_LT(std::abs(p.x - last.x), 0.05f) << "smooth";
		}
		moved = moved || p.x != 0;
		last = p;
	}
	EXPECT_TRUE(moved);
	wiggle.SetStop(true);
	const Vector3 held = rig.GetTransform().Position();
	app.Step(30);
	EXPECT_EQ(rig.GetTransform().Position(), held);
	wiggle.SetOrigin();
	EXPECT_EQ(rig.GetTransform().Position(), Vector3(0, 0, -10));
	wiggle.SetStop(false);
	app.Step(30);
	EXPECT_NE(rig.GetTransform().Position(), Vector3(0, 0, -10)) << "it sways again";
	wiggle.SetSway(0, 0);
	const Vector3 still = rig.GetTransform().Position();
	app.Step(30);
	EXPECT_EQ(rig.GetTransform().Position(), still) << "a sway of no size";
	wiggle.SetSway(0.4f, 0.2f);
	app.Step(30);
	EXPECT_NE(rig.GetTransform().Position(), still) << "a sway given later";
}

// A flight across the interface follows the line between its two points (read anew each frame)
// over its duration, then hides its object and is ready again.
TEST(UIParticleMovement, FliesFromStartToEndThenHides)
{
	Engine::HeadlessApp app;
	GameObject &canvas = GameObject::Create("Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	canvas.AddComponent<Engine::Canvas>();
	GameObject &from = GameObject::Create("From", canvas);
	Engine::RectTransform &start = from.AddComponent<Engine::RectTransform>();
	start.SetPosition(Vector3(100, 100, 0));
	GameObject &to = GameObject::Create("To", canvas);
	Engine::RectTransform &end = to.AddComponent<Engine::RectTransform>();
	end.SetPosition(Vector3(400, 700, 0));
	GameObject &spark = GameObject::Create("Spark", canvas);
	spark.AddComponent<Engine::RectTransform>();
	UIParticleMovement &flight = spark.AddComponent<UIParticleMovement>(
	    [&](UIParticleMovement &m)
	    {
		    m.startPoint = start;
		    m.endPoint = end;
		    m.moveDuration = 1;
	    });
	app.Step();
	flight.isMoving = true;
	app.Step(31);
	// Half way along the line (within a frame of travel).
	const Vector3 a = start.Position(), b = end.Position();
	EXPECT_NEAR(spark.GetTransform().Position().x, (a.x + b.x) / 2, 12);
	EXPECT_NEAR(spark.GetTransform().Position().y, (a.y + b.y) / 2, 12);
	end.SetPosition(a + Vector3(0, 600, 0)); // the end moved: the flight follows it
	app.Step(30);
	EXPECT_NEAR(spark.GetTransform().Position().x, a.x, 2);
	EXPECT_NEAR(spark.GetTransform().Position().y, a.y + 600, 12);
	app.Step(2);
	EXPECT_FALSE(flight.isMoving);
	EXPECT_EQ(flight.elapsedTime, 0);
	EXPECT_FALSE(spark.activeSelf());
}
