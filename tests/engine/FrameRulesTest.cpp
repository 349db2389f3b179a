#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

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
