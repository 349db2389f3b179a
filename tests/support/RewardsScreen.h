#pragma once

namespace Rivo
{
class RewardManager;
}

namespace Rivo::Testing
{

// The rewards screen shown now, or null.
RewardManager *ShownRewards();
// As a player who picks reward card index (0 to 2) and presses continue while it flies to the
// deck: the card is added, the battle recorded, the map shown. False without a rewards screen or
// without that card.
bool TakeCardAndLeave(int index);

} // namespace Rivo::Testing
