#pragma once

#include "services/QebDate.h"
#include "services/QebJson.h"
#include "services/UserRecords.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

// Records of the players' marketplace and the product store.
namespace QEB {

// One sale on the marketplace.
struct SellableItem
{
	int32_t id = 0; // the sale's id, which unListItem and buyItem take
	std::optional<User> user; // the seller
	int32_t game_id = 0;
	Text item_id;
	Text item_type; // "gameItem" or "userLootbox"
	int32_t amount = 0;
	Text deadline; // date and time as the service spells it, when the sale has one
	// The deadline read as a date; null when absent or no date.
	std::optional<QebDate::Time> DeadlineTime() const { return deadline ? QebDate::Parse(*deadline) : std::nullopt; }

	static auto Fields()
	{
		return std::make_tuple(Field("id", &SellableItem::id), Field("user", &SellableItem::user),
							   Field("game_id", &SellableItem::game_id), Field("item_id", &SellableItem::item_id),
							   Field("item_type", &SellableItem::item_type), Field("amount", &SellableItem::amount),
							   Field("deadline", &SellableItem::deadline));
	}
};

struct SellableItemsList
{
	std::optional<std::vector<SellableItem>> items;

	static auto Fields() { return std::make_tuple(Field("data", &SellableItemsList::items)); }
};

// A completed sale.
struct MarketPlaceItem
{
	int32_t sellable_item_id = 0;
	std::optional<User> buyer;
	int32_t game_id = 0;
	Text item_id;
	Text item_type;
	int32_t amount = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("sellable_item_id", &MarketPlaceItem::sellable_item_id),
							   Field("buyer", &MarketPlaceItem::buyer), Field("game_id", &MarketPlaceItem::game_id),
							   Field("item_id", &MarketPlaceItem::item_id), Field("item_type", &MarketPlaceItem::item_type),
							   Field("amount", &MarketPlaceItem::amount));
	}
};

struct Product
{
	int32_t id = 0;
	Text name;
	Text shortDescription;
	Text description;
	Text image;
	Text price;
	std::optional<int32_t> creditsCost;
	std::optional<int32_t> gemsCost;
	Text salePrice;
	std::optional<int32_t> sortOrder;
	Text metadata;
	bool isPurchased = false;
	Text category;
	std::optional<int32_t> tradeItemsAmount;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &Product::id), Field("name", &Product::name),
							   Field("short_description", &Product::shortDescription),
							   Field("description", &Product::description), Field("image", &Product::image),
							   Field("price", &Product::price), Field("credits_cost", &Product::creditsCost),
							   Field("gems_cost", &Product::gemsCost), Field("sale_price", &Product::salePrice),
							   Field("sort_order", &Product::sortOrder), Field("metadata", &Product::metadata),
							   Field("isPurchased", &Product::isPurchased), Field("category", &Product::category),
							   Field("trade_items_amount", &Product::tradeItemsAmount));
	}
};

// The answer of a product purchase or trade: the user's record after it.
struct ProductPurchaseResponse
{
	bool success = false;
	Text error;
	Text errorMessage;
	std::optional<User> user;

	static auto Fields()
	{
		return std::make_tuple(Field("success", &ProductPurchaseResponse::success),
							   Field("error", &ProductPurchaseResponse::error),
							   Field("error_message", &ProductPurchaseResponse::errorMessage),
							   Field("user", &ProductPurchaseResponse::user));
	}
};

} // namespace QEB
