#pragma once

#include "engine/Resources.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// One string table in one language, a data asset:
//     {"type": "StringTable", "table": "menus", "locale": "en", "entries": {"play": "Play"}}
// The localisation finds every table under "Localization/"; a table may be split over several
// files of the same table and locale (the first in path order that has a key gives its text).
class StringTable : public Asset
{
public:
	static constexpr std::string_view TYPE = "StringTable";

	bool Load(const nlohmann::json &json, AssetReport &report);
	// Null when the key has no entry.
	const std::string *Find(std::string_view key) const;

	// Looked up by a view of the key without making a string of it.
	struct KeyHash
	{
		using is_transparent = void;
		std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
	};

	std::string table;
	std::string locale;
	// Texts are looked up every time a status or a tooltip is shown: hashed, not ordered.
	std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> entries;
};

} // namespace Engine
