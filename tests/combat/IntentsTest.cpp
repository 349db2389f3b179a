/*
 * Drives enemies through drawing and announcing their next card and checks what the player would
 * then read: number, icon, text and tooltip. IntentBattle turns short card lists into JSON
 * definitions, and its enemies walk through them as one behaviour state. Most tests define cards,
 * add an enemy that names them, call LoadNextIntent and read the enemy's loadedCard,
 * nextActionText and barWidgets. State stays on the enemy between announcements, so the order of
 * the cards in a test is part of what it checks. The rotation test calls DrawAbility directly, and
 * the tooltip test hands its card straight to Announce.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/Intents.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/StringTable.h"
#include "shell/LocalizationUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle whose enemies announce cards defined in the test; every intent tag exists.
class IntentBattle : public HeadlessBattle
{
public:
	IntentBattle()
	{
		// The tags are registered before a test can define a card, since cards refer to them by
		// these paths.
		for (const char *tag : {"AttackIntent", "BuffIntent", "PoisonIntent", "Sleeping", "Stunned", "Mystery"})
			Tag(std::string("Attributes/Intents/") + tag);
	}

	// A card announced with the given intent tags and effect lines (JSON array text).
	const CardBase &Card(const std::string &name, const std::vector<std::string> &tags, const std::string &lines,
	                     const std::string &type = "Attributes/CardTypes/Attack")
	{
		std::string intent;
		// The separator goes in front of each tag but the first, so two tags come out as two
		// quoted paths with one comma between them, and an empty list leaves the JSON array empty.
		for (const std::string &tag : tags)
			intent += (intent.empty() ? "\"" : ", \"") + std::string("Attributes/Intents/") + tag + "\"";
		// Name, type and lines are pasted in unescaped, so a quote in a name would break the JSON,
		// and lines must be a complete array, "[]" at the least.
		return DefineCard(R"({"cardName": ")" + name + R"(", "targetType": "enemy", "cardType": ")" + type +
		                  R"(", "intent": [)" + intent + R"(], "effects": )" + lines + "}");
	}
	// An enemy whose one behaviour state holds the cards (by name), in order.
	ControllerHook &Enemy(const std::vector<std::string> &cards, bool random = false, int index = 0)
	{
		std::string list;
		for (const std::string &card : cards)
			list += (list.empty() ? "\"" : ", \"") + std::string("Cards/Test/") + card + "\"";
		// The counter gives each enemy of a battle its own name, Announcer1, Announcer2 and so on.
		// The index is the place in the card list where the rotation begins.
		return AddEnemy(R"({"enemyName": "Announcer)" + std::to_string(++made) +
		                R"(", "modelTemplate": "Models/Announcer", "health": 40, "characterState": [{"chooseRandom": )" +
		                (random ? "true" : "false") + R"(, "abilityIndex": )" + std::to_string(index) +
		                R"(, "abilityCards": [)" + list + "]}]}");
	}
	int made = 0;
};

// Two equal hits, to be shown as one number with a multiplier; the unequal pair below has to be
// shown as a sum.
const std::string DAMAGE_5_5 = R"([{"attributeType": "dmg_health", "value": 5}, {"attributeType": "dmg_health", "value": 5}])";
const std::string DAMAGE_5_7 = R"([{"attributeType": "dmg_health", "value": 5}, {"attributeType": "dmg_health", "value": 7}])";

} // namespace

TEST(Intents, TheRotationWrapsAndARandomStateDraws)
{
	// With three cards and a start at index 2, the first draw gives C and moves the index past the
	// end, back to 0, so the second draw gives A.
	IntentBattle battle;
	battle.Card("A", {"AttackIntent"}, "[]");
	battle.Card("B", {"AttackIntent"}, "[]");
	battle.Card("C", {"AttackIntent"}, "[]");
	ControllerHook &rotating = battle.Enemy({"A", "B", "C"}, false, 2);
	EXPECT_EQ(Intents::DrawAbility(rotating)->cardName, "C");
	// The draw leaves the index on the card that comes next, not on the one just drawn.
	EXPECT_EQ(rotating.character->currentState()->abilityIndex, 0);
	EXPECT_EQ(Intents::DrawAbility(rotating)->cardName, "A");

	// A random state with a single card can give nothing but B, which keeps the test independent
	// of the random numbers.
	ControllerHook &single = battle.Enemy({"B"}, true);
	for (int i = 0; i < 5; ++i)
		EXPECT_EQ(Intents::DrawAbility(single)->cardName, "B");
	// Five random draws leave the index where it was; the rotation alone moves it.
	EXPECT_EQ(single.character->currentState()->abilityIndex, 0);
}

TEST(Intents, AttackNumbersCountRepeatsAndSums)
{
	struct Case
	{
		const char *name;
		const std::string *lines;
		const char *number;
		bool repeats;
		// What the finished announcement leaves behind: the number shown and how often it was hit.
		// 5 and 5 leave 5 with a count of 2; 5 and 7 leave 12 with a count of 1.
		int last;
		int counter;
	};
	const Case cases[] = {
	    {"Twice5", &DAMAGE_5_5, "5", true, 5, 2},
	    {"Five7", &DAMAGE_5_7, "12", false, 12, 1},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new battle for each case, so that no count from the case before reaches the next
		// announcement.
		IntentBattle battle;
		battle.Card(c.name, {"AttackIntent"}, *c.lines);
		ControllerHook &enemy = battle.Enemy({c.name});
		battle.Battle().LoadNextIntent(enemy);
		const CharacterUI &bar = *enemy.barWidgets;
		EXPECT_EQ(enemy.loadedCard->cardName, c.name);
		EXPECT_EQ(bar.nextActionValue, c.number);
		EXPECT_EQ(bar.multiplierShown, c.repeats);
		// Without a repeat the multiplier's text is empty, not "1".
		EXPECT_EQ(bar.multiplierValue, c.repeats ? "2" : "");
		EXPECT_EQ(bar.nextActionIcon, "Intents/0");
		EXPECT_EQ(enemy.nextActionText, "This enemy intends to attack");
		// The counts move on, so the next announcement counts from nothing.
		EXPECT_EQ(enemy.lastVisualAttack, c.last);
		EXPECT_EQ(enemy.lastVisualAttackCounter, c.counter);
		// -1 and 1 are the values the running counts return to once their results have moved to
		// the lastVisualAttack fields.
		EXPECT_EQ(enemy.visualAttack, -1);
		EXPECT_EQ(enemy.visualAttackCounter, 1);
		// Nothing was dealt.
		EXPECT_EQ(battle.Player().health, 80);
	}
}

TEST(Intents, ThePredictionFollowsThePlayersDefences)
{
	IntentBattle battle;
	battle.Card("Hit", {"AttackIntent"}, R"([{"attributeType": "dmg_health", "value": 10}])");
	ControllerHook &enemy = battle.Enemy({"Hit"});
	// Set before the announcement, because the number is worked out while the intent loads: 10
	// times 0.5 shows as 5.
	enemy.weakness = 0.5f; // the attacker hits for half
	battle.Battle().LoadNextIntent(enemy);
	EXPECT_EQ(enemy.barWidgets->nextActionValue, "5");
}

TEST(Intents, PoisonSleepAndUnknownTags)
{
	IntentBattle battle;
	battle.Card("Venom", {"PoisonIntent"}, R"([{"attributeType": "poison", "value": 3}])");
	battle.Card("Nap", {"Sleeping"}, "[]", "Attributes/CardTypes/Skill");
	battle.Card("Odd", {"Mystery"}, "[]", "Attributes/CardTypes/Skill");
	battle.Card("Bite", {"AttackIntent", "PoisonIntent"},
	            R"([{"attributeType": "dmg_health", "value": 4}, {"attributeType": "poison", "value": 2}])");
	// One enemy announces all four cards in this order, so each step starts from the widgets the
	// step before left behind.
	ControllerHook &enemy = battle.Enemy({"Venom", "Nap", "Odd", "Bite"});
	BattleManager &bm = battle.Battle();
	const CharacterUI &bar = *enemy.barWidgets;

	bm.LoadNextIntent(enemy);
	EXPECT_EQ(bar.nextActionValue, "3");
	EXPECT_EQ(bar.nextActionIcon, "Intents/9");
	// The 3 is a forecast; announcing the card puts no poison on the player.
	EXPECT_EQ(battle.Player().poison, 0);

	bm.LoadNextIntent(enemy);
	EXPECT_EQ(bar.nextActionIcon, "Intents/6");
	EXPECT_EQ(enemy.nextActionText, "This enemy is asleep. It will do nothing on its turn");
	// An intent without a number shows a single space here, not an empty text.
	EXPECT_EQ(bar.nextActionValue, " ");

	// A tag outside the intent kinds keeps the icon and shows no text.
	bm.LoadNextIntent(enemy);
	// Still the sleeping icon from the step before, which is why Odd has to follow Nap in the
	// list.
	EXPECT_EQ(bar.nextActionIcon, "Intents/6");
	EXPECT_EQ(enemy.nextActionText, "");

	// An attack that also poisons shows both numbers.
	enemy.poisonIntentAmount = 0;
	bm.LoadNextIntent(enemy);
	// The attack takes the main number and the poison gets a field of its own, so 4 and 2 are not
	// added up.
	EXPECT_EQ(bar.nextActionValue, "4");
	EXPECT_TRUE(bar.nextActionPoisonShown);
	EXPECT_EQ(bar.nextActionPoisonValue, "2");
}

TEST(Intents, AnEnemyThatMayPlayNoneOfItsCardsAnnouncesNothing)
{
	IntentBattle battle;
	battle.Card("Slash", {"AttackIntent"}, R"([{"attributeType": "dmg_health", "value": 5}])");
	battle.Card("Guard", {"BuffIntent"}, "[]", "Attributes/CardTypes/Skill");
	// Slash stands first, so a draw that ignored the ban would announce it at once.
	ControllerHook &enemy = battle.Enemy({"Slash", "Guard"});
	BattleManager &bm = battle.Battle();
	const Attribute &attack = battle.Tag("Attributes/CardTypes/Attack");
	const Attribute &skill = battle.Tag("Attributes/CardTypes/Skill");

	// One banned type: the draw skips it.
	enemy.cantPlayType = {&attack};
	// Three rounds make the rotation come past Slash again after each Guard, so the skip must hold
	// every time.
	for (int i = 0; i < 3; ++i)
	{
		bm.LoadNextIntent(enemy);
		EXPECT_EQ(enemy.loadedCard->cardName, "Guard");
	}
	// Both banned: nothing is announced, and the draw ends.
	enemy.cantPlayType = {&attack, &skill};
	// With both cards banned the search has to give up after looking through the list; one that
	// went on until it found a playable card would not return.
	bm.LoadNextIntent(enemy);
	// Guard was loaded by the loop above, so the null shows that the old card is cleared and not
	// merely left in place.
	EXPECT_EQ(enemy.loadedCard, nullptr);
	EXPECT_FALSE(enemy.barWidgets->nextActionShown);
	EXPECT_EQ(enemy.barWidgets->nextActionValue, " ");
	EXPECT_EQ(enemy.nextActionText, "");
}

// The intent's tooltip: the icon's name and the intent text, or the texts of the first tag's keys
// where the lookup has them (a key it lacks falls back to the text shown without keys).
TEST(Intents, TheTooltipReadsTheTagsKeys)
{
	// The plain battle is used because this test defines the intent tags itself, with the keys
	// that the tooltip looks up.
	HeadlessBattle battle;
	// The type is registered before the first StringTable is defined from JSON.
	Engine::Resources::RegisterType<Engine::StringTable>();
	battle.Define<Engine::StringTable>("Localization/vandraLocalization/en",
	                                   R"({"table": "vandraLocalization", "locale": "en",
		"entries": {"L_Attack_Name": "Attack", "L_Attack_Desc": "It strikes next turn"}})");
	// Localization is reached through static calls and not through the battle, so it is reset here
	// and again at the end to keep this table out of other tests.
	Engine::Localization::Reset();
	battle.Define<Attribute>("Attributes/Intents/AttackIntent",
	                         R"({"nameKey": "L_Attack_Name", "descKey": "L_Attack_Desc"})");
	// A name key that the table lacks and no description key: both halves of the tooltip must fall
	// back, to the icon's name "1" and to the intent text.
	battle.Define<Attribute>("Attributes/Intents/BuffIntent", R"({"nameKey": "L_Missing_Name"})");
	battle.Define<Attribute>("Attributes/Intents/Sleeping", "{}");
	LocalizationUtility &lookup = Engine::GameObject::Create("Texts").AddComponent<LocalizationUtility>();
	struct Case
	{
		const char *tag;
		const char *title;
		const char *info;
	};
	const Case cases[] = {
	    {"AttackIntent", "Attack", "It strikes next turn"},
	    {"BuffIntent", "1", "This enemy intends to use a buff"},
	    {"Sleeping", "6", "This enemy is asleep. It will do nothing on its turn"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.tag);
		const CardBase &card = battle.DefineCard(std::string(R"({"cardName": ")") + c.tag +
		                                         R"(", "targetType": "self", "intent": ["Attributes/Intents/)" +
		                                         c.tag + R"("]})");
		// A fresh enemy for each case, so no earlier announcement can supply the text or icon.
		ControllerHook &enemy = battle.AddEnemy(30);
		// Announcing directly skips the draw, so the enemy needs no ability cards of its own.
		Intents::Announce(enemy, battle.Battle(), &card);
		const Intents::Tooltip tooltip = Intents::IntentTooltip(enemy, &lookup);
		EXPECT_EQ(tooltip.title, c.title); // the test icons are named "Intents/0" to "Intents/9"
		EXPECT_EQ(tooltip.info, c.info);
		// Without the lookup: the icon's name and the intent text.
		EXPECT_EQ(Intents::IntentTooltip(enemy, nullptr).info, enemy.nextActionText);
	}
	Engine::Localization::Reset();
}
