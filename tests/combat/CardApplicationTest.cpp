/*
 * Applies cards in a headless battle and checks what they leave behind: health, statuses, relic
 * counters, console lines and death reports. Cards and hooks are built from JSON, relic fields are
 * set straight on the player or an enemy, and most plays go through CardBattle, which sends a card
 * from the player to a target. Tests that need another owner, an announced intent or target
 * routing call the controller directly. Random picks are scripted before the call that draws them.
 * Many tests run several stages on one battle, so later numbers build on earlier ones and the
 * order of the plays matters.
 */
#include "support/PendingAchievement.h"
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterEvent.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "content/GameAchievements.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "content/OnPlayCardHook.h"
#include "engine/GameObject.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Rivo::Testing::PendingAchievement;
using Kind = AttributeType;

namespace
{

// A battle with the stand-in damage and defence kinds, and a kind ("none") that records who got
// a card on whose behalf.
class CardBattle : public HeadlessBattle
{
public:
	CardBattle()
	{
		UseStubKinds();
		EffectKinds::Override(
		    Kind::none, [this](EffectContext &c)
		    { applied.push_back(c.self.Name() + "<" + (c.owner ? c.owner->Name() : std::string("none"))); });
	}

	// A defined card can also be reached by path, as "Cards/Test/" plus its cardName. Events and
	// enemy data below refer to Hex and Retaliate that way, so renaming a card there means
	// changing the path too.
	const CardBase &Card(const std::string &json) { return DefineCard(json); }
	// The player plays a card on a target, as the card input does.
	void Play(const CardBase &card, ControllerHook &target)
	{
		// The first flag must stay false for the card to act; with true the card is only
		// announced. The owner is the player even when the player is also the target.
		target.ApplyCard(&card, false, Battle(), &Player(), false, false);
	}

	// Entries stand in order of application, and the tests compare the whole list, so a changed
	// visiting order fails just like a wrong target.
	std::vector<std::string> applied;
};

bool Shows(const ControllerHook &self, const std::string &id)
{
	// Empty references are skipped before originalID is read. The match is on the display's id,
	// not on the text it shows.
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

// The value 6 is the base of many expected numbers below, such as 30 to 24 and 100 to 94. Changing
// it breaks those sums.
const char *STRIKE =
    R"({"cardName": "Strike", "cardType": "Attributes/CardTypes/Attack", "targetType": "enemy",
	"effects": [{"attributeType": "dmg_health", "value": 6}]})";

} // namespace

TEST(CardApplication, NoCardDoesNothing)
{
	CardBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.ApplyCard(nullptr, false, battle.Battle(), &battle.Player(), false, false);
	// A null card has to return before any counter moves, including the player's own turn number.
	EXPECT_EQ(battle.Battle().consoleLineCount, 0u);
	EXPECT_EQ(battle.Battle().numberOfCardsPlayed, 0);
	EXPECT_EQ(battle.Player().myTurnNumber, 0);
}

TEST(CardApplication, EachApplicationWritesOneConsoleLine)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(30);
	battle.Play(battle.Card(STRIKE), enemy);
	// An ASSERT, because back() on an empty list in the next check would be undefined behaviour.
	ASSERT_EQ(bm.consoleLineCount, 1u);
	EXPECT_EQ(battle.ConsoleLines().back(), "\n<color=green>The Accursed</color> did <color=red>6</color> to "
	                                        "<color=yellow>" +
	                                            enemy.Name() + "</color> with Strike");
	EXPECT_EQ(enemy.health, 24);
	EXPECT_EQ(enemy.actualEffectValue, 6);

	const CardBase &blank = battle.Card(R"({"cardName": "Blank"})");
	battle.Play(blank, enemy);
	// An announced card writes a line as well, so the count goes from 1 over 2 to 3. A card
	// without effects still adds its line, which is then empty.
	enemy.ApplyCard(&blank, true, bm, &enemy, false, false);
	EXPECT_EQ(bm.consoleLineCount, 3u);
	EXPECT_EQ(battle.ConsoleLines().back(), "");
}

