/*
 * Data records for users, their statistics and the answers of account and purchase operations.
 * Each Fields() ties JSON names to members, and larger records embed smaller ones, so User comes
 * before the answers that carry it. Optional members can tell "not given" from an empty or zero
 * value; plain numbers and flags cannot, since they start at 0 or false. Several JSON names differ
 * from the member names, so renaming a member is harmless while changing the quoted name alters
 * the exchanged format.
 */
#pragma once

#include "services/GameItemRecords.h"
#include "services/QebJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// The user records the whole library exchanges, and the answers of the account operations.
namespace QEB {

// The shared user record, embedded in room, invite, streak, account and purchase records. Those
// hold it by value, so a copy does not follow later changes to another.
struct User
{
	int32_t id = 0;
	Text name;
	Text email;
	Text image;
	Text displayName;
	Text icon;
	bool steamOnly = false;
	// The JSON names of these three balances carry a "game_" prefix that the members drop. A
	// balance of 0 may be a real zero or a value that was never filled in.
	int32_t credits = 0;	  // credits in this game
	int32_t gems = 0;		  // gems in this game
	int32_t battlePoints = 0; // battle points in this game
	Text cdn;
	bool hasRandomPassword = false;
	// This and the lootboxes start absent, so check them before use; connectedSocials starts as an
	// empty list instead.
	std::optional<std::vector<BattlePass>> activeBattlePasses;
	std::optional<std::vector<UserLootbox>> lootboxes;
	std::optional<std::vector<std::string>> connectedSocials = std::vector<std::string>();

	static auto Fields()
	{
		return std::make_tuple(Field("id", &User::id), Field("name", &User::name), Field("email", &User::email),
							   Field("image", &User::image), Field("displayName", &User::displayName),
							   Field("icon", &User::icon), Field("steam_only", &User::steamOnly),
							   Field("game_credits", &User::credits), Field("game_gems", &User::gems),
							   Field("game_battle_points", &User::battlePoints), Field("cdn", &User::cdn),
							   Field("has_random_password", &User::hasRandomPassword),
							   Field("active_battle_passes", &User::activeBattlePasses),
							   Field("lootboxes", &User::lootboxes), Field("connected_socials", &User::connectedSocials));
	}
};

// Envelope for a single user under "data". The user is absent by default, so test it before
// dereferencing.
struct UserResponse
{
	std::optional<User> data;

	static auto Fields() { return std::make_tuple(Field("data", &UserResponse::data)); }
};

// The same envelope for several users: the member is called users, but its JSON name is "data".
struct UserList
{
	std::optional<std::vector<User>> users = std::vector<User>();

	static auto Fields() { return std::make_tuple(Field("data", &UserList::users)); }
};

// The guild block inside UserStats. Its mode counters repeat names found there but are separate
// numbers, so take care which record a value is read from.
struct UserGuildStats
{
	int32_t id = 0;
	Text name;
	int32_t tarvel = 0;
	int32_t tarvelDuo = 0;
	int32_t skonda = 0;
	int32_t total = 0;
	int32_t xp = 0;
	int32_t level = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &UserGuildStats::id), Field("name", &UserGuildStats::name),
							   Field("tarvel", &UserGuildStats::tarvel), Field("tarvel_duo", &UserGuildStats::tarvelDuo),
							   Field("skonda", &UserGuildStats::skonda), Field("total", &UserGuildStats::total),
							   Field("xp", &UserGuildStats::xp), Field("level", &UserGuildStats::level));
	}
};

// One win streak in one game mode, with the user it belongs to when that is given.
struct WinStreakStat
{
	Text mode;
	// Optional numbers: an absent streak or expiry is not the same as 0, so do not replace one by
	// the other silently.
	std::optional<int32_t> winStreak;
	std::optional<User> user;
	std::optional<int32_t> expiresIn;

	static auto Fields()
	{
		return std::make_tuple(Field("mode", &WinStreakStat::mode), Field("win_streak", &WinStreakStat::winStreak),
							   Field("user", &WinStreakStat::user), Field("expires_in", &WinStreakStat::expiresIn));
	}
};

// A user's statistics in one game: results per game mode ("tarvel", "skonda"), two ratings and
// lifetime results.
struct UserStats
{
	// Text here, whereas User::id and Friend::userId are int32_t; comparing them needs a
	// conversion.
	Text userId;
	int32_t tarvel = 0;
	int32_t tarvelPro = 0;
	int32_t tarvelDuo = 0;
	int32_t skonda = 0;
	int32_t skondaPro = 0;
	int32_t tarvelMmr = 0;
	int32_t tarvelDuoMmr = 0;
	// The lifetime numbers are stored values of their own and are not computed from the counters
	// above.
	int32_t tarvelLifetime = 0;
	int32_t tarvelProLifetime = 0;
	int32_t skondaLifetime = 0;
	int32_t skondaProLifetime = 0;
	int32_t tarvelDuoLifetime = 0;
	std::optional<UserGuildStats> guildStats;
	// The three streak lists start out empty, so a fresh record can be looped over, yet an
	// optional may still be reset; check before dereferencing.
	std::optional<std::vector<WinStreakStat>> activeStreaks = std::vector<WinStreakStat>();
	std::optional<std::vector<WinStreakStat>> winStreaks = std::vector<WinStreakStat>();
	std::optional<std::vector<WinStreakStat>> topStreaks = std::vector<WinStreakStat>();

