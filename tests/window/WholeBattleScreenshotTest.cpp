#include "support/BattleBot.h"
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/sdl/Screenshot.h"
#include "scenes/RewardsScene.h"
#include "support/RewardsScreen.h"
#include "support/ShotGame.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::BotBattle;

// A whole battle against act-1 enemies in the battle scene at 1920 x 1080, played through the card
// input: the intents over the enemies, an enemy attacking the player in the enemy turn, the
// victory with its rewards, and the next battle of the act beginning.
TEST(WholeBattleScreenshot, IntentsTheEnemyTurnAndTheVictory)
{
	BotBattle battle({.seed = 1, .character = 1, .battleId = "Battles/1Medium3"});
	ASSERT_TRUE(battle.Begin());
	Engine::HeadlessApp &app = battle.App();
	BattleManager &bm = *battle.Battle();
	UIManager &hud = *bm.userInterface.Get();
	auto bannerShown = [&] { return hud.infoTextCanvas && hud.infoTextCanvas->activeSelf(); };
	ASSERT_TRUE(app.RunUntil([&] { return !bm.standby && !bannerShown(); }, 10));
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-1-intents");

	// The enemy turn: an enemy that walks up to the player and lands its hit, once the banner is gone.
	ASSERT_TRUE(app.RunUntil(
	    [&]
	    {
		    if (bannerShown())
			    return false;
		    for (const auto &ref : bm.enemyControllers)
			    if (ref && ref->attackDone)
				    return true;
		    return false;
	    },
	    90));
	EXPECT_TRUE(bm.isEnemyTurn);
	app.RunFor(0.15f);
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-2-enemy-attack");
	ASSERT_TRUE(app.RunUntil([&] { return !bm.isEnemyTurn; }, 10));
	app.RunFor(1.0f);
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-3-next-turn");

	ASSERT_EQ(battle.Play(), BotBattle::Outcome::victory);
	app.RunFor(0.5f);
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-4-last-blow");
	ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::IsSceneLoaded(RewardsScene::NAME); }, 5));
	app.RunFor(0.2f);
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-5-victory");
	// The ended battle's cards do not show under the rewards panel's dimmer.
	int ended = 0;
	for (const auto *pile : {&bm.deckCards, &bm.handCards, &bm.discardCards, &bm.exhaustCards})
		for (const auto &card : *pile)
			if (card)
			{
				++ended;
				EXPECT_FALSE(card->GetGameObject().activeInHierarchy()) << card->GetGameObject().name;
			}
	EXPECT_GT(ended, 0); // still there: they go a few seconds later

	// Taking a reward leads on to the act's next battle.
	const std::size_t deck = SessionManager::singleton().GetDeck().size();
	ASSERT_TRUE(Testing::TakeCardAndLeave(0));
	EXPECT_EQ(SessionManager::singleton().GetDeck().size(), deck + 1);
	ASSERT_TRUE(app.RunUntil([&] { return bm.battleInitialized; }, 5));
	// Its first hand, once the screen has faded in and the banner is gone.
	ASSERT_TRUE(app.RunUntil([&] { return !bm.standby && !bannerShown(); }, 10));
	Testing::Shoot(battle.App().GetWorld(), "whole-battle-6-next-battle");
	ASSERT_FALSE(bm.handCards.empty());
	for (const auto &card : bm.handCards)
		EXPECT_TRUE(card->GetGameObject().activeInHierarchy()) << card->GetGameObject().name;
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(RewardsScene::NAME));
	EXPECT_FALSE(bm.enemyControllers.empty());
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}
