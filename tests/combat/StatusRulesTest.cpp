/*
 * Pins down how statuses are stacked, ticked, aged, queued for removal, undone and cleansed on a
 * ControllerHook. A card's template becomes an entry in statusEffects. InitTurn first settles the
 * queue in toRemoveEffects, then ticks and ages the entries and queues those that ran out, so a
 * status lasts until the turn start after its last tick. An entry and the combatant's field it
 * drives, such as weakness, are separate state. As the ticks of the main kinds are replaced by
 * counters, the tests set such fields by hand between stacking and the next turn start, and that
 * order matters.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CharacterEvent.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/StatusTickKinds.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "content/OnPlayCardHook.h"
#include "engine/GameObject.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Kind = AttributeType;

namespace
{

// A battle whose status kinds count their ticks (the real tick handlers are not needed here).
class StatusBattle : public HeadlessBattle
{
public:
	StatusBattle()
	{
		// The handlers capture this battle, so they must not run after it is gone. Each new
		// StatusBattle installs its own over the earlier ones. A kind missing from the list keeps
		// whatever handler it had, so a test that counts another kind has to add it here.
		for (Kind kind : {Kind::vulnerable, Kind::weakness, Kind::frail, Kind::poison, Kind::bleeding,
		                  Kind::strength, Kind::temp_strength, Kind::lifesteal_caster, Kind::action_points,
		                  Kind::blockCardType, Kind::dexterity})
			StatusTickKinds::Override(kind,
			                          [this](StatusTickContext &c)
			                          {
				                          // Only the count and the log line are produced. No
				                          // combatant field changes, which is why tests assign
				                          // values such as weakness themselves.
				                          ++ticks[c.entry.attributeType];
				                          c.log += "tick " + std::string(EnumName(c.entry.attributeType));
			                          });
	}

	// Stacks one status template (its JSON fields) onto the target, through a card.
	void Stack(ControllerHook &target, const std::string &templateJson)
	{
		// The running number gives the cards of one battle different names, "Status 1", "Status 2"
		// and so on, so that a second template does not collide with the first.
		const CardBase &card = DefineCard(R"({"cardName": "Status )" + std::to_string(++cards) +
		                                  R"(", "statusEffects": [)" + templateJson + "]}");
		target.StackStatusEffects(card, Battle());
	}

	// Reading a kind that never ticked yields 0, since the map inserts a zero for a missing key.
	std::map<Kind, int> ticks;
	int cards = 0;
};

// Compares the id an entry was displayed under. An entry made from a shown name alone has an empty
// id and is not found here.
bool Shows(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

} // namespace

TEST(StatusRules, StackingANewKindCopiesTheTemplate)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 2, "value": 0.25, "valueToCompare": 3,
		"description": "d", "consoleTrack": true, "visualEffectForTurn": true})");
	// Find gives a null pointer for a kind that is not in the store, so it is checked before the
	// fields are read.
	StatusEffect *entry = enemy.statusEffects.Find(Kind::weakness);
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->life, 2);
	EXPECT_FLOAT_EQ(entry->value, 0.25f);
	EXPECT_FLOAT_EQ(entry->valueToCompare, 3);
	EXPECT_EQ(entry->description, "d");
	EXPECT_TRUE(entry->consoleTrack);
	EXPECT_FALSE(entry->visualEffectForTurn); // not copied
	EXPECT_FALSE(entry->additive);
	EXPECT_EQ(battle.ticks[Kind::weakness], 0); // it first acts at the next turn start
}

TEST(StatusRules, RestackingAddsTheLivesAndReplacesTheStrength)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 1, "value": 0.5})");
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 2, "value": 0.25})");
	ASSERT_EQ(enemy.statusEffects.Count(), 1u);
	StatusEffect &entry = *enemy.statusEffects.Find(Kind::weakness);
	// The lives add up, 1 + 2 = 3, while the value is the later template's 0.25 and not a sum. The
	// additive flag records that a restack took place.
	EXPECT_EQ(entry.life, 3);
	EXPECT_FLOAT_EQ(entry.value, 0.25f);
	EXPECT_TRUE(entry.additive);

	// With the panel entry shown, the next display of the kind pops the icon and shows the
	// debuff text once.
	enemy.DisplayEffects("Impaired", "negative", 50, "", nullptr, "");
	// The first display pops the icon itself, so the counts below are taken relative to this
	// point.
	const int pops = enemy.iconPops;
	enemy.debuffTexts.clear();
	// The first of these two calls finds the additive flag set by the restack, pops the icon and
	// clears the flag. The second finds it cleared and changes nothing more.
	enemy.DisplayEffects("Impaired", "negative", 25, "", &entry, "");
	enemy.DisplayEffects("Impaired", "negative", 25, "", &entry, "");
	EXPECT_EQ(enemy.iconPops, pops + 1);
	EXPECT_EQ(enemy.debuffTexts.size(), 1u);
	// Again no pop, as the flag is still clear. Setting it by hand then brings exactly one more,
	// which makes two in total.
	enemy.DisplayEffects("Impaired", "negative", 25, "", &entry, "");
	entry.additive = true;
	enemy.DisplayEffects("Impaired", "negative", 25, "", &entry, "");
	EXPECT_EQ(enemy.iconPops, pops + 2);
	EXPECT_EQ(enemy.debuffTexts.size(), 2u);
	EXPECT_FALSE(entry.additive);
}

// These templates act inside the stacking call, with no turn start involved. The table covers what
// that early tick does to the life, the pause flag and the removal queue.
TEST(StatusRules, TemplatesThatTickWhenApplied)
{
	struct Case
	{
		const char *name;
		const char *first;  // stacked first, or empty
		const char *second; // the template under test
		// The life expected after the stacking and its tick.
		int life;
		// Holds for the rows whose template has ticksOnce: having acted, the entry must not act
		// again.
		bool paused;
		std::size_t queued; // each check that holds queues the entry once more
	};
	// In the restack row the life is 1 + 2, plus 1 for the turn the early tick would use up, so 4.
	// In the lifesteal restack it is 1 - 1 = 0, and no extra life is given. That row is queued
	// twice, because both the check for no life left and the check for one-time lifesteal hold.
	// The blocked card type is not queued: its life of -1 marks it instead.
	const Case cases[] = {
	    {"ticks at once and keeps its life", "",
	     R"({"attributeType": "weakness", "life": 2, "ticksPlayedTurn": true})", 2, false, 0},
	    {"a restack that ticks at once gets one life more", R"({"attributeType": "weakness", "life": 1})",
	     R"({"attributeType": "weakness", "life": 2, "ticksPlayedTurn": true})", 4, false, 0},
	    {"no life left: queued", "", R"({"attributeType": "vulnerable", "life": 0, "ticksPlayedTurn": true})",
	     0, false, 1},
	    {"infinite with no life: kept", "",
	     R"({"attributeType": "vulnerable", "life": 0, "isInfinite": true, "ticksPlayedTurn": true})", 0,
	     false, 0},
	    {"action points once: paused and queued", "",
	     R"({"attributeType": "action_points", "life": 1, "ticksOnce": true, "ticksPlayedTurn": true})", 1,
	     true, 1},
	    {"temporary strength once: queued", "",
	     R"({"attributeType": "temp_strength", "life": 1, "ticksOnce": true, "ticksPlayedTurn": true})", 1,
	     true, 1},
	    {"lifesteal once: queued", "",
	     R"({"attributeType": "lifesteal_caster", "life": 2, "ticksOnce": true, "ticksPlayedTurn": true})", 2,
	     true, 1},
	    {"lifesteal once restacked to no life gains none",
	     R"({"attributeType": "lifesteal_caster", "life": 1, "ticksOnce": true})",
	     R"({"attributeType": "lifesteal_caster", "life": -1, "ticksOnce": true, "ticksPlayedTurn": true})",
	     0, true, 2},
	    {"blocked card type once, life 1: life -1 in place of the queue", "",
	     R"({"attributeType": "blockCardType", "life": 1, "ticksOnce": true, "ticksPlayedTurn": true})", -1,
	     true, 0},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new battle for each row, so that ticks, queue and console start empty.
		StatusBattle battle;
		ControllerHook &enemy = battle.AddEnemy(30);
		// An empty string means that the row has no earlier status to restack on.
		if (*c.first)
			battle.Stack(enemy, c.first);
		battle.Stack(enemy, c.second);
		ASSERT_EQ(enemy.statusEffects.Count(), 1u);
		const StatusEffect &entry = *enemy.statusEffects.Snapshot()[0];
		// One tick in the restack rows as well, because their first template lacks ticksPlayedTurn
		// and does not act when stacked.
		EXPECT_EQ(battle.ticks[entry.attributeType], 1);
		EXPECT_EQ(entry.life, c.life);
		EXPECT_EQ(entry.ticksPaused, c.paused);
		EXPECT_EQ(enemy.toRemoveEffects.size(), c.queued);
		EXPECT_EQ(battle.ConsoleLines().back(), "tick " + std::string(EnumName(entry.attributeType)));
	}
}

TEST(StatusRules, ADodgedCardStacksNoVulnerableWeaknessFrailOrBleeding)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// The flag is set directly, as if a card had just been dodged. It is not used up by a refusal:
	// four kinds in a row are turned away, and poison, stacked last, is the one that gets through.
	enemy.dodgeInThisStatus = true;
	for (const char *kind : {"vulnerable", "weakness", "frail", "bleeding", "poison"})
		battle.Stack(enemy, std::string(R"({"attributeType": ")") + kind + R"("})");
	EXPECT_EQ(enemy.statusEffects.Kinds(), (std::vector<Kind>{Kind::poison}));
}

TEST(StatusRules, AnEntryActsOncePerLifeAndLeavesAtTheTurnStartAfterItsLast)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	BattleManager &bm = battle.Battle();
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 1})");
	enemy.weakness = 0.5f; // as its tick would set it

	// The only life is spent here. The entry is queued but not yet undone, so the weakness of 0.5
	// stays in force for the turn that follows.
	enemy.InitTurn(bm);
	EXPECT_EQ(battle.ticks[Kind::weakness], 1);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::weakness)->life, 0);
	EXPECT_EQ(enemy.toRemoveEffects.size(), 1u);
	EXPECT_FLOAT_EQ(enemy.weakness, 0.5f);

	// The queue is settled before the ticks, so the spent entry is undone and removed without
	// acting a second time.
	enemy.InitTurn(bm);
	EXPECT_EQ(battle.ticks[Kind::weakness], 1);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::weakness));
	EXPECT_FLOAT_EQ(enemy.weakness, 0);
	EXPECT_TRUE(enemy.toRemoveEffects.empty());

	battle.Stack(enemy, R"({"attributeType": "frail", "life": 3})");
	// Starts one to three each tick once and the fourth removes the entry. The fifth shows that
	// nothing happens afterwards.
	for (int turn = 0; turn < 5; ++turn)
		enemy.InitTurn(bm);
	EXPECT_EQ(battle.ticks[Kind::frail], 3);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::frail));
}

TEST(StatusRules, PausedAndInfiniteEntriesDoNotAge)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// A status that ticks once acts at the first turn start and is then paused, so its life stays
	// at 2 and it is not queued. The infinite one below acts at all four starts, yet keeps its
	// life of 1.
	battle.Stack(enemy, R"({"attributeType": "strength", "life": 2, "ticksOnce": true})");
	battle.Stack(enemy, R"({"attributeType": "dexterity", "life": 1, "isInfinite": true})");
	for (int turn = 0; turn < 4; ++turn)
		enemy.InitTurn(battle.Battle());
	EXPECT_EQ(battle.ticks[Kind::strength], 1);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::strength)->life, 2);
	EXPECT_TRUE(enemy.statusEffects.Find(Kind::strength)->ticksPaused);
	EXPECT_EQ(battle.ticks[Kind::dexterity], 4);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::dexterity)->life, 1);
	EXPECT_TRUE(enemy.toRemoveEffects.empty());
}

TEST(StatusRules, AStunnedEnemyTicksOnlyPoisonAndBleeding)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Stack(enemy, R"({"attributeType": "poison", "life": 2, "value": 3})");
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 2})");
	battle.Stack(enemy, R"({"attributeType": "bleeding", "life": 2})");
	// Runs in place of the normal turn start. Poison and bleeding act and age, while the weakness
	// neither acts nor loses a life, so a stun does not use up its turns.
	enemy.StatusEffectsInParalysis();
	EXPECT_EQ(battle.ticks[Kind::poison], 1);
	EXPECT_EQ(battle.ticks[Kind::bleeding], 1);
	EXPECT_EQ(battle.ticks[Kind::weakness], 0);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::poison)->life, 1);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::weakness)->life, 2);
}

TEST(StatusRules, AQueuedEntryWhoseLifeCameBackStays)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	BattleManager &bm = battle.Battle();
	battle.Stack(enemy, R"({"attributeType": "vulnerable", "life": 1, "value": 0.5})");
	enemy.InitTurn(bm); // ticks, runs out and is queued
	// The queued entry stands at life 0 and the restack brings it to 2. When the queue is settled,
	// the restored life keeps the entry and its value, and it then ticks for the second time.
	battle.Stack(enemy, R"({"attributeType": "vulnerable", "life": 2, "value": 0.25})");
	enemy.vulnerable = 0.25f;
	enemy.InitTurn(bm);
	ASSERT_TRUE(enemy.statusEffects.Contains(Kind::vulnerable));
	EXPECT_FLOAT_EQ(enemy.vulnerable, 0.25f);
	EXPECT_EQ(battle.ticks[Kind::vulnerable], 2);

	// Other kinds are not saved by a restack: the store's entry of the kind still goes.
	battle.Stack(enemy, R"({"attributeType": "dexterity", "life": 1})");
	// The dexterity repeats the same steps: 1 life is spent, then 3 are added. Here the restored
	// life does not help, and the value set by hand is zeroed with the entry.
	enemy.InitTurn(bm);
	battle.Stack(enemy, R"({"attributeType": "dexterity", "life": 3})");
	enemy.dexterity = 2;
	enemy.InitTurn(bm);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::dexterity));
	EXPECT_EQ(enemy.dexterity, 0);
}

TEST(StatusRules, BleedingAppliedAgainAfterItsLastTickKeepsItsNewValue)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	BattleManager &bm = battle.Battle();
	battle.Stack(enemy, R"({"attributeType": "bleeding", "life": 1, "value": 2})");
	enemy.InitTurn(bm); // its last tick: queued
	// Both the restacked entry and the value and flag set below must survive the old queue record.
	// Undoing it would stop the bleeding that has just been applied.
	battle.Stack(enemy, R"({"attributeType": "bleeding", "life": 2, "value": 5})");
	enemy.bleeding = 5;
	enemy.activeBleeding = true;
	enemy.InitTurn(bm);
	ASSERT_TRUE(enemy.statusEffects.Contains(Kind::bleeding));
	EXPECT_FLOAT_EQ(enemy.statusEffects.Find(Kind::bleeding)->value, 5);
	EXPECT_FLOAT_EQ(enemy.bleeding, 5);
	EXPECT_TRUE(enemy.activeBleeding);
}

TEST(StatusRules, AQueuedStatusIsUndoneOnce)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	BattleManager &bm = battle.Battle();
	// Lasting strength, which the undoing of temporary strength must leave alone. It is checked at
	// the end.
	enemy.strength = 1;
	// Queued twice: once when applied (it ticks once) and again by a second application.
	battle.Stack(enemy, R"({"attributeType": "temp_strength", "life": 1, "value": 3, "ticksOnce": true,
		"ticksPlayedTurn": true})");
	enemy.temp_strength = 3;
	// Puts the same entry in the queue a second time. A single undo takes 3 from 3 and leaves 0,
	// and the duplicate must not subtract again.
	enemy.toRemoveEffects.push_back(enemy.statusEffects.Get(Kind::temp_strength));
	enemy.InitTurn(bm);
	EXPECT_FLOAT_EQ(enemy.temp_strength, 0);

	// An entry that a removal already undid and deleted is not undone again from the queue.
	battle.Stack(enemy, R"({"attributeType": "temp_strength", "life": 1, "value": 2, "ticksOnce": true,
		"ticksPlayedTurn": true})");
	enemy.temp_strength = 2;
	// Undoes the value at once, 2 - 2 = 0, and deletes the entry, while the queue still refers to
	// it from the stacking. The turn start has to recognise it as already undone.
	enemy.RemoveEffect(Kind::temp_strength);
	EXPECT_FLOAT_EQ(enemy.temp_strength, 0);
	enemy.InitTurn(bm);
	EXPECT_FLOAT_EQ(enemy.temp_strength, 0);
	EXPECT_FLOAT_EQ(enemy.strength, 1);
}

TEST(StatusRules, NegativeCleanseRecordsWhatItRemoves)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Stack(enemy, R"({"attributeType": "weakness", "life": 1, "value": 0.5})");
	battle.Stack(enemy, R"({"attributeType": "poison", "life": 3, "value": 4})");
	battle.Stack(enemy, R"({"attributeType": "strength", "life": 2, "value": 2})");
	enemy.weakness = 0.5f;
	enemy.poison = 4;
	battle.Stack(enemy, R"({"attributeType": "frail", "life": 1})");
	enemy.InitTurn(battle.Battle()); // frail and weakness run out and are queued
	// Copied before the cleanse, which changes the life of the queued entries.
	const int queuedLife = enemy.toRemoveEffects.front()->life;

	enemy.RemoveNegativeStatus();
	EXPECT_EQ(enemy.statusEffects.Kinds(), (std::vector<Kind>{Kind::strength}));
	EXPECT_FLOAT_EQ(enemy.weakness, 0);
	EXPECT_FLOAT_EQ(enemy.poison, 0);
	// Weakness, poison and frail are recorded. Strength is a positive status and stays in the
	// store.
	ASSERT_EQ(enemy.deletedStatuses.size(), 3u);
	EXPECT_EQ(enemy.deletedStatuses[0]->attributeType, Kind::weakness);
	// 0 after its tick, 2 more to hand on, and 1 more as it also stands in the queue.
	EXPECT_EQ(enemy.deletedStatuses[0]->life, 3);
	// Poison had 3 lives and spent 1 at the turn start, and 2 more are handed on: 3 - 1 + 2 = 4.
	// It was not queued, so it lacks the weakness's further 1.
	EXPECT_EQ(enemy.deletedStatuses[1]->life, 4);
	// The amounts are recorded in a list of their own. It holds the poison's 4, while the cleansed
	// weakness and frail leave nothing in it.
	ASSERT_EQ(enemy.deletedEffects.size(), 1u);
	EXPECT_EQ(enemy.deletedEffects[0].attributeType, Kind::poison);
	EXPECT_EQ(enemy.deletedEffects[0].value, 4);
	// The queued entries get a turn more; the deleted ones are not undone again at the turn start.
	EXPECT_EQ(enemy.toRemoveEffects.front()->life, queuedLife + 2 + 1);
	enemy.weakness = 0.25f; // a later weakness that the old queued entry must not undo
	enemy.InitTurn(battle.Battle());
	EXPECT_FLOAT_EQ(enemy.weakness, 0.25f);
}

TEST(StatusRules, PositiveCleanseCountsTheEntriesAndTheValuesOutsideTheStore)
{
	StatusBattle battle;
	ControllerHook &player = battle.Player();
	battle.Stack(player, R"({"attributeType": "strength", "life": 2, "value": 3})");
	battle.Stack(player, R"({"attributeType": "dexterity", "life": 2, "value": 2})");
	// The fields are set beside the entries because the counters do not fill them. The cleanse
	// treats the two as separate sources when it counts.
	player.strength = 3;
	player.dexterity = 2;
	player.negateAttacks = 2;
	battle.Battle().mightInBattle = 3;
	player.DisplayGeneralEffect(battle.Battle(), 1, 3);
	player.RemovePositiveStatus();
	// The strength entry (3), the strength field (3, which the entry's undo leaves), and the
	// dexterity entry (2); the dexterity undo already zeroed the field.
	EXPECT_EQ(player.totalPosEffectRemoved, 8);
	EXPECT_FLOAT_EQ(player.strength, 0);
	EXPECT_EQ(player.dexterity, 0);
	// The negated attacks and the battle's might are cleared as well but do not enter the count,
	// which is already complete as 3 + 3 + 2 = 8.
	EXPECT_EQ(player.negateAttacks, 0);
	EXPECT_EQ(battle.Battle().mightInBattle, 0);
	EXPECT_FALSE(Shows(player, "Might"));
	EXPECT_TRUE(player.statusEffects.Empty());
	EXPECT_EQ(player.deletedPosStatuses.size(), 2u);
	// Both entries are recorded as statuses, but as a value only the strength is, since the
	// dexterity field was already 0 when the values were read.
	ASSERT_EQ(player.deletedPosEffects.size(), 1u);
	EXPECT_EQ(player.deletedPosEffects[0].attributeType, Kind::strength);
}

TEST(StatusRules, SmallRemovals)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Stack(enemy, R"({"attributeType": "bleeding", "life": 2})");
	battle.Stack(enemy, R"({"attributeType": "dexterity", "life": 2, "value": 2})");
	battle.Stack(enemy, R"({"attributeType": "frail", "life": 2})");
	battle.Stack(enemy, R"({"attributeType": "lifesteal_caster", "life": 2, "value": 7})");
	battle.Stack(enemy, R"({"attributeType": "vulnerable", "life": 2})");
	// Adds the values of the positive entries, 2 from dexterity and 7 from lifesteal, without
	// removing anything.
	EXPECT_EQ(enemy.predictPositiveStatus(), 9);

	enemy.RemoveOneNegativeEffect(); // bleeding does not count: frail goes
	EXPECT_EQ(enemy.statusEffects.Kinds(),
	          (std::vector<Kind>{Kind::bleeding, Kind::dexterity, Kind::lifesteal_caster, Kind::vulnerable}));
	enemy.RemoveEffect(Kind::poison); // absent: nothing
	EXPECT_EQ(enemy.statusEffects.Count(), 4u);
	// Clears both sides, positive and negative, unlike the removals above.
	enemy.ResetStatus();
	EXPECT_TRUE(enemy.statusEffects.Empty());
}

TEST(StatusRules, UndoingEachKind)
{
	// One undo to check: set puts the combatant in the state the status would have caused, and
	// undone tells whether the removal restored it. The value is the entry's own strength, left at
	// 0 in the rows whose result does not depend on it.
	struct Case
	{
		Kind kind;
		float value;
		std::function<void(ControllerHook &)> set;
		std::function<bool(const ControllerHook &)> undone;
	};
	// The neutral state is not 0 for every kind: the defense multiplier goes back to 1. Temporary
	// strength is reduced by the entry's value, 3 - 2 = 1, so a part from another source remains.
	// Lifesteal of 20 with an entry of 30 ends at 0 and not at -10.
	const Case cases[] = {
	    {Kind::defense_multiplier, 0, [](ControllerHook &h) { h.defenseMultiplier = 2; },
	     [](const ControllerHook &h) { return h.defenseMultiplier == 1; }},
	    {Kind::vulnerable, 0, [](ControllerHook &h) { h.vulnerable = 0.5f; },
	     [](const ControllerHook &h) { return h.vulnerable == 0; }},
	    {Kind::dmg_mult_fromHealth, 0, [](ControllerHook &h) { h.attackBonus2 = 4; },
	     [](const ControllerHook &h) { return h.attackBonus2 == 0; }},
	    {Kind::temp_strength, 2,
	     [](ControllerHook &h)
	     {
		     h.strength = 1;
		     h.temp_strength = 3;
	     },
	     [](const ControllerHook &h) { return h.temp_strength == 1; }},
	    {Kind::lifesteal_caster, 30, [](ControllerHook &h) { h.lifesteal = 20; },
	     [](const ControllerHook &h) { return h.lifesteal == 0; }},
	    {Kind::lastWill, 0, [](ControllerHook &h) { h.lastWill = true; },
	     [](const ControllerHook &h) { return !h.lastWill; }},
	    {Kind::poison, 0, [](ControllerHook &h) { h.poison = 6; },
	     [](const ControllerHook &h) { return h.poison == 0; }},
	    {Kind::bleeding, 0,
	     [](ControllerHook &h)
	     {
		     // The amount and the flag belong together. An undo that cleared just one of them
		     // would leave a bleeding half in force.
		     h.bleeding = 3;
		     h.activeBleeding = true;
	     },
	     [](const ControllerHook &h) { return h.bleeding == 0 && !h.activeBleeding; }},
	    {Kind::temp_dexterity, 2,
	     [](ControllerHook &h)
	     {
		     h.dexterity = 1;
		     h.temp_dexterity = 2;
	     },
	     [](const ControllerHook &h) { return h.temp_dexterity == 0; }},
	    {Kind::limitPlayableCards, 0,
	     [](ControllerHook &h)
	     {
		     h.limitPlayableCards = 3;
		     h.limitedcards = true;
	     },
	     [](const ControllerHook &h) { return h.limitPlayableCards == 0 && !h.limitedcards; }},
	    {Kind::dmgForStrength, 0,
	     [](ControllerHook &h)
	     {
		     h.takeStrength = true;
		     h.takeStrengthCount = 2;
	     },
	     [](const ControllerHook &h) { return !h.takeStrength && h.takeStrengthCount == 0; }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(EnumName(c.kind)));
		StatusBattle battle;
		ControllerHook &enemy = battle.AddEnemy(30);
		c.set(enemy);
		StatusEffect entry;
		entry.attributeType = c.kind;
		entry.value = c.value;
		// The entry is a local that was never stacked: the undo works from the kind and value it
		// is given and needs no record in the store.
		enemy.RemoveStatusEffect(entry);
		EXPECT_TRUE(c.undone(enemy));
	}

	// Blocked card types come back, with their displays hidden.
	StatusBattle battle;
	ControllerHook &player = battle.Player();
	const Attribute &attack = battle.Tag("Attributes/CardTypes/Attack");
	// The block and its display are set up by hand, as no tick has run to create them.
	player.cantPlayType.push_back(&attack);
	player.DisplayGeneralEffect(battle.Battle(), 15, 1);
	StatusEffect blocked;
	blocked.attributeType = Kind::blockCardType;
	// The reference names the same path as the tag above, which is how the undo finds the type to
	// give back.
	blocked.attribute = Engine::AssetRef<Attribute>("Attributes/CardTypes/Attack");
	player.RemoveStatusEffect(blocked);
	EXPECT_TRUE(player.cantPlayType.empty());
	EXPECT_FALSE(Shows(player, "Disarm"));
	player.extraActionPoints = 2;
	StatusEffect points;
	points.attributeType = Kind::action_points;
	player.RemoveStatusEffect(points);
	EXPECT_EQ(player.extraActionPoints, 0);
	// Besides zeroing the points, the undo raises this flag for their display.
	EXPECT_TRUE(player.hideApEffects);
}

TEST(StatusRules, TurnStartResetsTheTurnAndHandsOverADeath)
{
	StatusBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(30);
	Engine::GameObject &events = Engine::GameObject::Create("Events", enemy.GetGameObject());
	enemy.characterEvent = events.AddComponent<CharacterEvent>();
	MyEvents atTurnStart;
	atTurnStart.whenToCheck = WhenToCheck::startOfTurn;
	EventAction ban;
	ban.action = EventActionKind::BanCardType;
	ban.cardType = Engine::AssetRef<Attribute>("Attributes/CardTypes/Skill");
	// The action is added before the event is handed over below, because push_back stores a copy
	// and later changes to the local would not reach it.
	atTurnStart.myEvent.push_back(ban);
	// Called for its effect and not its result: the attribute has to exist when the turn start
	// resolves the path in the event.
	battle.Tag("Attributes/CardTypes/Skill");
	enemy.characterEvent->myEvents.push_back(atTurnStart);
	ControllerHook &deadAdd = battle.AddEnemy(5);
	// The summoned unit is made dead without a health check, so that dropping it is left to the
	// summoner's turn start.
	deadAdd.health = 0;
	enemy.summoned.emplace_back(deadAdd);
	// From here on the fields get values that differ from their reset state, so that the checks
	// below can tell a reset from a field that was never touched.
	enemy.cardsUsedThisTurn = enemy.skillsUsedThisTurn = 3;
	enemy.extraActionPoints = 2;
	enemy.killedUnit = 2;
	enemy.lastDmgDone = 9;
	enemy.reflectDamage = true;
	enemy.theRedShield = true;
	enemy.playedCards[&battle.Tag("Attributes/CardTypes/Attack")] = 2;
	bm.dontUseDemonicBullets = true;
	enemy.extraLifeSteal = 10;

	enemy.InitTurn(bm);
	// The ban comes from the event registered for the start of the turn, so it must still stand
	// once the turn's resets are done.
	EXPECT_EQ(enemy.cantPlayType, (std::vector<const Attribute *>{&battle.Tag("Attributes/CardTypes/Skill")}));
	EXPECT_TRUE(enemy.summoned.empty());
	EXPECT_EQ(enemy.cardsUsedThisTurn, 0);
	EXPECT_EQ(enemy.skillsUsedThisTurn, 0);
	EXPECT_EQ(enemy.extraActionPoints, 0);
	// The kills are carried over before the counter is cleared. In the opposite order the 2 would
	// be lost.
	EXPECT_EQ(enemy.lastRoundKilledUnit, 2);
	EXPECT_EQ(enemy.killedUnit, 0);
	EXPECT_EQ(enemy.lastDmgDone, 0);
	EXPECT_FALSE(enemy.reflectDamage);
	EXPECT_FALSE(enemy.theRedShield);
	EXPECT_TRUE(enemy.playedCards.empty());
	EXPECT_FALSE(bm.dontUseDemonicBullets);
	// Extra lifesteal is active for exactly the next turn.
	EXPECT_FLOAT_EQ(enemy.lifesteal, 10);
	EXPECT_TRUE(Shows(enemy, "Lifesteal"));
	enemy.InitTurn(bm);
	EXPECT_FLOAT_EQ(enemy.lifesteal, 0);
	EXPECT_FALSE(Shows(enemy, "Lifesteal"));

	// A status that killed its combatant during the tick: the turn start hands the death over.
	StatusTickKinds::Override(Kind::poison, [](StatusTickContext &c) { c.self.health = 0; });
	// This poison uses the handler just installed, which sets the health to 0 and reports nothing.
	// The single report checked below therefore comes from the turn start. The dead summon dropped
	// earlier added none.
	battle.Stack(enemy, R"({"attributeType": "poison", "life": 2})");
	enemy.InitTurn(bm);
	EXPECT_EQ(bm.deathReports.size(), 1u);
}

TEST(StatusRules, TurnStartDropsTheHooksQueuedForIt)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	const OnPlayCardHook &thorns =
	    battle.Define<OnPlayCardHook>("Hooks/Test/Thorns", R"({"attributeType": "thornmail", "value": 50})");
	const OnPlayCardHook &spite =
	    battle.Define<OnPlayCardHook>("Hooks/Test/Spite", R"({"attributeType": "strength", "value": 1})");
	// Both hooks are active and then marked for removal by the two separate routes, the single
	// slot and the list. The turn start has to serve both and empty them.
	enemy.onPlayEventsCondition = {&thorns, &spite};
	enemy.DisplayGeneralEffect(battle.Battle(), 8, 1);
	enemy.removeOnPlayCardHook = &thorns;
	enemy.removeOnPlayList = {&spite};
	enemy.InitTurn(battle.Battle());
	EXPECT_TRUE(enemy.onPlayEventsCondition.empty());
	EXPECT_EQ(enemy.removeOnPlayCardHook, nullptr);
	EXPECT_TRUE(enemy.removeOnPlayList.empty());
	// Removing the hook alone is not enough: the display that announced it has to go as well.
	EXPECT_FALSE(Shows(enemy, "reflect"));
}

TEST(StatusRules, TheTickShowsTheEntrysDisplayAndWritesOneLine)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// The entry is never stacked. It is passed straight to ApplyStatusEffect, which keeps the test
	// to the tick itself, without ageing or queueing.
	StatusEffect entry;
	entry.attributeType = Kind::weakness;
	entry.visualEffect = Engine::AssetRef<EffectHolder>("DisplayEffects/Impaired");
	entry.visualEffectForTurn = true;
	const std::size_t lines = battle.Battle().consoleLineCount;
	enemy.ApplyStatusEffect(entry, battle.Battle(), false);
	EXPECT_EQ(battle.Battle().consoleLineCount, lines + 1);
	EXPECT_EQ(battle.ConsoleLines().back(), "tick weakness");
	ASSERT_TRUE(Shows(enemy, "Impaired"));
	EXPECT_EQ(enemy.negAndPosEffects.back()->buffText, "1");
	// Because the entry is marked as for this turn, its display id is noted here, which is the
	// list that HideTurnDisplays works through.
	EXPECT_EQ(enemy.visualEffectToRemove, (std::vector<std::string>{"Impaired"}));

	// A kind without a handler still writes its (empty) line.
	entry.attributeType = Kind::summon;
	enemy.ApplyStatusEffect(entry, battle.Battle(), false);
	EXPECT_EQ(battle.Battle().consoleLineCount, lines + 2);
	EXPECT_EQ(battle.ConsoleLines().back(), "");
}

TEST(StatusRules, ForThisTurnDisplaysLastUntilTheEndOfThePlayersTurn)
{
	// They are hidden by the end of the player's turn, not by the next turn start.
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.DisplayHolder(battle.Display("Impaired"), 1);
	// Noted by hand, as a tick of an entry with visualEffectForTurn would do. Without it
	// HideTurnDisplays would not know which display to hide.
	enemy.visualEffectToRemove.push_back("Impaired");
	enemy.InitTurn(battle.Battle());
	EXPECT_TRUE(Shows(enemy, "Impaired"));
	enemy.HideTurnDisplays();
	EXPECT_FALSE(Shows(enemy, "Impaired"));
	EXPECT_TRUE(enemy.visualEffectToRemove.empty());
}

TEST(StatusRules, StunningAnEnemy)
{
	StatusBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// An announced action, so that the stun can be seen to wipe its value along with changing the
	// icon and the text.
	enemy.barWidgets->nextActionValue = "12";
	battle.Player().StunEnemy(enemy);
	EXPECT_TRUE(enemy.paralyzedEnemy);
	EXPECT_EQ(enemy.barWidgets->nextActionIcon, "Intents/7");
	EXPECT_EQ(enemy.barWidgets->nextActionValue, "");
	EXPECT_EQ(enemy.nextActionText, "This enemy is stunned. It will do nothing on its turn.");

	ControllerHook &immune = battle.AddEnemy(30);
	// The immunity that counts is the target's. With it, the same call leaves the enemy able to
	// act.
	immune.immuneToCrowdControl = true;
	battle.Player().StunEnemy(immune);
	EXPECT_FALSE(immune.paralyzedEnemy);
}
