#pragma once

#include "services/AbstractData.h"
#include "services/QebDate.h"
#include "services/QebJson.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// The item, loot-box and battle-pass records of the item economy. The user record holds battle
// passes and loot boxes, so these come before it; the purchase answer, which holds a user, stands
// with the user records.
namespace QEB {

class QEBLibrary;
struct GameItemPurchaseResponse;

// Tags by tag type.
using TagMap = nlohmann::ordered_map<std::string, std::vector<std::string>>;

struct GameItem
{
	int32_t id = 0;					  // numeric id, used in paths that address an item by number
	Text itemId;					  // text id, used in paths that address an item by text
	Text name;
	Text description;
	Text imageUrl;
	Text icon;
	bool owned = false;
	bool minted = false;
	Text extraData;
	std::optional<AbstractData> userData = AbstractData();
	Text rarity;
	bool purchasable = false;
	int32_t creditsCost = 0;
	int32_t gemsCost = 0;
	Text itemType;
	std::optional<TagMap> tags; // read from "tags_disable": "tags" is another, unused member
	bool giftable = false;
	bool consumable = false;

	// The facade that handed the item out, held weakly: the item may outlive it. Gives the item an
	// empty user data map when it has none.
	void setObjectReference(QEBLibrary *lib);
	// Null when no facade handed the item out or that facade is gone.
	QEBLibrary *getObjectReference() const;
	// Buys the item through the item client of its facade. An item that is not purchasable, or that
	// no facade handed out, or whose facade is gone, sends nothing and calls back null at once, on the
	// caller's thread (the first with the error text "Item is not purchasable").
	void purchase(std::function<void(std::optional<GameItemPurchaseResponse>)> response);
	bool hasTag(const std::string &type, const std::string &tag) const
	{
		if (!tags)
			return false;
		const auto it = tags->find(type);
		if (it == tags->end())
			return false;
		for (const std::string &t : it->second)
			if (t == tag)
				return true;
		return false;
	}
	Text getSingleTagForType(const std::string &type) const
	{
		if (!tags)
			return std::nullopt;
		const auto it = tags->find(type);
		if (it == tags->end() || it->second.empty())
			return std::nullopt;
		return it->second.front();
	}

	static auto Fields()
	{
		return std::make_tuple(Field("id", &GameItem::id), Field("item_id", &GameItem::itemId),
							   Field("name", &GameItem::name), Field("description", &GameItem::description),
							   Field("image", &GameItem::imageUrl), Field("icon", &GameItem::icon),
							   Field("owned", &GameItem::owned), Field("minted", &GameItem::minted),
							   Field("extra_data", &GameItem::extraData), Field("user_data", &GameItem::userData),
							   Field("rarity", &GameItem::rarity), Field("purchasable", &GameItem::purchasable),
							   Field("credits_cost", &GameItem::creditsCost), Field("gems_cost", &GameItem::gemsCost),
							   Field("item_type", &GameItem::itemType), Field("tags_disable", &GameItem::tags),
							   Field("giftable", &GameItem::giftable), Field("consumable", &GameItem::consumable));
	}

private:
	std::weak_ptr<QEBLibrary> objectReference;
};

struct GameItemsList
{
	std::optional<std::vector<GameItem>> items;

	static auto Fields() { return std::make_tuple(Field("data", &GameItemsList::items)); }
};

struct GameItemGiftResponse
{
	bool success = false;
	Text message;

	static auto Fields()
	{
		return std::make_tuple(Field("success", &GameItemGiftResponse::success),
							   Field("message", &GameItemGiftResponse::message));
	}
};

struct GameItemResponse
{
	bool success = false;
	Text error;
	Text errorMessage;
	std::optional<GameItem> item;

