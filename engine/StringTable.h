#pragma once

#include "engine/Resources.h"

#include <map>
#include <string>
#include <string_view>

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

	std::string table;
	std::string locale;
	std::map<std::string, std::string, std::less<>> entries;
};

} // namespace Engine
