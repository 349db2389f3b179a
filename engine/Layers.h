#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// The 32 object layers by name. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water" and 5 "UI" are named from the start; the game names the others at start-up.
class Layers
{
public:
	// -1 for an unknown name.
	static int NameToLayer(std::string_view name);
	// Empty for an unnamed or out-of-range layer.
	static std::string LayerToName(int layer);
	static void SetLayerName(int layer, std::string name);
	// The mask with the bits of the named layers (unknown names add nothing).
	static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
