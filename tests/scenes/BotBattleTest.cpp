#include "support/BattleBot.h"
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"
#include "scenes/RewardsScene.h"
#include "support/RewardsScreen.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::BotBattle;

// Whole act-1 battles of the battle scene with the shipped content, played by the bot through the
// card input: each character wins an ordinary battle and loses to the act's boss, and the battle
// leads on to the rewards or to the defeat panel.
TEST(BotBattle, WholeBattlesOfActOneToVictoryAndToDefeat)
{
	struct Case
	{
		int character;
		const char *battle;
		BotBattle::Outcome outcome;
	};
	const Case cases[] = {
	    {1, "Battles/1Easy1", BotBattle::Outcome::victory},
	    {2, "Battles/1Medium1", BotBattle::Outcome::victory},
	    {1, "Battles/1Bosses", BotBattle::Outcome::defeat},
	    {2, "Battles/1Bosses", BotBattle::Outcome::defeat},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.character) + " " + c.battle);
		BotBattle battle({.seed = 1, .character = c.character, .battleId = c.battle});
		ASSERT_EQ(battle.Play(), c.outcome) << battle.Log().back();
		BattleManager &bm = *battle.Battle();
		ControllerHook &player = *bm.playerController.Get();
		EXPECT_EQ(player.Name(), c.character == 1 ? "The Accursed" : "The Huntress");
		EXPECT_GT(battle.Bot()->cardsPlayed, 5);
		EXPECT_GT(battle.TurnsEnded(), 1);
		SessionManager &run = SessionManager::singleton();
		if (c.outcome == BotBattle::Outcome::victory)
		{
			EXPECT_TRUE(bm.enemyControllers.empty());
			EXPECT_EQ(run.sessionRewards.size(), 3u);
			EXPECT_EQ(run.playerHealth, player.health);
			battle.RunFor(3.5f);
			EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Rewards"));
		}
		else
		{
			EXPECT_EQ(player.health, 0);
			battle.RunFor(3.5f);
			EXPECT_TRUE(bm.userInterface->deadPlayerPanel->activeSelf());
			EXPECT_GT(run.collectedSouls, 0);
		}
		EXPECT_EQ(battle.App().Log().Count(Engine::LogLevel::Error), 0u);
	}
}

TEST(BotBattle, TheSameSeedPlaysTheSameBattle)
{
	for (int character : {1, 2})
	{
		SCOPED_TRACE(character);
		const BotBattle::Options options{.seed = 7, .character = character, .battleId = "Battles/1Medium2"};
		std::vector<std::string> first;
		{
			BotBattle battle(options);
			battle.Play();
			first = battle.Log();
		}
		BotBattle again(options);
		again.Play();
		EXPECT_GT(first.size(), 5u);
		EXPECT_EQ(again.Log(), first);
	}
}

// A card the game does not take up (here: something else lies over the whole hand, so a touch
// there picks up nothing) is given up for that turn: the bot ends the turn rather than drag it
// again until the watchdog, and plays on when the hand is free again.
TEST(BotBattle, ARefusedCardIsLeftForTheTurn)
{
	Engine::GameObject *cover = nullptr;
	BotBattle battle({.seed = 1,
	                  .character = 1,
	                  .battleId = "Battles/1Easy1",
	                  .watch =
	                      [&](BattleManager &bm)
	                  {
		                  if (!cover && bm.fightTurn == 1)
		                  {
			                  cover = &Engine::GameObject::Create("Cover");
			                  cover->SetLayer(FastLookUp::CARDS_LAYER);
			                  cover->GetTransform().SetPosition(Engine::Vector3(0, -5, 0));
			                  cover->AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box)
			                                                            { box.size = Engine::Vector2(40, 8); });
		                  }
		                  else if (cover && bm.fightTurn == 2)
			                  cover->SetActive(false);
	                  }});
	ASSERT_EQ(battle.Play(), BotBattle::Outcome::victory) << battle.Log().back();
	int tried = 0;
	int refused = 0;
	bool ended = false;
	for (const std::string &line : battle.Log())
	{
		if (line.rfind("T1 AP 3 ", 0) == 0)
			++tried;
		else if (line.rfind("T1 refused ", 0) == 0)
			++refused;
		else if (line.rfind("T1 end ", 0) == 0)
			ended = true;
		else
			EXPECT_NE(line.rfind("T1 ", 0), 0u) << line; // nothing was played in turn 1
	}
	EXPECT_GT(tried, 0);
	EXPECT_EQ(refused, tried);
	EXPECT_TRUE(ended);
	EXPECT_GT(battle.Bot()->cardsPlayed, tried);
}

