#pragma once

#include "engine/Template.h"

#include <string>

namespace Rivo
{

class ControllerHook;
class EffectHolder;
class StatusEffect;
class UIEffect;

// The status panel of a combatant (the row of status icons with numbers over its health bar), the
// icon pop and the floating buff and debuff texts, with the rules for immune combatants that
// apply when a status is shown. Called through the ControllerHook methods of the same names.
// type arguments are the texts "positive" and "negative".
class StatusPanel
{
public:
	// Shows or updates the entry of a display definition (found by id), localised.
	static void DisplayEffects(ControllerHook &self, const std::string &effect, const std::string &type,
	                           int value, const std::string &info, StatusEffect *e,
	                           const std::string &valueInText);
	// The same for a status named by raw text, icon from the battle's status icon sets.
	static void ShowEffects(ControllerHook &self, const std::string &effect, const std::string &type,
	                        int value, const std::string &info, StatusEffect *e);
	// A definition held in a field shown with value v.
	static void DisplayHolder(ControllerHook &self, const EffectHolder &holder, int value, StatusEffect *e);
	// Remove one panel entry: by the display's id, or by the shown name when no display has that id.
	static void HideEffect(ControllerHook &self, const std::string &effect);
	// Remove one panel entry by display id only.
	static void HideDisplayEffect(ControllerHook &self, const std::string &effect);
	// A floating text copy of the template over the combatant for 1.4 s, stacked over earlier ones.
	static void ShowFloatingText(ControllerHook &self, const Engine::Template &text,
	                             const std::string &shown);
	static void ShowIcon(ControllerHook &self, const std::string &effect, const std::string &type);
	static void DisplayIcon(ControllerHook &self, const std::string &effect, const std::string &type,
	                        const EffectHolder *effectHolder);
	// Built-in English info text of a status name; "" for others.
	static std::string GetEffectInfo(const ControllerHook &self, const std::string &effect);
	// The panel entry that was created for a display id (originalID), or null.
	static UIEffect *FindEntry(const ControllerHook &self, const std::string &originalID);
};

} // namespace Rivo
