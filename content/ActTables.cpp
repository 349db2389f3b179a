/*
 * Copies the act progress tables from JSON into plain vectors and tests whether a corruption level
 * falls inside a band.
 */
#include "content/ActTables.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool ActTables::PermanentEffects::Read(ContentReader &reader)
{
	reader.Read("effects", effects);
	reader.Read("playerEffects", playerEffects);
	return true;
}

bool ActTables::EffectsForCorruption::Read(ContentReader &reader)
{
	reader.Read("from", from);
	reader.Read("to", to);
	reader.Read("effects", effects);
	return true;
}

bool ActTables::EffectsForCorruption::Contains(int level) const
{
	// The bounds are floats, so the level is converted before comparing. With the default 0 to 10,
	// levels 0 and 10 are inside and 11 is not. Bands 0 to 5 and 5 to 10 would both contain 5, and
	// a band whose from exceeds its to contains no level.
	const float l = static_cast<float>(level);
	return l >= from && l <= to;
}

bool ActTables::RewardsModification::Read(ContentReader &reader)
{
	reader.Read("common", common);
	reader.Read("uncommon", uncommon);
	reader.Read("rare", rare);
	reader.Read("commonRelic", commonRelic);
	reader.Read("uncommonRelic", uncommonRelic);
	reader.Read("rareRelic", rareRelic);
	return true;
}

bool ActTables::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool ActTables::Read(ContentReader &reader)
{
	reader.Read("effectsForCorruption", effectsForCorruption);
	reader.Read("permanentEffects", permanentEffects);
	reader.Read("rewardsModification", rewardsModification);
	return true;
}

} // namespace Rivo
