/*
 * Applies effect entries written as JSON to a test battle and checks what they leave behind: adds,
 * bans on card types, bosses, gold, soul bonuses and relics. SummonAndRunCases supplies the rows
 * of the parameterized suite EffectKindCase, and each row carries its entries, who casts on whom,
 * a step that prepares the battle and a step that inspects it. The helpers before the table build
 * the adds, relics and defeated boss that several rows share. Random draws are fixed through
 * ScriptIndexes, which has to be called before the card is applied, with the numbers in the order
 * they are drawn.
 */
#include "tests/combat/KindCases.h"

#include "engine/Image.h"
#include "engine/Transform.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::KindTests;

namespace
{

// n adds of the enemy, oldest first, each in the battle too.
std::vector<ControllerHook *> GiveAdds(KindBattle &b, int n)
{
	std::vector<ControllerHook *> adds;
	for (int i = 0; i < n; ++i)
	{
		ControllerHook &add = b.More(10);
		// The link runs both ways: the add knows its parent and the enemy lists the add. The list
		// grows in order of age, so index 0 is the oldest, which the sacrifice cases depend on.
		add.parentController = b.enemy;
		b.enemy.summoned.emplace_back(add);
		adds.push_back(&add);
	}
	return adds;
}

// An enemy "Brood" with behaviour state 1 holding the cards "Call 1" to "Call 3".
ControllerHook &Brood(KindBattle &b)
{
	// The cards come first because the enemy's JSON names them by path. For i = 1 the pieces join
	// to {"cardName": "Call 1"}. State 0 gets no cards, so a card found by a test can only come
	// from state 1.
	for (int i = 1; i <= 3; ++i)
		b.DefineCard(R"({"cardName": "Call )" + std::to_string(i) + "\"}");
	return b.AddEnemy(R"({"enemyName": "Brood", "health": 30, "characterState": [{"abilityCards": []},
		{"abilityCards": ["Cards/Test/Call 1", "Cards/Test/Call 2", "Cards/Test/Call 3"]}]})");
}

// A relic the player holds, with its icon on the bar.
RelicHolder &HeldRelic(KindBattle &b, const std::string &name)
{
	// The name goes unescaped into both the path and the JSON, so it must not hold a quote. "Iron
	// Fan" gives the path "Relics/Test/Iron Fan".
	RelicHolder &relic = b.Define<RelicHolder>("Relics/Test/" + name, R"({"name": ")" + name + R"("})");
	b.Player().relics.push_back(&relic);
	Engine::GameObject &object = Engine::GameObject::Create(name);
	RelicUI &icon = object.AddComponent<RelicUI>();
	// The icon carries the same name as the relic, since the cases find it again with
	// FindRelicIcon by that name. The image is needed too, because disabling a relic is checked on
	// its raycastTarget.
	icon.name = name;
	icon.image = object.AddComponent<Engine::Image>();
	b.Hud().relicIcons.emplace_back(icon);
	return relic;
}

// The act boss of act 2 was defeated in this run: "Shogun", made from the model "Models/Shogun".
const Characters &DefeatedBoss(KindBattle &b)
{
	const Characters &boss = b.DefineEnemy(
	    R"({"enemyName": "Shogun", "health": 90, "rankType": "boss", "modelTemplate": "Models/Shogun",
	        "characterState": [{"abilityCards": []}]})");
	// The list counts acts from 0, so act 2 is index 1. An entry with value 1 finds this boss and
	// one with value 2 finds nothing.
	b.Run().defeatedBosses[1] = &boss;
	b.Battle().hookTemplate = b.EnemyTemplate();
	return boss;
}

} // namespace

