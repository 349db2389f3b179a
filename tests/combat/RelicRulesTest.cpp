#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle with the player and one enemy "Oni" (40 health), and relics made from one line.
class RelicFight : public HeadlessBattle
{
public:
	RelicFight() : oni(AddEnemy(40, "Oni")) {}

	RelicHolder &Relic(const std::string &name, const std::string &line, const std::string &extra = "")
	{
		return Define<RelicHolder>("Relics/Test/" + name, R"({"name": ")" + name + R"(", "relicEffects": [)" +
		                                                      line + "]" +
		                                                      (extra.empty() ? "" : ", " + extra) + "}");
	}
	// One player turn start as far as the relics see it: the turn count, the relics, the tick.
	void TurnStart()
	{
		Battle().fightTurn += 1;
		Player().ActivateRelics(Battle());
		Player().InitTurn(Battle());
	}
	// The player plays a card on the enemy, as the card input does.
	void Play(const CardBase &card) { oni.ApplyCard(&card, false, Battle(), &Player(), false, false); }
	int Flashes(const std::string &name)
	{
		const auto &flashes = Battle().relicFlashes;
		return static_cast<int>(std::count(flashes.begin(), flashes.end(), name));
	}

	ControllerHook &oni;
};

} // namespace

// A relic applied when obtained and never listed acts once and is not applied again at turn starts.
TEST(RelicRules, AnUnlistedRelicAppliedWhenObtainedActsOnce)
{
	RelicFight fight;
	RelicHolder &purse = fight.Relic("Purse", R"({"effects": "gold", "value": 40})",
	                                 R"("applyWhenObtaining": true, "dontAddItToTheObtainedRelics": true)");
	fight.Battle().gold = 0;
	fight.Player().AddRelic(&purse, fight.Battle());
	EXPECT_EQ(fight.Battle().gold, 40);
	EXPECT_TRUE(fight.Player().relics.empty());
	fight.TurnStart();
	EXPECT_EQ(fight.Battle().gold, 40);

	// A listed one adds its gold when obtained and again at every turn start; no relic, nothing.
	RelicHolder &coins =
	    fight.Relic("Coins", R"({"effects": "gold", "value": 5})", R"("applyWhenObtaining": true)");
	fight.Player().AddRelic(&coins, fight.Battle());
	fight.Player().AddRelic(nullptr, fight.Battle());
	EXPECT_EQ(fight.Battle().gold, 45);
	fight.TurnStart();
	fight.TurnStart();
	EXPECT_EQ(fight.Battle().gold, 55);
	ASSERT_EQ(fight.Player().relics.size(), 1u);
}

// Turn starts skip a relic marked applied and one an enemy disabled, in list order otherwise.
TEST(RelicRules, TurnStartsSkipAppliedAndDisabledRelics)
{
	RelicFight fight;
	RelicHolder &once = fight.Relic("Once", R"({"effects": "gold", "value": 1})", R"("applied": true)");
	RelicHolder &off = fight.Relic("Off", R"({"effects": "gold", "value": 10})");
	RelicHolder &on = fight.Relic("On", R"({"effects": "gold", "value": 100})");
	for (RelicHolder *relic : {&once, &off, &on})
		fight.Player().AddRelic(relic, fight.Battle());
	off.disabled = true;
	fight.Battle().gold = 0;
	fight.TurnStart();
	EXPECT_EQ(fight.Battle().gold, 100);
}

// "Wooden Shield": no block on turn 1, block on turns 2, 4, 6; the counter shows 1 on those turns
// and 0 in between.
TEST(RelicRules, ShieldEveryOtherTurnFromTurnTwo)
{
	RelicFight fight;
	fight.Battle().fightTurn = 0;
	fight.Player().AddRelic(
	    &fight.Relic("Wooden Shield", R"({"effects": "shieldEveryOtherTurn", "value": 5})"), fight.Battle());
	std::vector<int> blocks;
	std::vector<std::string> counters;
	for (int turn = 1; turn <= 6; ++turn)
	{
		fight.Player().defense = 0;
		fight.TurnStart();
		blocks.push_back(fight.Player().defense);
		counters.push_back(fight.Battle().relicInfo["Wooden Shield"]);
	}
	EXPECT_EQ(blocks, (std::vector<int>{0, 5, 0, 5, 0, 5}));
	EXPECT_EQ(counters, (std::vector<std::string>{"", "1", "0", "1", "0", "1"}));
}

