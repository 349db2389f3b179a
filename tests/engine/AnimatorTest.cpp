#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

const char *CONTROLLER = R"({
	"type": "AnimatorController",
	"parameters": [{"name": "Attack", "type": "trigger"}],
	"states": [
		{"name": "Idle", "length": 1, "loop": true},
		{"name": "Attack", "length": 1, "events": [
			{"time": 0, "show": "Slash"},
			{"time": 0.5, "function": "Hit", "int": 7},
			{"time": 0.9, "hide": "Slash"}],
		 "transitions": [{"to": "Idle", "exitTime": 1}]}
	],
	"anyState": [{"to": "Attack", "conditions": [{"parameter": "Attack"}]}]
})";

struct Fixture
{
	HeadlessApp app;
	AnimatorController controller;
	GameObject *body = nullptr;
	Animator *animator = nullptr;
	Strings log;

	Fixture()
	{
		AssetReport report("test");
		EXPECT_TRUE(controller.Load(nlohmann::json::parse(CONTROLLER), report));
		body = &GameObject::Create("body");
		GameObject::Create("Slash", *body).SetActive(false);
		animator = &body->AddComponent<Animator>([this](Animator &a) { a.controller = &controller; });
		animator->AddEventHandler("Hit", nullptr, [this](int value) {
			log.push_back("Hit " + std::to_string(value) + " at frame " + std::to_string(Time::frameCount()));
		});
		animator->AddStateEnterHandler(nullptr, [this](std::string_view state) {
			log.push_back("enter " + std::string(state) + " at frame " + std::to_string(Time::frameCount()));
		});
	}
	bool SlashShown() const { return body->GetTransform().Find("Slash")->GetGameObject().activeSelf(); }
};

} // namespace

TEST(Animator, LatchedTriggerFiresItsTransitionOnceAndClipEventsFollowTime)
{
	Fixture f;
	f.app.Step(); // frame 1: Idle entered
	f.animator->SetTrigger("Attack");
	f.app.Step(); // frame 2: Attack entered, the slash shown by the event at 0
	EXPECT_TRUE(f.SlashShown());
	EXPECT_EQ(f.animator->CurrentStateName(), "Attack");
	f.app.Step(120);
	// Entered in frame 2, it has run 30 frames (0.5 s) at the end of frame 31.
	EXPECT_EQ(f.log, (Strings{"enter Idle at frame 1", "enter Attack at frame 2", "Hit 7 at frame 31",
						 "enter Idle at frame 62"}));
	EXPECT_FALSE(f.SlashShown());
}

TEST(Animator, PlayAppliesInTheSameFrameAndEntryHandlersComeBeforeEvents)
{
	Fixture f;
	f.app.Step();
	f.log.clear();
	// From 0.49 the first advance crosses 0.5: entry, then the event, in the frame of the call.
	f.animator->Play("Attack", 0.49f);
	f.app.Step();
	EXPECT_EQ(f.log, (Strings{"enter Attack at frame 2", "Hit 7 at frame 2"}));
}

TEST(Animator, HiddenAnimatorIgnoresCallsAndRestartsWhenShown)
{
	Fixture f;
	f.app.Step();
	f.animator->Play("Attack", 0.2f);
	f.app.Step();
	f.body->SetActive(false);
	f.animator->SetTrigger("Attack");
	f.animator->Play("Attack", 0.4f);
	f.app.Step(60);
	f.log.clear();
	f.body->SetActive(true);
	f.app.Step();
	EXPECT_EQ(f.log, Strings{"enter Idle at frame 63"});
	f.app.Step(60);
	// No trigger was kept from while it was hidden.
	EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

// Hidden itself, under a hidden parent or disabled, an animator stands still: a Play asked for
// just before is not entered while it is off.
TEST(Animator, AnimatorOffStandsStill)
{
	const std::vector<std::pair<const char *, std::function<void(Fixture &, GameObject &)>>> cases = {
		{"hidden", [](Fixture &f, GameObject &) { f.body->SetActive(false); }},
		{"parent hidden", [](Fixture &, GameObject &parent) { parent.SetActive(false); }},
		{"disabled", [](Fixture &f, GameObject &) { f.animator->SetEnabled(false); }},
	};
	for (const auto &[what, off] : cases)
	{
		Fixture f;
		GameObject &parent = GameObject::Create("parent");
		f.body->GetTransform().SetParent(&parent.GetTransform());
		f.app.Step();
		f.animator->Play("Attack", 0.45f);
		off(f, parent);
		f.app.Step(5);
		EXPECT_EQ(f.animator->CurrentStateName(), "Idle") << what;
		EXPECT_TRUE(f.log == Strings{"enter Idle at frame 1"}) << what;
	}
}

TEST(Animator, HandlersOfDestroyedOwnersAreSkipped)
{
	Fixture f;
	GameObject &listener = GameObject::Create("listener");
	Component &owner = listener.GetTransform();
	int calls = 0;
	f.animator->AddEventHandler("Hit", &owner, [&](int) { ++calls; });
	f.app.Step();
	f.animator->Play("Attack", 0.45f);
	f.app.Step(5);
	EXPECT_EQ(calls, 1);
	Destroy(listener);
	f.animator->Play("Attack", 0.45f);
	f.app.Step(5);
	EXPECT_EQ(calls, 1);
}

TEST(Animator, UnknownNamesWarnOnce)
{
	Fixture f;
	f.app.Step();
	f.animator->SetTrigger("Nope");
	f.animator->SetTrigger("Nope");
	f.animator->Play("Nowhere");
	EXPECT_EQ(f.app.Log().CountContaining("\"Nope\""), 1u);
	EXPECT_EQ(f.app.Log().CountContaining("\"Nowhere\""), 1u);
}

namespace {

const char *SKELETON = R"({
	"type": "SkeletonData",
	"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 0}],
	"skins": [
		{"name": "default", "parts": [{"slot": "body", "sprite": "Art/Body"}]},
		{"name": "Human", "parts": [{"slot": "arm", "bone": "arm", "sprite": "Art/Arm", "x": 0.5}, {"slot": "body", "sprite": "Art/Body2", "order": -1}]}
	],
	"animations": [
		{"name": "idle", "length": 0.5, "timelines": [{"bone": "arm", "property": "rotation", "curve": [[0, 0], [0.5, 90]]}]},
		{"name": "attack", "length": 0.25}
	]
})";

} // namespace

