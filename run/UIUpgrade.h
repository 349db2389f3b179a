#pragma once

#include "engine/Component.h"

namespace Rivo
{

// The selection state of the HUD's deck-edit panel: upgrading one card, or choosing cards to
// remove, exchange, duplicate or sell. The HUD's upgrade view sets it when it opens.
class UIUpgrade : public Engine::Component
{
public:
	bool isUpgrade = false;
	int cardsToRemove = 0;
	int cardsToExchange = 0;
	int duplicatingPerc = 0;
	bool getGold = false;
};

} // namespace Rivo
