#include "HookRecorder.h"

#include "engine/BuildScope.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Layers.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>

using namespace Engine;
using EngineTest::AddRecorder;
using EngineTest::HookLog;
using EngineTest::RecorderHook;

namespace {

using Strings = std::vector<std::string>;

// Runs a function in its Update, once.
class OnceHook : public Component
{
public:
	std::function<void()> action;
	int updates = 0;

protected:
	void Update() override
	{
		++updates;
		if (action)
			std::exchange(action, nullptr)();
	}
};

class ThrowingHook : public Component
{
protected:
	void Update() override { throw std::runtime_error("boom"); }
};

TEST(GameObject, AddComponentRunsAwakeAndOnEnableInsideTheCall)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &object = GameObject::Create("A");
	AddRecorder(object, log, "a");
	EXPECT_EQ(log.lines, (Strings{"a.Awake", "a.OnEnable"}));

	GameObject &hidden = GameObject::Create("H");
	hidden.SetActive(false);
	AddRecorder(hidden, log, "h");
	EXPECT_EQ(log.lines, (Strings{"a.Awake", "a.OnEnable", "h.Awake"}));
}

TEST(GameObject, BuiltTreeAwakesInCreationOrderThenEnablesParentsFirst)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	{
		BuildScope scope;
		GameObject &root = GameObject::Create("Root");
		GameObject &second = GameObject::Create("Second", root);
		GameObject &first = GameObject::Create("First", root);
		first.GetTransform().SetAsFirstSibling();
		GameObject &hidden = GameObject::Create("Hidden", root);
		hidden.SetActive(false);
		// Created child-first: Awake follows creation, OnEnable follows the tree.
		AddRecorder(second, log, "second").label = "second";
		AddRecorder(hidden, log, "hidden");
		AddRecorder(first, log, "first");
		RecorderHook &r = AddRecorder(root, log, "root");
		r.label = "root-authored"; // authored after AddComponent: Awake must see it
		EXPECT_TRUE(log.lines.empty());
	}
	EXPECT_EQ(log.lines, (Strings{"second.Awake", "hidden.Awake", "first.Awake", "root-authored.Awake",
							 "root-authored.OnEnable", "first.OnEnable", "second.OnEnable"}));
}

// A build that adds to trees already there enables in the order of those trees, not of creation,
// and leaves what was already enabled alone.
TEST(GameObject, BuildIntoExistingTreesEnablesInTreeOrder)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &root = GameObject::Create("Root");
	GameObject &a = GameObject::Create("A", root);
	GameObject &b = GameObject::Create("B", root);
	GameObject &other = GameObject::Create("Other");
	AddRecorder(a, log, "a");
	log.lines.clear();
	{
		BuildScope scope;
		AddRecorder(GameObject::Create("X", b), log, "x");
		AddRecorder(other, log, "other");
		GameObject &y = GameObject::Create("Y", a);
		AddRecorder(GameObject::Create("YChild", y), log, "yChild");
		AddRecorder(y, log, "y");
		AddRecorder(b, log, "b");
	}
	EXPECT_EQ(log.lines, (Strings{"x.Awake", "other.Awake", "yChild.Awake", "y.Awake", "b.Awake", "y.OnEnable",
							 "yChild.OnEnable", "b.OnEnable", "x.OnEnable", "other.OnEnable"}));
}

TEST(GameObject, ActivityChangesNotifyParentsBeforeChildrenInSiblingOrder)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &root = GameObject::Create("Root");
	GameObject &a = GameObject::Create("A", root);
	GameObject &b = GameObject::Create("B", root);
	GameObject &aChild = GameObject::Create("AChild", a);
	AddRecorder(root, log, "root");
	AddRecorder(b, log, "b");
	AddRecorder(aChild, log, "aChild");
	AddRecorder(a, log, "a");
	log.lines.clear();

	root.SetActive(false);
	EXPECT_EQ(log.lines, (Strings{"root.OnDisable", "a.OnDisable", "aChild.OnDisable", "b.OnDisable"}));
	EXPECT_FALSE(aChild.activeInHierarchy());
	EXPECT_TRUE(aChild.activeSelf());

	log.lines.clear();
	a.SetActive(false); // under a hidden parent: nothing changes in the hierarchy
	EXPECT_TRUE(log.lines.empty());
	root.SetActive(true);
	EXPECT_EQ(log.lines, (Strings{"root.OnEnable", "b.OnEnable"}));

	log.lines.clear();
	a.GetComponent<RecorderHook>()->SetEnabled(false);
	a.SetActive(true);
	EXPECT_EQ(log.lines, (Strings{"aChild.OnEnable"}));
}

