/*
 * Runs the content validator over a small made-up game and checks what it reports.
 * WriteValidContent lays down JSON that passes without a problem; the table tests then replace,
 * add or delete a file and expect exactly one problem with the right text and leaveOut flag. The
 * helpers build the longer records around the piece under test. Most tests read the list that
 * Validate returns, while the last two call CheckAtStart, which also logs the problems and keeps
 * the marked assets from loading. Since the tests count problems, the valid content must have none
 * of its own.
 */
#include "content/ContentValidator.h"
#include "content/BattleHolder.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Rivo;
using Engine::Resources;

namespace
{

// An event with an outcome of each kind but gold, option option replaced by text (-1: none).
std::string EventWith(int option, const std::string &text)
{
	// The position is both the argument of EventWith and the index in the reported field: 0 gives
	// a relic, 1 gambles, 2 fights, 3 heals. Two of them are valid through a pair of fields: the
	// ring lists in dontPossessTheseRelics the relic it gives, and the dice ask for 10 gold, the
	// same as their baseCost. Changing one half of a pair makes the valid content fail.
	const char *options[] = {
	    R"({"header": "Ring", "relic": {"relic": true, "relics": [{"relic": "Relics/Mirror"}]},
		 "dontPossessTheseRelics": ["Relics/Mirror"]})",
	    R"({"header": "Dice", "goldRequired": 10, "gambling": {"gambling": true, "baseCost": 10, "basePercentage": 40}})",
	    R"({"header": "Fight", "battle": {"battle": true, "battles": [{"battleHolder": "Battles/1Easy1"}]}})",
	    R"({"header": "Pray", "health": {"health": true, "positivePercentage": 100, "positiveValue": 5}})"};
	std::string list;
	// Position i gets either its default or the caller's text, and a separator goes before each
	// but the first. An option of -1 matches no position, so the text is ignored and the four
	// defaults stand.
	for (int i = 0; i < 4; ++i)
		list += std::string(i ? ", " : "") + (i == option ? text : std::string(options[i]));
	return R"({"type": "EventHolder", "name": "Shrine", "options": [)" + list + "]}";
}

// The act tables with one band whose first region row is row (the other four empty), and six
// reward modifiers.
std::string ActTables(const std::string &row, const char *band = R"("from": 0, "to": 20)")
{
	// The row under test goes first, so its faults are reported at effects[0]; four empty rows
	// fill the list up to five.
	std::string rows = row;
	for (int i = 1; i < 5; ++i)
		rows += R"(, {"effects": []})";
	// The band is pasted in as bare JSON members, which lets a case pass from 10 and to 5 to get
	// an empty band.
	return std::string(R"({"type": "ActTables", "effectsForCorruption": [{)") + band + R"(, "effects": [)" + rows +
	       R"(]}], "rewardsModification": [{}, {}, {}, {}, {}, {}]})";
}

