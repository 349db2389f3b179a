/*
 * Tests how the modifiers of a run reach the combatants: corruption rows, cards earned by
 * completed acts, and bought improvements. Most tests define cards that add Might, note a
 * combatant's strength, run one or more loading steps of the battle manager and compare the
 * difference, so the strength serves as a counter of applications. Where several cards are in play
 * their values are powers of ten, and the digits of the sum then tell which card acted and how
 * often. Run state such as the level, the completed acts and the owned tiers has to be set before
 * the loading step that reads it. The rule for once-only cards and the choice of act cards are
 * also tested directly through RunModifiers, without a fight.
 */
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/RunModifiers.h"
#include "combat/ControllerHook.h"
#include "content/ActTables.h"
#include "content/CardBase.h"
#include "content/ImprovementHolder.h"
#include "content/SoulTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Rivo;
using Rivo::Testing::BattleFlow;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A self card that gives Might: every application is counted in the combatant's strength.
std::string Might(const std::string &name, int value, const std::string &flags = "")
{
	// The flags are raw JSON spliced in after the closing bracket of the effects, so a caller's
	// text has to start with its own comma, as in `, "ethereal": true`.
	return R"({"cardName": ")" + name + R"(", "targetType": "self", "effects": [{"attributeType": "strength", "value": )" +
	       std::to_string(value) + "}]" + flags + "}";
}

// The card can afterwards be named in other assets as "Cards/Test/" plus its cardName, which is
// how the tables and improvements below refer to it.
const CardBase &Card(HeadlessBattle &battle, const std::string &json)
{
	return battle.DefineCard(json);
}

// The cards here add whole numbers, so the cast loses nothing and lets the tests compare with
// exact integers.
int Strength(const ControllerHook &c)
{
	return static_cast<int>(c.strength);
}

// The run owns the improvement defined by json at that tier.
ImprovementHolder &Own(HeadlessBattle &battle, const std::string &path, const std::string &json, int tier)
{
	// The tier is written to a clone, so the loaded definition keeps its own value. Tiers count
	// from 0: 2 means the first three are owned, and -1 means none is.
	const ImprovementHolder &definition = battle.Define<ImprovementHolder>(path, json);
	std::shared_ptr<ImprovementHolder> owned = Engine::Resources::Clone(definition);
	owned->actualTier = tier;
	battle.Run().upgradeItems.push_back(owned);
	// The player gets a plain pointer to the same object. The run's shared pointer keeps it alive,
	// which also keeps the returned reference valid after this function ends.
	battle.Player().upgradeItems.push_back(owned.get());
	return *owned;
}

// The HUD's list of owned upgrades, with plain rows named after their improvement.
Engine::Transform &UpgradesList(HeadlessBattle &battle)
{
	UIManager &hud = battle.Hud();
	Engine::GameObject &list = Engine::GameObject::Create("Upgrades List");
	hud.upgradesTooltip = list.GetTransform();
	hud.mobileUpgradesTooltip = {};
	constexpr const char *ROW = "Templates/Test Upgrade Row";
	// Registers the row template only when the look-up finds none, so the helper also works while
	// an earlier registration still stands. Its builder adds nothing, since the tests look only at
	// the number and names of the rows.
	const Engine::Template *row = Engine::Resources::Load<Engine::Template>(ROW);
	hud.upgradesPrefab = row ? *row : Engine::Template::Register(ROW, [](Engine::GameObject &) {});
	return list.GetTransform();
}

// Counts direct children with exactly this name, so a row added twice shows up as 2.
std::size_t Rows(const Engine::Transform &list, const std::string &name)
{
	std::size_t rows = 0;
	for (std::size_t i = 0; i < list.ChildCount(); ++i)
		rows += list.GetChild(i)->GetGameObject().name == name ? 1 : 0;
	return rows;
}

} // namespace

