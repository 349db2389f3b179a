/*
 * Reads an improvement with its cost tiers and builds the text key under which a bought tier is
 * saved.
 */
#include "content/ImprovementHolder.h"

#include "content/CardBase.h"
#include "content/ContentReader.h"

namespace Rivo
{

bool ImprovementHolder::Tier::Read(ContentReader &reader)
{
	reader.Read("cost", cost);
	reader.Read("improvements", improvements);
	return true;
}

bool ImprovementHolder::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool ImprovementHolder::Read(ContentReader &reader)
{
	reader.Read("name", name);
	reader.Read("description", description);
	reader.Read("image", image);
	reader.Read("tiers", tiers);
	reader.Read("actualTier", actualTier);
	reader.Read("infinite", infinite);
	reader.Read("valueModifier", valueModifier);
	reader.Read("nameKey", nameKey);
	reader.Read("descripKey", descripKey);
	// Without a name, SaveKey(0) would be "/0" for every such improvement, and their saved tiers
	// could not be told apart.
	if (name.empty())
	{
		// The save file names improvements by name.
		reader.Bad("name", "missing");
		return false;
	}
	return true;
}

std::string ImprovementHolder::SaveKey(int tier) const
{
	// The tier is not checked against tiers: 2 for "Vigor" gives "Vigor/2".
	return name + "/" + std::to_string(tier);
}

} // namespace Rivo