// The smallest content the validator accepts: every fixed asset, one act with all its battles.
void WriteValidContent(Testing::TempResourceRoot &root)
{
	root.Write("Attributes/CardTypes/Attack.json", R"({"type": "Attribute"})");
	root.Write("DisplayEffects/Might.json", R"({"type": "EffectHolder", "id": "Might"})");
	std::string displays;
	// The battle shows positions 0 to 37, so 38 entries are needed; they may all name the same
	// display effect.
	for (int i = 0; i < 38; ++i)
		displays += std::string(i ? ", " : "") + "\"DisplayEffects/Might\"";
	root.Write("Battle/GeneralEffects.json", R"({"type": "GeneralEffects", "effects": [)" + displays + "]}");
	// One entry for each of the five acts. Act 1 claims 3 easy and 3 medium battles, matching
	// 1Easy1 to 1Easy3 and 1Medium1 to 1Medium3 written further down. The other acts have no
	// battle files here and still pass. Changing act 1's numbers means changing its battle files
	// too.
	root.Write("Battle/BattleGuide.json", R"({"type": "MapBattleGuide", "battleGuide": [
		{"easyBattles": 3, "mediumBattles": 3}, {"easyBattles": 4, "mediumBattles": 4},
		{"easyBattles": 4, "mediumBattles": 4}, {"easyBattles": 4, "mediumBattles": 4},
		{"easyBattles": 1, "mediumBattles": 3}]})");
	// A reward card's upgrade bears the card's own name with a plus, in the folder whose name has
	// Upgrade added; a case below breaks this pairing. Cut gives no rarity and so counts as common
	// by default.
	root.Write("Cards/Player Cards/1st Deck/Cut.json", R"({"type": "CardBase", "cardName": "Cut",
		"cardType": "Attributes/CardTypes/Attack", "improvedCard": "Cards/Player Cards/1st Deck Upgrade/Cut+",
		"effects": [{"attributeType": "dmg_health", "value": 6, "visualEffect": "DisplayEffects/Might"}]})");
	root.Write("Cards/Player Cards/1st Deck Upgrade/Cut+.json",
	           R"({"type": "CardBase", "cardName": "Cut+", "upgraded": true})");
	// The reward draw's pools: six unlocked cards of each rarity per character, each with its
	// upgrade (the first character's Cut, Tough and Rare among them).
	for (const char *deck : {"1st Deck", "2nd Deck"})
		for (const char *rarity : {"common", "uncommon", "rare"})
			for (int i = deck[0] == '1' ? 1 : 0; i < 6; ++i)
			{
				// For the first deck i starts at 1, giving five cards per rarity, and Cut, Tough
				// and Rare bring each rarity to six; the second deck starts at 0 and makes all six
				// here. Rarity, number and deck are part of the name because a card name used
				// twice is a problem of its own. With exactly six in the pool, deleting Rare.json
				// leaves five and sets off the pool check.
				const std::string folder = std::string("Cards/Player Cards/") + deck;
				const std::string name = std::string(rarity) + " " + std::to_string(i) + " " + deck;
				root.Write(folder + "/" + name + ".json", R"({"type": "CardBase", "cardName": ")" + name +
				                                              R"(", "rarity": ")" + rarity + R"(", "improvedCard": ")" +
				                                              folder + " Upgrade/" + name + R"(+"})");
				root.Write(folder + " Upgrade/" + name + "+.json",
				           R"({"type": "CardBase", "cardName": ")" + name + R"(+", "upgraded": true})");
			}
	for (const char *name : {"Tough", "Rare"})
	{
		// The first letter picks the rarity: the T of Tough gives uncommon, otherwise it is rare.
		// Cases below refer to both cards by path, so their names are fixed.
		root.Write(std::string("Cards/Player Cards/1st Deck/") + name + ".json",
		           std::string(R"({"type": "CardBase", "cardName": ")") + name + R"(", "rarity": ")" +
		               (name[0] == 'T' ? "uncommon" : "rare") + R"(", "improvedCard": "Cards/Player Cards/1st Deck Upgrade/)" +
		               name + R"(+"})");
		root.Write(std::string("Cards/Player Cards/1st Deck Upgrade/") + name + "+.json",
		           std::string(R"({"type": "CardBase", "cardName": ")") + name + R"(+", "upgraded": true})");
	}
	root.Write("EnemyCards/Act 1/Oni/Club.json",
	           R"({"type": "CardBase", "cardName": "Club", "targetType": "enemy"})");
	// The enemy met in all these battles. It has a single state with a single card and starts in
	// state 0, so a case about a later state or a further ability card goes out of range at once.
	root.Write("Enemies/Act 1/Scriptables/Oni.json",
	           R"({"type": "Characters", "enemyName": "Oni", "health": 20,
		"characterState": [{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}]})");
	// The same text serves three easy, three medium, the elite and the boss battle of act 1, and
	// the tutorial. It names a line-up and a reward card, since an empty list of either is a
	// problem.
	const std::string battle = R"({"type": "BattleHolder", "common": 60, "uncommon": 30,
		"enemyGroups": [{"enemies": ["Enemies/Act 1/Scriptables/Oni"]}], "rewards": ["Cards/Player Cards/1st Deck/Cut"]})";
	for (const char *id : {"1Easy1", "1Easy2", "1Easy3", "1Medium1", "1Medium2", "1Medium3", "1ElitesOnly", "1Bosses",
	                       "Tutorial"})
		root.Write(std::string("Battles/") + id + ".json", battle);
	// A gap in the levels is reported by number: deleting Stats3.json gives a missing scaling of
	// level 3. The healthScale is set because its default of 0 would be refused.
	for (int level = 1; level <= 6; ++level)
		root.Write("Scale/Stats" + std::to_string(level) + ".json",
		           R"({"type": "ScaleStats", "healthScale": 1, "defenseScale": 1})");
	// The per-level heal table needs five entries, while the decks may all hold one and the same
	// card. soulsForGold keeps its default of 2, which matters because the soul tally divides by
	// it.
	root.Write("FastLookUp.json", R"({"type": "FastLookUp", "levelHealth": [0, 0.3, 0.3, 0.25, 0.25],
		"startingDeck": ["Cards/Player Cards/1st Deck/Cut"], "startingDeck2": ["Cards/Player Cards/1st Deck/Cut"],
		"tutorialDeck": ["Cards/Player Cards/1st Deck/Cut"], "startingRewards": ["Cards/Player Cards/1st Deck/Cut"]})");
	root.Write("Tutorial/Objectives.json", R"({"type": "TutorialScript",
		"steps": [{"turnNumber": 1, "cards": []}]})");
	// defenseFromUsedCards counts by its limit, so the 3 has to be there: a case below leaves it
	// out and the relic becomes a fault.
	root.Write("Relics/Bell.json", R"({"type": "RelicHolder", "name": "Bell",
		"relicEffects": [{"effects": "defenseFromUsedCards", "value": 4, "limit": 3}]})");
	// The first option of the Shrine event gives this relic, so removing or renaming it breaks
	// that event.
	root.Write("Relics/Mirror.json", R"({"type": "RelicHolder", "name": "Mirror", "rarity": "eventRelic",
		"cantBeReward": true, "cantBeSold": true})");
	root.Write("Events/Shrine.json", EventWith(-1, ""));
	// The last option takes in those before it, which is allowed here because they are a health
	// and a gold outcome. Its place at the end is part of the rule: a case below puts it first and
	// is refused.
	root.Write("Events/Garden.json", R"({"type": "EventHolder", "name": "Garden", "options": [
		{"header": "Rake", "health": {"health": true, "positivePercentage": 100, "positiveValue": 5}},
		{"header": "Sit", "gold": {"gold": true, "positivePercentage": 100, "positiveValue": 20}},
		{"header": "Both", "allTheAboveOptions": true}]})");
	root.Write("Acts/ActTables.json", ActTables(R"({"effects": [], "playerEffects": []})"));
	// Level 1 lies inside the allowed range; a case below asks for 21 and is refused.
	root.Write("Acts/SoulTable.json", R"({"type": "SoulTable", "soulEffects": [{"requiredLevel": 1,
		"fightEnemyEffects": ["Cards/Player Cards/1st Deck/Cut"]}]})");
}

