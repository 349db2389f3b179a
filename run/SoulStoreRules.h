#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class ImprovementHolder;

// The soul store's rules over plain records: which tier of an improvement the run owns, what the
// next one costs, whether a purchase is refused, when the endless improvement opens, and how the
// description shows its tiers. The store's scene component shows what they decide.
class SoulStoreRules
{
public:
	using Owned = std::vector<std::shared_ptr<ImprovementHolder>>;

	// The run's entry of that name, or null.
	static ImprovementHolder *OwnedEntry(const Owned &owned, std::string_view name);
	// The tier the run owns of an improvement: its entry's, -1 without one.
	static int OwnedTier(const Owned &owned, std::string_view name);

	// The price text of a view whose next tier is nextTier: tier 0's price for an infinite
	// improvement, else that tier's, else "MAX".
	static std::string CostText(const ImprovementHolder &improvement, int nextTier);
	// The price of a tier, 0 when there is none.
	static int TierCost(const ImprovementHolder &improvement, int tier);

	// One purchase of the next tier: its index, the highest index allowed plus one, its price, and
	// why it is refused (none when it may go ahead).
	enum class Refusal
	{
		none,
		midRun,      // a run is saved and unfinished, or its purchases could not be saved
		highestTier, // every tier is owned
		souls,       // the souls do not cover the price
	};
	struct Purchase
	{
		int nextIndex = 0;
		int limit = 0;
		int price = 0;
		Refusal refusal = Refusal::none;
	};
	static Purchase PricePurchase(const ImprovementHolder &improvement, int ownedTier, int souls, bool midRun);
	// The message of a refusal: the English text and its text key.
	static std::string_view RefusalText(Refusal refusal);
	static std::string_view RefusalKey(Refusal refusal);

	// Whether the endless improvement opens: the run owns an upgrade, and every other improvement
	// of the store owns its last tier (a tier owned past the last counts as the last).
	static bool Complete(const Owned &items, const Owned &owned, std::string_view endlessName);

	// The description as the store shows it: cut at every "/"; a piece naming "Tier 1:", "Tier 2:"
	// or "Tier 3:" in bold with no break after it, every other piece followed by a line break.
	static std::string TierDescription(std::string_view description);
};

} // namespace Rivo