TEST(CardApplication, DodgeKeepsTheDebuffsOfOthersOff)
{
	struct Case
	{
		const char *name;
		bool onPlayer; // the card is applied to the player, else to the enemy
		bool byPlayer; // the player applies it, else the enemy
		bool dodged;
	};
	// Only the player's own card on itself passes the dodge. The enemy's card on itself is dodged,
	// so the exemption is not simply that target and owner are the same.
	const Case cases[] = {
	    {"the player's card on itself", true, true, false},
	    {"an enemy card on the player", true, false, true},
	    {"the player's card on the enemy", false, true, true},
	    {"the enemy's card on itself", false, false, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		CardBattle battle;
		ControllerHook &enemy = battle.AddEnemy(30);
		ControllerHook &target = c.onPlayer ? battle.Player() : enemy;
		ControllerHook &owner = c.byPlayer ? battle.Player() : enemy;
		target.negateAttacks = 1;
		// Two statuses in one card show that the dodge is decided per status: vulnerable is kept
		// off in the dodged cases while poison gets through in all four.
		const CardBase &curse = battle.Card(R"({"cardName": "Curse", "statusEffects": [
			{"attributeType": "vulnerable", "life": 2}, {"attributeType": "poison", "life": 2}]})");
		target.ApplyCard(&curse, false, battle.Battle(), &owner, false, false);
		EXPECT_EQ(target.statusEffects.Contains(Kind::vulnerable), !c.dodged);
		EXPECT_TRUE(target.statusEffects.Contains(Kind::poison));
		// Both flags must be down again after the application, otherwise one dodge would carry
		// over into the next card or status.
		EXPECT_FALSE(target.dodgeInThisCard);
		EXPECT_FALSE(target.dodgeInThisStatus);
		EXPECT_EQ(target.negateAttacks, 1); // only a hit spends the charge
	}
}

TEST(CardApplication, RitualEarringAppliesEveryThirdCardTwice)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.applyDoublecard = 3;
	ControllerHook &enemy = battle.AddEnemy(100);
	const CardBase &cut = battle.Card(R"({"cardName": "Cut", "cardType": "Attributes/CardTypes/Attack",
		"cardCost": -1, "effects": [{"attributeType": "dmg_health", "value": 1}]})");
	// With a period of 3, plays 3 and 6 are applied twice, so six plays give 6 + 2 = 8 hits of 1.
	for (int i = 0; i < 6; ++i)
		battle.Play(cut, enemy);
	EXPECT_EQ(enemy.health, 100 - 8);
	EXPECT_EQ(bm.numberOfCardsPlayed, 6); // the repeats are not counted
	EXPECT_EQ(player.cardsUsedThisTurn, 6);
	EXPECT_EQ(bm.actionPoints, 2); // the card's action point comes once more with each repeat
	EXPECT_EQ(std::count(bm.relicFlashes.begin(), bm.relicFlashes.end(), "Ritual Earring"), 2);
	EXPECT_EQ(bm.relicInfo["Ritual Earring"], "0");

	// The relic's count stands at 0 here, so the third of these plays would be due for a repeat.
	// The loss is 3 and not 4, which shows that this card is exempt.
	const CardBase &war = battle.Card(R"({"cardName": "Prepare for War", "effects": [
		{"attributeType": "dmg_health", "value": 1}]})");
	for (int i = 0; i < 3; ++i)
		battle.Play(war, enemy);
	EXPECT_EQ(enemy.health, 100 - 8 - 3);
}

TEST(CardApplication, CardsAreRepeatedForTheComingCards)
{
	CardBattle battle;
	ControllerHook &enemy = battle.AddEnemy(100);
	// Two charges double the first two plays and leave the third single: 2 + 2 + 1 = 5 strikes of
	// 6. myTurnNumber also reaches 5, so it counts the repeats, unlike numberOfCardsPlayed in the
	// test above.
	battle.Player().applyDoublecardForXNextTurns = 2;
	const CardBase &strike = battle.Card(STRIKE);
	battle.Play(strike, enemy);
	battle.Play(strike, enemy);
	battle.Play(strike, enemy);
	EXPECT_EQ(enemy.health, 100 - 5 * 6);
	EXPECT_EQ(battle.Player().applyDoublecardForXNextTurns, 0);
	EXPECT_EQ(battle.Player().myTurnNumber, 5);
}

