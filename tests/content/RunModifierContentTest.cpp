// The shipped content of the run modifiers: the soul store's improvements, the corruption table and
// the act-progress tables, against what the game promises for them.
#include "content/ActTables.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/EnumTable.h"
#include "content/ImprovementHolder.h"
#include "content/SoulTable.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Rivo;
using Engine::Resources;

namespace
{

class RunModifierContent : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RegisterContentTypes();
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
	}
	void TearDown() override { Resources::Reset(); }
};

// One card's first effect line as "kind value", or "kind value option".
std::string FirstLine(const CardBase *card)
{
	if (!card || card->effects.empty())
		return "none";
	const AttributeHolder &line = card->effects.front();
	std::string text = std::string(EnumName(line.attributeType)) + " " + std::to_string(line.value);
	if (!line.description.empty())
		text += " " + line.description;
	return text;
}

std::string Lines(const std::vector<Engine::AssetRef<CardBase>> &cards)
{
	std::string text;
	for (const Engine::AssetRef<CardBase> &card : cards)
		for (const AttributeHolder &line : card.Get() ? card->effects : std::vector<AttributeHolder>())
			text += (text.empty() ? "" : ", ") + std::string(EnumName(line.attributeType)) + " " +
			        std::to_string(line.value) + (line.description.empty() ? "" : " " + line.description);
	return text;
}

} // namespace

// The store sells nine improvements; each tier's card says its bonus in its first effect line,
// and the tier's price is in souls.
TEST_F(RunModifierContent, TheNineImprovements)
{
	struct Expected
	{
		std::vector<std::string> lines;
		std::vector<int> costs;
		bool infinite;
		std::string icon;
	};
	const std::map<std::string, Expected> expected = {
	    {"+ 5hp", {{"soulHealth 5", "soulHealth 10", "soulHealth 15"}, {80, 200, 400}, false, "heart-plus"}},
	    {"+5% souls", {{"soulCollection 5", "soulCollection 10", "soulCollection 15"}, {100, 250, 500}, false, "soul"}},
	    {"Sharpened Resolve", {{"soulDmg 3", "soulDmg 6", "soulDmg 10"}, {150, 350, 700}, false, "sword-brandish"}},
	    {"Opening Breath", {{"soulCards 1", "soulCards 2"}, {120, 300}, false, "card-draw"}},
	    {"Steady Hand", {{"soulCardsForTurn 1"}, {900}, false, "stack"}},
	    {"Inner Fire", {{"soulAp 1"}, {1200}, false, "sun"}},
	    {"Battle Meditation", {{"soulHealing 3", "soulHealing 6", "soulHealing 9"}, {100, 250, 500}, false, "meditation"}},
	    {"Ancestor's Gift", {{"soulRelics 1", "soulRelics 2", "soulRelics 3"}, {150, 350, 700}, false, "relic-blade"}},
	    {"+5% Endless Damage", {{"none"}, {300}, true, "burning-skull"}},
	};
	const std::vector<ImprovementHolder *> shipped = Resources::LoadAll<ImprovementHolder>(ImprovementHolder::FOLDER);
	ASSERT_EQ(shipped.size(), expected.size());
	int total = 0;
	for (const ImprovementHolder *improvement : shipped)
	{
		SCOPED_TRACE(improvement->name);
		const auto found = expected.find(improvement->name);
		ASSERT_NE(found, expected.end());
		const Expected &e = found->second;
		EXPECT_EQ(improvement->actualTier, -1);
		EXPECT_EQ(improvement->infinite, e.infinite);
		EXPECT_EQ(improvement->image, "Sprites/Icons/Improvements/" + e.icon);
		ASSERT_EQ(improvement->tiers.size(), e.costs.size());
		for (std::size_t t = 0; t < improvement->tiers.size(); ++t)
		{
			const ImprovementHolder::Tier &tier = improvement->tiers[t];
			EXPECT_EQ(tier.cost, e.costs[t]);
			ASSERT_FALSE(tier.improvements.empty());
			EXPECT_EQ(FirstLine(tier.improvements.front().Get()), e.lines[t]) << "tier " << t;
			// Cards that stay in the improvement folder, never offered anywhere.
			EXPECT_EQ(tier.improvements.front().Path().rfind("EffectCards/Improvements/", 0), 0u);
			EXPECT_EQ(tier.improvements.front()->rarity, Rarity::created);
			total += tier.cost;
		}
		// Statuses are cleared at every battle start; only the endless card is one, and it ticks
		// when it is applied.
		const CardBase *first = improvement->tiers.front().improvements.front().Get();
		if (e.infinite)
		{
			EXPECT_DOUBLE_EQ(improvement->valueModifier, 0.05f);
			ASSERT_EQ(first->statusEffects.size(), 1u);
			const StatusEffect &status = first->statusEffects.front();
			EXPECT_EQ(status.attributeType, AttributeType::dmg_multiplier);
			EXPECT_FLOAT_EQ(status.value, 1.05f);
			EXPECT_FLOAT_EQ(status.valueToCompare, 9999);
			EXPECT_TRUE(status.ticksPlayedTurn);
		}
		else
			for (const ImprovementHolder::Tier &tier : improvement->tiers)
				for (const Engine::AssetRef<CardBase> &card : tier.improvements)
					EXPECT_TRUE(card->statusEffects.empty()) << card.Path();
	}
	// The whole store, one endless purchase included.
	EXPECT_EQ(total, 7600);
}