TEST(RunModifiers, OnceOnlyCardsByFlagAndList)
{
	struct Case
	{
		const char *name;
		// Ethereal makes a card once-only in both kinds of list, exhaust only in a player's list.
		bool ethereal, exhaust, playerList;
		int timesOfTwo; // applications when its list is applied twice
	};
	const Case cases[] = {
	    {"plain card, player", false, false, true, 2},
	    {"plain card, enemy", false, false, false, 2},
	    {"ethereal, player", true, false, true, 1},
	    {"ethereal, enemy", true, false, false, 1},
	    {"exhaust, player", false, true, true, 1},
	    {"exhaust counts for the player only", false, true, false, 2},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		CardBase card;
		card.ethereal = c.ethereal;
		card.exhaust = c.exhaust;
		std::vector<const CardBase *> applied;
		// Both calls share the applied list, so the second one sees what the first recorded. They
		// are identical, so the order in which the two operands are evaluated does not change the
		// sum: 1 + 0 for a once-only card, 1 + 1 for any other.
		const int times = RunModifiers::TakeOnce(card, applied, c.playerList) +
		                  RunModifiers::TakeOnce(card, applied, c.playerList);
		EXPECT_EQ(times, c.timesOfTwo);
		// Only once-only cards are recorded.
		EXPECT_EQ(applied.size(), c.timesOfTwo == 1 ? 1u : 0u);
	}
}

TEST(RunModifiers, CorruptionRowsAreCumulativeUpToTheRunLevel)
{
	struct Case
	{
		int level;
		std::size_t enemy, fight, player, act, turn;
	};
	// Rows of required levels 0, 1 and 3, one card in a different list each.
	const Case cases[] = {{0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0}, {2, 1, 1, 1, 0, 0}, {3, 1, 1, 1, 1, 1}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE("level " + std::to_string(c.level));
		HeadlessBattle battle;
		Card(battle, Might("A", 1));
		battle.Define<SoulTable>(std::string(SoulTable::PATH), R"({"soulEffects": [
		    {"requiredLevel": 0, "soulEnemyEffects": ["Cards/Test/A"]},
		    {"requiredLevel": 1, "fightEnemyEffects": ["Cards/Test/A"], "soulPlayerEffects": ["Cards/Test/A"]},
		    {"requiredLevel": 3, "actPlayerEffects": ["Cards/Test/A"], "turnPlayerEffects": ["Cards/Test/A"]}]})");
		// The level has to be in the run before LoadDifficultyLevel, which picks the rows by it.
		battle.Run().selectedLevel = c.level;
		BattleManager &bm = battle.Battle();
		bm.LoadDifficultyLevel();
		EXPECT_EQ(bm.soulEnemyEffects.size(), c.enemy);
		EXPECT_EQ(bm.fightEnemyEffects.size(), c.fight);
		EXPECT_EQ(bm.soulPlayerEffects.size(), c.player);
		EXPECT_EQ(bm.actPlayerEffects.size(), c.act);
		EXPECT_EQ(bm.turnPlayerEffects.size(), c.turn);
	}
}

TEST(RunModifiers, PlayerCorruptionInANewAndAContinuedRun)
{
	for (const bool continued : {false, true})
	{
		SCOPED_TRACE(continued ? "continued run" : "new run");
		HeadlessBattle battle;
		BattleManager &bm = battle.Battle();
		ControllerHook &player = battle.Player();
		// With 1, 10 and 100 the sum names the cards: 111 is each card once, while 112 would mean
		// that the ethereal card acted again at the player's start.
		const CardBase &once = Card(battle, Might("Once", 1, R"(, "ethereal": true)"));
		const CardBase &every = Card(battle, Might("Every", 10));
		const CardBase &act = Card(battle, Might("Act", 100));
		bm.soulPlayerEffects = {&once, &every};
		bm.actPlayerEffects = {&act};
		// Read before the creation step, because in a new run the ethereal card already acts
		// there.
		const int before = Strength(player);

		// The creation step, then the player's start, as the battle scene runs them.
		if (continued)
			bm.RebuildEtherealCards();
		else
			bm.LoadEtherealPlayerDifficulty();
		if (!continued)
			bm.LoadPlayerDifficulty();
		bm.LoadActPlayerDifficulty();

		// A new run: the ethereal card once (at creation), the plain one at the start, the act's
		// card. A continued run records the ethereal card without it acting and gives only the
		// act's card again.
		EXPECT_EQ(Strength(player) - before, continued ? 100 : 111);
		// The record must hold the card once in both runs. In a new run LoadPlayerDifficulty goes
		// through the same list after the creation step, and this record is what keeps the card
		// from acting a second time.
		EXPECT_EQ(std::count(player.soulEffectsapplied.begin(), player.soulEffectsapplied.end(), &once), 1);
	}
}

