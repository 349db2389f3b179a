/*
 * Lists the store's products and starts the ways to obtain one. Credit or gem purchases and trades
 * share Purchase, which also updates the facade's current user; the Steam flow only reports
 * whether it started.
 */
#include "services/Products.h"

#include "services/QebOperation.h"

namespace QEB {

void Products::getProducts(Response<std::vector<Product>> response)
{
	QebOperation::ReadDataOnSuccess<std::vector<Product>>(libReference, QebOperation::Get("/api/game-products"),
														  std::move(response));
}

void Products::purchaseWithCreditsGems(const Product &product, Response<ProductPurchaseResponse> response)
{
	// Posts an empty JSON object, as Purchase always sends a body.
	Purchase(QebOperation::GamePath(libReference, "/api/game/", "/purchase-product/" + std::to_string(product.id)),
			 QebJson::Json::object(), std::move(response));
}

void Products::tradeItemsForProduct(const std::vector<int32_t> &itemIds, const Product &product,
									Response<ProductPurchaseResponse> response)
{
	// Items 4 and 9 are sent as {"game_item_ids": [4, 9]}.
	Purchase(
		QebOperation::GamePath(libReference, "/api/game/", "/trade-items-for-product/" + std::to_string(product.id)),
		QebJson::Json{{"game_item_ids", itemIds}}, std::move(response));
}

void Products::purchaseViaSteam(const Product &product, std::function<void(bool)> response)
{
	QebOperation::StatusOnly(
		libReference,
		QebOperation::Post("/api/purchase-via-steam/start/" + std::to_string(product.id), std::nullopt)
			.ReportsFailures([](const QebWebResponse &answer) {
				// Status 402 with the body "denied" reads "Error on steam purchase: 402 denied".
				return std::vector<std::string>{"Error on steam purchase: " + std::to_string(answer.StatusCode) + " " +
												answer.responseBody};
			}),
		std::move(response));
}

void Products::Purchase(const std::string &path, QebJson::Json payload, Response<ProductPurchaseResponse> response)
{
	// The hook captures this copy instead of the object, so a later setLibRef doesn't redirect a
	// purchase already under way.
	QEBLibrary *lib = libReference;
	QebOperation::ReadOnSuccess<ProductPurchaseResponse>(
		lib, QebOperation::Post(path, std::move(payload)), std::move(response),
		[lib](ProductPurchaseResponse &purchase) {
			if (purchase.success) // the user after the purchase, none when the answer names none
				lib->setCurrentUser(purchase.user);
		});
}

} // namespace QEB