// Runs a function in its OnEnable and another in its OnDisable, each once.
class EnableActions : public Component
{
public:
	std::function<void()> onEnable;
	std::function<void()> onDisable;

protected:
	void OnEnable() override
	{
		if (onEnable)
			std::exchange(onEnable, nullptr)();
	}
	void OnDisable() override
	{
		if (onDisable)
			std::exchange(onDisable, nullptr)();
	}
};

// A hook that shows, hides or builds inside a build pass or an activity change starts a pass of
// its own; the outer pass goes on with its own objects where it stopped.
TEST(GameObject, PassesStartedByHooksLeaveTheOuterPassWhole)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &other = GameObject::Create("Other");
	AddRecorder(GameObject::Create("OtherChild", other), log, "otherChild");
	other.SetActive(false);
	log.lines.clear();
	GameObject *root = nullptr;
	{
		BuildScope scope;
		root = &GameObject::Create("Root");
		GameObject &a = GameObject::Create("A", *root);
		AddRecorder(GameObject::Create("B", *root), log, "b");
		a.AddComponent<EnableActions>(
			[&](EnableActions &actions)
			{
				actions.onEnable = [&]
				{
					log.lines.push_back("a.OnEnable");
					other.SetActive(true);
					BuildScope inner;
					AddRecorder(GameObject::Create("Built", a), log, "built");
				};
				actions.onDisable = [&]
				{
					log.lines.push_back("a.OnDisable");
					other.SetActive(false);
				};
			});
		AddRecorder(*root, log, "root");
	}
	EXPECT_EQ(log.lines, (Strings{"b.Awake", "root.Awake", "root.OnEnable", "a.OnEnable", "otherChild.OnEnable",
							 "built.Awake", "built.OnEnable", "b.OnEnable"}));

	log.lines.clear();
	root->SetActive(false);
	EXPECT_EQ(log.lines, (Strings{"root.OnDisable", "a.OnDisable", "otherChild.OnDisable", "built.OnDisable", "b.OnDisable"}));
	log.lines.clear();
	root->SetActive(true);
	EXPECT_EQ(log.lines, (Strings{"root.OnEnable", "built.OnEnable", "b.OnEnable"}));
}

TEST(GameObject, StartRunsOnceBeforeTheFirstUpdateAndNotWhileHidden)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &shown = GameObject::Create("Shown");
	GameObject &hidden = GameObject::Create("Hidden");
	hidden.SetActive(false);
	AddRecorder(shown, log, "s");
	AddRecorder(hidden, log, "h");
	log.lines.clear();

	app.Step();
	EXPECT_EQ(log.lines, (Strings{"s.Start", "s.Update", "s.LateUpdate"}));
	log.lines.clear();
	app.Step();
	EXPECT_EQ(log.lines, (Strings{"s.Update", "s.LateUpdate"}));
	log.lines.clear();
	hidden.SetActive(true);
	app.Step();
	EXPECT_EQ(log.lines, (Strings{"h.OnEnable", "h.Start", "s.Update", "h.Update", "s.LateUpdate", "h.LateUpdate"}));
}

TEST(GameObject, ComponentCreatedDuringUpdateStartsAndUpdatesFirstOnTheNextFrame)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &spawner = GameObject::Create("Spawner");
	spawner.AddComponent<OnceHook>().action = [&] {
		AddRecorder(GameObject::Create("Late"), log, "late");
		AddRecorder(spawner, log, "sibling");
	};
	app.Step();
	EXPECT_EQ(log.lines, (Strings{"late.Awake", "late.OnEnable", "sibling.Awake", "sibling.OnEnable"}));
	log.lines.clear();
	app.Step();
	EXPECT_EQ(log.lines, (Strings{"late.Start", "sibling.Start", "late.Update", "sibling.Update", "late.LateUpdate",
							 "sibling.LateUpdate"}));
}