TEST(RunModifiers, TurnAndEnemyListsOverTwoTurns)
{
	BattleFlow flow;
	HeadlessBattle &battle = flow.Headless();
	BattleManager &bm = flow.Battle();
	flow.SetDeck({R"({"cardName": "Strike", "cardCost": 1})"}, 10);
	flow.SetIdleEnemy(400);
	const CardBase &turnOnce = Card(battle, Might("Turn Once", 1, R"(, "exhaust": true)"));
	const CardBase &turnEvery = Card(battle, Might("Turn Every", 10));
	const CardBase &creation = Card(battle, Might("At Creation", 1, R"(, "ethereal": true)"));
	const CardBase &enemyEvery = Card(battle, Might("Enemy Every", 10));
	const CardBase &progress = Card(battle, Might("Progress", 100));
	const CardBase &fight = Card(battle, Might("Fight", 1000));
	// The lists are filled before the first step and StartAct, so that they are in place when the
	// enemy is created and takes its ethereal card. That card stands in two enemy lists on
	// purpose, to show that one record covers both.
	bm.turnPlayerEffects = {&turnOnce, &turnEvery};
	bm.soulEnemyEffects = {&creation, &enemyEvery};
	bm.permanentEffects = {&progress};
	bm.fightEnemyEffects = {&fight, &creation};
	flow.Step();
	bm.StartAct();
	// Stops the test here if there is no enemy, since front() of an empty list is undefined.
	ASSERT_EQ(bm.enemyControllers.size(), 1u);
	ControllerHook &enemy = *bm.enemyControllers.front().Get();
	// At its creation the enemy took its ethereal card only.
	EXPECT_EQ(Strength(enemy), 1);

	// Plays on until the fight reaches the given turn, ending the player's turn whenever the
	// battle accepts input. The limit of 60 * 20 = 1200 steps turns a stalled fight into a failed
	// check instead of an endless loop.
	const auto toTurn = [&](int turn)
	{
		for (int frame = 0; frame < 60 * 20 && bm.fightTurn < turn; ++frame)
		{
			if (!bm.standby && !bm.enemyTurn && bm.fightTurn < turn)
				bm.EndTurnForPlayer();
			flow.Step();
		}
		ASSERT_EQ(bm.fightTurn, turn);
	};
	toTurn(1);
	// Taken once turn 1 has begun, so the exhaust card's 1 is already included and the difference
	// at turn 2 shows only what that turn adds.
	const int player1 = Strength(flow.Player());
	// The battle began: the fight card; the turn: the progress card and the plain enemy card
	// (the ethereal one, already applied, is not taken again by either list).
	EXPECT_EQ(Strength(enemy), 1 + 1000 + 100 + 10);
	toTurn(2);
	// 1 + 1000 + 220 = 1221: the progress card and the plain enemy card come again each turn, the
	// fight card does not.
	EXPECT_EQ(Strength(enemy), 1 + 1000 + 2 * (100 + 10));
	// The player's vanishing card acts in the first turn of the act only.
	EXPECT_EQ(Strength(flow.Player()) - player1, 10);
	EXPECT_EQ(std::count(flow.Player().soulEffectsapplied.begin(), flow.Player().soulEffectsapplied.end(), &turnOnce), 1);
}

