/*
 * Checks how JSON records turn into content objects, and what happens to a record that is wrong in
 * part. The tests write files under a temporary root, load them by path without the .json ending
 * and read the fields. A bad field costs that field or that line while the asset still loads, but
 * a card without its cardName does not load at all. Findings are read from Resources::Problems and
 * from the captured log. Loaded assets are shared and const, so changes go to a clone, as the last
 * test shows.
 */
#include "content/Attribute.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/EventHolder.h"
#include "content/FastLookUp.h"
#include "content/GameAchievements.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "content/ScaleStats.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Engine::Resources;

// A record with nothing but its identity has every default of a newly created asset.
TEST(ContentLoading, MissingFieldsKeepTheirDefaults)
{
	Testing::TempResourceRoot root;
	// The two inner lines give their kind and nothing else, so the defaults of an effect and of a
	// status effect can be read as well as the card's.
	root.Write("Cards/Bare.json", R"({"type": "CardBase", "cardName": "Bare",
		"effects": [{"attributeType": "defense"}], "statusEffects": [{"attributeType": "weakness"}]})");
	root.Write("Relics/Bare.json", R"({"type": "RelicHolder", "name": "Bare"})");
	root.Write("Enemies/Bare.json", R"({"type": "Characters", "enemyName": "Bare"})");
	root.Write("Scale/Stats1.json", R"({"type": "ScaleStats"})");
	root.Write("FastLookUp.json", R"({"type": "FastLookUp"})");
	root.Write("Improvements/Bare.json", R"({"type": "ImprovementHolder", "name": "Bare"})");
	root.Write("Battles/Bare.json", R"({"type": "BattleHolder"})");
	Engine::LogCapture log(true);

	const CardBase *card = Resources::Load<CardBase>("Cards/Bare");
	ASSERT_NE(card, nullptr);
	EXPECT_EQ(card->onPlayAnim, "attack");
	EXPECT_FLOAT_EQ(card->animBlendValue, 0.2f);
	EXPECT_EQ(card->cinematicAnim, -1);
	EXPECT_EQ(card->targetType, TargetType::self);
	EXPECT_EQ(card->rarity, Rarity::common);
	EXPECT_EQ(card->storeCardCost, 1);
	EXPECT_EQ(card->actualUpgrade, 2);
	EXPECT_EQ(card->cardCost, 0);
	EXPECT_FALSE(card->cardType.IsSet());
	EXPECT_TRUE(card->intent.empty() && card->conditions.empty() && card->rankTypeCondition.empty());
	ASSERT_EQ(card->effects.size(), 1u);
	EXPECT_EQ(card->effects[0].value, 0);
	EXPECT_FALSE(card->effects[0].showEffectOnLoad);
	ASSERT_EQ(card->statusEffects.size(), 1u);
	EXPECT_EQ(card->statusEffects[0].life, 3);
	EXPECT_FLOAT_EQ(card->statusEffects[0].value, 0);
	// The status line in the record names weakness, so the default kind is read from an object
	// built here.
	EXPECT_EQ(StatusEffect().attributeType, AttributeType::dmg_health);

	const RelicHolder *relic = Resources::Load<RelicHolder>("Relics/Bare");
	ASSERT_NE(relic, nullptr);
	EXPECT_EQ(relic->storeRelicCost, 30);
	EXPECT_EQ(relic->rarity, Rarity::common);
	EXPECT_FALSE(relic->disabled);

	const Characters *enemy = Resources::Load<Characters>("Enemies/Bare");
	ASSERT_NE(enemy, nullptr);
	EXPECT_EQ(enemy->rankType, RankType::common);
	EXPECT_EQ(enemy->attackType, AttackType::magicRange);
	// An enemy without states has nothing for its state index to name, and currentState answers
	// null instead of indexing the empty list.
	EXPECT_EQ(enemy->currentState(), nullptr);

	// The record was written as Scale/Stats1.json, so this load also pins the path that
	// PathForLevel builds for level 1.
	const ScaleStats *scale = Resources::Load<ScaleStats>(ScaleStats::PathForLevel(1));
	ASSERT_NE(scale, nullptr);
	EXPECT_FLOAT_EQ(scale->healthScale, 0);
	EXPECT_FLOAT_EQ(scale->dmgMultiplier, 1);
	EXPECT_EQ(scale->criticalMultiplier, 2);
	EXPECT_FLOAT_EQ(scale->criticalRate, 0.05f);

	const FastLookUp *tuning = Resources::Load<FastLookUp>("FastLookUp");
	ASSERT_NE(tuning, nullptr);
	EXPECT_EQ(tuning->startingPlayerHealth, 80);
	EXPECT_EQ(tuning->experiencePerLevel, 500);
	EXPECT_EQ(tuning->maxExperience, 50000);
	// The four probabilities add up to 100 by default: 3 + 25 + 55 + 17.
	EXPECT_EQ(tuning->treasureProbability, 3);
	EXPECT_EQ(tuning->merchantProbability, 25);
	EXPECT_EQ(tuning->unknownProbability, 55);
	EXPECT_EQ(tuning->enemyProbability, 17);
	EXPECT_EQ(tuning->soulsForCompleteNodes, 3);
	EXPECT_EQ(tuning->soulsForEnemiesSlain, 1);
	EXPECT_EQ(tuning->soulsForElitesSlain, 10);
	EXPECT_EQ(tuning->soulsForBossesSlain, 25);
	EXPECT_EQ(tuning->soulsForFinalBossSlain, 75);
	EXPECT_EQ(tuning->soulsForGold, 2);
	EXPECT_EQ(tuning->soulsForRelics, 10);
	EXPECT_FLOAT_EQ(tuning->cardScalePreview, 2);
	EXPECT_EQ(FastLookUp::singleton(), tuning);

	const ImprovementHolder *improvement = Resources::Load<ImprovementHolder>("Improvements/Bare");
	ASSERT_NE(improvement, nullptr);
	EXPECT_EQ(improvement->actualTier, -1);
	EXPECT_FALSE(improvement->IsBought());
	// The key is the name, a slash and the number passed in, so renaming an improvement changes
	// its keys.
	EXPECT_EQ(improvement->SaveKey(2), "Bare/2");

	EXPECT_NE(Resources::Load<BattleHolder>("Battles/Bare"), nullptr);
	// Fields left out are not faults: seven records with barely anything in them give no problem.
	EXPECT_TRUE(Resources::Problems().empty());

	const EventHolder::EventOption option;
	EXPECT_FALSE(option.gold.gold || option.health.health || option.relic.relic || option.card.card);
	EXPECT_TRUE(option.relic.relics.empty() && option.requiredRelic.empty());
}