TEST(GameObject, ComponentEnabledDuringUpdateJoinsUpdateNextFrame)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &object = GameObject::Create("Object");
	RecorderHook &recorder = AddRecorder(object, log, "r");
	recorder.SetEnabled(false);
	app.Step();
	GameObject::Create("Switch").AddComponent<OnceHook>().action = [&] { recorder.SetEnabled(true); };
	log.lines.clear();
	app.Step(); // Switch starts this frame and flips the recorder on during Update
	app.Step();
	EXPECT_EQ(log.lines, (Strings{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(GameObject, DestroyedObjectIsDeadAtOnceAndLeavesItsParentAtTheEndOfTheFrame)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &parent = GameObject::Create("Parent");
	GameObject &child = GameObject::Create("Child", parent);
	GameObject &grandchild = GameObject::Create("Grandchild", child);
	AddRecorder(child, log, "child");
	AddRecorder(grandchild, log, "grandchild");
	Ref<GameObject> childRef = child;
	Ref<RecorderHook> hookRef = grandchild.GetComponent<RecorderHook>();
	app.Step();
	log.lines.clear();

	bool checked = false;
	GameObject::Create("Killer").AddComponent<OnceHook>().action = [&] {
		Destroy(child);
		EXPECT_FALSE(childRef);
		EXPECT_FALSE(hookRef);
		EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);
		EXPECT_EQ(parent.GetComponentInChildren<RecorderHook>(), nullptr);
		checked = true;
	};
	app.Step(); // the killer starts and acts in Update, after the child's Update
	EXPECT_TRUE(checked);
	// No LateUpdate after the call; OnDisable and OnDestroy at the end of the frame, children first.
	EXPECT_EQ(log.lines, (Strings{"child.Update", "grandchild.Update", "grandchild.OnDisable", "grandchild.OnDestroy",
							 "child.OnDisable", "child.OnDestroy"}));
	EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
	EXPECT_EQ(app.GetWorld().ObjectCount(), 2u);
}

// The world's list drops what went in a frame, made early or late, and keeps the rest in
// creation order (find order follows it).
TEST(GameObject, ObjectsDestroyedInOneFrameLeaveTheOthersInCreationOrder)
{
	HeadlessApp app;
	const auto names = []
	{
		Strings found;
		for (OnceHook *hook : GameObject::FindAll<OnceHook>())
			found.push_back(hook->GetGameObject().name);
		return found;
	};
	std::vector<GameObject *> made;
	for (const char *name : {"A", "B", "C", "D", "E", "F", "G"})
	{
		made.push_back(&GameObject::Create(name));
		made.back()->AddComponent<OnceHook>();
	}
	const std::vector<std::pair<std::vector<std::size_t>, Strings>> rounds = {
	    {{5, 2}, {"A", "B", "D", "E", "G"}}, // late first, then an earlier one
	    {{6}, {"A", "B", "D", "E"}},         // the last alone
	    {{0, 4}, {"B", "D"}},                // the first and the last
	};
	for (const auto &[gone, kept] : rounds)
	{
		for (std::size_t i : gone)
			Destroy(*made[i]);
		app.Step();
		EXPECT_EQ(names(), kept);
		EXPECT_EQ(app.GetWorld().ObjectCount(), kept.size());
	}
	GameObject &late = GameObject::Create("H");
	late.AddComponent<OnceHook>();
	Destroy(*made[1]);
	app.Step();
	EXPECT_EQ(names(), (Strings{"D", "H"}));
}

TEST(GameObject, RefStaysEmptyWhenTheSlotIsReused)
{
	HeadlessApp app;
	GameObject &first = GameObject::Create("First");
	Ref<GameObject> ref = first;
	DestroyImmediate(first);
	GameObject &second = GameObject::Create("Second"); // likely the same slot
	EXPECT_FALSE(ref);
	EXPECT_THROW(ref->name, std::logic_error);
	Ref<GameObject> secondRef = second;
	EXPECT_EQ(secondRef.Get(), &second);
	EXPECT_NE(ref, secondRef);
}

// Handles are read without a bound check on the slot table: one kept past its world's end (objects
// freed, slots left for others) must still read empty, and a new world's objects take fresh or
// reused slots without reviving it.
TEST(GameObject, RefOutlivingItsWorldStaysEmpty)
{
	Ref<GameObject> kept;
	Ref<Component> keptComponent;
	{
		HeadlessApp app;
		GameObject &object = GameObject::Create("Gone With The World");
		kept = object;
		keptComponent = Ref<Component>(&object.AddComponent<OnceHook>());
		app.Step();
		EXPECT_TRUE(kept);
	}
	EXPECT_FALSE(kept);
	EXPECT_FALSE(keptComponent);
	HeadlessApp next;
	for (int i = 0; i < 8; ++i)
		GameObject::Create("Newcomer").AddComponent<OnceHook>();
	next.Step();
	EXPECT_FALSE(kept);
	EXPECT_FALSE(keptComponent);
	EXPECT_EQ(kept.Get(), nullptr);
}

TEST(GameObject, DelayedDestroyTakesEffectWhenTheDelayIsOver)
{
	HeadlessApp app; // 60 frames per second
	GameObject &object = GameObject::Create("Doomed");
	Ref<GameObject> ref = object;
	Destroy(object, 0.5f);
	app.Step(29);
	EXPECT_TRUE(ref);
	app.Step(); // frame 30 is at exactly 0.5 s
	EXPECT_FALSE(ref);
}

// Each delayed destroy goes at the first frame at or past its time, whatever else is pending:
// one destroyed at once before its time, one added later that falls due before older ones.
TEST(GameObject, DelayedDestroysEachTakeEffectWhenTheirDelayIsOver)
{
	HeadlessApp app; // 60 frames per second
	struct Doomed
	{
		const char *name;
		int scheduledAt; // frames stepped before Destroy(object, delay)
		float delay;
		int goneAt; // frames stepped when it is gone
		Ref<GameObject> ref;
	};
	Doomed doomed[] = {
		{"late", 0, 1.02f, 62, {}},
		{"destroyed at once at frame 5", 0, 0.25f, 5, {}},
		{"soon", 0, 0.51f, 31, {}},
		{"added later, due before the pending ones", 20, 0.11f, 27, {}},
		{"added last", 40, 1.02f, 102, {}},
	};
	for (int frame = 0; frame <= 110; ++frame)
	{
		for (Doomed &d : doomed)
			if (d.scheduledAt == frame)
			{
				GameObject &object = GameObject::Create(d.name);
				d.ref = object;
				Destroy(object, d.delay);
			}
		if (frame == 5)
			DestroyImmediate(*doomed[1].ref.Get());
		for (const Doomed &d : doomed)
		{
			if (frame >= d.scheduledAt)
			{
				ASSERT_EQ(static_cast<bool>(d.ref), frame < d.goneAt) << d.name << ", frame " << frame;
			}
		}
		app.Step();
	}
}

TEST(GameObject, FaultInOneHookIsLoggedAndTheFrameGoesOn)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject::Create("Bad").AddComponent<ThrowingHook>();
	AddRecorder(GameObject::Create("Good"), log, "good");
	app.Step();
	EXPECT_TRUE(log.Has("good.Update"));
	EXPECT_TRUE(log.Has("good.LateUpdate"));
	EXPECT_EQ(app.Log().CountContaining("ThrowingHook.Update: boom"), 1u);
}

