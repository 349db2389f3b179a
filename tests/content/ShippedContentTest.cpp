/*
 * Holds the shipped cards, relics, enemies, battles, status displays, tips and texts to fixed
 * expectations, so a content edit that changes a count, a price, a name or a key fails here until
 * the expected values follow. The fixture registers the content types, points Resources at the
 * source tree and resets Resources after each test. Most tests load a folder, tally what they find
 * and compare the tally with a table written in the test. The text tests work in two ways: one
 * reads the string tables directly, the other selects each locale in turn and asks Localization,
 * which is state outside the fixture.
 */
#include "content/Attribute.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentValidator.h"
#include "content/EffectHolder.h"
#include "content/FastLookUp.h"
#include "content/GameTips.h"
#include "content/GeneralEffects.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace Rivo;
using Engine::Resources;

namespace
{

// Every test here reads the shipped resources/ tree from a clean state.
class ShippedContent : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RegisterContentTypes();
		// The root is built from a build-time macro, not from the directory the tests are started
		// in.
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
	}
	void TearDown() override { Resources::Reset(); }
};

// Takes the part of the path after "Cards/Player Cards/", so "1st Deck" loads from "Cards/Player
// Cards/1st Deck".
std::vector<CardBase *> DeckFolder(const std::string &folder)
{
	return Resources::LoadAll<CardBase>("Cards/Player Cards/" + folder);
}

} // namespace

TEST_F(ShippedContent, PassesTheValidator)
{
	Engine::LogCapture log(true);
	// The problems are joined into one text, so a single failure lists them all.
	const std::vector<ContentProblem> problems = ContentValidator::Validate();
	std::string text;
	for (const ContentProblem &problem : problems)
		text += problem.ToString() + "\n";
	EXPECT_TRUE(problems.empty()) << text;
}

// Pins the order of the GeneralEffects list: a holder inserted or removed in the middle shifts the
// later ones and fails here. Other displays are only required to be found by id, wherever they
// sit.
TEST_F(ShippedContent, StatusDisplaysSitAtTheirPositions)
{
	const GeneralEffects *general = Resources::Load<GeneralEffects>(GeneralEffects::PATH);
	ASSERT_NE(general, nullptr);
	// Positions 12, 19, 20, 26, 28, 30 and 33 are absent and therefore not checked. Some ids
	// appear twice, such as positiveAp at 4 and 35.
	const std::map<int, std::string> ids = {{0, "Lifesteal"},
	                                        {1, "Might"},
	                                        {2, "Agility"},
	                                        {3, "Last Will Waiting"},
	                                        {4, "positiveAp"},
	                                        {5, "best defense"},
	                                        {6, "Critical aim"},
	                                        {7, "Possessed Ammunition"},
	                                        {8, "reflect"},
	                                        {9, "poison"},
	                                        {10, "Reduce dmg on hit"},
	                                        {11, "leech"},
	                                        {13, "Bullet For Play"},
	                                        {14, "Bullet For Attack"},
	                                        {15, "Disarm"},
	                                        {16, "Skill"},
	                                        {17, "Reflective shield"},
	                                        {18, "Dodge"},
	                                        {21, "blind"},
	                                        {22, "Shieldbreak"},
	                                        {23, "Exposed"},
	                                        {24, "Brittle"},
	                                        {25, "Impaired"},
	                                        {27, "Bullet Increased"},
	                                        {29, "Last Will"},
	                                        {31, "tempStrength"},
	                                        {32, "snake2"},
	                                        {34, "Special attack"},
	                                        {35, "positiveAp"},
	                                        {36, "negativeAp"},
	                                        {37, "Exposed"}};
	for (const auto &[position, id] : ids)
	{
		const EffectHolder *holder = general->At(position);
		ASSERT_NE(holder, nullptr) << position;
		EXPECT_EQ(holder->id, id) << position;
	}
	// Compares pointers: both positions must give the very same holder, not two holders that share
	// an id.
	EXPECT_EQ(general->At(23), general->At(37));
	for (const char *id : {"Overcharged", "Hypercharged", "Crystal Lancer", "Reflect Damage", "DelayedCargo",
	                       "stun2", "3 Cards Debuff", "Bleeding", "Shieldbreak Brambleskin", "Double Damage",
	                       "Web", "Poison Coating", "Blackroot Mystic", "dextery", "bomb"})
		EXPECT_NE(EffectHolder::FindById(id), nullptr) << id;
	EXPECT_EQ(EffectHolder::FindById("Exposed")->TypeText(), "negative");
	EXPECT_EQ(EffectHolder::FindById("Might")->TypeText(), "positive");
}

