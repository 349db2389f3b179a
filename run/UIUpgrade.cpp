/*
 * Turns presses on card views into deck edits through BattleManager. Update pairs a press with its
 * release and passes a tap to Tapped, which either fills the before-and-after pop-up or toggles
 * the card in a selection. A full selection goes to RemoveCards, while the pop-up's outcome
 * arrives through UpgradeCard, CloseUpgradePanel or ClosePopUp. The flag activePopup blocks Update
 * as long as the pop-up is up, so each way out has to clear it. The mode fields must be set before
 * the first tap.
 */
#include "run/UIUpgrade.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/NodePointer.h"
#include "run/NodeRules.h"
#include "run/UpgradeSeries.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	const Engine::GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

CardHook *ViewOf(const Engine::Ref<UIRewards> &ui)
{
	const UIRewards *widget = ui.Get();
	return widget ? widget->GetGameObject().GetComponent<CardHook>() : nullptr;
}

// Shows card in a pop-up view and makes it the view's card.
void Fill(UIUpgrade &panel, const Engine::Ref<UIRewards> &ui, std::shared_ptr<CardBase> card)
{
	UIRewards *widget = ui.Get();
	CardHook *view = ViewOf(ui);
	// A null card leaves the view as it was.
	if (!widget || !view || !card)
		return;
	// UpgradeCard later passes the normalCard view to the battle, so the view has to carry the
	// tapped card and not just its picture.
	view->cardBase = card;
	panel.LoadCard(*card, *widget, *view);
	view->SetUIMaterial();
	view->SetTitleColor(*card);
}

} // namespace

void UIUpgrade::Update()
{
	if (activePopup)
		return;
	CardHook *target = CardUnderPointer();
	if (target)
		Engine::Debug::Log("SOBRE CARTA");
	UIManager *hud = uiManager.Get();
	const bool zoomShown = hud && Shown(hud->zoomPanel);
	if (Engine::Input::GetMouseButtonDown(0))
	{
		pressed = target;
		pressedAt = Engine::Input::mousePosition();
	}
	if (Engine::Input::GetMouseButtonUp(0))
	{
		// The press is forgotten at each release, whether it counts or not. A tap needs the same
		// card at both ends and at most tapSlop of travel: with 24, a move of (12, 16) is 20 long
		// and picks, one of (0, 25) does not.
		CardHook *began = pressed.Get();
		pressed.Reset();
		if (began && began == target && !zoomShown &&
		    (Engine::Input::mousePosition() - pressedAt).Magnitude() <= tapSlop)
		{
			Engine::Debug::Log("CLICK EN CARTA");
			Tapped(*target);
			// Tapped may have closed the panel and cleaned the card views, so target is not used
			// after it.
			return;
		}
	}
	if (target && Engine::Input::GetMouseButtonDown(1) && !zoomShown && hud)
	{
		Engine::SetActive(hud->zoomPanel, true);
		hud->LoadCardZoom(*target);
	}
}

CardHook *UIUpgrade::CardUnderPointer() const
{
	const Engine::Canvas *canvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
	Engine::Collider2D *hit = NodePointer::OnCanvas(canvas, upgradeLayer);
	return hit ? hit->GetGameObject().GetComponentInParent<CardHook>() : nullptr;
}

void UIUpgrade::Tapped(CardHook &target)
{
	if (isUpgrade)
	{
		ActivatePopup();
		Fill(*this, normalCard, target.cardBase);
		// What the upgrade will make of it: the next step of a series, or its improved card.
		Fill(*this, upgradeCard, target.cardBase ? UpgradeSeries::Upgrade(*target.cardBase) : nullptr);
		Engine::SetActive(popUpPanel, true);
		selectedCardToImprove = target;
		return;
	}
	Picked(target);
}

void UIUpgrade::Picked(CardHook &target)
{
	// Views are compared by address, so two copies of the same card in the deck are selected
	// separately.
	const auto at = std::find_if(selected.begin(), selected.end(),
	                             [&target](const Engine::Ref<CardHook> &ref) { return ref.Get() == &target; });
	UIRewards *widget = target.GetGameObject().GetComponent<UIRewards>();
	if (at == selected.end() && selectedCards <= cardsToRemove)
	{
		selected.emplace_back(target);
		if (widget)
			Engine::SetActive(widget->frame, true);
		++selectedCards;
		Engine::Debug::Log("CLICK EN CARTA -- selected cards: " + CombatMath::Text(selectedCards));
	}
	else if (at != selected.end())
	{
		selected.erase(at);
		if (widget)
			Engine::SetActive(widget->frame, false);
		--selectedCards;
		Engine::Debug::Log("CLICK EN CARTA -- selected cards: " + CombatMath::Text(selectedCards));
	}
	// With cardsToRemove at 2, tapping A, A again, A and then B counts 1, 0, 1, 2, and the last
	// tap resolves the selection at once, with no separate confirm.
	if (selectedCards == cardsToRemove && target.cardBase)
	{
		// The card outlives the views cleaned below.
		const std::shared_ptr<CardBase> last = target.cardBase;
		RemoveCards(*last);
	}
}

