#include "battle/CardInput.h"

#include "battle/BattleManager.h"
#include "battle/CardCosts.h"
#include "battle/CardHook.h"
#include "battle/CardUtilities.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TreeEpoch.h"
#include "run/SessionManager.h"
#include "shell/InterfaceHook.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float CHOSEN_LIFT = 1; // world units a card chosen for the discard selection rises
constexpr int DISCARD_SELECTION = 3;

std::uint32_t Mask(std::int32_t layers)
{
	return static_cast<std::uint32_t>(layers);
}

const FastLookUp &Tuning()
{
	return *FastLookUp::singleton();
}

bool InHand(const BattleManager &bm, const CardHook &card)
{
	return std::any_of(bm.handCards.begin(), bm.handCards.end(),
	                   [&](const Engine::Ref<CardHook> &ref) { return ref.Get() == &card; });
}

} // namespace

void BattleManager::Update()
{
	CardInput::Frame(*this);
}

void CardInput::Frame(BattleManager &bm)
{
	bm.gameTime += Engine::Time::deltaTime();
	ChooseBranch(bm);
	UIManager *hud = bm.userInterface.Get();
	if (bm.breakForSettings || bm.breakForTutorial || (hud && Engine::IsActiveInHierarchy(hud->zoomPanel)))
		return;
	MobileRelicTooltip(bm);
	// Looked up once: a resource look-up is a few map searches, and this runs every frame.
	const FastLookUp &tuning = Tuning();
	const Engine::Vector3 world = WorldPoint(bm.pointerScreen);
	CombatantTooltip(bm, world, Mask(tuning.targetsLayer));
	if (bm.standby)
		return;
	if (hud)
		if (const ControllerHook *player = bm.playerController.Get())
			hud->ShowStats(*player, 0);
	// Closed during the enemy turn, and for good once the battle is over.
	if (bm.enemyTurn || bm.BattleOver())
		return;

	// Hand cards and pile buttons, or the combatants while a held card aims at them.
	const CardHook *held = bm.currentCard.Get();
	const bool aimsAtCards = !held || (held->cardBase && held->cardBase->aimCards);
	const std::uint32_t mask = Mask(aimsAtCards ? tuning.cardsLayer : tuning.targetsLayer);
	const Engine::Vector2 point(world.x, world.y);
	Engine::Collider2D *hit = Engine::Physics2D::OverlapPoint(point, mask);
	// Every collider at the point only matters over something: most frames ask nothing more.
	const std::size_t hits = hit ? Engine::Physics2D::OverlapPointCount(point, mask) : 0;

	if (hit && LeftPressed(bm) && hit->GetGameObject().GetComponentInParent<InterfaceHook>())
		PileViewer(bm, hit);
	if (!bm.currentCard)
		NoCardHeld(bm, hit, hits);
	else if (bm.cardstoDiscard)
		ChooseForDiscard(bm);
	else
		bm.TargetSelecting(hit);
}

Engine::Vector2 CardInput::ScreenPoint(Engine::Vector3 world)
{
	const Engine::Camera *camera = Engine::Camera::main();
	if (!camera)
		return {};
	const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
	return {screen.x, screen.y};
}

Engine::Vector3 CardInput::WorldPoint(Engine::Vector2 screen)
{
	const Engine::Camera *camera = Engine::Camera::main();
	if (!camera)
		return {};
	Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(screen.x, screen.y, 0));
	world.z = 0;
	return world;
}

CardHook *CardInput::CardOf(const Engine::Collider2D *hit)
{
	return hit ? hit->GetGameObject().GetComponentInParent<CardHook>() : nullptr;
}

ControllerHook *CardInput::CombatantOf(const Engine::Collider2D *hit)
{
	return hit ? hit->GetGameObject().GetComponentInParent<ControllerHook>() : nullptr;
}

bool CardInput::LeftPressed(const BattleManager &)
{
	return Engine::Input::GetMouseButtonDown(0);
}

bool CardInput::LeftReleased(const BattleManager &)
{
	return Engine::Input::GetMouseButtonUp(0);
}

bool CardInput::RightPressed(const BattleManager &bm)
{
	return !bm.touchInput && Engine::Input::GetMouseButtonDown(1);
}

namespace
{

bool AnyFingerDown(const std::vector<Engine::Touch> &touches)
{
	return std::any_of(touches.begin(), touches.end(), [](const Engine::Touch &touch) {
		return touch.phase != Engine::TouchPhase::Ended && touch.phase != Engine::TouchPhase::Canceled;
	});
}

} // namespace

bool CardInput::FingerDown()
{
	return AnyFingerDown(Engine::Input::Snapshot().touches);
}