std::string Describe(const std::vector<ContentProblem> &problems)
{
	// Printed when a count is wrong, so the test output shows which problems came and not just how
	// many.
	std::string text;
	for (const ContentProblem &problem : problems)
		text += problem.ToString() + "\n";
	return text;
}

// An enemy no battle names, so a fault in it is reported once.
const char *SCRIPTED = "Enemies/Act 1/Scriptables/Weaver.json";

std::string Scripted(const std::string &actions)
{
	// Everything goes into the first entry of myEvents, so the caller's actions appear in reports
	// as myEvents[0].myEvent[n]. They are pasted as they stand: several actions are parted by
	// commas inside the text, and the second one gets index 1.
	return R"({"type": "Characters", "enemyName": "Weaver", "health": 20,
		"characterState": [{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}],
		"characterEvent": {"myEvents": [{"whenToCheck": "onDeath", "myEvent": [)" +
	       actions + "]}]}}";
}

// One fault put into the valid content. The file changed need not be the file reported: deleting
// the upgrade Cut+.json, for instance, is reported at Cut.json, which refers to it.
struct FaultCase
{
	const char *name;
	const char *file; // written over the valid content; empty text deletes the file
	std::string text;
	// An empty string is used by one row of the events test, which then puts in a text of its own.
	const char *expected; // part of the one problem's text
	// Whether the reported asset is to be kept out of the game. An empty enemy line-up sets it,
	// for example, while an empty reward list on the same battle does not.
	bool leaveOut;
};

} // namespace

// The table tests lean on this one: they expect one problem per fault, so a single problem in the
// base content would push their counts to two.
TEST(ContentValidator, AcceptsValidContent)
{
	Testing::TempResourceRoot root;
	WriteValidContent(root);
	Engine::LogCapture log(true);
	const std::vector<ContentProblem> problems = ContentValidator::Validate();
	EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ContentValidator, ReportsEachKindOfFault)
{
	// Rows differ in how they bring the fault in. Some overwrite a valid file, some delete it
	// through an empty text, and some add a new file, such as Guard.json or the second card named
	// Cut. A text repeats enough valid fields for its one fault to stand alone: the row on a
	// relic's zero divisor keeps the name, the kind and the value, and leaves out just the limit.
	// The rows that delete a file all expect leaveOut to be false.
	const FaultCase cases[] = {
	    {"unresolved reference", "Cards/Player Cards/1st Deck Upgrade/Cut+.json", "",
	     "Cards/Player Cards/1st Deck/Cut.json: improvedCard: \"Cards/Player Cards/1st Deck Upgrade/Cut+\" "
	     "names no asset",
	     false},
	    {"reference of the wrong type", "Battles/1Easy1.json",
	     R"({"type": "BattleHolder", "enemyGroups": [{"enemies": ["Enemies/Act 1/Scriptables/Oni"]}],
			"rewards": ["Enemies/Act 1/Scriptables/Oni"]})",
	     "Battles/1Easy1.json: rewards[0]: \"Enemies/Act 1/Scriptables/Oni\" is not a loadable CardBase",
	     false},
	    {"unknown enumeration value", "EnemyCards/Act 1/Oni/Club.json",
	     R"({"type": "CardBase", "cardName": "Club", "targetType": "everyone"})",
	     "EnemyCards/Act 1/Oni/Club.json: targetType: unknown TargetType \"everyone\"", false},
	    {"enumeration number out of range", "Relics/Bell.json",
	     R"({"type": "RelicHolder", "name": "Bell", "rarity": 10})",
	     "Relics/Bell.json: rarity: Rarity has no value 10", false},
	    {"malformed file", "Relics/Bell.json", R"({"type": "RelicHolder", "name": )",
	     "Relics/Bell.json: malformed JSON", false},
	    {"display position missing", "Battle/GeneralEffects.json",
	     R"({"type": "GeneralEffects", "effects": ["DisplayEffects/Might"]})",
	     "Battle/GeneralEffects.json: effects: the battle shows positions 0 to 37, has 1", false},
	    {"level scaling missing", "Scale/Stats3.json", "",
	     "Scale/Stats3.json: missing: enemy scaling of level 3", false},
	    {"per-level heal table short", "FastLookUp.json",
	     R"({"type": "FastLookUp", "levelHealth": [0, 0.3], "startingDeck": ["Cards/Player Cards/1st Deck/Cut"],
			"startingDeck2": ["Cards/Player Cards/1st Deck/Cut"], "startingRewards": ["Cards/Player Cards/1st Deck/Cut"]})",
	     "FastLookUp.json: levelHealth: needs 5 entries", false},
	    {"act battle missing", "Battles/1Medium1.json", "",
	     "Battle/BattleGuide.json: battleGuide[0]: the map gives act 1 the battle id \"Battles/1Medium1\"",
	     false},
	    {"act table short", "Battle/BattleGuide.json",
	     R"({"type": "MapBattleGuide", "battleGuide": [{"easyBattles": 1, "mediumBattles": 1}]})",
	     "Battle/BattleGuide.json: battleGuide: needs one entry per act (5), has 1", false},
	    {"zero divisor of a relic", "Relics/Bell.json",
	     R"({"type": "RelicHolder", "name": "Bell", "relicEffects": [{"effects": "defenseFromUsedCards", "value": 4}]})",
	     "Relics/Bell.json: relicEffects[0].limit: defenseFromUsedCards counts by its limit", true},
	    {"zero divisor of a card line", "EffectCards/Relics/Guard.json",
	     R"({"type": "CardBase", "cardName": "Guard", "effects": [{"attributeType": "modifyDefense", "value": 0}]})",
	     "EffectCards/Relics/Guard.json: effects[0].value: modifyDefense divides by its value", true},
	    {"zero divisor of the tuning", "FastLookUp.json",
	     R"({"type": "FastLookUp", "soulsForGold": 0, "levelHealth": [0, 0, 0, 0, 0],
			"startingDeck": ["Cards/Player Cards/1st Deck/Cut"], "startingDeck2": ["Cards/Player Cards/1st Deck/Cut"],
			"startingRewards": ["Cards/Player Cards/1st Deck/Cut"]})",
	     "FastLookUp.json: soulsForGold: the soul tally divides gold by it", false},
	    {"no enemy line-up to draw", "Battles/1Bosses.json",
	     R"({"type": "BattleHolder", "enemyGroups": [], "rewards": ["Cards/Player Cards/1st Deck/Cut"]})",
	     "Battles/1Bosses.json: enemyGroups: empty", true},
	    {"no reward card to draw", "Battles/1Bosses.json",
	     R"({"type": "BattleHolder", "enemyGroups": [{"enemies": ["Enemies/Act 1/Scriptables/Oni"]}]})",
	     "Battles/1Bosses.json: rewards: empty", false},
	    {"too few rare cards to draw", "Cards/Player Cards/1st Deck/Rare.json", "",
	     "Cards/Player Cards/1st Deck.json: rare holds 5 cards unlocked at experience 0; the reward draw needs 6",
	     false},
	    {"state without ability cards", "Enemies/Act 1/Scriptables/Oni.json",
	     R"({"type": "Characters", "enemyName": "Oni", "characterState": [{"abilityCards": []}]})",
	     "Enemies/Act 1/Scriptables/Oni.json: characterState[0].abilityCards: empty", true},
	    {"state index out of range", "Enemies/Act 1/Scriptables/Oni.json",
	     R"({"type": "Characters", "enemyName": "Oni", "stateIndex": 1,
			"characterState": [{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}]})",
	     "Enemies/Act 1/Scriptables/Oni.json: stateIndex: names no state (1 states)", true},
	    {"zero health scale", "Scale/Stats2.json", R"({"type": "ScaleStats", "defenseScale": 1})",
	     "Scale/Stats2.json: healthScale: must be above 0", true},
	    {"duplicate card name", "Cards/Special/Cut.json", R"({"type": "CardBase", "cardName": "Cut"})",
	     "Cards/Special/Cut.json: cardName: \"Cut\" is already used by Cards/Player Cards/1st "
	     "Deck/Cut",
	     false},
	    {"missing effect template", "EnemyCards/Act 1/Oni/Club.json",
	     R"({"type": "CardBase", "cardName": "Club", "vfx": "VFX/Attacks/nowhere"})",
	     "EnemyCards/Act 1/Oni/Club.json: vfx: \"VFX/Attacks/nowhere\" names no effect template", false},
	    {"tutorial battle missing", "Battles/Tutorial.json", "", "Battles/Tutorial.json: missing", false},
	    {"tutorial objectives missing", "Tutorial/Objectives.json", "", "Tutorial/Objectives.json: missing", false},
	    {"tutorial opening on turn 2", "Tutorial/Objectives.json",
	     R"({"type": "TutorialScript", "steps": [{"turnNumber": 2, "cards": []}]})",
	     "Tutorial/Objectives.json: steps: objective 0: starts on turn 2, not on turn 1", false},
	    {"effect line of a kind that only ticks", "EffectCards/Relics/Guard.json",
	     R"({"type": "CardBase", "cardName": "Guard", "effects": [{"attributeType": "vulnerable", "value": 1}]})",
	     "EffectCards/Relics/Guard.json: effects[0]: vulnerable does nothing as an effect line", false},
	    {"enemy card acting while announced", "EnemyCards/Act 1/Oni/Club.json",
	     R"({"type": "CardBase", "cardName": "Club", "effects": [{"attributeType": "directDamage", "value": 3}]})",
	     "EnemyCards/Act 1/Oni/Club.json: effects[0]: directDamage would act on the enemy while its intent is "
	     "announced",
	     true},
	    {"reward card without its own upgrade", "Cards/Player Cards/1st Deck/Cut.json",
	     R"({"type": "CardBase", "cardName": "Cut", "improvedCard": "Cards/Player Cards/1st Deck Upgrade/Rare+"})",
	     "Cards/Player Cards/1st Deck/Cut.json: improvedCard: a reward card's upgrade is \"Cards/Player "
	     "Cards/1st Deck Upgrade/Cut+\"",
	     false},
	    {"upgrade not marked", "Cards/Player Cards/1st Deck Upgrade/Cut+.json",
	     R"({"type": "CardBase", "cardName": "Cut+"})",
	     "Cards/Player Cards/1st Deck Upgrade/Cut+.json: upgraded: an upgraded card is marked upgraded", false},
	    {"bullets for the Accursed", "Cards/Player Cards/1st Deck/Cut.json",
	     R"({"type": "CardBase", "cardName": "Cut", "demonicBulletsCost": 1,
			"improvedCard": "Cards/Player Cards/1st Deck Upgrade/Cut+"})",
	     "Cards/Player Cards/1st Deck/Cut.json: demonicBulletsCost: only the Huntress has demonic bullets", false},
	    {"too many related cards", "Cards/Player Cards/1st Deck/Cut.json",
	     R"({"type": "CardBase", "cardName": "Cut", "improvedCard": "Cards/Player Cards/1st Deck Upgrade/Cut+",
			"addCardToPlayer": "Cards/Player Cards/1st Deck/Rare", "addCardsToPlayer": ["Cards/Player Cards/1st Deck/Rare",
			"Cards/Player Cards/1st Deck/Tough", "Cards/Player Cards/1st Deck/Tough"]})",
	     "Cards/Player Cards/1st Deck/Cut.json: addCardsToPlayer: the card zoom shows at most 3 related cards", false},
	    {"infernal bullet of the wrong card", "Cards/Player Cards/2nd Deck/common 0 2nd Deck.json",
	     R"({"type": "CardBase", "cardName": "common 0 2nd Deck",
			"improvedCard": "Cards/Player Cards/2nd Deck Upgrade/common 0 2nd Deck+",
			"effects": [{"attributeType": "addInfernalBullet", "value": 2, "cardToApply": "Cards/Player Cards/1st Deck/Rare"}]})",
	     "Cards/Player Cards/2nd Deck/common 0 2nd Deck.json: effects[0].cardToApply: an infernal bullet is "
	     "\"Stacking Bullet x1\"",
	     true},
	    {"bullet relic in a shared pool", "Relics/Bell.json",
	     R"({"type": "RelicHolder", "name": "Bell", "relicEffects": [{"effects": "bulletPerTurn", "value": 1}]})",
	     "Relics/Bell.json: relicEffects[0]: bullet effects stay in the loadout rarities", false},
	    {"relic kind without a rule", "Relics/Bell.json",
	     R"({"type": "RelicHolder", "name": "Bell", "activeRelicEffects": [{"effects": "absorbDamage", "value": 1}]})",
	     "Relics/Bell.json: activeRelicEffects[0]: absorbDamage does nothing", false},
	    {"relic picture missing", "Relics/Bell.json",
	     R"({"type": "RelicHolder", "name": "Bell", "icon": "Sprites/Icons/Relics/no-such-icon"})",
	     "Relics/Bell.json: icon: \"Sprites/Icons/Relics/no-such-icon\" names no picture; the missing-art "
	     "stand-in is shown",
	     false},
	    {"summon without the card it loads", "EnemyCards/Act 1/Oni/Club.json",
	     R"({"type": "CardBase", "cardName": "Club", "effects": [{"attributeType": "summon", "value": 1}]})",
	     "Enemies/Act 1/Scriptables/Oni.json: characterState: summon loads ability card [0][3]", true},
	    {"state change past the states", "EnemyCards/Act 1/Oni/Club.json",
	     R"({"type": "CardBase", "cardName": "Club", "effects": [{"attributeType": "changeState", "value": 2}]})",
	     "Enemies/Act 1/Scriptables/Oni.json: characterState: changeState moves to state 2", true},
	    {"enemy starting in a later state", "Enemies/Act 1/Scriptables/Oni.json",
	     R"({"type": "Characters", "enemyName": "Oni", "stateIndex": 1, "characterState": [
			{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}, {"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}]})",
	     "Enemies/Act 1/Scriptables/Oni.json: stateIndex: every enemy starts in state 0", true},
	    {"battle of an act meeting another act's enemies", "Battles/2Easy9.json",
	     R"({"type": "BattleHolder", "enemyGroups": [{"enemies": ["Enemies/Act 1/Scriptables/Oni"]}],
			"rewards": ["Cards/Player Cards/1st Deck/Cut"]})",
	     "Battles/2Easy9.json: enemyGroups[0].enemies[0]: a battle of act 2 meets the enemies of that act", false},
	    {"act with too few battles for the map", "Battle/BattleGuide.json",
	     R"({"type": "MapBattleGuide", "battleGuide": [
			{"easyBattles": 3, "mediumBattles": 2}, {"easyBattles": 4, "mediumBattles": 4},
			{"easyBattles": 4, "mediumBattles": 4}, {"easyBattles": 4, "mediumBattles": 4},
			{"easyBattles": 1, "mediumBattles": 3}]})",
	     "Battle/BattleGuide.json: battleGuide[0]: the map's later positions start at battle 3", false},
	    {"unknown scripted action", SCRIPTED, Scripted(R"({"action": "BanCardType", "argument": "Attributes/CardTypes/Attack"},
			{"action": "Summon", "argument": "Enemies/Act 1/Scriptables/Oni"})"),
	     "Enemies/Act 1/Scriptables/Weaver.json: characterEvent.myEvents[0].myEvent[1].action: unknown action \"Summon\"",
	     false},
	    {"scripted argument of the wrong kind", SCRIPTED, Scripted(R"({"action": "SetControllerHealth", "argument": 1.5})"),
	     "Weaver.json: characterEvent.myEvents[0].myEvent[0].argument: expected a whole number, got 1.5", false},
	    {"an act-table list of two cards", "Acts/ActTables.json",
	     ActTables(R"({"effects": ["Cards/Player Cards/1st Deck/Cut", "Cards/Player Cards/1st Deck/Cut"]})"),
	     "effectsForCorruption[0].effects[0].effects: holds 2 cards", false},
	    {"an empty band", "Acts/ActTables.json",
	     ActTables(R"({"effects": []})", R"("from": 10, "to": 5)"), "effectsForCorruption[0]: from above to", false},
	    {"a band card naming nothing", "Acts/ActTables.json",
	     ActTables(R"({"playerEffects": ["EffectCards/Nothing", "Cards/Player Cards/1st Deck/Cut",
	         "Cards/Player Cards/1st Deck/Cut", "Cards/Player Cards/1st Deck/Cut", "Cards/Player Cards/1st Deck/Cut"]})"),
	     "playerEffects[0]: \"EffectCards/Nothing\" names no asset", false},
	    {"a corruption level out of range", "Acts/SoulTable.json",
	     R"({"type": "SoulTable", "soulEffects": [{"requiredLevel": 21}]})", "soulEffects[0].requiredLevel", false},
	    {"no soul table", "Acts/SoulTable.json", "", "Acts/SoulTable.json: missing", false},
	    {"scripted argument missing", SCRIPTED, Scripted(R"({"action": "BanCardType"})"),
	     "Weaver.json: characterEvent.myEvents[0].myEvent[0].argument: missing: BanCardType takes the resource path "
	     "of a card type tag",
	     false},
	    {"scripted argument where none is taken", SCRIPTED, Scripted(R"({"action": "Leech", "argument": 3})"),
	     "Weaver.json: characterEvent.myEvents[0].myEvent[0].argument: Leech takes no argument", false},
	    {"scripted argument naming nothing", SCRIPTED,
	     Scripted(R"({"action": "CreateSummonedController", "argument": "Enemies/Act 1/Scriptables/Nobody"})"),
	     "Weaver.json: characterEvent.myEvents[0].myEvent[0].argument: \"Enemies/Act 1/Scriptables/Nobody\" names no "
	     "asset",
	     true},
	    {"scripted argument of the wrong type", SCRIPTED,
	     Scripted(R"({"action": "ApplyCard", "argument": "Enemies/Act 1/Scriptables/Oni"})"),
	     "Weaver.json: characterEvent.myEvents[0].myEvent[0].argument: \"Enemies/Act 1/Scriptables/Oni\" is not a "
	     "loadable CardBase",
	     true},
	};

	for (const FaultCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new root for each row, so a file deleted or spoiled for one fault is whole again for
		// the next.
		Testing::TempResourceRoot root;
		WriteValidContent(root);
		if (c.text.empty())
		{
			std::filesystem::remove(root.Path() / c.file);
			// The file was removed on disk, not through the root or Resources, so Reset follows to
			// drop what Resources may still know of it. The other branch goes through root.Write
			// and makes no such call here.
			Resources::Reset();
		}
		else
			root.Write(c.file, c.text);
		Engine::LogCapture log(true);
		const std::vector<ContentProblem> problems = ContentValidator::Validate();
		// Exactly one: a fault must not bring follow-up reports from the assets that refer to the
		// broken one. The ASSERT also guards index 0 below, since an empty list ends the test
		// here.
		ASSERT_EQ(problems.size(), 1u) << Describe(problems);
		EXPECT_NE(problems[0].ToString().find(c.expected), std::string::npos) << problems[0].ToString();
		EXPECT_EQ(problems[0].leaveOut, c.leaveOut);
	}
}

