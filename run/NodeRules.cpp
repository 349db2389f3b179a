/*
 * Holds the rules of the node screens as free functions that keep no state between calls; what
 * varies comes from the arguments and, for card draws, from GameRandom. Sums of authored numbers
 * are made in 64 bits, and the ones handed back as int go through Saturated. DrawRewards fills its
 * slots through TakeFrom, which shrinks the pools as it goes, while the text functions turn ids
 * and card markup into numbers and plain text.
 */
#include "run/NodeRules.h"

#include "battle/CardDescription.h"
#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/EventHolder.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Rivo::NodeRules
{

namespace
{

// Clamps instead of wrapping: a sum one above the largest int comes back as the largest int.
int Saturated(std::int64_t value)
{
	return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
	                                                 std::numeric_limits<int>::max()));
}

} // namespace

UnknownOutcome ResolveUnknown(int roll, int treasure, int merchant, int enemy)
{
	// Running upper bounds of the shares. With 10, 20 and 30 they are 10, 30 and 60: rolls 1 to 10
	// give treasure, 11 to 30 a merchant, 31 to 60 a battle, and 0 or 61 upwards an event.
	const std::int64_t t = treasure;
	const std::int64_t m = t + merchant;
	const std::int64_t e = m + enemy;
	if (roll >= 1 && roll <= t)
		return UnknownOutcome::treasure;
	if (roll > t && roll <= m)
		return UnknownOutcome::merchant;
	if (roll > m && roll <= e)
		return UnknownOutcome::battle;
	return UnknownOutcome::event;
}

std::optional<int> NodePosition(std::string_view nodeId)
{
	std::string digits;
	for (std::size_t i = 0; i < nodeId.size(); ++i)
	{
		if (nodeId.compare(i, 2, "ID") == 0)
		{
			// Together with the loop's own step this passes both letters. "ID112" leaves "112",
			// and dropping the path digit gives position 12.
			++i;
			continue;
		}
		digits += nodeId[i];
	}
	if (digits.empty())
		return std::nullopt;
	int position = 0;
	// At least one character is left here, so substr(1) stays within the text.
	if (!CardDescription::ParseNumber(std::string_view(digits).substr(1), position))
		return std::nullopt;
	return position;
}

BattleRange BattleRangeFor(int position, int easyBattles, int mediumBattles)
{
	const bool easy = position <= 6;
	// One above the pool's count, because the bound is excluded. Position 5 with 10 easy battles
	// gives lower 3 and upper 11, so battles 3 to 10.
	const int upper = Saturated(static_cast<std::int64_t>(easy ? easyBattles : mediumBattles) + 1);
	// Later positions skip the pool's first one or two definitions.
	const int second = std::min(2, upper);
	const int third = second < 0 ? 1 : std::min(second + 1, upper);
	int lower = 1;
	if (easy)
		lower = position <= 2 ? 1 : (position <= 4 ? second : third);
	else
		lower = position <= 9 ? 1 : (position <= 12 ? second : third);
	return {easy ? "Easy" : "Medium", lower, upper};
}

namespace
{

using Pool = std::vector<std::shared_ptr<CardBase>>;

// One card out of a pool, with or without the obtain test; null for an empty pool.
std::shared_ptr<CardBase> TakeFrom(Pool &pool, bool obtainTest)
{
	if (pool.empty())
		return nullptr;
	int i = GameRandom::Range(0, static_cast<int>(pool.size()));
	// A difficulty of 0.4 rejects the card on a draw above 0.4, about six times in ten. The
	// rejected card leaves the pool for good, so later slots cannot offer it either. The
	// replacement skips the test, so null comes back only when the pool has run empty.
	const float difficulty = pool[static_cast<std::size_t>(i)]->difficultyInObtaining;
	if (obtainTest && difficulty > 0 && GameRandom::Range(0.0f, 1.0f) > difficulty)
	{
		pool.erase(pool.begin() + i);
		if (pool.empty())
			return nullptr;
		i = GameRandom::Range(0, static_cast<int>(pool.size()));
	}
	std::shared_ptr<CardBase> card = pool[static_cast<std::size_t>(i)];
	pool.erase(pool.begin() + i);
	return card;
}

} // namespace