// Each tier of the store's description is a "/" piece starting "Tier n:" (the store bolds them),
// in every language; the endless improvement is one piece (it shows its purchase count after it).
TEST_F(RunModifierContent, TierPiecesInEveryLanguage)
{
	std::map<std::string, const Engine::StringTable *> tables;
	for (const Engine::StringTable *table : Resources::LoadAll<Engine::StringTable>("Localization"))
		if (table->table == "vandraLocalization")
			if (const std::string *any = table->Find("L_Imp_5hp_Desc"); any)
				tables[table->locale] = table;
	ASSERT_EQ(tables.size(), 3u);
	for (const ImprovementHolder *improvement : Resources::LoadAll<ImprovementHolder>(ImprovementHolder::FOLDER))
	{
		SCOPED_TRACE(improvement->name);
		std::vector<std::string> texts = {improvement->description};
		for (const auto &[locale, table] : tables)
			if (const std::string *text = table->Find(improvement->descripKey))
				texts.push_back(*text);
		ASSERT_EQ(texts.size(), 4u) << "a description in each language";
		for (const std::string &text : texts)
		{
			std::vector<std::string> pieces;
			std::size_t start = 0;
			for (std::size_t cut; (cut = text.find('/', start)) != std::string::npos; start = cut + 1)
				pieces.push_back(text.substr(start, cut - start));
			pieces.push_back(text.substr(start));
			const std::size_t tiers = improvement->infinite ? 0 : improvement->tiers.size();
			ASSERT_EQ(pieces.size(), tiers + 1) << text;
			for (std::size_t t = 0; t < tiers; ++t)
				EXPECT_EQ(pieces[t + 1].rfind("Tier " + std::to_string(t + 1) + ":", 0), 0u) << text;
		}
	}
}