// Goes through each deck folder once, splitting its cards into created ones, collected by name,
// and the rest, counted by rarity and checked together with their upgrade.
TEST_F(ShippedContent, DecksAndRewardPools)
{
	const FastLookUp *tuning = FastLookUp::singleton();
	EXPECT_EQ(tuning->startingDeck.size(), 10u);
	EXPECT_EQ(tuning->startingDeck2.size(), 10u);
	// The expected contents of one deck folder. The sizes leave out created cards, which are
	// listed by name instead; each folder here should hold 4 + 20 + 20 + 12 = 56 counted cards.
	struct Pool
	{
		const char *folder;
		std::map<Rarity, int> sizes;
		std::set<std::string> created;
	};
	const Pool pools[] = {
	    {"1st Deck",
	     {{Rarity::starting, 4}, {Rarity::common, 20}, {Rarity::uncommon, 20}, {Rarity::rare, 12}},
	     {"Cursed"}},
	    {"2nd Deck",
	     {{Rarity::starting, 4}, {Rarity::common, 20}, {Rarity::uncommon, 20}, {Rarity::rare, 12}},
	     {"Cursed Demonic Ammo", "Stacking Bullet x1"}},
	};
	for (const Pool &expected : pools)
	{
		SCOPED_TRACE(expected.folder);
		std::map<Rarity, int> pool;
		std::map<Rarity, int> locked;
		std::set<std::string> created;
		for (const CardBase *card : DeckFolder(expected.folder))
		{
			SCOPED_TRACE(card->cardName);
			// The plus sign marks an upgrade's name, so an upgraded card stored among the base
			// cards of this folder is caught here.
			EXPECT_EQ(card->cardName.find('+'), std::string::npos);
			EXPECT_FALSE(card->cardDesc.empty());
			if (card->rarity == Rarity::created)
			{
				// Created cards have no upgrade, so they must leave the loop before the upgrade
				// checks, and before the counting, which would otherwise add a rarity that the
				// expected sizes don't have.
				created.insert(card->cardName);
				EXPECT_FALSE(card->improvedCard.IsSet());
				continue;
			}
			const CardBase *upgraded = card->improvedCard.Get();
			// Stops the test on a missing upgrade, since the checks below dereference it.
			ASSERT_NE(upgraded, nullptr);
			// An unlimited upgrade is numbered after a blank; every other upgrade is "Name+".
			EXPECT_EQ(upgraded->cardName, card->cardName + (upgraded->unlimitedUpgrade ? " +" : "+"));
			EXPECT_TRUE(upgraded->upgraded);
			// An upgrade improves its text, its cost or its bullets.
			EXPECT_TRUE(upgraded->cardDesc != card->cardDesc || upgraded->cardCost < card->cardCost ||
			            upgraded->demonicBulletsCost < card->demonicBulletsCost);
			EXPECT_TRUE(card->IsType("Attack") || card->IsType("Skill"));
			// A card that needs experience is counted in both maps: the three locked rares are
			// part of the twelve in the pool.
			++pool[card->rarity];
			if (card->experienceNeeded > 0)
				++locked[card->rarity];
		}
		// Whole maps are compared, so a card of a rarity not listed for the pool fails as well as
		// a wrong count.
		EXPECT_EQ(pool, expected.sizes);
		EXPECT_EQ(created, expected.created);
		// Three rares wait for experience.
		EXPECT_EQ(locked, (std::map<Rarity, int>{{Rarity::rare, 3}}));
	}
	// The starting decks come from their character's folder.
	for (const auto &ref : tuning->startingDeck)
		EXPECT_TRUE(ref.Path().starts_with("Cards/Player Cards/1st Deck/")) << ref.Path();
	for (const auto &ref : tuning->startingDeck2)
		EXPECT_TRUE(ref.Path().starts_with("Cards/Player Cards/2nd Deck/")) << ref.Path();
}

