/*
 * Renders a card's description through the shop's lookup, applies its rarity look and scales the
 * widget on hover. Both rarity setters take their index from CardHook::RarityLook, so title
 * picture and name colour follow the same grouping. ScaleOn and ScaleOff share the local scale and
 * the sound flag, so their calls must alternate.
 */
#include "battle/UIRewards.h"

#include "audio/AudioManager.h"
#include "battle/CardDescription.h"
#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "shell/LocalizationUtility.h"

namespace Rivo
{

namespace
{

constexpr float HOVER_SCALE = 1.1f;

} // namespace

void UIRewards::Awake()
{
	rt = GetGameObject().GetComponent<Engine::RectTransform>();
}

std::string UIRewards::LoadDescription(const CardBase &c, ControllerHook *target, bool baseDamage)
{
	return CardDescription::Render(c, target, baseDamage, localization.Get(), CardDescription::Variant::shop);
}

void UIRewards::ScaleOn()
{
	Engine::Transform &t = GetTransform();
	// Scales the current value, not a stored base: 1.0 becomes 1.1, and a second call without
	// ScaleOff gives 1.21.
	t.SetLocalScale(t.LocalScale() * HOVER_SCALE);
	if (!hoverSoundHasTriggered)
		AudioManager::AM().PostEventAtLocation("Card_Hover_Play", GetGameObject());
	hoverSoundHasTriggered = true;
}

void UIRewards::ScaleOff()
{
	Engine::Transform &t = GetTransform();
	t.SetLocalScale(t.LocalScale() / HOVER_SCALE);
	hoverSoundHasTriggered = false;
}

void UIRewards::SetMaterial(const CardBase &c)
{
	const int entry = CardHook::RarityLook(c.rarity);
	Engine::Image *title = titleColor.Get();
	// An index outside the authored list, or an unset image, keeps the present sprite.
	if (title && entry >= 0 && entry < static_cast<int>(frameColors.size()))
		title->sprite = frameColors[static_cast<std::size_t>(entry)];
}

void UIRewards::SetTitleColor(const CardBase &c)
{
	static const char *const COLORS[] = {"#FFFFFF", "#FFF200", "#6A3E19"};
	const int entry = CardHook::RarityLook(c.rarity);
	if (Engine::Text *name = cardName.Get(); name && entry >= 0)
		name->color = *Engine::Color::Parse(COLORS[entry]);
}

} // namespace Rivo