TEST(CardApplication, CardCountRelicsFireEveryFewCards)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.costFromUsedCards = true;
	player.costFromUsedLimit = 3;
	player.costFromUsedValue = 1;
	ControllerHook &enemy = battle.AddEnemy(100);
	const CardBase &blank = battle.Card(R"({"cardName": "Blank"})");
	// A card in hand shows the hand's cost changes.
	CardHook &inHand = Engine::GameObject::Create("Costly").AddComponent<CardHook>();
	// The hand gets its own clone, since the relic writes to the card's cost and the definition
	// must keep its 3.
	inHand.LoadCard(Engine::Resources::Clone(battle.Card(R"({"cardName": "Costly", "cardCost": 3})")));
	bm.handCards.emplace_back(inHand);
	// Reads through cardBase at each call, so the checks see the current cost and not a copy taken
	// here.
	auto cost = [&] { return inHand.cardBase->cardCost; };
	battle.Play(blank, enemy);
	battle.Play(blank, enemy);
	EXPECT_EQ(cost(), 3);
	battle.Play(blank, enemy);
	// The cost goes from 3 to 1, not to the 2 that subtracting costFromUsedValue once would give.
	EXPECT_EQ(cost(), 1);
	EXPECT_EQ(player.cardsUsedThisTurnForCost, 0);
	EXPECT_TRUE(player.resetCardCostInNextCard);
	battle.Play(blank, enemy); // the costs come back at the next card
	EXPECT_EQ(cost(), 3);

	// A counter already past the period fires at once and keeps the remainder.
	player.cardsUsedThisTurnForCost = 4;
	// This play lifts the counter from 4 to 5, which is past the period of 3, so the relic fires
	// and 5 - 3 = 2 remains.
	battle.Play(blank, enemy);
	EXPECT_EQ(cost(), 1);
	EXPECT_EQ(player.cardsUsedThisTurnForCost, 2);

	player.healthFromUsedCards = true;
	player.HealthFromUsedLimit = 2;
	player.HealthFromUsedValue = 5;
	player.defenseFromUsedCards = true;
	player.defenseFromUsedLimit = 2;
	player.defenseFromUsedValue = 4;
	// Both counters stand one short of their limit of 2, so the next card fires both relics:
	// health 50 + 5 and defence 0 + 4. Their displayed counts then start again at 0.
	player.cardsUsedThisTurnForHealth = player.cardsUsedThisTurnForDefense = 1;
	player.health = 50;
	battle.Play(blank, enemy);
	EXPECT_EQ(player.health, 55);
	EXPECT_EQ(player.defense, 4);
	EXPECT_EQ(bm.relicInfo["Divine Scroll"], "0");
	EXPECT_EQ(bm.relicInfo["Ivory Horn"], "0");

	// "Mask of Rage" shows the cards left in its period.
	player.maskCardLimit = 4;
	// The earlier blanks also counted for the turn, so the count is cleared first. Two plays of a
	// period of 4 then leave 2.
	player.cardsUsedThisTurn = 0;
	battle.Play(blank, enemy);
	battle.Play(blank, enemy);
	EXPECT_EQ(bm.relicInfo["Mask of Rage"], "2");
}

TEST(CardApplication, StrengthPerCardGathersAndIsTakenBackByAnAttack)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.strengthForCard = true;
	ControllerHook &enemy = battle.AddEnemy(100);
	const CardBase &focus = battle.Card(R"({"cardName": "Focus", "cardType": "Attributes/CardTypes/Skill"})");
	// Each skill gives one strength, and mightInBattle moves along with it. Playing them on the
	// player keeps the enemy at 100 for the strike that follows.
	for (int i = 0; i < 4; ++i)
		battle.Play(focus, player);
	EXPECT_FLOAT_EQ(player.strength, 4);
	EXPECT_EQ(bm.mightInBattle, 4);
	EXPECT_TRUE(Shows(player, "Might"));
	battle.Play(battle.Card(STRIKE), enemy); // the strength goes before the card's lines act
	// Exactly the 6 of the card is lost, so none of the 4 gathered strength went into the hit.
	EXPECT_EQ(enemy.health, 94);
	EXPECT_FLOAT_EQ(player.strength, 0);
	EXPECT_FALSE(Shows(player, "Might"));

	// A card that hits every enemy counts once for the turn, but gives strength per enemy.
	ControllerHook &second = battle.AddEnemy(100);
	ControllerHook &third = battle.AddEnemy(100);
	const CardBase &wave = battle.Card(R"({"cardName": "Wave", "targetType": "group_enemy"})");
	const int used = player.cardsUsedThisTurn;
	// The targets run from the last enemy to the first, the order in which group cards are routed.
	// Each of the three applications adds one strength.
	for (ControllerHook *target : {&third, &second, &enemy})
		battle.Play(wave, *target);
	EXPECT_EQ(player.cardsUsedThisTurn, used);
	EXPECT_FLOAT_EQ(player.strength, 3);
	// Only the four Focus cards count as skills: Strike is an attack and Wave has no card type.
	EXPECT_EQ(player.skillsUsedThisTurn, 4);
}

TEST(CardApplication, GuardianClubExposesEverySecondAttackedEnemy)
{
	CardBattle battle;
	ControllerHook &enemy = battle.AddEnemy(100);
	enemy.vulnGivenByAttacks = true;
	enemy.vulnLimit = 2;
	// The relic's state sits on the attacked enemy, not on the player, so each enemy keeps its own
	// count of attacks.
	enemy.vulnCard =
	    &battle.Card(R"({"cardName": "Exposing", "statusEffects": [{"attributeType": "vulnerable"}]})");
	const CardBase &strike = battle.Card(STRIKE);
	battle.Play(strike, enemy);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::vulnerable));
	battle.Play(strike, enemy);
	EXPECT_TRUE(enemy.statusEffects.Contains(Kind::vulnerable));
	// The Exposing card that the relic applied is not counted as an attack; counting it would give
	// 3 here.
	EXPECT_EQ(enemy.attacksReceivedThisTurn, 2);
	EXPECT_EQ(battle.Battle().relicFlashes.back(), "Guardian Club");
}

