// A merchant visit over the battle scene, headless, with the shipped content, played by taps.
#include "support/MapScene.h"
#include "support/UiTaps.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/ItemUI.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "run/StoreManager.h"
#include "scenes/ShopScene.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Rivo;
using Rivo::Testing::FindShown;
using Rivo::Testing::MapScene;
using Rivo::Testing::ScreenCentre;
using Rivo::Testing::TapOn;

namespace
{

MapScene::Options Options()
{
	MapScene::Options options;
	options.seed = 5;
	return options;
}

class ShopVisit : public ::testing::Test
{
protected:
	ShopVisit() : scene(Options()), app(scene.App()) {}

	// Stands in for entering a merchant node. The callback edits the run state before the scene
	// loads, because the store takes its removal price and voucher from there as it starts; a
	// change made after the load would come too late for the prices on show.
	StoreManager &Enter(int gold, const std::function<void(SessionManager &)> &before = {})
	{
		ShopScene::Register();
		BattleManager &bm = *BattleManager::singleton.Get();
		bm.gold = gold;
		// Entering the node hides the map.
		Engine::SetActive(scene.Map().map, false);
		if (before)
			before(SessionManager::singleton());
		// Seeded after the callback and right before the load, so random draws made earlier do not
		// shift the stock.
		Engine::Random::InitState(21);
		Engine::SceneManager::LoadSceneAsync(ShopScene::NAME, Engine::LoadSceneMode::Additive);
		// The load is asynchronous, so frames run until the store has put itself into the session.
		app.RunUntil([] { return SessionManager::singleton().store.Get() != nullptr; }, 2);
		app.Step(2);
		StoreManager *store = SessionManager::singleton().store.Get();
		EXPECT_NE(store, nullptr);
		return *store;
	}

	// The merchant stands in the world and not on the canvas, so its position goes through the
	// main camera to find the point to tap; items use ScreenCentre instead.
	void PressMerchant(StoreManager &store)
	{
		const Engine::Camera *camera = Engine::Camera::main();
		ASSERT_NE(camera, nullptr);
		ASSERT_TRUE(store.merchant);
		const Engine::Vector3 at = camera->WorldToScreenPoint(store.merchant->GetTransform().Position());
		Engine::Input::Headless().Tap({at.x, at.y});
		app.Step(3);
	}

	// Taps an item view where it shows, as a finger would.
	void TapItem(const ItemUI &view, int button = -1)
	{
		const Engine::Vector2 at = ScreenCentre(view.GetGameObject());
		// A negative button means a plain tap; any other value is clicked as that mouse button, 1
		// being the secondary one.
		if (button < 0)
			Engine::Input::Headless().Tap(at);
		else
			Engine::Input::Headless().Click(at, button);
		app.Step(3);
	}

	// View i must stand for stock entry i, in its index as well as its name. It is called again
	// after each sale in the long test, because a sale changes the stock and a view left with its
	// old index would sell the wrong item.
	static void ExpectViewsMatchStock(const StoreManager &store)
	{
		ASSERT_EQ(store.cardsUI.size(), store.cardsInStock.size());
		for (std::size_t i = 0; i < store.cardsUI.size(); ++i)
		{
			const ItemUI *view = store.cardsUI[i].Get();
			ASSERT_NE(view, nullptr);
			EXPECT_EQ(view->index, static_cast<int>(i));
			EXPECT_EQ(view->name, store.cardsInStock[i]->cardName);
		}
		for (std::size_t i = 0; i < store.relicsUI.size(); ++i)
		{
			const ItemUI *view = store.relicsUI[i].Get();
			ASSERT_NE(view, nullptr);
			EXPECT_EQ(view->index, static_cast<int>(i));
			EXPECT_EQ(view->name, store.relicsInStock[i]->name);
		}
	}

	// An unset reference gives "(none)", so a missing label fails the comparison with a readable
	// text.
	static std::string Text(const Engine::Ref<Engine::Text> &text) { return text ? text->text() : "(none)"; }
	static int Gold() { return BattleManager::singleton.Get()->gold; }
	static bool Holds(const std::string &relic)
	{
		const ControllerHook *player = BattleManager::singleton.Get()->playerController.Get();
		return std::any_of(player->relics.begin(), player->relics.end(), [&](const RelicHolder *r) { return r && r->name == relic; });
	}

	// Must stay declared before app: members are initialised in this order, and app refers to an
	// object the scene owns.
	MapScene scene;
	Engine::HeadlessApp &app;
};

} // namespace