TEST(GameObject, ComponentQueriesWalkTheTreeSelfFirstWithHiddenObjects)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	GameObject &root = GameObject::Create("Root");
	GameObject &a = GameObject::Create("A", root);
	GameObject &aa = GameObject::Create("AA", a);
	GameObject &b = GameObject::Create("B", root);
	a.SetActive(false);
	AddRecorder(b, log, "b");
	AddRecorder(aa, log, "aa");
	EXPECT_EQ(root.GetComponentInChildren<RecorderHook>()->label, "aa"); // depth-first, hidden included
	AddRecorder(root, log, "root");
	EXPECT_EQ(root.GetComponentInChildren<RecorderHook>()->label, "root");
	EXPECT_EQ(aa.GetComponentInParent<RecorderHook>()->label, "aa");
	EXPECT_EQ(a.GetComponentInParent<RecorderHook>()->label, "root");
	EXPECT_EQ(root.GetComponentsInChildren<RecorderHook>().size(), 3u);
	EXPECT_EQ(root.GetTransform().Find("A/AA"), &aa.GetTransform());
	EXPECT_EQ(root.GetTransform().Find("A/BB"), nullptr);
	// Into a kept list: what it held goes, and it reads as the returned list, in the same order,
	// asked again after the tree changed.
	RecorderHook *stale = &AddRecorder(GameObject::Create("Elsewhere"), log, "stale");
	std::vector<RecorderHook *> kept{stale, stale, stale, stale, stale};
	root.GetComponentsInChildren(kept);
	EXPECT_EQ(kept, root.GetComponentsInChildren<RecorderHook>());
	ASSERT_EQ(kept.size(), 3u);
	DestroyImmediate(aa);
	root.GetComponentsInChildren(kept);
	EXPECT_EQ(kept, (std::vector<RecorderHook *>{root.GetComponent<RecorderHook>(), b.GetComponent<RecorderHook>()}));
}

