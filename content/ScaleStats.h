#pragma once

#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Rivo
{

class ContentReader;

// Enemy scaling of one level, loaded from "Scale/Stats" + the run's level number. Only the three
// scales are read by the rules; the other fields are authored.
class ScaleStats : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "ScaleStats";

	struct Vec2
	{
		bool Read(ContentReader &reader);
		float x = 0;
		float y = 0;
	};

	// Authored ranges of map node kinds.
	class MapRanges
	{
	public:
		bool Read(ContentReader &reader);

		Vec2 unknownRange;
		Vec2 merchantRange;
		Vec2 restRange;
		Vec2 enemyRange;
		Vec2 eliteRange;
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// "Scale/Stats3" for level 3.
	static std::string PathForLevel(int level);

	float healthScale = 0;  // factor on health and maximum health
	float damageScale = 0;  // added to the combatant's damage scale
	float defenseScale = 0; // factor on the starting defence
	float dmgMultiplier = 1;
	float defenseMultiplier = 1;
	std::int32_t criticalMultiplier = 2;
	float criticalRate = 0.05f;
	float strength = 0;
	std::int32_t dexterity = 0;
	float lifesteal = 0;
	MapRanges mapRanges;
};

} // namespace Rivo
