/*
 * Shows one card with its related cards in a row of slots, and tooltips for what the pointer is
 * over. LoadCardZoom resets the slots, puts the card in the centre and fills the places to its
 * left; MoveCard then shifts the whole row until the picked card is central. Entry i of cards and
 * of cardHooks is the same slot, and each view's zoomPosition records where that slot stands, so
 * the three must change together. Awake has to find the views before a card can be loaded.
 * currentCardBase follows the central card and feeds ShowArt and the keyword tooltips, until
 * ClearTitle drops it.
 */
#include "shell/ZoomManager.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "run/SessionManager.h"
#include "run/StoreManager.h"
#include "shell/ArchedTitle.h"
#include "shell/LocalizationUtility.h"
#include "shell/MouseOverWord.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <string_view>

namespace Rivo
{

namespace
{

constexpr float RAY_LENGTH = 1000;
constexpr float CLOSE_SECONDS = 0.1f;
// Squared, to compare with a squared distance without a root: it stands for 0.00001 units.
constexpr float CENTRE_EPSILON_SQUARED = 1e-10f;
// Matched exactly against cardName, not the translated name, so renaming one of these cards means
// changing its entry here too.
constexpr std::string_view NO_UPGRADE_PREVIEW[] = {"Second Breakfast", "Cursed", "Predicted Strike",
                                                   "Cursed Demonic Ammo", "Demonic Ammo"};

// Null without a battle manager or its interface. Callers must allow for that: ShowArt uses the
// card's own name, ClearTitle does nothing and HideLater hides this object instead.
UIManager *Hud()
{
	BattleManager *bm = BattleManager::singleton.Get();
	return bm ? bm->userInterface.Get() : nullptr;
}

// Gives the view its own clone instead of the referenced card. Null stays null, which Place turns
// down.
std::shared_ptr<CardBase> CopyOf(const CardBase *card)
{
	return card ? Engine::Resources::Clone(*card) : nullptr;
}

// Where the finger is, or the mouse when no finger is down (a mouse hovers without pressing).
Engine::Vector2 Pointer()
{
	if (Engine::Input::touchCount() == 0 && Engine::Input::mousePresent())
		return Engine::Input::rawMousePosition();
	return Engine::Input::mousePosition();
}

} // namespace

void ZoomManager::Awake()
{
	// A slot without a CardHook beneath it keeps an empty reference, and Place then refuses to use
	// it.
	for (int i = 0; i < SLOTS; ++i)
		if (Engine::GameObject *slot = cards[static_cast<std::size_t>(i)].Get())
			if (CardHook *view = slot->GetComponentInChildren<CardHook>())
				cardHooks[static_cast<std::size_t>(i)] = *view;
}

bool ZoomManager::ShowsUpgrade(const CardBase &c)
{
	return c.improvedCard.Get() &&
	       std::find(std::begin(NO_UPGRADE_PREVIEW), std::end(NO_UPGRADE_PREVIEW), c.cardName) == std::end(NO_UPGRADE_PREVIEW);
}

// Does not check its indices: Place tests them first, and the other callers pass values built from
// the constants.
void ZoomManager::PutAt(int slot, int position)
{
	CardHook *view = cardHooks[static_cast<std::size_t>(slot)].Get();
	Engine::GameObject *object = cards[static_cast<std::size_t>(slot)].Get();
	const Engine::RectTransform *target = cardPositions[static_cast<std::size_t>(position)].Get();
	if (!object || !target)
		return;
	// A carousel move still running would go on pulling the slot away from the position set below.
	Engine::Tween::KillAll(object->GetTransform());
	object->GetTransform().SetPosition(target->GetTransform().Position());
	object->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
	// MoveCard works out direction and distance from this number, not from the transform.
	if (view)
		view->zoomPosition = position;
}

bool ZoomManager::Place(int slot, int position, std::shared_ptr<CardBase> card)
{
	// Tested before the arrays are indexed, since LoadCardZoom counts on without checking for
	// room.
	if (slot < 0 || slot >= SLOTS || position < 0 || position >= POSITIONS)
	{
		Engine::Debug::LogWarning("Zoom: no free slot for the related card " + (card ? card->cardName : std::string()) +
		                          "; it is not shown");
		return false;
	}
	Engine::GameObject *object = cards[static_cast<std::size_t>(slot)].Get();
	CardHook *view = cardHooks[static_cast<std::size_t>(slot)].Get();
	if (!object || !view || !card)
		return false;
	object->SetActive(true);
	PutAt(slot, position);
	view->LoadCard(std::move(card));
	view->SetUIMaterial();
	return true;
}

void ZoomManager::LoadCardZoom(std::shared_ptr<CardBase> cb)
{
	if (!cb)
		return;
	// A zoom opened after a carousel move starts from fresh slots: every slot hidden at the centre.
	for (int i = 0; i < SLOTS; ++i)
	{
		PutAt(i, CENTRE);
		Engine::SetActive(cards[static_cast<std::size_t>(i)], false);
	}

	// 1. The card itself in the centre.
	Place(0, CENTRE, cb);
	// The central view and this field share the caller's card; only the related cards are clones.
	currentCardBase = cb;
	// ClearTitle destroys the letters under the name labels, so once it has run the title has to
	// be built again here.
	if (clear)
		if (CardHook *view = cardHooks[0].Get())
			if (Engine::Text *label = view->UIcardName.Get())
				if (ArchedTitle *arch = label->GetGameObject().GetComponent<ArchedTitle>())
					arch->NewArchedTitle();

	// 2-3. The cards it makes for the player, from the centre to the left.
	int p = CENTRE;
	// s is the last slot used and p its position. Side cards take slots 1, 2 and 3 at positions 2,
	// 1 and 0; a fourth would need slot 4 at position -1, which Place reports and skips.
	int s = 0;
	if (const CardBase *made = cb->addCardToPlayer.Get())
	{
		s = 1;
		p = CENTRE - 1;
		Place(s, p, CopyOf(made));
	}
	for (const auto &extra : cb->addCardsToPlayer)
	{
		// Both advance even for an empty entry, which leaves a gap in the row.
		++s;
		--p;
		Place(s, p, CopyOf(extra.Get()));
	}

	// 4. The infernal bullet it loads: the last such line, which is also the one shown.
	const AttributeHolder *bullet = nullptr;
	for (const AttributeHolder &line : cb->effects)
		if (line.attributeType == AttributeType::addInfernalBullet && line.cardToApply.Get())
			bullet = &line;
	if (bullet)
	{
		Engine::Debug::Log("CARD WITH AttributeType.addInfernalBullet:" + bullet->cardToApply->cardName);
		// Takes the next place to the left: slot 1 at position 2 if the card makes no others, slot
		// 2 at position 1 after a single made card.
		Place(s + 1, p - 1, CopyOf(bullet->cardToApply.Get()));
	}

	// 5. The upgraded version.
	const bool upgrade = ShowsUpgrade(*cb);
	if (upgrade)
		LoadUpgradedCard(CopyOf(cb->improvedCard.Get()));
	// Without a preview the upgraded view keeps its previous card, so the button that leads to it
	// must be hidden.
	Engine::SetActive(upgradeBoton, upgrade);
}

void ZoomManager::LoadUpgradedCard(std::shared_ptr<CardBase> improvedCard)
{
	if (CardHook *view = upgradedCardHook.Get())
	{
		view->LoadCard(std::move(improvedCard));
		view->SetUIMaterial();
	}
}

void ZoomManager::MoveCard(CardHook &ch)
{
	// Matched by address, so a view outside the four slots is ignored.
	const auto found = std::find_if(cardHooks.begin(), cardHooks.end(), [&](const Engine::Ref<CardHook> &v) { return v.Get() == &ch; });
	// A slot of an earlier card, hidden since, is not part of the carousel.
	if (found == cardHooks.end() || !ch.GetGameObject().activeInHierarchy() || !ch.cardBase)
		return;
	const int index = static_cast<int>(found - cardHooks.begin());
	const Engine::RectTransform *centre = cardPositions[CENTRE].Get();
	Engine::GameObject *picked = cards[static_cast<std::size_t>(index)].Get();
	if (!centre || !picked)
		return;
	// Measured on the transforms, so a card still travelling to the centre passes this test; its
	// zoomPosition is already 3, so m is 0 and only the upgrade is refreshed.
	const Engine::Vector3 offset = picked->GetTransform().Position() - centre->GetTransform().Position();
	if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < CENTRE_EPSILON_SQUARED)
		return;

