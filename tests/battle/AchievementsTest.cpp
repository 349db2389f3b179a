/*
 * Checks when achievements unlock, what gets written into the profile and how the banner announces
 * them. A test sets counters on the battle, the run or the profile, puts an achievement among the
 * pending ones and triggers an evaluation by kind. The battle then compares the entries, and an
 * unlock moves the achievement out of its pending list and books its id and rewards in the
 * profile. The counters must be in place before the trigger, because conditions are read at that
 * moment. The last tests cover the compendium: what completes it and how its enemy lists follow
 * the content.
 */
#include "support/HeadlessBattle.h"
#include "support/PendingAchievement.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/GameAchievements.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "scenes/AchievementBannerLayout.h"
#include "shell/AchievementBanner.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Rivo::Testing::PendingAchievement;

namespace
{

bool Has(const std::vector<std::string> &list, const std::string &name)
{
	return std::find(list.begin(), list.end(), name) != list.end();
}

// Appends a card to the hand and returns the hook on its object. The new card is the last one in
// the hand, which a row of the condition table relies on when it takes the card back out.
CardHook &HandCard(BattleManager &bm, const std::string &name)
{
	Engine::GameObject &object = Engine::GameObject::Create(name);
	CardHook &card = object.AddComponent<CardHook>();
	auto definition = std::make_shared<CardBase>();
	definition->cardName = name;
	// The definition is shared with the card, so it lives on after this function returns.
	card.cardBase = definition;
	bm.handCards.emplace_back(card);
	return card;
}

// Enemies of one rank in act 1 of the battle's compendium lists, named prefix + 1.. n.
void ActEnemies(HeadlessBattle &battle, const std::string &rank, const std::string &prefix, int n)
{
	// Counts from 1: prefix "Boss" with n = 2 gives Boss1 and Boss2, the names that tests then
	// list as defeated.
	for (int i = 1; i <= n; ++i)
	{
		const Characters &enemy = battle.DefineEnemy(R"({"enemyName": ")" + prefix + std::to_string(i) +
		                                             R"(", "rankType": ")" + rank + R"(", "health": 10})");
		// The compendium list gets a clone, so it holds an object of its own beside the defined
		// enemy.
		battle.Battle().act1Enemies.push_back(Engine::Resources::Clone(enemy));
	}
	// Taken from the length of the list and not added up, so several calls in a row stay correct:
	// two bosses and one elite give 3.
	battle.Battle().totalEnemies = static_cast<int>(battle.Battle().act1Enemies.size());
}

// Replaces the stored list instead of adding to it. A test has to name the whole set of defeated
// enemies in one call.
void Defeated(const std::vector<std::string> &names)
{
	GameSessionInfo::Change([&](GameSessionInfo &p) { p.defeatedEnemies = names; });
}

// One row of the table: an achievement entry, the state to arrange before it is evaluated, and
// whether it should unlock.
struct Condition
{
	const char *name;
	AchievementType type;
	// The threshold of the entry. For dieInBattle it is the part of the map point behind the first
	// digit: ID15 gives 5, ID05 gives 5 as well and ID312 gives 12. Kinds that are plain yes-or-no
	// questions carry 0.
	int value;
	// The qualifier that selects a counter or a comparison, such as "turn" against "fight" or
	// "lower" against "higher". It is empty for kinds that need none.
	const char *description;
	std::function<void(HeadlessBattle &)> arrange;
	bool holds;
};

} // namespace