TEST(ContentLoading, EnumerationsByNameOrNumber)
{
	Testing::TempResourceRoot root;
	// Numbers stand for the enumeration's values: rarity 2 is rare, rank 1 is elite and attribute
	// 80 is poison, so renumbering an enumeration changes the meaning of such records. Names and
	// numbers may be mixed in one list. The effect value "4" in quotes is read as the number 4.
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A", "targetType": "group_enemy",
		"rarity": 2, "rankTypeCondition": ["boss", 1],
		"effects": [{"attributeType": "bleeding", "value": 3}, {"attributeType": 80, "value": "4"}]})");
	Engine::LogCapture log(true);
	const CardBase *card = Resources::Load<CardBase>("Cards/A");
	ASSERT_NE(card, nullptr);
	EXPECT_EQ(card->targetType, TargetType::group_enemy);
	EXPECT_EQ(card->rarity, Rarity::rare);
	EXPECT_EQ(card->rankTypeCondition, (std::vector<RankType>{RankType::boss, RankType::elite}));
	ASSERT_EQ(card->effects.size(), 2u);
	EXPECT_EQ(card->effects[0].attributeType, AttributeType::bleeding);
	EXPECT_EQ(card->effects[1].attributeType, AttributeType::poison);
	EXPECT_EQ(card->effects[1].value, 4);
	EXPECT_TRUE(Resources::Problems().empty());
}

