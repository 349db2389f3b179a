#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/RelicHolder.h"
#include "engine/Resources.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Kind = AttributeType;

namespace
{

// A battle against shipped enemies with shipped cards. The turn loop and the enemy turn are not
// part of these rules: the fight plays them by hand (each step says which part it stands for).
class ShippedFight : public HeadlessBattle
{
public:
	ShippedFight() { UseShippedContent(); }

	const CardBase &Card(const std::string &path)
	{
		const CardBase *card = Engine::Resources::Load<CardBase>(path);
		if (!card)
		{
			ADD_FAILURE() << "no card " << path;
			static const CardBase none;
			return none;
		}
		return *card;
	}
	const CardBase &Accursed(const std::string &name) { return Card("Cards/Player Cards/1st Deck/" + name); }
	const CardBase &Huntress(const std::string &name) { return Card("Cards/Player Cards/2nd Deck/" + name); }
	ControllerHook &Enemy(const std::string &name)
	{
		const Characters *definition =
		    Engine::Resources::Load<Characters>("Enemies/Act 1/Scriptables/" + name);
		EXPECT_NE(definition, nullptr) << name;
		return AddEnemy(*definition);
	}

	// The player plays a card on a target (itself for a card of target type self).
	void Play(const CardBase &card, ControllerHook &target)
	{
		target.ApplyCard(&card, false, Battle(), &Player(), false, false);
	}
	void Play(const CardBase &card) { Play(card, Player()); }
	// The enemy announces its ability card, then plays it on its target.
	void EnemyPlays(ControllerHook &enemy, const std::string &ability)
	{
		const CardBase &card =
		    Card("EnemyCards/Act 1/" + std::string(enemy.character->enemyName) + "/" + ability);
		enemy.ApplyCard(&card, true, Battle(), &enemy, false, false);
		ControllerHook &target = card.targetType == TargetType::self ? enemy : Player();
		target.ApplyCard(&card, false, Battle(), &enemy, false, false);
	}
	// Stand-in for the turn loop's player turn start: the status tick, then the roll-over of the
	// damage taken and the end of the strength that lasted one turn.
	void NextPlayerTurn()
	{
		ControllerHook &player = Player();
		player.InitTurn(Battle());
		player.damageReceivedLastTurn = player.damageReceivedThisTurn;
		player.damageReceivedThisTurn = 0;
		player.temp_strength = 0;
	}
	// Stand-in for the end of the player's turn: an enemy whose bleeding is active takes it as
	// direct damage.
	void PlayerTurnEnds()
	{
		for (const Engine::Ref<ControllerHook> &ref : Battle().enemyControllers)
			if (ControllerHook *enemy = ref.Get(); enemy && enemy->activeBleeding)
				enemy->DoDirectDamage(static_cast<int>(enemy->bleeding), Battle());
	}
	// Stand-in for one enemy's turn: its statuses tick, then, alive, it plays its ability.
	void EnemyTurn(ControllerHook &enemy, const std::string &ability)
	{
		enemy.InitTurn(Battle());
		if (enemy.health > 0)
			EnemyPlays(enemy, ability);
	}
	// The damage a card text's "/$n/" shows against a target.
	int Shown(int n, ControllerHook &target) { return target.damageReceivedPrediction(n, Player()); }
};

bool Shows(const ControllerHook &self, const std::string &id, const std::string &text)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e)
	                   { return e && e->originalID == id && e->buffText == text; });
}

bool ShowsAny(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

} // namespace

