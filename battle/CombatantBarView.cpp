/*
 * Copies the values kept by a combatant's widgets into sprites and labels, one pass per change.
 * SetWidgets picks the source and wakes the view; LateUpdate puts it back to sleep, watches the
 * source's change count and redraws only when the source or the count differs from the last pass.
 * The drawings themselves may be made late, by the build function that OnEnable runs once.
 */
#include "battle/CombatantBarView.h"

#include "battle/LabelText.h"
#include "combat/CharacterUI.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"

#include <algorithm>
#include <string_view>

namespace Rivo
{

namespace
{

void Write(ShownText &shown, const Engine::Ref<Engine::TextRenderer> &label, std::string_view value)
{
	shown.Show(label, {}, value);
}

// The colour an intent icon is drawn in, by the icon's name.
Engine::Color IntentColour(std::string_view icon)
{
	struct Tint
	{
		std::string_view name;
		const char *colour;
	};
	static constexpr Tint TINTS[] = {
	    {"crossed-swords", "#FF6B5A"}, {"upgrade", "#FFD34A"},     {"health-decrease", "#C38CFF"},
	    {"shield", "#8EC8FF"},         {"uncertainty", "#F3E6C8"}, {"run", "#F3E6C8"},
	    {"sleepy", "#B8C4E0"},         {"knocked-out-stars", "#FFD34A"}, {"healing", "#7BE08A"},
	    {"poison-bottle", "#9BE35A"},
	};
	// Icons are matched by the part after the last slash, so "a/b/shield" and "shield" get the
	// same colour.
	const std::size_t slash = icon.rfind('/');
	const std::string_view name = slash == std::string_view::npos ? icon : icon.substr(slash + 1);
	// The parsed colour is used without a test, so a colour added to the table must be one that
	// Parse accepts.
	for (const Tint &tint : TINTS)
		if (tint.name == name)
			return *Engine::Color::Parse(tint.colour);
	return Engine::Color::White();
}

} // namespace

void CombatantBarView::OnEnable()
{
	if (!build)
		return;
	// Once: the drawings stay with the bar.
	const auto make = std::move(build);
	// Emptied before the call, so enabling the bar again while it builds cannot build it twice.
	build = nullptr;
	make(*this);
}

void CombatantBarView::SetWidgets(CharacterUI &shown)
{
	widgets = shown;
	SetIdle(false);
}

void CombatantBarView::LateUpdate()
{
	// Only this view writes its drawings: while nothing they show moved, they are as drawn, so it
	// sleeps until the widgets change or others are set.
	SetIdle(true);
	CharacterUI *bar = widgets.Get();
	if (!bar)
		return;
	// Done before the early return below, so a pass that draws nothing still leaves the view
	// watching.
	bar->changes.Watch(*this);
	if (drawn && bar == drawnFrom && bar->changes.Value() == drawnChanges)
		return;
	drawnFrom = bar;
	drawnChanges = bar->changes.Value();
	const float share = std::clamp(bar->healthFill.Get(), 0.0f, 1.0f);
	// shownFill starts at -1, outside the clamped range, so the first pass with a fill sprite sets
	// it.
	if (Engine::SpriteRenderer *f = share != shownFill ? fill.Get() : nullptr)
	{
		shownFill = share;
		f->GetGameObject().SetActive(share > 0);
		f->size.x = std::max(share * fillWidth, 0.01f);
		Engine::Transform &t = f->GetTransform();
		// Keeps the left edge fixed: with fillWidth 2 and a share of 0.25 the width is 0.5 and x
		// is -0.75, so the edge stays at -1.
		t.SetLocalPosition(Engine::Vector3(-fillWidth / 2 + f->size.x / 2, t.LocalPosition().y, t.LocalPosition().z));
	}
	Write(shownHealth, health, bar->healthText.Get());
	const bool shielded = bar->shieldNumberShown && !bar->shieldText.empty() && bar->shieldText.Get() != "0";
	Engine::SetActive(shield, shielded);
	if (shielded)
		Write(shownShield, shieldNumber, bar->shieldText.Get());

	Engine::SetActive(intent, bar->nextActionShown);
	if (bar->nextActionShown)
	{
		// The drawn test loads the icon on the first pass even if its name equals the initial
		// empty shownIcon.
		if (Engine::SpriteRenderer *icon = intentIcon.Get(); icon && (bar->nextActionIcon.Get() != shownIcon || !drawn))
		{
			shownIcon = bar->nextActionIcon;
			icon->sprite = Engine::Resources::Load<Engine::Sprite>(shownIcon);
			icon->color = IntentColour(shownIcon);
		}
		const std::string &number = bar->nextActionValue;
		// A single space stands for an intent without a number, as the revival in CharacterDied
		// writes it.
		Write(shownIntent, intentNumber, number == " " ? std::string_view() : std::string_view(number));
		const bool repeated = bar->multiplierShown && !bar->multiplierValue.empty();
		if (Engine::TextRenderer *label = multiplier.Get())
			label->GetGameObject().SetActive(repeated);
		if (repeated)
			shownMultiplier.Show(multiplier, "x", bar->multiplierValue.Get());
		Engine::SetActive(poison, bar->nextActionPoisonShown);
		if (bar->nextActionPoisonShown)
			Write(shownPoison, poisonNumber, bar->nextActionPoisonValue.Get());
	}
	drawn = true;
}

} // namespace Rivo