void CardInput::ChooseBranch(BattleManager &bm)
{
	// The first touch decides: the mouse's left button is touch 0, a finger has an id from 1.
	// Without touches, a moved mouse or its right button means the desktop; otherwise the branch
	// of the last input stays. The frame's input is read in one look-up.
	const Engine::InputSnapshot &input = Engine::Input::Snapshot();
	const Engine::Vector2 mouse = input.mousePosition;
	if (!input.touches.empty())
	{
		const Engine::Touch &first = input.touches.front();
		bm.touchInput = first.fingerId != 0;
		// One refusal per touch: a new touch may show one again.
		if (first.phase == Engine::TouchPhase::Began || !AnyFingerDown(input.touches))
			bm.refusedThisTouch = false;
	}
	else
	{
		const Engine::InputSnapshot::Button &right = input.buttons[1];
		if (input.mousePresent && (mouse != bm.lastMousePosition || right.held || right.released))
			bm.touchInput = false;
		bm.refusedThisTouch = false;
	}
	bm.lastMousePosition = mouse;
	bm.pointerScreen = bm.touchInput ? input.pointer : mouse;
}

namespace
{

// Out of line: most frames no touch begins, and the test of that stays small in the frame without
// the look-up.
[[gnu::noinline]] void CloseUnlessTouched(Engine::GameObject &tooltip)
{
	const std::vector<Engine::RaycastResult> under =
	    Engine::EventSystem::RaycastUI(Engine::Input::GetTouch(0).position);
	const bool onTooltip = std::any_of(
	    under.begin(), under.end(),
	    [&](const Engine::RaycastResult &r)
	    { return r.gameObject && r.gameObject->GetTransform().IsChildOf(tooltip.GetTransform()); });
	if (!onTooltip)
		tooltip.SetActive(false);
}

} // namespace

void CardInput::MobileRelicTooltip(BattleManager &bm)
{
	Engine::GameObject *tooltip = bm.mobileRelicsTooltip.Get();
	if (!tooltip || !tooltip->activeInHierarchy() || Engine::Input::touchCount() < 1 ||
	    Engine::Input::GetTouch(0).phase != Engine::TouchPhase::Began)
		return;
	CloseUnlessTouched(*tooltip);
}

void CardInput::CombatantTooltip(BattleManager &bm, Engine::Vector3 world, std::uint32_t targets)
{
	UIManager *hud = bm.userInterface.Get();
	Engine::Collider2D *hit = Engine::Physics2D::OverlapPoint(Engine::Vector2(world.x, world.y), targets);
	if (!hit)
	{
		if (hud && hud->activeChTooltip)
		{
			hud->SetCharacterTooltip(nullptr);
			bm.tooltipController = {};
		}
		return;
	}
	bm.tooltipTimer += Engine::Time::deltaTime();
	// Whose collider it is depends on the tree alone: parents, deaths and added components.
	const std::uint64_t tree = Engine::TreeEpoch::Now();
	if (bm.tooltipHit != hit || bm.tooltipHitTree != tree)
	{
		bm.tooltipHit = hit;
		bm.tooltipHitTree = tree;
		bm.tooltipHitCombatant = CombatantOf(hit);
	}
	ControllerHook *c = bm.tooltipHitCombatant;
	if (bm.tooltipController && bm.tooltipController.Get() != c && hud && hud->activeChTooltip)
	{
		hud->SetCharacterTooltip(nullptr);
		bm.tooltipController = {};
	}
	if (!hud || !c)
		return;
	if (bm.touchInput)
	{
		// A finger held still long enough.
		bool longPress = false;
		if (Engine::Input::touchCount() > 0)
		{
			if (Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Stationary)
			{
				bm.touchTime += Engine::Time::deltaTime();
				if (bm.touchTime >= bm.touchTimeToUsed)
				{
					longPress = true;
					bm.touchTime = 0;
				}
			}
			else
				bm.touchTime = 0;
		}
		if (longPress)
		{
			hud->SetCharacterTooltip(c);
			bm.tooltipController = *c;
		}
	}
	else if (!hud->IsThereAnActiveScreen() && !hud->activeChTooltip && !bm.currentCard &&
	         bm.tooltipTimer > bm.tooltipTime)
	{
		hud->SetCharacterTooltip(c);
		bm.tooltipController = *c;
	}
}

void CardInput::NoCardHeld(BattleManager &bm, Engine::Collider2D *hit, std::size_t hits)
{
	CardHook *card = CardOf(hit);
	if (card && RightPressed(bm) && InHand(bm, *card))
		if (UIManager *hud = bm.userInterface.Get())
		{
			if (Engine::GameObject *zoom = hud->zoomPanel.Get())
				zoom->SetActive(true);
			hud->LoadCardZoom(*card);
		}
	if (Engine::GameObject *effect = bm.onPickUpCardObj.Get())
		effect->SetActive(false);
	// Overlapping colliders under the pointer: neither highlight nor pick-up.
	if (hits >= 2)
		return;
	// A screen without a finger on it points at nothing: a lifted finger leaves no card raised.
	if (bm.touchInput && !FingerDown())
	{
		card = nullptr;
		hit = nullptr;
	}
	if (card)
	{
		if (!InHand(bm, *card))
			return;
		// The preview starts when the pointer reaches the card (or comes back to a lowered one).
		CardHook *shown = bm.highlightCard.Get();
		if (shown != card || !card->highlighted)
		{
			if (shown && shown != card)
				shown->UnHighlight();
			bm.highlightCard = *card;
			card->Highlight();
		}
		const bool gate = bm.touchInput ? FingerDown() : LeftPressed(bm);
		if (gate)
			PickUp(bm, *card);
		return;
	}
	if (!hit)
	{
		if (CardHook *shown = bm.highlightCard.Get(); shown && !bm.discard)
			shown->UnHighlight();
		bm.highlightCard = {};
	}
}

