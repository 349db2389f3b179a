/*
 * Checks the calls on a player's items, purchases, loot boxes and battle passes, and the event for
 * an attached item. A table first fixes each request; later tests follow the answers into the
 * result, the current user and the error texts. Items from lists, opened boxes and passes carry a
 * reference to the library object that fetched them, and an item needs it to purchase itself.
 * Items from the single assign, unassign and consume calls come without it. A purchase also
 * replaces the library's current user, so those tests depend on the order of their answers.
 */
#include "OneAnswer.h"

#include <gtest/gtest.h>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

using Items = std::optional<std::vector<GameItem>>;
using Item = std::optional<GameItem>;
using Purchase = std::optional<GameItemPurchaseResponse>;

// A game key that appears in no error text (texts are masked for it).
const char *GAME_KEY = "a-long-game-key";
// Has two tag fields with different contents so that the tests can tell which one is read: hasTag
// finds "weapon" from tags_disable and not "x" from tags. The tag type "empty" has a list without
// entries, and user_data is null.
const char *ITEM = R"({"id":4,"item_id":"katana","name":"Katana","purchasable":true,"credits_cost":30,)"
				   R"("tags_disable":{"slot":["weapon","hand"],"empty":[]},"tags":{"slot":["x"]},"user_data":null})";
// The second item, the bow, has no purchasable field, which makes it the item that refuses to be
// bought.
const std::string LIST = std::string(R"({"data":[)") + ITEM + R"(,{"id":5,"item_id":"bow"}]})";

AbstractData Level(int32_t level)
{
	AbstractData data;
	data.setValue("level", level);
	return data;
}

} // namespace

