/*
 * Turns each marketplace request into one HTTP call under "/api/marketplace/" and names the record
 * its answer is read as. No list or sale is stored here, so a caller who wants to see the market
 * after listItem, unListItem or buyItem has to ask for the list again.
 */
#include "services/MarketPlace.h"

#include "services/QebOperation.h"

namespace QEB {

void MarketPlace::getSellableItems(Response<SellableItemsList> response)
{
	QebOperation::ReadOnSuccess<SellableItemsList>(
		libReference, QebOperation::Get(QebOperation::GamePath(libReference, "/api/marketplace/")),
		std::move(response));
}

// The suffix brings its own slash: seller 42 gives "/42".
void MarketPlace::getUserSellableItems(int32_t sellerId, Response<SellableItemsList> response)
{
	QebOperation::ReadOnSuccess<SellableItemsList>(
		libReference,
		QebOperation::Get(QebOperation::GamePath(libReference, "/api/marketplace/", "/" + std::to_string(sellerId))),
		std::move(response));
}

void MarketPlace::listItem(const std::string &itemId, const std::string &itemType, int32_t bpAmount,
						   Response<SellableItem> response)
{
	// Amount and type are sent as given, without a check here; item_id stays text even when it
	// looks like a number.
	QebOperation::ReadOnSuccess<SellableItem>(
		libReference,
		QebOperation::Put(QebOperation::GamePath(libReference, "/api/marketplace/", "/list"),
						  QebJson::Json{{"amount", bpAmount}, {"item_id", itemId}, {"item_type", itemType}}),
		std::move(response));
}

// The sale's id goes into the path here, while buyItem sends it in the body.
void MarketPlace::unListItem(int32_t sellableItemId, Response<GameItemGiftResponse> response)
{
	QebOperation::ReadOnSuccess<GameItemGiftResponse>(
		libReference,
		QebOperation::Delete(
			QebOperation::GamePath(libReference, "/api/marketplace/", "/unlist/" + std::to_string(sellableItemId))),
		std::move(response));
}

void MarketPlace::buyItem(int32_t sellableItemId, Response<GameItemGiftResponse> response)
{
	QebOperation::ReadOnSuccess<GameItemGiftResponse>(
		libReference,
		QebOperation::Post(QebOperation::GamePath(libReference, "/api/marketplace/", "/buy"),
						   QebJson::Json{{"sellable_item_id", sellableItemId}}),
		std::move(response));
}

} // namespace QEB