bool CardInput::PickUp(BattleManager &bm, CardHook &card)
{
	ControllerHook *player = bm.playerController.Get();
	if (!player || !card.cardBase)
		return false;
	// A card chosen for the discard selection cannot be chosen again.
	if (bm.cardstoDiscard &&
	    std::any_of(bm.tempCardsToDiscard.begin(), bm.tempCardsToDiscard.end(),
	                [&](const Engine::Ref<CardHook> &ref) { return ref.Get() == &card; }))
		return false;
	const CardCosts::Verdict verdict = CardCosts::Affordability(bm, *card.cardBase, *player);
	if (!verdict.pickedUp)
	{
		// A finger resting on the card refuses once, not once a frame.
		if (verdict.refusal != CardCosts::Refusal::none && !(bm.touchInput && bm.refusedThisTouch))
		{
			bm.ShowErrorContainer(CardCosts::Message(bm, verdict.refusal));
			bm.refusedThisTouch = bm.touchInput;
		}
		return false;
	}
	if (verdict.payWithHealth >= 0)
		bm.payWithHealth = verdict.payWithHealth;
	bm.SetCurrentCard(card);
	return true;
}

void CardInput::PileViewer(BattleManager &bm, Engine::Collider2D *hit)
{
	UIManager *hud = bm.userInterface.Get();
	const InterfaceHook *button = hit->GetGameObject().GetComponentInParent<InterfaceHook>();
	if (!hud || !button)
		return;
	const std::vector<Engine::Ref<CardHook>> *pile = nullptr;
	std::string titleKey;
	if (button->objectName == "Deck")
	{
		pile = &bm.deckCards;
		titleKey = "DrawPile";
	}
	else if (button->objectName == "Discard")
	{
		pile = &bm.discardCards;
		titleKey = "DiscardPile";
	}
	else if (button->objectName == "Exhausted")
	{
		pile = &bm.exhaustCards;
		titleKey = "VanishPile";
	}
	// A copy in a shuffled order: the viewer never shows what comes next.
	std::vector<Engine::Ref<CardHook>> shown;
	if (pile)
		shown = *pile;
	CardUtilities::Shuffle(shown);
	LocalizationUtility *localization = hud->localization.Get();
	const std::string title =
	    localization && !titleKey.empty() ? localization->GetString(titleKey) : std::string();
	hud->SetDeckTopButton(false);
	hud->CleanCards();
	if (Engine::GameObject *panel = hud->deck_discardPanel.Get())
		panel->SetActive(true);
	hud->ShowCards(shown, title);
}

void CardInput::ChooseForDiscard(BattleManager &bm)
{
	bm.PrepareCardToDiscard();
}

void BattleManager::SetCurrentCard(CardHook &card)
{
	currentCard = card;
	cardStartPos = card.unhighlight;
}

void BattleManager::PrepareCardToDiscard()
{
	CardHook *card = currentCard.Get();
	if (!card)
		return;
	Engine::Transform &t = card->GetTransform();
	t.SetPosition(t.Position() + Engine::Vector3(0, CHOSEN_LIFT, 0));
	tempCardsToDiscard.emplace_back(*card);
	currentCard = {};
	NumbCardstoDiscard += 1;
	if (NumbCardstoDiscard < DISCARD_SELECTION)
		return;
	// The chosen cards go to the discard pile without the rules of a discard. They fly there, so
	// none is left over the hand where it would block the pointer.
	cardstoDiscard = false;
	const Engine::Vector3 pile = discardPos ? discardPos->Position() : Engine::Vector3();
	for (const auto &ref : tempCardsToDiscard)
		if (CardHook *chosen = ref.Get())
		{
			discardCards.push_back(ref);
			std::erase_if(handCards, [&](const Engine::Ref<CardHook> &h) { return h.Get() == chosen; });
			chosen->SetState(CardState::disc);
			StartRoutine(MoveCardTo(chosen->GetTransform(), pile, 0));
		}
	tempCardsToDiscard.clear();
	NumbCardstoDiscard = 0;
	currentCard = {};
	PositionHandCards(Engine::Vector3(), false, false);
}

} // namespace Rivo