// Each condition kind at the sides of its threshold, over the battle's, the run's and the
// profile's counters, evaluated as the battle does (a pending general achievement of one entry).
TEST(Achievements, EachConditionHoldsExactlyAtItsThreshold)
{
	using T = AchievementType;
	// The return type is spelled out so that a reference comes back. With a deduced type the
	// lambda would return a copy, and the rows would set counters on an object that is never
	// evaluated.
	auto bm = [](HeadlessBattle &b) -> BattleManager & { return b.Battle(); };
	auto run = [](HeadlessBattle &b) -> SessionManager & { return b.Run(); };
	// Builds the callback for one health value. The number is copied into it because it runs long
	// after this call has returned.
	auto health = [](int h) { return [h](HeadlessBattle &b) { b.Player().health = h; }; };
	// Pairs of rows sit on the two sides of a threshold. gold, gameTime and defeatInXTurns fail
	// above their value (51 for 50, 600.5 for 600, 3 for 2), while counters such as poison fail
	// below it. An unknown qualifier makes an entry fail even at value 0, except for health, where
	// it holds.
	const Condition conditions[] = {
	    // experiencePerLevel 500: 999 is level 1, 1000 level 2.
	    {"level at 999", T::level, 2, "", [&](HeadlessBattle &b) { run(b).experience = {999, 0}; }, false},
	    {"level at 1000", T::level, 2, "", [&](HeadlessBattle &b) { run(b).experience = {1000, 0}; }, true},
	    {"level of the other character", T::level, 2, "",
	     [&](HeadlessBattle &b) { run(b).experience = {0, 5000}; }, false},
	    {"killBoss", T::killBoss, 0, "",
	     [](HeadlessBattle &) { GameSessionInfo::Change([](GameSessionInfo &p) { p.eliminateShogun = {true, false}; }); },
	     true},
	    {"killBoss by the other character", T::killBoss, 0, "",
	     [](HeadlessBattle &) { GameSessionInfo::Change([](GameSessionInfo &p) { p.eliminateShogun = {false, true}; }); },
	     false},
	    {"killBoss with an empty list", T::killBoss, 0, "", [](HeadlessBattle &) {}, false},
	    {"damageDone", T::damageDone, 40, "", [&](HeadlessBattle &b) { bm(b).lastDmgDoneByPlayer = 40; }, true},
	    {"damageDone below", T::damageDone, 40, "", [&](HeadlessBattle &b) { bm(b).lastDmgDoneByPlayer = 39; }, false},
	    {"endlessLevel", T::endlessLevel, 5, "", [&](HeadlessBattle &b) { bm(b).endlessLevel = 5; }, true},
	    {"endlessLevel below", T::endlessLevel, 5, "", [&](HeadlessBattle &b) { bm(b).endlessLevel = 4; }, false},
	    {"corruption", T::corruption, 10, "", [&](HeadlessBattle &b) { run(b).difficultyLevel = 10; }, true},
	    {"corruption below", T::corruption, 10, "", [&](HeadlessBattle &b) { run(b).difficultyLevel = 9; }, false},
	    {"bossFight", T::bossFight, 0, "", [&](HeadlessBattle &b) { bm(b).bossFight = true; }, true},
	    {"no bossFight", T::bossFight, 0, "", [](HeadlessBattle &) {}, false},
	    {"health lower 10 at 10", T::health, 10, "lower", health(10), true},
	    {"health lower 10 at 3", T::health, 10, "lower", health(3), true},
	    {"health lower 10 at 11", T::health, 10, "lower", health(11), false},
	    {"health equal", T::health, 10, "equal", health(10), true},
	    {"health equal off by one", T::health, 10, "equal", health(9), false},
	    {"health higher", T::health, 10, "higher", health(10), true},
	    {"health higher below", T::health, 10, "higher", health(9), false},
	    {"health with another qualifier holds", T::health, 10, "most", health(1), true},
	    {"bleeding", T::bleeding, 100, "", [&](HeadlessBattle &b) { bm(b).appliedBleeding = 100; }, true},
	    {"bleeding below", T::bleeding, 100, "", [&](HeadlessBattle &b) { bm(b).appliedBleeding = 99; }, false},
	    {"spentBullets fight 0 without a bullet", T::spentBullets, 0, "fight", [](HeadlessBattle &) {}, true},
	    {"spentBullets fight 0 after one", T::spentBullets, 0, "fight",
	     [&](HeadlessBattle &b) { bm(b).spentBullets = 1; }, false},
	    {"spentBullets turn 3 at 3", T::spentBullets, 3, "turn",
	     [](HeadlessBattle &b) { b.Player().spentBulletsPerTurn = 3; }, true},
	    {"spentBullets turn 3 at 2", T::spentBullets, 3, "turn",
	     [](HeadlessBattle &b) { b.Player().spentBulletsPerTurn = 2; }, false},
	    {"spentBullets with another qualifier", T::spentBullets, 0, "run", [](HeadlessBattle &) {}, false},
	    {"poison", T::poison, 40, "", [&](HeadlessBattle &b) { bm(b).appliedPoison = 40; }, true},
	    {"poison below", T::poison, 40, "", [&](HeadlessBattle &b) { bm(b).appliedPoison = 39; }, false},
	    {"souls run", T::souls, 300, "run", [&](HeadlessBattle &b) { bm(b).totalSouls = 300; }, true},
	    {"souls run counts only this run", T::souls, 300, "run",
	     [&](HeadlessBattle &b)
	     {
		     // One soul short in this run, with plenty collected in the profile's sense of the run
		     // state. If the two were added, 299 + 5000 would pass 300.
		     bm(b).totalSouls = 299;
		     run(b).collectedSouls = 5000;
	     },
	     false},
	    {"souls \"\" adds spent and collected", T::souls, 2000, "",
	     [&](HeadlessBattle &b)
	     {
		     // 1500 + 500 reaches exactly 2000. The next row takes one soul away and has to fail
		     // at 1999.
		     bm(b).totalSpentSouls = 1500;
		     run(b).collectedSouls = 500;
	     },
	     true},
	    {"souls \"\" below", T::souls, 2000, "",
	     [&](HeadlessBattle &b)
	     {
		     bm(b).totalSpentSouls = 1500;
		     run(b).collectedSouls = 499;
	     },
	     false},
	    {"souls with another qualifier", T::souls, 0, "act", [](HeadlessBattle &) {}, false},
	    {"gold", T::gold, 50, "", [&](HeadlessBattle &b) { bm(b).spentGold = 50; }, true},
	    {"gold above", T::gold, 50, "", [&](HeadlessBattle &b) { bm(b).spentGold = 51; }, false},
	    {"exposed", T::exposed, 5, "", [&](HeadlessBattle &b) { bm(b).appliedExposed = 5; }, true},
	    {"exposed below", T::exposed, 5, "", [&](HeadlessBattle &b) { bm(b).appliedExposed = 4; }, false},
	    {"winAGame", T::winAGame, 0, "", [&](HeadlessBattle &b) { bm(b).winAGame = true; }, true},
	    {"no winAGame", T::winAGame, 0, "", [](HeadlessBattle &) {}, false},
	    {"usedRelics unused", T::usedRelics, 0, "", [](HeadlessBattle &) {}, true},
	    {"usedRelics used", T::usedRelics, 0, "", [&](HeadlessBattle &b) { bm(b).usedRelics = true; }, false},
	    {"cardsInHand empty", T::cardsInHand, 0, "", [](HeadlessBattle &) {}, true},
	    {"cardsInHand only the card just played", T::cardsInHand, 0, "",
	     [&](HeadlessBattle &b) { bm(b).lastCardUsed = HandCard(bm(b), "Strike"); }, true},
	    {"cardsInHand another card", T::cardsInHand, 0, "",
	     [&](HeadlessBattle &b)
	     {
		     // Leaves a hand of one card that is not the card just played. Counting the hand is
		     // therefore not enough: the remaining card has to be compared with lastCardUsed.
		     HandCard(bm(b), "Strike");
		     bm(b).lastCardUsed = HandCard(bm(b), "Guard");
		     bm(b).handCards.pop_back();
	     },
	     false},
	    {"cardsInHand two cards", T::cardsInHand, 0, "",
	     [&](HeadlessBattle &b)
	     {
		     // The card just played is still in the hand here, and the second card alone makes the
		     // condition fail.
		     bm(b).lastCardUsed = HandCard(bm(b), "Strike");
		     HandCard(bm(b), "Guard");
	     },
	     false},
	    {"killAllTheBosses all defeated", T::killAllTheBosses, 0, "",
	     [](HeadlessBattle &b)
	     {
		     // The elite stays undefeated and must not matter, because the kind looks at bosses
		     // alone.
		     ActEnemies(b, "boss", "Boss", 2);
		     ActEnemies(b, "elite", "Elite", 1);
		     Defeated({"Boss1", "Boss2"});
	     },
	     true},
	    {"killAllTheBosses one missing", T::killAllTheBosses, 0, "",
	     [](HeadlessBattle &b)
	     {
		     // Two names are stored for two bosses, but one belongs to an elite. The number of
		     // defeated enemies would fit, the names do not.
		     ActEnemies(b, "boss", "Boss", 2);
		     Defeated({"Boss1", "Elite1"});
	     },
	     false},
	    {"killAllTheElites all defeated", T::killAllTheElites, 0, "",
	     [](HeadlessBattle &b)
	     {
		     ActEnemies(b, "elite", "Elite", 2);
		     ActEnemies(b, "boss", "Boss", 1);
		     Defeated({"Elite1", "Elite2"});
	     },
	     true},
	    {"killAllTheElites one missing", T::killAllTheElites, 0, "",
	     [](HeadlessBattle &b)
	     {
		     ActEnemies(b, "elite", "Elite", 2);
		     Defeated({"Elite2"});
	     },
	     false},
	    {"killXEnemies common", T::killXEnemies, 3, "common",
	     [&](HeadlessBattle &b) { bm(b).cEnemiesKilledThisTurn = 3; }, true},
	    {"killXEnemies common below", T::killXEnemies, 3, "common",
	     [&](HeadlessBattle &b)
	     {
		     // The ranks have separate counters: nine elites do not make up for the third common
		     // enemy.
		     bm(b).cEnemiesKilledThisTurn = 2;
		     bm(b).eEnemiesKilledThisTurn = 9;
	     },
	     false},
	    {"killXEnemies elite", T::killXEnemies, 2, "elite", [&](HeadlessBattle &b) { bm(b).eEnemiesKilledThisTurn = 2; },
	     true},
	    {"killXEnemies boss", T::killXEnemies, 1, "boss", [&](HeadlessBattle &b) { bm(b).bEnemiesKilledThisTurn = 1; },
	     true},
	    {"killXEnemies with another qualifier", T::killXEnemies, 0, "all", [](HeadlessBattle &) {}, false},
	    {"gameTime", T::gameTime, 600, "", [&](HeadlessBattle &b) { bm(b).gameTime = 600; }, true},
	    {"gameTime over", T::gameTime, 600, "", [&](HeadlessBattle &b) { bm(b).gameTime = 600.5f; }, false},
	    {"finishABattle", T::finishABattle, 0, "", [&](HeadlessBattle &b) { bm(b).finishABattle = true; }, true},
	    {"no finishABattle", T::finishABattle, 0, "", [](HeadlessBattle &) {}, false},
	    {"unusedAp", T::unusedAp, 3, "", [&](HeadlessBattle &b) { bm(b).unusedAp = 3; }, true},
	    {"unusedAp below", T::unusedAp, 3, "", [&](HeadlessBattle &b) { bm(b).unusedAp = 2.5f; }, false},
	    {"dmgReceived 0 untouched", T::dmgReceived, 0, "", [](HeadlessBattle &) {}, true},
	    {"dmgReceived 0 hit", T::dmgReceived, 0, "", [&](HeadlessBattle &b) { bm(b).dmgReceived = 1; }, false},
	    {"dontUseRestNode", T::dontUseRestNode, 0, "", [](HeadlessBattle &) {}, true},
	    {"dontUseRestNode rested", T::dontUseRestNode, 0, "", [&](HeadlessBattle &b) { bm(b).usedRestNode = true; },
	     false},
	    {"mightInBattle", T::mightInBattle, 15, "", [&](HeadlessBattle &b) { bm(b).mightInBattle = 15; }, true},
	    {"mightInBattle below", T::mightInBattle, 15, "", [&](HeadlessBattle &b) { bm(b).mightInBattle = 14; }, false},
	    {"cardsPlayed turn", T::cardsPlayed, 8, "turn", [&](HeadlessBattle &b) { bm(b).cardsPlayedThisTurn = 8; }, true},
	    {"cardsPlayed turn counts the turn only", T::cardsPlayed, 8, "turn",
	     [&](HeadlessBattle &b)
	     {
		     // The count for the whole fight is far above 8, so this row fails if the wrong
		     // counter is read.
		     bm(b).cardsPlayedThisTurn = 7;
		     bm(b).cardsPlayedThisFight = 30;
	     },
	     false},
	    {"cardsPlayed fight", T::cardsPlayed, 40, "fight", [&](HeadlessBattle &b) { bm(b).cardsPlayedThisFight = 40; },
	     true},
	    {"cardsPlayed with another qualifier", T::cardsPlayed, 0, "run", [](HeadlessBattle &) {}, false},
	    {"defenseGained", T::defenseGained, 40, "", [](HeadlessBattle &b) { b.Player().defenseGained = 40; }, true},
	    {"defenseGained below", T::defenseGained, 40, "", [](HeadlessBattle &b) { b.Player().defenseGained = 39; },
	     false},
	    {"defeatInXTurns", T::defeatInXTurns, 2, "", [&](HeadlessBattle &b) { bm(b).fightTurn = 2; }, true},
	    {"defeatInXTurns late", T::defeatInXTurns, 2, "", [&](HeadlessBattle &b) { bm(b).fightTurn = 3; }, false},
	    {"dontUseACard attack", T::dontUseACard, 0, "attack", [](HeadlessBattle &) {}, true},
	    {"dontUseACard attack used", T::dontUseACard, 0, "attack",
	     [&](HeadlessBattle &b) { bm(b).usedAttackCard = true; }, false},
	    {"dontUseACard defense used", T::dontUseACard, 0, "defense",
	     [](HeadlessBattle &b) { b.Player().usedDefenseCard = true; }, false},
	    {"dontUseACard defense while attacking", T::dontUseACard, 0, "defense",
	     [&](HeadlessBattle &b) { bm(b).usedAttackCard = true; }, true},
	    {"dontUseACard with another qualifier", T::dontUseACard, 0, "skill", [](HeadlessBattle &) {}, false},
	    {"dieInBattle 5 at ID15", T::dieInBattle, 5, "", [&](HeadlessBattle &b) { run(b).currentMapPoint = "ID15"; },
	     true},
	    {"dieInBattle 5 at ID14", T::dieInBattle, 5, "", [&](HeadlessBattle &b) { run(b).currentMapPoint = "ID14"; },
	     false},
	    {"dieInBattle 5 at ID05 of path 0", T::dieInBattle, 5, "",
	     [&](HeadlessBattle &b) { run(b).currentMapPoint = "ID05"; }, true},
	    {"dieInBattle 12 at ID312", T::dieInBattle, 12, "",
	     [&](HeadlessBattle &b) { run(b).currentMapPoint = "ID312"; }, true},
	    {"dieInBattle at the final node", T::dieInBattle, 0, "",
	     [&](HeadlessBattle &b) { run(b).currentMapPoint = "END"; }, false},
	    {"dieInBattle at the endless node", T::dieInBattle, 0, "",
	     [&](HeadlessBattle &b) { run(b).currentMapPoint = "Endless"; }, false},
	    {"completeBattleLog on an empty compendium", T::completeBattleLog, 0, "", [](HeadlessBattle &) {}, false},
	};
	for (const Condition &c : conditions)
	{
		SCOPED_TRACE(c.name);
		// Built anew for each row. A profile kept from an earlier row would still list GEN_T and
		// break the next row that expects it to be absent.
		HeadlessBattle battle;
		// Set before the arranging, because level and killBoss pick the entry of the selected
		// character: the first one for character 1.
		battle.Run().selectedCharacter = 1;
		c.arrange(battle);
		// Created after the state is arranged, then handed to the evaluation in a list of its own.
		// Nothing else can unlock in the row.
		GameAchievements &a = PendingAchievement(battle.Battle(), c.type, c.value, c.description, "GEN_T");
		battle.Battle().CheckForCompletedAchievements({&a}, "general");
		EXPECT_EQ(a.unlocked, c.holds);
		// The flag on the achievement and the id in the profile have to agree, in both directions:
		// a failed condition must not leave an id behind.
		EXPECT_EQ(Has(GameSessionInfo::LoadData().generalAchievements, "GEN_T"), c.holds);
	}
}