	currentCardBase = ch.cardBase;
	// A card at position 1 gives d = 1 and m = 2: two steps right take it to 3 and the old centre
	// card from 3 to 5.
	const int d = ch.zoomPosition < CENTRE ? 1 : -1;
	const int m = std::abs(CENTRE - ch.zoomPosition);
	for (int step = 0; step < m; ++step)
		for (int k = 0; k < SLOTS; ++k)
		{
			// Slots are visited so that the picked one is the last to be raised in its step, which
			// leaves it in front of the others.
			const int i = d == -1 ? SLOTS - 1 - k : k;
			CardHook *view = cardHooks[static_cast<std::size_t>(i)].Get();
			Engine::GameObject *slot = cards[static_cast<std::size_t>(i)].Get();
			if (!view || !slot)
				continue;
			// From positions 3, 2, 1 and 0, centring the last card gives 6, 5, 4 and 3, so the
			// seven positions just suffice.
			const int next = view->zoomPosition + d;
			if (next < 0 || next >= POSITIONS)
			{
				Engine::Debug::LogWarning("Zoom: slot " + std::to_string(i) + " has no position " + std::to_string(next));
				continue;
			}
			const Engine::RectTransform *target = cardPositions[static_cast<std::size_t>(next)].Get();
			if (!target)
				continue;
			if (CardMovement *movement = view->cardMovement.Get())
				movement->MoveCard(target->GetTransform().Position());
			else
				Engine::Tween::Move(slot->GetTransform(), target->GetTransform().Position(), moveSeconds);
			slot->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
			// Updated at once, not when the movement ends, because the next step counts from it.
			view->zoomPosition = next;
			if ((d == 1 && i <= index) || (d == -1 && i >= index))
				slot->GetTransform().SetAsLastSibling();
		}
	Engine::SetActive(upgradeBoton, ShowsUpgrade(*ch.cardBase));
	if (ShowsUpgrade(*ch.cardBase))
		LoadUpgradedCard(CopyOf(ch.cardBase->improvedCard.Get()));
}

