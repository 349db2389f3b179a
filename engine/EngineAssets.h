#pragma once

namespace Engine {

// Registers the asset types and file loaders of the engine's presentation layer (sprites from
// images, materials, animator controllers, ...) with the resource system. Runs once; every world
// calls it when made, so content can name these types before anything else touches them.
class EngineAssets
{
public:
	static void Register();
};

} // namespace Engine