// The counters some conditions write into the profile on the way, whether or not they hold.
TEST(Achievements, ConditionsWriteTheirCountersIntoTheProfile)
{
	{
		SCOPED_TRACE("killAllTheBosses follows the bosses defeated while it fails");
		HeadlessBattle battle;
		ActEnemies(battle, "boss", "Boss", 3);
		// Two of three bosses, with the gap in the middle. The condition fails, yet the count of 2
		// is stored, and Boss2 is what remains in allBosses.
		Defeated({"Boss1", "Boss3"});
		GameAchievements &a = PendingAchievement(battle.Battle(), AchievementType::killAllTheBosses, 0);
		battle.Battle().CheckForSpecificAchievements(AchievementType::killAllTheBosses);
		EXPECT_FALSE(a.unlocked);
		EXPECT_EQ(GameSessionInfo::LoadData().bossesKilled, 2);
		EXPECT_EQ(battle.Battle().totalBossesKilled, 2);
		ASSERT_EQ(battle.Battle().allBosses.size(), 1u);
		EXPECT_EQ(battle.Battle().allBosses.front()->enemyName, "Boss2");
		EXPECT_TRUE(battle.Log().Contains("allBosses.Count: 1"));
	}
	{
		SCOPED_TRACE("the stored count is never lowered");
		HeadlessBattle battle;
		ActEnemies(battle, "elite", "Elite", 3);
		Defeated({"Elite1"});
		// The profile holds 2 while the defeated list accounts for just 1. Writing the new count
		// without a comparison would lower it.
		GameSessionInfo::Change([](GameSessionInfo &p) { p.elitesKilled = 2; });
		PendingAchievement(battle.Battle(), AchievementType::killAllTheElites, 0);
		battle.Battle().CheckForSpecificAchievements(AchievementType::killAllTheElites);
		EXPECT_EQ(GameSessionInfo::LoadData().elitesKilled, 2);
	}
	{
		SCOPED_TRACE("killXEnemies stores the rank's counter before comparing");
		HeadlessBattle battle;
		// Two elites are too few for the required five, so the achievement stays locked, but the
		// profile still receives the 2.
		battle.Battle().eEnemiesKilledThisTurn = 2;
		GameAchievements &a = PendingAchievement(battle.Battle(), AchievementType::killXEnemies, 5, "elite");
		battle.Battle().CheckForSpecificAchievements(AchievementType::killXEnemies);
		EXPECT_FALSE(a.unlocked);
		EXPECT_EQ(GameSessionInfo::LoadData().eEnemiesKilledThisTurn, 2);
	}
}

