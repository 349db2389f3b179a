#include "content/ActTables.h"
#include "content/SoulTable.h"
#include "content/CardBase.h"
#include "content/EventHolder.h"
#include "content/ImprovementHolder.h"
#include "content/FastLookUp.h"
#include "content/MapBattleGuide.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Engine::Resources;

namespace
{

// The folders whose every asset some part of a run must be able to reach.
const char *const ROSTER[] = {"Battles", "Cards", "EffectCards", "Enemies", "EnemyCards", "Relics"};

bool InRoster(const std::string &path)
{
	for (const char *folder : ROSTER)
		if (path.starts_with(std::string(folder) + "/"))
			return true;
	return false;
}

// Every string of an asset's file that names another roster asset: references of any field,
// scripted actions' arguments among them.
void Named(const nlohmann::json &value, std::vector<std::string> &out)
{
	if (value.is_string())
	{
		const std::string text = value.get<std::string>();
		if (InRoster(text) && Resources::Exists(text))
			out.push_back(text);
	}
	else if (value.is_array() || value.is_object())
		for (const auto &item : value)
			Named(item, out);
}

std::vector<std::string> References(const std::string &path)
{
	std::ifstream in(Resources::Root() / (path + ".json"));
	const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
	std::vector<std::string> out;
	if (!json.is_discarded())
		Named(json, out);
	return out;
}

} // namespace

// What a run can meet: the map's and the castle's battles, the act and corruption tables, the tutorial and quick battles, the
// decks, every reward card, the relics of the shops, the rewards, the loadouts and the tutorial,
// and what the events offer; then everything these name. Every roster asset is among them.
TEST(RosterReach, EveryAssetIsReached)
{
	RegisterContentTypes();
	Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
	std::vector<std::string> open = {"Battles/Tutorial", "Battles/Easy1", "Battles/5FinalBoss",
	                                 "Battles/5HuntressFinalBoss", "Tutorial/Relics/Lesson Bell",
	                                 // The curses of freed regions and of the corruption levels.
	                                 std::string(ActTables::PATH), std::string(SoulTable::PATH)};
	if (const MapBattleGuide *guide = Resources::Load<MapBattleGuide>(MapBattleGuide::PATH))
		for (int act = 1; act <= 5; ++act)
			for (const std::string &id : guide->BattleIds(act))
				open.push_back(id);
	const FastLookUp *tuning = FastLookUp::singleton();
	for (const auto *deck :
	     {&tuning->startingDeck, &tuning->startingDeck2, &tuning->tutorialDeck, &tuning->startingRewards})
		for (const auto &ref : *deck)
			open.push_back(ref.Path());
	for (const char *folder : {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck"})
		for (const CardBase *card : Resources::LoadAll<CardBase>(folder))
			if (card->rarity == Rarity::common || card->rarity == Rarity::uncommon ||
			    card->rarity == Rarity::rare)
				open.push_back(card->resourcePath);
	for (const RelicHolder *relic : Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
		if (!relic->cantBeSold || !relic->cantBeReward || relic->rarity == Rarity::accursed ||
		    relic->rarity == Rarity::hauntress)
			open.push_back(relic->resourcePath);
	const std::vector<EventHolder *> events = Resources::LoadAll<EventHolder>("Events");
	EXPECT_FALSE(events.empty());
	for (const EventHolder *event : events)
		open.push_back(event->resourcePath);
	// The soul store sells every improvement.
	for (const ImprovementHolder *improvement : Resources::LoadAll<ImprovementHolder>(ImprovementHolder::FOLDER))
		open.push_back(improvement->resourcePath);

	std::set<std::string> reached;
	const auto walk = [](std::vector<std::string> open, std::set<std::string> &into)
	{
		while (!open.empty())
		{
			const std::string path = open.back();
			open.pop_back();
			if (!into.insert(path).second)
				continue;
			for (const std::string &named : References(path))
				open.push_back(named);
		}
	};
	walk(open, reached);
	std::vector<std::string> unreached;
	for (const char *folder : ROSTER)
		for (const std::string &path : Resources::PathsUnder(folder))
			if (std::filesystem::exists(Resources::Root() / (path + ".json")) && !reached.count(path))
				unreached.push_back(path);
	std::string list;
	for (const std::string &path : unreached)
		list += path + "\n";
	EXPECT_TRUE(unreached.empty()) << "reached by no battle, pool, shop, event or loadout:\n" << list;
	EXPECT_GT(reached.size(), 700u);
	Resources::Reset();
}
