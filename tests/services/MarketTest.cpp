/*
 * Checks the marketplace and the product shop: the requests they send, how status and body decide
 * the callback's result, and the events they raise after a purchase. Purchases also touch state
 * shared through the library, the current user, which a successful answer replaces and a refused
 * one leaves alone. The event test raises from a second thread and then pumps, since that is when
 * the handlers get to run.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

using Sales = std::optional<SellableItemsList>;
using Gift = std::optional<GameItemGiftResponse>;
using ProductList = std::optional<std::vector<Product>>;
using Purchase = std::optional<ProductPurchaseResponse>;

// A game key that appears in no error text (texts are masked for it).
const char *GAME_KEY = "a-long-game-key";

// A product with nothing but an id, which is enough because the purchase requests take only the id
// from it.
Product Numbered(int32_t id)
{
	Product product;
	product.id = id;
	return product;
}

} // namespace

TEST(MarketPlace, SendsItsRequests)
{
	// Taking an item off sale names the sale in the path, while buying names it in the body.
	ExpectRequests<MarketPlace>(
		{
			{"sales", [](MarketPlace &m) { m.getSellableItems({}); }, "GET", "/api/marketplace/7", ""},
			{"seller's sales", [](MarketPlace &m) { m.getUserSellableItems(42, {}); }, "GET", "/api/marketplace/7/42",
			 ""},
			{"list", [](MarketPlace &m) { m.listItem("abc", MarketPlace::TYPE_GAME_ITEM, 300, {}); }, "PUT",
			 "/api/marketplace/7/list", R"({"amount":300,"item_id":"abc","item_type":"gameItem"})"},
			{"unlist", [](MarketPlace &m) { m.unListItem(5, {}); }, "DELETE", "/api/marketplace/7/unlist/5", ""},
			{"buy", [](MarketPlace &m) { m.buyItem(5, {}); }, "POST", "/api/marketplace/7/buy",
			 R"({"sellable_item_id":5})"},
		},
		[](QEBLibrary &l) -> MarketPlace & { return *l.marketPlace; });
	// The product list has no game in its path. A purchase with credits or gems posts an empty
	// object, whereas the Steam start posts no body at all.
	ExpectRequests<Products>(
		{
			{"products", [](Products &p) { p.getProducts({}); }, "GET", "/api/game-products", ""},
			{"credits", [](Products &p) { p.purchaseWithCreditsGems(Numbered(3), {}); }, "POST",
			 "/api/game/7/purchase-product/3", "{}"},
			{"trade",
			 [](Products &p) {
				 p.tradeItemsForProduct({4, 5}, Numbered(3), {});
			 },
			 "POST", "/api/game/7/trade-items-for-product/3", R"({"game_item_ids":[4,5]})"},
			{"steam", [](Products &p) { p.purchaseViaSteam(Numbered(3), {}); }, "POST",
			 "/api/purchase-via-steam/start/3", ""},
		},
		[](QEBLibrary &l) -> Products & { return *l.products; });
}

TEST(MarketPlace, AnswersByStatus)
{
	ServiceHarness h;
	MarketPlace &market = *h.lib->marketPlace;
	const auto sales =
		Answer<Sales>(h,
					  {200, R"({"data":[{"id":5,"user":{"id":42},"item_id":"abc","item_type":"gameItem","amount":300,)"
							R"("deadline":"2024-03-01T18:30:00Z"},{"id":6,"item_type":"userLootbox"}]})"},
					  [&](auto r) { market.getSellableItems(r); });
	ASSERT_TRUE(sales.Only() && sales.Only()->items && sales.Only()->items->size() == 2);
	EXPECT_EQ((*sales.Only()->items)[0].user->id, 42);
	EXPECT_EQ((*sales.Only()->items)[0].deadline, "2024-03-01T18:30:00Z");
	// The second sale has neither a user nor a deadline; an absent deadline stays absent and does
	// not become an empty text.
	EXPECT_FALSE((*sales.Only()->items)[1].deadline.has_value());
	const auto missing = Answer<Sales>(h, {404, ""}, [&](auto r) { market.getUserSellableItems(1, r); });
	EXPECT_FALSE(missing.Only().has_value());
	// A 404 is a quiet null, without a text from the service or the transport.
	EXPECT_TRUE(missing.errors.empty());

	using Sale = std::optional<SellableItem>;
	// Listing accepts a 201, and its answer is the bare sale without a data envelope.
	EXPECT_EQ(
		Answer<Sale>(h, {201, R"({"id":9,"amount":300})"}, [&](auto r) { market.listItem("abc", "gameItem", 300, r); })
			.Only()
			->id,
		9);
	// Both calls answer with the same type, so they share one set of checks.
	for (const auto &start : std::vector<std::function<void(std::function<void(Gift)>)>>{
			 [&](auto r) { market.unListItem(5, r); }, [&](auto r) { market.buyItem(5, r); }})
	{
		EXPECT_TRUE(Answer<Gift>(h, {200, R"({"success":true,"message":"done"})"}, start).Only()->success);
		// The two texts are the transport's; the service adds none of its own.
		EXPECT_FALSE(Answer<Gift>(h, {409, "sold"}, start, 2).Only().has_value());
	}
}

TEST(Products, ProductsAndPurchases)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	Products &products = *h.lib->products;

	auto list = [&](auto r) { products.getProducts(r); };
	// A shop without products gives an empty list, which callers can tell from the null of a
	// failed request.
	const auto none = Answer<ProductList>(h, {200, R"({"data":[]})"}, list);
	ASSERT_TRUE(none.Only().has_value());
	EXPECT_TRUE(none.Only()->empty());
	EXPECT_EQ(none.Request().Header("X-Game-Id"), "7"); // the game is told by the header alone
	const auto listed = Answer<ProductList>(
		h, {200, R"({"data":[{"id":3,"name":"Gems","credits_cost":null,"gems_cost":10,"isPurchased":true}]})"}, list);
	EXPECT_EQ((*listed.Only())[0].gemsCost, 10);
	// A null cost is read as absent and not as 0, so it cannot be mistaken for a free product.
	EXPECT_FALSE((*listed.Only())[0].creditsCost.has_value());
	EXPECT_TRUE((*listed.Only())[0].isPurchased);
	const auto missing = Answer<ProductList>(h, {404, ""}, list);
	EXPECT_FALSE(missing.Only().has_value());
	EXPECT_TRUE(missing.errors.empty());

	// A known user to start from, so that each answer's effect on the current user can be seen by
	// its id.
	User before;
	before.id = 1;
	h.lib->setCurrentUser(before);
	for (const auto &start : std::vector<std::function<void(std::function<void(Purchase)>)>>{
			 [&](auto r) { products.purchaseWithCreditsGems(Numbered(3), r); },
			 [&](auto r) { products.tradeItemsForProduct({4}, Numbered(3), r); }})
	{
		// The refusal arrives with status 200 and even names user 9, but success is false: the
		// callback gets the record and the current user stays 1.
		const auto refused = Answer<Purchase>(h, {200, R"({"success":false,"error":"funds","user":{"id":9}})"}, start);
		EXPECT_EQ(refused.Only()->error, "funds");
		EXPECT_EQ(h.lib->currentUser()->id, 1);
		EXPECT_TRUE(Answer<Purchase>(h, {200, R"({"success":true,"user":{"id":2}})"}, start).Only()->success);
		EXPECT_EQ(h.lib->currentUser()->id, 2);
		// A failed request gives null and keeps user 2 from the purchase before it.
		EXPECT_FALSE(Answer<Purchase>(h, {500, "down"}, start, 2).Only().has_value());
		EXPECT_EQ(h.lib->currentUser()->id, 2);
		// A success whose answer names no user leaves none.
		EXPECT_TRUE(Answer<Purchase>(h, {200, R"({"success":true})"}, start).Only()->success);
		EXPECT_EQ(h.lib->currentUser(), nullptr);
		// Puts user 1 back for the next round and for the Steam check after the loop.
		h.lib->setCurrentUser(before);
	}

	auto steam = [&](auto r) { products.purchaseViaSteam(Numbered(3), r); };
	// The body is not JSON and the result is still true, so the status alone decides; the current
	// user is not changed either.
	const auto started = Answer<bool>(h, {200, "not read"}, steam);
	EXPECT_TRUE(started.Only());
	EXPECT_EQ(h.lib->currentUser()->id, 1);
	const auto failed = Answer<bool>(h, {500, "down"}, steam, 3);
	EXPECT_FALSE(failed.Only());
	// The service puts status and body into one text before the false, and the transport's two
	// follow.
	EXPECT_EQ(failed.errors,
			  (std::vector<std::string>{"Error on steam purchase: 500 down", "Error InternalServerError", "down"}));
	EXPECT_EQ(failed.errorsBefore, std::vector<std::size_t>{1});
}

TEST(Products, PurchasedEventsReachTheHandlersOnTheMainThread)
{
	ServiceHarness h;
	std::vector<int32_t> products;
	std::vector<int32_t> sales;
	h.lib->products->productPurchasedEvent.Add([&](const Product &p) { products.push_back(p.id); });
	// The token is kept because it is what removes this handler again further down.
	const auto token = h.lib->marketPlace->marketPlaceItemPurchasedEvent.Add(
		[&](const MarketPlaceItem &m) { sales.push_back(m.amount); });
	MarketPlaceItem sold;
	sold.amount = 300;
	// Joining before the pump means both raises are done by then. The handlers fill plain vectors
	// without a lock, which relies on their running on the main thread.
	std::thread([&] {
		h.lib->products->productPurchased(Numbered(3));
		h.lib->marketPlace->marketPlaceItemPurchased(sold);
	}).join();
	PumpFor(50ms);
	EXPECT_EQ(products, std::vector<int32_t>{3});
	EXPECT_EQ(sales, std::vector<int32_t>{300});

	// Without handlers a raise does nothing.
	h.lib->marketPlace->marketPlaceItemPurchasedEvent.Remove(token);
	h.lib->marketPlace->marketPlaceItemPurchased(sold);
	PumpFor(50ms);
	// Still the one sale from before, so the second raise reached no handler.
	EXPECT_EQ(sales.size(), 1u);
}
