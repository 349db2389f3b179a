#pragma once

#include <string_view>

namespace Rivo
{

// The scene "Rewards": the rewards screen over the battle scene after a won battle: the victory
// banner, the gold, relic and card rows, the card choice with its skip, and the continue control.
class RewardsScene
{
public:
	static constexpr std::string_view NAME = "Rewards";
	// Scene values of the gold roll (the upper bound excluded).
	static constexpr int MIN_GOLD = 14;
	static constexpr int MAX_GOLD = 25;

	static void Register();
	static void Build();
};

} // namespace Rivo
