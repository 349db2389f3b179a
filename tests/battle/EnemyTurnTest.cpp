#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/StatusTickKinds.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

const std::string STRIKE = R"({"cardName": "Strike", "cardCost": 1})";

// A battle against enemies made in the test, run up to the moment the player may act.
class EnemyTurnFlow
{
public:
	EnemyTurnFlow()
	{
		for (const char *tag : {"Attributes/Intents/AttackIntent", "Attributes/Intents/BuffIntent"})
			flow.Headless().Tag(tag);
		flow.SetDeck({STRIKE}, 10);
		// Poison ticks for the combatant's poison in direct damage past the shield.
		StatusTickKinds::Override(AttributeType::poison, [](StatusTickContext &c)
		                          { c.self.DoDirectDmgIgnoringShield(static_cast<int>(c.self.poison), c.bm); });
	}

	// The speed mode's waits, as the battle scene's first run sets them.
	void SpeedMode(int mode)
	{
		Battle().actualMode = -1;
		Battle().SetMode(mode);
	}

	// A card (JSON object text) registered under its name.
	const CardBase &Card(const std::string &json) { return flow.Headless().DefineCard(json); }
	// Enemy definitions: name, health and the names of the cards of its one behaviour state.
	struct Enemy
	{
		std::string name;
		int health;
		std::vector<std::string> cards;
		std::string extra = {}; // further fields of the definition
	};
	void Start(const std::vector<Enemy> &enemies)
	{
		std::vector<std::string> jsons;
		for (const Enemy &e : enemies)
		{
			std::string list;
			for (const std::string &card : e.cards)
				list += (list.empty() ? "\"" : ", \"") + std::string("Cards/Test/") + card + "\"";
			jsons.push_back(R"({"enemyName": ")" + e.name + R"(", "health": )" + std::to_string(e.health) +
			                R"(, "characterState": [{"abilityCards": [)" + list + "]}]" + e.extra + "}");
		}
		flow.SetBattle(jsons);
		flow.Step();
		SpeedMode(0);
		Battle().StartAct();
		flow.RunFor(3.2f + 2.7f);
		ASSERT_FALSE(Battle().standby);
	}
	ControllerHook &Named(const std::string &name)
	{
		for (const auto &ref : Battle().enemyControllers)
			if (ref && ref->character && ref->character->enemyName == name)
				return *ref.Get();
		ADD_FAILURE() << "no enemy " << name;
		return *Battle().enemyControllers.front().Get();
	}
	BattleManager &Battle() { return flow.Battle(); }
	ControllerHook &Player() { return flow.Player(); }

	BattleFlow flow;
};

// A card the enemies announce and play on the player: 2 damage, no motion, no action effect.
const std::string JAB = R"({"cardName": "Jab", "targetType": "enemy", "onPlayAnim": "jab",
	"cardType": "Attributes/CardTypes/Attack", "intent": ["Attributes/Intents/AttackIntent"],
	"effects": [{"attributeType": "dmg_health", "value": 2}]})";
// A card the player lays on an enemy: 5 poison that ticks for 3 turns.
const std::string VENOM = R"({"cardName": "Venom", "targetType": "enemy",
	"effects": [{"attributeType": "poison", "value": 5}],
	"statusEffects": [{"attributeType": "poison", "value": 0, "life": 3}]})";

struct Trace
{
	std::map<std::string, int> acted; // enemy name -> frame of its card
	int handBack = -1;                // frame of the next player turn
};

// Ends the player's turn and steps frame by frame, noting when each enemy played its card (its
// turn counter grows) and when the next player turn began.
Trace RunEnemyTurn(EnemyTurnFlow &t, const std::vector<std::string> &names, int maxFrames = 600)
{
	Trace trace;
	BattleManager &bm = t.Battle();
	std::map<std::string, Engine::Ref<ControllerHook>> enemies;
	std::map<std::string, int> counts;
	for (const std::string &name : names)
	{
		enemies[name] = t.Named(name);
		counts[name] = enemies[name]->myTurnNumber;
	}
	const int fightTurn = bm.fightTurn;
	const int start = Engine::Time::frameCount();
	bm.EndTurnForPlayer();
	for (int i = 0; i < maxFrames && trace.handBack < 0; ++i)
	{
		t.flow.Step();
		for (const std::string &name : names)
			if (ControllerHook *e = enemies[name].Get(); e && e->myTurnNumber != counts[name] && !trace.acted.count(name))
				trace.acted[name] = Engine::Time::frameCount() - start;
		if (bm.fightTurn != fightTurn)
			trace.handBack = Engine::Time::frameCount() - start;
	}
	return trace;
}

} // namespace