TEST(SkeletonAnimation, SkinsAnimationsCompletionsAndBoneFollowers)
{
	HeadlessApp app;
	SkeletonData data;
	AssetReport report("skeleton");
	ASSERT_TRUE(data.Load(nlohmann::json::parse(SKELETON), report));
	EXPECT_FALSE(report.HasProblems());
	GameObject &model = GameObject::Create("model");
	SkeletonAnimation &skeleton = model.AddComponent<SkeletonAnimation>([&](SkeletonAnimation &s) {
		s.skeletonData = &data;
		s.initialAnimation = "idle";
	});
	// Ready from Awake.
	EXPECT_TRUE(skeleton.IsValid());
	EXPECT_EQ(skeleton.CurrentAnimation(), "idle");
	Strings completed;
	skeleton.onComplete.Subscribe([&](std::string_view name) {
		completed.push_back(std::string(name) + "@" + std::to_string(Time::frameCount()));
	});
	app.Step(60);
	EXPECT_EQ(completed, (Strings{"idle@30", "idle@60"}));

	EXPECT_FALSE(skeleton.SetSkin("Ronin"));
	EXPECT_TRUE(skeleton.SetSkin("Human"));
	std::vector<SkeletonAnimation::PosedPart> parts;
	skeleton.PosedParts(parts);
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_EQ(parts[0].part->sprite, "Art/Body2");
	// A quarter into the idle pass the arm bone at (1, 0) has turned 45 degrees; the part sits 0.5
	// along it.
	app.Step(15);
	skeleton.PosedParts(parts);
	EXPECT_NEAR(parts[1].toObject.tx, 1.0f + 0.5f * std::sqrt(0.5f), 1e-3f);
	EXPECT_NEAR(parts[1].toObject.ty, 0.5f * std::sqrt(0.5f), 1e-3f);

	// A follower gives the bone its world rotation.
	GameObject &rig = GameObject::Create("rig");
	rig.GetTransform().SetEulerAngles({0, 0, 30});
	model.GetTransform().SetEulerAngles({0, 0, 10});
	ASSERT_TRUE(skeleton.SetBoneFollower("arm", &rig.GetTransform()));
	EXPECT_NEAR(skeleton.BoneWorldRotation("arm"), 30, 1e-3f);
	// Hiding the rig releases the arm to its animation.
	rig.SetActive(false);
	EXPECT_NEAR(skeleton.BoneWorldRotation("arm"), 10 + 45, 1e-3f);
	rig.SetActive(true);

	// A queued animation takes over when the current pass ends; one that does not loop completes once.
	completed.clear();
	skeleton.SetAnimation("attack", false);
	skeleton.AddAnimation("idle", true);
	app.Step(15);
	EXPECT_EQ(skeleton.CurrentAnimation(), "idle");
	EXPECT_EQ(completed.size(), 1u);
	EXPECT_EQ(completed[0].substr(0, 7), "attack@");

	// Hidden, it does not run.
	model.SetActive(false);
	const float time = skeleton.TrackTime();
	app.Step(10);
	EXPECT_EQ(skeleton.TrackTime(), time);
}
