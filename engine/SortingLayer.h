#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The sorting layers of renderers and canvases, back to front. "Default" always exists; the game
// sets the list at start-up. Within a layer, a higher sorting order draws on top.
class SortingLayer
{
public:
	// Replaces the list; "Default" goes first when the list leaves it out.
	static void SetLayers(std::vector<std::string> namesBackToFront);
	static const std::vector<std::string> &Layers();
	// The layer's position in the list (higher draws on top); an unknown name counts as
	// "Default" and is reported once.
	static int GetLayerValueFromName(std::string_view name);
	// Bumped by SetLayers, so cached layer values can tell they are stale.
	static unsigned Generation();
};

} // namespace Engine
