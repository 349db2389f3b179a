#include "content/AttributeHolder.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace Rivo;
using Engine::Resources;

namespace
{

// The static bands of the roster at level 1: health, the damage an enemy's attack intents announce
// on average and at most, and the block of a common's card.
struct Band
{
	const char *role;
	int minHealth;
	int maxHealth;
	double minDamage;
	double maxDamage;
	int burst;
	int maxBlock; // 0: no limit
};

const Band COMMON = {"common", 14, 42, 5, 12, 12, 8};
const Band ADD = {"add", 6, 16, 3, 6, 6, 8};
const Band ELITE = {"elite", 60, 90, 10, 18, 22, 0};
const Band BOSS = {"boss", 140, 170, 12, 22, 30, 0};
const Band DUO = {"boss of a pair", 85, 105, 12, 22, 30, 0};
const Band WARDEN = {"warden", 150, 180, 14, 24, 30, 0};
const Band FINAL = {"final boss", 190, 190, 15, 26, 34, 0};
// Adds are the commons this small.
constexpr int ADD_HEALTH = 16;

// What an intent announces: its attack lines, announced poison and a share of health.
int Announced(const CardBase &card)
{
	int total = 0;
	for (const AttributeHolder &line : card.effects)
		if (line.attributeType == AttributeType::dmg_health || line.attributeType == AttributeType::attack ||
		    line.attributeType == AttributeType::poison || line.attributeType == AttributeType::perc_health)
			total += line.value;
	return total;
}

int Block(const CardBase &card)
{
	int total = 0;
	for (const AttributeHolder &line : card.effects)
		if (line.attributeType == AttributeType::defense || line.attributeType == AttributeType::def_caster)
			total += line.value;
	return total;
}

class RosterBands : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RegisterContentTypes();
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
	}
	void TearDown() override { Resources::Reset(); }

	// Bosses fought two at a time, by their act's boss battle.
	static std::set<std::string> Pairs()
	{
		std::set<std::string> pairs;
		for (int act = 1; act <= 4; ++act)
			if (const BattleHolder *bosses =
			        Resources::Load<BattleHolder>("Battles/" + std::to_string(act) + "Bosses"))
				for (const BattleHolder::GroupHolder &group : bosses->enemyGroups)
					if (group.enemies.size() == 2)
						for (const auto &ref : group.enemies)
							pairs.insert(ref.Path());
		return pairs;
	}
};

} // namespace

std::string Lines(const std::vector<std::string> &faults)
{
	std::string text;
	for (const std::string &fault : faults)
		text += fault + "\n";
	return text;
}

// Every enemy of the five acts sits in its rank's band, state by state.
TEST_F(RosterBands, EveryEnemySitsInItsRanksBand)
{
	const std::set<std::string> pairs = Pairs();
	std::vector<std::string> faults;
	int enemies = 0;
	for (int act = 1; act <= 5; ++act)
		for (const Characters *enemy :
		     Resources::LoadAll<Characters>("Enemies/Act " + std::to_string(act) + "/Scriptables"))
		{
			++enemies;
			const Band *band = &COMMON;
			switch (enemy->rankType)
			{
			case RankType::common:
				band = enemy->health <= ADD_HEALTH ? &ADD : &COMMON;
				break;
			case RankType::elite:
				band = &ELITE;
				break;
			case RankType::boss:
				band = act == 5 ? &WARDEN : pairs.count(enemy->resourcePath) ? &DUO : &BOSS;
				break;
			case RankType::finalBoss:
				band = &FINAL;
				break;
			}
			const std::string who = enemy->resourcePath + " (" + band->role + ")";
			if (enemy->health < band->minHealth || enemy->health > band->maxHealth)
				faults.push_back(who + ": health " + std::to_string(enemy->health));
			for (std::size_t s = 0; s < enemy->characterState.size(); ++s)
			{
				int attacks = 0;
				int sum = 0;
				for (const auto &ref : enemy->characterState[s].abilityCards)
				{
					const CardBase *card = ref.Get();
					if (!card)
						continue;
					const int announced = Announced(*card);
					if (announced > 0)
					{
						++attacks;
						sum += announced;
						if (announced > band->burst)
							faults.push_back(who + ": " + card->cardName + " announces " +
							                 std::to_string(announced));
					}
					if (band->maxBlock > 0 && card->targetType == TargetType::self &&
					    Block(*card) > band->maxBlock)
						faults.push_back(who + ": " + card->cardName + " blocks " +
						                 std::to_string(Block(*card)));
				}
				// A state that only stands stunned or waits announces nothing.
				if (attacks == 0)
					continue;
				const double mean = static_cast<double>(sum) / attacks;
				if (mean < band->minDamage || mean > band->maxDamage)
				{
					char text[64];
					std::snprintf(text, sizeof text, ": state %zu announces %.1f a turn", s, mean);
					faults.push_back(who + text);
				}
			}
		}
	EXPECT_GE(enemies, 5 * 15);
	EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Each battle's line-ups weigh what their kind should: Easy 25-50 health in all, Medium 45-80,
// elites 60-110, bosses 140-210.
TEST_F(RosterBands, EveryLineUpWeighsWhatItsBattleKindShould)
{
	struct Kind
	{
		const char *name;
		int min;
		int max;
	};
	const Kind kinds[] = {
	    {"Easy", 25, 50}, {"Medium", 45, 80}, {"ElitesOnly", 60, 110}, {"Bosses", 140, 210}};
	std::vector<std::string> faults;
	int battles = 0;
	for (int act = 1; act <= 5; ++act)
		for (const Kind &kind : kinds)
			for (const BattleHolder *battle : Resources::LoadAll<BattleHolder>("Battles"))
			{
				const std::string name(battle->resourcePath.substr(battle->resourcePath.rfind('/') + 1));
				if (!name.starts_with(std::to_string(act) + kind.name))
					continue;
				++battles;
				for (std::size_t g = 0; g < battle->enemyGroups.size(); ++g)
				{
					int health = 0;
					for (const auto &ref : battle->enemyGroups[g].enemies)
						if (const Characters *enemy = ref.Get())
							health += enemy->health;
					if (health < kind.min || health > kind.max)
						faults.push_back(name + " group " + std::to_string(g) + ": " +
						                 std::to_string(health));
				}
			}
	// 4 Easy, 4 Medium, elites and bosses in each region; the castle's Easy, 3 Medium, elites, wardens.
	EXPECT_EQ(battles, 4 * 10 + 6);
	EXPECT_TRUE(faults.empty()) << Lines(faults);
}