// The waits of the enemy turn in each speed mode, on the 60 Hz clock: the banner's wait, 0.5 s,
// each acting enemy's action and wait, 0.5 s after the last one. A stunned enemy and one killed by
// its own poison take no wait; the others act last to first in the turn order.
TEST(EnemyTurn, TheTurnTimelineInEachSpeedMode)
{
	struct Mode
	{
		int mode;
		int banner;      // frames
		int afterAction; // frames
	};
	const Mode modes[] = {{0, 60, 90}, {1, 36, 60}, {2, 18, 30}};
	for (const Mode &m : modes)
	{
		SCOPED_TRACE(m.mode);
		EnemyTurnFlow t;
		t.Card(JAB);
		t.Card(VENOM);
		t.Start({{"First", 40, {"Jab"}}, {"Second", 40, {"Jab"}}, {"Dazed", 40, {"Jab"}}, {"Frail", 2, {"Jab"}}});
		BattleManager &bm = t.Battle();
		t.SpeedMode(m.mode);
		t.Named("Dazed").paralyzedEnemy = true;
		ControllerHook &frail = t.Named("Frail");
		frail.ApplyCard(Engine::Resources::Load<CardBase>("Cards/Test/Venom"), false, bm, &t.Player(), false, false);
		ASSERT_EQ(frail.poison, 5);
		// The turn order: the placement's, with Frail acting first and Second last.
		std::vector<std::string> order;
		for (auto it = bm.enemyControllers.rbegin(); it != bm.enemyControllers.rend(); ++it)
			order.push_back((*it)->character->enemyName);
		ASSERT_EQ(order, (std::vector<std::string>{"Frail", "Dazed", "First", "Second"}));

		const int health = t.Player().health;
		const Trace trace = RunEnemyTurn(t, {"First", "Second", "Dazed", "Frail"});
		const int firstAction = m.banner + 30;
		EXPECT_EQ(trace.acted.count("Frail"), 0u);
		EXPECT_EQ(trace.acted.count("Dazed"), 0u);
		EXPECT_EQ(trace.acted.at("First"), firstAction);
		EXPECT_EQ(trace.acted.at("Second"), firstAction + m.afterAction);
		EXPECT_EQ(trace.handBack, firstAction + 2 * m.afterAction + 30);
		EXPECT_EQ(t.Player().health, health - 4);
		EXPECT_EQ(bm.enemyControllers.size(), 3u);
		EXPECT_FALSE(t.Named("Dazed").paralyzedEnemy); // its stun is gone at its next turn
		EXPECT_FALSE(bm.isEnemyTurn);
		EXPECT_FALSE(bm.enemyTurn);
	}
}

