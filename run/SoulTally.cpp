/*
 * Turns a run's counters into souls, and souls into experience levels, without keeping state.
 * Tally multiplies each counter by its rate, divides the gold, adds the rows and then takes the
 * bonus from that sum; Predict returns the same total. Result::Info flattens the outcome into a
 * list of numbers, and RowSouls later rebuilds single rows from that list, so the positions in
 * both must agree.
 */
#include "run/SoulTally.h"

#include "combat/CombatMath.h"
#include "content/CardBase.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "run/SessionManager.h"

#include <algorithm>
#include <limits>

namespace Rivo::SoulTally
{

namespace
{

// The name of the soul-store improvement that raises the souls of a run.
constexpr const char *SOUL_BONUS_IMPROVEMENT = "+5% souls";

int Saturate(long long value)
{
	// The clamp comes before the cast, so 3,000,000,000 becomes 2,147,483,647 instead of wrapping.
	return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Times(int count, int rate)
{
	// One factor is widened first, so the product is formed in 64 bits and cannot overflow before
	// it is clamped.
	return Saturate(static_cast<long long>(count) * rate);
}

} // namespace

Rates RatesOf(const SessionManager &run)
{
	// The values are matched to the fields of Rates by position. All are plain numbers, so a
	// swapped pair would still compile.
	return {run.soulsForCompleteNodes, run.soulsForEnemiesSlain, run.soulsForElitesSlain, run.soulsForBossesSlain,
	        run.soulsForFinalBossSlain, run.soulsForGold, run.soulsForRelics};
}

std::vector<int> Result::Info() const
{
	return {counts[NODES], counts[ENEMIES], counts[ELITES], counts[BOSSES], counts[FINAL_BOSS], counts[GOLD],
	        counts[RELICS], souls[RELICS], souls[BONUS], total};
}

int GoldSouls(int gold, int rate)
{
	// Whole division drops the remainder: 7 gold at 2 gold per soul gives 3 souls.
	return rate > 0 ? gold / rate : 0;
}

Result Tally(const Counters &counters, const Rates &rates, float bonusFraction, bool goldCounts)
{
	Result result;
	result.counts = {counters.completeNodes, counters.enemiesSlain, counters.elitesSlain, counters.bossesSlain,
	                 counters.finalBossSlain, counters.gold, counters.activeRelics, 0};
	result.souls[NODES] = Times(counters.completeNodes, rates.completeNodes);
	result.souls[ENEMIES] = Times(counters.enemiesSlain, rates.enemiesSlain);
	result.souls[ELITES] = Times(counters.elitesSlain, rates.elitesSlain);
	result.souls[BOSSES] = Times(counters.bossesSlain, rates.bossesSlain);
	result.souls[FINAL_BOSS] = Times(counters.finalBossSlain, rates.finalBossSlain);
	result.souls[GOLD] = goldCounts ? GoldSouls(counters.gold, rates.gold) : 0;
	result.souls[RELICS] = Times(counters.activeRelics, rates.relics);
	long long sum = 0;
	// The loop stops before BONUS, because that row is derived from this sum.
	for (int row = NODES; row < BONUS; ++row)
		sum += result.souls[static_cast<std::size_t>(row)];
	// For example, 9 souls from nodes, 5 from enemies, 10 from elites and 3 from gold make 27. A
	// fraction of 0.05 gives 1.35, cut to 1, and the total is 28.
	const int souls = Saturate(sum);
	// The fraction is already a fraction of 1: the bonus is taken once, here.
	result.souls[BONUS] = CombatMath::Trunc(bonusFraction * static_cast<float>(souls));
	result.total = Saturate(static_cast<long long>(souls) + result.souls[BONUS]);
	return result;
}

int Predict(const Counters &counters, const Rates &rates, float bonusFraction, bool goldCounts)
{
	return Tally(counters, rates, bonusFraction, goldCounts).total;
}

float SoulBonus(const std::vector<const ImprovementHolder *> &improvements)
{
	float bonus = 0;
	for (const ImprovementHolder *item : improvements)
	{
		if (!item || item->name != SOUL_BONUS_IMPROVEMENT)
			continue;
		// A tier of -1, or one past the list, adds no bonus and must not be used as an index
		// below.
		if (item->actualTier < 0 || item->actualTier >= static_cast<int>(item->tiers.size()))
			continue;
		const auto &cards = item->tiers[static_cast<std::size_t>(item->actualTier)].improvements;
		const CardBase *card = cards.empty() ? nullptr : cards.front().Get();
		if (!card || card->effects.empty())
			continue;
		// A value of 5 becomes 0.05. This assigns and does not add, so bonuses of several entries
		// do not pile up.
		bonus = static_cast<float>(card->effects.front().value) / 100.0f;
	}
	return bonus;
}

int ActiveRelics(const std::vector<RelicHolder *> &relics)
{
	return static_cast<int>(std::count_if(relics.begin(), relics.end(),
	                                      [](const RelicHolder *relic) { return relic && !relic->activeRelicEffects.empty(); }));
}

int InfoAt(const std::vector<int> &info, std::size_t index)
{
	return index < info.size() ? info[index] : 0;
}

int RowSouls(const std::vector<int> &info, int row, const Rates &rates)
{
	switch (row)
	{
	case NODES:
		return Times(InfoAt(info, 0), rates.completeNodes);
	case ENEMIES:
		return Times(InfoAt(info, 1), rates.enemiesSlain);
	case ELITES:
		return Times(InfoAt(info, 2), rates.elitesSlain);
	case BOSSES:
		return Times(InfoAt(info, 3), rates.bossesSlain);
	case FINAL_BOSS:
		return Times(InfoAt(info, 4), rates.finalBossSlain);
	case GOLD:
		return GoldSouls(InfoAt(info, 5), rates.gold);
	case RELICS:
		return InfoAt(info, INFO_RELIC_SOULS);
	case BONUS:
		return InfoAt(info, INFO_BONUS);
	default:
		return 0;
	}
}

int AddExperience(int experience, int souls, int maxExperience)
{
	// The sum is made in 64 bits and then limited: 950 + 100 with a maximum of 1000 stays at 1000.
	// A negative maximum is raised to 0, since clamp needs its upper bound no lower than its lower
	// one.
	return static_cast<int>(
	    std::clamp<long long>(static_cast<long long>(experience) + souls, 0, std::max(maxExperience, 0)));
}

int Level(int experience, int perLevel)
{
	return perLevel > 0 ? experience / perLevel : 0;
}

int UnlockWindowStart(float unlocksAchieved, int perLevel)
{
	// With 2 unlocks achieved and 100 per level, the window starts at 201.
	return Saturate(static_cast<long long>(CombatMath::Trunc(unlocksAchieved * static_cast<float>(perLevel))) + 1);
}

Bar BarAt(int experience, int perLevel)
{
	Bar bar;
	if (perLevel > 0)
	{
		bar.level = experience / perLevel;
		// At 250 experience and 100 per level, the level is 2, the rest 50, the fill 0.5 and the
		// text "50/100".
		bar.rest = experience - bar.level * perLevel;
		bar.fill = static_cast<float>(bar.rest) / static_cast<float>(perLevel);
	}
	bar.text = CombatMath::Text(bar.rest) + "/" + CombatMath::Text(perLevel);
	return bar;
}

} // namespace Rivo::SoulTally