// Decision: an effect number that does not parse is reported with the fixed text and that line
// is skipped; the card keeps its other lines.
TEST(ContentLoading, UnparsableEffectNumberSkipsTheLine)
{
	Testing::TempResourceRoot root;
	// The bad line stands in the middle: dmg_health keeps index 0, and heal moves from 2 to 1 once
	// the line is skipped.
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A",
		"effects": [{"attributeType": "dmg_health", "value": 6}, {"attributeType": "defense", "value": "six"},
		            {"attributeType": "heal", "value": 2}]})");
	Engine::LogCapture log(true);
	const CardBase *card = Resources::Load<CardBase>("Cards/A");
	ASSERT_NE(card, nullptr);
	ASSERT_EQ(card->effects.size(), 2u);
	EXPECT_EQ(card->effects[0].attributeType, AttributeType::dmg_health);
	EXPECT_EQ(card->effects[1].attributeType, AttributeType::heal);
	EXPECT_EQ(log.CountContaining("String cannot be converted to an integer: six"), 1u);
	ASSERT_EQ(Resources::Problems().size(), 1u);
	// The report gives the index in the file, which is 1, although the loaded list now holds heal
	// at that index.
	EXPECT_NE(Resources::Problems()[0].find("Cards/A.json: effects[1].value"), std::string::npos);
}

// Decision: a reference that would leave the resource root is refused and reported.
TEST(ContentLoading, PathsEscapingTheRootAreRefused)
{
	Testing::TempResourceRoot root;
	// One reference climbs out with two dots and one is absolute; both are refused. Cards/B is
	// kept though no file was written for it, since a reference holds a path and loading the card
	// does not need its target.
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A", "improvedCard": "../outside/B",
		"addCardsToPlayer": ["Cards/B", "/etc/passwd"]})");
	Engine::LogCapture log(true);
	const CardBase *card = Resources::Load<CardBase>("Cards/A");
	ASSERT_NE(card, nullptr);
	EXPECT_FALSE(card->improvedCard.IsSet());
	ASSERT_EQ(card->addCardsToPlayer.size(), 1u);
	EXPECT_EQ(card->addCardsToPlayer[0].Path(), "Cards/B");
	// Counted before the direct load below, so the 2 covers just the card's own references.
	EXPECT_EQ(log.CountContaining("refused resource path"), 2u);
	EXPECT_EQ(Resources::Load<CardBase>("../outside/B"), nullptr);
}

TEST(ContentLoading, BadValuesAreReportedByField)
{
	Testing::TempResourceRoot root;
	// Five faults in one record. The 1.5 is not rounded: cardCost falls back to 0, as retain does
	// to false and rarity to common. The misspelt cardCots is reported as unknown, and the effect
	// line with a fractional value is dropped.
	root.Write("Cards/A.json", R"({"type": "CardBase", "cardName": "A", "cardCost": 1.5, "retain": "yes",
		"rarity": "legendary", "cardCots": 2, "effects": [{"attributeType": "dmg_health", "value": 1.5}]})");
	root.Write("Cards/Nameless.json", R"({"type": "CardBase", "cardCost": 1})");
	Engine::LogCapture log(true);
	const CardBase *card = Resources::Load<CardBase>("Cards/A");
	ASSERT_NE(card, nullptr);
	EXPECT_EQ(card->cardCost, 0);
	EXPECT_FALSE(card->retain);
	EXPECT_EQ(card->rarity, Rarity::common);
	EXPECT_TRUE(card->effects.empty());
	EXPECT_EQ(Resources::Load<CardBase>("Cards/Nameless"), nullptr);

	const std::vector<std::string> expected = {
	    "cardCost: expected a whole number",
	    "retain: expected true or false",
	    "rarity: unknown Rarity \"legendary\"",
	    "cardCots: unknown field",
	    "effects[0].value: expected a whole number",
	    "Cards/Nameless.json: cardName: missing"};
	const std::vector<std::string> &problems = Resources::Problems();
	// Five texts belong to the first card and one to the nameless one. The equal sizes rule out
	// extra reports, and the loop then finds each text once in the log.
	EXPECT_EQ(problems.size(), expected.size());
	for (const std::string &text : expected)
		EXPECT_EQ(log.CountContaining(text), 1u) << text;
}