// An event that would play unsafely is reported once, at the field, and left out of the game.
TEST(ContentValidator, ChecksTheRulesOfEvents)
{
	const char *file = "Events/Shrine.json";
	// Where a row uses EventWith, the first argument is the option replaced and so the index
	// expected in the report. The gamble row shows the stake rule in numbers: it asks for 5 gold
	// with a baseCost of 10, where the valid option asks for 10. The row for a battle in a
	// subfolder writes a battle with a line-up and a reward, and leaves its expected text empty;
	// the loop supplies the rest.
	const FaultCase cases[] = {
	    {"no options", file, R"({"type": "EventHolder", "name": "Shrine", "options": []})", "options: empty", true},
	    {"all of the above not last", "Events/Garden.json",
	     R"({"type": "EventHolder", "name": "Garden", "options": [{"header": "Both", "allTheAboveOptions": true},
			{"header": "Sit", "gold": {"gold": true, "positivePercentage": 100, "positiveValue": 20}}]})",
	     "options[0].allTheAboveOptions: \"all of the above\" comes last", true},
	    {"all of the above beside a gamble", "Events/Garden.json",
	     R"({"type": "EventHolder", "name": "Garden", "options": [
			{"header": "Dice", "goldRequired": 10, "gambling": {"gambling": true, "baseCost": 10}},
			{"header": "Both", "allTheAboveOptions": true}]})",
	     "options[1].allTheAboveOptions: \"all of the above\" stands beside gold, health and relic options only; "
	     "options[0] is not one",
	     true},
	    {"a gamble that does not ask for its stake", file,
	     EventWith(1, R"({"header": "Dice", "goldRequired": 5, "gambling": {"gambling": true, "baseCost": 10}})"),
	     "options[1].goldRequired: a gamble asks for its stake: goldRequired 5, baseCost 10", true},
	    {"a battle below the top folder", "Battles/Sub/Fight.json",
	     R"({"type": "BattleHolder", "enemyGroups": [{"enemies": ["Enemies/Act 1/Scriptables/Oni"]}],
			"rewards": ["Cards/Player Cards/1st Deck/Cut"]})",
	     "", true},
	    {"a fixed relic the holder may take again", file,
	     EventWith(0, R"({"header": "Ring", "relic": {"relic": true, "relics": [{"relic": "Relics/Mirror"}]}})"),
	     "options[0].relic.relics[0].relic: an option giving a fixed relic lists it in dontPossessTheseRelics", true},
	    {"a relic that is not there", file,
	     EventWith(0, R"({"header": "Ring", "relic": {"relic": true, "randomRelic": 50, "relics": [{"relic": "Relics/Gong"}]}})"),
	     "options[0].relic.relics[0].relic: \"Relics/Gong\" names no asset of its kind", true},
	    {"a fixed card", file,
	     EventWith(3, R"({"header": "Gift", "card": {"card": true, "playerSelectCard": true,
			"cards": [{"cardBase": "Cards/Player Cards/1st Deck/Cut"}]}})"),
	     "options[3].card.cards: a fixed card is not in the character's folder", true},
	    {"a draw from the pending rewards", file, EventWith(3, R"({"header": "Gift", "card": {"card": true}})"),
	     "options[3].card: the draw from the pending rewards is shared by both characters", true},
	};
	for (const FaultCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		Testing::TempResourceRoot root;
		WriteValidContent(root);
		root.Write(c.file, c.text);
		// The rule concerns an event's use of such a battle, so writing the battle is not enough.
		// This row also rewrites Shrine, making its option 2 name Battles/Sub/Fight, and the
		// problem is then found in the event.
		if (std::string(c.file).starts_with("Battles/Sub"))
			root.Write(file, EventWith(2, R"({"header": "Fight", "battle": {"battle": true,
				"battles": [{"battleHolder": "Battles/Sub/Fight"}]}})"));
		Engine::LogCapture log(true);
		const std::vector<ContentProblem> problems = ContentValidator::Validate();
		ASSERT_EQ(problems.size(), 1u) << Describe(problems);
		// Empty text marks the subfolder battle, whose report is at option 2, the one rewritten
		// above.
		const std::string expected = *c.expected ? c.expected
		                                         : "options[2].battle.battles[0].battleHolder: the battle is played as";
		EXPECT_NE(problems[0].ToString().find(expected), std::string::npos) << problems[0].ToString();
		// This holds for the subfolder row as well: its own file is a battle, but the report names
		// the event that refers to it.
		EXPECT_TRUE(problems[0].file.starts_with("Events/")) << problems[0].file;
		EXPECT_EQ(problems[0].leaveOut, c.leaveOut);
	}
}

