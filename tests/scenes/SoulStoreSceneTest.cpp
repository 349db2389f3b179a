// The soul store over the title, with the shipped improvements, played by taps.
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include "content/ImprovementHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "run/SoulStoreManager.h"
#include "run/UIUpgradeItem.h"
#include "scenes/RunScenes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Rivo;
using Rivo::Testing::FindShown;
using Rivo::Testing::TapOn;

namespace
{

// Every test gets its own app, booted to the title on a save without a run. The tests then set the
// souls on the session directly and work the store through Open, Buy and Close.
class SoulStoreScene : public ::testing::Test
{
protected:
	SoulStoreScene() : app(Quiet())
	{
		// Written before the boot, so that the title comes up on this save.
		Rivo::Testing::SaveWithoutRun();
		RegisterContentTypes();
		RunScenes::Register();
		app.Boot("Boot");
		app.RunFor(1.0f);
	}

	// Static because it runs in the initialiser list, before app exists.
	static Engine::HeadlessApp::Options Quiet()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		return options;
	}

	// Finds the manager afresh on each visit. Close unloads the scene it lives in, so a reference
	// from one visit must not be used after that visit's Close.
	SoulStoreManager &Open()
	{
		EXPECT_TRUE(TapOn("Soul Store"));
		app.RunFor(0.5f);
		SoulStoreManager *store = Engine::GameObject::FindFirst<SoulStoreManager>();
		EXPECT_NE(store, nullptr);
		return *store;
	}
	void Close()
	{
		ASSERT_TRUE(TapOn("Close"));
		app.RunFor(0.5f);
		EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Upgrades"));
		EXPECT_NE(FindShown("New Game"), nullptr) << "the title shows again";
	}
	// The grid's view of an improvement.
	static UIUpgradeItem &View(SoulStoreManager &store, const std::string &name)
	{
		// Views without an improvement are passed over. A miss records a failure and returns the
		// first view, as the function has to return a reference.
		for (const auto &ref : store.storeItems)
			if (UIUpgradeItem *view = ref.Get(); view && view->Improvement && view->Improvement->name == name)
				return *view;
		ADD_FAILURE() << "no view of " << name;
		return *store.storeItems.front().Get();
	}
	// Selects once and then taps for each tier, since the selection outlasts a purchase. Only the
	// tap is asserted, not the sale, so refused purchases can go through here too.
	void Buy(SoulStoreManager &store, const std::string &name, int times = 1)
	{
		View(store, name).SelectItem();
		for (int i = 0; i < times; ++i)
		{
			ASSERT_TRUE(TapOn("Buy"));
			app.Step(2);
		}
	}
	static std::string Text(const Engine::Ref<Engine::Text> &text) { return text ? text->text() : "(none)"; }
	// A pip counts as owned when its first child is active. A view without tier content gives 0.
	static int OwnedPips(UIUpgradeItem &view)
	{
		int owned = 0;
		Engine::Transform *pips = view.tierContent.Get();
		for (std::size_t i = 0; pips && i < pips->ChildCount(); ++i)
			owned += pips->GetChild(i)->GetChild(0)->GetGameObject().activeSelf() ? 1 : 0;
		return owned;
	}
	static nlohmann::json Saved()
	{
		const std::optional<std::string> text = Engine::Files::ReadAllText("Data/saveData.json");
		EXPECT_TRUE(text);
		// Parsing with exceptions off turns broken text into a discarded value, so a bad save
		// shows up in the caller's checks.
		return nlohmann::json::parse(text.value_or("{}"), nullptr, false);
	}

	Engine::HeadlessApp app;
};

} // namespace

