#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class ContentReader;

// How many "Easy" and "Medium" battle definitions each act has, for the map's battle ids
// ("Battles/" + act + "Easy" + n). One asset, "Battle/BattleGuide"; entry act - 1 per act.
class MapBattleGuide : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "MapBattleGuide";
	static constexpr std::string_view PATH = "Battle/BattleGuide";

	class BattleGuide
	{
	public:
		bool Read(ContentReader &reader);

		std::int32_t easyBattles = 0;
		std::int32_t mediumBattles = 0;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The battle ids the map can give an act's enemy, elite and boss nodes.
	std::vector<std::string> BattleIds(int act) const;

	std::vector<BattleGuide> battleGuide;
};

} // namespace Rivo
