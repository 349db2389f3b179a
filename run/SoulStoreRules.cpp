/*
 * Decides soul-store purchases from improvement records and plain numbers, and keeps no state of
 * its own. OwnedTier turns the owned list into a zero-based tier or -1, the form PricePurchase
 * expects, and the refusal that comes out selects a message and a text key. Prices are read
 * through TierCost, which checks the index, so a tier past the end costs 0 instead of reading
 * outside the list.
 */
#include "run/SoulStoreRules.h"

#include "content/ImprovementHolder.h"

#include <algorithm>

namespace Rivo
{

ImprovementHolder *SoulStoreRules::OwnedEntry(const Owned &owned, std::string_view name)
{
	// Null entries are skipped and the first match wins. The pointer is borrowed from the list, so
	// it must not outlive the entry there.
	for (const std::shared_ptr<ImprovementHolder> &entry : owned)
		if (entry && entry->name == name)
			return entry.get();
	return nullptr;
}

int SoulStoreRules::OwnedTier(const Owned &owned, std::string_view name)
{
	const ImprovementHolder *entry = OwnedEntry(owned, name);
	return entry ? entry->actualTier : -1;
}

std::string SoulStoreRules::CostText(const ImprovementHolder &improvement, int nextTier)
{
	if (improvement.infinite)
		return std::to_string(TierCost(improvement, 0));
	if (nextTier >= 0 && nextTier < static_cast<int>(improvement.tiers.size()))
		return std::to_string(TierCost(improvement, nextTier));
	return "MAX";
}

int SoulStoreRules::TierCost(const ImprovementHolder &improvement, int tier)
{
	return tier >= 0 && tier < static_cast<int>(improvement.tiers.size())
	           ? improvement.tiers[static_cast<std::size_t>(tier)].cost
	           : 0;
}

SoulStoreRules::Purchase SoulStoreRules::PricePurchase(const ImprovementHolder &improvement, int ownedTier, int souls,
                                                       bool midRun)
{
	Purchase purchase;
	const int tiers = static_cast<int>(improvement.tiers.size());
	if (ownedTier < 0)
	{
		purchase.nextIndex = 0;
		purchase.limit = improvement.infinite ? 1 : tiers;
		purchase.price = TierCost(improvement, 0);
	}
	else
	{
		// With three finite tiers and tier 2 owned, nextIndex and limit are both 3, which refuses
		// the purchase. An infinite improvement at tier 4 gets nextIndex 5 and limit 6, so one
		// more is open.
		purchase.nextIndex = ownedTier + 1;
		purchase.limit = improvement.infinite ? ownedTier + 2 : tiers;
		purchase.price = TierCost(improvement, improvement.infinite ? 0 : ownedTier + 1);
	}
	// Without tiers there is nothing to sell, infinite or not.
	if (tiers == 0)
		purchase.limit = 0;
	// midRun outranks the other reasons. A fully owned finite improvement has price 0, so the
	// limit test is what stops it.
	if (midRun)
		purchase.refusal = Refusal::midRun;
	else if (purchase.nextIndex >= purchase.limit)
		purchase.refusal = Refusal::highestTier;
	else if (souls < purchase.price)
		purchase.refusal = Refusal::souls;
	return purchase;
}

std::string_view SoulStoreRules::RefusalText(Refusal refusal)
{
	switch (refusal)
	{
	case Refusal::midRun:
		// The mark after "can" is U+0384, as the game has always shown it.
		return "you can\u0384t buy in the middle of a game";
	case Refusal::highestTier:
		return "You reached the highest tier";
	case Refusal::souls:
		return "You don't have enough souls";
	case Refusal::none:
		break;
	}
	return {};
}

std::string_view SoulStoreRules::RefusalKey(Refusal refusal)
{
	switch (refusal)
	{
	case Refusal::midRun:
		return "ErrorUpgrades1";
	case Refusal::highestTier:
		// The key numbers do not follow the order of the enum.
		return "ErrorUpgrades3";
	case Refusal::souls:
		return "ErrorUpgrades2";
	case Refusal::none:
		break;
	}
	return {};
}

bool SoulStoreRules::Complete(const Owned &items, const Owned &owned, std::string_view endlessName)
{
	if (owned.empty())
		return false;
	for (const std::shared_ptr<ImprovementHolder> &item : items)
	{
		if (!item || item->name == endlessName)
			continue;
		const ImprovementHolder *entry = OwnedEntry(owned, item->name);
		// With three tiers, tier 1 gives 2 < 3 and is unfinished, while tier 2 gives 3 and passes.
		// The tiers counted are the owned entry's.
		if (!entry || entry->actualTier + 1 < static_cast<int>(entry->tiers.size()))
			return false;
	}
	return true;
}

std::string SoulStoreRules::TierDescription(std::string_view description)
{
	std::string out;
	std::size_t start = 0;
	while (true)
	{
		const std::size_t cut = description.find('/', start);
		// A length of npos takes the rest of the text. An empty piece still adds its break, so
		// "a/" gives "a" and two breaks.
		const std::string_view piece = description.substr(start, cut == std::string_view::npos ? cut : cut - start);
		const bool tier = piece.find("Tier 1:") != std::string_view::npos ||
		                  piece.find("Tier 2:") != std::string_view::npos ||
		                  piece.find("Tier 3:") != std::string_view::npos;
		if (tier)
			out += "<b>" + std::string(piece) + "</b>";
		else
			out += std::string(piece) + "\n";
		if (cut == std::string_view::npos)
			break;
		start = cut + 1;
	}
	return out;
}

} // namespace Rivo