TEST(GameItems, SendsItsRequests)
{
	// An item has two ids: the number 4 goes into paths such as items/4/assign, the text "katana"
	// is the key when several items are assigned.
	GameItem katana = QebJson::Deserialize<GameItem>(ITEM);
	// Two items that cannot be keyed, one without a text id and one with an empty one, and below
	// them a second copy of the katana. Together they test what is dropped from a list of items.
	GameItem noId;
	GameItem emptyId;
	emptyId.itemId = "";
	GameItem again = katana;
	// The expected body lists katana before bow, the order of insertion; a container sorted by key
	// would put bow first. An entry without data is sent as null.
	GameItems::ItemData levels;
	levels["katana"] = Level(2);
	levels["bow"] = std::nullopt;
	TagMap tags;
	tags["slot"] = {"weapon"};
	// Text ids are escaped for the path: "a b" becomes a%20b, and ".." becomes %2E%2E so that it
	// is not written as a step up to the parent path. Unassigning sends no body at all, while
	// consuming and purchasing send an empty object.
	ExpectRequests<GameItems>(
		{
			{"all", [](GameItems &g) { g.GetGameItems({}); }, "GET", "/api/user/items-for-game/7", ""},
			{"own", [](GameItems &g) { g.GetGameItemsForUser({}); }, "GET", "/api/user/items-for-game/7?own_only=1",
			 ""},
			{"consumable", [](GameItems &g) { g.GetConsumableGameItemsForUser({}); }, "GET",
			 "/api/user/items-for-game/7?own_consumable_only=1", ""},
			{"validate",
			 [](GameItems &g) {
				 g.validateItemsOwnership({"katana", "bow"}, {});
			 },
			 "POST", "/api/user/items/7/validate", R"({"items":["katana","bow"]})"},
			{"gift", [](GameItems &g) { g.giftItem("katana", "bob", {}); }, "POST", "/api/user/items/gift-item",
			 R"({"toUsername":"bob","itemId":"katana"})"},
			{"assign item", [&](GameItems &g) { g.assignItem(katana, {}); }, "PUT", "/api/user/game/7/items/4/assign",
			 R"({"data":null})"},
			{"assign with data", [](GameItems &g) { g.assignItem(9, Level(3), {}); }, "PUT",
			 "/api/user/game/7/items/9/assign", R"({"data":{"level":"3"}})"},
			{"unassign", [](GameItems &g) { g.unassignItem(9, {}); }, "PUT", "/api/user/game/7/items/9/unassign", ""},
			{"assign by text id", [](GameItems &g) { g.assignItemByItemId("a b", Level(1), {}); }, "PUT",
			 "/api/user/game/7/item-by-id/a%20b/assign", R"({"data":{"level":"1"}})"},
			{"unassign by text id", [](GameItems &g) { g.unAssignItemByItemId("..", {}); }, "PUT",
			 "/api/user/game/7/item-by-id/%2E%2E/unassign", ""},
			{"consume", [&](GameItems &g) { g.consumeItem(katana, {}); }, "POST", "/api/user/game/7/items/4/consume",
			 "{}"},
			{"consume by text id", [](GameItems &g) { g.consumeItemByItemId("bow", {}); }, "POST",
			 "/api/user/game/7/item-by-id/bow/consume", "{}"},
			{"purchase", [&](GameItems &g) { g.purchaseGameItem(katana, {}); }, "POST", "/api/game/7/purchase/4", "{}"},
			{"by tags", [&](GameItems &g) { g.getItemsByTags(tags, {}); }, "POST", "/api/items/7/filter",
			 R"({"filters":{"slot":["weapon"]}})"},
			{"assign several", [&](GameItems &g) { g.assignMultipleItems(levels, {}); }, "POST",
			 "/api/user/game/7/items/assign-multiple", R"({"data":{"katana":{"level":"2"},"bow":null}})"},
			{"assign several ids",
			 [](GameItems &g) {
				 // The repeated "a" gives one key, since the body is an object keyed by id:
				 // {"a":null,"b":null}.
				 g.assignMultipleItems(std::vector<std::string>{"a", "b", "a"}, {});
			 },
			 "POST", "/api/user/game/7/items/assign-multiple", R"({"data":{"a":null,"b":null}})"},
			{"assign several items",
			 [&](GameItems &g) {
				 // Of the four items one key is left: the two without a usable id are skipped, and
				 // the second katana falls together with the first.
				 g.assignMultipleItems(std::vector<GameItem>{katana, noId, emptyId, again}, {});
			 },
			 "POST", "/api/user/game/7/items/assign-multiple", R"({"data":{"katana":null}})"},
			{"loot box", [](GameItems &g) { g.acquireLootbox("gold", {}); }, "POST", "/api/user/game/7/lootbox/acquire",
			 R"({"box_name":"gold"})"},
			{"loot boxes",
			 [](GameItems &g) {
				 g.acquireLootboxMass({"gold", "iron"}, {});
			 },
			 "POST", "/api/user/game/7/lootbox/mass-acquire", R"({"box_names":["gold","iron"]})"},
			{"open", [](GameItems &g) { g.openLootbox(77, {}); }, "POST", "/api/user/game/7/lootbox/open",
			 R"({"user_lootbox_id":77})"},
			{"battle pass", [](GameItems &g) { g.hasBattlePass("spring", {}); }, "POST", "/api/user/game/7/battlepass",
			 R"({"battlepass_name":"spring"})"},
			{"acquire pass", [](GameItems &g) { g.acquireBattlePass("spring", {}); }, "POST",
			 "/api/user/game/7/battlepass/acquire", R"({"battlepass_name":"spring"})"},
		},
		[](QEBLibrary &l) -> GameItems & { return *l.gameItems; });
}

