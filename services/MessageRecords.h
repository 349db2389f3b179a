/*
 * Maps push messages and generated names onto plain structs, each with a static Fields() that
 * pairs JSON names with member pointers for the JSON code to walk. A message is nested:
 * DataMessage or GroupMessage holds a Data, which holds a Payload, whose raw data must be read in
 * a second step as the record its type calls for. Nothing here compares the type text with the
 * shape of the data, so the receiver has to do that before choosing a record. Most members can be
 * null and need a test before use.
 */
#pragma once

#include "services/QebDate.h"
#include "services/QebJson.h"

#include <cstdint>
#include <optional>
#include <tuple>

// Generated names, and the records of the service's push messages (defined for callers that
// receive them; the library itself neither receives nor reads them). Dates are kept as the service
// spells them (ISO 8601); their accessors read them as dates.
namespace QEB {

// Here level is a plain number that starts at 0, while guildLevel is a text that can be absent, so
// the two can't be handled alike.
struct GameName
{
	Text name;
	int32_t level = 0;
	Text character;
	Text ultimate;
	Text kart;
	Text wheel;
	Text frontOrnament;
	Text backOrnament;
	Text pets;
	Text region;
	Text guild;
	Text guildLevel;

	// The quoted strings are the names on the wire, and they mix two spellings: "front_ornament"
	// but "guildLevel". A member can be renamed freely; changing its string breaks the match with
	// the service.
	static auto Fields()
	{
		return std::make_tuple(Field("name", &GameName::name), Field("level", &GameName::level),
							   Field("character", &GameName::character), Field("ultimate", &GameName::ultimate),
							   Field("kart", &GameName::kart), Field("wheel", &GameName::wheel),
							   Field("front_ornament", &GameName::frontOrnament),
							   Field("back_ornament", &GameName::backOrnament), Field("pets", &GameName::pets),
							   Field("region", &GameName::region), Field("guild", &GameName::guild),
							   Field("guildLevel", &GameName::guildLevel));
	}
};

// The inner envelope. It has a type and stamp of its own beside those of the enclosing Data, and
// nothing here keeps the two pairs equal.
struct Payload
{
	Text stamp;
	Text type;
	// Kept as raw JSON because the fitting record is known only once the type has been read.
	QebJson::Json data; // shape depends on the type, e.g. UserPlayingData

	static auto Fields()
	{
		return std::make_tuple(Field("stamp", &Payload::stamp), Field("type", &Payload::type),
							   Field("data", &Payload::data));
	}
};

// The outer envelope. A message can arrive with a type and no payload, so test payload before
// reaching into it.
struct Data
{
	Text type; // one of the type texts of DataMessage or GroupMessage
	Text stamp;
	std::optional<Payload> payload;

	static auto Fields()
	{
		return std::make_tuple(Field("type", &Data::type), Field("stamp", &Data::stamp),
							   Field("payload", &Data::payload));
	}
};

// The constants are the values to compare data->type with. They are character pointers, so compare
// them as text, never by address.
struct DataMessage
{
	// The text, not the constant's name, is what counts: "chats" here, yet "group_chat_message"
	// for the group counterpart.
	static constexpr const char *TYPE_CHATMESSAGE = "chats";
	static constexpr const char *TYPE_FRIENDS = "friends";
	static constexpr const char *TYPE_PARTYROOM = "partyroom";
	static constexpr const char *TYPE_PRESENCE = "presence";
	static constexpr const char *TYPE_GAME_ITEM = "game_item";
	static constexpr const char *TYPE_ITEM_MINTED = "item_minted";
	static constexpr const char *TYPE_MINTING_IN_PROGRESS = "minting_in_progress";
	static constexpr const char *TYPE_PRODUCT = "product";
	static constexpr const char *TYPE_MARKETPLACE = "marketplace";
	static constexpr const char *TYPE_FRIEND_IS_PLAYING = "friend_is_playing";
	// The constant says STOP but the text says "stopped"; building the text from the name would
	// miss the message.
	static constexpr const char *TYPE_FRIEND_STOP_PLAYING = "friend_stopped_playing";
	static constexpr const char *TYPE_GROUP_CHAT_CREATED = "group_chat_created";
	static constexpr const char *TYPE_GROUP_CHAT_UPDATED = "group_chat_updated";
	static constexpr const char *TYPE_WALLETS_UPDATED = "wallets_updated";
	static constexpr const char *TYPE_CREDITS_UPDATED = "credits_updated";
	static constexpr const char *TYPE_FRIEND_CHAT_INVITE = "friend_chat_invite";
	static constexpr const char *TYPE_FRIEND_CHAT_INVITE_ACTION = "friend_chat_invite_action";
	static constexpr const char *TYPE_FRIEND_CHAT_INVITE_GAME_START = "friend_chat_invite_game_start";
	static constexpr const char *TYPE_FRIEND_CHAT_INVITE_GAME_ABORT = "friend_chat_invite_game_abort";

	std::optional<Data> data;

	static auto Fields() { return std::make_tuple(Field("data", &DataMessage::data)); }
};

// The integer flags here are numbers on the wire, not truth values.
struct GroupChat
{
	int32_t id = 0;
	Text name;
	Text slug;
	// The underscore is there because private is a C++ keyword; Fields() maps the member back to
	// the plain name.
	int32_t private_ = 0; // "private"
	Text status;
	int32_t created_by = 0;
	Text created_at;
	Text updated_at;
	int32_t moderator_access = 0;