// Several entries all have to hold; an achievement without entries never unlocks; an entry of
// a kind that is never a trigger only joins the evaluation of another kind.
TEST(Achievements, EveryEntryMustHoldAtTheMomentOfItsTrigger)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	GameAchievements &untouched = PendingAchievement(bm, AchievementType::finishABattle, 0, "", "GEN_02");
	// The second entry holds only without damage. Its kind is not the one triggered below, so it
	// is read when finishABattle is asked for.
	untouched.achievements.push_back({AchievementType::dmgReceived, 0, "", {}});
	GameAchievements &empty = PendingAchievement(bm, AchievementType::finishABattle, 0, "", "EMPTY");
	// Without entries there is nothing that could fail, and a plain check that every entry holds
	// would unlock it. The expectation is that it stays locked.
	empty.achievements.clear();

	// The first entry holds and the second does not: 4 damage against the permitted 0.
	bm.dmgReceived = 4;
	bm.finishABattle = true;
	bm.CheckForSpecificAchievements(AchievementType::finishABattle);
	EXPECT_FALSE(untouched.unlocked);
	// A damage event asks for its own kind only.
	bm.dmgReceived = 0;
	// Both entries would hold now. The achievement stays locked because none of its entries is of
	// the kind asked for.
	bm.CheckForSpecificAchievements(AchievementType::damageDone);
	EXPECT_FALSE(untouched.unlocked);
	bm.CheckForSpecificAchievements(AchievementType::finishABattle);
	EXPECT_TRUE(untouched.unlocked);
	EXPECT_FALSE(empty.unlocked);
	// The unlocked achievement has left the pending list, and the one without entries is still
	// waiting in it.
	ASSERT_EQ(bm.overallAchievement.size(), 1u);
	EXPECT_EQ(bm.overallAchievement.front(), &empty);
}