TEST(GameItems, ItemListsReportARefusalsBodyAndHandOutItemsThatKnowTheirFacade)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	auto all = [&](auto r) { h.lib->gameItems->GetGameItems(r); };
	const auto ok = Answer<Items>(h, {200, LIST}, all);
	ASSERT_TRUE(ok.Only() && ok.Only()->size() == 2);
	const GameItem &katana = (*ok.Only())[0];
	// The reference is set on the items as they are handed out; it is not part of the JSON.
	EXPECT_EQ(katana.getObjectReference(), h.lib.get());
	EXPECT_TRUE(katana.userData.has_value()); // null in the answer, an empty map once handed out
	EXPECT_EQ(katana.creditsCost, 30);
	EXPECT_TRUE(katana.hasTag("slot", "weapon"));
	EXPECT_FALSE(katana.hasTag("slot", "x"));
	// The type has two tags, "weapon" and "hand", and the first is returned. A type with an empty
	// list and a type not present both give no value.
	EXPECT_EQ(katana.getSingleTagForType("slot"), "weapon");
	EXPECT_FALSE(katana.getSingleTagForType("empty").has_value());
	EXPECT_FALSE(katana.getSingleTagForType("other").has_value());
	EXPECT_FALSE((*ok.Only())[1].hasTag("slot", "x")); // "tags" alone is no tags

	// Item lists report the body of a refusal themselves, even for a 404, and do so before the
	// callback: one text is already there when it runs.
	const auto missing = Answer<Items>(h, {404, "no items"}, all, 1);
	EXPECT_FALSE(missing.Only().has_value());
	EXPECT_EQ(missing.errors, std::vector<std::string>{"no items"});
	EXPECT_EQ(missing.errorsBefore, std::vector<std::size_t>{1});
	// The body comes twice: first from the item list call itself, then from the transport after
	// its status line.
	const auto refused = Answer<Items>(h, {500, "down"}, all, 3);
	EXPECT_EQ(refused.errors, (std::vector<std::string>{"down", "Error InternalServerError", "down"}));
	const auto unreadable = Answer<Items>(h, {200, "nope"}, all, 1);
	EXPECT_FALSE(unreadable.Only().has_value());
	EXPECT_EQ(unreadable.errors[0].rfind("Error deserializing response: ", 0), 0u);

	// Filtering by tags and assigning several items return lists too, and their items must get the
	// same reference.
	const auto tagged = Answer<Items>(h, {200, LIST}, [&](auto r) { h.lib->gameItems->getItemsByTags({}, r); });
	EXPECT_EQ((*tagged.Only())[1].getObjectReference(), h.lib.get());
	const auto several = Answer<Items>(
		h, {200, LIST}, [&](auto r) { h.lib->gameItems->assignMultipleItems(std::vector<std::string>{"a"}, r); });
	EXPECT_EQ((*several.Only())[0].getObjectReference(), h.lib.get());
}

TEST(GameItems, SingleItemAnswers)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	GameItems &items = *h.lib->gameItems;
	const std::string envelope = std::string(R"({"data":)") + ITEM + "}";
	// These five calls read the same envelope and must end alike, so one loop covers them.
	for (const auto &start : std::vector<std::function<void(std::function<void(Item)>)>>{
			 [&](auto r) { items.assignItem(4, r); }, [&](auto r) { items.unassignItem(4, r); },
			 [&](auto r) { items.assignItemByItemId("katana", r); }, [&](auto r) { items.consumeItem(4, r); },
			 [&](auto r) { items.consumeItemByItemId("katana", r); }})
	{
		const auto ok = Answer<Item>(h, {200, envelope}, start);
		ASSERT_TRUE(ok.Only().has_value());
		EXPECT_EQ(ok.Only()->itemId, "katana");
		EXPECT_EQ(ok.Only()->getObjectReference(), nullptr); // handed over as read
		// Unlike the item lists, a 404 here gives null and no text.
		const auto missing = Answer<Item>(h, {404, "none"}, start);
		EXPECT_FALSE(missing.Only().has_value());
		EXPECT_TRUE(missing.errors.empty());
	}

	// The result is a plain bool: a null in the answer and a refused request both come out as
	// false, the same as not owning the item. Only the error texts tell a failed check apart.
	auto owns = [&](auto r) { items.validateItemsOwnership({"katana"}, r); };
	EXPECT_TRUE(Answer<bool>(h, {200, R"({"data":true})"}, owns).Only());
	EXPECT_FALSE(Answer<bool>(h, {200, R"({"data":false})"}, owns).Only());
	EXPECT_FALSE(Answer<bool>(h, {200, R"({"data":null})"}, owns).Only());
	EXPECT_FALSE(Answer<bool>(h, {403, "no"}, owns, 2).Only());

	// The gift is the one request whose 404 the transport reports.
	using Gift = std::optional<GameItemGiftResponse>;
	auto gift = [&](auto r) { items.giftItem("katana", "bob", r); };
	EXPECT_EQ(Answer<Gift>(h, {200, R"({"success":true,"message":"sent"})"}, gift).Only()->message, "sent");
	const auto giftMissing = Answer<Gift>(h, {404, "who?"}, gift, 2);
	EXPECT_FALSE(giftMissing.Only().has_value());
	EXPECT_EQ(giftMissing.errors, (std::vector<std::string>{"Error NotFound", "who?"}));
	// The callback runs first and the texts follow, the reverse of the order for item lists.
	EXPECT_EQ(giftMissing.errorsBefore, std::vector<std::size_t>{0});
}

