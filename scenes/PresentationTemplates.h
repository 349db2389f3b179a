#pragma once

#include "engine/Template.h"

#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Rivo
{

class ControllerHook;

// The templates every combatant shows its statuses and effects with: the status panel entry (icon on
// a disc with its number), the floating buff and debuff texts, the icon pop, and the effects of
// the combatant's attacks, taken from the effect designs under "VFX/".
class PresentationTemplates
{
public:
	static constexpr std::string_view STATUS_ENTRY = "Templates/Status Entry";
	static constexpr std::string_view BUFF_TEXT = "Templates/Buff Text";
	static constexpr std::string_view DEBUFF_TEXT = "Templates/Debuff Text";
	static constexpr std::string_view ICON_POP = "Templates/Icon Pop";
	static constexpr std::string_view SUMMON_TRAIL = "Templates/Summon Trail";

	// Registers the templates once (the battle scene's registration does).
	static void Register();
	// A template of Register or an effect of "VFX/", or an empty one when there is none at path
	// (with a warning).
	static Engine::Template At(std::string_view path);

	// The status panel of a bar: the entries' parent, its rows starting at the bar's left end.
	static Engine::GameObject &BuildStatusPanel(Engine::GameObject &bar, float barWidth);
	// The texts, pops and status entries of a combatant, with the anchor its texts rise from.
	static void GiveStatusLooks(ControllerHook &c, Engine::Transform &textAnchor);
	// A hidden copy of the effect at path under parent (shown by whoever owns it); null when missing.
	static Engine::GameObject *HiddenEffect(std::string_view path, Engine::Transform &parent, const char *name);
};

} // namespace Rivo