// A collection kept by ShapeEpoch, as callers keep theirs: asked before each change and after it,
// it must read as a fresh collection at every node, and the change must leave the stamp of a
// branch it did not touch (and the stamps of all, for showing and hiding) where it was.
TEST(GameObject, ShapeEpochMovesAtAndAboveEveryChangeACollectionSees)
{
	struct Kept
	{
		std::uint64_t shape = 0;
		std::vector<Component *> list;
	};
	struct Tree
	{
		GameObject *root, *a, *a1, *a11, *a2, *b, *b1;
	};
	struct Case
	{
		const char *name;
		std::function<void(Tree &, HookLog &)> change;
		bool leavesA; // A's stamp stays: nothing at or below it changed
		bool leavesB;
	};
	const auto recorder = [](GameObject &o) -> Component & { return *o.GetComponent<RecorderHook>(); };
	const std::vector<Case> cases{
		{"object made deep below", [](Tree &t, HookLog &log) { AddRecorder(GameObject::Create("New", *t.a11), log, "new"); }, false, true},
		{"component added", [](Tree &t, HookLog &log) { AddRecorder(*t.a2, log, "more"); }, false, true},
		{"component destroyed", [&](Tree &t, HookLog &) { Destroy(recorder(*t.a11)); }, false, true},
		{"object destroyed", [](Tree &t, HookLog &) { Destroy(*t.a1); }, false, true},
		{"reparented out", [](Tree &t, HookLog &) { t.a1->GetTransform().SetParent(&t.b->GetTransform()); }, false, false},
		{"reparented in", [](Tree &t, HookLog &) { t.b1->GetTransform().SetParent(&t.a11->GetTransform()); }, false, false},
		{"reordered", [](Tree &t, HookLog &) { t.a2->GetTransform().SetSiblingIndex(0); }, false, true},
		{"transform replaced", [](Tree &t, HookLog &) { t.a11->AddComponent<RectTransform>(); }, false, true},
		{"changed outside", [](Tree &t, HookLog &log) { AddRecorder(*t.b1, log, "b1 more"); }, true, false},
		{"hidden", [](Tree &t, HookLog &) { t.a1->SetActive(false); }, true, true},
		{"shown", [](Tree &t, HookLog &) {
			 t.a->SetActive(false);
			 t.a->SetActive(true);
		 },
			true, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HookLog log; // outlives the app: teardown runs OnDestroy
		HeadlessApp app;
		Tree t;
		t.root = &GameObject::Create("Root");
		t.a = &GameObject::Create("A", *t.root);
		t.a1 = &GameObject::Create("A1", *t.a);
		t.a11 = &GameObject::Create("A11", *t.a1);
		t.a2 = &GameObject::Create("A2", *t.a);
		t.b = &GameObject::Create("B", *t.root);
		t.b1 = &GameObject::Create("B1", *t.b);
		for (GameObject *o : {t.a1, t.a11, t.a2, t.b1})
			AddRecorder(*o, log, o->name);
		const std::vector<GameObject *> watched{t.root, t.a, t.a1, t.a11, t.a2, t.b, t.b1};
		std::vector<Kept> kept(watched.size());
		const auto answer = [](Kept &k, const GameObject &under) -> const std::vector<Component *> & {
			if (k.shape != under.ShapeEpoch())
			{
				under.GetComponentsInChildren(k.list);
				k.shape = under.ShapeEpoch();
			}
			return k.list;
		};
		for (std::size_t i = 0; i < watched.size(); ++i)
			answer(kept[i], *watched[i]);
		const std::uint64_t aBefore = t.a->ShapeEpoch(), bBefore = t.b->ShapeEpoch();
		std::vector<Ref<GameObject>> refs;
		for (GameObject *o : watched)
			refs.push_back(*o);

		c.change(t, log);
		for (std::size_t i = 0; i < watched.size(); ++i)
			EXPECT_EQ(answer(kept[i], *watched[i]), watched[i]->GetComponentsInChildren<Component>()) << watched[i]->name;
		EXPECT_EQ(t.a->ShapeEpoch() == aBefore, c.leavesA);
		EXPECT_EQ(t.b->ShapeEpoch() == bBefore, c.leavesB);

		// The dead leave their parents at the frame's end: the answers stand.
		app.Step();
		for (std::size_t i = 0; i < watched.size(); ++i)
			if (const GameObject *o = refs[i].Get())
			{
				EXPECT_EQ(answer(kept[i], *o), o->GetComponentsInChildren<Component>()) << o->name;
			}
	}
}

TEST(GameObject, FindFirstLooksInThePersistentSceneThenInLoadOrder)
{
	HookLog log; // outlives the app: teardown runs OnDestroy
	HeadlessApp app;
	SceneManager::RegisterScene("FindOne", [&] { AddRecorder(GameObject::Create("One"), log, "one"); });
	SceneManager::RegisterScene("FindTwo", [&] { AddRecorder(GameObject::Create("Two"), log, "two"); });
	SceneManager::LoadSceneNow("FindOne");
	SceneManager::LoadSceneNow("FindTwo", LoadSceneMode::Additive);
	EXPECT_EQ(GameObject::FindFirst<RecorderHook>()->label, "one");
	GameObject &kept = GameObject::Create("Kept");
	kept.GetTransform().SetParent(&GameObject::Find("Two")->GetTransform());
	AddRecorder(kept, log, "kept");
	DontDestroyOnLoad(kept); // moves its root, "Two"
	EXPECT_EQ(GameObject::FindFirst<RecorderHook>()->label, "two");
	EXPECT_EQ(GameObject::FindAll<RecorderHook>().size(), 3u);
	EXPECT_EQ(GameObject::Find("Two")->GetScene(), app.GetWorld().PersistentScene());
}

TEST(Transform, ParentingKeepsOrMovesWorldValuesAndOrdersSiblings)
{
	HeadlessApp app;
	GameObject &parent = GameObject::Create("Parent");
	parent.GetTransform().SetLocalPosition({10, 0, 0});
	parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
	parent.GetTransform().SetLocalScale({2, 2, 1});
	GameObject &child = GameObject::Create("Child");
	child.GetTransform().SetLocalPosition({1, 0, 0});

	child.GetTransform().SetParent(&parent.GetTransform(), true);
	const Vector3 kept = child.GetTransform().Position();
	EXPECT_NEAR(kept.x, 1.0f, 1e-5f);
	EXPECT_NEAR(kept.y, 0.0f, 1e-5f);

	child.GetTransform().SetParent(nullptr);
	child.GetTransform().SetParent(&parent.GetTransform(), false);
	const Vector3 moved = child.GetTransform().Position(); // (1,0) scaled by 2, turned 90 degrees, moved by 10
	EXPECT_NEAR(moved.x, 10.0f, 1e-5f);
	EXPECT_NEAR(moved.y, 2.0f, 1e-5f);
	EXPECT_NEAR(child.GetTransform().EulerAngles().z, 90.0f, 1e-3f);

	GameObject &second = GameObject::Create("Second", parent);
	EXPECT_EQ(second.GetTransform().GetSiblingIndex(), 1);
	second.GetTransform().SetSiblingIndex(0);
	EXPECT_EQ(parent.GetTransform().GetChild(0), &second.GetTransform());
	child.GetTransform().SetAsFirstSibling();
	second.GetTransform().SetAsLastSibling();
	EXPECT_EQ(parent.GetTransform().GetChild(1), &second.GetTransform());

	parent.GetTransform().SetParent(&child.GetTransform()); // a cycle is refused
	EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);

	parent.GetTransform().DetachChildren();
	EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
	EXPECT_NEAR(child.GetTransform().Position().y, 2.0f, 1e-5f);
}

