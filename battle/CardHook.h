#pragma once

#include "engine/Component.h"

#include <memory>

namespace Rivo
{

class CardBase;

// The view of one card object in battle: the card definition it shows and plays, and its cost
// changes. Changing the cost changes the definition the view holds (the run deck's own copy).
class CardHook : public Engine::Component
{
public:
	void LoadCard(std::shared_ptr<CardBase> c);
	// The new cost is cost when replacement, else the current cost + cost, not below 0.
	void SetCost(int cost, bool replacement);
	// Back to the cost printed when the card was loaded (the retained cost with the golden bracelet).
	void ResetCost(bool goldenBracelet);

	std::shared_ptr<CardBase> cardBase;
	bool resetCardCost = false; // a temporary cost change to undo
	int oldCardCost = 0;
	int actualRetainCost = 0;
	bool colliderEnabled = true; // whether the card can be picked
};

} // namespace Rivo