void ZoomManager::ShowArt()
{
	if (!currentCardBase)
		return;
	// An empty sprite path clears the image, so the art of an earlier card does not stay.
	if (Engine::Image *image = cardImage.Get())
		image->sprite = currentCardBase->sprite.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(currentCardBase->sprite);
	if (Engine::Text *label = title.Get())
	{
		const UIManager *hud = Hud();
		LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
		label->SetText(lookup && !currentCardBase->nameKey.empty() ? lookup->GetString(currentCardBase->nameKey)
		                                                           : currentCardBase->cardName);
	}
}

void ZoomManager::ClearTitle()
{
	const UIManager *hud = Hud();
	// Needs the panel still showing: once CloseZoom has hidden it, this call changes nothing.
	if (!hud || !Engine::IsActiveInHierarchy(hud->zoomPanel))
		return;
	clear = true;
	for (int i = 0; i < SLOTS; ++i)
	{
		CardHook *view = cardHooks[static_cast<std::size_t>(i)].Get();
		if (view)
			if (Engine::Text *label = view->UIcardName.Get())
				for (Engine::Transform *letter : label->GetTransform().Children())
					Engine::Destroy(letter->GetGameObject());
		Engine::GameObject *slot = cards[static_cast<std::size_t>(i)].Get();
		if (!slot)
			continue;
		PutAt(i, CENTRE - i);
		slot->SetActive(false);
		// Overrides the position PutAt has just recorded; LoadCardZoom records a new one when it
		// resets the slots.
		if (view)
			view->zoomPosition = 0;
		// Each slot goes to the front of the sibling list in turn, so the order ends as 3, 2, 1, 0
		// with slot 0 drawn last.
		slot->GetTransform().SetSiblingIndex(0);
	}
	currentCardBase.reset();
	if (Engine::SceneManager::IsSceneLoaded("Shop"))
		if (StoreManager *store = SessionManager::singleton().store.Get())
			store->rightMouse = false;
}