TEST(CardApplication, PoisonCoatingRidesOnceOnEveryCardOnAnEnemy)
{
	CardBattle battle;
	ControllerHook &enemy = battle.AddEnemy(100);
	// The coating's target type is "self", yet it lands on the struck enemy, because it is applied
	// to the card's target and not routed from the player.
	battle.Player().poisonByAttack = &battle.Card(R"({"cardName": "Coating", "targetType": "self",
		"statusEffects": [{"attributeType": "poison", "life": 1}]})");
	const CardBase &strike = battle.Card(STRIKE);
	battle.Play(strike, enemy);
	ASSERT_TRUE(enemy.statusEffects.Contains(Kind::poison));
	// A life of 1 shows that the coating does not set itself off again when it is applied to the
	// enemy.
	EXPECT_EQ(enemy.statusEffects.Find(Kind::poison)->life, 1);
	battle.Play(strike, enemy);
	// A second poison adds its life to the running one, 1 + 1 = 2, and does not start a separate
	// status.
	EXPECT_EQ(enemy.statusEffects.Find(Kind::poison)->life, 2);
	battle.Play(strike, battle.Player()); // not on the player
	EXPECT_FALSE(battle.Player().statusEffects.Contains(Kind::poison));
}

TEST(CardApplication, AfterTheLinesStatusesEventsAndTheAnnouncedIntent)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(100);
	Engine::GameObject &events = Engine::GameObject::Create("Events", enemy.GetGameObject());
	// The events component lives on a child object of the enemy, and the controller has to be
	// pointed at it before its events can fire.
	enemy.characterEvent = events.AddComponent<CharacterEvent>();
	const CardBase &hex = battle.Card(R"({"cardName": "Hex", "effects": [
		{"attributeType": "dmg_health", "value": 2, "visualEffect": "DisplayEffects/Exposed", "visualEffectForTurn": true},
		{"attributeType": "defense", "value": 3}], "statusEffects": [{"attributeType": "weakness", "life": 2}]})");
	// Fires only on Hex, after its lines: the health it sets stays.
	MyEvents onHex;
	onHex.whenToCheck = WhenToCheck::onApplyCard;
	onHex.conditionCard = Engine::AssetRef<CardBase>("Cards/Test/Hex");
	EventAction setHealth;
	setHealth.action = EventActionKind::SetControllerHealth;
	setHealth.wholeNumber = 55;
	onHex.myEvent.push_back(setHealth);
	enemy.characterEvent->myEvents.push_back(onHex);

	// Announcing stores the card as loadedCard and stops there: no damage, no status, no display,
	// and the onApplyCard event stays silent too, or health would read 55.
	enemy.ApplyCard(&hex, true, bm, &enemy, false, false); // announced only
	EXPECT_EQ(enemy.loadedCard, &hex);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::weakness));
	EXPECT_FALSE(Shows(enemy, "Exposed"));
	EXPECT_EQ(enemy.health, 100);

	battle.Play(hex, enemy);
	EXPECT_TRUE(enemy.statusEffects.Contains(Kind::weakness));
	ASSERT_TRUE(Shows(enemy, "Exposed"));
	// visualEffectForTurn puts the display's id on the removal list, while the display itself is
	// shown at once.
	EXPECT_EQ(enemy.visualEffectToRemove, (std::vector<std::string>{"Exposed"}));
	// Each effect line overwrites this value, so the 3 of the defence line remains and not the 2
	// of the damage line before it.
	EXPECT_EQ(enemy.actualEffectValue, 3);
	EXPECT_EQ(enemy.defense, 3);
	// Had the event run before the damage line, health would end at 55 - 2 = 53. The 55 proves
	// that it runs after the lines.
	EXPECT_EQ(enemy.health, 55);
}

TEST(CardApplication, AKindThatEndsTheApplicationStopsTheFrame)
{
	CardBattle battle;
	// The first line raises endApplication, which has to cut off the rest: the damage line, the
	// status and even the console line that an application normally writes.
	EffectKinds::Override(Kind::setMaxHealth, [](EffectContext &c) { c.endApplication = true; });
	ControllerHook &enemy = battle.AddEnemy(100);
	const CardBase &card =
	    battle.Card(R"({"cardName": "Cut short", "effects": [{"attributeType": "setMaxHealth"},
		{"attributeType": "dmg_health", "value": 5}], "statusEffects": [{"attributeType": "weakness"}]})");
	battle.Play(card, enemy);
	EXPECT_EQ(enemy.health, 100);
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::weakness));
	EXPECT_EQ(battle.Battle().consoleLineCount, 0u);
}