// Three visits: three tiers to "MAX" and a refused fourth; every improvement completed, which opens
// the endless one at once; the refund; after each close the save file holds what was bought.
TEST_F(SoulStoreScene, ThreeVisits)
{
	SessionManager &run = SessionManager::singleton();
	run.collectedSouls = 3000;

	// First visit.
	SoulStoreManager &first = Open();
	ASSERT_EQ(first.storeItems.size(), 9u);
	EXPECT_EQ(first.storeItems.back()->Improvement->name, "+5% Endless Damage") << "the endless improvement stands last";
	EXPECT_TRUE(first.storeItems.back()->blocked->activeSelf());
	EXPECT_EQ(Text(first.totalSouls), "3000");
	EXPECT_EQ(Text(first.valueToReturn), "200");
	UIUpgradeItem &health = View(first, "+ 5hp");
	EXPECT_EQ(Text(health.cost), "80");
	EXPECT_EQ(OwnedPips(health), 0);
	Buy(first, "+ 5hp", 3);
	EXPECT_EQ(Text(health.cost), "MAX");
	EXPECT_EQ(OwnedPips(health), 3);
	// The three tiers cost 680 together: 80 for the first and 600 for the other two.
	EXPECT_EQ(Text(first.totalSouls), "2320");
	ASSERT_TRUE(TapOn("Buy"));
	app.Step(2);
	EXPECT_EQ(first.errorShown, "You reached the highest tier");
	app.RunFor(1.0f);
	EXPECT_FALSE(first.errorContainer->activeSelf()) << "the box goes after 0.7 s";
	// The locked endless improvement takes no selection.
	first.storeItems.back()->SelectItem();
	EXPECT_EQ(first.selectedItem->name, "+ 5hp");
	Close();
	nlohmann::json saved = Saved();
	// One entry per improvement, not per tier: the name, a slash and the tier counted from 0, so
	// three tiers bought read as 2.
	EXPECT_EQ(saved["upgradeItems"], nlohmann::json::array({"+ 5hp/2"}));
	EXPECT_EQ(saved["collectedSouls"], 2320);

	// Second visit: the rest of the store, then the endless improvement twice.
	run.collectedSouls = 8000;
	SoulStoreManager &second = Open();
	EXPECT_EQ(Text(View(second, "+ 5hp").cost), "MAX") << "an earlier purchase is kept";
	for (const char *name : {"+5% souls", "Ancestor's Gift", "Battle Meditation", "Sharpened Resolve"})
		Buy(second, name, 3);
	Buy(second, "Opening Breath", 2);
	Buy(second, "Inner Fire");
	EXPECT_TRUE(second.storeItems.back()->blocked->activeSelf()) << "one improvement is still short";
	Buy(second, "Steady Hand");
	EXPECT_FALSE(second.storeItems.back()->blocked->activeSelf()) << "the completing purchase opens it at once";
	Buy(second, "+5% Endless Damage", 2);
	// Still 300 after two purchases: this price does not climb.
	EXPECT_EQ(Text(View(second, "+5% Endless Damage").cost), "300");
	EXPECT_EQ(OwnedPips(View(second, "+5% Endless Damage")), 0) << "no pips for an improvement without end";
	// 680 was paid on the first visit, and one 300 comes off because the two endless purchases are
	// counted apart as 600. That leaves 7600 - 680 - 300 = 6620 for the rest, and 8000 - 6620 -
	// 600 = 780 souls.
	EXPECT_EQ(run.collectedSouls, 8000 - (7600 - 680 - 300) - 600);
	Close();
	saved = Saved();
	EXPECT_EQ(saved["upgradeItems"].size(), 9u);
	EXPECT_EQ(saved["collectedSouls"], run.collectedSouls);

	// Third visit: open from the start, then everything refunded but the fee.
	SoulStoreManager &third = Open();
	EXPECT_FALSE(third.storeItems.back()->blocked->activeSelf());
	// Both sums are copied first, as the refund changes the souls held. With 780 left and 680 +
	// 6620 + 600 = 7900 spent, it should give 780 + 7900 - 200 = 8480.
	const int souls = run.collectedSouls;
	const int spent = run.usedSouls;
	ASSERT_GT(spent, 7000);
	ASSERT_TRUE(TapOn("Refund"));
	app.Step(2);
	EXPECT_EQ(run.collectedSouls, souls + spent - 200);
	EXPECT_TRUE(run.upgradeItems.empty());
	EXPECT_EQ(Text(third.totalSouls), std::to_string(run.collectedSouls));
	EXPECT_EQ(Text(View(third, "+ 5hp").cost), "80");
	EXPECT_EQ(OwnedPips(View(third, "+ 5hp")), 0);
	EXPECT_TRUE(third.storeItems.back()->blocked->activeSelf()) << "locked again";
	Close();
	saved = Saved();
	EXPECT_TRUE(saved["upgradeItems"].empty());
	EXPECT_EQ(saved["collectedSouls"], run.collectedSouls);
}

// With a run saved and unfinished (or one whose purchases could not be saved), every purchase is
// refused with the first error; the refund still works.
TEST_F(SoulStoreScene, ARunInProgressRefusesPurchasesButNotTheRefund)
{
	SessionManager &run = SessionManager::singleton();
	run.collectedSouls = 1000;
	SoulStoreManager &store = Open();
	// Costs more than the 1000 souls held, so with no run in the way the refusal is about the
	// price.
	Buy(store, "Inner Fire");
	EXPECT_EQ(store.errorShown, "You don't have enough souls");
	EXPECT_EQ(run.collectedSouls, 1000);
	app.RunFor(1.0f);
	// Each pass sets exactly one of the two flags, which shows that either is enough to refuse.
	for (const bool saved : {true, false})
	{
		SCOPED_TRACE(saved ? "saved run" : "purchases blocked");
		run.gameSaved = saved;
		run.impPurchaseBlocked = !saved;
		run.collectedSouls = 1000;
		// At 80 souls this is affordable, so only the run can be the reason for the refusal.
		Buy(store, "+ 5hp");
		// The bytes CE 84 are U+0384 in UTF-8, standing where an apostrophe would; the text must
		// match byte for byte.
		EXPECT_EQ(store.errorShown, "you can\xCE\x84t buy in the middle of a game");
		EXPECT_EQ(run.collectedSouls, 1000);
		EXPECT_TRUE(run.upgradeItems.empty());
		app.RunFor(1.0f);
	}
	// Owned from before the run started.
	run.gameSaved = true;
	run.impPurchaseBlocked = false;
	// A clone, so that setting the tier leaves the loaded resource as it was.
	auto owned = Engine::Resources::Clone(*Engine::Resources::Load<ImprovementHolder>("Improvements/Inner Fire"));
	owned->actualTier = 0;
	run.upgradeItems = {owned};
	// Set by hand because no purchase was made here; the refund pays back this sum less the fee of
	// 200, which makes 2000.
	run.usedSouls = 1200;
	ASSERT_TRUE(TapOn("Refund"));
	app.Step(2);
	EXPECT_EQ(run.collectedSouls, 1000 + 1200 - 200);
	EXPECT_TRUE(run.upgradeItems.empty());
}
