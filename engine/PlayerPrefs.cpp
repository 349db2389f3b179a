#include "engine/PlayerPrefs.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <variant>

namespace Engine {

namespace {
using Entry = std::variant<int, float, std::string>;

// The settings, the profile among them, are kilobytes; a file far above that is not ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 16u << 20;

struct Store
{
	bool loaded = false;
	std::filesystem::path folder;
	std::map<std::string, Entry, std::less<>> entries;
	// False while the file on disk could not be read: writing over it would reset settings the
	// game never saw.
	bool writable = true;
	// The file lacks changes held in memory (a write failed or was not allowed).
	bool dirty = false;
	// The current write failure was reported; cleared by the next write that works.
	bool writeFailureReported = false;
	// The folder was made (or found) for an earlier write of this store.
	bool folderChecked = false;
};

Store &TheStore()
{
	static Store store;
	return store;
}

std::filesystem::path FilePath(const std::filesystem::path &folder)
{
	return folder / PlayerPrefs::FILE_NAME;
}

// Same value, floats compared by their bits (a stored NaN is not a change each time).
bool SameEntry(const Entry &a, const Entry &b)
{
	if (a.index() != b.index())
		return false;
	if (const float *f = std::get_if<float>(&a))
		return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
	return a == b;
}

void Fill(Store &store, const nlohmann::json &json)
{
	if (const auto ints = json.find("ints"); ints != json.end() && ints->is_object())
		for (const auto &[key, value] : ints->items())
			if (value.is_number_integer())
				store.entries[key] = Json::SaturatedInt(value);
	if (const auto floats = json.find("floats"); floats != json.end() && floats->is_object())
		for (const auto &[key, value] : floats->items())
			if (value.is_number())
				store.entries[key] = Json::SaturatedFloat(value);
	if (const auto strings = json.find("strings"); strings != json.end() && strings->is_object())
		for (const auto &[key, value] : strings->items())
			if (value.is_string())
				store.entries[key] = value.get<std::string>();
}

void Load(Store &store)
{
	store = Store{};
	store.loaded = true;
	store.folder = Application::persistentDataPath();
	const std::filesystem::path file = FilePath(store.folder);
	const Files::ReadResult read = Files::ReadPath(file, MAX_FILE_BYTES);
	if (read.status == Files::ReadResult::Status::missing)
		return;
	if (!read.Ok())
	{
		// Nothing is known about the contents: leave the file where it is, as it is.
		store.writable = false;
		Debug::LogError("The settings cannot be read from " + file.string() + " (" + read.reason +
			"); the game goes on without them and does not save settings over that file");
		return;
	}
	std::string parseError;
	const std::optional<nlohmann::json> json = Json::Parse(read.text, &parseError);
	if (json && json->is_object())
	{
		Fill(store, *json);
		return;
	}
	if (json)
		parseError = "not a JSON object";
	std::string reason;
	const std::filesystem::path aside = Files::KeepAside(file, "unreadable", reason);
	if (aside.empty())
	{
		store.writable = false;
		Debug::LogError("The settings file " + file.string() + " is damaged (" + parseError +
			") and could not be kept aside (" + reason +
			"); the settings start empty and are not saved over that file");
		return;
	}
	Debug::LogError("The settings file " + file.string() + " is damaged (" + parseError + "); it was kept as " +
		aside.string() + " and the settings start empty");
}

Store &Loaded()
{
	Store &store = TheStore();
	if (!store.loaded || store.folder != Application::persistentDataPath())
		Load(store);
	return store;
}

std::string Serialise(const Store &store)
{
	Json::Value ints = Json::Value::object();
	Json::Value floats = Json::Value::object();
	Json::Value strings = Json::Value::object();
	for (const auto &[key, entry] : store.entries)
	{
		if (const int *i = std::get_if<int>(&entry))
			ints[key] = *i;
		else if (const float *f = std::get_if<float>(&entry))
			floats[key] = Json::ToValue(*f);
		else
			strings[key] = std::get<std::string>(entry);
	}
	Json::Value root = Json::Value::object();
	root["ints"] = std::move(ints);
	root["floats"] = std::move(floats);
	root["strings"] = std::move(strings);
	return Json::Dump(root) + "\n";
}

// Writes what memory holds; on failure keeps it in memory and says so once.
bool Write(Store &store)
{
	store.dirty = true;
	if (!store.writable)
		return false;
	const std::filesystem::path file = FilePath(store.folder);
	const std::string text = Serialise(store);
	// The folder is made before the first write only, and again when a write fails because it
	// was removed since (the write is tried once more then).
	std::string reason = store.folderChecked ? Files::TryWriteAtomic(file, text) : std::string();
	if (!store.folderChecked || !reason.empty())
	{
		std::error_code error;
		const bool made = std::filesystem::create_directories(store.folder, error);
		if (!store.folderChecked || made)
			reason = Files::TryWriteAtomic(file, text);
		store.folderChecked = true;
	}
	if (!reason.empty())
	{
		if (!store.writeFailureReported)
			Debug::LogError("The settings cannot be written to " + file.string() + " (" + reason +
				"); the game goes on with the settings in memory");
		store.writeFailureReported = true;
		return false;
	}
	if (store.writeFailureReported)
		Debug::Log("The settings are saved again to " + file.string());
	store.writeFailureReported = false;
	store.dirty = false;
	return true;
}

void Set(std::string_view key, Entry value)
{
	Store &store = Loaded();
	const auto it = store.entries.find(key);
	if (it != store.entries.end() && SameEntry(it->second, value))
		return;
	store.entries.insert_or_assign(std::string(key), std::move(value));
	Write(store);
}

template <class T>
const T *Find(std::string_view key)
{
	Store &store = Loaded();
	const auto it = store.entries.find(key);
	return it == store.entries.end() ? nullptr : std::get_if<T>(&it->second);
}
} // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
	Set(key, std::string(value));
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
	Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
	Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback)
{
	const std::string *value = Find<std::string>(key);
	return value ? *value : std::string(fallback);
}

bool PlayerPrefs::StringIs(std::string_view key, std::string_view value)
{
	const std::string *stored = Find<std::string>(key);
	return stored && *stored == value;
}

int PlayerPrefs::GetInt(std::string_view key, int fallback)
{
	const int *value = Find<int>(key);
	return value ? *value : fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback)
{
	const float *value = Find<float>(key);
	return value ? *value : fallback;
}

bool PlayerPrefs::HasKey(std::string_view key)
{
	Store &store = Loaded();
	return store.entries.find(key) != store.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
	Store &store = Loaded();
	const auto it = store.entries.find(key);
	if (it == store.entries.end())
		return;
	store.entries.erase(it);
	Write(store);
}

void PlayerPrefs::DeleteAll()
{
	Store &store = Loaded();
	if (store.entries.empty() && !store.dirty)
		return;
	store.entries.clear();
	Write(store);
}

bool PlayerPrefs::Save()
{
	Store &store = Loaded();
	return !store.dirty || Write(store);
}

void PlayerPrefs::Reload()
{
	TheStore().loaded = false;
}

} // namespace Engine
