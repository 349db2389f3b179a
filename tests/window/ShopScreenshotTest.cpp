// Pictures of the merchant over the battle scene and of the title's loadout screen, at 16:9 and 4:3.
#include "battle/BattleManager.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "engine/sdl/Screenshot.h"
#include "run/CustomeManager.h"
#include "run/ItemUI.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "run/StoreManager.h"
#include "run/GameData.h"
#include "scenes/ShopScene.h"
#include "shell/RelicUI.h"
#include "support/MapScene.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Rivo;
using Rivo::Testing::TapOn;

using Rivo::Testing::SCREEN_SHAPES;
using Rivo::Testing::ScreenShape;
using Rivo::Testing::Shoot;

// The merchant view, the relics and the cards with their discount badges, the removal list and its
// confirmation, and the "not enough gold" box.
TEST(ShopScreenshot, MerchantTabsRemovalAndError)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		std::unique_ptr<Engine::Screenshot> shot;
		Rivo::Testing::MapScene::Options options;
		// The callback fills shot by reference, so shot is declared before scene: locals are
		// destroyed in reverse order, and it therefore outlives the scene that was set up with it.
		options.setUp = [&shot](SessionManager &) { shot = std::make_unique<Engine::Screenshot>(); };
		Rivo::Testing::MapScene scene(options);
		Engine::HeadlessApp &app = scene.App();
		ShopScene::Register();
		// Set before the shop loads and left alone through the first five pictures; it drops to 5
		// only for the last one.
		BattleManager::singleton.Get()->gold = 180;
		Engine::SetActive(scene.Map().map, false);
		// Seeding inside the loop, just before the load, starts both screen shapes from the same
		// random state, so a difference between their pictures comes from the layout and not from
		// other draws.
		Engine::Random::InitState(3);
		// Additive keeps the battle scene loaded under the shop. The load is asynchronous, so
		// frames have to run before the store is looked up.
		Engine::SceneManager::LoadSceneAsync(ShopScene::NAME, Engine::LoadSceneMode::Additive);
		app.RunFor(1.0f);
		StoreManager *store = SessionManager::singleton().store.Get();
		ASSERT_NE(store, nullptr);
		Shoot(app.GetWorld(), "shop-1-merchant", size);
		store->OpenShop();
		app.RunFor(0.8f);
		Shoot(app.GetWorld(), "shop-2-relics", size);
		ASSERT_TRUE(TapOn("Cards"));
		app.RunFor(0.8f);
		Shoot(app.GetWorld(), "shop-3-cards", size);
		ASSERT_TRUE(TapOn("Card Removal"));
		app.RunFor(0.5f);
		Shoot(app.GetWorld(), "shop-4-removal", size);
		Engine::Transform &content = store->cardRemovalContent->GetTransform();
		ASSERT_GT(content.ChildCount(), 0u);
		// The target is found by its place in the list, the first entry's first child, so the
		// count is asserted before indexing.
		Engine::Input::Headless().Tap(Rivo::Testing::ScreenCentre(content.GetChild(0)->GetChild(0)->GetGameObject()));
		app.RunFor(0.3f);
		Shoot(app.GetWorld(), "shop-5-confirm", size);
		ASSERT_TRUE(TapOn("Cancel Removal"));
		app.Step(2);
		// The confirmation is cancelled first and the list closed after it, leaving the shop
		// itself open for the Buy tap.
		store->CloseCardRemovalService();
		// Lowered only now, so that the purchase is refused and the error box appears.
		BattleManager::singleton.Get()->gold = 5;
		ASSERT_TRUE(TapOn("Buy"));
		app.RunFor(0.2f);
		Shoot(app.GetWorld(), "shop-6-error", size);
	}
}

// The loadout with a locked relic's pop-up, the skins and the frames; then the Huntress.
TEST(LoadoutScreenshot, RelicsSkinsAndFrames)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		GameData record;
		record.actName = "1200/600";
		Rivo::Testing::ShotGame game(record);
		game.BootTitle();
		Engine::HeadlessApp &app = game.App();
		ASSERT_TRUE(TapOn("Loadout"));
		app.RunFor(0.3f);
		CustomeManager *loadout = Engine::GameObject::FindFirst<CustomeManager>();
		ASSERT_NE(loadout, nullptr);
		// Stops at the first disabled relic of character 0, skipping empty references.
		for (const auto &ref : loadout->characterInfo[0].relicUI)
			if (ref && ref->disabled)
			{
				loadout->ShowRelicPopUp(*ref.Get());
				break;
			}
		app.RunFor(0.2f);
		game.Shoot("loadout-1-accursed", size);
		ASSERT_TRUE(TapOn("Huntress Tab"));
		app.RunFor(0.2f);
		// Index 1 is the character whose tab was just tapped, and its second skin button is used;
		// the pop-up is opened by a direct call instead of a tap.
		loadout->ShowSkinPopUp(*loadout->characterInfo[1].skinsButtons[1].Get());
		app.RunFor(0.2f);
		game.Shoot("loadout-2-huntress", size);
	}
}