// The Accursed spends health for Might, bleeds an enemy and cashes the bleeding in, blocks, and
// answers the damage it took with the cards that read it.
TEST(FirstContentFight, TheAccursedBleedsAndPaysInBlood)
{
	ShippedFight fight;
	ControllerHook &player = fight.Player();
	ControllerHook &bandit = fight.Enemy("Bloodleaf Bandit"); // 34
	ControllerHook &sprout = fight.Enemy("Kodama Sprout");    // 22

	// "Take /$4/ damage. Gain 1 Might."
	fight.Play(fight.Accursed("Blood Oath"));
	EXPECT_EQ(player.health, 76);
	EXPECT_FLOAT_EQ(player.strength, 1);
	EXPECT_TRUE(Shows(player, "Might", "1"));
	// "Take /$3/ damage. Gain 2 action points.": the marker shows the self-hit with the Might.
	const int selfHit = player.DamagePrediction(3, player);
	const int points = fight.Battle().actionPoints;
	fight.Play(fight.Accursed("Tithe of Blood"));
	EXPECT_EQ(selfHit, 4);
	EXPECT_EQ(player.health, 72);
	EXPECT_EQ(fight.Battle().actionPoints, points + 2);
	// "Gain 2 Might this turn."
	fight.Play(fight.Accursed("Seething Breath"));
	EXPECT_TRUE(Shows(player, "Might", "3"));

	// "Deal /$8/ damage. Apply 3 Bleeding."
	EXPECT_EQ(fight.Shown(8, bandit), 11);
	fight.Play(fight.Accursed("Oni's Grin"), bandit);
	EXPECT_EQ(bandit.health, 23);
	EXPECT_FLOAT_EQ(bandit.bleeding, 3);
	EXPECT_TRUE(bandit.statusEffects.Contains(Kind::bleeding));
	EXPECT_TRUE(Shows(bandit, "Bleeding", "3"));
	// "Deal /$2/ damage for each Bleeding on the target.": three hits of 2 with the Might.
	EXPECT_EQ(fight.Shown(2, bandit), 5);
	fight.Play(fight.Accursed("Crimson Ledger"), bandit);
	EXPECT_EQ(bandit.health, 8);
	// "Gain /&5/ block."
	fight.Play(fight.Accursed("Iron Stance"));
	EXPECT_EQ(player.defense, 5);

	// The enemy turn: the bandit jabs for 4 and raises its guard of 5, the sprout lashes for 6.
	fight.EnemyPlays(bandit, "Guarded Jab");
	EXPECT_EQ(player.defense, 1);
	EXPECT_EQ(bandit.defense, 5);
	fight.EnemyPlays(sprout, "Root Lash");
	EXPECT_EQ(player.defense, 0);
	EXPECT_EQ(player.health, 67);

	fight.NextPlayerTurn();
	// "Gain block equal to the damage you took last turn. Gain /&4/ block.": the blood paid counts
	// as damage taken, 4 + 4 + 5.
	EXPECT_EQ(player.damageReceivedLastTurn, 13);
	fight.Play(fight.Accursed("Last Stand"));
	EXPECT_EQ(player.defense, 17);
	// "Deal /$7/ damage. Double if you took damage last turn.": 14 and the lasting Might, through
	// the bandit's guard.
	fight.Play(fight.Accursed("Predicted Strike"), bandit);
	bandit.HealthCheck(fight.Battle());
	EXPECT_EQ(bandit.health, 0);
	ASSERT_EQ(fight.Battle().deathReports.size(), 1u);
	EXPECT_EQ(fight.Battle().deathReports.front().Get(), &bandit);
	// "Deal /$10/ damage, plus up to 10 more the more health you are missing.": 13 missing of 80.
	fight.Play(fight.Accursed("Reckoning of Scars"), sprout);
	EXPECT_EQ(sprout.health, 22 - (10 + 1 + 1));
}