TEST(RunModifiers, ActProgressTakesTheCardOfTheCompletionPosition)
{
	HeadlessBattle battle;
	// Row a - 1 of act a holds cards "a.k" for the completion positions k.
	std::string rows;
	// Builds 25 enemy and 25 player cards, named by act and position, so that a name in a result
	// shows which row and which entry it was read from. The comma goes before every element but
	// the first, to keep the JSON valid.
	for (int act = 1; act <= 5; ++act)
	{
		std::string enemy, player;
		for (int k = 0; k < 5; ++k)
		{
			const std::string name = std::to_string(act) + "." + std::to_string(k);
			Card(battle, Might("E" + name, 1));
			Card(battle, Might("P" + name, 1));
			enemy += std::string(k ? ", " : "") + "\"Cards/Test/E" + name + "\"";
			player += std::string(k ? ", " : "") + "\"Cards/Test/P" + name + "\"";
		}
		rows += std::string(act > 1 ? ", " : "") + R"({"effects": [)" + enemy + R"(], "playerEffects": [)" + player + "]}";
	}
	// Act 4's row gives the player nothing and holds only two enemy cards.
	Card(battle, Might("Short", 1));
	const ActTables &tables = battle.Define<ActTables>(
	    std::string(ActTables::PATH),
	    R"({"permanentEffects": [)" + rows + R"(], "effectsForCorruption": []})");
	// The loaded tables are const, so the short row is made in a copy. Act 4 is index 3.
	std::vector<ActTables::PermanentEffects> table = tables.permanentEffects;
	ASSERT_EQ(table.size(), 5u);
	table[3].playerEffects.clear();
	table[3].effects.resize(2);

	// Joins the names in list order, so the comparison checks the order as well as the choice. An
	// empty text means no cards.
	const auto names = [](const std::vector<const CardBase *> &cards)
	{
		std::string out;
		for (const CardBase *card : cards)
			out += (out.empty() ? "" : " ") + card->cardName;
		return out;
	};
	struct Case
	{
		std::vector<int> completeActs;
		const char *enemy, *player;
		std::size_t errors;
	};
	// The act picks the row and its index in completeActs picks the entry. For {3, 1}, act 3 at
	// position 0 reads row 2, entry 0, giving "E3.0", and act 1 at position 1 reads row 0, entry
	// 1, giving "E1.1". A skipped act still takes up its position, so act 2 after the unknown act
	// 6 gives "E2.1". An empty player list is no error, whereas a position past the end of a
	// filled list is reported once.
	const Case cases[] = {
	    {{}, "", "", 0},
	    {{3}, "E3.0", "P3.0", 0},
	    {{3, 1}, "E3.0 E1.1", "P3.0 P1.1", 0},
	    {{1, 2, 3, 5, 4}, "E1.0 E2.1 E3.2 E5.3", "P1.0 P2.1 P3.2 P5.3", 1}, // act 4 fourth: its list is short
	    {{4, 2}, "E4.0 E2.1", "P2.1", 0},
	    {{6, 2}, "E2.1", "P2.1", 1}, // no row for act 6
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.completeActs.size()) + " acts completed");
		// All cases share one battle and its log, so it is emptied to count only the errors of
		// this case.
		battle.Log().Clear();
		const RunModifiers::ActProgress progress = RunModifiers::CollectActProgress(table, c.completeActs);
		EXPECT_EQ(names(progress.enemyEffects), c.enemy);
		EXPECT_EQ(names(progress.playerEffects), c.player);
		EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), c.errors);
	}
}

