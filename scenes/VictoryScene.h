#pragma once

#include <string_view>

namespace Rivo
{

// The scene "Victory" after the castle's final boss, with its authored values: the character's
// portrait, the victory title, the tally panel, the experience bar, the unlock list and the
// controls to the title, into endless mode and to the credits; and the scene "Credits" with a way
// back to the title.
class VictoryScene
{
public:
	static constexpr std::string_view NAME = "Victory";
	static constexpr std::string_view CREDITS = "Credits";
	static void Register();
	static void Build();
	static void BuildCredits();
};

} // namespace Rivo
