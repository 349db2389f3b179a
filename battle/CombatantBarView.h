#pragma once

#include "battle/LabelText.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class GameObject;
class SpriteRenderer;
class TextRenderer;
} // namespace Engine

namespace Rivo
{

class CharacterUI;

// Draws what a combatant's bar widgets keep (CharacterUI) into world sprites and texts: the health
// bar with its number, the shield badge, and for an enemy the intent icon with its number, repeat
// count and announced poison. Touches a drawing only when its value changed, and sleeps between
// changes of its widgets (their change count wakes it).
// A bar that is never shown (an enemy has one per rank) need not carry its drawings: build makes
// them the first time the bar is shown.
class CombatantBarView : public Engine::Component
{
public:
	// The widgets drawn: new ones are drawn on the next frame.
	void SetWidgets(CharacterUI &drawn);
	CharacterUI *Widgets() const { return widgets.Get(); }

	// Authored.
	Engine::Ref<Engine::SpriteRenderer> fill; // stretched from the left by the health share
	float fillWidth = 2;                      // world units at full health
	Engine::Ref<Engine::TextRenderer> health;
	Engine::Ref<Engine::GameObject> shield;
	Engine::Ref<Engine::TextRenderer> shieldNumber;
	Engine::Ref<Engine::GameObject> intent;
	Engine::Ref<Engine::SpriteRenderer> intentIcon;
	Engine::Ref<Engine::TextRenderer> intentNumber;
	Engine::Ref<Engine::TextRenderer> multiplier;
	Engine::Ref<Engine::GameObject> poison;
	Engine::Ref<Engine::TextRenderer> poisonNumber;
	std::function<void(CombatantBarView &view)> build; // makes the drawings and sets the fields above

protected:
	void OnEnable() override;
	void LateUpdate() override;

private:
	Engine::Ref<CharacterUI> widgets;
	// Only this view writes the bar's labels.
	ShownText shownHealth, shownShield, shownIntent, shownMultiplier, shownPoison;
	float shownFill = -1;
	std::string shownIcon;
	bool drawn = false;
	const CharacterUI *drawnFrom = nullptr; // the widgets last drawn, at their change count drawnChanges
	std::uint64_t drawnChanges = 0;
};

} // namespace Rivo
