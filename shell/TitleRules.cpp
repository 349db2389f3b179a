/*
 * Works out the title's level steps, starting gold and health, and unlocks from plain values.
 * HealthBonus digs a number out of the improvements, in the form StartingAttributesAt takes as its
 * bonus. StartingAttributesAt begins with the unmodified texts and lets each entry at or below the
 * level overwrite them in list order.
 */
#include "shell/TitleRules.h"

#include "combat/CombatMath.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/ImprovementHolder.h"

#include <algorithm>

namespace Rivo::TitleRules
{

namespace
{

constexpr const char *HEALTH_IMPROVEMENT = "+ 5hp";
constexpr int STARTING_GOLD = 100;

// base lowered by a fraction of itself (percentage of 1 or less) or by an absolute amount.
int Lowered(float base, float percentage)
{
	// From a base of 80, 0.25 takes a quarter and leaves 60, while 10 takes ten points and leaves
	// 70. Zero or a negative value takes nothing.
	if (percentage <= 0)
		return CombatMath::Trunc(base);
	const float loss = percentage <= 1 ? percentage * base : percentage;
	return CombatMath::Trunc(base - loss);
}

} // namespace

std::string CorruptionOptionText(int level)
{
	const std::string digits = std::to_string(level);
	// Negative levels are left unpadded, so a zero never lands before the minus sign.
	return level >= 0 && level < 10 ? "0" + digits : digits;
}

int ChangeLevel(int levelSelect, int button, int highestLevel)
{
	// Only equality stops a step, so levelSelect must already lie within 0 to highestLevel; from
	// outside, the step would carry on past the limit.
	if (button == -1)
		return levelSelect == 0 ? levelSelect : levelSelect - 1;
	return levelSelect == highestLevel ? levelSelect : levelSelect + 1;
}

int HealthBonus(const std::vector<std::shared_ptr<ImprovementHolder>> &upgradeItems)
{
	int bonus = 0;
	for (const std::shared_ptr<ImprovementHolder> &item : upgradeItems)
	{
		// The tier is range-checked before it is used as an index; an item that fails is skipped
		// and leaves an earlier bonus standing.
		if (!item || item->name != HEALTH_IMPROVEMENT || item->actualTier < 0 ||
		    item->actualTier >= static_cast<int>(item->tiers.size()))
			continue;
		const ImprovementHolder::Tier &tier = item->tiers[static_cast<std::size_t>(item->actualTier)];
		if (tier.improvements.empty())
			continue;
		const CardBase *card = tier.improvements.front().Get();
		if (card && !card->effects.empty())
			bonus = card->effects.front().value;
	}
	return bonus;
}

StartingAttributes StartingAttributesAt(int startingHealth, int healthBonus,
                                        const std::vector<CorruptionEffect> &entries, int levelSelect)
{
	StartingAttributes shown;
	shown.gold = std::to_string(STARTING_GOLD);
	shown.health = std::to_string(startingHealth) + "/" + std::to_string(startingHealth);
	for (const CorruptionEffect &entry : entries)
	{
		// Skipping instead of stopping means the entries need not be sorted by level, but their
		// order still decides which one wins.
		if (entry.corruptionNumber > levelSelect)
			continue;
		const float base = static_cast<float>(startingHealth) + static_cast<float>(healthBonus);
		// An entry without a gold percentage keeps the gold text of an earlier entry, whereas the
		// health text is rewritten by each matching entry.
		if (entry.goldPercentage > 0)
		{
			// 0.25 and 25 both become 25 and show 75 gold. The percentage is subtracted directly
			// as gold, which is only right while STARTING_GOLD is 100.
			const float p = entry.goldPercentage <= 1 ? entry.goldPercentage * 100 : entry.goldPercentage;
			shown.gold = std::to_string(CombatMath::Trunc(static_cast<float>(STARTING_GOLD) - p));
		}
		// Both halves start from health plus bonus: 80 with a bonus of 5 and 10 for both
		// percentages shows "75/75".
		shown.health = std::to_string(Lowered(base, entry.healthPercentage)) + "/" +
		               std::to_string(Lowered(base, entry.maxHealthPercentage));
	}
	return shown;
}

bool InUnlockWindow(int experienceNeeded, int lastExperience, int experience)
{
	return experienceNeeded > 0 && lastExperience <= experienceNeeded && experienceNeeded <= experience;
}

} // namespace Rivo::TitleRules