// The world matrix from scratch: the local values composed up the chain of parents.
Matrix4x4 ComposedWorld(const Transform &t)
{
	const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
	return t.Parent() ? ComposedWorld(*t.Parent()) * local : local;
}

Quaternion ComposedRotation(const Transform &t)
{
	return t.Parent() ? ComposedRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

void ExpectSameRotation(const Transform &t, const char *step)
{
	const Quaternion actual = t.Rotation();
	const Quaternion expected = ComposedRotation(t);
	EXPECT_EQ(actual.x, expected.x) << step;
	EXPECT_EQ(actual.y, expected.y) << step;
	EXPECT_EQ(actual.z, expected.z) << step;
	EXPECT_EQ(actual.w, expected.w) << step;
}

void ExpectSameMatrix(const Matrix4x4 &actual, const Matrix4x4 &expected, const char *step)
{
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_EQ(actual.m[r][c], expected.m[r][c]) << step << " m[" << r << "][" << c << "]";
}

// World values are read many times a frame and so kept between changes; every change above a
// transform must still show in it at once, bit for bit.
TEST(Transform, WorldValuesFollowEveryChangeAboveThem)
{
	HeadlessApp app;
	GameObject &top = GameObject::Create("Top");
	GameObject &middle = GameObject::Create("Middle", top);
	GameObject &leaf = GameObject::Create("Leaf", middle);
	GameObject &other = GameObject::Create("Other");
	other.GetTransform().SetLocalPosition({-3, 4, 0});
	leaf.GetTransform().SetLocalPosition({1, 2, 0});
	Transform &t = leaf.GetTransform();
	const std::pair<const char *, std::function<void()>> steps[] = {
		{"start", [] {}},
		{"top moved", [&] { top.GetTransform().SetLocalPosition({5, 0, 0}); }},
		{"middle turned", [&] { middle.GetTransform().SetLocalEulerAngles({0, 0, 30}); }},
		{"top turned", [&] { top.GetTransform().SetLocalEulerAngles({10, 0, 45}); }},
		{"leaf turned in world space", [&] { t.SetRotation(Quaternion::Euler({0, 20, 5})); }},
		{"top turned after the middle's rotation alone was asked", [&] {
			 top.GetTransform().SetLocalPosition({1, 1, 0}); // matrices below go stale
			 (void)middle.GetTransform().Rotation();
			 top.GetTransform().SetLocalEulerAngles({0, 0, 90});
		 }},
		{"top scaled", [&] { top.GetTransform().SetLocalScale({2, 0.5f, 1}); }},
		{"middle moved to another parent", [&] { middle.GetTransform().SetParent(&other.GetTransform(), false); }},
		{"other moved", [&] { other.GetTransform().SetLocalPosition({7, 7, 0}); }},
		{"other turned", [&] { other.GetTransform().SetLocalEulerAngles({0, 0, -60}); }},
		{"middle back, keeping its world values", [&] { middle.GetTransform().SetParent(&top.GetTransform(), true); }},
		{"middle's transform replaced", [&] { middle.AddComponent<RectTransform>(); }},
		{"top moved again", [&] { top.GetTransform().SetPosition({-1, -1, 0}); }},
		{"leaf set in world space", [&] { t.SetPosition({2, 3, 0}); }},
	};
	for (const auto &[name, change] : steps)
	{
		change();
		ExpectSameMatrix(t.LocalToWorldMatrix(), ComposedWorld(t), name);
		const Vector3 expected = ComposedWorld(*t.Parent()).MultiplyPoint(t.LocalPosition());
		EXPECT_EQ(t.Position().x, expected.x) << name;
		EXPECT_EQ(t.Position().y, expected.y) << name;
		// Rotations asked alone too: the middle's is kept while the matrices below it are stale.
		ExpectSameRotation(t, name);
		ExpectSameRotation(middle.GetTransform(), name);
	}
}

// Matrices are brought up to date from the first fresh ancestor down, also along chains deeper
// than the few nodes done in one pass, and when only part of a chain went stale.
TEST(Transform, DeepChainsMakeTheSameMatricesAsComposedOnes)
{
	HeadlessApp app;
	std::vector<Transform *> chain{&GameObject::Create("Node 0").GetTransform()};
	for (int i = 1; i < 40; ++i)
	{
		Transform &node = GameObject::Create("Node " + std::to_string(i), chain.back()->GetGameObject()).GetTransform();
		node.SetLocalPosition({0.5f, 0.25f * static_cast<float>(i % 3), 0});
		node.SetLocalEulerAngles({0, 0, 7.0f * static_cast<float>(i)});
		node.SetLocalScale({1.01f, 0.99f, 1});
		chain.push_back(&node);
	}
	const std::pair<const char *, std::function<void()>> steps[] = {
		{"all stale", [] {}},
		{"top moved", [&] { chain[0]->SetLocalPosition({3, -2, 0}); }},
		{"a middle node turned after one below it was asked",
		 [&] {
			 (void)chain[25]->LocalToWorldMatrix();
			 chain[20]->SetLocalEulerAngles({0, 0, -33});
		 }},
		{"a node near the leaf scaled", [&] { chain[37]->SetLocalScale({2, 2, 1}); }},
	};
	for (const auto &[name, change] : steps)
	{
		change();
		ExpectSameMatrix(chain.back()->LocalToWorldMatrix(), ComposedWorld(*chain.back()), name);
		ExpectSameMatrix(chain[22]->LocalToWorldMatrix(), ComposedWorld(*chain[22]), name);
	}
}

// Setting a world position keeps the parents' inverses between calls: after each change of a
// parent, siblings placed at a world point get the local position of the parent's inverse now.
TEST(Transform, WorldPositionsSetUnderParentsThatChangeUseTheirInverseNow)
{
	HeadlessApp app;
	Transform &first = GameObject::Create("First").GetTransform();
	Transform &second = GameObject::Create("Second").GetTransform();
	Transform &a = GameObject::Create("A", first.GetGameObject()).GetTransform();
	Transform &b = GameObject::Create("B", first.GetGameObject()).GetTransform();
	Transform &c = GameObject::Create("C", second.GetGameObject()).GetTransform();
	const std::pair<const char *, std::function<void()>> steps[] = {
		{"at rest", [] {}},
		{"first moved", [&] { first.SetLocalPosition({3, -1, 0}); }},
		{"first turned", [&] { first.SetLocalEulerAngles({0, 0, 35}); }},
		{"second scaled", [&] { second.SetLocalScale({2, 0.5f, 1}); }},
		{"first scaled and moved back", [&] {
			 first.SetLocalScale({0.25f, 3, 1});
			 first.SetLocalPosition({0, 0, 0});
		 }},
	};
	const Vector3 point(1.5f, 2.25f, 0);
	for (const auto &[name, change] : steps)
	{
		change();
		for (Transform *t : {&a, &c, &b, &c})
		{
			t->SetPosition(point);
			const Vector3 expected = ComposedWorld(*t->Parent()).AffineInverse().MultiplyPoint(point);
			EXPECT_EQ(t->LocalPosition().x, expected.x) << name << " " << t->GetGameObject().name;
			EXPECT_EQ(t->LocalPosition().y, expected.y) << name << " " << t->GetGameObject().name;
			EXPECT_EQ(t->LocalPosition().z, expected.z) << name << " " << t->GetGameObject().name;
		}
	}
}

// The kinds the UI walks test in place of a dynamic_cast must agree with the classes.
TEST(Component, EngineKindsAgreeWithTheClasses)
{
	HeadlessApp app;
	GameObject &object = GameObject::Create("UI");
	object.AddComponent<RectTransform>();
	std::vector<Component *> made{&object.GetTransform(), &object.AddComponent<Image>(), &object.AddComponent<Text>(),
		&object.AddComponent<Canvas>(), &object.AddComponent<CanvasGroup>(), &object.AddComponent<Mask>(),
		&object.AddComponent<RectMask2D>(), &object.AddComponent<HorizontalLayoutGroup>(),
		&object.AddComponent<VerticalLayoutGroup>(), &object.AddComponent<GridLayoutGroup>(),
		&object.AddComponent<LayoutElement>(), &object.AddComponent<ContentSizeFitter>(),
		&object.AddComponent<Button>(), &GameObject::Create("Plain").GetTransform()};
	for (Component *c : made)
	{
		const std::string name = c->TypeName();
		EXPECT_EQ(c->IsKind(ComponentKind::Graphic), dynamic_cast<Graphic *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::Canvas), dynamic_cast<Canvas *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::CanvasGroup), dynamic_cast<CanvasGroup *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::Mask), dynamic_cast<Mask *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::RectMask2D), dynamic_cast<RectMask2D *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::LayoutGroup), dynamic_cast<LayoutGroup *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::LayoutElement), dynamic_cast<LayoutElement *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::ContentSizeFitter), dynamic_cast<ContentSizeFitter *>(c) != nullptr) << name;
		EXPECT_EQ(c->IsKind(ComponentKind::RectTransform), dynamic_cast<RectTransform *>(c) != nullptr) << name;
	}
	EXPECT_TRUE(object.MayHaveKind(ComponentKind::Graphic));
	EXPECT_FALSE(GameObject::Find("Plain")->MayHaveKind(ComponentKind::Graphic));
}