// A card's sound names an event of the audio banks; a name no bank has is reported once, with the
// card's file and field, and the card stays.
TEST(ContentValidator, ReportsASoundEventNoBankHas)
{
	Testing::TempResourceRoot root;
	WriteValidContent(root);
	// One bank with one event. The card below names it correctly in CharaAnimAudio and misspells
	// it in UpgradedCardDamage, so a single problem shows that the first field was matched and the
	// second was checked too. The clip list is empty, which is no problem here.
	root.Write("Audio/Banks/Combat.json", R"({"type": "AudioBank", "name": "Combat",
		"events": {"Slash_Play": {"clips": []}}})");
	root.Write("EnemyCards/Act 1/Oni/Club.json", R"({"type": "CardBase", "cardName": "Club", "targetType": "enemy",
		"CharaAnimAudio": "Slash_Play", "UpgradedCardDamage": "Slash_Paly"})");
	Engine::LogCapture log(true);
	const std::vector<ContentProblem> problems = ContentValidator::Validate();
	ASSERT_EQ(problems.size(), 1u) << Describe(problems);
	// Compared in full, unlike the substring matches of the tables, so a change of wording in the
	// validator shows up here.
	EXPECT_EQ(problems[0].ToString(), "EnemyCards/Act 1/Oni/Club.json: UpgradedCardDamage: \"Slash_Paly\" "
	                                  "names no sound event of the audio banks; nothing is heard");
	EXPECT_FALSE(problems[0].leaveOut);
}