TEST(CardApplication, PerCardLimitAndTheDeathLayer)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	// With a limit of 2, the first two cards leave the 3 action points alone. The third takes them
	// all and clears the limit back to 0.
	player.limitOfCards = 2;
	bm.actionPoints = 3;
	const CardBase &blank = battle.Card(R"({"cardName": "Blank"})");
	battle.Play(blank, player);
	battle.Play(blank, player);
	EXPECT_EQ(bm.actionPoints, 3);
	battle.Play(blank, player);
	EXPECT_EQ(bm.actionPoints, 0);
	EXPECT_EQ(player.limitOfCards, 0);

	// Strike's 6 exceeds the 4 health, and a hit beyond what is left still gives exactly one death
	// report.
	ControllerHook &enemy = battle.AddEnemy(4);
	battle.Play(battle.Card(STRIKE), enemy);
	EXPECT_EQ(enemy.GetGameObject().layer(), 0);
	EXPECT_EQ(bm.deathReports.size(), 1u);
}

TEST(CardApplication, HooksOfTheTargetAndTheOwner)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	// The reflected damage is taken from this value: 50 % of 7 is 3.5, cut to 3, so the player
	// ends at 77.
	player.attack = 7;
	ControllerHook &enemy = battle.AddEnemy(100);
	// The hooks are defined before the card that names them by path. Both react to attacks only,
	// and Thorns has no type, so handing them out does not fire them.
	battle.Define<OnPlayCardHook>(
	    "Hooks/Test/Thornmail",
	    R"({"cardType": "Attributes/CardTypes/Attack", "attributeType": "thornmail", "value": 50})");
	battle.Define<OnPlayCardHook>(
	    "Hooks/Test/Fury",
	    R"({"cardType": "Attributes/CardTypes/Attack", "attributeType": "strength", "value": 2})");
	const CardBase &thorns = battle.Card(R"({"cardName": "Thorns", "onPlayOnTarget": ["Hooks/Test/Thornmail"],
		"onPlayOnOwner": ["Hooks/Test/Fury"]})");
	// The last argument is true only here and for Mirror, the applications whose cards hand out
	// hooks. Thornmail goes to the target and Fury to the owner.
	enemy.ApplyCard(&thorns, false, bm, &player, false, true);
	EXPECT_TRUE(Shows(enemy, "reflect"));
	ASSERT_EQ(player.onPlayEventsCondition.size(), 1u);

	// The enemy's thornmail hits the attacker for 50 % of its attack, rounded down: 3.
	battle.Play(battle.Card(STRIKE), enemy);
	EXPECT_EQ(player.health, 77);
	EXPECT_NE(battle.ConsoleLines().back().find("\nThe Accursed received <color=red>3</color> damage "
	                                            "reflected from <color=yellow>Thornmail effect</color>."),
	          std::string::npos);
	// The owner's hook gave it strength for the attack card.
	EXPECT_FLOAT_EQ(player.strength, 2);
	EXPECT_EQ(bm.mightInBattle, 2);
	// The thornmail that fired goes at the enemy's next turn start.
	EXPECT_EQ(enemy.removeOnPlayList.size(), 1u);
	enemy.InitTurn(bm);
	EXPECT_TRUE(enemy.onPlayEventsCondition.empty());
	EXPECT_FALSE(Shows(enemy, "reflect"));
}

TEST(CardApplication, ReflectiveShieldHitsARandomEnemyPerDefenceLine)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &first = battle.AddEnemy(50);
	ControllerHook &second = battle.AddEnemy(50);
	battle.Define<OnPlayCardHook>(
	    "Hooks/Test/Mirror",
	    R"({"cardType": "Attributes/CardTypes/Skill", "attributeType": "reflective_shield", "value": 4})");
	const CardBase &mirror =
	    battle.Card(R"({"cardName": "Mirror", "onPlayOnTarget": ["Hooks/Test/Mirror"]})");
	// Two applications add up to one shield of 4 + 4 = 8, and the display shows the sum.
	player.ApplyCard(&mirror, false, bm, &player, false, true);
	player.ApplyCard(&mirror, false, bm, &player, false, true);
	EXPECT_EQ(player.dmgReflectiveShield, 8);
	EXPECT_EQ(player.negAndPosEffects.back()->buffText, "8");

	const CardBase &guard =
	    battle.Card(R"({"cardName": "Guard", "cardType": "Attributes/CardTypes/Skill", "effects": [
		{"attributeType": "defense", "value": 5}, {"attributeType": "defense", "value": 1}]})");
	// Each defence line draws its own enemy: index 1 is second and index 0 is first. Both take the
	// full 8 and not the 4 of a single hook, so they end at 42.
	battle.ScriptIndexes({1, 0});
	battle.Play(guard, player);
	EXPECT_EQ(player.defense, 6);
	EXPECT_EQ(second.health, 42);
	EXPECT_EQ(first.health, 42);
	// Two applications still leave a single entry for the end of the fight, and removing it clears
	// the hooks, the sum and the display together.
	EXPECT_EQ(player.removeOnEndFightList.size(), 1u);
	player.RemoveOnEndFight();
	EXPECT_TRUE(player.onPlayEventsCondition.empty());
	EXPECT_EQ(player.dmgReflectiveShield, 0);
	EXPECT_FALSE(Shows(player, "Reflective shield"));
}

