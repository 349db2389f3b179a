#include "engine/BuildScope.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Ref.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

class Counter : public Component
{
public:
	std::vector<std::uint64_t> updates;

protected:
	void Update() override { updates.push_back(Time::frameCount()); }
};

// Shows another object from its own Update in a chosen frame.
class Revealer : public Component
{
public:
	GameObject *hidden = nullptr; // lives as long as the test
	std::uint64_t frame = 0;

protected:
	void Update() override
	{
		if (Time::frameCount() == frame)
			hidden->SetActive(true);
	}
};

// Frame hooks declared at different depths of a class chain, each writing "<name>.<hook>".
class Logged : public Component
{
public:
	std::vector<std::string> *log = nullptr;
	std::string name;

protected:
	void Note(const char *hook) { log->push_back(name + "." + hook); }
};

class UpdatesItself : public Logged
{
protected:
	void Update() override { Note("Update"); }
};

class InheritsUpdate : public UpdatesItself
{
};

class PrivateLateUpdate : public Logged
{
private:
	void LateUpdate() override { Note("LateUpdate"); }
};

class StartsOnly : public Logged
{
protected:
	void Start() override { Note("Start"); }
};

class Quiet : public Logged
{
};

} // namespace

// The frame may leave out components without hooks of their own, but every hook a class
// declares or inherits still runs, in creation order across kinds.
TEST(FrameRules, HooksInheritedOrHiddenStillRunInCreationOrder)
{
	HeadlessApp app;
	std::vector<std::string> log;
	const auto add = [&]<class T>(const char *name) {
		GameObject::Create(name).AddComponent<T>([&](T &c) {
			c.log = &log;
			c.name = name;
		});
	};
	add.operator()<PrivateLateUpdate>("a");
	add.operator()<Quiet>("b");
	add.operator()<InheritsUpdate>("c");
	add.operator()<StartsOnly>("d");
	add.operator()<UpdatesItself>("e");
	app.Step(2);
	EXPECT_EQ(log, (std::vector<std::string>{"d.Start", "c.Update", "e.Update", "a.LateUpdate", "c.Update",
	                   "e.Update", "a.LateUpdate"}));
}

// Presentation components (animators, UI controls, tweened views) are often shown by game code
// in the middle of a frame; they must join the frame's walks from the next frame on.
TEST(FrameRules, ObjectShownDuringUpdateFirstUpdatesNextFrame)
{
	HeadlessApp app;
	GameObject &revealer = GameObject::Create("revealer");
	GameObject &later = GameObject::Create("later");
	Counter &counter = later.AddComponent<Counter>();
	later.SetActive(false);
	revealer.AddComponent<Revealer>([&](Revealer &r) {
		r.hidden = &later;
		r.frame = 3;
	});
	app.Step(5);
	EXPECT_EQ(counter.updates, (std::vector<std::uint64_t>{4, 5}));
}

namespace {

class AllFrameHooks : public Logged
{
protected:
	void Start() override { Note("Start"); }
	void Update() override { Note("Update"); }
	void LateUpdate() override { Note("LateUpdate"); }
};

// What the frame should run, worked out from each component's state when the frame begins:
// every live, enabled component on an active object, in creation order; Start once, first; an idle
// component's Update and LateUpdate are skipped.
struct FrameModel
{
	struct Tracked
	{
		Ref<Component> component;
		std::string name;
		bool hasStart = false;
		bool hasUpdate = false;
		bool hasLateUpdate = false;
		bool started = false;
	};
	std::vector<Tracked> tracked; // creation order

	static bool Runs(const Tracked &t) { return t.component && t.component->isActiveAndEnabled(); }
	static bool Updates(const Tracked &t) { return Runs(t) && !t.component->Idle(); }