	static auto Fields()
	{
		return std::make_tuple(
			Field("user_id", &UserStats::userId), Field("tarvel", &UserStats::tarvel),
			Field("tarvel_pro", &UserStats::tarvelPro), Field("tarvel_duo", &UserStats::tarvelDuo),
			Field("skonda", &UserStats::skonda), Field("skonda_pro", &UserStats::skondaPro),
			Field("tarvel_mmr", &UserStats::tarvelMmr), Field("tarvel_duo_mmr", &UserStats::tarvelDuoMmr),
			Field("tarvel_lifetime", &UserStats::tarvelLifetime),
			Field("tarvel_pro_lifetime", &UserStats::tarvelProLifetime),
			Field("skonda_lifetime", &UserStats::skondaLifetime),
			Field("skonda_pro_lifetime", &UserStats::skondaProLifetime),
			Field("tarvel_duo_lifetime", &UserStats::tarvelDuoLifetime), Field("guild_stats", &UserStats::guildStats),
			Field("active_streaks", &UserStats::activeStreaks), Field("win_streaks", &UserStats::winStreaks),
			Field("top_streaks", &UserStats::topStreaks));
	}
};

// Validation messages per input field; a list is absent when the service names no problem there.
struct QEBAccountErrorResponse
{
	using Messages = std::optional<std::vector<std::string>>;

	Messages email;
	// Read from "name", although the label shown to the user says "Username".
	Messages username;
	Messages password;
	Messages newsletter;
	Messages newPassword;
	// Left out of concatAllErrors, so a caller that wants these messages must read them
	// separately.
	Messages error;

	// Every message but those of `error`, one labelled line per field that is present.
	std::string concatAllErrors() const;

	static auto Fields()
	{
		return std::make_tuple(
			Field("email", &QEBAccountErrorResponse::email), Field("name", &QEBAccountErrorResponse::username),
			Field("password", &QEBAccountErrorResponse::password),
			Field("newsletter", &QEBAccountErrorResponse::newsletter),
			Field("new_password", &QEBAccountErrorResponse::newPassword),
			Field("error", &QEBAccountErrorResponse::error));
	}
};

// Answer of an account operation. Its user, errors and texts can be filled independently of
// logged, so test each one before relying on it.
struct QEBAccountResponse
{
	bool logged = false;
	// The JSON names differ here: userId is read from "id", email from "address" and username from
	// "name".
	int32_t userId = 0;
	Text email;
	Text apiKey; // the bearer token for later requests; the caller decides whether to use it
	Text username;
	std::optional<User> user;
	std::optional<QEBAccountErrorResponse> errors;

	static auto Fields()
	{
		return std::make_tuple(Field("logged", &QEBAccountResponse::logged), Field("id", &QEBAccountResponse::userId),
							   Field("address", &QEBAccountResponse::email),
							   Field("access_token", &QEBAccountResponse::apiKey),
							   Field("name", &QEBAccountResponse::username), Field("user", &QEBAccountResponse::user),
							   Field("errors", &QEBAccountResponse::errors));
	}
};

// Extends the account answer with a Steam error text and the known codes for it.
struct QEBAccountSteamResponse : QEBAccountResponse
{
	// These are C strings, so compare them with a std::string; == between two char pointers
	// compares addresses, not letters.
	static constexpr const char *ERROR_NO_USER = "no_user";
	static constexpr const char *ERROR_STEAM_ERROR = "steam_error";
	static constexpr const char *ERROR_INVALID_USER = "invalid_user";
	static constexpr const char *USER_BANNED = "user_banned";
	static constexpr const char *REGISTER_ACCOUNT_EXISTS = "account_exists";
	static constexpr const char *REGISTER_USERNAME_EXISTS = "username_exists";
	static constexpr const char *REGISTRATIONS_CLOSED = "registrations_closed";

	// Starts as an empty text, so emptiness rather than absence marks a fresh record.
	Text steamError = std::string();

	static auto Fields()
	{
		// Appends one entry to the inherited list, so members added to the base record are picked
		// up here by themselves. The base entries work on this type because a pointer to a base
		// member also applies to a derived object.
		return std::tuple_cat(QEBAccountResponse::Fields(),
							  std::make_tuple(QebField<QEBAccountSteamResponse, Text>{
								  "steam_error", &QEBAccountSteamResponse::steamError}));
	}
};

// The answer of an item purchase: the user's record after it.
struct GameItemPurchaseResponse
{
	// Starts false, so an answer that was never filled in does not count as a completed purchase.
	bool success = false;
	Text error;
	Text errorMessage;
	std::optional<User> user;

	static auto Fields()
	{
		return std::make_tuple(Field("success", &GameItemPurchaseResponse::success),
							   Field("error", &GameItemPurchaseResponse::error),
							   Field("error_message", &GameItemPurchaseResponse::errorMessage),
							   Field("user", &GameItemPurchaseResponse::user));
	}
};

} // namespace QEB