// One row per corruption level, cumulative: what each level adds to which list.
TEST_F(RunModifierContent, CorruptionLevels)
{
	const SoulTable *table = Resources::Load<SoulTable>(std::string(SoulTable::PATH));
	ASSERT_NE(table, nullptr);
	// Level: enemies at creation (E), at a fight's start (F), the player once per run (P), at an
	// act's start (A), every turn (T).
	const std::map<int, std::map<char, std::string>> expected = {
	    {1, {{'E', "setMaxHealth 10 elites and bosses"}}},
	    {2, {{'F', "strength 1"}}},
	    {3, {{'P', "setMaxHealth -5 integer"}}},
	    {4, {{'E', "setMaxHealth 4 integer"}}},
	    {5, {{'F', "defense 5"}}},
	    {6, {{'A', "modifyGold -15"}}},
	    {7, {{'E', "setMaxHealth 10 elites and bosses"}}},
	    {8, {{'E', "reflectDamage 2"}}},
	    {9, {{'P', "setMaxHealth -5 integer"}}},
	    {10, {{'F', "strength 1"}}},
	    {11, {{'E', "setMaxHealth 6 integer"}}},
	    {12, {{'F', "defense 8"}}},
	    {13, {{'T', "directDamage 1"}}},
	    {14, {{'E', "setMaxHealth 15 elites and bosses"}}},
	    {15, {{'F', "strength 1"}}},
	    {16, {{'P', "setMaxHealth -8 integer"}}},
	    {17, {{'E', "reflectDamage 4"}}},
	    {18, {{'E', "setMaxHealth 8 integer"}}},
	    {19, {{'A', "modifyGold -30"}}},
	    {20, {{'F', "strength 2, defense 14"}}},
	};
	ASSERT_EQ(table->soulEffects.size(), expected.size());
	for (const SoulTable::SoulEffects &row : table->soulEffects)
	{
		SCOPED_TRACE("level " + std::to_string(row.requiredLevel));
		const auto found = expected.find(row.requiredLevel);
		ASSERT_NE(found, expected.end());
		const auto list = [&](char which) { return found->second.count(which) ? found->second.at(which) : ""; };
		EXPECT_EQ(Lines(row.soulEnemyEffects), list('E'));
		EXPECT_EQ(Lines(row.fightEnemyEffects), list('F'));
		EXPECT_EQ(Lines(row.soulPlayerEffects), list('P'));
		EXPECT_EQ(Lines(row.actPlayerEffects), list('A'));
		EXPECT_EQ(Lines(row.turnPlayerEffects), list('T'));
		// What acts at most once per combatant is ethereal: the enemies' health at creation and
		// the player's maximum health once per run.
		for (const auto &card : row.soulPlayerEffects)
			EXPECT_TRUE(card->ethereal) << card.Path();
		for (const auto &card : row.soulEnemyEffects)
			if (card->effects.front().attributeType == AttributeType::setMaxHealth)
			{
				EXPECT_TRUE(card->ethereal) << card.Path();
			}
	}
}

// The enemy cards applied every player turn (the non-ethereal enemy corruption cards and every
// act-progress enemy card) set a value rather than add one, so a long battle does not grow them.
TEST_F(RunModifierContent, EveryTurnEnemyCardsAreIdempotent)
{
	std::vector<const CardBase *> everyTurn;
	const SoulTable *soul = Resources::Load<SoulTable>(std::string(SoulTable::PATH));
	const ActTables *acts = Resources::Load<ActTables>(std::string(ActTables::PATH));
	ASSERT_NE(soul, nullptr);
	ASSERT_NE(acts, nullptr);
	for (const SoulTable::SoulEffects &row : soul->soulEffects)
		for (const auto &card : row.soulEnemyEffects)
			if (!card->ethereal)
				everyTurn.push_back(card.Get());
	std::vector<const ActTables::PermanentEffects *> rows;
	for (const ActTables::PermanentEffects &row : acts->permanentEffects)
		rows.push_back(&row);
	for (const ActTables::EffectsForCorruption &band : acts->effectsForCorruption)
		for (const ActTables::PermanentEffects &row : band.effects)
			rows.push_back(&row);
	for (const ActTables::PermanentEffects *row : rows)
		for (const auto &card : row->effects)
			everyTurn.push_back(card.Get());
	ASSERT_GT(everyTurn.size(), 20u);
	for (const CardBase *card : everyTurn)
	{
		ASSERT_NE(card, nullptr);
		SCOPED_TRACE(card->resourcePath);
		if (card->ethereal)
			continue;
		EXPECT_TRUE(card->statusEffects.empty());
		for (const AttributeHolder &line : card->effects)
		{
			const bool settles = line.attributeType == AttributeType::reflectDamage ||
			                     line.attributeType == AttributeType::percentageMitigation ||
			                     (line.attributeType == AttributeType::defense && line.description != "cumulative");
			EXPECT_TRUE(settles) << EnumName(line.attributeType);
		}
	}
}
