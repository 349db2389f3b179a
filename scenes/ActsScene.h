#pragma once

#include <string_view>

namespace Rivo
{

// The act screen "Acts": the map of the five regions, the legend of the region tapped, the curses
// of completed regions, the play button and the loading screen that hands over to the battle scene.
class ActsScene
{
public:
	static constexpr std::string_view NAME = "Acts";
	// The object layer of the region buttons, named "Acts".
	static constexpr int ACTS_LAYER = 11;

	static void Register();

private:
	static void Build();
};

} // namespace Rivo