// Where an unlock goes: by kind and character, with the reward names (the sprites' file names),
// the ids already stored kept, the pending lists shrinking, and nothing under
// dontCheckAchievements.
TEST(Achievements, UnlocksAreBookedByKindAndCharacter)
{
	// The member pointers name the two profile lists in which a row expects the id and the
	// rewards. The same checks can then run for each combination of character and kind.
	struct Case
	{
		int character;
		bool general;
		std::vector<std::string> GameSessionInfo::*ids;
		std::vector<std::string> GameSessionInfo::*frames;
	};
	const Case cases[] = {
	    {1, false, &GameSessionInfo::achievements, &GameSessionInfo::accursedFrames},
	    {2, false, &GameSessionInfo::achievementsChar2, &GameSessionInfo::huntressFrames},
	    {1, true, &GameSessionInfo::generalAchievements, &GameSessionInfo::generalRewards},
	    {2, true, &GameSessionInfo::generalAchievements, &GameSessionInfo::generalRewards},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.character) + (c.general ? " general" : " character"));
		HeadlessBattle battle;
		BattleManager &bm = battle.Battle();
		battle.Run().selectedCharacter = c.character;
		// An id from earlier, to show that a new one is appended behind it and does not replace
		// the list.
		GameSessionInfo::Change([&](GameSessionInfo &p) { (p.*c.ids).push_back("OLD_99"); });
		GameAchievements &a = PendingAchievement(bm, AchievementType::finishABattle, 0, "", "ACH_01");
		// Rewards are asset paths, and the profile keeps the part behind the last slash:
		// "Frames/Accursed/Ember Accursed" becomes "Ember Accursed". Both names go to the same
		// list, even the one from the other character's folder.
		a.achievements.front().achievementReward = {"Frames/Accursed/Ember Accursed", "Frames/Huntress/Ember Huntress"};
		// The entry has to hold for the unlock, but its reward does not appear in the expected
		// list: the rewards booked are those of the first entry.
		a.achievements.push_back({AchievementType::dmgReceived, 0, "", {"Frames/Accursed/Bone Accursed"}});
		// Stays pending, since the run's end is not reached. It shows that the unlock removes one
		// achievement and leaves its neighbour in the list.
		GameAchievements &later = PendingAchievement(bm, AchievementType::winAGame, 0, "", "ACH_02");
		if (!c.general)
		{
			// The helper files achievements among the general ones. For a character row they are
			// moved by hand, so that the evaluation finds them in the character's list alone.
			bm.overallAchievement.clear();
			bm.characterAchievement = {&a, &later};
		}
		bm.finishABattle = true;
		bm.CheckForSpecificAchievements(AchievementType::finishABattle);

		const GameSessionInfo profile = GameSessionInfo::LoadData();
		EXPECT_EQ(profile.*c.ids, (std::vector<std::string>{"OLD_99", "ACH_01"}));
		EXPECT_EQ(profile.*c.frames, (std::vector<std::string>{"Ember Accursed", "Ember Huntress"}));
		const std::vector<GameAchievements *> &pending = c.general ? bm.overallAchievement : bm.characterAchievement;
		EXPECT_EQ(pending, std::vector<GameAchievements *>{&later});
		// Looks through the id lists other than the expected one, so an id booked twice or for the
		// wrong character is caught.
		for (auto other : {&GameSessionInfo::achievements, &GameSessionInfo::achievementsChar2,
		                   &GameSessionInfo::generalAchievements})
			if (other != c.ids)
			{
				EXPECT_FALSE(Has(profile.*other, "ACH_01"));
			}

		// A second evaluation finds nothing more to book.
		bm.CheckForSpecificAchievements(AchievementType::finishABattle);
		// The old id and the new one make 2. A third would mean that the achievement was booked
		// again.
		EXPECT_EQ((GameSessionInfo::LoadData().*c.ids).size(), 2u);
	}

	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	GameAchievements &a = PendingAchievement(bm, AchievementType::finishABattle, 0);
	// Set before the trigger, with the condition itself fulfilled below. The switch is then the
	// single reason for the achievement to stay locked.
	bm.dontCheckAchievements = true;
	bm.finishABattle = true;
	bm.CheckForSpecificAchievements(AchievementType::finishABattle);
	EXPECT_FALSE(a.unlocked);
	EXPECT_TRUE(GameSessionInfo::LoadData().generalAchievements.empty());
	EXPECT_FALSE(battle.Log().Contains("IN LIST IN"));
}

