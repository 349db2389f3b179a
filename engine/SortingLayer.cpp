/*
 * Keeps one process-wide list of layer names, where a name's index is its drawing position.
 * SetLayers swaps the list and bumps the generation, and lookups search it from the back layer
 * forward.
 */
#include "engine/SortingLayer.h"

#include "engine/Log.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {

struct SortingState
{
	std::vector<std::string> layers = {"Default"};
	std::set<std::string, std::less<>> reported;
	// Starts at 1, so a cache that begins at 0 is stale from the start.
	unsigned generation = 1;
};

SortingState &State()
{
	// Built on first use, so it is ready even for calls made during static initialisation.
	static SortingState state;
	return state;
}

} // namespace

void SortingLayer::SetLayers(std::vector<std::string> namesBackToFront)
{
	if (std::find(namesBackToFront.begin(), namesBackToFront.end(), "Default") == namesBackToFront.end())
		namesBackToFront.insert(namesBackToFront.begin(), "Default");
	State().layers = std::move(namesBackToFront);
	++State().generation;
}

unsigned SortingLayer::Generation()
{
	return State().generation;
}

const std::vector<std::string> &SortingLayer::Layers()
{
	return State().layers;
}

int SortingLayer::GetLayerValueFromName(std::string_view name)
{
	SortingState &state = State();
	for (std::size_t i = 0; i < state.layers.size(); ++i)
		if (state.layers[i] == name)
			return static_cast<int>(i);
	// insert reports true only for a name not seen before, which limits the warning to once per
	// name.
	if (state.reported.insert(std::string(name)).second)
		Debug::LogWarning("Unknown sorting layer \"" + std::string(name) + "\"; drawn in \"Default\".");
	// This recursion ends at once, because SetLayers keeps "Default" in the list.
	return GetLayerValueFromName("Default");
}

} // namespace Engine
