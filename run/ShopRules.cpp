/*
 * Draws random shop stock and does the shop's price arithmetic. Both pickers filter a pool into a
 * list of copies and pass it to one shared draw, so the pool itself is never changed and filtering
 * uses no random numbers. The price functions keep no state and cut the fraction from the amount
 * taken off or added, not from the final price.
 */
#include "run/ShopRules.h"

#include "content/CardBase.h"
#include "content/ContentEnums.h"
#include "content/RelicHolder.h"
#include "engine/Random.h"

#include <algorithm>

namespace Rivo
{

namespace ShopRules
{

namespace
{

constexpr float VOUCHER_OFF = 0.8f;
// 1 - 0.8 as the float it has always been.
constexpr float VOUCHER_LEFT = 0.19999999f;
constexpr float ROW_HEIGHT = 550;
constexpr int CARDS_PER_ROW = 5;

// Works on its own copy of the list and erases each pick, so one entry can't be drawn twice. Range
// has to exclude its upper bound, or index could run past the end. A count above the supply gives
// a shorter stock.
template <typename T> std::vector<std::shared_ptr<T>> Draw(std::vector<std::shared_ptr<T>> candidates, int count)
{
	std::vector<std::shared_ptr<T>> stock;
	for (int i = 0; i < count && !candidates.empty(); ++i)
	{
		const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
		stock.push_back(candidates[static_cast<std::size_t>(index)]);
		candidates.erase(candidates.begin() + index);
	}
	return stock;
}

} // namespace

std::vector<std::shared_ptr<CardBase>> PickCardStock(const std::vector<std::shared_ptr<CardBase>> &pool, int completedActs,
                                                     int uncommonItem, int rareItem, int count)
{
	std::vector<std::shared_ptr<CardBase>> candidates;
	for (const std::shared_ptr<CardBase> &card : pool)
	{
		if (!card)
			continue;
		// The rare threshold is tested first. With uncommonItem 1 and rareItem 3, two completed
		// acts allow commons and uncommons, while three allow whatever the check below leaves.
		const bool allowed = completedActs >= rareItem
		                         ? true
		                         : (completedActs >= uncommonItem ? card->rarity == Rarity::common || card->rarity == Rarity::uncommon
		                                                          : card->rarity == Rarity::common);
		if (allowed && card->rarity != Rarity::starting && card->rarity != Rarity::created)
			candidates.push_back(std::make_shared<CardBase>(*card));
	}
	return Draw(std::move(candidates), count);
}

std::vector<std::shared_ptr<RelicHolder>> PickRelicStock(const std::vector<std::shared_ptr<RelicHolder>> &pool,
                                                         const std::vector<std::string> &held, int count)
{
	std::vector<std::shared_ptr<RelicHolder>> candidates;
	for (const std::shared_ptr<RelicHolder> &relic : pool)
	{
		if (!relic || relic->cantBeSold)
			continue;
		switch (relic->rarity)
		{
		case Rarity::starting:
		case Rarity::hauntress:
		case Rarity::accursed:
		case Rarity::negative:
		case Rarity::eventRelic:
			continue;
		default:
			break;
		}
		if (std::find(held.begin(), held.end(), relic->name) != held.end())
			continue;
		candidates.push_back(std::make_shared<RelicHolder>(*relic));
	}
	return Draw(std::move(candidates), count);
}

int Discounted(int cost, int percent)
{
	const float share = static_cast<float>(percent) / 100.0f;
	// The cast drops the discount's fraction in the shop's favour: 90 at 25 % takes off 22, not
	// 22.5, and costs 68.
	return cost - static_cast<int>(share * static_cast<float>(cost));
}

int Voucher(int cost)
{
	return cost - static_cast<int>(static_cast<float>(cost) * VOUCHER_OFF);
}

int VoucherReset(int cost)
{
	// The fraction that Voucher cut is lost here: 7 becomes 2, and resetting 2 adds 8 and gives
	// 10.
	return cost + static_cast<int>(static_cast<float>(cost) * VOUCHER_OFF / VOUCHER_LEFT);
}

// 11 cards make (11 + 4) / 5 = 3 rows, so 1650 units; zero or a negative count gives 0.
float RemovalListHeight(int deckCount)
{
	// A part-filled row counts: cut off, its cards could not be scrolled to.
	return static_cast<float>((std::max(0, deckCount) + CARDS_PER_ROW - 1) / CARDS_PER_ROW) * ROW_HEIGHT;
}

} // namespace ShopRules

} // namespace Rivo