// The banner shows each title of the achievements unlocked at one moment in turn, the text of its
// key when the string table has one, and hides after the last.
TEST(Achievements, BannersOfOneMomentShowInTurn)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	UIManager &hud = battle.Hud();
	Engine::GameObject &canvas = Engine::GameObject::Create("Canvas");
	// Builds the banner and connects it with the HUD. The next line reaches the banner through the
	// HUD's reference, so it cannot come earlier.
	AchievementBannerLayout::Build(canvas, hud);
	AchievementBanner *banner = hud.achievementsAnim->GetGameObject().GetComponent<AchievementBanner>();
	ASSERT_NE(banner, nullptr);

	// Both achievements wait for the same kind, so a single trigger unlocks the two at one moment
	// and the banner has to queue the second.
	GameAchievements &first = PendingAchievement(bm, AchievementType::finishABattle, 0, "", "GEN_01");
	first.achievementName = "First Blood";
	GameAchievements &second = PendingAchievement(bm, AchievementType::finishABattle, 0, "", "GEN_03");
	second.achievementName = "Swift Blade";
	second.nameKey = "L_Ach_Missing_Name"; // no such text: the name stands
	bm.finishABattle = true;
	bm.CheckForSpecificAchievements(AchievementType::finishABattle);

	EXPECT_EQ(banner->Shown(), "First Blood");
	EXPECT_EQ(hud.achievementTitle->text(), "First Blood");
	EXPECT_TRUE(banner->panel->activeSelf());
	// The first title is already on show and no longer counted, which leaves one waiting.
	ASSERT_EQ(banner->Waiting().size(), 1u);
	// The extra tenth of a second carries the clock past the change, so the test does not depend
	// on the exact frame in which it falls.
	battle.RunFor(AchievementBanner::SHOW_SECONDS + 0.1f);
	EXPECT_EQ(hud.achievementTitle->text(), "Swift Blade");
	// The second title has its own full time. When that ends the queue is empty, the title is
	// cleared and the panel goes inactive.
	battle.RunFor(AchievementBanner::SHOW_SECONDS + 0.1f);
	EXPECT_EQ(banner->Shown(), "");
	EXPECT_FALSE(banner->panel->activeSelf());
}