void ZoomManager::CloseZoom()
{
	StartRoutine(HideLater());
}

Engine::Routine ZoomManager::HideLater()
{
	co_await Engine::Wait(CLOSE_SECONDS);
	// Looked up after the wait, so it is the HUD present at that moment.
	if (UIManager *hud = Hud())
		Engine::SetActive(hud->zoomPanel, false);
	else
		GetGameObject().SetActive(false);
}

void ZoomManager::DeactivateAllTooltips()
{
	// Must name every panel the two methods below can show; a new keyword needs an entry here and
	// in ShowKeyWordsTooltip, or its panel stays open.
	for (const Engine::Ref<Engine::GameObject> *panel :
	     {&costTooltip, &nameAndRarityTooltip, &typeTooltip, &might, &agility, &exposed, &impaired, &brittle, &vanish,
	      &ephemeral, &hold, &stun, &lifesteal, &created, &stackingBullet, &blind})
		Engine::SetActive(*panel, false);
}

void ZoomManager::ActivateTooltip(const TooltipHook &t)
{
	// Clearing first leaves one subject showing at a time; an unknown title, or "Keyword" without
	// a current card, leaves none.
	DeactivateAllTooltips();
	if (t.title == "Cost")
		Engine::SetActive(costTooltip, true);
	else if (t.title == "Name")
		Engine::SetActive(nameAndRarityTooltip, true);
	else if (t.title == "Type")
		Engine::SetActive(typeTooltip, true);
	else if (t.title == "Keyword" && currentCardBase)
		ShowKeyWordsTooltip(*currentCardBase);
}

// Only switches panels on, so it relies on the caller having cleared them. A card with both
// exposed and vanish shows two panels together.
void ZoomManager::ShowKeyWordsTooltip(const CardBase &c)
{
	Engine::Debug::Log("IN ShowKeyWordsTooltip");
	const std::pair<bool, Engine::Ref<Engine::GameObject> *> keywords[] = {
	    {c.might, &might},       {c.agility, &agility},     {c.exposed, &exposed},   {c.impaired, &impaired},
	    {c.brittle, &brittle},   {c.vanish, &vanish},       {c.ephemeral, &ephemeral}, {c.hold, &hold},
	    {c.stun, &stun},         {c.lifesteal, &lifesteal}, {c.created, &created},   {c.stackingBullet, &stackingBullet},
	    {c.blind, &blind}};
	for (const auto &[set, panel] : keywords)
		if (set)
			Engine::SetActive(*panel, true);
	if (c.created)
		if (Engine::Text *label = createdText.Get())
			label->SetText(c.createdText);
}

void ZoomManager::Update()
{
	// The tooltip areas sit on the overlay canvas, whose world positions are screen pixels.
	const Engine::Vector2 at = Pointer();
	// With a zero direction the ray goes nowhere, so this tests just the point under the pointer.
	const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(at, {0, 0}, RAY_LENGTH, zoomLayer);
	if (!hit)
	{
		DeactivateAllTooltips();
		return;
	}
	Engine::GameObject &object = hit.collider->GetGameObject();
	// A hit object without a TooltipHook leaves the tooltips as they were; only a miss or another
	// hook changes them.
	if (const TooltipHook *hook = object.GetComponent<TooltipHook>())
		ActivateTooltip(*hook);
	if (MouseOverWord *probe = object.GetComponent<MouseOverWord>())
	{
		Engine::Debug::Log("Over TEXT");
		probe->CheckPoint(hit.point);
	}
}

} // namespace Rivo