	// The two texts read as dates; null when absent or no date.
	std::optional<QebDate::Time> CreatedAtTime() const { return created_at ? QebDate::Parse(*created_at) : std::nullopt; }
	// Parses the text anew on each call, so a changed updated_at is seen at once, and a caller
	// that compares often should keep the result.
	std::optional<QebDate::Time> UpdatedAtTime() const { return updated_at ? QebDate::Parse(*updated_at) : std::nullopt; }

	static auto Fields()
	{
		return std::make_tuple(Field("id", &GroupChat::id), Field("name", &GroupChat::name),
							   Field("slug", &GroupChat::slug), Field("private", &GroupChat::private_),
							   Field("status", &GroupChat::status), Field("created_by", &GroupChat::created_by),
							   Field("created_at", &GroupChat::created_at), Field("updated_at", &GroupChat::updated_at),
							   Field("moderator_access", &GroupChat::moderator_access));
	}
};

// The room's record sits beside data, not inside its payload. Either can be absent without the
// other, so test each by itself.
struct GroupMessage
{
	static constexpr const char *TYPE_GROUP_CHATMESSAGE = "group_chat_message";
	static constexpr const char *TYPE_GROUP_CHAT_JOIN = "group_chat_join";
	static constexpr const char *TYPE_GROUP_CHAT_INVITE = "group_chat_invite";
	static constexpr const char *TYPE_GROUP_CHAT_INVITE_ACTION = "group_chat_invite_action";
	static constexpr const char *TYPE_GROUP_CHAT_INVITE_GAME_START = "group_chat_invite_game_start";
	static constexpr const char *TYPE_GROUP_CHAT_INVITE_GAME_ABORT = "group_chat_invite_game_abort";
	static constexpr const char *TYPE_GROUP_CHAT_UPDATE = "group_chat_update";
	static constexpr const char *TYPE_GROUP_CHAT_ACTION = "group_chat_action";

	std::optional<Data> data;
	std::optional<GroupChat> groupChat;

	static auto Fields()
	{
		// "groupChat" is in camel case on the wire, although the record's own members, such as
		// "created_by", are not.
		return std::make_tuple(Field("data", &GroupMessage::data), Field("groupChat", &GroupMessage::groupChat));
	}
};

// One game of the service's catalogue (not the game's save record).
struct GameData
{
	int32_t id = 0;
	Text title;
	Text short_description;
	Text description;
	Text directory_name;
	Text thumbnail;
	Text path;
	// A number like the flags of GroupChat, as are private_, show_catalog_cover, show_on_mainpage
	// and is_priority. Each starts at 0, so a 0 doesn't tell whether the service sent the flag.
	int32_t enabled = 0;
	Text created_at;
	Text updated_at;
	// The two texts read as dates; null when absent or no date.
	std::optional<QebDate::Time> CreatedAtTime() const { return created_at ? QebDate::Parse(*created_at) : std::nullopt; }
	std::optional<QebDate::Time> UpdatedAtTime() const { return updated_at ? QebDate::Parse(*updated_at) : std::nullopt; }
	int32_t private_ = 0; // "private"
	Text game_tags;
	Text logo_image;
	Text catalog_cover;
	int32_t show_catalog_cover = 0;
	Text icon;
	Text mainpage_image;
	int32_t show_on_mainpage = 0;
	Text game_key;
	Text game_type;
	// Raw JSON whose members are described nowhere in this record; check its shape before indexing
	// into it.
	QebJson::Json settings;
	Text slug;
	Text game_requirements;
	int32_t is_priority = 0;

	// A new member needs an entry here as well as its declaration, or the JSON code has no way to
	// reach it and it keeps its initial value.
	static auto Fields()
	{
		return std::make_tuple(
			Field("id", &GameData::id), Field("title", &GameData::title),
			Field("short_description", &GameData::short_description), Field("description", &GameData::description),
			Field("directory_name", &GameData::directory_name), Field("thumbnail", &GameData::thumbnail),
			Field("path", &GameData::path), Field("enabled", &GameData::enabled),
			Field("created_at", &GameData::created_at), Field("updated_at", &GameData::updated_at),
			Field("private", &GameData::private_), Field("game_tags", &GameData::game_tags),
			Field("logo_image", &GameData::logo_image), Field("catalog_cover", &GameData::catalog_cover),
			Field("show_catalog_cover", &GameData::show_catalog_cover), Field("icon", &GameData::icon),
			Field("mainpage_image", &GameData::mainpage_image), Field("show_on_mainpage", &GameData::show_on_mainpage),
			Field("game_key", &GameData::game_key), Field("game_type", &GameData::game_type),
			Field("settings", &GameData::settings), Field("slug", &GameData::slug),
			Field("game_requirements", &GameData::game_requirements), Field("is_priority", &GameData::is_priority));
	}
};

// A friend started playing.
struct UserPlayingData
{
	// Optional apart from friendId, so the friend can still be identified when the message
	// describes no game.
	std::optional<GameData> game;
	int32_t friendId = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("game", &UserPlayingData::game), Field("friendId", &UserPlayingData::friendId));
	}
};

// A friend stopped playing.
struct UserExitedData
{
	// The only member: a receiver that wants to know which game was left must have kept it from
	// the earlier UserPlayingData with the same friendId.
	int32_t friendId = 0;

	static auto Fields() { return std::make_tuple(Field("friendId", &UserExitedData::friendId)); }
};

} // namespace QEB