// The intent icon and tooltip come from an ability card's first tag.
TEST_F(ShippedContent, EveryEnemyCardNamesItsIntent)
{
	// The one-element list only gives the loaded pointer a name inside the loop header. A path
	// that yields no Characters gives null, and the empty vector in the next loop then skips it.
	// Because the other branch of that conditional is a temporary, the states are iterated as a
	// copy, which lives until the loop ends.
	for (const std::string &path : Resources::PathsUnder("Enemies"))
		for (const Characters *enemy : {Resources::Load<Characters>(path)})
			for (const CharacterState &state : enemy ? enemy->characterState : std::vector<CharacterState>{})
				for (const auto &ref : state.abilityCards)
				{
					SCOPED_TRACE(ref.Path());
					const CardBase *card = ref.Get();
					ASSERT_NE(card, nullptr);
					// Must come before the access to intent[0], which is undefined on an empty
					// list.
					ASSERT_FALSE(card->intent.empty());
					EXPECT_NE(card->intent[0].Get(), nullptr);
				}
}

TEST_F(ShippedContent, ActOneRoster)
{
	// A rank with no enemy reads as 0 through operator[], so it fails the minimum below. The
	// limits are minimums, so enemies can be added to the act without touching this test.
	std::map<RankType, int> ranks;
	for (const Characters *enemy : Resources::LoadAll<Characters>("Enemies/Act 1/Scriptables"))
		++ranks[enemy->rankType];
	EXPECT_GE(ranks[RankType::common], 4);
	EXPECT_GE(ranks[RankType::elite], 2);
	EXPECT_GE(ranks[RankType::boss], 1);
	const BattleHolder *bosses = Resources::Load<BattleHolder>("Battles/1Bosses");
	ASSERT_NE(bosses, nullptr);
	EXPECT_TRUE(bosses->givesRelicReward);
	for (const char *id :
	     {"Battles/1Easy1", "Battles/1Medium1", "Battles/1ElitesOnly", "Battles/Easy1", "Battles/Tutorial"})
		EXPECT_NE(Resources::Load<BattleHolder>(id), nullptr) << id;
}