// The Huntress dodges and blocks a flurry, lands a sure critical hit and poisons.
TEST(FirstContentFight, TheHuntressDodgesAndStrikesTrue)
{
	ShippedFight fight;
	ControllerHook &player = fight.Player();
	ControllerHook &tengu = fight.Enemy("Crow Tengu Duelist"); // 70

	// "Deal /$4/ damage. Apply 3 poison."
	fight.Play(fight.Huntress("Venom Shot"), tengu);
	EXPECT_EQ(tengu.health, 66);
	EXPECT_FLOAT_EQ(tengu.poison, 3);
	EXPECT_TRUE(tengu.statusEffects.Contains(Kind::poison));
	EXPECT_TRUE(Shows(tengu, "poison", "3"));
	// "Your next attack is a critical hit." then "Deal /$3/ damage twice.": both lines are critical.
	fight.Play(fight.Huntress("Critical Focus"));
	EXPECT_TRUE(Shows(player, "Critical aim", "1"));
	fight.Play(fight.Huntress("Twin Shot"), tengu);
	EXPECT_EQ(tengu.health, 54);
	player.guaranteedCritical = false; // the card input's critical count-down
	// "Dodge the next attack. Gain /&3/ block."
	fight.Play(fight.Huntress("Smoke Step"));
	EXPECT_EQ(player.negateAttacks, 1);
	EXPECT_EQ(player.defense, 3);

	// The tengu's flurry of three 3s: the block and the dodge take one each; the third lands.
	fight.EnemyPlays(tengu, "Feather Flurry");
	EXPECT_EQ(player.negateAttacks, 0);
	EXPECT_EQ(player.defense, 0);
	EXPECT_EQ(player.health, 77);

	fight.NextPlayerTurn();
	// "Gain 2 Agility. Load 1 demonic bullet." then "Gain /&5/ block.": 7 with the Agility.
	fight.Play(fight.Card("Cards/Player Cards/2nd Deck Upgrade/Hunter's Instinct+"));
	EXPECT_TRUE(Shows(player, "Agility", "2"));
	fight.Play(fight.Huntress("Veil Step"));
	EXPECT_EQ(player.defense, 7);
	// "Dodge the next 2 attacks. Vanish."
	fight.Play(fight.Huntress("Phantom Dance"));
	EXPECT_EQ(player.negateAttacks, 2);
	// The tengu's stance: a shield of 8 and 1 Might for itself, nothing for the player.
	fight.EnemyPlays(tengu, "Tengu Stance");
	EXPECT_EQ(tengu.defense, 8);
	EXPECT_FLOAT_EQ(tengu.strength, 1);
	EXPECT_EQ(player.defense, 7);
	// Its cut of 11 and 1 Might: the block takes 7, the dodge the rest; the Exposed it carries is
	// dodged with it.
	fight.EnemyPlays(tengu, "Wind Cut");
	EXPECT_EQ(player.defense, 0);
	EXPECT_EQ(player.health, 77);
	EXPECT_EQ(player.negateAttacks, 1);
	EXPECT_FALSE(player.statusEffects.Contains(Kind::vulnerable));
}

// An enemy's ability card aimed at the player applies every line to the player: a line that
// should help the enemy (a shield, healing, Might, Agility) cannot stand on it. Cards for the
// enemy's own side (itself, its allies, its summoner) may.
TEST(FirstContentFight, EnemyCardsAimedAtThePlayerHoldNoSelfHelp)
{
	ShippedFight fight;
	const std::set<Kind> selfHelp = {Kind::defense,       Kind::heal,          Kind::strength,
	                                 Kind::dexterity,     Kind::temp_strength, Kind::reduceDamage,
	                                 Kind::negate_attacks};
	for (const std::string &path : Engine::Resources::PathsUnder("EnemyCards"))
	{
		const CardBase *card = Engine::Resources::Load<CardBase>(path);
		if (!card || (card->targetType != TargetType::enemy && card->targetType != TargetType::all_characters))
			continue;
		for (const AttributeHolder &line : card->effects)
			EXPECT_FALSE(selfHelp.count(line.attributeType)) << path << ": " << EnumName(line.attributeType);
	}
}

// strength, dexterity and temp_strength show their own number; a display named on their line is
// shown after it with 1 and hides the number.
TEST(FirstContentFight, StatLinesNameNoDisplayOverTheirNumber)
{
	ShippedFight fight;
	for (const std::string &path : Engine::Resources::PathsUnder(""))
	{
		const CardBase *card = Engine::Resources::Load<CardBase>(path);
		if (!card)
			continue;
		for (const AttributeHolder &line : card->effects)
		{
			if (line.attributeType == Kind::strength || line.attributeType == Kind::dexterity ||
			    line.attributeType == Kind::temp_strength)
			{
				EXPECT_EQ(line.visualEffect.Get(), nullptr) << path;
			}
		}
	}
}