	// Starts what may start now, and gives the Start lines.
	std::vector<std::string> Starts()
	{
		std::vector<std::string> starts;
		for (Tracked &t : tracked)
			if (Runs(t) && !t.started && (t.hasStart || t.hasUpdate || t.hasLateUpdate))
			{
				t.started = true;
				if (t.hasStart)
					starts.push_back(t.name + ".Start");
			}
		return starts;
	}
	// Who a walk of Update (or LateUpdate) that begins now may call: started, live and enabled.
	std::vector<std::size_t> WalkFromNow(bool late) const
	{
		std::vector<std::size_t> walk;
		for (std::size_t i = 0; i < tracked.size(); ++i)
			if (Runs(tracked[i]) && tracked[i].started && (late ? tracked[i].hasLateUpdate : tracked[i].hasUpdate))
				walk.push_back(i);
		return walk;
	}
	// The lines of that walk's entries from first to before end, as they stand now.
	void Walked(const std::vector<std::size_t> &walk, std::size_t first, std::size_t end, bool late,
	            std::vector<std::string> &lines) const
	{
		for (std::size_t i : walk)
			if (i >= first && i < end && Updates(tracked[i]))
				lines.push_back(tracked[i].name + (late ? ".LateUpdate" : ".Update"));
	}

	std::vector<std::string> Expect()
	{
		std::vector<std::string> lines = Starts();
		Walked(WalkFromNow(false), 0, tracked.size(), false, lines);
		Walked(WalkFromNow(true), 0, tracked.size(), true, lines);
		return lines;
	}
};

// Random objects and components and random changes to them, followed by a FrameModel.
struct RandomWorld
{
	std::vector<std::string> log;
	FrameModel model;
	std::vector<Ref<GameObject>> objects;
	std::mt19937 random{31};
	int made = 0;

	std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(random() % n); }

	void AddComponent(GameObject &object)
	{
		const std::string name = "c" + std::to_string(made++);
		FrameModel::Tracked t;
		t.name = name;
		const auto add = [&]<class T>(bool start, bool update, bool late) {
			t.component = &object.AddComponent<T>([&](T &c) {
				c.log = &log;
				c.name = name;
			});
			t.hasStart = start;
			t.hasUpdate = update;
			t.hasLateUpdate = late;
		};
		switch (Pick(5))
		{
		case 0: add.operator()<UpdatesItself>(false, true, false); break;
		case 1: add.operator()<PrivateLateUpdate>(false, false, true); break;
		case 2: add.operator()<StartsOnly>(true, false, false); break;
		case 3: add.operator()<Quiet>(false, false, false); break;
		default: add.operator()<AllFrameHooks>(true, true, true); break;
		}
		model.tracked.push_back(t);
	}
	GameObject *LiveObject()
	{
		std::erase_if(objects, [](const Ref<GameObject> &o) { return !o; });
		return objects.empty() ? nullptr : objects[Pick(objects.size())].Get();
	}
	GameObject &MakeObject(GameObject *parent)
	{
		GameObject &object = GameObject::Create("o", parent ? &parent->GetTransform() : nullptr);
		objects.emplace_back(object);
		return object;
	}

	// Gone at once, not at the frame's end: a walk under way loses it from its list while it runs.
	// (Most tracked components are long dead: the first live one from a random place.)
	void DestroyOneNow()
	{
		const std::size_t from = Pick(model.tracked.size());
		for (std::size_t i = 0; i < model.tracked.size(); ++i)
			if (Component *c = model.tracked[(from + i) % model.tracked.size()].component.Get())
			{
				DestroyImmediate(*c);
				return;
			}
	}