namespace
{

// A tap on a control of a screen-space canvas, as a finger would.
void TapOn(BotBattle &battle, const Engine::GameObject &control)
{
	Engine::Input::Headless().Tap(control.GetTransform().Position().XY());
	battle.RunFor(0.1f);
}

} // namespace

// Until the run layer exists the battle scene plays act-1 battles one after another: a reward
// taken leads to the next battle, which deals its own hand and keeps it past the moment the won
// battle's cards are cleared away; after a defeat a new run begins in a fresh battle scene.
TEST(BotBattle, AVictoryLeadsToTheNextBattleAndADefeatToANewRun)
{
	{
		BotBattle battle({.seed = 2, .character = 1, .battleId = "Battles/1Easy2"});
		ASSERT_EQ(battle.Play(), BotBattle::Outcome::victory);
		BattleManager &bm = *battle.Battle();
		SessionManager &run = SessionManager::singleton();
		const int health = run.playerHealth;
		const std::size_t deck = run.GetDeck().size();
		ASSERT_TRUE(battle.App().RunUntil([] { return Engine::SceneManager::IsSceneLoaded(RewardsScene::NAME); }, 4));
		battle.RunFor(0.2f);
		const std::string taken = run.sessionRewards.at(1)->cardName;
		ASSERT_TRUE(Testing::TakeCardAndLeave(1));
		ASSERT_EQ(run.GetDeck().size(), deck + 1);
		EXPECT_EQ(run.GetDeck().back()->cardName, taken);

		ASSERT_TRUE(battle.App().RunUntil([&] { return bm.battleInitialized && !bm.standby; }, 10));
		EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(RewardsScene::NAME));
		EXPECT_FALSE(bm.endMatchCalled);
		EXPECT_FALSE(bm.enemyControllers.empty());
		EXPECT_EQ(bm.playerController->health, health);
		EXPECT_EQ(bm.fightTurn, 1);
		// The bot plays on; the new battle's piles hold the whole new deck throughout.
		battle.RunFor(6);
		EXPECT_EQ(bm.deckCards.size() + bm.handCards.size() + bm.discardCards.size() + bm.exhaustCards.size(),
		          deck + 1);
		EXPECT_EQ(battle.App().Log().Count(Engine::LogLevel::Error), 0u);
	}
	{
		BotBattle battle({.seed = 2, .character = 1, .battleId = "Battles/1Bosses", .playerHealth = 10});
		ASSERT_EQ(battle.Play(), BotBattle::Outcome::defeat);
		battle.RunFor(4);
		UIManager &hud = *battle.Battle()->userInterface.Get();
		ASSERT_TRUE(hud.deadPlayerPanel->activeSelf());
		const Engine::GameObject *huntress = Engine::GameObject::Find("THE HUNTRESS");
		ASSERT_NE(huntress, nullptr);
		TapOn(battle, *huntress);
		ASSERT_TRUE(battle.App().RunUntil(
		    [] { return BattleManager::singleton && BattleManager::singleton->battleInitialized; }, 10));
		BattleManager &bm = *battle.Battle();
		SessionManager &run = SessionManager::singleton();
		EXPECT_EQ(run.selectedCharacter, 2);
		EXPECT_EQ(bm.playerController->Name(), "The Huntress");
		EXPECT_EQ(bm.playerController->health, bm.playerController->maxHealth);
		EXPECT_FALSE(bm.playerDefeated);
		EXPECT_FALSE(bm.enemyControllers.empty());
		EXPECT_FALSE(bm.userInterface->deadPlayerPanel->activeSelf());
	}
}