// The pools arrive by value: removing drawn cards keeps one reward screen free of repeats without
// shortening the caller's lists.
std::vector<std::shared_ptr<CardBase>> DrawRewards(RewardPools pools, float commonWeight, float uncommonWeight,
                                                   int number)
{
	std::vector<std::shared_ptr<CardBase>> drawn;
	// Pools by rarity, common first; the obtain test applies from uncommon on.
	Pool *byRarity[] = {&pools.common, &pools.uncommon, &pools.rare};
	for (int slot = 0; slot < number; ++slot)
	{
		const int a = GameRandom::Range(0, 101);
		const float roll = static_cast<float>(a);
		// With weights 60 and 30, rolls 0 to 60 are common, 61 to 90 uncommon and 91 to 100 rare.
		const int rolled = roll <= commonWeight ? 0 : (roll <= commonWeight + uncommonWeight ? 1 : 2);
		std::shared_ptr<CardBase> card;
		// The rolled pool, then the ones below it, then the one above.
		for (int step = 0; step < 3 && !card; ++step)
		{
			// A rare roll tries 2, 1, 0; an uncommon one 1, 0, 2; a common one 0, 1, 2.
			const int rarity = rolled - step >= 0 ? rolled - step : step;
			card = TakeFrom(*byRarity[rarity], rarity > 0);
		}
		// All three pools are empty by now, so further slots could not be filled either.
		if (!card)
			break;
		drawn.push_back(std::move(card));
	}
	return drawn;
}

int RewardGold(int roll, int percent)
{
	return CombatMath::PercentOf(roll, percent);
}

int SaleValue(Rarity rarity)
{
	switch (rarity)
	{
	case Rarity::common:
		return 30;
	case Rarity::uncommon:
		return 60;
	case Rarity::rare:
		return 120;
	case Rarity::starting:
		return 70;
	default:
		return 0;
	}
}

// "Deal /$8/ damage" becomes "Deal 8 damage", and a "/#B3/" part would vanish.
std::string RewardDescription(std::string_view text)
{
	if (text.find('/') == std::string_view::npos)
		return std::string(text);
	std::string out;
	bool reported = false;
	std::size_t start = 0;
	while (start <= text.size())
	{
		const std::size_t slash = text.find('/', start);
		const std::string_view part =
		    text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
		// Past the last slash, start moves beyond the text's end, which stops the loop.
		start = slash == std::string_view::npos ? text.size() + 1 : slash + 1;
		if (part.empty())
			continue;
		std::size_t skip = 0;
		if (part[0] == '$' || part[0] == '&' || part[0] == '*')
			skip = 1;
		else if (part[0] == '#')
		{
			if (part.size() < 2 || part[1] != 'A')
				continue;
			skip = 2;
		}
		if (skip == 0)
		{
			out += part;
			continue;
		}
		int number = 0;
		if (CardDescription::ParseNumber(part.substr(skip), number))
			out += CombatMath::Text(number);
		else
		{
			if (!reported)
				Engine::Debug::LogWarning("Card description: \"" + std::string(part) + "\" holds no number in \"" +
				                          std::string(text) + "\"");
			reported = true;
			out += part;
		}
	}
	return out;
}

// The price and the base chance move after each loss, but gold, relic and card values move only
// while above 0, so a prize the option does not offer stays absent.
void LoseGamble(OptionGambling &g)
{
	g.baseCost = Saturated(static_cast<std::int64_t>(g.baseCost) + CombatMath::Trunc(g.costVariation));
	g.basePercentage =
	    Saturated(static_cast<std::int64_t>(g.basePercentage) + CombatMath::Trunc(g.percentageVariation));
	if (g.goldValue > 0)
		g.goldValue = Saturated(static_cast<std::int64_t>(g.goldValue) + CombatMath::Trunc(g.goldVariation));
	if (g.relicPer > 0)
		g.relicPer = Saturated(static_cast<std::int64_t>(g.relicPer) + g.relicPerVariation);
	if (g.cardPer > 0)
		g.cardPer = Saturated(static_cast<std::int64_t>(g.cardPer) + g.cardPerVariation);
}

std::string GambleLabel(const OptionGambling &g)
{
	return "[Loses " + CombatMath::Text(g.baseCost) + "gold ]" + CombatMath::Text(g.basePercentage) +
	       " chance of getting a relic";
}

} // namespace Rivo::NodeRules
