/*
 * Measures difficulty by sending a bot through battles with decks and relics drawn from the
 * shipped pools. Play walks battle ids, line-ups and seeds, asks LoadoutFor for each seed's deck,
 * runs a BotBattle with it and gathers the outcome in a Result. The pools are read once and
 * shared, so code that changes a deck or relic list works on a copy. The draws follow one
 * generator, so adding, dropping or reordering a draw changes everything drawn after it.
 * Characters count from 1 and index the pools as character - 1.
 */
#include "support/Balance.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/AttributeHolder.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/MapBattleGuide.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"
#include "support/BotBattle.h"

#include <algorithm>
#include <random>

namespace Rivo::Testing::Balance
{

namespace
{

constexpr int ELITE_REWARDS = 3;
constexpr int BOSS_REWARDS = 6;
constexpr int BOSS_UPGRADES = 2;
constexpr int BOSS_RELICS = 2;
// What one completed act adds to a run's deck and relics.
constexpr int ACT_REWARDS = 5;
constexpr int ACT_UPGRADES = 2;
constexpr int ACT_RELICS = 2;
constexpr int FINAL_LEVEL = 5;
// The reward roll of an ordinary battle: common up to 70, uncommon up to 95, rare above.
constexpr int COMMON_ROLL = 70;
constexpr int UNCOMMON_ROLL = 95;
// The bosses beaten before the castle, slot act - 1, for the final boss's call-back.
const std::vector<std::string> BEATEN_BOSSES = {
    "Enemies/Act 1/Scriptables/The Red Mistress", "Enemies/Act 2/Scriptables/BOSS_SNAKE_CLAN_A",
    "Enemies/Act 3/Scriptables/Daimyo of Weaked", "Enemies/Act 4/Scriptables/Starving Gashadokuro"};
// The final boss calls back the boss of slot 0: any of the first act's boss battles may have
// filled it (the last of a pair slain), so the seeds take them in turn as often as a run meets them.
const std::vector<std::string> FIRST_ACT_BOSSES = {
    "Enemies/Act 1/Scriptables/Rooted King Momiji", "Enemies/Act 1/Scriptables/The Red Mistress",
    "Enemies/Act 1/Scriptables/Kurobane",           "Enemies/Act 1/Scriptables/Rooted King Momiji",
    "Enemies/Act 1/Scriptables/The Red Mistress",   "Enemies/Act 1/Scriptables/Shirobane"};

// The six entries repeat two bosses, so over six seeds in a row Momiji and the Red Mistress each
// come twice, Kurobane and Shirobane once. Seed 8 gives 8 % 6 = 2, Kurobane. The other slots stay
// as listed.
std::vector<std::string> BeatenBosses(int seed)
{
	std::vector<std::string> bosses = BEATEN_BOSSES;
	bosses[0] = FIRST_ACT_BOSSES[static_cast<std::size_t>(seed) % FIRST_ACT_BOSSES.size()];
	return bosses;
}

// Pools are read from the shipped resources once, outside any battle's world.
struct Pools
{
	std::vector<std::string> starting[2];
	// The first index is character - 1, the second the rarity's enum value, which the loader below
	// limits to 0 to 2.
	std::vector<std::string> byRarity[2][3];
	std::vector<std::string> relics;
};

// Scores a card for the greedy picks, in integers. A card dealing 10 damage and costing its caster
// 3 health scores 10 - 2 * 3 = 4 at cost 1, and 2 at cost 2. Effects of other kinds count for
// nothing.
int Worth(const CardBase &card)
{
	int total = 0;
	for (const AttributeHolder &line : card.effects)
		if (line.attributeType == AttributeType::dmg_health || line.attributeType == AttributeType::defense ||
		    line.attributeType == AttributeType::def_caster ||
		    line.attributeType == AttributeType::bleeding || line.attributeType == AttributeType::poison)
			total += line.value;
		else if (line.attributeType == AttributeType::dmg_caster)
			total -= 2 * line.value; // health is dearer than block
	// Bullets are scarce: a card that spends them is played less often.
	if (card.demonicBulletsCost > 0)
		total /= 2;
	// Free cards count double instead of being divided, which also keeps a cost of zero out of the
	// division.
	return card.cardCost <= 0 ? total * 2 : total / card.cardCost;
}

const Pools &ThePools()
{
	// A local static is filled on the first call and lives until the program ends, so references
	// to it stay valid for every caller.
	static const Pools pools = []
	{
		Pools p;
		// Registration comes before the first lookup, since the loads below need the content types
		// to be known.
		RegisterContentTypes();
		const FastLookUp *tuning = FastLookUp::singleton();
		for (const auto &ref : tuning->startingDeck)
			p.starting[0].push_back(ref.Path());
		for (const auto &ref : tuning->startingDeck2)
			p.starting[1].push_back(ref.Path());
		const char *folders[] = {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck"};
		for (int c = 0; c < 2; ++c)
			for (const CardBase *card : Engine::Resources::LoadAll<CardBase>(folders[c]))
			{
				const int rarity = static_cast<int>(card->rarity);
				// Higher rarities would fall outside the three lists, and cards that need
				// experience are left out so that the pool holds only what is open from the start.
				if (rarity <= 2 && card->experienceNeeded == 0)
					p.byRarity[c][rarity].push_back(card->resourcePath);
			}
		// A relic without effects would take a relic slot and change nothing in the fight, so it
		// is kept out along with those that cannot be rewards.
		for (const RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
			if (!relic->cantBeReward && !relic->relicEffects.empty() &&
			    (relic->rarity == Rarity::common || relic->rarity == Rarity::uncommon))
				p.relics.push_back(relic->resourcePath);
		return p;
	}();
	return pools;
}

// The reward a greedy player takes: of three cards of the rolled rarity, the one with the most
// damage and block per action point.
std::string Reward(std::mt19937 &random, int character)
{
	const Pools &pools = ThePools();
	const int roll = static_cast<int>(random() % 100);
	// The roll runs from 0 to 99: 0 to 69 is common (70 in 100), 70 to 94 uncommon (25) and 95 to
	// 99 rare (5).
	const int rarity = roll < COMMON_ROLL ? 0 : roll < UNCOMMON_ROLL ? 1 : 2;
	const std::vector<std::string> &pool = pools.byRarity[character - 1][rarity];
	std::string best;
	// Starting below zero lets a card worth 0 still be taken. On a tie the earlier draw stays.
	int bestWorth = -1;
	for (int i = 0; i < 3; ++i)
	{
		// Cards are drawn with replacement, so the same card may be offered more than once in a
		// reward.
		const std::string &path = pool[random() % pool.size()];
		const CardBase *card = Engine::Resources::Load<CardBase>(path);
		const int worth = card ? Worth(*card) : 0;
		if (worth > bestWorth)
		{
			bestWorth = worth;
			best = path;
		}
	}
	return best;
}

} // namespace

const char *KindName(Kind kind)
{
	switch (kind)
	{
	case Kind::easy:
		return "Easy";
	case Kind::medium:
		return "Medium";
	case Kind::elite:
		return "Elite";
	case Kind::boss:
		return "Boss";
	case Kind::warden:
		return "Warden";
	case Kind::final:
		// The final kind leaves the switch and is answered by the last return, so every path
		// returns a name.
		break;
	}
	return "Final";
}

int LevelOf(Kind kind)
{
	return kind == Kind::final ? FINAL_LEVEL : 1;
}

Loadout LoadoutFor(Kind kind, int character, int seed, int level)
{
	const Pools &pools = ThePools();
	Loadout loadout;
	loadout.deck = pools.starting[character - 1];
	// Adding the character gives the two characters different draws for the same seed: seed 3
	// becomes 23758 for character 1 and 23759 for character 2.
	std::mt19937 random(static_cast<std::uint32_t>(seed * 7919 + character));
	const bool bosses = kind == Kind::boss || kind == Kind::warden || kind == Kind::final;
	// Level 1 means no completed act, and the clamp keeps lower levels from giving negative
	// counts.
	const int acts = std::max(level - 1, 0);
	const int ownRewards = kind == Kind::elite ? ELITE_REWARDS : bosses ? BOSS_REWARDS : 0;
	// For the final battle at level 5 this makes 6 + 5 * 4 = 26 rewards; the next two lines give 2
	// + 2 * 4 = 10 upgrades and 10 relics.
	const int rewards = ownRewards + ACT_REWARDS * acts;
	const int upgrades = (bosses ? BOSS_UPGRADES : 0) + ACT_UPGRADES * acts;
	const int relicCount = (bosses ? BOSS_RELICS : 0) + ACT_RELICS * acts;
	RegisterContentTypes();
	for (int i = 0; i < rewards; ++i)
	{
		// An elite's own three rewards come first and skip the rarity roll, choosing among commons
		// only. Rewards from completed acts go through Reward and can be of any rarity.
		if (kind == Kind::elite && i < ownRewards)
		{
			const std::vector<std::string> &commons = pools.byRarity[character - 1][0];
			std::string best;
			int bestWorth = -1;
			for (int j = 0; j < 3; ++j)
			{
				const std::string &path = commons[random() % commons.size()];
				const CardBase *card = Engine::Resources::Load<CardBase>(path);
				if (card && Worth(*card) > bestWorth)
				{
					bestWorth = Worth(*card);
					best = path;
				}
			}
			loadout.deck.push_back(best);
		}
		else
			loadout.deck.push_back(Reward(random, character));
	}
	{
		// The first rewards taken are the ones upgraded.
		const std::size_t first = pools.starting[character - 1].size();
		// Upgrades walk the rewards in order from the first card after the starting deck. A card
		// with no improved form still uses up its turn, so fewer cards than the count may change.
		for (int u = 0; u < upgrades && first + u < loadout.deck.size(); ++u)
			if (const CardBase *card = Engine::Resources::Load<CardBase>(loadout.deck[first + u]))
				if (card->improvedCard.IsSet())
					loadout.deck[first + u] = card->improvedCard.Path();
		// A copy, because each picked relic is erased so that it cannot come twice. If the list
		// runs out, the loadout simply has fewer relics.
		std::vector<std::string> relics = pools.relics;
		for (int r = 0; r < relicCount && !relics.empty(); ++r)
		{
			const std::size_t pick = random() % relics.size();
			loadout.relics.push_back(relics[pick]);
			relics.erase(relics.begin() + static_cast<std::ptrdiff_t>(pick));
		}
	}
	return loadout;
}

int Result::MedianLost() const
{
	if (healthLost.empty())
		return 0;
	std::vector<int> sorted = healthLost;
	std::sort(sorted.begin(), sorted.end());
	// With an even count this takes the upper of the two middle values: 3, 5, 8, 10 gives index 2,
	// which is 8.
	return sorted[sorted.size() / 2];
}

int Result::MedianTurns() const
{
	if (turns.empty())
		return 0;
	std::vector<int> sorted = turns;
	std::sort(sorted.begin(), sorted.end());
	return sorted[sorted.size() / 2];
}

void Result::Add(const Result &other)
{
	battles += other.battles;
	victories += other.victories;
	// The samples themselves are joined, not their medians, so a median taken afterwards covers
	// all the battles of both results.
	healthLost.insert(healthLost.end(), other.healthLost.begin(), other.healthLost.end());
	turns.insert(turns.end(), other.turns.begin(), other.turns.end());
}

std::vector<std::string> BattlesOf(Kind kind, int act, int character)
{
	const std::string a = std::to_string(act);
	switch (kind)
	{
	case Kind::easy:
	case Kind::medium:
	{
		RegisterContentTypes();
		std::vector<std::string> ids;
		// If the guide does not load the list stays empty, and Play then returns a result with no
		// battles.
		if (const MapBattleGuide *guide = Engine::Resources::Load<MapBattleGuide>(MapBattleGuide::PATH))
			for (const std::string &id : guide->BattleIds(act))
				if (id.find(kind == Kind::easy ? "Easy" : "Medium") != std::string::npos)
					ids.push_back(id);
		return ids;
	}
	case Kind::elite:
		return {"Battles/" + a + "ElitesOnly"};
	case Kind::boss:
	case Kind::warden:
		// Boss and warden share the same battle list; the kinds stay apart in their names.
		return {"Battles/" + a + "Bosses"};
	case Kind::final:
		break;
	}
	// The final battle is fixed, so the act passed in plays no part here.
	return {character == 2 ? "Battles/5HuntressFinalBoss" : "Battles/5FinalBoss"};
}

Result Play(const std::vector<std::string> &battleIds, Kind kind, int character, int firstSeed, int seeds,
            int level, bool everyGroup)
{
	if (level <= 0)
		level = LevelOf(kind);
	Result result;
	for (const std::string &id : battleIds)
	{
		// One pass is the default. It also holds when the battle cannot be loaded to count its
		// line-ups.
		int groups = 1;
		if (everyGroup)
			if (const BattleHolder *battle = Engine::Resources::Load<BattleHolder>(id))
				groups = static_cast<int>(battle->enemyGroups.size());
		for (int group = 0; group < groups; ++group)
			for (int seed = firstSeed; seed < firstSeed + seeds; ++seed)
			{
				// The loadout depends on the seed and not on the line-up, so with everyGroup each
				// line-up meets the same decks and the results can be compared.
				const Loadout loadout = LoadoutFor(kind, character, seed, level);
				BotBattle::Options options;
				options.seed = seed;
				options.character = character;
				options.battleId = id;
				options.silentAudio = true;
				options.deck = loadout.deck;
				options.relics = loadout.relics;
				options.level = level;
				options.enemyGroup = everyGroup ? group : -1;
				if (kind == Kind::final)
				{
					options.defeatedBosses = BeatenBosses(seed);
					options.act = 5;
				}
				BotBattle battle(options);
				const BotBattle::Outcome outcome = battle.Play();
				++result.battles;
				// Other outcomes count as battles only. The health and turn lists therefore have
				// one entry per victory, and their medians say nothing about lost fights.
				if (outcome != BotBattle::Outcome::victory)
					continue;
				++result.victories;
				const ControllerHook *player = battle.Battle()->playerController.Get();
				// Health lost is what is missing from the maximum when the fight ends: 52 of 70
				// left counts as 18. If there is no player object the entry is 0, which keeps both
				// lists equally long.
				result.healthLost.push_back(player ? player->maxHealth - player->health : 0);
				result.turns.push_back(battle.Battle()->fightTurn);
			}
	}
	return result;
}

} // namespace Rivo::Testing::Balance
