/*
 * Reads a list of effect references and resolves them by position.
 */
#include "content/GeneralEffects.h"

#include "content/ContentReader.h"
#include "content/EffectHolder.h"

namespace Rivo
{

bool GeneralEffects::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool GeneralEffects::Read(ContentReader &reader)
{
	reader.Read("effects", effects);
	return true;
}

const EffectHolder *GeneralEffects::At(int position) const
{
	// With 38 entries, 37 is the last valid position; -1 and 38 give null, before the cast below
	// could wrap a negative number.
	if (position < 0 || position >= static_cast<int>(effects.size()))
		return nullptr;
	return effects[static_cast<std::size_t>(position)].Get();
}

} // namespace Rivo
