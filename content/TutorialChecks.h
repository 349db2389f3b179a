#pragma once

#include "content/ContentValidator.h"

#include <string>
#include <vector>

namespace Rivo
{

class CardBase;
class RelicHolder;
class TutorialScript;

// Rules that keep the tutorial battle from locking up. Its end-turn control stays locked until
// the turn's objective is met, so every objective must be one the player can meet on its turn:
// the first on turn 1, one for each turn after it, each asked card certain to be in that turn's
// hand (the tutorial deals its deck unshuffled) with the action points to play it, each asked
// relic the one the tutorial gives, and nothing that ends or skips the player's turn.
namespace TutorialChecks
{

// The faults of a script for a deck in stored order, the relic the tutorial gives, the cards
// dealt each turn and the action points of a turn.
std::vector<std::string> CheckScript(const TutorialScript &script, const std::vector<const CardBase *> &deck,
                                     const RelicHolder *given, int handSize, int actionPoints);

// Appends the problems of the shipped script against the tuning asset's tutorial deck.
void Check(std::vector<ContentProblem> &problems);

} // namespace TutorialChecks

} // namespace Rivo