TEST(CardApplication, OwnerHooksThatHurtOrEnrage)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(50);
	battle.Define<OnPlayCardHook>(
	    "Hooks/Test/Price",
	    R"({"cardType": "Attributes/CardTypes/Attack", "attributeType": "player_dmg", "value": 3})");
	battle.Define<OnPlayCardHook>(
	    "Hooks/Test/Rage",
	    R"({"cardType": "Attributes/CardTypes/Attack", "attributeType": "enrage", "value": 1})");
	// The hooks are set directly on the attacker, without a card to hand them out. Price costs its
	// owner 3 health, 80 to 77.
	player.onPlayEventsCondition = {Engine::Resources::Load<OnPlayCardHook>("Hooks/Test/Price"),
	                                Engine::Resources::Load<OnPlayCardHook>("Hooks/Test/Rage")};
	battle.Play(battle.Card(STRIKE), enemy);
	EXPECT_EQ(player.health, 77);
	EXPECT_FLOAT_EQ(enemy.strength, 1); // enrage gives the card's target strength
	EXPECT_TRUE(Shows(enemy, "Might"));
	// mightInBattle follows the player's strength only, so an enraged enemy does not move it.
	EXPECT_EQ(bm.mightInBattle, 0);
}

TEST(CardApplication, TriggeredCardsAreRoutedByTargetType)
{
	struct Case
	{
		const char *targetType;
		int source;               // 0 the player, else enemy n
		int owner;                // -1 none
		std::vector<int> indexes; // scripted draws
		std::vector<std::string> applied;
	};
	// Groups are visited from last to first, so a target that drops out does not shift those still
	// to come. Without an owner the source usually stands in for it, but "ran_enemy" acts for the
	// player even when an enemy is the source. "enemy" means the other side: the player, when the
	// source is an enemy. The last four types reach no character.
	const Case cases[] = {
	    {"group_enemy", 0, -1, {}, {"C<The Accursed", "B<The Accursed", "A<The Accursed"}},
	    {"self", 0, -1, {}, {"The Accursed<The Accursed"}},
	    {"self", 1, -1, {}, {"A<A"}},
	    {"ran_enemy", 1, -1, {1}, {"B<The Accursed"}},
	    {"other_enemies", 2, -1, {}, {"C<B", "A<B"}},
	    {"enemy", 0, -1, {2}, {"C<The Accursed"}},
	    {"enemy", 1, -1, {}, {"The Accursed<A"}},
	    {"all_characters", 1, 3, {}, {"The Accursed<C", "C<C", "B<C", "A<C"}},
	    {"cardOwner", 1, 2, {}, {"B<A"}},
	    {"parent", 1, 2, {}, {}},
	    {"card", 0, -1, {}, {}},
	    {"all_hand_cards", 0, -1, {}, {}},
	    {"all_cards", 0, -1, {}, {}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.targetType) + " from " + std::to_string(c.source));
		CardBattle battle;
		BattleManager &bm = battle.Battle();
		// Braced initialisers are evaluated from left to right, so A, B and C join in that order
		// and list index 0 is A.
		std::vector<ControllerHook *> enemies = {&battle.AddEnemy(30, "A"), &battle.AddEnemy(30, "B"),
		                                         &battle.AddEnemy(30, "C")};
		ControllerHook &source =
		    c.source == 0 ? battle.Player() : *enemies[static_cast<std::size_t>(c.source - 1)];
		// Owners use the same numbers from 1 as enemy sources, and a negative one means none. 0
		// must not appear in this column, as it would index before the first enemy.
		ControllerHook *owner = c.owner < 0 ? nullptr : enemies[static_cast<std::size_t>(c.owner - 1)];
		battle.ScriptIndexes(c.indexes);
		// The raw string ends just inside the opening quote of the value, so the target type can
		// be spliced in before the closing quote.
		const CardBase &card = battle.Card(std::string(R"({"cardName": "Routed", "targetType": ")") +
		                                   c.targetType + R"(", "effects": [{"attributeType": "none"}]})");
		source.ApplyInternalCard(&card, bm, bm.enemyControllers, owner, false);
		EXPECT_EQ(battle.applied, c.applied);
	}

	// A source poisoned by an attack routes its own card on behalf of the player.
	CardBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30, "A");
	enemy.poisonByAttackInternal = true;
	const CardBase &card = battle.Card(R"({"cardName": "Routed", "targetType": "self",
		"effects": [{"attributeType": "none"}]})");
	enemy.ApplyInternalCard(&card, battle.Battle(), battle.Battle().enemyControllers, nullptr, false);
	// Without the flag this would be "A<A", as in the "self" row for enemy 1 above.
	EXPECT_EQ(battle.applied, (std::vector<std::string>{"A<The Accursed"}));
}

