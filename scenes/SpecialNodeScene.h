#pragma once

#include <string_view>

namespace Rivo
{

// The scene "SpecialNode": a shrine by the road that leaves a few coins, over the battle scene.
class SpecialNodeScene
{
public:
	static constexpr std::string_view NAME = "SpecialNode";

	static void Register();
	static void Build();
};

} // namespace Rivo