TEST_F(ShopVisit, CardRelicAndRemovalBoughtWithRefusalsAndOneReturnToTheMap)
{
	StoreManager &store = Enter(2000);
	SessionManager &run = SessionManager::singleton();
	EXPECT_EQ(store.cardsInStock.size(), 8u);
	EXPECT_EQ(store.relicsInStock.size(), 6u);
	for (const auto &card : store.cardsInStock)
		EXPECT_EQ(card->rarity, Rarity::common) << card->cardName << ": no act completed, commons only";
	ExpectViewsMatchStock(store);
	EXPECT_EQ(Text(store.removalCostText), "60");
	EXPECT_FALSE(store.shopPanel->activeSelf()) << "the merchant view comes first";

	PressMerchant(store);
	ASSERT_TRUE(store.shopPanel->activeSelf());
	EXPECT_FALSE(store.initialPanel->activeSelf());
	ASSERT_NE(store.currentItem.Get(), nullptr) << "the first relic is selected";
	EXPECT_EQ(store.currentItem->type, "relic");

	// A relic, picked by a tap on its view.
	ItemUI &relicView = *store.relicsUI[2].Get();
	// Name and price are copied now because the view does not outlive the sale; further down its
	// panel is one child short.
	const std::string relic = relicView.name;
	const int relicPrice = relicView.cost;
	TapItem(relicView);
	ASSERT_EQ(store.currentItem.Get(), &relicView);
	EXPECT_EQ(Text(store.previewCost), std::to_string(relicPrice));
	ASSERT_TRUE(TapOn("Buy"));
	app.Step(2);
	EXPECT_TRUE(Holds(relic));
	EXPECT_EQ(Gold(), 2000 - relicPrice);
	EXPECT_EQ(Text(store.currentGoldText), std::to_string(2000 - relicPrice));
	EXPECT_EQ(store.relicsInStock.size(), 5u);
	ExpectViewsMatchStock(store);
	// The sold view fades before it is removed, so the children are counted only after a second.
	app.RunFor(1.0f);
	EXPECT_EQ(store.itemsPanel->ChildCount(), 5u) << "the sold view is gone";

	// A card: the tab, a tap, a purchase; a quick second buy gets the card its view shows.
	ASSERT_TRUE(TapOn("Cards"));
	app.Step(2);
	ASSERT_NE(store.currentItem.Get(), nullptr);
	EXPECT_EQ(store.currentItem->type, "card");
	const std::size_t deckBefore = run.GetDeck().size();
	ItemUI &cardView = *store.cardsUI[3].Get();
	const std::string card = cardView.name;
	const int cardPrice = cardView.cost;
	TapItem(cardView);
	ASSERT_TRUE(TapOn("Buy"));
	app.Step(2);
	ASSERT_EQ(run.GetDeck().size(), deckBefore + 1);
	EXPECT_EQ(run.GetDeck().back()->cardName, card);
	EXPECT_EQ(Gold(), 2000 - relicPrice - cardPrice);
	ExpectViewsMatchStock(store);
	// Slot 3 is read again after the sale. Buying 0.25 s later, while the sold view still fades,
	// shows that the purchase follows the new selection: with a stale index the last card of the
	// deck would not be this one.
	ItemUI &next = *store.cardsUI[3].Get();
	const std::string nextName = next.name;
	store.PickItem(next);
	app.RunFor(0.25f); // the buy control is back, the sold view still fading
	ASSERT_TRUE(TapOn("Buy"));
	app.Step(2);
	EXPECT_EQ(run.GetDeck().back()->cardName, nextName);
	ExpectViewsMatchStock(store);
	app.RunFor(1.0f);

	// The removal service: the list, a card, the confirmation.
	const int goldBefore = Gold();
	ASSERT_TRUE(TapOn("Card Removal"));
	app.Step(2);
	ASSERT_TRUE(store.cardRemovalPanel->activeSelf());
	const std::size_t deckCount = run.GetDeck().size();
	EXPECT_EQ(store.cardRemovalContent->GetTransform().ChildCount(), deckCount);
	// Five cards to a row and 550 per row, with a part-filled row counted whole: 12 cards give (12
	// + 4) / 5 = 3 rows and a height of 1650, while 10 cards give 2 rows and 1100.
	EXPECT_FLOAT_EQ(store.cardRemovalContent->sizeDelta().y, static_cast<float>((deckCount + 4) / 5) * 550);
	Engine::Transform *first = store.cardRemovalContent->GetTransform().GetChild(0);
	const std::string removed = run.GetDeck().front()->cardName;
	// The deck may hold several cards of this name, so the test looks for one copy fewer and not
	// for none.
	const long copies = std::count_if(run.GetDeck().begin(), run.GetDeck().end(), [&](const auto &c) { return c->cardName == removed; });
	Engine::Input::Headless().Tap(ScreenCentre(first->GetChild(0)->GetGameObject()));
	app.Step(3);
	ASSERT_TRUE(store.confirmationPanel->activeSelf());
	EXPECT_EQ(store.cardRemovalIndex, 0);
	ASSERT_TRUE(TapOn("Confirm Removal"));
	app.Step(2);
	EXPECT_EQ(Gold(), goldBefore - 60);
	// The price goes up by 10 with the removal, and the new one is kept in the run state, where a
	// later visit finds it.
	EXPECT_EQ(run.removalCost, 70);
	EXPECT_EQ(Text(store.removalCostText), "70");
	EXPECT_EQ(std::count_if(run.GetDeck().begin(), run.GetDeck().end(), [&](const auto &c) { return c->cardName == removed; }),
	          copies - 1);
	// A repeated confirmation removes nothing more.
	store.ConfirmRemoval();
	// A second removal would have cost 70 and left goldBefore - 130.
	EXPECT_EQ(Gold(), goldBefore - 60);
	EXPECT_EQ(run.GetDeck().size(), deckCount - 1);
	// The panels close with a delay; both are inactive only once it has passed.
	app.RunFor(1.2f);
	EXPECT_FALSE(store.confirmationPanel->activeSelf());
	EXPECT_FALSE(store.cardRemovalPanel->activeSelf());

	// Refusals for gold: an item and the removal service.
	BattleManager::singleton.Get()->gold = 5;
	ASSERT_TRUE(TapOn("Relics"));
	app.Step(2);
	const std::size_t relicsLeft = store.relicsInStock.size();
	ASSERT_TRUE(TapOn("Buy"));
	app.Step(2);
	EXPECT_TRUE(store.errorPanel->activeSelf());
	EXPECT_EQ(store.relicsInStock.size(), relicsLeft);
	EXPECT_EQ(Gold(), 5);
	// Waits until the error box has gone, so that the next refusal has to bring it up again and
	// cannot pass on the old one.
	app.RunFor(0.8f);
	EXPECT_FALSE(store.errorPanel->activeSelf());
	ASSERT_TRUE(TapOn("Card Removal"));
	app.Step(2);
	EXPECT_TRUE(store.errorPanel->activeSelf());
	EXPECT_FALSE(store.cardRemovalPanel->activeSelf());
	app.RunFor(0.8f);

	// Back to the merchant, then out: the shop leaves and the map comes back once.
	ASSERT_TRUE(TapOn("Back"));
	app.Step(2);
	EXPECT_FALSE(store.shopPanel->activeSelf());
	ASSERT_TRUE(TapOn("Leave"));
	app.Step(4);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Shop"));
	// Enter switched this object off, so finding it active means that leaving the shop switched it
	// on.
	EXPECT_TRUE(Engine::IsActiveInHierarchy(scene.Map().map));
}