namespace
{

// A compendium of two enemies, two relics, one card of each character's folder (and a created
// one), one general achievement besides the compendium's and one of each character.
struct Compendium : HeadlessBattle
{
	Compendium()
	{
		ActEnemies(*this, "common", "Kappa", 1);
		ActEnemies(*this, "boss", "Oni", 1);
		for (const char *name : {"Jade Raven", "Open Book"})
		{
			auto relic = std::make_shared<RelicHolder>();
			relic->name = name;
			Battle().relicRewards.push_back(relic);
		}
		// Two cards in the rewards, of which the created one is missing from the profile that
		// Everything fills in. The log still counts as complete, so created cards are not
		// required.
		auto own = std::make_shared<CardBase>();
		own->cardName = "Crimson Cut";
		auto created = std::make_shared<CardBase>();
		created->cardName = "Wound";
		created->rarity = Rarity::created;
		Battle().rewards = {own, created};
		// The other character's cards are known by name alone. The list and its count are set
		// together, here one name and 1.
		Battle().otherDeckCards = {"Quick Shot"};
		Battle().totalCardsInOtherDeck = 1;
		Define<GameAchievements>("Achievements/General/GEN_01", R"({"achievementId": "GEN_01",
			"achievements": [{"achievementType": "finishABattle"}]})");
		// The compendium's own achievement. Everything leaves its id out, because it could not be
		// unlocked if it were required for its own condition.
		Define<GameAchievements>("Achievements/General/GEN_14", R"({"achievementId": "GEN_14",
			"achievements": [{"achievementType": "completeBattleLog"}]})");
		Define<GameAchievements>("Achievements/Accursed/ACC_01", R"({"achievementId": "ACC_01",
			"achievements": [{"achievementType": "damageDone", "value": 40}]})");
		Define<GameAchievements>("Achievements/Huntress/HUN_01", R"({"achievementId": "HUN_01",
			"achievements": [{"achievementType": "poison", "value": 40}]})");
	}
	// Fills in what the constructor sets up, using the numbered enemy names. Relics and cards
	// stand in a different order than they were added, so a comparison by position would fail.
	static void Everything(GameSessionInfo &p)
	{
		p.defeatedEnemies = {"Kappa1", "Oni1"};
		p.acquiredRelics = {"Open Book", "Jade Raven"};
		p.acquiredcards = {"Quick Shot", "Crimson Cut"};
		p.generalAchievements = {"GEN_01"};
		p.achievements = {"ACC_01"};
		p.achievementsChar2 = {"HUN_01"};
	}
};

} // namespace