// "Apply 3 Bleeding": 3 at the end of each of the next three player turns. "Apply 2 Exposed" and
// "Apply 2 Impaired": the tengu takes more damage in the next two player turns and deals less in
// its next two attacks. Its "Wind Cut" exposes the player for one turn in return.
TEST(FirstContentFight, TheAccursedBleedsExposesAndImpairsATengu)
{
	ShippedFight fight;
	ControllerHook &player = fight.Player();
	ControllerHook &tengu = fight.Enemy("Crow Tengu Duelist"); // 70
	BattleManager &bm = fight.Battle();

	// Player turn 1: the statuses wait for the tengu's turn.
	fight.Play(fight.Accursed("Oni's Grin"), tengu);   // 8
	fight.Play(fight.Accursed("Exposing Cut"), tengu); // 5
	fight.Play(fight.Accursed("Sapping Blow"), tengu); // 10
	EXPECT_EQ(tengu.health, 47);
	EXPECT_TRUE(Shows(tengu, "Bleeding", "3"));
	EXPECT_FALSE(tengu.activeBleeding);
	EXPECT_FLOAT_EQ(tengu.vulnerable, 0);
	fight.PlayerTurnEnds();
	EXPECT_EQ(tengu.health, 47);

	// Tengu turn 1: one console line per status; its flurry of three 3s is impaired to 2s.
	const std::size_t lines = bm.consoleLineCount;
	fight.EnemyTurn(tengu, "Feather Flurry");
	EXPECT_GE(bm.consoleLineCount, lines + 3);
	EXPECT_TRUE(tengu.activeBleeding);
	EXPECT_TRUE(Shows(tengu, "Exposed", "2"));
	EXPECT_TRUE(Shows(tengu, "Impaired", "2"));
	EXPECT_EQ(player.health, 74);

	// Player turn 2: the tengu is exposed; the bleeding hurts at the turn's end.
	fight.NextPlayerTurn();
	EXPECT_EQ(fight.Shown(6, tengu), 9);
	fight.Play(fight.Accursed("Crimson Cut"), tengu);
	EXPECT_EQ(tengu.health, 38);
	fight.PlayerTurnEnds();
	EXPECT_EQ(tengu.health, 35);

	// Tengu turn 2: its last turn of Exposed and Impaired; its cut of 11 lands as 8 and exposes the
	// player.
	fight.EnemyTurn(tengu, "Wind Cut");
	EXPECT_TRUE(Shows(tengu, "Exposed", "1"));
	EXPECT_TRUE(Shows(tengu, "Impaired", "1"));
	EXPECT_EQ(player.health, 66);

	// Player turn 3: both are exposed.
	fight.NextPlayerTurn();
	EXPECT_TRUE(Shows(player, "Exposed", "1"));
	EXPECT_EQ(fight.Shown(6, tengu), 9);
	fight.Play(fight.Accursed("Crimson Cut"), tengu);
	EXPECT_EQ(tengu.health, 26);
	fight.PlayerTurnEnds();
	EXPECT_EQ(tengu.health, 23);

	// Tengu turn 3: its Exposed and Impaired are over; the flurry hits the exposed player for 5s.
	fight.EnemyTurn(tengu, "Feather Flurry");
	EXPECT_FLOAT_EQ(tengu.vulnerable, 0);
	EXPECT_FLOAT_EQ(tengu.weakness, 0);
	EXPECT_FALSE(ShowsAny(tengu, "Exposed"));
	EXPECT_FALSE(ShowsAny(tengu, "Impaired"));
	EXPECT_EQ(player.health, 51);

	// Player turn 4: the player's Exposed is over; the last bleeding.
	fight.NextPlayerTurn();
	EXPECT_FLOAT_EQ(player.vulnerable, 0);
	EXPECT_FALSE(ShowsAny(player, "Exposed"));
	EXPECT_EQ(fight.Shown(6, tengu), 6);
	fight.PlayerTurnEnds();
	EXPECT_EQ(tengu.health, 20);

	// Tengu turn 4: the bleeding is over, 9 in all.
	fight.EnemyTurn(tengu, "Tengu Stance");
	EXPECT_FALSE(tengu.activeBleeding);
	EXPECT_FLOAT_EQ(tengu.bleeding, 0);
	EXPECT_FALSE(ShowsAny(tengu, "Bleeding"));
	EXPECT_TRUE(tengu.statusEffects.Empty());
	fight.NextPlayerTurn();
	fight.PlayerTurnEnds();
	EXPECT_EQ(tengu.health, 20);
}

