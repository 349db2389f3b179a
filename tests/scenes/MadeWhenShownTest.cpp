#include "engine/HookRecorder.h"

#include "engine/BuildScope.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Transform.h"
#include "scenes/MadeWhenShown.h"

#include <gtest/gtest.h>

using EngineTest::AddRecorder;
using EngineTest::HookLog;
using Engine::GameObject;

namespace
{

using Strings = std::vector<std::string>;

// An inside with a component on the frame itself, a nested branch, a hidden child and a sibling.
void Inside(GameObject &frame, HookLog &log)
{
	AddRecorder(frame, log, "extra");
	GameObject &a = GameObject::Create("A", frame);
	AddRecorder(a, log, "a");
	AddRecorder(GameObject::Create("A1", a), log, "a1");
	// Hidden after its components are added, as a scene builder does.
	GameObject &hidden = GameObject::Create("H", frame);
	AddRecorder(hidden, log, "h");
	hidden.SetActive(false);
	AddRecorder(GameObject::Create("B", frame), log, "b");
}

// A hidden root over a frame, with the frame's inside made with the scene or when first shown.
GameObject &Scene(HookLog &log, bool madeWhenShown)
{
	const Engine::BuildScope scope;
	GameObject &root = GameObject::Create("Root");
	AddRecorder(root, log, "root");
	GameObject &frame = GameObject::Create("Frame", root);
	AddRecorder(frame, log, "frame");
	if (madeWhenShown)
		frame.AddComponent<Rivo::MadeWhenShown>([&](Rivo::MadeWhenShown &m)
		                                        { m.build = [&log](GameObject &f) { Inside(f, log); }; });
	else
		Inside(frame, log);
	root.SetActive(false);
	return root;
}

} // namespace

// Made on the first showing, the inside gets OnEnable in the order it gets when made hidden with
// the scene (its Awake comes just before); it is made once, and not at all while never shown.
TEST(MadeWhenShown, TheFirstShowingMakesTheInsideOnceInTheSceneBuildsOrder)
{
	const Strings enables{"root.OnEnable", "frame.OnEnable", "extra.OnEnable",
	                      "a.OnEnable",    "a1.OnEnable",    "b.OnEnable"};
	for (const bool later : {false, true})
	{
		SCOPED_TRACE(later ? "made when shown" : "made with the scene");
		HookLog log; // outlives the app: teardown runs OnDestroy
		Engine::HeadlessApp app;
		GameObject &root = Scene(log, later);
		GameObject &frame = root.GetTransform().GetChild(0)->GetGameObject();
		EXPECT_EQ(frame.GetTransform().ChildCount(), later ? 0u : 3u);
		EXPECT_EQ(log.Has("a.Awake"), !later);
		app.Step();
		EXPECT_EQ(frame.GetTransform().ChildCount(), later ? 0u : 3u);

		log.lines.clear();
		root.SetActive(true);
		EXPECT_EQ(frame.GetTransform().ChildCount(), 3u);
		EXPECT_EQ(log.Only("OnEnable"), enables);
		if (later)
		{
			// Made in the frame's OnEnable, as one build: every Awake, then the enables.
			EXPECT_EQ(log.lines, (Strings{"root.OnEnable", "frame.OnEnable", "extra.Awake", "a.Awake", "a1.Awake",
			                              "h.Awake", "b.Awake", "extra.OnEnable", "a.OnEnable", "a1.OnEnable",
			                              "b.OnEnable"}));
		}
		else
			EXPECT_EQ(log.lines, enables);
		app.Step();
		EXPECT_TRUE(log.Has("a1.Start"));
		EXPECT_FALSE(log.Has("h.Start"));

		// Hidden and shown again: nothing is made twice.
		root.SetActive(false);
		log.lines.clear();
		root.SetActive(true);
		EXPECT_EQ(frame.GetTransform().ChildCount(), 3u);
		EXPECT_TRUE(log.Only("Awake").empty());
		EXPECT_EQ(log.Only("OnEnable"), enables);
	}
}
