#pragma once

#include "services/GameItemRecords.h"
#include "services/MarketRecords.h"
#include "services/QebEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace QEB {

class QEBLibrary;

// The players' marketplace of the game: sales put up, withdrawn and bought. Every answer reaches its
// callback once, on the main thread: null when the service refused.
class MarketPlace
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;
	using MarketPlaceItemPurchasedEvent = QebEvent<MarketPlaceItem>::Handler;

	explicit MarketPlace(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }
	// The two kinds of item a sale can carry.
	static constexpr const char *TYPE_USER_LOOTBOX = "userLootbox";
	static constexpr const char *TYPE_GAME_ITEM = "gameItem";

	void getSellableItems(Response<SellableItemsList> response);
	void getUserSellableItems(int32_t sellerId, Response<SellableItemsList> response);
	// Puts the item (or user loot box, by itemType) up for sale for the amount.
	void listItem(const std::string &itemId, const std::string &itemType, int32_t bpAmount,
				  Response<SellableItem> response);
	void unListItem(int32_t sellableItemId, Response<GameItemGiftResponse> response);
	void buyItem(int32_t sellableItemId, Response<GameItemGiftResponse> response);

	// Raised by a caller when a sale has completed; the handlers run on the main thread.
	QebEvent<MarketPlaceItem> marketPlaceItemPurchasedEvent;
	void marketPlaceItemPurchased(const MarketPlaceItem &marketPlaceItem) const
	{
		marketPlaceItemPurchasedEvent.Raise(marketPlaceItem);
	}

private:
	QEBLibrary *libReference;
};

} // namespace QEB
