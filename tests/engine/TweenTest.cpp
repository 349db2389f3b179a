#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
	EXPECT_NEAR(actual.x, expected.x, tolerance);
	EXPECT_NEAR(actual.y, expected.y, tolerance);
	EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(Tween, MoveStartsNextFrameAndEndsExactlyThenCallsBack)
{
	HeadlessApp app;
	Transform &card = GameObject::Create("card").GetTransform();
	app.Step(); // frame 1
	int calls = 0;
	std::uint64_t callbackFrame = 0;
	Tween::Move(card, {6, 3, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
		++calls;
		callbackFrame = Time::frameCount();
		EXPECT_EQ(GameObject::Find("card")->GetTransform().Position(), Vector3(6, 3, 0));
	});
	EXPECT_EQ(card.Position(), Vector3());
	app.Step(); // frame 2: the first step, one frame of 30
	ExpectNear(card.Position(), {0.2f, 0.1f, 0}, 1e-3f);
	app.Step(14);
	ExpectNear(card.Position(), {3, 1.5f, 0}, 1e-3f);
	app.Step(15); // frame 31 is 0.5 s after frame 1
	EXPECT_EQ(card.Position(), Vector3(6, 3, 0));
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(callbackFrame, 31u);
	app.Step(10);
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST(Tween, SecondMoveReplacesTheFirstWithoutItsCallback)
{
	HeadlessApp app;
	Transform &card = GameObject::Create("card").GetTransform();
	bool firstDone = false, secondDone = false, scaleDone = false;
	Tween::Move(card, {10, 0, 0}, 1).OnComplete([&] { firstDone = true; });
	Tween::Scale(card, 2, 0.1f).OnComplete([&] { scaleDone = true; });
	app.Step(10);
	const Vector3 midway = card.Position();
	EXPECT_GT(midway.x, 0);
	// A local move and a path are the same property as a move.
	Tween::LocalMove(card, {0, 5, 0}, 0.2f).OnComplete([&] { secondDone = true; });
	app.Step(120);
	EXPECT_FALSE(firstDone);
	EXPECT_TRUE(secondDone);
	EXPECT_TRUE(scaleDone); // another property: untouched
	EXPECT_EQ(card.LocalPosition(), Vector3(0, 5, 0));
	EXPECT_EQ(card.LocalScale(), Vector3(2, 2, 2));
}

TEST(Tween, ZeroLengthTweenAppliesInTheCall)
{
	HeadlessApp app;
	Transform &card = GameObject::Create("card").GetTransform();
	bool running = false, instant = false;
	Tween::Move(card, {9, 9, 0}, 1).OnComplete([&] { running = true; });
	Tween moved = Tween::Move(card, {1, 2, 3}, 0).OnComplete([&] { instant = true; });
	EXPECT_EQ(card.Position(), Vector3(1, 2, 3));
	EXPECT_TRUE(instant);
	EXPECT_FALSE(moved.IsActive());
	app.Step(100);
	EXPECT_FALSE(running); // the running move was replaced
	EXPECT_EQ(card.Position(), Vector3(1, 2, 3));
}

TEST(Tween, TweenOnADestroyedObjectStops)
{
	HeadlessApp app;
	GameObject &card = GameObject::Create("card");
	GameObject &child = GameObject::Create("child", card);
	bool done = false;
	Tween::Move(child.GetTransform(), {5, 0, 0}, 0.5f).OnComplete([&] { done = true; });
	app.Step(5);
	Destroy(card);
	EXPECT_EQ(Tween::ActiveCount(), 0);
	app.Step(60);
	EXPECT_FALSE(done);
}

// A position tween writes world positions under whatever parent its transform has that frame:
// each change of the parent, an ancestor, or the parent itself between frames must show.
TEST(Tween, AMoveUnderAParentFollowsEveryChangeAboveIt)
{
	for (const bool path : {false, true})
	{
		SCOPED_TRACE(path ? "path" : "move");
		HeadlessApp app;
		Transform &root = GameObject::Create("root").GetTransform();
		Transform &parent = GameObject::Create("parent", root.GetGameObject()).GetTransform();
		Transform &other = GameObject::Create("other").GetTransform();
		Transform &card = GameObject::Create("card", parent.GetGameObject()).GetTransform();
		parent.SetLocalPosition({1, 2, 0});
		parent.SetLocalEulerAngles({0, 0, 30});
		other.SetLocalPosition({-4, 1, 0});
		other.SetLocalScale({0.5f, 0.5f, 1});
		card.SetPosition({0, 0, 0});
		app.Step();
		const Vector3 end(9, -3, 0);
		if (path)
			Tween::Path(card, {end}, 0.5f).SetEase(Ease::Linear);
		else
			Tween::Move(card, end, 0.5f).SetEase(Ease::Linear);
		const std::vector<std::pair<int, std::function<void()>>> changes = {
			{6, [&] { parent.SetLocalPosition({4, 2, 0}); }},
			{9, [&] { parent.SetLocalScale({2, 2, 1}); }},
			{12, [&] { root.SetLocalPosition({0, 5, 0}); }}, // an ancestor
			{15, [&] { card.SetParent(&other); }},
			{18, [&] { Destroy(parent.GetGameObject()); }}, // the old parent, gone
			{21, [&] { card.SetParent(nullptr); }},
			{24, [&] { card.SetParent(&root); }},
			{27, [&] { root.SetLocalEulerAngles({0, 0, -45}); }},
		};
		std::size_t next = 0;
		for (int frame = 1; frame < 30; ++frame)
		{
			if (next < changes.size() && changes[next].first == frame)
				changes[next++].second();
			app.Step();
			SCOPED_TRACE(frame);
			ExpectNear(card.Position(), end * (frame / 30.0f), 1e-3f);
		}
		app.Step();
		ExpectNear(card.Position(), end, 1e-4f);
	}
}

TEST(Tween, RotationModesAndPaths)
{
	HeadlessApp app;
	Transform &a = GameObject::Create("a").GetTransform();
	Transform &b = GameObject::Create("b").GetTransform();
	a.SetEulerAngles({0, 0, 350});
	b.SetEulerAngles({0, 0, 350});
	// Shortest: 350 to 10 goes up through 360; literally it goes down by 340.
	Tween::Rotate(a, {0, 0, 10}, 1).SetEase(Ease::Linear);
	Tween::Rotate(b, {0, 0, 10}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
	app.Step(30);
	EXPECT_NEAR(a.EulerAngles().z, 0, 1e-2f);
	EXPECT_NEAR(b.EulerAngles().z, 180, 1e-2f);
	app.Step(30);
	EXPECT_NEAR(a.EulerAngles().z, 10, 1e-3f);
	EXPECT_NEAR(b.EulerAngles().z, 10, 1e-3f);

	// A path from the origin through (4, 0) to (4, 3) is 7 long: half-way is 3.5 along the first leg.
	Transform &c = GameObject::Create("c").GetTransform();
	Tween::Path(c, {{4, 0, 0}, {4, 3, 0}}, 1).SetEase(Ease::Linear);
	app.Step(30);
	ExpectNear(c.Position(), {3.5f, 0, 0}, 1e-3f);
	app.Step(30);
	EXPECT_EQ(c.Position(), Vector3(4, 3, 0));

	// A smooth path passes through its waypoints.
	Transform &d = GameObject::Create("d").GetTransform();
	Tween::Path(d, {{2, 2, 0}, {4, 0, 0}}, 1, PathType::CatmullRom, PathMode::TopDown2D, 10).SetEase(Ease::Linear);
	bool throughMiddle = false;
	for (int i = 0; i < 60; ++i)
	{
		app.Step();
		throughMiddle = throughMiddle || (d.Position().XY() - Vector2(2, 2)).Magnitude() < 0.1f;
	}
	EXPECT_TRUE(throughMiddle);
	EXPECT_EQ(d.Position(), Vector3(4, 0, 0));
}

TEST(Tween, FaultInACallbackIsLoggedAndOthersGoOn)
{
	HeadlessApp app;
	Transform &a = GameObject::Create("a").GetTransform();
	Transform &b = GameObject::Create("b").GetTransform();
	bool second = false;
	Tween::Move(a, {1, 0, 0}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
	Tween::Move(b, {1, 0, 0}, 0.1f).OnComplete([&] {
		second = true;
		// A tween made by a callback first moves next frame.
		Tween::Move(GameObject::Find("b")->GetTransform(), {2, 0, 0}, 1);
	});
	Debug::SetEchoToStderr(false);
	app.Step(6);
	Debug::SetEchoToStderr(true);
	EXPECT_TRUE(second);
	EXPECT_EQ(app.Log().CountContaining("boom"), 1u);
	EXPECT_EQ(b.Position(), Vector3(1, 0, 0));
	app.Step();
	EXPECT_GT(b.Position().x, 1);
}

// A zero-length tween of each kind writes what the same setter would, at once, under a parent
// that is moved, turned and scaled; it replaces the running tween of its own property only.
TEST(Tween, ZeroLengthTweensWriteTheirEndAndReplaceOnlyTheirProperty)
{
	enum class Replaced
	{
		position,
		rotation,
		scale,
	};
	struct Case
	{
		const char *name;
		Replaced replaced;
		std::function<Tween(Transform &)> start;
		std::function<void(Transform &)> expected; // the same end, written by the setter
	};
	const Vector3 end(3, -2, 1);
	const std::vector<Case> cases = {
		{"move", Replaced::position, [&](Transform &t) { return Tween::Move(t, end, 0); },
			[&](Transform &t) { t.SetPosition(end); }},
		{"local move", Replaced::position, [&](Transform &t) { return Tween::LocalMove(t, end, 0); },
			[&](Transform &t) { t.SetLocalPosition(end); }},
		{"path", Replaced::position, [&](Transform &t) { return Tween::Path(t, {{1, 1, 0}, end}, 0); },
			[&](Transform &t) { t.SetPosition(end); }},
		{"path without waypoints", Replaced::position, [](Transform &t) { return Tween::Path(t, {}, 0); },
			[](Transform &t) { t.SetPosition(t.Position()); }},
		{"rotate", Replaced::rotation, [](Transform &t) { return Tween::Rotate(t, {10, 20, 30}, 0); },
			[](Transform &t) { t.SetEulerAngles({10, 20, 30}); }},
		{"local rotate", Replaced::rotation, [](Transform &t) { return Tween::LocalRotate(t, {0, 0, 75}, 0); },
			[](Transform &t) { t.SetLocalEulerAngles({0, 0, 75}); }},
		{"scale", Replaced::scale, [](Transform &t) { return Tween::Scale(t, 0.25f, 0); },
			[](Transform &t) { t.SetLocalScale({0.25f, 0.25f, 0.25f}); }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessApp app;
		Transform &parent = GameObject::Create("parent").GetTransform();
		parent.SetLocalPosition({1, 2, 0});
		parent.SetLocalEulerAngles({0, 0, 30});
		parent.SetLocalScale({2, 2, 1});
		Transform &card = GameObject::Create("card", parent.GetGameObject()).GetTransform();
		Transform &twin = GameObject::Create("twin", parent.GetGameObject()).GetTransform();
		for (Transform *t : {&card, &twin})
		{
			t->SetLocalPosition({0.5f, 0.5f, 0});
			t->SetLocalEulerAngles({0, 0, 5});
		}
		bool done[3] = {};
		Tween::Move(card, {8, 8, 0}, 0.5f).OnComplete([&] { done[0] = true; });
		Tween::Rotate(card, {0, 0, 90}, 0.5f).OnComplete([&] { done[1] = true; });
		Tween::Scale(card, 3, 0.5f).OnComplete([&] { done[2] = true; });
		app.Step(3);
		// The twin follows the running tweens by hand, then takes the setter.
		twin.SetLocalPosition(card.LocalPosition());
		twin.SetLocalRotation(card.LocalRotation());
		twin.SetLocalScale(card.LocalScale());

		bool instant = false;
		Tween made = c.start(card).OnComplete([&] { instant = true; });
		c.expected(twin);
		EXPECT_TRUE(instant);
		EXPECT_FALSE(made.IsActive());
		EXPECT_EQ(Tween::ActiveCount(), 2);
		switch (c.replaced)
		{
		case Replaced::position:
			EXPECT_EQ(card.LocalPosition(), twin.LocalPosition());
			break;
		case Replaced::rotation:
			EXPECT_EQ(card.LocalRotation(), twin.LocalRotation());
			break;
		case Replaced::scale:
			EXPECT_EQ(card.LocalScale(), twin.LocalScale());
			break;
		}
		app.Step(30);
		for (int property = 0; property < 3; ++property)
			EXPECT_EQ(done[property], property != static_cast<int>(c.replaced)) << property;
	}

	// On a destroyed transform it writes nothing and leaves the running tweens alone.
	HeadlessApp app;
	Transform &gone = GameObject::Create("gone").GetTransform();
	Transform &other = GameObject::Create("other").GetTransform();
	bool otherDone = false;
	Tween::Move(other, {1, 0, 0}, 0.1f).OnComplete([&] { otherDone = true; });
	gone.SetLocalPosition({4, 4, 0});
	Destroy(gone.GetGameObject());
	EXPECT_FALSE(Tween::Move(gone, {9, 9, 9}, 0).IsActive());
	EXPECT_EQ(gone.LocalPosition(), Vector3(4, 4, 0));
	app.Step(10);
	EXPECT_TRUE(otherDone);
}

// Each handle reaches its own tween, however many were made after it and whichever have ended.
TEST(Tween, HandlesReachTheirOwnTweenAmongMany)
{
	HeadlessApp app;
	std::vector<Transform *> cards;
	for (int i = 0; i < 4; ++i)
		cards.push_back(&GameObject::Create("card").GetTransform());
	std::vector<int> calls(4, 0);
	std::vector<Tween> tweens;
	for (int i = 0; i < 4; ++i)
		tweens.push_back(Tween::Move(*cards[i], {10, 0, 0}, 1).SetEase(Ease::Linear));
	Tween replaced = Tween::Scale(*cards[1], 2, 1);
	Tween::Scale(*cards[1], 3, 1); // replaces it: its handle now does nothing
	// The oldest handles are used after the newer tweens were made.
	for (int i = 0; i < 4; ++i)
		tweens[i].OnComplete([&calls, i] { ++calls[i]; });
	tweens[0].SetEase(Ease::InQuad);
	tweens[2].Kill();
	replaced.OnComplete([&calls] { calls.push_back(99); });
	replaced.Kill();
	EXPECT_FALSE(tweens[2].IsActive());
	EXPECT_FALSE(replaced.IsActive());
	EXPECT_TRUE(tweens[3].IsActive());
	EXPECT_EQ(Tween::ActiveCount(), 4);

	app.Step(30); // half-way
	EXPECT_NEAR(cards[0]->Position().x, 2.5f, 0.1f); // its own ease
	EXPECT_NEAR(cards[1]->Position().x, 5, 0.1f);
	EXPECT_EQ(cards[2]->Position().x, 0);           // killed before its first step
	EXPECT_NEAR(cards[1]->LocalScale().x, 2.5f, 0.1f); // the replacement runs on (OutQuad)
	app.Step(40);
	EXPECT_EQ(calls, (std::vector<int>{1, 1, 0, 1}));
	EXPECT_EQ(cards[1]->LocalScale(), Vector3(3, 3, 3));
}
