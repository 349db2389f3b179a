// UIManager: the pile panel, the card zoom and the combatant tooltip.
#include "shell/UIManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/PileViewer.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/Intents.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIEffect.h"
#include "shell/Wiggle.h"

namespace Rivo
{

namespace
{

// Screen pixels from the combatant's origin to the tooltip's centre.
constexpr float TOOLTIP_SIDE = 470;
constexpr float TOOLTIP_RISE = 120;

} // namespace

void UIManager::ShowCards(const std::vector<Engine::Ref<CardHook>> &cards, const std::string &title)
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->StopCameras();
	pileTitleText = title;
	if (Engine::Text *text = pileTitle.Get())
		text->SetText(title);
	if (PileViewer *viewer = pileViewer.Get())
		viewer->Show(cards);
	if (!SessionManager::singleton().loadTutorial)
		AudioManager::AM().PostEvent2D("UI_Confirm_Play");
}

void UIManager::SetStopWiggle(bool state)
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (Wiggle *sway = bm->wiggle.Get())
			sway->stop = state;
}

void UIManager::CleanCards()
{
	if (PileViewer *viewer = pileViewer.Get())
		viewer->Clear();
}

void UIManager::ShowAllCards(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	if (PileViewer *viewer = pileViewer.Get())
		viewer->Show(cards);
}

void UIManager::SetDeckTopButton(bool state)
{
	deckTopButtonRays = state;
	if (Engine::Image *button = deckTopButton.Get())
		button->raycastTarget = state;
}

void UIManager::ClosePilePanel()
{
	CleanCards();
	Engine::SetActive(deck_discardPanel, false);
	SetDeckTopButton(true);
}

void UIManager::LoadCardZoom(CardHook &card)
{
	if (!card.cardBase)
		return;
	const CardBase &d = *card.cardBase;
	zoomedCard = d.cardName;
	if (Engine::Text *text = zoomText.Get())
		text->SetText(d.cardName + "\n" + CombatMath::Text(d.cardCost) + "\n" + card.lastText);
}

void UIManager::CloseCardZoom()
{
	Engine::SetActive(zoomPanel, false);
	zoomedCard.clear();
}

bool UIManager::IsThereAnActiveScreen() const
{
	// The open act map covers the battle.
	if (const MapManager *map = SessionManager::singleton().mapMgn.Get(); map && Engine::IsActiveInHierarchy(map->map))
		return true;
	return Engine::IsActiveInHierarchy(deck_discardPanel) || Engine::IsActiveInHierarchy(generalDeckPanel) || Engine::IsActiveInHierarchy(settingsPanel);
}

void UIManager::SetCharacterTooltip(ControllerHook *c)
{
	if (!c)
	{
		tooltipText.clear();
		if (Engine::Text *text = characterTooltipText.Get())
			text->SetText("");
		Engine::SetActive(characterTooltip, false);
		activeChTooltip = false;
		return;
	}
	std::string text = c->Name();
	if (!c->isPlayer)
	{
		const Intents::Tooltip intent = Intents::IntentTooltip(*c, localization.Get());
		if (!intent.info.empty())
			text += "\n" + (intent.title.empty() ? intent.info : intent.title + ": " + intent.info);
	}
	// One line per status: its name and what it does, localised through its display definition.
	const BattleManager *bm = BattleManager::singleton.Get();
	for (const auto &ref : c->negAndPosEffects)
		if (const UIEffect *entry = ref.Get())
		{
			std::string title = entry->effectID, info = entry->effectInfo;
			if (const EffectHolder *holder = bm && !entry->originalID.empty() ? bm->FindDisplayEffect(entry->originalID) : nullptr)
			{
				title = LocalizationUtility::Localize(localization.Get(), holder->effectNameKey, title);
				info = LocalizationUtility::Localize(localization.Get(), holder->descKey, info);
			}
			text += "\n" + title + (info.empty() ? std::string() : ": " + info);
		}
	tooltipText = text;
	if (Engine::Text *label = characterTooltipText.Get())
		label->SetText(text);
	// Beside the combatant, toward the middle of the screen (an overlay canvas places by screen
	// pixels).
	if (Engine::GameObject *panel = characterTooltip.Get())
		if (const Engine::Camera *camera = Engine::Camera::main())
		{
			const Engine::Vector3 world = c->GetTransform().Position();
			const Engine::Vector3 at = camera->WorldToScreenPoint(world);
			const float side = at.x > 0.5f * static_cast<float>(Engine::Screen::width()) ? -1.0f : 1.0f;
			// Past half the body's width (measured at set-up, in world units) on that side.
			const float halfBody =
			    camera->WorldToScreenPoint(world + Engine::Vector3(c->tooltipXOffset / 2, 0, 0)).x - at.x;
			panel->GetTransform().SetPosition(
			    Engine::Vector3(at.x + side * (TOOLTIP_SIDE + halfBody), at.y + TOOLTIP_RISE, 0));
		}
	Engine::SetActive(characterTooltip, true);
	activeChTooltip = true;
}

} // namespace Rivo
