#pragma once

#include "services/MarketRecords.h"
#include "services/QebEvent.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace QEB {

class QEBLibrary;

// The service's product store: products bought with credits or gems, through the service's Steam
// purchase flow, or in exchange for items. Every answer reaches its callback once, on the main
// thread: null (false for the Steam purchase) when the service refused.
class Products
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;
	using ProductPurchasedEvent = QebEvent<Product>::Handler;

	explicit Products(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibRef(QEBLibrary *lib) { libReference = lib; }

	// The game is told by the "X-Game-Id" header alone, which goes only with a game key.
	void getProducts(Response<std::vector<Product>> response);
	// These two make the answer's user the facade's current user when the answer says success,
	// before the callback; the answer reaches the callback either way.
	void purchaseWithCreditsGems(const Product &product, Response<ProductPurchaseResponse> response);
	// Gives the items (by numeric id) for the product.
	void tradeItemsForProduct(const std::vector<int32_t> &itemIds, const Product &product,
							  Response<ProductPurchaseResponse> response);
	// Starts the purchase flow; a refusal is reported with its status and body before the false.
	void purchaseViaSteam(const Product &product, std::function<void(bool)> response);

	// Raised by a caller when a product has been bought; the handlers run on the main thread.
	QebEvent<Product> productPurchasedEvent;
	void productPurchased(const Product &product) const { productPurchasedEvent.Raise(product); }

private:
	void Purchase(const std::string &path, QebJson::Json payload, Response<ProductPurchaseResponse> response);

	QEBLibrary *libReference;
};

} // namespace QEB
