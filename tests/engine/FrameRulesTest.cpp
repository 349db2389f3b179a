#include "engine/BuildScope.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Ref.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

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
// every live, enabled component on an active object, in creation order; Start once, first.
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

	std::vector<std::string> Expect()
	{
		std::vector<std::string> starts, updates, lates;
		for (Tracked &t : tracked)
		{
			const Component *c = t.component.Get();
			if (!c || !c->isActiveAndEnabled())
				continue;
			if (!t.started && (t.hasStart || t.hasUpdate || t.hasLateUpdate))
			{
				t.started = true;
				if (t.hasStart)
					starts.push_back(t.name + ".Start");
			}
			if (t.hasUpdate)
				updates.push_back(t.name + ".Update");
			if (t.hasLateUpdate)
				lates.push_back(t.name + ".LateUpdate");
		}
		starts.insert(starts.end(), updates.begin(), updates.end());
		starts.insert(starts.end(), lates.begin(), lates.end());
		return starts;
	}
};

} // namespace

// The frame keeps lists of what may run each hook; whatever shows, hides, enables, disables,
// moves, destroys or adds components between frames must be followed by the next frame's walks,
// in creation order, as if every component were looked at anew.
TEST(FrameRules, WalksFollowEveryChangeMadeBetweenFrames)
{
	HeadlessApp app;
	std::vector<std::string> log;
	FrameModel model;
	std::vector<Ref<GameObject>> objects;
	std::mt19937 random(31);
	const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
	int made = 0;

	const auto addComponent = [&](GameObject &object) {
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
		switch (pick(5))
		{
		case 0: add.operator()<UpdatesItself>(false, true, false); break;
		case 1: add.operator()<PrivateLateUpdate>(false, false, true); break;
		case 2: add.operator()<StartsOnly>(true, false, false); break;
		case 3: add.operator()<Quiet>(false, false, false); break;
		default: add.operator()<AllFrameHooks>(true, true, true); break;
		}
		model.tracked.push_back(t);
	};
	const auto liveObject = [&]() -> GameObject * {
		std::erase_if(objects, [](const Ref<GameObject> &o) { return !o; });
		return objects.empty() ? nullptr : objects[pick(objects.size())].Get();
	};
	const auto makeObject = [&](GameObject *parent) -> GameObject & {
		GameObject &object = GameObject::Create("o", parent ? &parent->GetTransform() : nullptr);
		objects.emplace_back(object);
		return object;
	};

	for (int i = 0; i < 12; ++i)
		addComponent(makeObject(i > 2 ? liveObject() : nullptr));

	for (int frame = 0; frame < 300; ++frame)
	{
		for (int change = static_cast<int>(pick(4)); change > 0; --change)
		{
			GameObject *object = liveObject();
			if (!object)
				object = &makeObject(nullptr);
			switch (pick(9))
			{
			case 0:
			case 1:
			{
				FrameModel::Tracked &t = model.tracked[pick(model.tracked.size())];
				if (Component *c = t.component.Get())
					c->SetEnabled(!c->enabled());
				break;
			}
			case 2:
			case 3: object->SetActive(!object->activeSelf()); break;
			case 4:
			{
				GameObject *parent = liveObject();
				if (parent && parent->GetTransform().IsChildOf(object->GetTransform()))
					parent = nullptr;
				object->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, pick(2) == 0);
				break;
			}
			case 5:
			{
				FrameModel::Tracked &t = model.tracked[pick(model.tracked.size())];
				if (pick(3) == 0)
					Destroy(t.component.Get());
				else if (pick(4) == 0)
					Destroy(object);
				break;
			}
			case 6: addComponent(*object); break;
			case 7: addComponent(makeObject(pick(2) == 0 ? object : nullptr)); break;
			default:
			{
				// A small tree built at once under an existing object, hidden parts included.
				BuildScope scope;
				GameObject &top = makeObject(object);
				GameObject &child = makeObject(&top);
				addComponent(child);
				addComponent(top);
				if (pick(2) == 0)
					child.SetActive(false);
				break;
			}
			}
		}
		const std::vector<std::string> expected = model.Expect();
		log.clear();
		app.Step();
		ASSERT_EQ(log, expected) << "frame " << frame;
	}
}
