/*
 * Reads the soul table from JSON: Load passes the table to LoadContentAsset, and the nested Read
 * fills one level's entry with its required level and five card lists.
 */
#include "content/SoulTable.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool SoulTable::SoulEffects::Read(ContentReader &reader)
{
	reader.Read("requiredLevel", requiredLevel);
	reader.Read("soulEnemyEffects", soulEnemyEffects);
	reader.Read("fightEnemyEffects", fightEnemyEffects);
	reader.Read("soulPlayerEffects", soulPlayerEffects);
	reader.Read("actPlayerEffects", actPlayerEffects);
	reader.Read("turnPlayerEffects", turnPlayerEffects);
	return true;
}

bool SoulTable::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool SoulTable::Read(ContentReader &reader)
{
	// Entries are not sorted or checked for repeated levels here.
	reader.Read("soulEffects", soulEffects);
	return true;
}

} // namespace Rivo