TEST(GameItems, PurchasesReplaceTheCurrentUserOnlyWhenTheySucceed)
{
	ServiceHarness h;
	User before;
	before.id = 1;
	h.lib->setCurrentUser(before);
	const GameItem katana = QebJson::Deserialize<GameItem>(ITEM);
	auto buy = [&](auto r) { h.lib->gameItems->purchaseGameItem(katana, r); };

	// The status is 200 but success is false. The user with id 2 in the body must be ignored, so
	// the current user stays 1.
	const auto refused = Answer<Purchase>(h,
										  {200, R"({"success":false,"error":"funds","error_message":"Too poor",)"
												R"("user":{"id":2}})"},
										  buy);
	EXPECT_EQ(refused.Only()->errorMessage, "Too poor");
	EXPECT_EQ(h.lib->currentUser()->id, 1);

	// The new user is in place before the callback runs.
	int32_t seenInCallback = 0;
	h.server.AnswerAll({200, R"({"success":true,"user":{"id":2,"game_credits":5}})"});
	bool called = false;
	// Calls the purchase directly because the current user has to be looked at inside the
	// callback; checking after Answer returned would not show the order. A null purchase leaves
	// called false, and the wait below then fails.
	h.lib->gameItems->purchaseGameItem(katana, [&](Purchase purchase) {
		called = purchase.has_value();
		seenInCallback = h.lib->currentUser()->id;
	});
	ASSERT_TRUE(PumpUntil([&] { return called; }));
	EXPECT_EQ(seenInCallback, 2);

	// A failure keeps the user; a success whose answer names no user leaves none.
	EXPECT_FALSE(Answer<Purchase>(h, {500, "down"}, buy, 2).Only().has_value());
	EXPECT_EQ(h.lib->currentUser()->id, 2);
	EXPECT_TRUE(Answer<Purchase>(h, {200, R"({"success":true})"}, buy).Only()->success);
	// A successful purchase takes over the answer's user even when there is none, so code that
	// runs after one must expect currentUser() to be null.
	EXPECT_EQ(h.lib->currentUser(), nullptr);
}

