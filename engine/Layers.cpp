/*
 * Keeps one process-wide table of 32 names, built on first use, and answers look-ups by scanning
 * it or indexing into it. Masks run each name through the same scan.
 */
#include "engine/Layers.h"

#include "engine/Log.h"

#include <array>

namespace Engine {

namespace {
std::array<std::string, 32> &Names()
{
	static std::array<std::string, 32> names = [] {
		std::array<std::string, 32> n;
		n[0] = "Default";
		n[1] = "TransparentFX";
		n[2] = "Ignore Raycast";
		n[4] = "Water";
		n[5] = "UI";
		return n;
	}();
	return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name)
{
	// Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
	if (name.empty())
		return -1;
	for (int i = 0; i < 32; ++i)
		if (Names()[i] == name)
			return i;
	return -1;
}

std::string Layers::LayerToName(int layer)
{
	return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void Layers::SetLayerName(int layer, std::string name)
{
	if (layer < 0 || layer > 31)
	{
		Debug::LogError("A layer must be between 0 and 31: " + std::to_string(layer));
		return;
	}
	Names()[layer] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names)
{
	std::uint32_t mask = 0;
	// Names for layers 4 and 5 give 16 | 32 = 48.
	for (std::string_view name : names)
		if (const int layer = NameToLayer(name); layer >= 0)
			mask |= 1u << layer;
	return mask;
}

} // namespace Engine
