#pragma once

#include "engine/Localization.h"
#include "engine/Resources.h"

#include <string_view>
#include <vector>

namespace Engine {

// The languages of the game in the order a picker shows them (asset "Localization/Locales").
class LocaleList : public Asset
{
public:
	static constexpr std::string_view TYPE = "LocaleList";

	bool Load(const nlohmann::json &json, AssetReport &report);

	std::vector<Locale> locales;
};

} // namespace Engine
