#pragma once

#include "services/QebJson.h"
#include "services/UserRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// Records of the key stores and the leaderboards.
namespace QEB {

// One named value; `value` holds the JSON text of the stored value.
struct KeyStoreValue
{
	std::optional<int32_t> id;
	Text name;
	Text value;
	bool secure = false;
	bool authOnly = false;

	template <class T>
	static KeyStoreValue create(std::string name, const T &value, bool secure = false, bool authOnly = false)
	{
		KeyStoreValue entry;
		entry.name = std::move(name);
		entry.setValue(value);
		entry.secure = secure;
		entry.authOnly = authOnly;
		return entry;
	}
	// Throws QebJson::ReadError when the stored text is not JSON of a T.
	template <class T>
	T getValue() const
	{
		T result{};
		if (value)
			QebJson::Read(QebJson::Parse(*value), result);
		return result;
	}
	template <class T>
	void setValue(const T &newValue)
	{
		value = QebJson::Serialize(newValue);
	}

	static auto Fields()
	{
		return std::make_tuple(Field("id", &KeyStoreValue::id), Field("name", &KeyStoreValue::name),
							   Field("value", &KeyStoreValue::value), Field("secure", &KeyStoreValue::secure),
							   Field("auth_only", &KeyStoreValue::authOnly));
	}
};

struct KeyStoreList
{
	std::optional<std::vector<KeyStoreValue>> entries;

	static auto Fields() { return std::make_tuple(Field("data", &KeyStoreList::entries)); }
};

struct LeaderboardEntry
{
	int32_t id = 0;
	Text mode;
	Text level;
	Text character;
	int32_t score = 0;
	Text updatedAt;
	std::optional<User> user;
	bool hasReplay = false;

	// The callback of the latest replay download started on this entry (a later one replaces it),
	// held apart so that a download outlives the entry it was started on; not part of the wire form.
	struct PendingDownload
	{
		std::mutex lock;
		std::function<void(bool)> response;
	};
	std::shared_ptr<PendingDownload> downloadResponse;

	// Fetches the entry's replay from the service's default base URL into the file, without the
	// service's headers. Without a replay: false at once, on the caller's thread. Otherwise the
	// remembered callback gets, on the main thread, whether the file arrived whole.
	void downloadReplay(const std::string &targetFile, std::function<void(bool)> response);

	static auto Fields()
	{
		return std::make_tuple(
			Field("id", &LeaderboardEntry::id), Field("mode", &LeaderboardEntry::mode),
			Field("level", &LeaderboardEntry::level), Field("character", &LeaderboardEntry::character),
			Field("score", &LeaderboardEntry::score), Field("updated_at", &LeaderboardEntry::updatedAt),
			Field("user", &LeaderboardEntry::user), Field("has_replay", &LeaderboardEntry::hasReplay));
	}
};

struct LeaderboardList
{
	std::optional<std::vector<LeaderboardEntry>> entries;

	static auto Fields() { return std::make_tuple(Field("data", &LeaderboardList::entries)); }
};

struct UserGroupLeaderboard
{
	int32_t score = 0;
	std::optional<User> user;
	int32_t level = 0;

	static auto Fields()
	{
		return std::make_tuple(Field("score", &UserGroupLeaderboard::score), Field("user", &UserGroupLeaderboard::user),
							   Field("level", &UserGroupLeaderboard::level));
	}
};

} // namespace QEB
