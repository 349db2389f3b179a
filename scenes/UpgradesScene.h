#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The soul store "Upgrades", added over the title: its own camera with the backdrop and the seller,
// a grid of the improvements on the left, the selected one's tiers and price with the buy control
// on the right under the seller, the souls, the refund with its fee, the close control and the
// error box. Laid out for a 16:9 landscape screen; taps and clicks alike.
class UpgradesScene
{
public:
	static constexpr std::string_view NAME = "Upgrades";
	static constexpr std::string_view ITEM_TEMPLATE = "Templates/Soul Store Item";
	static constexpr std::string_view PIP_TEMPLATE = "Templates/Soul Store Tier";
	static constexpr std::string_view ENDLESS = "Improvements/+5% Endless Damage";

	static void Register();
	static void Build();
	// The grid's item view and one tier pip (registered on first use).
	static void BuildItem(Engine::GameObject &root);
	static void BuildPip(Engine::GameObject &root);
};

} // namespace Rivo
