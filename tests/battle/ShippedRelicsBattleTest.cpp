#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

// A battle of the turn loop with shipped cards, relics and act-1 enemies. The enemies' actions
// and the card input are not part of these rules: the fight plays cards and hits by hand.
class ShippedRelicBattle : public BattleFlow
{
public:
	explicit ShippedRelicBattle(int character)
	{
		Headless().UseShippedContent();
		SessionManager &run = SessionManager::singleton();
		run.selectedCharacter = character;
		run.gameSaved = false;
		run.currentLevel = 1;
		run.relic.clear();
		run.sessionDeck.clear();
		const std::string attack = character == 1 ? "1st Deck/Crimson Cut" : "2nd Deck/Matchlock Shot";
		const std::string skill = character == 1 ? "1st Deck/Iron Stance" : "2nd Deck/Veil Step";
		for (int i = 0; i < 10; ++i)
			run.sessionDeck.push_back(
			    Engine::Resources::Clone(Card("Cards/Player Cards/" + (i % 2 ? skill : attack))));
		BattleManager &bm = Battle();
		bm.predefinedRelics = {Relic("Demonic Visage"), Relic("Huntress Starting Relic")};
	}

	const CardBase &Card(const std::string &path)
	{
		const CardBase *card = Engine::Resources::Load<CardBase>(path);
		EXPECT_NE(card, nullptr) << path;
		static const CardBase none;
		return card ? *card : none;
	}
	RelicHolder *Relic(const std::string &name)
	{
		RelicHolder *relic = Engine::Resources::Load<RelicHolder>("Relics/" + name);
		EXPECT_NE(relic, nullptr) << name;
		return relic;
	}
	// A relic of the run, as a reward gives it.
	void Gain(const std::string &name)
	{
		if (RelicHolder *relic = Relic(name))
			Battle().AddRelic(SessionManager::singleton().KeepRelicCopy(*relic));
	}
	ControllerHook &Enemy(const std::string &name)
	{
		const Characters *definition =
		    Engine::Resources::Load<Characters>("Enemies/Act 1/Scriptables/" + name);
		EXPECT_NE(definition, nullptr) << name;
		return Headless().AddEnemy(*definition);
	}
	// The map's start, the battle's start with its enemies, and the first hand.
	void Begin(const std::vector<std::string> &enemies)
	{
		Battle().LoadInitialRelics();
		for (const std::string &relic : relics)
			Gain(relic);
		Step();
		Battle().StartAct();
		for (const std::string &name : enemies)
			Enemy(name);
		RunFor(6.0f);
	}
	// Plays a card by hand on a target with the player as owner.
	void Play(const CardBase &card, ControllerHook &target)
	{
		target.ApplyCard(&card, false, Battle(), &Player(), false, false);
	}
	// The end of the player's turn, an enemy turn in which the enemies hold back (they announced
	// nothing), and the next hand.
	void NextTurn()
	{
		BattleManager &bm = Battle();
		if (!bm.enemyTurn)
			EndTurn();
		const int turn = bm.fightTurn;
		for (int i = 0; i < 600 && bm.fightTurn == turn; ++i)
			Step();
		RunFor(2.7f);
	}
	void EndTurn()
	{
		for (const auto &enemy : Battle().enemyControllers)
			if (enemy)
				enemy->loadedCard = nullptr;
		Battle().EndTurnForPlayer();
	}
	const RelicUI &Icon(const std::string &name)
	{
		const RelicUI *icon = Battle().FindRelicIcon(name);
		EXPECT_NE(icon, nullptr) << name;
		static const RelicUI none;
		return icon ? *icon : none;
	}

	std::vector<std::string> relics;
};

} // namespace