TEST(RunModifiers, ActProgressListsFromTheBandOrThePlainTable)
{
	for (const bool bands : {true, false})
	{
		SCOPED_TRACE(bands ? "corruption bands" : "plain act table");
		HeadlessBattle battle;
		Card(battle, Might("Band", 1));
		Card(battle, Might("Other Band", 1));
		Card(battle, Might("Plain", 1));
		const auto row = [](const char *card)
		{ return std::string(R"({"effects": ["Cards/Test/)") + card + R"("], "playerEffects": ["Cards/Test/)" + card + R"("]})"; };
		// The run's level 7 lies in the second band only.
		battle.Define<ActTables>(std::string(ActTables::PATH),
		                         R"({"effectsForCorruption": [{"from": 0, "to": 4, "effects": [)" + row("Other Band") +
		                             R"(]}, {"from": 5, "to": 9, "effects": [)" + row("Band") + R"(]}],
		                             "permanentEffects": [)" + row("Plain") + "]}");
		// Made after the asset: its scene left the tables empty, so it reads them.
		BattleManager &bm = battle.Battle();
		bm.actTables = Engine::GameObject::Create("Act Tables").AddComponent<ActManager>();
		// One completed act at position 0 selects the first entry of the first row, the only one
		// these tables have.
		battle.Run().completeActs = {1};
		battle.Run().selectedLevel = 7;
		if (bands)
			bm.AddBuffAndDebuffForCorruption();
		else
			bm.AddBuffAndDebuffTEST();
		// Both sizes are asserted first because front() below needs an element.
		ASSERT_EQ(bm.permanentEffects.size(), 1u);
		ASSERT_EQ(bm.permanentPlayerEffects.size(), 1u);
		EXPECT_EQ(bm.permanentEffects.front()->cardName, bands ? "Band" : "Plain");

		// Every battle start gives the player the act's card again (no once-only rule).
		ControllerHook &player = battle.Player();
		// Read after the lists are collected, so the difference of 2 comes from the two calls
		// below alone.
		const int before = Strength(player);
		bm.ApplyPlayerPermanentEffect();
		bm.ApplyPlayerPermanentEffect();
		EXPECT_EQ(Strength(player) - before, 2);
	}
}

TEST(RunModifiers, ImprovementsApplyEveryOwnedTierInOrder)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	// Each tier's card sets the damage bonus (the last one stands) and adds Might (counted).
	for (const auto &[name, value] : {std::pair{"T0", 3}, std::pair{"T1", 6}, std::pair{"T2", 10}, std::pair{"T3", 20}})
		Card(battle, std::string(R"({"cardName": ")") + name +
		                 R"(", "targetType": "self", "effects": [{"attributeType": "soulDmg", "value": )" +
		                 std::to_string(value) + R"(}, {"attributeType": "strength", "value": 1}]})");
	const std::string tiers = R"("tiers": [{"cost": 1, "improvements": ["Cards/Test/T0"]},
	    {"cost": 2, "improvements": ["Cards/Test/T1"]}, {"cost": 3, "improvements": ["Cards/Test/T2"]},
	    {"cost": 4, "improvements": ["Cards/Test/T3"]}])";
	// Tier 2 of four owns T0, T1 and T2 but not T3. Might therefore rises by 3, where applying
	// just the highest tier would give 1. The bonus ends at T2's 10 percent, where adding the
	// tiers up would give 0.19.
	Own(battle, "Improvements/Resolve", R"({"name": "Resolve", )" + tiers + "}", 2);
	Own(battle, "Improvements/Unbought", R"({"name": "Unbought", )" + tiers + "}", -1);
	const int before = Strength(player);
	// The list has to be hooked into the HUD before LoadImprovements, which adds the rows.
	Engine::Transform &list = UpgradesList(battle);

	bm.LoadImprovements();
	EXPECT_EQ(Strength(player) - before, 3);
	EXPECT_FLOAT_EQ(player.soulDmgBonus, 0.10f);
	// One row of the HUD's list for the owned improvement; none for the one not bought.
	EXPECT_EQ(Rows(list, "Resolve"), 1u);
	EXPECT_EQ(Rows(list, "Unbought"), 0u);
}

TEST(RunModifiers, TheHealthImprovementActsOncePerRun)
{
	for (const bool continued : {false, true})
	{
		SCOPED_TRACE(continued ? "continued run" : "new run");
		HeadlessBattle battle;
		// A saved game marks the run as continued. The improvement is then passed over altogether,
		// so neither its health nor its row appears.
		battle.Run().gameSaved = continued;
		Card(battle, R"({"cardName": "Health 5", "targetType": "self", "effects": [{"attributeType": "soulHealth", "value": 5}]})");
		Own(battle, "Improvements/+ 5hp",
		    R"({"name": "+ 5hp", "tiers": [{"cost": 80, "improvements": ["Cards/Test/Health 5"]}]})", 0);
		Engine::Transform &list = UpgradesList(battle);
		battle.Battle().LoadImprovements();
		EXPECT_FLOAT_EQ(battle.Player().soulHealthBonus, continued ? 0.0f : 5.0f);
		EXPECT_EQ(Rows(list, "+ 5hp"), continued ? 0u : 1u);
	}
}