namespace Rivo::KindTests
{

const std::vector<KindCase> &SummonAndRunCases()
{
	// The rows live in a static local, so the returned reference stays valid for the whole run.
	// Their lambdas capture nothing and work only on the battle passed to them, which keeps one
	// row from leaking state into another.
	static const std::vector<KindCase> cases = {
	    // --- Summons and bosses ----------------------------------------------------------------
	    {"summon asks for adds and lifts the ban on its card type",
	     R"([{"attributeType": "summon", "value": 2, "cardToCheck": "Attributes/CardTypes/Summon"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.enemy.cantPlayType.push_back(&b.Tag("Attributes/CardTypes/Summon")); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The entry only records a request for two adds here. The ban set beforehand goes
		     // away because cardToCheck names the same card type.
		     EXPECT_EQ(b.enemy.amountSummoned, 2);
		     EXPECT_TRUE(b.enemy.cantPlayType.empty());
	     },
	     {""}},
	    {"summon with five enemies on the field",
	     R"([{"attributeType": "summon", "value": 2}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     // Four more beside the casting enemy make five on the field. At that number the
		     // request is refused and the counter stays at 0.
		     for (int i = 0; i < 4; ++i)
			     b.More(10);
	     },
	     40,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.enemy.amountSummoned, 0); },
	     {""}},
	    {"sacrifice -1 takes every add, the last first, for strength",
	     R"([{"attributeType": "sacrifice", "value": -1}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.Tag("Attributes/CardTypes/Summon");
		     GiveAdds(b, 3);
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // A value of -1 stands for all adds. Each one taken gives 1 strength, so three adds
		     // give 3, and the display "Might" shows the same number.
		     ControllerHook &e = b.enemy;
		     EXPECT_TRUE(e.summoned.empty());
		     EXPECT_FLOAT_EQ(e.strength, 3);
		     EXPECT_TRUE(Shows(e, "Might", 3));
		     EXPECT_EQ(b.Battle().mightInBattle, 0); // only the player's might counts
		     // The loop starts at 1 because index 0 is the casting enemy, which has to survive its
		     // own sacrifice. The adds leave the summoned list at once but are still in the
		     // battle, only marked to die.
		     for (std::size_t i = 1; i < b.Battle().enemyControllers.size(); ++i)
		     {
			     EXPECT_TRUE(b.Battle().enemyControllers[i]->characterMustDie);
		     }
		     // The entry itself names no card type; the ban comes from the cardType of the card,
		     // given as the last field of this row. The size is asserted first so that index 0 is
		     // not read from an empty list.
		     ASSERT_EQ(e.cantPlayType.size(), 1u);
		     EXPECT_TRUE(Attribute::IsNamed(e.cantPlayType[0], "Summon"));
	     },
	     {""},
	     R"("cardType": "Attributes/CardTypes/Summon")"},
	    {"sacrifice from an index down to the first",
	     R"([{"attributeType": "sacrifice", "value": 1}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { GiveAdds(b, 3); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The value is an index here, not a count: from index 1 down to 0 is two adds, hence
		     // 2 strength. The add that was at index 2 is left and moves to the front.
		     ControllerHook &e = b.enemy;
		     ASSERT_EQ(e.summoned.size(), 1u);
		     EXPECT_FALSE(e.summoned[0]->characterMustDie); // the newest stays
		     EXPECT_FLOAT_EQ(e.strength, 2);
	     },
	     {""}},
	    {"sacrifice past the adds there are takes them all",
	     R"([{"attributeType": "sacrifice", "value": 5}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { GiveAdds(b, 2); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // With two adds there is no index 5, so the taking starts at the last one there is.
		     // Strength grows by the adds really taken, 2, and not by the value.
		     EXPECT_TRUE(b.enemy.summoned.empty());
		     EXPECT_FLOAT_EQ(b.enemy.strength, 2);
	     },
	     {""}},
	    {"respawnDeadAdd without that state only bans the card type",
	     R"([{"attributeType": "respawnDeadAdd", "value": 3, "cardToCheck": "Attributes/CardTypes/Summon"}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     b.Tag("Attributes/CardTypes/Summon");
		     // A card loaded beforehand makes it visible that the effect left the choice alone.
		     b.enemy.loadedCard = &b.DefineCard(R"({"cardName": "Before"})");
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The value names a behaviour state of the caster. Without a state 3 there is no card
		     // to choose, yet the ban is still added, so the two parts of the effect do not depend
		     // on each other.
		     EXPECT_EQ(b.enemy.loadedCard->cardName, "Before");
		     EXPECT_EQ(b.enemy.cantPlayType.size(), 1u);
	     },
	     {""}},
	    {"summonFinalBoss calls a defeated boss back once",
	     R"([{"attributeType": "summonFinalBoss", "value": 1}, {"attributeType": "summonFinalBoss", "value": 1}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b)
	     {
		     DefeatedBoss(b);
		     // The returning boss needs a slot to stand in; the check compares its transform's
		     // parent with this one.
		     b.Battle().enemyPositions.emplace_back(Engine::GameObject::Create("Slot 0").GetTransform());
	     },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     // The card holds the same entry twice, but the count is the caster plus one boss, not
		     // two. The boss is put at the front of the list, ahead of the enemy that called it.
		     ASSERT_EQ(bm.enemyControllers.size(), 2u);
		     ControllerHook &boss = *bm.enemyControllers.front();
		     EXPECT_EQ(boss.character->enemyName, "Shogun");
		     EXPECT_TRUE(boss.bossRevived);
		     EXPECT_TRUE(bm.actChiefInvoked);
		     EXPECT_EQ(boss.GetGameObject().GetTransform().Parent(), bm.enemyPositions.front().Get());
	     },
	     {""}},
	    {"summonFinalBoss with that boss already on the field",
	     R"([{"attributeType": "summonFinalBoss", "value": 1}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { b.AddEnemy(DefeatedBoss(b)); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // The two are the caster and the boss added beforehand; a second copy would make
		     // three. The flag stays false, so a refused call does not count as the one call
		     // allowed.
		     EXPECT_EQ(b.Battle().enemyControllers.size(), 2u);
		     EXPECT_FALSE(b.Battle().actChiefInvoked);
	     },
	     {""}},
	    {"summonFinalBoss with no boss defeated in that act",
	     R"([{"attributeType": "summonFinalBoss", "value": 2}])",
	     Way::enemyOnSelf,
	     [](KindBattle &b) { DefeatedBoss(b); },
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Only index 1 was filled, so value 2 meets an empty place. The caster stays alone
		     // and the log names the index that was tried.
		     EXPECT_EQ(b.Battle().enemyControllers.size(), 1u);
		     EXPECT_TRUE(b.Log().Contains("summonFinalBoss: no defeated boss at 2"));
	     },
	     {""}},

	    // --- Run resources --------------------------------------------------------------------
	    {"the soul-store bonuses",
	     R"([{"attributeType": "soulDmg", "value": 50}, {"attributeType": "soulCollection", "value": 20},
	        {"attributeType": "soulCards", "value": 1}, {"attributeType": "soulCardsForTurn", "value": 2},
	        {"attributeType": "soulRelics", "value": 1}, {"attributeType": "soulHealth", "value": 7},
	        {"attributeType": "soulAp", "value": 1}, {"attributeType": "soulHealing", "value": 5}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // soulDmg and soulCollection are percentages stored as fractions, 50 becoming 0.5 and
		     // 20 becoming 0.2, while the other values are kept as written. The damage, relic and
		     // health bonuses belong to the player and the rest to the battle.
		     ControllerHook &p = b.Player();
		     BattleManager &bm = b.Battle();
		     EXPECT_FLOAT_EQ(p.soulDmgBonus, 0.5f);
		     EXPECT_FLOAT_EQ(bm.soulCollectionBonus, 0.2f);
		     EXPECT_EQ(bm.soulCardsBonus, 1);
		     EXPECT_EQ(bm.soulCardForTurnBonus, 2);
		     EXPECT_EQ(p.soulStartingRelicBonus, 1);
		     EXPECT_FLOAT_EQ(p.soulHealthBonus, 7);
		     EXPECT_EQ(bm.soulApBonus, 1);
		     EXPECT_EQ(bm.soulHealing, 5);
	     },
	     {""}},
	    {"maxGoldProfitPerc adds up and modifyEliteFightPerc replaces",
	     R"([{"attributeType": "maxGoldProfitPerc", "value": 25}, {"attributeType": "maxGoldProfitPerc", "value": 25},
	        {"attributeType": "modifyEliteFightPerc", "value": 30}])",
	     Way::playerOnSelf,
	     Nothing,
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The profit starts from 100, so two entries of 25 give 150. The elite chance is
		     // simply set to the value of the entry, whatever it was before.
		     EXPECT_EQ(b.Battle().maxGoldProfitPerc, 150);
		     EXPECT_EQ(b.Battle().eliteFightPercentage, 30);
	     },
	     {""}},
	    {"dmgForStolenGold and defenseForStolenGold",
	     R"([{"attributeType": "dmgForStolenGold", "value": 0}, {"attributeType": "defenseForStolenGold", "value": 0}])",
	     Way::enemyOnSelf,
	     Nothing,
	     40,
	     0,
	     [](KindBattle &b)
	     {
		     // Both kinds act as switches: a value of 0 still turns them on.
		     EXPECT_TRUE(b.enemy.dmgForStolenGold);
		     EXPECT_TRUE(b.enemy.defenseForStolenGold);
	     },
	     {""}},
	    {"modifyGold",
	     R"([{"attributeType": "modifyGold", "value": 15}])",
	     Way::playerOnSelf,
	     [](KindBattle &b) { b.Battle().gold = 10; },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().gold, 25); },
	     {""}},
	    {"stealGold between the bounds of its text",
	     R"([{"attributeType": "stealGold", "value": 30, "description": "-10/-25", "visualEffect": "DisplayEffects/Stolen Gold"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     b.Battle().gold = 100;
		     b.ScriptIndexes({29, 5}); // a roll below 30, then 5 steps below -10
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The amount is -10 less 5, or -15, so 100 gold becomes 85. The loss is stored as a
		     // positive 15 and also counts as gold spent.
		     EXPECT_EQ(b.Battle().gold, 85);
		     EXPECT_EQ(b.Battle().spentGold, 15);
		     EXPECT_EQ(b.Player().lastStolenGold, 15);
		     EXPECT_TRUE(Shows(b.Player(), "Stolen Gold", 15));
	     },
	     {""}},
	    {"stealGold with the default bounds and no display of its own",
	     R"([{"attributeType": "stealGold", "value": 100}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     b.Battle().gold = 100;
		     b.ScriptIndexes({99, 19}); // -20 less 19: the far end of -20 to -40
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The loss is 20 + 19 = 39, which leaves 61. As 19 is the furthest step, the bound of
		     // -40 itself is not reached.
		     EXPECT_EQ(b.Battle().gold, 61);
		     EXPECT_EQ(b.Player().lastStolenGold, 39);
		     // An entry without a visualEffect still puts up the "Stolen Gold" display, but with a
		     // blank text in place of the number.
		     EXPECT_TRUE(ShowsText(b.Player(), "Stolen Gold", " "));
	     },
	     {""}},
	    {"stealGold that misses still shows the total",
	     R"([{"attributeType": "stealGold", "value": 30, "visualEffect": "DisplayEffects/Stolen Gold"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     b.Battle().gold = 100;
		     b.Player().lastStolenGold = 7;
		     // The roll must be below the value, so 30 against 30 misses. One number is enough,
		     // because a miss draws no amount.
		     b.ScriptIndexes({30});
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     EXPECT_EQ(b.Battle().gold, 100);
		     // The 7 set beforehand proves that the display takes the stored figure and is
		     // refreshed even when nothing was stolen.
		     EXPECT_TRUE(Shows(b.Player(), "Stolen Gold", 7));
	     },
	     {""}},
	    {"stealGold keeps the default of a bound that is no number",
	     R"([{"attributeType": "stealGold", "value": 100, "description": "some/-22"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     b.Battle().gold = 100;
		     // "some" leaves the first bound at its default of -20 while -22 is read as the
		     // second. The result is -21, and 100 gold becomes 79.
		     b.ScriptIndexes({0, 1}); // -20 less 1
	     },
	     80,
	     0,
	     [](KindBattle &b) { EXPECT_EQ(b.Battle().gold, 79); },
	     {""}},
	    {"stealGold takes no gold below 0",
	     R"([{"attributeType": "stealGold", "value": 100}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     b.Battle().gold = 5;
		     b.ScriptIndexes({0, 0});
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // The smallest steal, 20, meets only 5 gold, and the purse stops at 0. lastStolenGold
		     // still records the 20 that was rolled, not the 5 that could be paid.
		     EXPECT_EQ(b.Battle().gold, 0);
		     EXPECT_EQ(b.Player().lastStolenGold, 20);
	     },
	     {""}},
	    {"disableRelicOrCard disables a random relic and its icon",
	     R"([{"attributeType": "disableRelicOrCard", "value": 2}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b)
	     {
		     HeldRelic(b, "Jade Charm");
		     HeldRelic(b, "Iron Fan");
		     // Index 1 of the two relics is "Iron Fan". The entry's value of 2 is not a count, as
		     // only this one relic gets disabled.
		     b.ScriptIndexes({1});
	     },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     ControllerHook &p = b.Player();
		     EXPECT_FALSE(p.relics[0]->disabled);
		     EXPECT_TRUE(p.relics[1]->disabled);
		     ASSERT_EQ(p.relicsDisabled.size(), 1u);
		     EXPECT_EQ(p.relicsDisabled[0], p.relics[1]);
		     // The relic and its icon are separate objects, so both have to change. The icon also
		     // stops taking pointer hits and flashes once, while the icon of the other relic is
		     // untouched.
		     RelicUI &icon = *b.Battle().FindRelicIcon("Iron Fan");
		     EXPECT_TRUE(icon.disabled);
		     EXPECT_FALSE(icon.image->raycastTarget);
		     EXPECT_EQ(icon.redFlashes, 1);
		     EXPECT_FALSE(b.Battle().FindRelicIcon("Jade Charm")->disabled);
	     },
	     {""}},
	    {"disableRelicOrCard other than a relic does nothing",
	     R"([{"attributeType": "disableRelicOrCard", "value": 1}, {"attributeType": "disableRelicOrCard", "value": 2, "description": "card"}])",
	     Way::enemyOnPlayer,
	     [](KindBattle &b) { HeldRelic(b, "Jade Charm"); },
	     80,
	     0,
	     [](KindBattle &b)
	     {
		     // Value 1 and value 2 with the text "card" both fall outside the relic case. No index
		     // is scripted, since neither entry should get as far as a draw.
		     EXPECT_FALSE(b.Player().relics[0]->disabled);
		     EXPECT_TRUE(b.Player().relicsDisabled.empty());
	     },
	     {""}},
	};
	return cases;
}

} // namespace Rivo::KindTests