// The Accursed with its starting relic and ten reward relics against a bandit and a sprout: the
// turn-start relics, the card-count relics, a hit cut by the beads, an active relic used with the
// toad spent in its place, the block of every other turn and the damage bonus of low health.
TEST(ShippedRelicsBattle, TheAccursedFightsWithItsRelics)
{
	ShippedRelicBattle fight(1);
	fight.relics = {"Guiding Lamp", "Magic Rope", "Grinning Armor", "Pestilent Claw", "Prayer Beads",
	                "Mask of Rage", "Ivory Horn", "Wooden Shield",  "Golden Toad",    "Thunder Gong"};
	fight.Begin({"Bloodleaf Bandit", "Kodama Sprout"});
	BattleManager &bm = fight.Battle();
	ControllerHook &player = fight.Player();
	ControllerHook &bandit = *bm.enemyControllers[0].Get();
	ControllerHook &sprout = *bm.enemyControllers[1].Get();
	ASSERT_EQ(bm.fightTurn, 1);
	ASSERT_FALSE(bm.standby);

	// One icon per relic: the rewards' at once, the starting relic's at the turn start; the turn
	// start set the counters.
	UIManager &hud = *bm.userInterface.Get();
	ASSERT_EQ(hud.relicIcons.size(), 11u);
	EXPECT_EQ(hud.relicIcons[0]->name, "Guiding Lamp");
	EXPECT_EQ(hud.relicIcons[10]->name, "Demonic Visage");
	EXPECT_TRUE(player.demonRelic);
	EXPECT_EQ(bm.actionPoints, 5);
	EXPECT_NE(bandit.paralyzedEnemy, sprout.paralyzedEnemy);
	EXPECT_EQ(player.negateAttacks, 1);
	EXPECT_EQ(fight.Icon("Pestilent Claw").numberText, "1");
	EXPECT_EQ(fight.Icon("Prayer Beads").numberText, "3");
	EXPECT_EQ(fight.Icon("Mask of Rage").numberText, "0");
	EXPECT_EQ(fight.Icon("Ivory Horn").numberText, "0");
	EXPECT_EQ(player.defense, 0);

	// Three cards: the mask hits every enemy for 5 on the third, the horn gives 4 block.
	const CardBase &cut = fight.Card("Cards/Player Cards/1st Deck/Crimson Cut");
	const int sproutBefore = sprout.health;
	for (int i = 0; i < 3; ++i)
		fight.Play(cut, bandit);
	EXPECT_EQ(sprout.health, sproutBefore - 5);
	EXPECT_EQ(bandit.health, bandit.maxHealth - 3 * 6 - 5);
	EXPECT_EQ(player.defense, 4);
	EXPECT_EQ(fight.Icon("Mask of Rage").numberText, "0");
	EXPECT_GE(fight.Icon("Mask of Rage").flashes, 1);

	// The gong is used: the toad is spent in its place, so the gong stays ready.
	const int banditBefore = bandit.health;
	bm.ApplyActiveRelicEffect(bm.FindRelicIcon("Thunder Gong"));
	EXPECT_EQ(bandit.health, banditBefore - 10);
	EXPECT_TRUE(fight.Icon("Golden Toad").usedShown);
	EXPECT_FALSE(fight.Icon("Thunder Gong").activatedRelicAbility);

	// The armor's dodge takes the first hit; the beads cut a hit of half the health to a fifth.
	player.defense = 0;
	player.DamageCalculation(12, bandit, false);
	EXPECT_EQ(player.health, 80);
	EXPECT_EQ(fight.Icon("Grinning Armor").flashes, 1);
	player.DamageCalculation(50, bandit, false);
	EXPECT_EQ(player.health, 70);
	EXPECT_EQ(fight.Icon("Prayer Beads").numberText, "2");

	// Turn 2: the shield's block, the claw's count, the mask's count starts over; at half health
	// the visage raises the damage by 19 %.
	player.health = 40;
	fight.NextTurn();
	ASSERT_EQ(bm.fightTurn, 2);
	EXPECT_EQ(player.defense, 6);
	EXPECT_EQ(fight.Icon("Wooden Shield").numberText, "1");
	EXPECT_EQ(fight.Icon("Pestilent Claw").numberText, "2");
	EXPECT_EQ(player.cardsUsedThisTurn, 0);
	EXPECT_EQ(fight.Icon("Demonic Visage").numberText, "19");
	EXPECT_EQ(bm.actionPoints, 3);

	// Turns 3 and 4: the claw counts its third turn, then hits every enemy.
	fight.NextTurn();
	EXPECT_EQ(fight.Icon("Pestilent Claw").numberText, "3");
	const int sproutAtThree = sprout.health;
	fight.NextTurn();
	ASSERT_EQ(bm.fightTurn, 4);
	EXPECT_EQ(sprout.health, sproutAtThree - 4);
	EXPECT_EQ(fight.Icon("Wooden Shield").numberText, "1");

	// Now the gong is spent itself.
	bm.ApplyActiveRelicEffect(bm.FindRelicIcon("Thunder Gong"));
	EXPECT_TRUE(fight.Icon("Thunder Gong").usedShown);
	EXPECT_EQ(player.relics.size(), 9u);
}

// The Huntress with her starting relic loads a bullet at every turn start; with an empty chamber
// at the end of her turn the unloaded shield gives its block, and the crown counts her attacks.
TEST(ShippedRelicsBattle, TheHuntressLoadsABulletEachTurn)
{
	ShippedRelicBattle fight(2);
	fight.relics = {"Shield of the Unloaded", "Huntress Crown"};
	fight.Begin({"Kodama Sprout"});
	BattleManager &bm = fight.Battle();
	ControllerHook &player = fight.Player();
	ASSERT_EQ(bm.fightTurn, 1);
	ASSERT_EQ(player.relics.size(), 3u);
	EXPECT_EQ(player.relics[0]->name, "Huntress Starting Relic");
	EXPECT_EQ(bm.demonicBullets, 1);
	EXPECT_EQ(player.everyXCard, 5);
	EXPECT_EQ(player.NoDemonBulletsShield, 6);

	bm.demonicBullets = 0;
	const int before = player.defense;
	fight.EndTurn();
	EXPECT_EQ(player.defense, before + 6);
	fight.NextTurn();
	ASSERT_EQ(bm.fightTurn, 2);
	EXPECT_EQ(bm.demonicBullets, 1);
	EXPECT_EQ(fight.Icon("Shield of the Unloaded").flashes, 1);
	EXPECT_EQ(fight.Icon("Huntress Starting Relic").flashes, 1);
}