TEST(RunModifiers, TheEndlessImprovementRaisesACopyInEndlessModeOnly)
{
	HeadlessBattle battle;
	const CardBase &asset = Card(battle, R"({"cardName": "Endless Fury", "targetType": "self", "effects": [],
	    "statusEffects": [{"attributeType": "dmg_multiplier", "value": 1.05, "valueToCompare": 9999, "ticksPlayedTurn": true}]})");
	// Tier 3 is past the single entry in the tiers, which an infinite improvement allows: its tier
	// multiplies the value modifier instead of selecting further entries.
	ImprovementHolder &owned = Own(battle, "Improvements/+5% Endless Damage",
	                               R"({"name": "+5% Endless Damage", "infinite": true, "valueModifier": 5,
	                                   "tiers": [{"cost": 300, "improvements": ["Cards/Test/Endless Fury"]}]})",
	                               3);
	BattleManager &bm = battle.Battle();
	SessionManager &run = battle.Run();
	Engine::Transform &list = UpgradesList(battle);

	// Outside endless mode no raised card is made, even though the improvement is owned.
	run.endlessMode = false;
	bm.LoadImprovements();
	EXPECT_FALSE(bm.endlessImprovementCard);

	// Five acts in endless mode: each raises its own copy; the loaded card stays as it is.
	run.endlessMode = true;
	for (int act = 0; act < 5; ++act)
	{
		bm.LoadImprovements();
		ASSERT_TRUE(bm.endlessImprovementCard);
		// The raise is tier 3 times the modifier 5, so 1.05 + 15 = 16.05 after every act. If a
		// call raised the previous copy or the asset itself, the second act would already give
		// 31.05.
		EXPECT_FLOAT_EQ(bm.endlessImprovementCard->statusEffects.front().value, 1.05f + 15);
	}
	EXPECT_FLOAT_EQ(asset.statusEffects.front().value, 1.05f);
	EXPECT_EQ(Rows(list, owned.name), 0u);
}

TEST(RunModifiers, ImprovementsThatCannotActAreReportedAndSkipped)
{
	struct Case
	{
		const char *name;
		const char *json;
		int tier;
		bool reported;
	};
	// An improvement that is simply not owned is skipped silently; the other three each log one
	// error. With tier 4 of a single tier, even the valid first tier is not applied. The last card
	// has an effect but no status effect, so there is no value to raise.
	const Case cases[] = {
	    {"no tiers", R"({"name": "Empty", "tiers": []})", 0, true},
	    {"owned tier past its tiers", R"({"name": "Short", "tiers": [{"cost": 1, "improvements": ["Cards/Test/Might"]}]})", 4, true},
	    {"not owned", R"({"name": "Unowned", "tiers": [{"cost": 1, "improvements": ["Cards/Test/Might"]}]})", -1, false},
	    {"endless without a status card",
	     R"({"name": "+5% Endless Damage", "infinite": true, "tiers": [{"cost": 1, "improvements": ["Cards/Test/Might"]}]})", 0,
	     true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle;
		// Endless mode is on for all cases, because the last one depends on it to reach the
		// handling of the infinite improvement.
		battle.Run().endlessMode = true;
		Card(battle, Might("Might", 1));
		Own(battle, std::string("Improvements/") + c.name, c.json, c.tier);
		const int before = Strength(battle.Player());
		Engine::Transform &list = UpgradesList(battle);
		// Emptied after the setup, so that only messages from LoadImprovements are counted.
		battle.Log().Clear();
		battle.Battle().LoadImprovements();
		EXPECT_EQ(Strength(battle.Player()), before);
		EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), c.reported ? 1u : 0u);
		// A skipped improvement leaves no row of any name, so the whole list is checked, not one
		// name.
		EXPECT_EQ(list.ChildCount(), 0u);
	}
}
