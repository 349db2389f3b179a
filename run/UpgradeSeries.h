#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Rivo
{

class CardBase;

// How run-deck cards are upgraded. An ordinary card becomes a copy of its improved card. A card
// that can be upgraded without end climbs a series instead: step n (the improved card is step 2)
// is named "<name before its '+'> + n", deals the curve's value for n per bleeding, and its
// improved card is step n + 1. A step is a pure function of the improved card and n, so a card
// rebuilt from its saved name is the card that was saved.
class UpgradeSeries
{
public:
	// Damage at upgrade n of a curve: 0 for n <= 0; the first value at 1; each further step adds
	// half the difference between the third value and the first (a missing value counts as 0).
	static float LinearInterpolate(const std::vector<float> &values, int n);
	// "<name before its first '+'> + n".
	static std::string StepName(const std::string &name, int n);
	// Step n of the series whose first step is improved (a base card's improved card).
	static std::shared_ptr<CardBase> Step(const CardBase &improved, int n);
	// The upgraded form of card: the next step of its series, or a copy of its improved card.
	// Null when the card has no improved card.
	static std::shared_ptr<CardBase> Upgrade(const CardBase &card);
	// The text every step above the first shows.
	static std::string StepDescription(int value);

private:
	static std::string NextStepPath(const CardBase &improved, int n);
};

} // namespace Rivo