	// One random change; kinds beyond the ninth (with idle) also make components idle or wake them.
	void Change(std::size_t kinds)
	{
		GameObject *object = LiveObject();
		if (!object)
			object = &MakeObject(nullptr);
		switch (Pick(kinds))
		{
		case 0:
		case 1:
		{
			FrameModel::Tracked &t = model.tracked[Pick(model.tracked.size())];
			if (Component *c = t.component.Get())
				c->SetEnabled(!c->enabled());
			break;
		}
		case 2:
		case 3: object->SetActive(!object->activeSelf()); break;
		case 4:
		{
			GameObject *parent = LiveObject();
			if (parent && parent->GetTransform().IsChildOf(object->GetTransform()))
				parent = nullptr;
			object->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, Pick(2) == 0);
			break;
		}
		case 5:
		{
			FrameModel::Tracked &t = model.tracked[Pick(model.tracked.size())];
			if (Pick(3) == 0)
				Destroy(t.component.Get());
			else if (Pick(4) == 0)
				Destroy(object);
			else if (Pick(3) == 0)
				DestroyOneNow();
			break;
		}
		case 6: AddComponent(*object); break;
		case 7: AddComponent(MakeObject(Pick(2) == 0 ? object : nullptr)); break;
		case 8:
		{
			// A small tree built at once under an existing object, hidden parts included.
			BuildScope scope;
			GameObject &top = MakeObject(object);
			GameObject &child = MakeObject(&top);
			AddComponent(child);
			AddComponent(top);
			if (Pick(2) == 0)
				child.SetActive(false);
			break;
		}
		default:
		{
			FrameModel::Tracked &t = model.tracked[Pick(model.tracked.size())];
			if (Component *c = t.component.Get())
				c->SetIdle(!c->Idle());
			break;
		}
		}
	}
};

// Changes the world from its own Update and LateUpdate, in the middle of the creation order.
class Meddler : public Component
{
public:
	std::function<void(bool late)> meddle;

protected:
	void Update() override { meddle(false); }
	void LateUpdate() override { meddle(true); }
};

} // namespace

// The frame keeps lists of what may run each hook; whatever shows, hides, enables, disables,
// moves, destroys or adds components between frames must be followed by the next frame's walks,
// in creation order, as if every component were looked at anew.
TEST(FrameRules, WalksFollowEveryChangeMadeBetweenFrames)
{
	HeadlessApp app;
	RandomWorld world;
	for (int i = 0; i < 12; ++i)
		world.AddComponent(world.MakeObject(i > 2 ? world.LiveObject() : nullptr));

	for (int frame = 0; frame < 300; ++frame)
	{
		for (int change = static_cast<int>(world.Pick(4)); change > 0; --change)
			world.Change(9);
		const std::vector<std::string> expected = world.model.Expect();
		world.log.clear();
		app.Step();
		ASSERT_EQ(world.log, expected) << "frame " << frame;
	}
}

// Each walk of Update and LateUpdate calls what was live and enabled when it began, in creation
// order, each one only if it is still live, enabled and not idle when its turn comes: a change
// made by a hook in the middle of the walk (an idle component woken included) holds for the rest
// of that walk.
TEST(FrameRules, WalksFollowChangesMadeByTheirOwnHooks)
{
	HeadlessApp app;
	RandomWorld world;
	for (int i = 0; i < 10; ++i)
		world.AddComponent(world.MakeObject(i > 2 ? world.LiveObject() : nullptr));
	const std::size_t before = world.model.tracked.size(); // tracked components made before the meddler
	std::vector<std::string> expected;
	std::vector<std::size_t> walk;
	GameObject::Create("meddler").AddComponent<Meddler>([&](Meddler &m) {
		m.meddle = [&](bool late) {
			FrameModel &model = world.model;
			if (late)
			{
				walk = model.WalkFromNow(true);
				model.Walked(walk, 0, before, true, expected);
				expected.push_back("meddler.LateUpdate");
			}
			world.log.push_back(late ? "meddler.LateUpdate" : "meddler.Update");
			if (world.Pick(4) == 0)
				world.DestroyOneNow(); // alone: the first change to the walked list
			else
				for (int change = static_cast<int>(world.Pick(5)); change > 0; --change)
					world.Change(12);
			model.Walked(walk, before, model.tracked.size(), late, expected);
		};
	});
	for (int i = 0; i < 10; ++i)
		world.AddComponent(world.MakeObject(i > 2 ? world.LiveObject() : nullptr));

	for (int frame = 0; frame < 400; ++frame)
	{
		for (int change = static_cast<int>(world.Pick(3)); change > 0; --change)
			world.Change(12);
		expected = world.model.Starts();
		walk = world.model.WalkFromNow(false);
		world.model.Walked(walk, 0, before, false, expected);
		expected.push_back("meddler.Update");
		world.log.clear();
		app.Step();
		ASSERT_EQ(world.log, expected) << "frame " << frame;
	}
}