// Whom an enemy's card reaches, by the card's target type.
TEST(EnemyTurn, CardsReachTheirTargetsByTargetType)
{
	struct Case
	{
		const char *type;
		std::vector<std::string> expected; // "target<owner"
		bool alone = false;
	};
	const Case cases[] = {
	    {"self", {"Caster<Caster"}},
	    {"enemy", {"The Accursed<Caster"}},
	    {"group_enemy", {"Caster<Caster", "Other<Caster"}},
	    {"other_enemies", {"Other<Caster"}},
	    {"other_enemies", {"Caster<Caster"}, true},
	    {"all_characters", {"The Accursed<Caster", "Caster<Caster", "Other<Caster"}},
	    {"parent", {}},
	    {"ran_enemy", {}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.type) + (c.alone ? " alone" : ""));
		EnemyTurnFlow t;
		std::vector<std::string> applied;
		EffectKinds::Override(AttributeType::none,
		                      [&](EffectContext &e)
		                      {
			                      if (!e.isShow)
				                      applied.push_back(e.self.Name() + "<" + (e.owner ? e.owner->Name() : "none"));
		                      });
		t.Card(R"({"cardName": "Reach", "onPlayAnim": "wave", "targetType": ")" + std::string(c.type) +
		       R"(", "effects": [{"attributeType": "none"}]})");
		t.Card(R"({"cardName": "Wait", "targetType": "self", "onPlayAnim": "wave"})");
		if (c.alone)
			t.Start({{"Caster", 30, {"Reach"}}});
		else
			t.Start({{"Caster", 30, {"Reach"}}, {"Other", 30, {"Wait"}}});
		applied.clear();
		RunEnemyTurn(t, {"Caster"});
		// Combatants are named after their models.
		std::vector<std::string> named = applied;
		std::sort(named.begin(), named.end());
		std::vector<std::string> expected = c.expected;
		std::sort(expected.begin(), expected.end());
		EXPECT_EQ(named, expected);
	}
}

TEST(EnemyTurn, PreparationStunsAnEnemyWithoutBlock)
{
	for (int block : {0, 4})
	{
		SCOPED_TRACE(block);
		EnemyTurnFlow t;
		t.Card(JAB);
		t.Start({{"Patient", 40, {"Jab"}}});
		ControllerHook &e = t.Named("Patient");
		e.checkForPreparationState = true;
		e.preparationStateValue = 1;
		const int health = t.Player().health;
		// The block must survive the end of the player's turn to count: it is kept this once.
		t.Battle().EndTurnForPlayer();
		e.defense = block;
		t.flow.RunFor(4.0f);
		EXPECT_FALSE(e.checkForPreparationState);
		EXPECT_EQ(t.Player().health, block == 0 ? health : health - 2);
	}
}

TEST(EnemyTurn, BlocksFallAndThePlayerKeepsARetainedShare)
{
	EnemyTurnFlow t;
	t.Card(R"({"cardName": "Wait", "targetType": "self", "onPlayAnim": "wave"})");
	t.Start({{"Guard", 40, {"Wait"}}, {"Wall", 40, {"Wait"}}});
	BattleManager &bm = t.Battle();
	bm.retainShield = true;
	bm.shieldPercRetained = 0.5f;
	bm.EndTurnForPlayer();
	t.Player().defense = 7;
	ControllerHook &guard = t.Named("Guard");
	ControllerHook &wall = t.Named("Wall");
	guard.defense = 5;
	wall.defense = 6;
	wall.dontRemoveDefense = true;
	t.flow.RunFor(5.2f);
	EXPECT_EQ(t.Player().defense, 3);
	EXPECT_EQ(guard.defense, 0);
	EXPECT_EQ(guard.shieldRemaining, 5);
	EXPECT_EQ(wall.defense, 6);
	EXPECT_FALSE(wall.dontRemoveDefense);
}

// The battle is over as soon as the last enemy dies in its own turn: the match ends once and no
// player turn follows.
TEST(EnemyTurn, TheLastEnemyDyingInItsOwnTickEndsTheBattleOnce)
{
	EnemyTurnFlow t;
	t.Card(JAB);
	t.Card(VENOM);
	t.Start({{"Frail", 3, {"Jab"}}});
	BattleManager &bm = t.Battle();
	ControllerHook &frail = t.Named("Frail");
	frail.ApplyCard(Engine::Resources::Load<CardBase>("Cards/Test/Venom"), false, bm, &t.Player(), false, false);
	const int health = t.Player().health;
	const int turn = bm.fightTurn;
	bm.EndTurnForPlayer();
	t.flow.RunFor(6.0f);
	EXPECT_TRUE(bm.endMatchCalled);
	EXPECT_TRUE(bm.enemyControllers.empty());
	EXPECT_EQ(bm.completeNodes, 1);
	EXPECT_EQ(bm.fightTurn, turn);
	EXPECT_EQ(t.Player().health, health);
	EXPECT_TRUE(bm.standby);
	EXPECT_FALSE(bm.isEnemyTurn);
}

