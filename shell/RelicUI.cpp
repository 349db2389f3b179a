/*
 * Drives one relic icon from a relic's data. Load copies the texts, picks the picture and sets the
 * active mark; later calls change the counter, the used mark and the flashes. Each of these also
 * records its state in plain fields, so the state is kept even when a widget reference is empty.
 * LateUpdate carries the disabled flag over to the widgets.
 */
#include "shell/RelicUI.h"

#include "combat/RelicVisualEffects.h"
#include "content/ContentArt.h"
#include "content/RelicHolder.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace Rivo
{

namespace
{

// The texture goes on before the object is activated and played, so the effect starts with the
// icon's current picture.
void Play(const Engine::Ref<Engine::ParticleSystem> &effect, const Engine::Image *image)
{
	if (Engine::ParticleSystem *particles = effect.Get())
	{
		RelicVisualEffects::TextureEffect(*particles, image);
		particles->GetGameObject().SetActive(true);
		particles->Play();
	}
}

void Pulse(const Engine::Ref<RelicVisualEffects> &pulse)
{
	if (RelicVisualEffects *effects = pulse.Get())
	{
		effects->doScale = true;
		effects->Wake();
	}
}

} // namespace

void RelicUI::Load(RelicHolder &rh)
{
	// Must be set before the picture is chosen, because IsActive reads relicHolder.
	relicHolder = &rh;
	name = rh.name;
	relicDesc = rh.relicDesc;
	activeRelicDesc = rh.activeRelicDesc;
	const std::string &picture = IsActive() && !rh.activeIcon.empty() ? rh.activeIcon : rh.icon;
	if (Engine::Image *icon = image.Get())
		icon->sprite = ContentArt::Sprite(picture);
	Engine::SetActive(activeMark, IsActive());
}

void RelicUI::SetNumber(const std::string &value)
{
	numberText = value;
	numberShown = true;
	Engine::SetActive(numberBadge, true);
	if (Engine::Text *text = number.Get())
		text->SetText(value);
}

void RelicUI::ShowUsed()
{
	// Load does not look at this flag: loading an active relic again turns the active mark back
	// on.
	usedShown = true;
	Engine::SetActive(usedRelicImage, true);
	Engine::SetActive(activeMark, false);
}

void RelicUI::Blur()
{
	++flashes;
	for (const auto &effect : blurEffect)
		Play(effect, image.Get());
	Pulse(pulse);
}

void RelicUI::RedBlur()
{
	++redFlashes;
	Play(redEffect, image.Get());
	Pulse(pulse);
}

void RelicUI::SetImage(const Engine::Sprite *sprite)
{
	if (Engine::Image *icon = image.Get())
		icon->sprite = sprite;
}

void RelicUI::RemoveEventTrigger()
{
	if (Engine::EventTrigger *trigger = eventTrigger.Get())
		trigger->RemoveFirst(Engine::EventTriggerType::PointerClick);
}

void RelicUI::Start()
{
	if (!eventTrigger)
		if (Engine::EventTrigger *trigger = GetGameObject().GetComponent<Engine::EventTrigger>())
			eventTrigger = *trigger;
}

bool RelicUI::IsActive() const
{
	return relicHolder && !relicHolder->activeRelicEffects.empty();
}

void RelicUI::LateUpdate()
{
	if (Engine::Image *icon = image.Get())
		icon->raycastTarget = !disabled;
	// The mark is switched only when its state differs from the flag, so setting disabled is
	// enough from outside.
	if (Engine::GameObject *mark = disabledMark.Get(); mark && mark->activeSelf() != disabled)
		mark->SetActive(disabled);
}

} // namespace Rivo