TEST(CardApplication, RoutingChecksIndexesThatADeathMadeStale)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	// A card that kills its target and takes it out of the enemy list, as the battle does on a death.
	EffectKinds::Override(Kind::sacrifice,
	                      [](EffectContext &c)
	                      {
		                      c.self.health = 0;
		                      // The list shrinks while the router is still working with the index
		                      // it drew, which is the situation this test needs.
		                      std::erase_if(c.bm.enemyControllers, [&](const Engine::Ref<ControllerHook> &e)
		                                    { return e == &c.self; });
	                      });
	ControllerHook &a = battle.AddEnemy(30, "A");
	ControllerHook &b = battle.AddEnemy(30, "B");
	const CardBase &doom = battle.Card(R"({"cardName": "Doom", "targetType": "enemy",
		"effects": [{"attributeType": "sacrifice"}]})");
	// Index 1 picks B. After the erase only A is left at index 0, so index 1 lies past the end
	// when the card returns.
	battle.ScriptIndexes({1});
	battle.Player().ApplyInternalCard(&doom, bm, bm.enemyControllers, nullptr, false);
	EXPECT_EQ(b.health, 0);
	EXPECT_TRUE(bm.deathReports.empty()); // its index is past the shortened list: no check
	EXPECT_EQ(bm.enemyControllers.size(), 1u);

	const CardBase &wipe = battle.Card(R"({"cardName": "Wipe", "targetType": "all_characters",
		"effects": [{"attributeType": "none"}]})");
	// HitAll works on the list as it is now: the player comes first, then A, and B no longer gets
	// the card.
	battle.Player().HitAll(&wipe, bm, &a);
	EXPECT_EQ(battle.applied, (std::vector<std::string>{"The Accursed<A", "A<A"}));
}

TEST(CardApplication, PlayedCardsAreCountedByType)
{
	CardBattle battle;
	ControllerHook &player = battle.Player();
	const CardBase &strike = battle.Card(STRIKE);
	player.RegisterCard(strike);
	player.RegisterCard(strike);
	player.RegisterCard(battle.Card(R"({"cardName": "Untyped"})"));
	EXPECT_EQ(player.GetTimesPlayedCard(&battle.Tag("Attributes/CardTypes/Attack")), 2);
	EXPECT_EQ(player.GetTimesPlayedCard(&battle.Tag("Attributes/CardTypes/Skill")), 0);
	// The untyped card does not raise the total, so three registered cards count as two.
	EXPECT_EQ(battle.Battle().numberOfCardsPlayed, 2);

	ControllerHook &enemy = battle.AddEnemy(30);
	// The total covers the player's cards only; an enemy registering the same card leaves it at 2.
	enemy.RegisterCard(strike);
	EXPECT_EQ(battle.Battle().numberOfCardsPlayed, 2);
}

