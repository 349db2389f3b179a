/*
 * Turns calls about items, loot boxes and battle passes into requests and reads the answers back
 * into records. Overloads narrow down to one worker: whole items become ids, missing data becomes
 * null, and ReadItemList, ReadItem or ReadBattlePass sends the request. Answers that hand out
 * items for later purchase pass through setObjectReference, which gives each item a weak link to
 * the facade; GameItem::purchase follows that link back to purchaseGameItem here. The answer
 * handlers capture the facade as a plain pointer, so it has to outlive the requests it started.
 */
#include "services/GameItems.h"

#include "services/QebOperation.h"

namespace QEB {

namespace {

void GiveFacade(std::optional<std::vector<GameItem>> &items, QEBLibrary *lib)
{
	// A null list stays null, so the callback can still tell it from an empty one.
	if (items)
		for (GameItem &item : *items)
			item.setObjectReference(lib);
}

// The item list of the envelope {"data": [...]}, each item given the facade.
void ReadItemList(QEBLibrary *lib, const QebOperation::Call &call, GameItems::Response<GameItems::Items> response)
{
	QebOperation::ReadDataOnSuccess<GameItems::Items>(
		lib, call, std::move(response), [lib](std::optional<GameItems::Items> &items) { GiveFacade(items, lib); });
}

} // namespace

void GameItem::setObjectReference(QEBLibrary *lib)
{
	// A null facade clears the link, after which getObjectReference returns null and purchase
	// answers null.
	objectReference = lib ? lib->WeakSelf() : std::weak_ptr<QEBLibrary>();
	if (!userData)
		userData = AbstractData();
}

QEBLibrary *GameItem::getObjectReference() const
{
	// The temporary shared pointer ends with this statement, so the returned pointer does not keep
	// the facade alive. Code that needs it to stay holds a shared pointer, as purchase does.
	return objectReference.lock().get();
}

void GameItem::purchase(std::function<void(std::optional<GameItemPurchaseResponse>)> response)
{
	// Holding the shared pointer for the whole method keeps the facade and its item client alive
	// until purchaseGameItem has returned.
	const std::shared_ptr<QEBLibrary> lib = objectReference.lock();
	if (!purchasable || !lib || !lib->gameItems)
	{
		// An item whose facade is gone, or that none handed out, has no one to report to.
		if (!purchasable && lib)
			lib->errorLog("Item is not purchasable");
		if (response)
			response(std::nullopt);
		return;
	}
	lib->gameItems->purchaseGameItem(*this, std::move(response));
}

void GameItems::GetGameItems(Response<Items> resp)
{
	getGameItemsCall(false, false, std::move(resp));
}

void GameItems::GetGameItemsForUser(Response<Items> resp)
{
	getGameItemsCall(true, false, std::move(resp));
}

void GameItems::GetConsumableGameItemsForUser(Response<Items> resp)
{
	getGameItemsCall(false, true, std::move(resp));
}

void GameItems::getGameItemsCall(bool ownOnly, bool ownConsumableOnly, Response<Items> resp)
{
	// At most one filter is sent, and ownOnly wins if both flags are set. The three public getters
	// set one flag or none; with none the query is empty and the whole item list is asked for.
	const char *query = ownOnly ? "?own_only=1" : ownConsumableOnly ? "?own_consumable_only=1" : "";
	QebOperation::Call call =
		QebOperation::Get(QebOperation::GamePath(libReference, "/api/user/items-for-game/", query))
			.ReportsFailures(
				[](const QebWebResponse &answer) { return std::vector<std::string>{answer.responseBody}; });
	ReadItemList(libReference, call, std::move(resp));
}

void GameItems::validateItemsOwnership(const std::vector<std::string> &itemIds, std::function<void(bool)> response)
{
	// The caller's callback takes a plain bool, so it is wrapped: a null answer becomes false. The
	// wrapper hides whether the callback is empty, hence its own check before the call.
	QebOperation::ReadDataOnSuccess<bool>(
		libReference,
		QebOperation::Post(QebOperation::GamePath(libReference, "/api/user/items/", "/validate"),
						   QebJson::Json{{"items", itemIds}}),
		[response = std::move(response)](std::optional<bool> owned) {
			if (response)
				response(owned.value_or(false));
		});
}

void GameItems::giftItem(const std::string &itemId, const std::string &toUsername,
						 Response<GameItemGiftResponse> response)
{
	QebOperation::ReadOnSuccess<GameItemGiftResponse>(
		libReference,
		QebOperation::Post("/api/user/items/gift-item", QebJson::Json{{"toUsername", toUsername}, {"itemId", itemId}})
			.ReportsNotFound(),
		std::move(response));
}

void GameItems::assignItem(const GameItem &item, Response<GameItem> response)
{
	// Only the numeric id is taken from the item. Its userData is not sent; data goes along only
	// through the overload that takes it.
	assignItem(item.id, std::nullopt, std::move(response));
}

void GameItems::assignItem(int32_t itemId, Response<GameItem> response)
{
	assignItem(itemId, std::nullopt, std::move(response));
}

void GameItems::assignItem(int32_t itemId, const std::optional<AbstractData> &data, Response<GameItem> response)
{
	// The data key is present even without data, and its value is then null.
	ReadItem("PUT", ItemPath(itemId, "/assign"), QebJson::Json{{"data", QebJson::Write(data)}}, std::move(response));
}

void GameItems::unassignItem(const GameItem &item, Response<GameItem> response)
{
	unassignItem(item.id, std::move(response));
}

void GameItems::unassignItem(int32_t itemId, Response<GameItem> response)
{
	// Unassigning hands over no payload at all, whereas consuming sends an empty JSON object.
	ReadItem("PUT", ItemPath(itemId, "/unassign"), std::nullopt, std::move(response));
}

void GameItems::assignItemByItemId(const std::string &itemId, Response<GameItem> response)
{
	assignItemByItemId(itemId, std::nullopt, std::move(response));
}

void GameItems::assignItemByItemId(const std::string &itemId, const std::optional<AbstractData> &data,
								   Response<GameItem> response)
{
	ReadItem("PUT", ItemByIdPath(itemId, "/assign"), QebJson::Json{{"data", QebJson::Write(data)}},
			 std::move(response));
}

void GameItems::unAssignItemByItemId(const std::string &itemId, Response<GameItem> response)
{
	ReadItem("PUT", ItemByIdPath(itemId, "/unassign"), std::nullopt, std::move(response));
}

void GameItems::consumeItem(const GameItem &item, Response<GameItem> response)
{
	consumeItem(item.id, std::move(response));
}

void GameItems::consumeItem(int32_t itemId, Response<GameItem> response)
{
	ReadItem("POST", ItemPath(itemId, "/consume"), QebJson::Json::object(), std::move(response));
}

void GameItems::consumeItemByItemId(const std::string &itemId, Response<GameItem> response)
{
	ReadItem("POST", ItemByIdPath(itemId, "/consume"), QebJson::Json::object(), std::move(response));
}

void GameItems::purchaseGameItem(const GameItem &item, Response<GameItemPurchaseResponse> response)
{
	// The handler captures this local copy rather than the client, so a later setLibReference does
	// not change which facade receives the purchased user.
	QEBLibrary *lib = libReference;
	QebOperation::ReadOnSuccess<GameItemPurchaseResponse>(
		lib,
		QebOperation::Post(QebOperation::GamePath(lib, "/api/game/", "/purchase/" + std::to_string(item.id)),
						   QebJson::Json::object()),
		std::move(response), [lib](GameItemPurchaseResponse &purchase) {
			// An answer can be read well and still say that the purchase failed; the current user
			// is then left as it was.
			if (purchase.success) // the user after the purchase, none when the answer names none
				lib->setCurrentUser(purchase.user);
		});
}

void GameItems::getItemsByTags(const TagMap &tags, Response<Items> response)
{
	ReadItemList(libReference,
				 QebOperation::Post(QebOperation::GamePath(libReference, "/api/items/", "/filter"),
									QebJson::Json{{"filters", QebJson::Write(tags)}}),
				 std::move(response));
}

void GameItems::assignMultipleItems(const ItemData &data, Response<Items> response)
{
	// The overloads for ids and for items end here too, so a list with nothing usable in it also
	// gets its callback without a request.
	if (data.empty())
		return QebOperation::AnswerWithoutRequest(libReference, std::move(response), std::optional<Items>());
	ReadItemList(libReference,
				 QebOperation::Post(QebOperation::GamePath(libReference, "/api/user/game/", "/items/assign-multiple"),
									QebJson::Json{{"data", QebJson::Write(data)}}),
				 std::move(response));
}

void GameItems::assignMultipleItems(const std::vector<std::string> &itemIds, Response<Items> response)
{
	ItemData data;
	// The lookup keeps the first occurrence and its place: "a", "b", "a" gives the two entries "a"
	// and "b", both with null data.
	for (const std::string &id : itemIds)
		if (data.find(id) == data.end())
			data.emplace(id, std::nullopt);
	assignMultipleItems(data, std::move(response));
}

void GameItems::assignMultipleItems(const std::vector<GameItem> &items, Response<Items> response)
{
	std::vector<std::string> ids;
	// The text id may be null or empty, and either would name no item. Items with the ids "a", ""
	// and null leave just "a".
	for (const GameItem &item : items)
		if (item.itemId && !item.itemId->empty())
			ids.push_back(*item.itemId);
	assignMultipleItems(ids, std::move(response));
}

void GameItems::acquireLootbox(const std::string &lootboxName, Response<LootboxResponse> response)
{
	QebOperation::ReadOnSuccess<LootboxResponse>(
		libReference,
		QebOperation::Post(QebOperation::GamePath(libReference, "/api/user/game/", "/lootbox/acquire"),
						   QebJson::Json{{"box_name", lootboxName}}),
		std::move(response));
}

void GameItems::acquireLootboxMass(const std::vector<std::string> &lootboxNames, Response<LootboxResponse> response)
{
	QebOperation::ReadOnSuccess<LootboxResponse>(
		libReference,
		QebOperation::Post(QebOperation::GamePath(libReference, "/api/user/game/", "/lootbox/mass-acquire"),
						   QebJson::Json{{"box_names", lootboxNames}}),
		std::move(response));
}

void GameItems::openLootbox(int32_t userLootboxId, Response<LootboxResponse> response)
{
	QEBLibrary *lib = libReference;
	QebOperation::ReadOnSuccess<LootboxResponse>(
		lib,
		QebOperation::Post(QebOperation::GamePath(lib, "/api/user/game/", "/lootbox/open"),
						   QebJson::Json{{"user_lootbox_id", userLootboxId}}),
		std::move(response), [lib](LootboxResponse &opened) {
			// The item is optional in the answer, so it is linked to the facade only when there is
			// one.
			if (opened.item)
				opened.item->setObjectReference(lib);
		});
}

void GameItems::hasBattlePass(const std::string &battlepassName, Response<BattlePassResponse> response)
{
	ReadBattlePass("/battlepass", battlepassName, std::move(response));
}

void GameItems::acquireBattlePass(const std::string &battlepassName, Response<BattlePassResponse> response)
{
	ReadBattlePass("/battlepass/acquire", battlepassName, std::move(response));
}

void GameItems::ReadItem(const std::string &method, const std::string &path, std::optional<QebJson::Json> payload,
						 Response<GameItem> response)
{
	// Any method other than "PUT" is sent as POST. Only one branch runs, so the payload is moved
	// once.
	QebOperation::Call call =
		method == "PUT" ? QebOperation::Put(path, std::move(payload)) : QebOperation::Post(path, std::move(payload));
	// No handler is given, so an item answered here carries no facade link. Calling purchase on it
	// answers null unless setObjectReference is called first.
	QebOperation::ReadDataOnSuccess<GameItem>(libReference, call, std::move(response));
}

void GameItems::ReadBattlePass(const std::string &path, const std::string &battlepassName,
							   Response<BattlePassResponse> response)
{
	QEBLibrary *lib = libReference;
	QebOperation::ReadOnSuccess<BattlePassResponse>(
		lib,
		QebOperation::Post(QebOperation::GamePath(lib, "/api/user/game/", path),
						   QebJson::Json{{"battlepass_name", battlepassName}}),
		std::move(response), [lib](BattlePassResponse &pass) {
			// Both the pass and its item list may be null; GiveFacade covers the second case.
			if (pass.item)
				GiveFacade(pass.item->gameItems, lib);
		});
}

std::string GameItems::ItemPath(int32_t itemId, const char *action) const
{
	// The action brings its own leading slash: id 12 with "/assign" gives the tail
	// "/items/12/assign".
	return QebOperation::GamePath(libReference, "/api/user/game/", "/items/" + std::to_string(itemId) + action);
}

std::string GameItems::ItemByIdPath(const std::string &itemId, const char *action) const
{
	// A text id can hold characters that mean something in a path, so it goes through Segment; the
	// numeric id above needs no such step.
	return QebOperation::GamePath(libReference, "/api/user/game/",
								  "/item-by-id/" + QebOperation::Segment(itemId) + action);
}

} // namespace QEB
