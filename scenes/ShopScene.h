#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The merchant's scene "shop", added over the battle scene at a merchant node: the merchant figure
// in the battle's world (pressing it opens the shop), then over the field the two tabs of relics
// and cards with their prices and discount badges, the preview of the selected item with the buy
// control, the gold, the card removal service with its list and confirmation, and the "not enough
// gold" box. One layout for every screen shape, for taps and clicks alike.
class ShopScene
{
public:
	static constexpr std::string_view NAME = "shop";
	static constexpr std::string_view CARD_ITEM = "Templates/Shop Card Item";
	static constexpr std::string_view RELIC_ITEM = "Templates/Shop Relic Item";
	static constexpr std::string_view REMOVAL_CARD = "Templates/Shop Removal Card";
	// Object layers of the merchant figure and of the item views.
	static constexpr int STORE_LAYER = 14;
	static constexpr int ITEMS_LAYER = 15;

	static void Register();
	static void Build();
	static void BuildCardItem(Engine::GameObject &root);
	static void BuildRelicItem(Engine::GameObject &root);
	static void BuildRemovalCard(Engine::GameObject &root);
};

} // namespace Rivo