// The enemy loop reads every index against the list as it is: deaths and a new layout in the
// middle of the turn shorten and reorder it.
TEST(EnemyTurn, TheLoopSurvivesAListThatShrinksAndIsLaidOutAgain)
{
	EnemyTurnFlow t;
	// Each enemy's card kills every other enemy and lays the survivors out again.
	EffectKinds::Override(AttributeType::none,
	                      [](EffectContext &e)
	                      {
		                      if (e.isShow)
			                      return;
		                      BattleManager &bm = e.bm;
		                      for (const auto &ref : std::vector<Engine::Ref<ControllerHook>>(bm.enemyControllers))
			                      if (ControllerHook *other = ref.Get(); other && other != e.owner)
			                      {
				                      other->health = 0;
				                      other->HealthCheck(bm);
			                      }
		                      bm.PlaceEnemies2();
	                      });
	t.Card(R"({"cardName": "Purge", "targetType": "self", "onPlayAnim": "wave", "effects": [{"attributeType": "none"}]})");
	t.Start({{"A", 20, {"Purge"}}, {"B", 20, {"Purge"}}, {"C", 20, {"Purge"}}, {"D", 20, {"Purge"}}});
	BattleManager &bm = t.Battle();
	const int turn = bm.fightTurn;
	bm.EndTurnForPlayer();
	t.flow.RunFor(5.0f);
	ASSERT_EQ(bm.enemyControllers.size(), 1u);
	EXPECT_EQ(bm.fightTurn, turn + 1);
	EXPECT_FALSE(bm.endMatchCalled);
}

TEST(EnemyTurn, APlayerKilledByAnAttackHasNoFurtherTurn)
{
	// The hit reaction of a blow that left the player at 0 runs no health check, melee or ranged:
	// the death is reported where the next turn would begin, and no turn begins.
	for (bool melee : {true, false})
	{
		SCOPED_TRACE(melee);
		EnemyTurnFlow t;
		t.Card(R"({"cardName": "Execution", "targetType": "enemy", "onPlayAnim": "attack", "meleeAttack": )" +
		       std::string(melee ? "true" : "false") +
		       R"(, "intent": ["Attributes/Intents/AttackIntent"], "effects": [{"attributeType": "dmg_health", "value": 500}]})");
		t.Start({{"Headsman", 40, {"Execution"}}, {"Helper", 40, {"Execution"}}});
		BattleManager &bm = t.Battle();
		t.SpeedMode(2);
		const int turn = bm.fightTurn;
		bm.EndTurnForPlayer();
		// The first blow at 0.8 s, the second at 1.3 s, the hand-back at 2.3 s.
		t.flow.RunFor(2.2f);
		EXPECT_EQ(t.Player().health, 0);
		EXPECT_FALSE(bm.playerDefeated);
		t.flow.RunFor(0.2f);
		EXPECT_TRUE(bm.playerDefeated);
		EXPECT_TRUE(bm.enemyControllers.empty());
		EXPECT_EQ(bm.deathReports.size(), 1u);
		t.flow.RunFor(4.0f);
		EXPECT_EQ(bm.fightTurn, turn);
		EXPECT_FALSE(bm.endMatchCalled);
	}
}

TEST(EnemyTurn, ALostPlayerTurnPlaysAnotherEnemyTurn)
{
	EnemyTurnFlow t;
	t.Card(JAB);
	t.Start({{"Bully", 40, {"Jab"}}});
	BattleManager &bm = t.Battle();
	bm.playerLosesTurn = true;
	const int health = t.Player().health;
	const int turn = bm.fightTurn;
	bm.EndTurnForPlayer();
	t.flow.RunFor(3.5f);
	EXPECT_EQ(t.Player().health, health - 2);
	EXPECT_EQ(bm.fightTurn, turn);
	t.flow.RunFor(2.5f + 3.5f);
	EXPECT_EQ(t.Player().health, health - 4);
	EXPECT_EQ(bm.fightTurn, turn + 1);
}
