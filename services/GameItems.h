#pragma once

#include "services/AbstractData.h"
#include "services/GameItemRecords.h"
#include "services/QebEvent.h"
#include "services/UserRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// The item client: the game's items with the user's ownership, gifts, assignments, consumption,
// purchases, tag filters, loot boxes and battle passes. Every answer reaches its callback once, on
// the main thread: null (false for the ownership check) when the service refused. Items handed out
// by the lists, the tag filter, the multiple assignment, a loot-box opening and the battle passes
// carry this facade, which their purchase uses.
class GameItems
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;
	using Items = std::vector<GameItem>;
	using GameItemAttachedEvent = QebEvent<GameItem>::Handler;
	// Item text id to its data, in order.
	using ItemData = nlohmann::ordered_map<std::string, std::optional<AbstractData>>;

	explicit GameItems(QEBLibrary *lib = nullptr) : libReference(lib) {}
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	// All items of the game; a refusal reports its body first.
	void GetGameItems(Response<Items> resp);
	// Only the user's own items.
	void GetGameItemsForUser(Response<Items> resp);
	void GetConsumableGameItemsForUser(Response<Items> resp);
	// Whether the user owns every item (text ids); false on refusal.
	void validateItemsOwnership(const std::vector<std::string> &itemIds, std::function<void(bool)> response);
	// A 404 is reported by the transport too.
	void giftItem(const std::string &itemId, const std::string &toUsername, Response<GameItemGiftResponse> response);
	void assignItem(const GameItem &item, Response<GameItem> response);
	void assignItem(int32_t itemId, Response<GameItem> response);
	void assignItem(int32_t itemId, const std::optional<AbstractData> &data, Response<GameItem> response);
	void unassignItem(const GameItem &item, Response<GameItem> response);
	void unassignItem(int32_t itemId, Response<GameItem> response);
	void assignItemByItemId(const std::string &itemId, Response<GameItem> response);
	void assignItemByItemId(const std::string &itemId, const std::optional<AbstractData> &data,
							Response<GameItem> response);
	void unAssignItemByItemId(const std::string &itemId, Response<GameItem> response);
	void consumeItem(const GameItem &item, Response<GameItem> response);
	void consumeItem(int32_t itemId, Response<GameItem> response);
	void consumeItemByItemId(const std::string &itemId, Response<GameItem> response);
	// A successful purchase makes the answer's user the facade's current user before the callback.
	void purchaseGameItem(const GameItem &item, Response<GameItemPurchaseResponse> response);
	void getItemsByTags(const TagMap &tags, Response<Items> response);
	// Nothing to assign: null on the next drain, without a request.
	void assignMultipleItems(const ItemData &data, Response<Items> response);
	// Each id once, in first-seen order, without data.
	void assignMultipleItems(const std::vector<std::string> &itemIds, Response<Items> response);
	// The items' text ids; items without one are left out.
	void assignMultipleItems(const std::vector<GameItem> &items, Response<Items> response);
	void acquireLootbox(const std::string &lootboxName, Response<LootboxResponse> response);
	void acquireLootboxMass(const std::vector<std::string> &lootboxNames, Response<LootboxResponse> response);
	void openLootbox(int32_t userLootboxId, Response<LootboxResponse> response);
	void hasBattlePass(const std::string &battlepassName, Response<BattlePassResponse> response);
	void acquireBattlePass(const std::string &battlepassName, Response<BattlePassResponse> response);

	// Raised by a caller when an item has been attached to the user; the handlers run on the main
	// thread. Adding and removing handlers is safe from any thread.
	QebEvent<GameItem> gameItemAttachedEvent;
	void gameItemAttached(const GameItem &gameItem) const { gameItemAttachedEvent.Raise(gameItem); }

private:
	void getGameItemsCall(bool ownOnly, bool ownConsumableOnly, Response<Items> resp);
	void ReadItem(const std::string &method, const std::string &path, std::optional<QebJson::Json> payload,
				  Response<GameItem> response);
	void ReadBattlePass(const std::string &path, const std::string &battlepassName,
						Response<BattlePassResponse> response);
	std::string ItemPath(int32_t itemId, const char *action) const;
	std::string ItemByIdPath(const std::string &itemId, const char *action) const;

	QEBLibrary *libReference;
};

} // namespace QEB