// At the game's start a fault is logged once and the faulty asset is left out; the rest stays.
TEST(ContentValidator, CheckAtStartReportsOnceAndLeavesOut)
{
	Testing::TempResourceRoot root;
	WriteValidContent(root);
	// This fault takes the battle out of the game, while the relic's unknown rarity below is
	// reported and the relic kept. Together they show both outcomes in a single start.
	root.Write(
	    "Battles/1Bosses.json",
	    R"({"type": "BattleHolder", "enemyGroups": [], "rewards": ["Cards/Player Cards/1st Deck/Cut"]})");
	root.Write("Relics/Broken.json", R"({"type": "RelicHolder", "name": "Broken", "rarity": "shiny"})");
	Engine::LogCapture log(true);
	// Counts the problems found, one for each of the two files, though just one asset is left out.
	EXPECT_EQ(ContentValidator::CheckAtStart(), 2);
	EXPECT_EQ(log.CountContaining("Battles/1Bosses.json: enemyGroups: empty"), 1u);
	EXPECT_EQ(log.CountContaining("Relics/Broken.json: rarity: unknown Rarity"), 1u);
	// After the check a load of the left-out battle gives null, even though its file is still in
	// the root. Callers of Load have to allow for that.
	EXPECT_EQ(Resources::Load<BattleHolder>("Battles/1Bosses"), nullptr);
	EXPECT_NE(Resources::Load<BattleHolder>("Battles/1Easy1"), nullptr);
	// A bad field keeps the asset with its default; it was reported all the same.
	EXPECT_NE(Resources::Load<RelicHolder>("Relics/Broken"), nullptr);
}