TEST(GameItems, AnItemBuysItselfThroughItsFacade)
{
	ServiceHarness h;
	const auto listed = Answer<Items>(h, {200, LIST}, [&](auto r) { h.lib->gameItems->GetGameItems(r); });
	// A copy of a listed item keeps its reference and can still purchase.
	GameItem katana = (*listed.Only())[0];
	const auto bought =
		Answer<Purchase>(h, {200, R"({"success":true,"user":{"id":3}})"}, [&](auto r) { katana.purchase(r); });
	EXPECT_EQ(bought.Request().target, "/api/game/7/purchase/4");
	// Buying through the item updates the current user just like purchaseGameItem does.
	EXPECT_EQ(h.lib->currentUser()->id, 3);

	// Not purchasable: null before the call returns, the error text, no request.
	GameItem bow = (*listed.Only())[1];
	// Starts the texts afresh, so that the wait below counts only what the bow's refusal reports.
	h.errors.clear();
	const std::size_t requests = h.server.RequestCount();
	std::vector<Purchase> calls;
	bow.purchase([&](Purchase purchase) { calls.push_back(purchase); });
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FALSE(calls[0].has_value());
	// The callback has already run at this point; the text is waited for separately.
	ASSERT_TRUE(PumpUntil([&] { return h.errors.size() == 1; }));
	EXPECT_EQ(h.errors[0], "Item is not purchasable");

	// An item no facade handed out answers null the same way, with no one to report to.
	GameItem stray = QebJson::Deserialize<GameItem>(ITEM);
	calls.clear();
	stray.purchase([&](Purchase purchase) { calls.push_back(purchase); });
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FALSE(calls[0].has_value());
	// Leaves time for a request that should not exist to reach the server. The count was taken
	// before the bow's purchase, so the comparison covers both refused items.
	PumpFor(100ms);
	EXPECT_EQ(h.server.RequestCount(), requests);
}

TEST(GameItems, AnItemThatOutlivesItsFacadeFailsItsPurchaseOnce)
{
	ServiceHarness h;
	const auto listed = Answer<Items>(h, {200, LIST}, [&](auto r) { h.lib->gameItems->GetGameItems(r); });
	GameItem katana = (*listed.Only())[0];
	ASSERT_EQ(katana.getObjectReference(), h.lib.get());
	const std::size_t requests = h.server.RequestCount();
	// Destroys the library while the item is still alive. The item must notice this and give null
	// for its reference, not a dangling pointer.
	h.lib.reset();

	EXPECT_EQ(katana.getObjectReference(), nullptr);
	std::vector<Purchase> calls;
	katana.purchase([&](Purchase purchase) { calls.push_back(purchase); });
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FALSE(calls[0].has_value());
	// The callback has run once inside the call; pumping on would bring out a second, queued one.
	PumpFor(50ms);
	EXPECT_EQ(calls.size(), 1u);
	EXPECT_EQ(h.server.RequestCount(), requests);
}

TEST(GameItems, AssigningNothingAnswersNullWithoutARequest)
{
	ServiceHarness h;
	std::vector<Items> calls;
	// The two ways to end up with nothing to assign: an empty map, and a list whose only item has
	// no text id and is therefore skipped.
	h.lib->gameItems->assignMultipleItems(GameItems::ItemData(), [&](Items items) { calls.push_back(items); });
	h.lib->gameItems->assignMultipleItems(std::vector<GameItem>{GameItem()},
										  [&](Items items) { calls.push_back(items); });
	EXPECT_TRUE(calls.empty()); // on the next drain
	PumpFor(100ms);
	// Both callbacks come with null although nothing was sent, so a caller waiting for an answer
	// is not left hanging. They arrive later, whereas a refused purchase answers before its call
	// returns.
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_FALSE(calls[0].has_value());
	EXPECT_EQ(h.server.RequestCount(), 0u);
}