// "Pestilent Claw" with a limit of 3: the counter shows 1, 2, 3 on the first three turns, then
// every enemy takes the damage at each turn start.
TEST(RelicRules, DamageVariationCountsItsTurnsThenHitsEveryTurn)
{
	RelicFight fight;
	ControllerHook &kappa = fight.AddEnemy(30, "Kappa");
	fight.Battle().fightTurn = 0;
	fight.Player().AddRelic(
	    &fight.Relic("Pestilent Claw", R"({"effects": "dmgVariationPerTurn", "value": 4, "limit": 3})"),
	    fight.Battle());
	std::vector<std::string> counters;
	for (int turn = 1; turn <= 3; ++turn)
	{
		fight.TurnStart();
		counters.push_back(fight.Battle().relicInfo["Pestilent Claw"]);
	}
	EXPECT_EQ(counters, (std::vector<std::string>{"1", "2", "3"}));
	EXPECT_EQ(fight.oni.health, 40);
	fight.TurnStart();
	fight.TurnStart();
	EXPECT_EQ(fight.oni.health, 32);
	EXPECT_EQ(kappa.health, 22);
	EXPECT_EQ(fight.Flashes("Pestilent Claw"), 2);
}

// A card every third turn: applied on turns 3 and 6; the counter shows the turn modulo 3, and 0
// after an application.
TEST(RelicRules, CardEveryThirdTurn)
{
	RelicFight fight;
	fight.DefineCard(R"({"cardName": "Bell Block", "targetType": "self",
		"effects": [{"attributeType": "defense", "value": 8}]})");
	fight.Battle().fightTurn = 0;
	fight.Player().AddRelic(&fight.Relic("Temple Bell", R"({"effects": "applyCardInTurn", "value": 3,
		"card": "Cards/Test/Bell Block", "description": "Temple Bell"})"),
	                        fight.Battle());
	std::vector<int> blocks;
	std::vector<std::string> counters;
	for (int turn = 1; turn <= 6; ++turn)
	{
		fight.Player().defense = 0;
		fight.TurnStart();
		blocks.push_back(fight.Player().defense);
		counters.push_back(fight.Battle().relicInfo["Temple Bell"]);
	}
	EXPECT_EQ(blocks, (std::vector<int>{0, 0, 8, 0, 0, 8}));
	EXPECT_EQ(counters, (std::vector<std::string>{"1", "2", "0", "1", "2", "0"}));
}

// Critical chance for empty chambers: 0.05 with 2 of 6 empty and 10 per chamber gives 0.25; each
// later turn start takes 0.1 back, never below the combatant's own 0.05.
TEST(RelicRules, CriticalChanceForEmptyChambersWanes)
{
	RelicFight fight;
	ControllerHook &player = fight.Player();
	fight.Battle().maxDemonicAmmo = 6;
	fight.Battle().demonicBullets = 4;
	player.criticalRate = player.initialcriticalRate = 0.05f;
	player.AddRelic(&fight.Relic("Empty Chamber", R"({"effects": "critForEmptyBullets", "value": 10})"),
	                fight.Battle());
	std::vector<float> rates;
	for (int turn = 0; turn < 4; ++turn)
	{
		fight.TurnStart();
		rates.push_back(player.criticalRate);
	}
	ASSERT_EQ(rates.size(), 4u);
	EXPECT_FLOAT_EQ(rates[0], 0.25f);
	EXPECT_FLOAT_EQ(rates[1], 0.15f);
	EXPECT_NEAR(rates[2], 0.05f, 1e-6);
	EXPECT_FLOAT_EQ(rates[3], 0.05f);
}

// A maximum-health line with a limit of 2 raises the maximum at two turn starts, then never again
// while the relic object lives.
TEST(RelicRules, MaximumHealthLineCountsItselfDown)
{
	RelicFight fight;
	RelicHolder &sandals = fight.Relic("Sandals", R"({"effects": "setMaxHealth", "value": 7, "limit": 2})");
	fight.Player().AddRelic(&sandals, fight.Battle());
	for (int turn = 0; turn < 4; ++turn)
		fight.TurnStart();
	EXPECT_EQ(fight.Player().maxHealth, 94);
	EXPECT_EQ(fight.Player().health, 94);
	EXPECT_FLOAT_EQ(sandals.relicEffects[0].limit, 0);
}

