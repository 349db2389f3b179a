/*
 * Fills the scaling values of one level from JSON. Load hands the object to LoadContentAsset
 * together with the report, and the Read methods name the keys, with MapRanges and Vec2 reading
 * the nested parts.
 */
#include "content/ScaleStats.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool ScaleStats::Vec2::Read(ContentReader &reader)
{
	reader.Read("x", x);
	reader.Read("y", y);
	return true;
}

bool ScaleStats::MapRanges::Read(ContentReader &reader)
{
	reader.Read("unknownRange", unknownRange);
	reader.Read("merchantRange", merchantRange);
	reader.Read("restRange", restRange);
	reader.Read("enemyRange", enemyRange);
	reader.Read("eliteRange", eliteRange);
	return true;
}

bool ScaleStats::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

// The results of the single reads are not looked at, so this method itself never rejects the
// asset.
bool ScaleStats::Read(ContentReader &reader)
{
	reader.Read("healthScale", healthScale);
	reader.Read("damageScale", damageScale);
	reader.Read("defenseScale", defenseScale);
	reader.Read("dmgMultiplier", dmgMultiplier);
	reader.Read("defenseMultiplier", defenseMultiplier);
	reader.Read("criticalMultiplier", criticalMultiplier);
	reader.Read("criticalRate", criticalRate);
	reader.Read("strength", strength);
	reader.Read("dexterity", dexterity);
	reader.Read("lifesteal", lifesteal);
	reader.Read("mapRanges", mapRanges);
	return true;
}

// The number is appended as it is, without padding or a range check: 12 gives "Scale/Stats12".
std::string ScaleStats::PathForLevel(int level)
{
	return "Scale/Stats" + std::to_string(level);
}

} // namespace Rivo