TEST_F(ShopVisit, RemovalPriceOfTheRunAndTheVoucher)
{
	// A later visit charges what the run state holds; the voucher owned takes 80 % off every card
	// until one is bought, then the stored prices come back exactly.
	StoreManager &store = Enter(1000,
	                            [](SessionManager &run)
	                            {
		                            run.removalCost = 70;
		                            run.discountVoucher = true;
	                            });
	EXPECT_EQ(store.removalCost, 70);
	EXPECT_EQ(Text(store.removalCostText), "70");
	ASSERT_TRUE(store.discountActive);
	for (std::size_t i = 0; i < store.cardsUI.size(); ++i)
	{
		const ItemUI &view = *store.cardsUI[i].Get();
		// The 80 % is cut to whole gold before it is subtracted, so the price paid rounds up: a
		// card stored at 52 loses 41 (from 41.6) and costs 11.
		EXPECT_EQ(view.cost, store.cardsInStock[i]->storeCardCost - static_cast<int>(store.cardsInStock[i]->storeCardCost * 0.8f));
		EXPECT_TRUE(view.discount->activeSelf());
	}
	PressMerchant(store);
	store.CardsPanelButton();
	app.Step(2);
	// Read before the purchase, which ends the discount and puts other prices on the views.
	const int price = store.currentItem->cost;
	store.BuyItem();
	app.Step(2);
	EXPECT_EQ(Gold(), 1000 - price);
	// Two flags with separate lives: discountApplied says that the prices are lowered now and
	// drops with the first card bought, while discountActive stays set for the whole visit.
	EXPECT_FALSE(store.discountApplied);
	// Every card but the re-rolled ones is back at its stored price.
	for (std::size_t i = 0; i < store.cardsUI.size(); ++i)
	{
		const ItemUI &view = *store.cardsUI[i].Get();
		// Entries listed in cardsWithDiscount are left out of the price check, which covers the
		// cards that were in stock at the lowered price.
		const bool rerolled = std::find(store.cardsWithDiscount.begin(), store.cardsWithDiscount.end(), store.cardsInStock[i]) !=
		                      store.cardsWithDiscount.end();
		if (!rerolled)
		{
			EXPECT_EQ(view.cost, store.cardsInStock[i]->storeCardCost) << view.name;
		}
	}
	EXPECT_TRUE(store.discountActive) << "the voucher stays noted for the visit";
}

TEST_F(ShopVisit, SecondaryButtonOnlyZooms)
{
	StoreManager &store = Enter(1000);
	PressMerchant(store);
	store.CardsPanelButton();
	app.Step(2);
	// Kept as a pointer to compare with afterwards. A primary tap on another view would have moved
	// the selection, as the first test shows for a relic.
	ItemUI *selected = store.currentItem.Get();
	ItemUI &other = *store.cardsUI[1].Get();
	TapItem(other, 1);
	UIManager *hud = BattleManager::singleton.Get()->userInterface.Get();
	ASSERT_NE(hud, nullptr);
	EXPECT_TRUE(Engine::IsActiveInHierarchy(hud->zoomPanel));
	EXPECT_EQ(store.currentItem.Get(), selected) << "the selection stays";
}