TEST(GameItems, LootBoxesAndBattlePasses)
{
	ServiceHarness h;
	GameItems &items = *h.lib->gameItems;
	using Loot = std::optional<LootboxResponse>;
	const auto acquired = Answer<Loot>(h, {200, R"({"success":true,"user_lootbox_ids":[77,78]})"}, [&](auto r) {
		items.acquireLootboxMass({"gold", "gold"}, r);
	});
	// The ids are what openLootbox takes: 77 from this list is the box opened next.
	EXPECT_EQ(acquired.Only()->userLootboxIds, (std::vector<int32_t>{77, 78}));

	const auto opened = Answer<Loot>(h, {200, std::string(R"({"success":true,"item":)") + ITEM + "}"},
									 [&](auto r) { items.openLootbox(77, r); });
	ASSERT_TRUE(opened.Only() && opened.Only()->item);
	// The item sits inside the response rather than in a list, and still has to get its reference.
	EXPECT_EQ(opened.Only()->item->getObjectReference(), h.lib.get());
	const auto empty =
		Answer<Loot>(h, {200, R"({"success":false,"error":"empty"})"}, [&](auto r) { items.openLootbox(1, r); });
	// A refused opening answered with 200 gives a response without an item, not a null result;
	// callers have to check both levels. The 404 below gives null.
	EXPECT_FALSE(empty.Only()->item.has_value());
	EXPECT_FALSE(Answer<Loot>(h, {404, ""}, [&](auto r) { items.acquireLootbox("x", r); }).Only().has_value());

	using Pass = std::optional<BattlePassResponse>;
	// Asking for a pass and acquiring one read the same kind of answer, so both run through the
	// same three cases.
	for (const auto &start : std::vector<std::function<void(std::function<void(Pass)>)>>{
			 [&](auto r) { items.hasBattlePass("spring", r); }, [&](auto r) { items.acquireBattlePass("spring", r); }})
	{
		const auto pass = Answer<Pass>(
			h, {200, std::string(R"({"success":true,"item":{"name":"spring","game_items":[)") + ITEM + "]}}"}, start);
		// The items lie two optional levels down, in the pass and its gameItems. The next answer
		// leaves game_items out, and setting the references must cope with that.
		ASSERT_TRUE(pass.Only() && pass.Only()->item && pass.Only()->item->gameItems);
		EXPECT_EQ((*pass.Only()->item->gameItems)[0].getObjectReference(), h.lib.get());
		EXPECT_TRUE(Answer<Pass>(h, {200, R"({"success":true,"item":{"name":"x"}})"}, start).Only().has_value());
		EXPECT_FALSE(Answer<Pass>(h, {500, ""}, start, 2).Only().has_value());
	}
}

TEST(GameItems, AttachedEventReachesTheHandlersOnTheMainThread)
{
	ServiceHarness h;
	GameItems &items = *h.lib->gameItems;
	std::vector<std::string> seen;
	bool offMain = false;
	// Add returns the value that Remove needs later, so it is kept for the first handler only.
	const auto first = items.gameItemAttachedEvent.Add([&](const GameItem &item) {
		// Once true it stays true, so a single call on another thread is enough to fail the check
		// at the end.
		offMain = offMain || !h.OnMainThread();
		seen.push_back("a:" + item.itemId.value_or(""));
	});
	items.gameItemAttachedEvent.Add([&](const GameItem &item) { seen.push_back("b:" + item.itemId.value_or("")); });

	GameItem katana;
	katana.itemId = "katana";
	// Raises the event on a second thread and joins it before looking. The handlers have not run
	// by then; they are called during the pump that follows, on the main thread and in the order
	// they were added, a before b.
	std::thread([&] { items.gameItemAttached(katana); }).join();
	EXPECT_TRUE(seen.empty());
	PumpFor(50ms);
	EXPECT_EQ(seen, (std::vector<std::string>{"a:katana", "b:katana"}));
	EXPECT_FALSE(offMain);

	items.gameItemAttachedEvent.Remove(first);
	seen.clear();
	items.gameItemAttached(katana);
	PumpFor(50ms);
	EXPECT_EQ(seen, std::vector<std::string>{"b:katana"});

	// Handlers added from many threads at once are all kept.
	std::vector<std::thread> adders;
	// Eight threads add 50 handlers each at the same time, which would lose some if the list were
	// changed without a lock or the like.
	for (int i = 0; i < 8; ++i)
		adders.emplace_back([&] {
			for (int j = 0; j < 50; ++j)
				items.gameItemAttachedEvent.Add([](const GameItem &) {});
		});
	for (std::thread &adder : adders)
		adder.join();
	// 8 times 50 makes 400, plus the handler "b" that is still registered; the first one was
	// removed above.
	EXPECT_EQ(items.gameItemAttachedEvent.HandlerCount(), 401u);
}