	static auto Fields()
	{
		return std::make_tuple(Field("success", &GameItemResponse::success), Field("error", &GameItemResponse::error),
							   Field("error_message", &GameItemResponse::errorMessage),
							   Field("item", &GameItemResponse::item));
	}
};

enum class GameItemAssignmentResponse
{
	OK = 0,
	ALREADY_OWNED = 1,
	OWNED_BY_ANOTHER_USER = 2,
	FORBIDDEN = 3,
	NOT_FOUND = 4,
	NOT_LOGGED_IN = 5,
	DOESNT_OWN_ITEM = 6,
	UNKNOWN_RESPONSE = 7,
};

struct Lootbox
{
	int32_t lootbox_weight_id = 0;
	int32_t game_id = 0;
	Text box_name;
	Text pack_name;
	int32_t weight = 0;
	std::optional<int32_t> creditsCost;
	std::optional<int32_t> gemsCost;
	int32_t level_needed = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("lootbox_weight_id", &Lootbox::lootbox_weight_id),
							   Field("game_id", &Lootbox::game_id), Field("box_name", &Lootbox::box_name),
							   Field("pack_name", &Lootbox::pack_name), Field("weight", &Lootbox::weight),
							   Field("credits_cost", &Lootbox::creditsCost), Field("gems_cost", &Lootbox::gemsCost),
							   Field("level_needed", &Lootbox::level_needed));
	}
};

struct LootboxResponse
{
	bool success = false;
	Text error;
	Text errorMessage;
	std::optional<std::vector<int32_t>> userLootboxIds; // the ids openLootbox takes
	std::optional<GameItem> item;						// the item an opening gives

	static auto Fields()
	{
		return std::make_tuple(Field("success", &LootboxResponse::success), Field("error", &LootboxResponse::error),
							   Field("error_message", &LootboxResponse::errorMessage),
							   Field("user_lootbox_ids", &LootboxResponse::userLootboxIds),
							   Field("item", &LootboxResponse::item));
	}
};

struct UserLootbox
{
	int32_t user_lootbox_id = 0;
	Text lootbox_name;
	int32_t userId = 0;
	int32_t gameId = 0;
	bool isOpened = false;
	Text openedAt; // date and time as the service spells it (ISO 8601)
	// The opening time read as a date; null when absent or no date.
	std::optional<QebDate::Time> OpenedAtTime() const { return openedAt ? QebDate::Parse(*openedAt) : std::nullopt; }
	std::optional<int32_t> itemId;
	bool completed = false;

	static auto Fields()
	{
		return std::make_tuple(Field("user_lootbox_id", &UserLootbox::user_lootbox_id),
							   Field("lootbox_name", &UserLootbox::lootbox_name), Field("user_id", &UserLootbox::userId),
							   Field("game_id", &UserLootbox::gameId), Field("is_opened", &UserLootbox::isOpened),
							   Field("opened_at", &UserLootbox::openedAt), Field("item_id", &UserLootbox::itemId),
							   Field("completed", &UserLootbox::completed));
	}
};

struct BattlePass
{
	Text name;
	Text description;
	Text imageUrl;
	std::optional<int32_t> creditsCost;
	std::optional<int32_t> gemsCost;
	bool enabled = false;
	std::optional<std::vector<GameItem>> gameItems;

	static auto Fields()
	{
		return std::make_tuple(Field("name", &BattlePass::name), Field("description", &BattlePass::description),
							   Field("image", &BattlePass::imageUrl), Field("credits_cost", &BattlePass::creditsCost),
							   Field("gems_cost", &BattlePass::gemsCost), Field("enabled", &BattlePass::enabled),
							   Field("game_items", &BattlePass::gameItems));
	}
};

struct BattlePassResponse
{
	bool success = false;
	Text error;
	Text errorMessage;
	std::optional<BattlePass> item;

	static auto Fields()
	{
		return std::make_tuple(Field("success", &BattlePassResponse::success),
							   Field("error", &BattlePassResponse::error),
							   Field("error_message", &BattlePassResponse::errorMessage),
							   Field("item", &BattlePassResponse::item));
	}
};

struct GameCredits
{
	int32_t id = 0;
	int32_t gameId = 0;
	int32_t userId = 0;
	int32_t credits = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &GameCredits::id), Field("game_id", &GameCredits::gameId),
							   Field("user_id", &GameCredits::userId), Field("credits", &GameCredits::credits));
	}
};

} // namespace QEB
