// Pictures of the soul store over the title, at 16:9 and 4:3.
#include "content/ImprovementHolder.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "run/SessionManager.h"
#include "run/SoulStoreManager.h"
#include "run/UIUpgradeItem.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::SCREEN_SHAPES;
using Rivo::Testing::ScreenShape;
using Rivo::Testing::TapOn;

namespace
{

void Select(SoulStoreManager &store, const std::string &name)
{
	for (const auto &ref : store.storeItems)
		if (ref && ref->Improvement && ref->Improvement->name == name)
			ref->SelectItem();
}

} // namespace

// The store with some tiers owned, one improvement at "MAX" and the endless one locked; an
// improvement selected with its tier pieces; the error box; then the endless one open.
TEST(SoulStoreScreenshot, GridTiersErrorAndTheEndlessLock)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		Rivo::Testing::ShotGame game;
		game.BootTitle();
		Engine::HeadlessApp &app = game.App();
		SessionManager::singleton().collectedSouls = 2500;
		ASSERT_TRUE(TapOn("Soul Store"));
		app.RunFor(0.5f);
		SoulStoreManager *store = Engine::GameObject::FindFirst<SoulStoreManager>();
		ASSERT_NE(store, nullptr);
		Select(*store, "+ 5hp");
		for (int i = 0; i < 3; ++i)
			store->BuyItem();
		Select(*store, "Battle Meditation");
		store->BuyItem();
		Select(*store, "Sharpened Resolve");
		app.RunFor(0.2f);
		game.Shoot("soulstore-1-tiers", size);
		Select(*store, "+ 5hp");
		ASSERT_TRUE(TapOn("Buy"));
		app.RunFor(0.2f);
		game.Shoot("soulstore-2-error", size);
		app.RunFor(1.0f);
		// Every other improvement complete: the endless one opens.
		SessionManager::singleton().collectedSouls = 9000;
		for (const auto &ref : store->storeItems)
			if (ref && ref->Improvement && !ref->Improvement->infinite)
			{
				ref->SelectItem();
				for (int i = 0; i < 3; ++i)
					store->BuyItem();
			}
		Select(*store, "+5% Endless Damage");
		store->BuyItem();
		app.RunFor(1.0f);
		game.Shoot("soulstore-3-endless", size);
	}
}