TEST(CardApplication, EnemiesReactToEveryFewCardsThePlayerPlays)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	// Defined before the watcher, whose third state names it by path. The first two states are
	// empty, so a loaded Retaliate also shows which state was read.
	battle.Card(R"({"cardName": "Retaliate"})");
	ControllerHook &watcher = battle.AddEnemy(R"({"enemyName": "Watcher", "health": 30, "characterState": [
		{"abilityCards": []}, {"abilityCards": []}, {"abilityCards": ["Cards/Test/Retaliate"]}]})");
	watcher.attackForUsedCards = 2;
	watcher.effectForUsedCards = &battle.Display("Special attack");
	ControllerHook &striker = battle.AddEnemy(30, "Striker");
	striker.attackForUsedCards = 2;
	// This makes the striker apply its card at once, where the watcher only loads one as its next
	// intent. Lash targets "enemy", which from an enemy's side is the player.
	striker.applyCardFromEnemy = 1;
	striker.cardForUsedCards = &battle.Card(R"({"cardName": "Lash", "targetType": "enemy",
		"effects": [{"attributeType": "none"}]})");
	const CardBase &blank = battle.Card(R"({"cardName": "Blank", "cardType": "Attributes/CardTypes/Skill"})");

	battle.Play(blank, battle.Player());
	EXPECT_EQ(watcher.loadedCard, nullptr);
	// The display counts down the cards left until the reaction: 1 after the first of two, then 0.
	EXPECT_EQ(watcher.negAndPosEffects.back()->buffText, "1");
	battle.Play(blank, battle.Player());
	ASSERT_NE(watcher.loadedCard, nullptr);
	EXPECT_EQ(watcher.loadedCard->cardName, "Retaliate");
	EXPECT_EQ(watcher.negAndPosEffects.back()->buffText, "0");
	EXPECT_EQ(battle.applied, (std::vector<std::string>{"The Accursed<Striker"}));

	// Nobody reacts once the player is dead.
	battle.Player().health = 0;
	// Cleared so that a new reaction would be visible. The plays themselves still count, which
	// brings the total to 4.
	watcher.loadedCard = nullptr;
	battle.Play(blank, battle.Player());
	battle.Play(blank, battle.Player());
	EXPECT_EQ(watcher.loadedCard, nullptr);
	EXPECT_EQ(bm.numberOfCardsPlayed, 4);
}

TEST(CardApplication, SpentBulletsFeedTheirRelicsAndMarks)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &marked = battle.AddEnemy(30);
	marked.deathMark = true;
	marked.limitDeathMark = 2;
	player.demonicForDefence = true;
	player.demonicForDefValue = 3;
	player.critForEmptyBullets = true;
	player.critForEmptyBulletsValue = 0.1f;
	// Both rates start at zero, so the rate read below is the relic's gain alone: 2 bullets at 0.1
	// each.
	player.initialcriticalRate = 0;
	player.criticalRate = 0;
	player.demonicForRandomDmg = true;
	player.dmgRandomDmg = 5;
	player.checkForDemonicCost = 1;
	bm.dbMultiplier = true;
	bm.dbMulForCard = 2;

	const GameAchievements &chamber = PendingAchievement(bm, AchievementType::spentBullets, 2, "turn");
	player.DemonicCheck(2, bm, nullptr, nullptr); // no owner: no random hits, no burns
	EXPECT_EQ(player.spentBulletsPerTurn, 2);
	// The defence is given per bullet, 2 times 3.
	EXPECT_EQ(player.defense, 6);
	EXPECT_FLOAT_EQ(player.criticalRate, 0.2f);
	EXPECT_EQ(marked.health, 26); // two bullets, two marks hit
	// The overcharge goes down once per call and not per bullet, so two bullets leave 1 of 2.
	EXPECT_EQ(bm.dbMulForCard, 1);
	EXPECT_EQ(player.checkForDemonicCost, 1);
	EXPECT_TRUE(chamber.unlocked);

	battle.ScriptIndexes({0});
	player.DemonicCheck(1, bm, &player, nullptr);
	// One bullet takes 2 through the mark, and now that an owner is given the random hit of 5
	// follows: 26 - 2 - 5 = 19.
	EXPECT_EQ(marked.health, 30 - 4 - 2 - 5);
	EXPECT_FALSE(bm.dbMultiplier); // the overcharge ended
	EXPECT_EQ(bm.demonicBulletsMultiplier, 1);
}

TEST(CardApplication, SpentBulletsCutTheCostsOfRandomHandCards)
{
	CardBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	player.demonicForCost = true;
	player.demonicForCostvalue = 1;
	std::vector<CardHook *> hand;
	for (int cost : {1, 2, 0})
	{
		CardHook &view = Engine::GameObject::Create("Card").AddComponent<CardHook>();
		// Each card gets a definition of its own, so cutting one cost cannot change another card.
		auto definition = std::make_shared<CardBase>();
		definition->cardCost = cost;
		view.LoadCard(definition);
		bm.handCards.emplace_back(view);
		hand.push_back(&view);
	}
	// Two candidates (cost above 0), so two picks of three bullets: the first (cost 1) drops to 0
	// and leaves the candidates, the second finds the other.
	battle.ScriptIndexes({0, 0});
	player.DemonicCheck(3, bm, nullptr, nullptr);
	EXPECT_EQ(hand[0]->cardBase->cardCost, 0);
	EXPECT_EQ(hand[1]->cardBase->cardCost, 1);
	EXPECT_EQ(hand[2]->cardBase->cardCost, 0);
	EXPECT_TRUE(hand[0]->resetCardCost && hand[1]->resetCardCost);
	// The free card was never a candidate, so it is not marked for a reset either.
	EXPECT_FALSE(hand[2]->resetCardCost);
}