// The shared instance is one object for every holder; a clone is a deep copy of embedded lines
// that leaves the shared asset unchanged, while its references still name the same assets.
TEST(ContentLoading, ClonesLeaveTheSharedAssetUnchanged)
{
	Testing::TempResourceRoot root;
	root.Write("Attributes/Attack.json", R"({"type": "Attribute"})");
	root.Write("Cards/Cut.json", R"({"type": "CardBase", "cardName": "Cut", "cardCost": 2,
		"cardType": "Attributes/Attack", "initialValues": [1, 2],
		"effects": [{"attributeType": "dmg_health", "value": 6}],
		"statusEffects": [{"attributeType": "vulnerable", "value": 0.5, "life": 2}]})");
	// The same card twice in one state gives two references that must reach one object, and gives
	// the rotation below a second place to move to.
	root.Write("Enemies/Oni.json", R"({"type": "Characters", "enemyName": "Oni",
		"characterState": [{"abilityCards": ["Cards/Cut", "Cards/Cut"]}]})");
	root.Write("Battles/B.json",
	           R"({"type": "BattleHolder", "enemyGroups": [{"enemies": ["Enemies/Oni"]}]})");

	const CardBase *shared = Resources::Load<CardBase>("Cards/Cut");
	ASSERT_NE(shared, nullptr);
	const Characters *enemy = Resources::Load<Characters>("Enemies/Oni");
	const BattleHolder *battle = Resources::Load<BattleHolder>("Battles/B");
	ASSERT_TRUE(enemy && battle);
	// Every holder reaches the same object.
	EXPECT_EQ(enemy->characterState[0].abilityCards[0].Get(), shared);
	EXPECT_EQ(enemy->characterState[0].abilityCards[1].Get(), shared);
	EXPECT_EQ(battle->enemyGroups[0].enemies[0].Get(), enemy);
	EXPECT_EQ(Resources::Load<CardBase>("Cards/Cut"), shared);

	std::shared_ptr<CardBase> copy = Resources::Clone(*shared);
	// The changes touch a plain number, fields inside both kinds of lines and the length of a
	// list, so a copy sharing storage with the asset at one of these levels would fail the checks
	// below.
	copy->cardCost = 0;
	copy->effects[0].value = 99;
	copy->statusEffects[0].life = 9;
	copy->initialValues.push_back(3);
	EXPECT_EQ(shared->cardCost, 2);
	EXPECT_EQ(shared->effects[0].value, 6);
	EXPECT_EQ(shared->statusEffects[0].life, 2);
	EXPECT_EQ(shared->initialValues.size(), 2u);
	EXPECT_EQ(copy->cardType.Get(), shared->cardType.Get());
	// The tag's record has no name of its own; Attack comes from the end of its path.
	EXPECT_TRUE(copy->IsType("Attack"));

	// A combatant's copy of an enemy moves its own rotation only.
	std::shared_ptr<Characters> own = Resources::Clone(*enemy);
	// The first call plays index 0 and moves the copy's index to 1, while the shared enemy stays
	// at 0. No draw function is needed for a state played in order.
	EXPECT_EQ(own->GetAbilityToPlay(nullptr), shared);
	EXPECT_EQ(own->characterState[0].abilityIndex, 1);
	EXPECT_EQ(enemy->characterState[0].abilityIndex, 0);
}