// "Double -edged Sword": the player is raised once; enemies that join later are raised at the
// next turn start, each once.
TEST(RelicRules, IncreasedDamageReachesEnemiesThatJoinLater)
{
	RelicFight fight;
	fight.Player().AddRelic(
	    &fight.Relic("Double -edged Sword", R"({"effects": "increaseDamage", "value": 25, "limit": 0.15})"),
	    fight.Battle());
	fight.TurnStart();
	ControllerHook &late = fight.AddEnemy(20, "Late");
	fight.TurnStart();
	fight.TurnStart();
	EXPECT_FLOAT_EQ(fight.Player().damageScale, 1.25f);
	EXPECT_FLOAT_EQ(fight.oni.damageScale, 1.15f);
	EXPECT_FLOAT_EQ(late.damageScale, 1.15f);
	EXPECT_EQ(fight.Flashes("Double -edged Sword"), 1);
}

// "Grinning Armor": its dodge card on the first turn only, and the mark the dodge clears.
TEST(RelicRules, FirstTurnCardSetsTheGrinningMark)
{
	RelicFight fight;
	fight.DefineCard(R"({"cardName": "Grin", "targetType": "self",
		"effects": [{"attributeType": "negate_attacks", "value": 1}]})");
	fight.Battle().fightTurn = 0;
	fight.Player().AddRelic(&fight.Relic("Grinning Armor", R"({"effects": "applyCard", "value": 1,
		"card": "Cards/Test/Grin", "description": "Grinning Armor"})"),
	                        fight.Battle());
	fight.TurnStart();
	EXPECT_EQ(fight.Player().negateAttacks, 1);
	EXPECT_TRUE(fight.Player().grinningActive);
	fight.TurnStart();
	EXPECT_EQ(fight.Player().negateAttacks, 1);
	fight.Player().DamageCalculation(9, fight.oni, false);
	EXPECT_EQ(fight.Player().health, 80);
	EXPECT_FALSE(fight.Player().grinningActive);
	EXPECT_EQ(fight.Flashes("Grinning Armor"), 1);
}

// "Mask of Rage" with a limit of 3: every third card of a turn hits every enemy and shows 0 again;
// the triggered and repeated applications of that card do not fire it again, and the count starts
// over at the next turn.
TEST(RelicRules, MaskOfRageHitsOnEveryThirdCardOfATurn)
{
	RelicFight fight;
	ControllerHook &kappa = fight.AddEnemy(30, "Kappa");
	const CardBase &card = fight.DefineCard(R"({"cardName": "Feint", "targetType": "enemy"})");
	fight.Player().AddRelic(
	    &fight.Relic("Mask of Rage", R"({"effects": "dmgFromUsedCards", "value": 5, "limit": 3})"),
	    fight.Battle());
	fight.TurnStart();
	fight.Play(card);
	fight.Play(card);
	EXPECT_EQ(fight.Battle().relicInfo["Mask of Rage"], "2");
	EXPECT_EQ(fight.oni.health, 40);
	fight.Play(card);
	EXPECT_EQ(fight.oni.health, 35);
	EXPECT_EQ(kappa.health, 25);
	EXPECT_EQ(fight.Battle().relicInfo["Mask of Rage"], "0");
	fight.oni.ApplyCard(&card, false, fight.Battle(), &fight.Player(), false, true);
	EXPECT_EQ(fight.oni.health, 35);

	fight.TurnStart();
	fight.Play(card);
	fight.Play(card);
	EXPECT_EQ(fight.oni.health, 35);
	fight.Play(card);
	EXPECT_EQ(fight.oni.health, 30);
	EXPECT_EQ(fight.Flashes("Mask of Rage"), 2);

	// Undone, the mask is quiet.
	fight.Player().RemoveRelic(*fight.Player().relics.front(), fight.Battle());
	for (int i = 0; i < 3; ++i)
		fight.Play(card);
	EXPECT_EQ(fight.oni.health, 30);
}

// The active lines run in order, each by its kind.
TEST(RelicRules, ActiveLinesRunInOrder)
{
	RelicFight fight;
	RelicHolder &relic =
	    fight.Define<RelicHolder>("Relics/Test/Gong", R"({"name": "Gong", "activeRelicEffects": [
		{"effects": "defense", "value": 6}, {"effects": "dmgForShield"}, {"effects": "aoeDamage", "value": 3}]})");
	fight.oni.defense = 10;
	fight.Player().ApplyActiveRelic(relic, fight.Battle());
	EXPECT_EQ(fight.Player().defense, 6);
	EXPECT_EQ(fight.oni.defense, 0);
	EXPECT_EQ(fight.oni.health, 27);
}
