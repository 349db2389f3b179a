#pragma once

#include "content/ContentEnums.h"
#include "engine/Resources.h"

#include <string>
#include <string_view>

namespace Rivo
{

class ContentReader;

// A status display definition: the icon and texts of a status shown on a combatant. All are
// loaded from "DisplayEffects"; rules ask for one by its id.
class EffectHolder : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "EffectHolder";
	static constexpr std::string_view FOLDER = "DisplayEffects";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// "positive" or "negative": the type text passed on to the status panel.
	std::string_view TypeText() const;
	// The definition with this id in "DisplayEffects"; when several share it the last one (in
	// path order) wins. Null when none has it.
	static const EffectHolder *FindById(std::string_view id);

	std::string id;          // name by which rules show, update and hide the display
	std::string effectName;  // shown name, also the floating buff or debuff text
	std::string effectImage; // sprite path of the status panel icon
	VisualEffectType effectType = VisualEffectType::positive;
	std::string description;
	std::string effectNameKey;
	std::string descKey;
	std::string typeKey;
};

} // namespace Rivo
