#pragma once

#include <cstdint>

namespace Rivo
{

// Where a card view is: the back shown in the draw pile, the face in the hand, the face texts
// hidden once discarded, the face on a reward display.
enum class CardState : std::int32_t
{
	deck = 0,
	hand = 1,
	disc = 2,
	reward = 3,
};

} // namespace Rivo
