#pragma once

#include <array>
#include <string_view>

namespace Rivo
{

// The scenes of a run by name, and their builders, with the boot scene that opens the title "Main".
// Until a scene's own screen is built, a stand-in keeps the run going: a plain panel for
// "SpecialNode" that only leads back.
class RunScenes
{
public:
	// Every scene the run loads by name.
	static constexpr std::array<std::string_view, 11> NAMES = {
	    "Main", "Acts", "Forest Scene 1", "Map Copy", "Rewards", "shop", "SpecialNode", "Upgrades",
	    "Battle log", "Victory", "Credits"};
	static void Register();
};

} // namespace Rivo