// A handler whose second base lies past the component's own data, so a cast moves the pointer.
struct PaddedHandler : Component, PointerHandler
{
	double padding[3] = {};
	unsigned PointerEvents() const override { return 0; }
};
struct ButtonKind : Button
{
};

TEST(Component, RememberedCastsAgreeWithDynamicCast)
{
	HeadlessApp app;
	GameObject &object = GameObject::Create("UI");
	object.AddComponent<RectTransform>();
	const std::vector<Component *> made{&object.GetTransform(), &object.AddComponent<Image>(),
		&object.AddComponent<Text>(), &object.AddComponent<PaddedHandler>(), &object.AddComponent<Button>(),
		&object.AddComponent<ButtonKind>(), &GameObject::Create("Plain").GetTransform(),
		&GameObject::Create("Other").AddComponent<PaddedHandler>()};
	for (int round = 0; round < 2; ++round) // the second round answers from memory
		for (Component *c : made)
		{
			const std::string name = c->TypeName();
			EXPECT_EQ(ComponentCast<Graphic>(c), dynamic_cast<Graphic *>(c)) << name;
			EXPECT_EQ(ComponentCast<Image>(c), dynamic_cast<Image *>(c)) << name;
			EXPECT_EQ(ComponentCast<Button>(c), dynamic_cast<Button *>(c)) << name;
			EXPECT_EQ(ComponentCast<RectTransform>(c), dynamic_cast<RectTransform *>(c)) << name;
			EXPECT_EQ(ComponentCast<const PointerHandler>(c), dynamic_cast<const PointerHandler *>(c)) << name;
			EXPECT_EQ(ComponentCast<PaddedHandler>(c), dynamic_cast<PaddedHandler *>(c)) << name;
		}
	PaddedHandler &padded = *object.GetComponent<PaddedHandler>();
	EXPECT_NE(static_cast<void *>(ComponentCast<PointerHandler>(static_cast<Component *>(&padded))),
		static_cast<void *>(&padded));
	EXPECT_EQ(object.GetComponents<Button>().size(), 2u);
	EXPECT_EQ(ComponentCast<Graphic>(static_cast<Component *>(nullptr)), nullptr);
}

} // namespace

namespace {

TEST(Layers, NamesMapToIndicesAndMasks)
{
	EXPECT_EQ(Engine::Layers::NameToLayer("UI"), 5);
	EXPECT_EQ(Engine::Layers::NameToLayer("Nope"), -1);
	Engine::Layers::SetLayerName(8, "Cards");
	EXPECT_EQ(Engine::Layers::LayerToName(8), "Cards");
	EXPECT_EQ(Engine::Layers::GetMask({"Default", "Cards", "Nope"}), (1u << 0) | (1u << 8));
	Engine::HeadlessApp app;
	Engine::GameObject &object = Engine::GameObject::Create("Layered");
	object.SetLayer(Engine::Layers::NameToLayer("Cards"));
	EXPECT_EQ(object.layer(), 8);
	object.SetLayer(32);
	EXPECT_EQ(object.layer(), 8);
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 1u);
}

} // namespace
