/*
 * Reads a table's name, locale and texts from JSON, then answers lookups by key. A bad field is
 * reported and skipped, so one wrong entry does not cost the others.
 */
#include "engine/StringTable.h"

namespace Engine {

bool StringTable::Load(const nlohmann::json &json, AssetReport &report)
{
	for (const auto &[key, value] : json.items())
	{
		if (key == "table")
		{
			if (value.is_string())
				table = value.get<std::string>();
			else
				report.Bad("table", "expected text");
		}
		else if (key == "locale")
		{
			if (value.is_string())
				locale = value.get<std::string>();
			else
				report.Bad("locale", "expected text");
		}
		else if (key == "entries")
		{
			if (!value.is_object())
			{
				report.Bad("entries", "expected an object of texts");
				continue;
			}
			for (const auto &[entryKey, text] : value.items())
			{
				if (text.is_string())
					entries.emplace(entryKey, text.get<std::string>());
				else
					report.Bad("entries." + entryKey, "expected text");
			}
		}
		else if (key != "type")
			report.Bad(key, "unknown field");
	}
	// Both names are checked before returning, so one load reports both when both are missing.
	if (table.empty())
		report.Bad("table", "missing");
	if (locale.empty())
		report.Bad("locale", "missing");
	return !table.empty() && !locale.empty();
}

const std::string *StringTable::Find(std::string_view key) const
{
	const auto it = entries.find(key);
	// Points into the map without copying; it stays valid when the map grows, until that entry is
	// removed.
	return it == entries.end() ? nullptr : &it->second;
}

} // namespace Engine
