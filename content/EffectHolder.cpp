/*
 * Loads status display definitions from JSON and finds them again by id with a plain scan of their
 * resource folder.
 */
#include "content/EffectHolder.h"

#include "content/ContentReader.h"

namespace Rivo
{

bool EffectHolder::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool EffectHolder::Read(ContentReader &reader)
{
	reader.Read("id", id);
	reader.Read("effectName", effectName);
	reader.Read("effectImage", effectImage);
	reader.Read("effectType", effectType);
	reader.Read("description", description);
	reader.Read("effectNameKey", effectNameKey);
	reader.Read("descKey", descKey);
	reader.Read("typeKey", typeKey);
	if (id.empty())
	{
		// Rules find displays by id only: one without an id can never be shown.
		reader.Bad("id", "missing");
		return false;
	}
	return true;
}

std::string_view EffectHolder::TypeText() const
{
	// Gives an empty text when the stored number lies outside the enumeration's name table.
	return EnumName(effectType);
}

const EffectHolder *EffectHolder::FindById(std::string_view id)
{
	const EffectHolder *found = nullptr;
	// The scan runs on after a match, so a later holder with the same id replaces an earlier one.
	for (const EffectHolder *holder : Engine::Resources::LoadAll<EffectHolder>(FOLDER))
		if (holder->id == id)
			found = holder;
	return found;
}

} // namespace Rivo
