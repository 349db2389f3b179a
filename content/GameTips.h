#pragma once

#include "engine/Resources.h"

#include <string>
#include <string_view>

namespace Rivo
{

class ContentReader;

// A tip shown while a battle loads; every tip of the folder "Tips" is a candidate.
class GameTips : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "GameTips";
	static constexpr std::string_view FOLDER = "Tips";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::string title;
	std::string description; // English text
	std::string tipKey;      // localisation key of the description; empty when absent
};

} // namespace Rivo
