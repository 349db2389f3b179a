#pragma once

#include "content/AchievementType.h"
#include "content/ContentValidator.h"

#include <string_view>
#include <vector>

namespace Rivo
{

class GameAchievements;

// The achievements' own rules, beside the validator's general ones: each achievement can be
// triggered (one of its kinds is evaluated at some moment of the game), its qualifiers are those
// its kinds know, a block achievement is general with that entry first (the block check reads the
// first entry only), its rewards are portrait frames, its rarity follows its folder, and the
// general folder holds exactly one compendium achievement. An achievement that could never
// unlock, or would unlock on a misread entry, is left out.
namespace AchievementChecks
{

// Appends every achievement problem of the loaded content.
void Check(std::vector<ContentProblem> &problems);

// Kinds some moment of the game evaluates; the others only join another kind's evaluation.
bool IsTrigger(AchievementType kind);
// Whether the qualifier (description) is one the kind reads; kinds without qualifiers take any.
bool IsQualifierOf(AchievementType kind, std::string_view qualifier);

} // namespace AchievementChecks

} // namespace Rivo
