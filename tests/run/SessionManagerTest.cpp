/*
 * Checks the run state in a battle started without a player: how it comes into being, what its
 * start-up does to the stored profile, how the starting deck is chosen, and what a restart resets.
 * The tests build a HeadlessBattle first and only then call SessionManager::singleton(), because
 * that first call creates the object and runs its start-up. A stored profile must therefore be in
 * place before the call, or start-up writes a fresh one. Later calls return the same object, even
 * after a scene change.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// With startPlayer off, no session manager exists yet when the battle is constructed, so a test
// decides when start-up runs.
HeadlessBattle::Options NoPlayer()
{
	HeadlessBattle::Options options;
	options.startPlayer = false;
	return options;
}

} // namespace

TEST(SessionManager, FirstAccessCreatesOnePersistentRunState)
{
	HeadlessBattle battle(NoPlayer());
	EXPECT_EQ(Engine::GameObject::Find("Session Manager"), nullptr);
	SessionManager &run = SessionManager::singleton();
	EXPECT_EQ(&SessionManager::singleton(), &run);
	EXPECT_EQ(run.GetGameObject().name, "Session Manager");
	EXPECT_EQ(run.playerHealth, 80);
	EXPECT_EQ(run.actsNames.size(), 5u);
	EXPECT_EQ(run.actNameKeys[2], "L_TaniTown");
	EXPECT_EQ(run.skin, (std::vector<std::string>{"Normal", "Normal"}));
	EXPECT_EQ(run.relic, (std::vector<std::string>{"", ""}));
	EXPECT_EQ(run.experience, (std::vector<int>{0, 0}));
	EXPECT_TRUE(run.activateDifficulty);
	ASSERT_NE(Engine::GameObject::Find("AppStateObject"), nullptr);

	// It survives a scene that replaces all others.
	Engine::SceneManager::RegisterScene("Empty", [] {});
	Engine::SceneManager::LoadScene("Empty");
	battle.Step(2);
	EXPECT_EQ(&SessionManager::singleton(), &run);
	EXPECT_NE(Engine::GameObject::Find("AppStateObject"), nullptr);
}

TEST(SessionManager, StartUpCompletesTheProfileToTwoCharacters)
{
	HeadlessBattle battle(NoPlayer());
	GameSessionInfo stored;
	stored.endlessMaxLevel = {7};
	GameSessionInfo::SaveData(stored);
	SessionManager &run = SessionManager::singleton();
	// The stored 7 stays in front and two zeros follow it, which makes three entries; a list that
	// starts empty ends as two zeros.
	EXPECT_EQ(run.gameSessionInfo.endlessMaxLevel, (std::vector<int>{7, 0, 0}));
	EXPECT_EQ(run.gameSessionInfo.eliminateShogun, (std::vector<bool>{false, false}));
	// Reading the profile back shows that start-up stored the completed lists and did not only
	// change them in memory.
	EXPECT_EQ(GameSessionInfo::LoadData().endlessMaxLevel, (std::vector<int>{7, 0, 0}));
}

TEST(SessionManager, FirstStartWritesAFreshProfile)
{
	HeadlessBattle battle(NoPlayer());
	SessionManager::singleton();
	const GameSessionInfo written = GameSessionInfo::LoadData();
	EXPECT_TRUE(written.emptyFile);
	EXPECT_EQ(written.eliminateShogun, (std::vector<bool>{false, false}));
	EXPECT_EQ(written.endlessMaxLevel, (std::vector<int>{0, 0}));
}

TEST(SessionManager, DeckIsBuiltFromCopiesOfTheCharactersStartingDeck)
{
	HeadlessBattle battle(NoPlayer());
	const CardBase &strike = battle.DefineCard(R"({"cardName": "Strike", "cardCost": 1})");
	battle.DefineCard(R"({"cardName": "Shot"})");
	battle.DefineCard(R"({"cardName": "Lesson"})");
	// The singleton gives const access only, so the cast is needed to replace the deck lists
	// before a deck is built from them.
	FastLookUp &tuning = const_cast<FastLookUp &>(*FastLookUp::singleton());
	tuning.startingDeck = {Engine::AssetRef<CardBase>("Cards/Test/Strike"),
	                       Engine::AssetRef<CardBase>("Cards/Test/Strike")};
	tuning.startingDeck2 = {Engine::AssetRef<CardBase>("Cards/Test/Shot")};
	tuning.tutorialDeck = {Engine::AssetRef<CardBase>("Cards/Test/Lesson")};
	SessionManager &run = SessionManager::singleton();

	struct Case
	{
		int character;
		bool tutorial;
		const char *firstCard;
		std::size_t size;
	};
	// The tutorial flag changes the deck for character 1 only: character 2 with the flag set still
	// gets Shot, not Lesson.
	for (const Case &c : {Case{1, false, "Strike", 2}, Case{1, true, "Lesson", 1}, Case{2, true, "Shot", 1}})
	{
		SCOPED_TRACE(std::to_string(c.character) + (c.tutorial ? " tutorial" : ""));
		// SetDeck runs before the character and the flag are set, so it is GetDeck that picks the
		// list and fills the deck.
		run.SetDeck();
		run.selectedCharacter = c.character;
		run.loadTutorial = c.tutorial;
		auto &deck = run.GetDeck();
		ASSERT_EQ(deck.size(), c.size);
		EXPECT_EQ(deck[0]->cardName, c.firstCard);
	}

	run.SetDeck();
	run.selectedCharacter = 1;
	run.loadTutorial = false;
	run.GetDeck()[0]->cardCost = 0; // the battle changes the run's own copy
	EXPECT_EQ(strike.cardCost, 1);
	EXPECT_EQ(run.SearchDeckCardIndex("Strike"), 0);
	EXPECT_EQ(run.SearchDeckCardIndex("Missing"), -1);
	EXPECT_EQ(run.GetCard(1)->cardName, "Strike");
	// The log is emptied so that the count below covers only the failed lookup: index 5 in a deck
	// of two gives null and one error.
	battle.Log().Clear();
	EXPECT_EQ(run.GetCard(5), nullptr);
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 1u);
}

TEST(SessionManager, RunBookkeeping)
{
	HeadlessBattle battle(NoPlayer());
	SessionManager &run = SessionManager::singleton();
	run.enemiesSlain = 4;
	run.elitesSlain = 2;
	run.bossesSlain = 1;
	run.finalBossSlain = 1;
	run.completeNodes = 9;
	run.SavedEnemies(battle.Battle());
	EXPECT_EQ(battle.Battle().enemiesSlain, 4);
	EXPECT_EQ(battle.Battle().elitesSlain, 2);
	EXPECT_EQ(battle.Battle().completeNodes, 9);

	RelicHolder &relic = battle.Define<RelicHolder>("Relics/Test/Doll", R"({"name": "Oni Doll"})");
	run.SetEndlessRelics({&relic});
	ASSERT_EQ(run.playerRelics.size(), 1u);
	// A different address with the same name shows that the run holds its own copy of the relic.
	EXPECT_NE(run.playerRelics[0], &relic);
	EXPECT_EQ(run.playerRelics[0]->name, "Oni Doll");

	run.AddCardToSessionRewards(std::make_shared<CardBase>());
	EXPECT_EQ(run.sessionRewards.size(), 1u);
	run.CleanRewards();
	EXPECT_TRUE(run.sessionRewards.empty());

	// Values other than the defaults make the reset visible; the 2 also has to turn up in
	// lastSelectedCharacter while the selection returns to 1.
	run.selectedCharacter = 2;
	run.currentLevel = 4;
	run.playerGold = 90;
	run.RestartGame();
	EXPECT_EQ(run.selectedCharacter, 1);
	EXPECT_EQ(run.lastSelectedCharacter, 2);
	EXPECT_EQ(run.currentLevel, 1);
	EXPECT_EQ(run.playerGold, 0);
	EXPECT_EQ(run.playerMaxHealth, 0); // the battle scene reads 0 as the starting health
	EXPECT_TRUE(run.playerRelics.empty());
}