void UIUpgrade::ActivatePopup()
{
	// The pop-up is built only when none exists. CloseUpgradePanel and Close keep it for reuse,
	// while ClosePopUpWithDelay destroys it, and the next tap builds a new one.
	if (!popUp.Get() && popUpPrefab.IsSet())
	{
		Engine::Transform *parent = popUpPanel.Get() ? &popUpPanel.Get()->GetTransform() : nullptr;
		Engine::GameObject &made = Engine::Instantiate(popUpPrefab, parent);
		made.SetActive(true);
		popUp = made;
		const Engine::Transform::ChildList children = made.GetTransform().Children();
		// The two views are found by child order, so the prefab's first two children must stay in
		// place.
		if (children.size() >= 2)
		{
			normalCard = children[0]->GetGameObject().GetComponentInChildren<UIRewards>();
			upgradeCard = children[1]->GetGameObject().GetComponentInChildren<UIRewards>();
		}
		if (UIManager *hud = uiManager.Get())
			hud->popUpUpgradeAnim = made.GetComponent<Engine::Animator>();
	}
	activePopup = true;
}

void UIUpgrade::LoadCard(const CardBase &c, UIRewards &ui, CardHook &ch)
{
	UIManager *hud = uiManager.Get();
	LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
	std::string name = LocalizationUtility::Localize(lookup, c.nameKey, c.cardName);
	// The number is appended without a space and only from 2 up: a card named "Strike" reads
	// "Strike3" at step 3 and plain "Strike" at step 1.
	if (c.unlimitedUpgrade && c.actualUpgrade > 1)
		name += CombatMath::Text(c.actualUpgrade);
	if (Engine::Text *label = ui.cardName.Get())
		label->SetText(name);
	if (Engine::Text *label = ui.cardCost.Get())
		label->SetText(CombatMath::Text(c.cardCost));
	if (Engine::Text *label = ui.cardDesc.Get())
		label->SetText(ch.LoadDescription(c, nullptr, true));
	if (Engine::Image *icon = ui.cardIcon.Get())
		icon->sprite = ContentArt::Sprite(c.cardIcon);
	if (Engine::Image *art = ui.card.Get())
		art->sprite = ContentArt::Sprite(c.sprite);
}

void UIUpgrade::RemoveCards(const CardBase &cb)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (bm)
	{
		// A chance of 0 skips the roll, so no random number is drawn. When the roll succeeds, only
		// the card tapped last is duplicated, and the exchange, the gold and the removal are all
		// skipped.
		if (duplicatingPerc > 0 && GameRandom::Range(0, 100) < duplicatingPerc)
			bm->DuplicateCard(cb);
		else
		{
			if (cardsToExchange > 0)
				bm->ExchangeCards(cardsToExchange);
			// The sale is priced through the selected views, so it runs before their cards are
			// removed.
			if (getGold)
				GetGold(selected);
			bm->RemoveCards(selected);
		}
	}
	selected.clear();
	selectedCards = 0;
	GetGameObject().SetActive(false);
	if (bm)
		bm->CleanUpgradeCards();
}

void UIUpgrade::GetGold(const std::vector<Engine::Ref<CardHook>> &cards)
{
	int total = 0;
	// Views that are gone or hold no card add nothing. The sum is paid in one call.
	for (const Engine::Ref<CardHook> &ref : cards)
		if (const CardHook *card = ref.Get(); card && card->cardBase)
			total += NodeRules::SaleValue(card->cardBase->rarity);
	Engine::Debug::Log("Caso 3 , total Gold: " + CombatMath::Text(total));
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SetGold(total, false);
}

void UIUpgrade::UpgradeCard()
{
	BattleManager *bm = BattleManager::singleton.Get();
	// The battle receives the card as it is before the upgrade; the upgradeCard view is only a
	// preview.
	if (CardHook *view = ViewOf(normalCard); view && bm)
		bm->SelectedCard(*view);
	selectedCardToImprove.Reset();
	AudioManager::AM().PostEventAtLocation("Rewards_Card_Upgrade", GetGameObject());
}

void UIUpgrade::CloseUpgradePanel()
{
	selectedCardToImprove.Reset();
	activePopup = false;
}

void UIUpgrade::ClosePopUp(float time)
{
	StartRoutine(ClosePopUpWithDelay(time));
}

Engine::Routine UIUpgrade::ClosePopUpWithDelay(float time)
{
	// During the wait activePopup stays true, so taps on the cards behind the closing pop-up are
	// still ignored.
	co_await Engine::Wait(time);
	Engine::SetActive(popUpPanel, false);
	if (Engine::GameObject *made = popUp.Get())
		Engine::Destroy(*made);
	// Emptying the reference makes ActivatePopup build a fresh pop-up next time.
	popUp.Reset();
	activePopup = false;
	Close();
}

void UIUpgrade::Back()
{
	BattleManager *bm = BattleManager::singleton.Get();
	// Read before the panel closes and the pending action is reset, since the answer is needed
	// after both.
	const bool riskyPending = bm && bm->selectedOption.has_value();
	Close();
	if (!bm)
		return;
	bm->ResetPendingAction();
	bm->RestUpgradeLeft();
	// An event's risky upgrade turned down: the event ends with its general resolution.
	if (riskyPending)
		bm->LeaveEventWithoutOutcome();
}

void UIUpgrade::Opened()
{
	Engine::SetActive(backButton, isUpgrade);
}

void UIUpgrade::Close()
{
	// The selected list is the record of which views show a frame, so the frames go off before it
	// is cleared. Views already gone are skipped.
	for (const Engine::Ref<CardHook> &ref : selected)
		if (CardHook *card = ref.Get())
			if (UIRewards *widget = card->GetGameObject().GetComponent<UIRewards>())
				Engine::SetActive(widget->frame, false);
	selected.clear();
	selectedCards = 0;
	activePopup = false;
	Engine::SetActive(popUpPanel, false);
	GetGameObject().SetActive(false);
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->CleanUpgradeCards();
}

} // namespace Rivo
