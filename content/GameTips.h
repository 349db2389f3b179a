#pragma once

#include "engine/Resources.h"

#include <string>
#include <string_view>

namespace Rivo
{

class ContentReader;

// One tip of the loading screens (folder "Tips"): its English text and the key of its localised text.
class GameTips : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "GameTips";
	static constexpr std::string_view FOLDER = "Tips";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	std::string title;
	std::string description;
	std::string tipKey; // empty: the description is shown
};

} // namespace Rivo