TEST_F(ShippedContent, EveryNamedRelicExists)
{
	// Collects the name field, not the file path. The lookup is exact, so spelling, case and
	// spaces count, including the blank in "Double -edged Sword".
	std::set<std::string> names;
	for (const RelicHolder *relic : Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
		names.insert(relic->name);
	for (const char *name : {"Noble Pipe",
	                         "Guardian Club",
	                         "Prayer Beads",
	                         "Pestilent Claw",
	                         "Oni Doll",
	                         "Mask of Rage",
	                         "Bloodlust Veil",
	                         "Open Book",
	                         "Wooden Shield",
	                         "Crystal Glaive",
	                         "Crimson Slashers",
	                         "Magica Scroll",
	                         "Amulet of the Abyss",
	                         "Grinning Armor",
	                         "Shield of the Unloaded",
	                         "Huntress Starting Relic",
	                         "Azure Talisman",
	                         "Huntress Fangs",
	                         "Huntress Bracer",
	                         "Huntress Grasp",
	                         "Huntress Crown",
	                         "Divine Scroll",
	                         "Forbidden Lore",
	                         "Magic Rope",
	                         "Ritual Earring",
	                         "Double -edged Sword",
	                         "Demonic Mask",
	                         "Howling Mask",
	                         "Ivory Horn",
	                         "Golden Toad",
	                         "Golden Bracelet",
	                         "Guiding Lamp",
	                         "Apprentice Kunai",
	                         "Jade Raven",
	                         "Unholy Grail",
	                         "Discount Voucher",
	                         "Bronze Incenser",
	                         "Demonic Visage"})
		EXPECT_TRUE(names.count(name)) << name;
	const RelicHolder *incenser = Resources::Load<RelicHolder>("Relics/Bronze Incenser");
	ASSERT_NE(incenser, nullptr);
	// The exact count also guards the access to relicEffects[0] below.
	ASSERT_EQ(incenser->relicEffects.size(), 1u);
	EXPECT_EQ(incenser->relicEffects[0].effects, Effects::dmgForVanishedCards);
}

// The 67 relics by rarity, priced by rarity; loadout and event relics never reach a shop or a
// reward, the epic ones only a shop; the two predefined loadout relics need no experience.
TEST_F(ShippedContent, RelicRosterByRarity)
{
	// What the relics of one rarity share. The price doubles as the sale flag: rare expects a cost
	// of 120 and cantBeSold false, while negative expects cantBeSold true and leaves the cost
	// unchecked.
	struct Rank
	{
		int count;
		int price; // 0: never sold
		bool reward;
	};
	const std::map<Rarity, Rank> expected = {
	    {Rarity::accursed, {5, 0, false}},   {Rarity::hauntress, {6, 0, false}}, {Rarity::common, {18, 60, true}},
	    {Rarity::uncommon, {17, 85, true}},  {Rarity::rare, {13, 120, true}},    {Rarity::epic, {3, 150, false}},
	    {Rarity::negative, {1, 0, false}},   {Rarity::eventRelic, {4, 0, false}},
	};
	std::map<Rarity, int> counts;
	for (const RelicHolder *relic : Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
	{
		SCOPED_TRACE(relic->name);
		++counts[relic->rarity];
		// An unlisted rarity has to stop the test here with its name, because at() on the next
		// line would throw.
		ASSERT_TRUE(expected.count(relic->rarity)) << EnumName(relic->rarity);
		const Rank &rank = expected.at(relic->rarity);
		EXPECT_EQ(relic->cantBeSold, rank.price == 0);
		if (rank.price > 0)
		{
			EXPECT_EQ(relic->storeRelicCost, rank.price);
		}
		EXPECT_EQ(relic->cantBeReward, !rank.reward);
		// A relic needs a passive or an active effect, or both. The two checks after this tie each
		// description to its effects: a text without effects fails, and so do effects without a
		// text.
		EXPECT_FALSE(relic->relicEffects.empty() && relic->activeRelicEffects.empty());
		EXPECT_EQ(relic->relicDesc.empty(), relic->relicEffects.empty());
		EXPECT_EQ(relic->activeRelicDesc.empty(), relic->activeRelicEffects.empty());
	}
	// Reduces the table to its counts for one comparison of whole maps. A rarity with no relic
	// left is absent from the counted map, so that mismatch fails too.
	std::map<Rarity, int> sizes;
	for (const auto &[rarity, rank] : expected)
		sizes[rarity] = rank.count;
	EXPECT_EQ(counts, sizes);
	for (const char *name : {"Demonic Visage", "Huntress Starting Relic"})
	{
		const RelicHolder *relic = Resources::Load<RelicHolder>(std::string("Relics/") + name);
		ASSERT_NE(relic, nullptr) << name;
		EXPECT_EQ(relic->experienceNeeded, 0) << name;
	}
	// Every other loadout relic waits for experience, each at its own step.
	std::set<int> steps;
	// The last digit keeps the two rarities apart: 30 experience gives 301 for an accursed relic
	// and 302 for a hauntress one, so they may share a step. Two relics of the same rarity with
	// equal experience collapse into one entry. With 5 accursed and 6 hauntress relics, 11 entries
	// mean that none collided.
	for (const RelicHolder *relic : Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
		if (relic->rarity == Rarity::accursed || relic->rarity == Rarity::hauntress)
			steps.insert(relic->experienceNeeded * 10 + (relic->rarity == Rarity::accursed ? 1 : 2));
	EXPECT_EQ(steps.size(), 11u);
}

// Every text the roster names by key has an entry in each of the three languages, so no shown
// text falls back to its key.
TEST_F(ShippedContent, EveryNamedKeyHasItsTextInEachLanguage)
{
	std::map<std::string, std::string> keys; // key -> the asset that names it
	// Empty keys are ignored, so an asset may leave a text unnamed. emplace keeps the first asset
	// for a key that several share, and that one is named in the failure message.
	const auto add = [&](const std::string &key, const Engine::Asset &asset)
	{
		if (!key.empty())
			keys.emplace(key, asset.resourcePath);
	};
	// Visits every path of the tree as a plain Asset and picks the keys by its dynamic type. A
	// null asset fails every cast and adds nothing. Cards count only under "Cards/", so the keys
	// of those in other folders, such as EffectCards, are not required to have texts.
	for (const std::string &path : Resources::PathsUnder(""))
	{
		const Engine::Asset *asset = Resources::Load<Engine::Asset>(path);
		if (const auto *card = dynamic_cast<const CardBase *>(asset); card && path.starts_with("Cards/"))
		{
			add(card->nameKey, *card);
			add(card->descripKey, *card);
		}
		else if (const auto *relic = dynamic_cast<const RelicHolder *>(asset))
		{
			add(relic->nameKey, *relic);
			add(relic->pasiveKey, *relic);
			add(relic->activeKey, *relic);
		}
		else if (const auto *enemy = dynamic_cast<const Characters *>(asset))
		{
			add(enemy->nameKey, *enemy);
			// Lore is added only when it looks like a key; the separate lore test below demands a
			// key from every enemy.
			if (!enemy->enemyLore.empty() && enemy->enemyLore[0].starts_with("L_"))
				add(enemy->enemyLore[0], *enemy);
			// The dialogue lines are themselves keys, so each non-empty one needs an entry.
			for (const CharacterDialogue &dialogue : enemy->characterDialogue)
				for (const std::string &line : dialogue.playerDialogues)
					add(line, *enemy);
		}
		else if (const auto *display = dynamic_cast<const EffectHolder *>(asset))
		{
			add(display->effectNameKey, *display);
			add(display->descKey, *display);
			add(display->typeKey, *display);
		}
		else if (const auto *tag = dynamic_cast<const Attribute *>(asset))
		{
			add(tag->nameKey, *tag);
			add(tag->descKey, *tag);
		}
		else if (const auto *tip = dynamic_cast<const GameTips *>(asset))
			add(tip->tipKey, *tip);
		else if (const auto *improvement = dynamic_cast<const ImprovementHolder *>(asset))
		{
			add(improvement->nameKey, *improvement);
			add(improvement->descripKey, *improvement);
		}
	}
	// Keeps the test from passing on nothing: with few or no keys collected, the loops below would
	// have little to check.
	ASSERT_GT(keys.size(), 900u);
	std::map<std::string, std::set<std::string>> texts; // locale -> keys with an entry
	// Tables of the same locale add to one set. A blank entry is left out, so it is reported like
	// a missing one.
	for (const Engine::StringTable *table : Resources::LoadAll<Engine::StringTable>("Localization"))
		if (table->table == "vandraLocalization")
			for (const auto &[key, text] : table->entries)
				if (!text.empty())
					texts[table->locale].insert(key);
	// Uses EXPECT so that one run reports every gap. A locale without any table gets an empty set
	// from operator[] and fails for each key.
	for (const char *locale : {"en", "ja", "es"})
		for (const auto &[key, asset] : keys)
			EXPECT_TRUE(texts[locale].count(key)) << locale << ": " << key << " (named by " << asset << ")";
}

// Every enemy's lore is a string-table key with a text of its own in each language, so the
// bestiary never shows English (or a key) in Japanese or Spanish.
TEST_F(ShippedContent, EveryEnemyLoreIsTranslatedInEachLanguage)
{
	const std::vector<Characters *> enemies = Resources::LoadAll<Characters>("Enemies");
	ASSERT_GE(enemies.size(), 77u);
	for (const Characters *enemy : enemies)
	{
		SCOPED_TRACE(enemy->resourcePath);
		// Needed before front(), which is undefined on an empty list.
		ASSERT_FALSE(enemy->enemyLore.empty());
		const std::string &key = enemy->enemyLore.front();
		EXPECT_TRUE(key.starts_with("L_Enemy_") && key.ends_with("_Lore")) << key;
		std::map<std::string, std::string> text; // locale -> the lore shown
		for (const char *locale : {"en", "ja", "es"})
		{
			// The selected locale is shared state that GetString reads, so it has to be switched
			// before each lookup.
			ASSERT_TRUE(Engine::Localization::SelectLocale(locale));
			text[locale] = Engine::Localization::GetString("vandraLocalization", key);
			// Getting the key itself back means that no text was found, so it counts as missing
			// just like an empty string.
			EXPECT_FALSE(text[locale].empty() || text[locale] == key) << locale << ": " << key;
		}
		// An English text copied into another language would pass the check above; only this
		// comparison catches it.
		EXPECT_NE(text["ja"], text["en"]) << key;
		EXPECT_NE(text["es"], text["en"]) << key;
	}
	// TearDown resets only Resources, so the locale selected last would otherwise carry over into
	// later tests.
	Engine::Localization::Reset();
}

// Twelve tips for the loading screen, each shown by its key.
TEST_F(ShippedContent, TwelveTips)
{
	// The count is exact, so adding a tip means changing this test. Each tip needs its own title
	// and description besides the key; whether the key has a text is checked with the other keys
	// above.
	const std::vector<GameTips *> tips = Resources::LoadAll<GameTips>(GameTips::FOLDER);
	EXPECT_EQ(tips.size(), 12u);
	for (const GameTips *tip : tips)
	{
		EXPECT_FALSE(tip->title.empty()) << tip->resourcePath;
		EXPECT_FALSE(tip->description.empty()) << tip->resourcePath;
		EXPECT_FALSE(tip->tipKey.empty()) << tip->resourcePath;
	}
}