// An enemy whose script does not read, or names what is not there, is left out whole: playing it
// with half a script would fire differently from what was written.
TEST(ContentValidator, AnEnemyWithABrokenScriptIsLeftOut)
{
	Testing::TempResourceRoot root;
	WriteValidContent(root);
	// Weaver fails on an unknown action name. Hatcher, next, has a known action but a
	// conditionCard for which no file was written. Keeper has no fault and shows that a full
	// script is read.
	root.Write(SCRIPTED, Scripted(R"({"action": "Explode", "argument": 5})"));
	root.Write("Enemies/Act 1/Scriptables/Hatcher.json", R"({"type": "Characters", "enemyName": "Hatcher",
		"characterState": [{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}],
		"characterEvent": {"myEvents": [{"whenToCheck": "start", "conditionCard": "EnemyCards/Act 1/Oni/Bite",
			"myEvent": [{"action": "Leech"}]}]}})");
	// The script mixes the two kinds of argument read back below: a path for
	// CreateSummonedController and a number for RearrangeSummoned.
	root.Write("Enemies/Act 1/Scriptables/Keeper.json", R"({"type": "Characters", "enemyName": "Keeper",
		"characterState": [{"abilityCards": ["EnemyCards/Act 1/Oni/Club"]}],
		"characterEvent": {"unique": true, "myEvents": [{"whenToCheck": "startOfTurn", "tag": "summon",
			"myEvent": [{"action": "CreateSummonedController", "argument": "Enemies/Act 1/Scriptables/Oni"},
			            {"action": "RearrangeSummoned", "argument": 0.5}]}]}})");
	Engine::LogCapture log(true);
	// Keeper adds nothing to the count, so the two problems belong to Weaver and Hatcher.
	EXPECT_EQ(ContentValidator::CheckAtStart(), 2);
	EXPECT_EQ(log.CountContaining("Weaver.json: characterEvent.myEvents[0].myEvent[0].action: unknown action"), 1u);
	EXPECT_EQ(log.CountContaining("Hatcher.json: characterEvent.myEvents[0].conditionCard"), 1u);
	EXPECT_EQ(Resources::Load<Characters>("Enemies/Act 1/Scriptables/Weaver"), nullptr);
	EXPECT_EQ(Resources::Load<Characters>("Enemies/Act 1/Scriptables/Hatcher"), nullptr);
	const Characters *keeper = Resources::Load<Characters>("Enemies/Act 1/Scriptables/Keeper");
	ASSERT_NE(keeper, nullptr);
	// characterEvent is optional, so it is asserted before being dereferenced; the size checks
	// below guard the indexing in the same way.
	ASSERT_TRUE(keeper->characterEvent.has_value());
	EXPECT_TRUE(keeper->characterEvent->unique);
	ASSERT_EQ(keeper->characterEvent->myEvents.size(), 1u);
	const MyEvents &event = keeper->characterEvent->myEvents[0];
	EXPECT_EQ(event.whenToCheck, WhenToCheck::startOfTurn);
	EXPECT_EQ(event.tag, AttributeType::summon);
	ASSERT_EQ(event.myEvent.size(), 2u);
	EXPECT_EQ(event.myEvent[0].action, EventActionKind::CreateSummonedController);
	// The path given as argument has become a reference that reaches the shared Oni asset itself,
	// not a copy.
	EXPECT_EQ(event.myEvent[0].enemy.Get(), Resources::Load<Characters>("Enemies/Act 1/Scriptables/Oni"));
	// The action decides which member carries the argument: enemy for the summoned controller,
	// number for the rearranging.
	EXPECT_EQ(event.myEvent[1].action, EventActionKind::RearrangeSummoned);
	EXPECT_FLOAT_EQ(event.myEvent[1].number, 0.5f);
}
