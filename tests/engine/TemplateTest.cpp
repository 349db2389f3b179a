/*
 * Checks that a template builds its object tree on demand and holds back the hooks until the tree
 * is complete. MakeCardTemplate supplies a factory with an authored value and a child whose
 * recorder logs its hooks. The tests then instantiate it under a parent, from a live object and
 * inside a scene builder, and look up other templates by resource path.
 */
#include "HookRecorder.h"

#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::AddRecorder;
using EngineTest::HookLog;
using EngineTest::RecorderHook;

namespace {

using Strings = std::vector<std::string>;

class CounterHook : public Component
{
public:
	int authored = 0;
	// -1 means Awake has not run, which the default 0 of authored could not show.
	int seenInAwake = -1;
	Ref<RecorderHook> child; // wired by the template

protected:
	void Awake() override { seenInAwake = authored; }
};

// The factory keeps a reference to log, so the log must outlive the template and the objects made
// from it.
Template MakeCardTemplate(HookLog &log)
{
	return Template("Card", [&log](GameObject &root) {
		CounterHook &counter = root.AddComponent<CounterHook>();
		// Set after AddComponent has returned, so Awake sees 7 only if it waits for the factory to
		// finish.
		counter.authored = 7;
		GameObject &face = GameObject::Create("Face", root);
		counter.child = AddRecorder(face, log, "face");
	});
}

TEST(Template, InstantiateBuildsTheTreeThenRunsAwakeWithAuthoredValues)
{
	HookLog log;
	HeadlessApp app;
	const Template card = MakeCardTemplate(log);
	GameObject &hand = GameObject::Create("Hand");
	hand.GetTransform().SetLocalPosition({5, 0, 0});

	GameObject &made = Instantiate(card, &hand.GetTransform());
	EXPECT_EQ(made.name, "Card");
	EXPECT_EQ(made.GetTransform().Parent(), &hand.GetTransform());
	EXPECT_EQ(made.GetScene(), hand.GetScene());
	CounterHook *counter = made.GetComponent<CounterHook>();
	EXPECT_EQ(counter->seenInAwake, 7);
	EXPECT_TRUE(counter->child);
	EXPECT_EQ(log.lines, (Strings{"face.Awake", "face.OnEnable"}));
	// The card sits at the hand's own position, so its world x is the hand's 5.
	EXPECT_FLOAT_EQ(made.GetTransform().Position().x, 5.0f);

	// This position is in world space: x stays 1 under a hand at 5, not 6.
	GameObject &placed = Instantiate(card, {1, 2, 0}, Quaternion::Euler(0, 0, 30), &hand.GetTransform());
	EXPECT_FLOAT_EQ(placed.GetTransform().Position().x, 1.0f);
	EXPECT_FLOAT_EQ(placed.GetTransform().Position().y, 2.0f);
	EXPECT_NEAR(placed.GetTransform().EulerAngles().z, 30.0f, 1e-3f);
}

TEST(Template, LiveObjectIsRebuiltFromItsFactoryInTheAuthoredState)
{
	HookLog log;
	HeadlessApp app;
	const Template card = MakeCardTemplate(log);
	GameObject &first = Instantiate(card);
	// Both changes are made to the live object only; the copy must show neither.
	first.GetComponent<CounterHook>()->authored = 99;
	first.GetTransform().GetChild(0)->GetGameObject().SetActive(false);

	GameObject &copy = Instantiate(first);
	EXPECT_EQ(copy.GetComponent<CounterHook>()->authored, 7);
	EXPECT_TRUE(copy.GetTransform().GetChild(0)->GetGameObject().activeSelf());
	EXPECT_EQ(copy.SourceTemplate(), first.SourceTemplate());

	GameObject &plain = GameObject::Create("Plain");
	// An object that came from no template cannot be rebuilt: the call logs an error and still
	// returns an object, but a bare one.
	GameObject &refused = Instantiate(plain);
	EXPECT_EQ(refused.ComponentCount(), 1u); // only its transform
	EXPECT_EQ(app.Log().Count(LogLevel::Error), 1u);
}

TEST(Template, TemplatesAreResourcesByPath)
{
	HookLog log;
	HeadlessApp app;
	Template::Register("TemplateTest/Units/Soldier", [](GameObject &root) { root.AddComponent<CounterHook>(); });
	Template::Register("TemplateTest/Units/Archer", [](GameObject &root) { root.AddComponent<CounterHook>(); });
	const Template *soldier = Resources::Load<Template>("TemplateTest/Units/Soldier");
	ASSERT_NE(soldier, nullptr);
	EXPECT_EQ(soldier->Name(), "Soldier");
	EXPECT_EQ(Resources::Load<Template>("TemplateTest/Units/Soldier"), soldier);
	const std::vector<Template *> all = Resources::LoadAll<Template>("TemplateTest/Units");
	ASSERT_EQ(all.size(), 2u);
	// The list is in name order, not order of registration, so all[1] is Soldier.
	EXPECT_EQ(all[0]->Name(), "Archer");
	EXPECT_NE(Instantiate(*all[1]).GetComponent<CounterHook>(), nullptr);
	Resources::Remove("TemplateTest/Units/Soldier");
	Resources::Remove("TemplateTest/Units/Archer");
}

TEST(Template, InstantiateInsideASceneBuilderWaitsForTheWholeScene)
{
	HookLog log;
	HeadlessApp app;
	const Template card = MakeCardTemplate(log);
	SceneManager::RegisterScene("Template Scene", [&] {
		Instantiate(card);
		AddRecorder(GameObject::Create("Later"), log, "later");
	});
	SceneManager::LoadSceneNow("Template Scene");
	// Outside a builder face.OnEnable would follow face.Awake at once; here later.Awake comes
	// between them.
	EXPECT_EQ(log.lines, (Strings{"face.Awake", "later.Awake", "face.OnEnable", "later.OnEnable"}));
}

} // namespace