// The compendium condition: everything a run can record, in any order, and nothing less; names
// beyond it (upgraded cards, the tutorial's enemy) do not block.
TEST(Achievements, TheBattleLogIsCompleteWhenTheProfileHoldsEverything)
{
	struct Case
	{
		const char *name;
		// Applied on top of the full profile, so a row states just its difference.
		std::function<void(GameSessionInfo &)> change;
		bool complete;
	};
	// The rows with something missing often keep the number of entries right: "Open Book" twice
	// for two relics, or "X" in place of "Quick Shot". A check by count would pass them, so the
	// names have to be looked up.
	const Case cases[] = {
	    {"everything", [](GameSessionInfo &) {}, true},
	    {"with an upgraded card and the tutorial's enemy",
	     [](GameSessionInfo &p)
	     {
		     p.acquiredcards.push_back("Crimson Cut+");
		     p.defeatedEnemies.push_back("Straw Dummy");
	     },
	     true},
	    {"one enemy missing", [](GameSessionInfo &p) { p.defeatedEnemies = {"Kappa1", "Straw Dummy"}; }, false},
	    {"one relic missing", [](GameSessionInfo &p) { p.acquiredRelics = {"Open Book", "Open Book"}; }, false},
	    {"the other character's card missing", [](GameSessionInfo &p) { p.acquiredcards = {"Crimson Cut", "X"}; },
	     false},
	    {"a general achievement missing", [](GameSessionInfo &p) { p.generalAchievements = {"OLD"}; }, false},
	    {"a huntress achievement booked for the accursed",
	     [](GameSessionInfo &p)
	     {
		     // Both ids are stored, but the huntress one lies in the accursed list. The lists have
		     // to be checked separately and not as one pool.
		     p.achievements = {"ACC_01", "HUN_01"};
		     p.achievementsChar2 = {};
	     },
	     false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Compendium battle;
		// Filling and changing happen in one update, in this order. The other way round, the full
		// profile would overwrite what the row takes away.
		GameSessionInfo::Change(
		    [&](GameSessionInfo &p)
		    {
			    Compendium::Everything(p);
			    c.change(p);
		    });
		// Asked directly first, then through the trigger. The answer of the evaluation and the
		// unlocking have to agree.
		EXPECT_EQ(battle.Battle().EvaluateBattleLogStatus(), c.complete);
		GameAchievements &log = PendingAchievement(battle.Battle(), AchievementType::completeBattleLog, 0, "", "GEN_14");
		battle.Battle().CheckForSpecificAchievements(AchievementType::completeBattleLog);
		EXPECT_EQ(log.unlocked, c.complete);
	}
}

TEST(Achievements, TheCompendiumsEnemyListsFollowTheContentFromBattleToBattle)
{
	// The folder decides the list: content below "Act 2" is expected in act2Enemies. The same path
	// is later used to remove the definition and is compared with resourcePath.
	const std::string path = "Enemies/Act 2/Scriptables/Test Oni";
	// Returns null when the enemy is absent, which the tests for its absence rely on. Empty
	// entries in the list are skipped.
	const auto find = [](const BattleManager &bm) -> const Characters *
	{
		for (const std::shared_ptr<Characters> &enemy : bm.act2Enemies)
			if (enemy && enemy->enemyName == "Test Oni")
				return enemy.get();
		return nullptr;
	};
	int before = 0;
	{
		// Takes the baseline in a battle of its own, which ends with this block. The folder has
		// then been read once before the enemy is added.
		HeadlessBattle battle;
		battle.Battle().LoadAllEnemiesInGame();
		before = battle.Battle().totalEnemies;
		EXPECT_EQ(find(battle.Battle()), nullptr);
	}
	{
		// Added after an earlier battle read the folder: the next battle counts it, with its rank.
		HeadlessBattle battle;
		battle.Define<Characters>(path, R"({"enemyName": "Test Oni", "rankType": "elite", "health": 10})");
		BattleManager &bm = battle.Battle();
		bm.LoadAllEnemiesInGame();
		EXPECT_EQ(bm.totalEnemies, before + 1);
		const Characters *oni = find(bm);
		ASSERT_NE(oni, nullptr);
		EXPECT_EQ(oni->rankType, RankType::elite);
		EXPECT_EQ(oni->resourcePath, path);
		bm.LoadAllEnemies(RankType::elite);
		// Searched by pointer, so the list of elites has to refer to the very object in the act's
		// list and not to a copy of it.
		EXPECT_NE(std::find(bm.allElites.begin(), bm.allElites.end(), oni), bm.allElites.end());
		// Removed within the battle: the next reading leaves it out.
		Engine::Resources::Remove(path);
		// Reads the folder again. Pointers taken from the lists before this, such as the one to
		// the enemy, are not used after it.
		bm.LoadAllEnemiesInGame();
		EXPECT_EQ(bm.totalEnemies, before);
		EXPECT_EQ(find(bm), nullptr);
	}
	// A third battle confirms that the removal lasts: the count is back at the baseline and the
	// added enemy does not return.
	HeadlessBattle battle;
	battle.Battle().LoadAllEnemiesInGame();
	EXPECT_EQ(battle.Battle().totalEnemies, before);
	EXPECT_EQ(find(battle.Battle()), nullptr);
}
