#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Rivo
{

class ImprovementHolder;

// A corruption threshold of the title's character panel (scene data): from corruptionNumber up,
// the starting gold and health it shows are lowered. A percentage of 1 or less is a fraction (1
// means 100 %); above 1 it is whole percent for gold and an absolute amount for health.
struct CorruptionEffect
{
	int corruptionNumber = 0; // the lowest level at which it applies
	float goldPercentage = 0;
	float maxHealthPercentage = 0;
	float healthPercentage = 0;
};

// The title's rules as plain functions over values, so they are tested without a scene.
namespace TitleRules
{

// The corruption dropdown's option text of a level: two digits at least ("00", "07", "12").
std::string CorruptionOptionText(int level);
// The level that ChangeLevel leaves: -1 lowers by one down to 0, any other button raises by one
// up to the highest unlocked level.
int ChangeLevel(int levelSelect, int button, int highestLevel);

// What the character panel shows for a character.
struct StartingAttributes
{
	std::string gold;   // "100" unless a corruption entry lowers it
	std::string health; // health + "/" + maximum
};
// The first card's first value of the last bought "+ 5hp" improvement whose tier exists and has
// such a card; 0 when there is none.
int HealthBonus(const std::vector<std::shared_ptr<ImprovementHolder>> &upgradeItems);
// The starting gold and health at levelSelect. The health bonus only counts inside a matching
// corruption entry, and a later matching entry overwrites an earlier one.
StartingAttributes StartingAttributesAt(int startingHealth, int healthBonus,
                                        const std::vector<CorruptionEffect> &entries, int levelSelect);

// Whether an item needing that much experience unlocks in a run that went from lastExperience to
// experience (both ends included; items without a need never do).
bool InUnlockWindow(int experienceNeeded, int lastExperience, int experience);

} // namespace TitleRules

} // namespace Rivo
