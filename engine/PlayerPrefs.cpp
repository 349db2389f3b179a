#include "engine/PlayerPrefs.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <variant>

namespace Engine {

namespace {
using Entry = std::variant<int, float, std::string>;

struct Store
{
	bool loaded = false;
	std::filesystem::path folder;
	std::map<std::string, Entry, std::less<>> entries;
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

// Moves an unreadable file out of the way under a name that is not taken yet.
void KeepAside(const std::filesystem::path &file)
{
	std::error_code error;
	for (int n = 1; n < 1000; ++n)
	{
		const std::filesystem::path aside = file.string() + ".unreadable-" + std::to_string(n);
		if (std::filesystem::exists(aside, error))
			continue;
		std::filesystem::rename(file, aside, error);
		Debug::LogError("The settings file " + file.string() + " could not be read; it was kept as " + aside.string() +
			" and the settings start empty");
		return;
	}
	Debug::LogError("The settings file " + file.string() + " could not be read; the settings start empty");
}

void Load(Store &store)
{
	store.entries.clear();
	store.loaded = true;
	store.folder = Application::persistentDataPath();
	const std::filesystem::path file = FilePath(store.folder);
	std::error_code error;
	if (!std::filesystem::exists(file, error))
		return;
	std::ifstream in(file, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	const std::optional<nlohmann::json> json = Json::Parse(text.str());
	if (!in || !json || !json->is_object())
	{
		in.close();
		KeepAside(file);
		return;
	}
	if (const auto ints = json->find("ints"); ints != json->end() && ints->is_object())
		for (const auto &[key, value] : ints->items())
			if (value.is_number_integer())
				store.entries[key] = static_cast<int>(value.get<std::int64_t>());
	if (const auto floats = json->find("floats"); floats != json->end() && floats->is_object())
		for (const auto &[key, value] : floats->items())
			if (value.is_number())
				store.entries[key] = value.get<float>();
	if (const auto strings = json->find("strings"); strings != json->end() && strings->is_object())
		for (const auto &[key, value] : strings->items())
			if (value.is_string())
				store.entries[key] = value.get<std::string>();
}

Store &Loaded()
{
	Store &store = TheStore();
	if (!store.loaded || store.folder != Application::persistentDataPath())
		Load(store);
	return store;
}

bool Write(Store &store)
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
	std::error_code error;
	std::filesystem::create_directories(store.folder, error);
	return Files::WriteAtomic(FilePath(store.folder), Json::Dump(root) + "\n");
}

void Set(std::string_view key, Entry value)
{
	Store &store = Loaded();
	const auto it = store.entries.find(key);
	if (it != store.entries.end() && it->second == value)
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
	store.entries.clear();
	Write(store);
}

bool PlayerPrefs::Save()
{
	return Write(Loaded());
}

void PlayerPrefs::Reload()
{
	TheStore().loaded = false;
}

} // namespace Engine
