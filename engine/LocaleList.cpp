/*
 * Reads the languages in file order, reporting unknown fields and malformed entries and carrying
 * on past them. Loading succeeds if at least one language was read.
 */
#include "engine/LocaleList.h"

namespace Engine {

bool LocaleList::Load(const nlohmann::json &json, AssetReport &report)
{
	for (const auto &[key, value] : json.items())
	{
		if (key == "locales")
		{
			if (!value.is_array())
			{
				report.Bad("locales", "expected a list");
				continue;
			}
			for (const auto &entry : value)
			{
				Locale locale;
				if (entry.is_object() && entry.contains("code") && entry["code"].is_string())
				{
					locale.code = entry["code"].get<std::string>();
					// A language without a name shows its code.
					locale.name = entry.value("name", locale.code);
					locales.push_back(std::move(locale));
				}
				else
					report.Bad("locales", "each entry needs a text \"code\"");
			}
		}
		else if (key != "type")
			report.Bad(key, "unknown field");
	}
	// An absent list, an empty one and one with no usable entry all end here.
	if (locales.empty())
		report.Bad("locales", "missing");
	return !locales.empty();
}

} // namespace Engine
