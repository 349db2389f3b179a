#pragma once

#include "content/AttributeHolder.h"
#include "content/AttributeType.h"
#include "content/ContentValidator.h"

#include <vector>

namespace Rivo
{

// The roster's own rules, beside the validator's general ones: what the card pools, the relic
// pools, the enemies and the act battles must hold for the rules that read them by position, by
// name or by count (the reward draw, the fixed behaviour indexes, the battle ids of the map), and
// the kinds an enemy may announce. Each check reports into the validator's list.
namespace RosterChecks
{

// Appends every roster problem of the loaded content.
void Check(std::vector<ContentProblem> &problems);

// Kinds that do nothing as an effect line (they act only as statuses or scripted-event tags).
bool IsInertLine(AttributeType kind);
// Kinds an enemy's ability card may hold as lines: announcing an intent runs the card's lines on
// the enemy itself, so only counted attacks, kinds that show nothing and idempotent setters.
bool IsAnnounceSafe(const AttributeHolder &line);

} // namespace RosterChecks

} // namespace Rivo