// "Apply 3 poison": 3 at the start of each of the target's next three turns; a second dose adds
// its amount and its turns. The wisp's "Foxfire Touch" poisons the player so.
TEST(FirstContentFight, TheHuntressAndAFoxfireWispPoisonEachOther)
{
	ShippedFight fight;
	ControllerHook &player = fight.Player();
	ControllerHook &wisp = fight.Enemy("Foxfire Wisp"); // 18
	// A bystander keeps the battle going once the wisp is dead.
	fight.Enemy("Kodama Sprout");
	BattleManager &bm = fight.Battle();

	fight.Play(fight.Huntress("Venom Shot"), wisp);
	EXPECT_EQ(wisp.health, 14);
	EXPECT_TRUE(Shows(wisp, "poison", "3"));
	fight.PlayerTurnEnds();

	// Wisp turn 1: its poison, then its touch of 3 poisons the player.
	fight.EnemyTurn(wisp, "Foxfire Touch");
	EXPECT_EQ(wisp.health, 11);
	EXPECT_EQ(player.health, 77);
	EXPECT_TRUE(Shows(player, "poison", "3"));

	// Player turn 2: the player's poison; a second dose on the wisp makes 6 for five more turns.
	fight.NextPlayerTurn();
	EXPECT_EQ(player.health, 74);
	fight.Play(fight.Huntress("Veil Step"), player);
	EXPECT_EQ(player.defense, 5);
	fight.Play(fight.Huntress("Venom Shot"), wisp);
	EXPECT_EQ(wisp.health, 7);
	EXPECT_TRUE(Shows(wisp, "poison", "6"));
	EXPECT_EQ(wisp.statusEffects.Find(Kind::poison)->life, 5);
	fight.PlayerTurnEnds();

	// Wisp turn 2: 6 poison; its flicker of 5 takes the player's block.
	fight.EnemyTurn(wisp, "Flicker");
	EXPECT_EQ(wisp.health, 1);
	EXPECT_EQ(player.defense, 0);
	EXPECT_EQ(player.health, 74);

	// Player turn 3.
	fight.NextPlayerTurn();
	EXPECT_EQ(player.health, 71);
	fight.PlayerTurnEnds();

	// Wisp turn 3: the poison kills it at its turn start, and the turn start hands it over.
	fight.EnemyTurn(wisp, "Flicker");
	EXPECT_EQ(wisp.health, 0);
	ASSERT_EQ(bm.deathReports.size(), 1u);
	EXPECT_EQ(bm.deathReports.front().Get(), &wisp);

	// Player turns 4 and 5: the third and last tick, then the poison is gone: 9 in all.
	fight.NextPlayerTurn();
	EXPECT_EQ(player.health, 68);
	fight.NextPlayerTurn();
	EXPECT_EQ(player.health, 68);
	EXPECT_FLOAT_EQ(player.poison, 0);
	EXPECT_FALSE(player.statusEffects.Contains(Kind::poison));
	EXPECT_FALSE(ShowsAny(player, "poison"));
}

// Relics that act through a triggered card of their own: the card reaches the player on the
// turns the relic names, and only then.
TEST(FirstContentFight, RelicCardsReachThePlayerOnTheirTurns)
{
	struct Case
	{
		const char *relic;
		int turn;
		int block;
		int dodges;
	};
	const Case cases[] = {
	    {"Cedar Prayer Stick", 1, 4, 0},   {"Cedar Prayer Stick", 2, 0, 0}, {"Temple Bell of Hours", 3, 8, 0},
	    {"Temple Bell of Hours", 2, 0, 0}, {"Fox Bride's Hairpin", 1, 0, 1}, {"Fox Bride's Hairpin", 2, 0, 0},
	    {"Grinning Armor", 1, 0, 1},       {"Wooden Shield", 2, 6, 0},      {"Wooden Shield", 1, 0, 0},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.relic) + " turn " + std::to_string(c.turn));
		ShippedFight fight;
		fight.Enemy("Kodama Sprout");
		RelicHolder *relic = Engine::Resources::Load<RelicHolder>(std::string("Relics/") + c.relic);
		ASSERT_NE(relic, nullptr);
		ControllerHook &player = fight.Player();
		fight.Battle().fightTurn = c.turn;
		player.AddRelic(relic, fight.Battle());
		player.ActivateRelics(fight.Battle());
		EXPECT_EQ(player.defense, c.block);
		EXPECT_EQ(player.negateAttacks, c.dodges);
	}
}