INSTANTIATE_TEST_SUITE_P(SummonAndRunKinds, EffectKindCase, ::testing::ValuesIn(SummonAndRunCases()), CaseName);

// The card announced as the intent depends on how many adds are left: the first card of the state
// for up to two, another card of it for three, no change for more; the card type it names is
// banned in every case.
TEST(SummonAndRunKinds, RespawnDeadAddLoadsTheCardForTheAddsLeft)
{
	struct Count
	{
		int adds;
		const char *loaded; // the announced card afterwards
	};
	// The counts sit on both sides of each limit: 2 and 3 around the first, 3 and 4 around the
	// second.
	for (const Count &c : {Count{0, "Call 1"}, Count{2, "Call 1"}, Count{3, "Call 3"}, Count{4, "Before"}})
	{
		SCOPED_TRACE(c.adds);
		KindBattle battle;
		ControllerHook &brood = Brood(battle);
		for (int i = 0; i < c.adds; ++i)
			brood.summoned.emplace_back(battle.More(10));
		// With four adds this card must still be loaded at the end, which is how "no change" is
		// told apart from a fresh choice.
		brood.loadedCard = &battle.DefineCard(R"({"cardName": "Before"})");
		// Index 2 picks "Call 3" of the three cards when three adds are left. For 0 and 2 adds the
		// expected card is the first one, so the scripted number must not influence it.
		battle.ScriptIndexes({2});
		const CardBase &card = battle.Card(R"([{"attributeType": "respawnDeadAdd", "value": 1,
			"cardToCheck": "Attributes/CardTypes/Summon"}])");
		battle.Tag("Attributes/CardTypes/Summon");
		brood.ApplyCard(&card, false, battle.Battle(), &brood, false, false);
		ASSERT_NE(brood.loadedCard, nullptr);
		EXPECT_EQ(brood.loadedCard->cardName, c.loaded);
		ASSERT_EQ(brood.cantPlayType.size(), 1u);
		EXPECT_TRUE(Attribute::IsNamed(brood.cantPlayType[0], "Summon"));
	}
}

// Announced as an intent, the kinds that change adds or gold change nothing.
TEST(SummonAndRunKinds, AnnouncingSummonsSacrificesAndStealsNothing)
{
	KindBattle battle;
	GiveAdds(battle, 2);
	battle.Battle().gold = 50;
	// These draws would make the steal succeed with the smallest amount, so a wrongly executed
	// entry would show: gold would fall from 50 to 30.
	battle.ScriptIndexes({0, 0});
	battle.Apply(battle.Card(R"([{"attributeType": "summon", "value": 2}, {"attributeType": "sacrifice", "value": -1},
		{"attributeType": "stealGold", "value": 100}])"),
	             Way::enemyAnnounce);
	// If carried out, the card would ask for two adds and trade the present two for 2 strength.
	// The unchanged values show that announcing stops before any of the three effects.
	EXPECT_EQ(battle.enemy.amountSummoned, 0);
	EXPECT_EQ(battle.enemy.summoned.size(), 2u);
	EXPECT_FLOAT_EQ(battle.enemy.strength, 0);
	EXPECT_EQ(battle.Battle().gold, 50);
}
