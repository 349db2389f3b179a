/*
 * Runs the in-run shop: it draws stock, builds a view for each item, applies discounts, and
 * handles selection, purchases and card removal. A view's index ties it to its entry in the stock
 * list, and its cost is what the player pays, so stock, views and indexes have to change together.
 * Presses reach PickItem, which sets the current item that BuyItem later charges for. A sale
 * updates the lists at once, while a routine removes the sold object after its animation.
 * CloseShopPanel only hides the shop for reopening; CloseShop unloads it.
 */
#include "run/StoreManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/ItemUI.h"
#include "run/SessionManager.h"
#include "run/ShopRules.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float RAY_LENGTH = 1000;
constexpr float BUY_BUTTON_BACK = 0.2f;
constexpr float TAB_STATE_DELAY = 0.4f;
constexpr float RESELECT_DELAY = 0.5f;
constexpr float SALE_DELAY = 0.5f;
constexpr float RENUMBER_DELAY = 0.1f;
constexpr float ERROR_SECONDS = 0.7f;
constexpr float REMOVAL_SECONDS = 1.0f;
// This is only the number on the badge. The price comes from ShopRules::Voucher, so changing this
// value leaves the price as it is.
constexpr int VOUCHER_PERCENT = 80;
constexpr float MOBILE_CARD_SCALE = 0.5f;
// Compared with relic names to recognise the voucher, so it has to match the relic's name exactly.
constexpr const char *VOUCHER = "Discount Voucher";
// The bool parameter set on both the shop and the furniture animator; true means the cards tab.
constexpr const char *TAB_FLAG = "Relic to Cards";

// An unset reference is skipped here and in the two helpers below, so callers can pass optional
// scene objects without checking them.
void Show(const Engine::Ref<Engine::Text> &text, const std::string &value)
{
	if (Engine::Text *t = text.Get())
		t->SetText(value);
}

void Trigger(const Engine::Ref<Engine::Animator> &animator, std::string_view name)
{
	if (Engine::Animator *a = animator.Get())
		a->SetTrigger(name);
}

void Interactable(const Engine::Ref<Engine::Button> &button, bool state)
{
	if (Engine::Button *b = button.Get())
		b->SetInteractable(state);
}

// The pointer: a touch while one is down, else the mouse when there is one.
Engine::Vector2 Pointer()
{
	if (Engine::Input::touchCount() == 0 && Engine::Input::mousePresent())
		return Engine::Input::rawMousePosition();
	return Engine::Input::mousePosition();
}

// The item view held by a child of a panel: on the child itself or below it.
ItemUI *ViewOf(Engine::Transform &child)
{
	if (ItemUI *view = child.GetGameObject().GetComponent<ItemUI>())
		return view;
	return child.GetGameObject().GetComponentInChildren<ItemUI>();
}

} // namespace

BattleManager *StoreManager::Battle() const
{
	return BattleManager::singleton.Get();
}

CardBase *StoreManager::StockCard(const ItemUI &view) const
{
	// The index check also covers sold views, which carry -1, so a view that is still animating
	// out no longer resolves to a card.
	if (view.type != "card" || view.index < 0 || view.index >= static_cast<int>(cardsInStock.size()))
		return nullptr;
	return cardsInStock[static_cast<std::size_t>(view.index)].get();
}

RelicHolder *StoreManager::StockRelic(const ItemUI &view) const
{
	if (view.type != "relic" || view.index < 0 || view.index >= static_cast<int>(relicsInStock.size()))
		return nullptr;
	return relicsInStock[static_cast<std::size_t>(view.index)].get();
}

std::string StoreManager::Localized(const std::string &key, const std::string &plain) const
{
	// The plain text is the fallback when there is no lookup or the content has no key.
	LocalizationUtility *lookup = localization.Get();
	return lookup && !key.empty() ? lookup->GetString(key) : plain;
}

// Creation, default selection and renumbering all ask here for the panel, so they work on the same
// one on mobile and desktop.
Engine::Transform *StoreManager::CardHolder() const
{
	const BattleManager *bm = Battle();
	if (bm && bm->mobileDevice && mobileCardsPanel)
		return mobileCardsPanel.Get();
	return cardsPanel.Get();
}

// --- Start-up --------------------------------------------------------------------------------

void StoreManager::Start()
{
	// The order matters: the views are built from the stock, and the discounts then change the
	// costs on those views. A discount made before BuildItemViews would find no views to change.
	SessionManager &run = SessionManager::singleton();
	BattleManager *bm = Battle();
	run.store = *this;
	if (bm && bm->mobileDevice && cardsMobilePanel)
	{
		Engine::SetActive(cardsNormalPanel, false);
		Engine::SetActive(cardsMobilePanel, true);
	}
	// A screen-overlay canvas: the item picker casts at the pointer's screen position.
	if (Engine::Canvas *canvas = shopCanvas.Get())
	{
		canvas->sortingLayerName = "Map";
		canvas->sortingOrder = 0;
	}
	// The battle's reward lists are used only when this shop has no card rewards of its own. Both
	// lists are replaced together.
	if (rewards.empty() && bm)
	{
		rewards = bm->rewards;
		relicRewards = bm->relicRewards;
	}

	ShowGold();
	StockCards();
	StockRelics();
	BuildItemViews();
	DefaultRelicSelection();

	const ControllerHook *player = bm ? bm->playerController.Get() : nullptr;
	if (player && std::any_of(player->relics.begin(), player->relics.end(),
	                          [](const RelicHolder *r) { return r && r->name == VOUCHER; }))
		run.discountVoucher = true;
	// The voucher and the random discount exclude each other at the start, so no card is reduced
	// twice.
	if (run.discountVoucher)
	{
		VoucherDiscount();
		discountActive = true;
	}
	else
		RandomDiscount();

	// A cost of 0 on the run means that none has been stored yet, and this shop's own starting
	// cost stays.
	if (run.removalCost != 0)
		removalCost = run.removalCost;
	Show(removalCostText, std::to_string(removalCost));
}

void StoreManager::StockCards()
{
	const int completed = static_cast<int>(SessionManager::singleton().completeActs.size());
	cardsInStock = ShopRules::PickCardStock(rewards, completed, uncommonItem, rareItem, cardsToSell);
}

void StoreManager::StockRelics()
{
	// The names of the relics the player holds go to the picker along with the pool. Null entries
	// in the player's list are left out.
	std::vector<std::string> held;
	if (const BattleManager *bm = Battle())
		if (const ControllerHook *player = bm->playerController.Get())
			for (const RelicHolder *relic : player->relics)
				if (relic)
					held.push_back(relic->name);
	relicsInStock = ShopRules::PickRelicStock(relicRewards, held, relicsToSell);
}

// Fills the faces in the stock, in the removal list and in the confirmation panel, so a change
// here shows in all three.
void StoreManager::LoadCardFace(const CardBase &card, UIRewards &view)
{
	std::string title = Localized(card.nameKey, card.cardName);
	// The number appears from the second upgrade on: a card "Strike" at upgrade 3 reads "Strike
	// 3", at upgrade 1 just "Strike".
	if (card.unlimitedUpgrade && card.actualUpgrade > 1)
		title += " " + CombatMath::Text(card.actualUpgrade);
	Show(view.cardName, title);
	Show(view.cardCost, CombatMath::Text(card.cardCost));
	Show(view.cardDesc, view.LoadDescription(card, nullptr, true));
	const Attribute *tag = card.cardType.Get();
	// The attribute's name serves as both the text key and the fallback.
	Show(view.cardType, tag ? Localized(std::string(tag->Name()), std::string(tag->Name())) : std::string());
	if (Engine::Image *picture = view.card.Get())
		picture->sprite = ContentArt::Sprite(card.sprite);
	if (Engine::Image *icon = view.cardIcon.Get())
		icon->sprite = ContentArt::Sprite(card.cardIcon);
	if (Engine::Text *name = view.cardName.Get())
	{
		if (card.rarity == Rarity::uncommon)
			name->color = *Engine::Color::Parse("#FFF200");
		else if (card.rarity == Rarity::rare)
			name->color = *Engine::Color::Parse("#6A3E19");
	}
}

void StoreManager::BuildItemViews()
{
	const BattleManager *bm = Battle();
	const bool mobile = bm && bm->mobileDevice && mobileCardsPanel;
	LocalizationUtility *lookup = localization.Get();
	const std::string language = lookup ? lookup->CurrentLanguage() : std::string("en");
	// View i is made for stock entry i and appended in the same order, so both lists share
	// positions. A template without an ItemUI ends the loop, as each further copy would come from
	// that same template.
	for (std::size_t i = 0; i < cardsInStock.size() && cardItem.IsSet(); ++i)
	{
		const CardBase &card = *cardsInStock[i];
		Engine::GameObject &made = Engine::Instantiate(cardItem, CardHolder());
		if (mobile)
			made.GetTransform().SetLocalScale(Engine::Vector3(MOBILE_CARD_SCALE, MOBILE_CARD_SCALE, 1));
		ItemUI *view = made.GetComponentInChildren<ItemUI>();
		if (!view)
		{
			Engine::Debug::LogError("Shop: the card item template has no ItemUI");
			Engine::Destroy(made);
			break;
		}
		// The plain description stands in when the template has no card face; otherwise the face's
		// text replaces it below.
		view->description = card.cardDesc;
		if (UIRewards *face = made.GetComponentInChildren<UIRewards>())
		{
			face->store = *this;
			LoadCardFace(card, *face);
			// The preview shows the description with its numbers, as the card face does.
			view->description = face->LoadDescription(card, nullptr, true);
		}
		if (Engine::GameObject *badge = view->discount.Get())
			if (Engine::Image *picture = badge->GetComponent<Engine::Image>())
			{
				if (language == "en" && discountEn)
					picture->sprite = discountEn;
				else if (language == "es" && discountEs)
					picture->sprite = discountEs;
			}
		view->name = card.cardName;
		view->type = "card";
		view->index = static_cast<int>(i);
		// Views start at the stored price with badge -1, the value used throughout for no
		// discount.
		view->SetCost(card.storeCardCost);
		view->SetBadge(-1);
		view->SetSelected(false);
		cardsUI.emplace_back(*view);
	}
	for (std::size_t i = 0; i < relicsInStock.size() && relicItem.IsSet(); ++i)
	{
		const RelicHolder &relic = *relicsInStock[i];
		Engine::GameObject &made = Engine::Instantiate(relicItem, itemsPanel.Get());
		ItemUI *view = made.GetComponentInChildren<ItemUI>();
		if (!view)
		{
			Engine::Debug::LogError("Shop: the relic item template has no ItemUI");
			Engine::Destroy(made);
			break;
		}
		view->name = relic.name;
		if (Engine::Image *picture = view->image.Get())
			picture->sprite = ContentArt::Sprite(relic.icon);
		view->description = relic.relicDesc;
		// The active effect is appended here for the case without localization; with it, Preview
		// builds the text again from the keys.
		if (!relic.activeRelicDesc.empty())
			view->description += "\n <color=#98660F>ACTIVE: </color>" + relic.activeRelicDesc;
		view->relicStory = relic.relicStory;
		view->type = "relic";
		view->index = static_cast<int>(i);
		view->SetCost(relic.storeRelicCost);
		view->SetBadge(-1);
		view->SetSelected(false);
		relicsUI.emplace_back(*view);
	}
}

// --- Discounts -------------------------------------------------------------------------------

void StoreManager::RandomDiscount()
{
	const int roll = Engine::Random::Range(0, 101);
	// The roll runs from 0 to 100 and a roll equal to the threshold still passes, so a threshold
	// of 30 lets 31 of 101 rolls through.
	if (roll > possibilityOfDiscount || cardsUI.empty())
		return;
	const int wanted = Engine::Random::Range(1, numbOfDiscountedCards + 1);
	// The wanted number is capped by the stock: 3 wanted with 2 cards left discounts 2.
	const int count = std::min(wanted, static_cast<int>(cardsInStock.size()));
	// Holds the positions not drawn yet. With 0, 1, 2 open, a pick of 1 takes card 1 and leaves 0
	// and 2, so no card is discounted twice in one round.
	std::vector<std::size_t> open;
	for (std::size_t i = 0; i < cardsInStock.size(); ++i)
		open.push_back(i);
	for (int n = 0; n < count && !open.empty(); ++n)
	{
		const int pick = Engine::Random::Range(0, static_cast<int>(open.size()));
		const std::size_t at = open[static_cast<std::size_t>(pick)];
		open.erase(open.begin() + pick);
		// The upper bound is excluded: a range of 10 to 30 gives at most 29 percent.
		const int percent = Engine::Random::Range(minDiscountRange, maxDiscountRange);
		// Remembered so that buying the voucher later can first take this discount back.
		cardsWithDiscount.push_back(cardsInStock[at]);
		if (at < cardsUI.size())
			if (ItemUI *view = cardsUI[at].Get())
			{
				view->SetCost(ShopRules::Discounted(view->cost, percent));
				view->SetBadge(percent);
			}
	}
}

void StoreManager::VoucherDiscount()
{
	for (const Engine::Ref<ItemUI> &ref : cardsUI)
		if (ItemUI *view = ref.Get())
		{
			// Works on the view's current cost, so a card with a random discount has to be back at
			// its stored price before this runs.
			view->SetCost(ShopRules::Voucher(view->cost));
			view->SetBadge(VOUCHER_PERCENT);
		}
	// Tells the next card purchase that the voucher prices have to be taken off again.
	discountApplied = true;
}

void StoreManager::VoucherReset()
{
	// The stored price comes back exactly; the old formula drifts off multiples of 5.
	for (const Engine::Ref<ItemUI> &ref : cardsUI)
		if (ItemUI *view = ref.Get())
		{
			// The card is found through the view's index, so after a sale the views must be
			// renumbered before this runs.
			const CardBase *card = StockCard(*view);
			view->SetCost(card ? card->storeCardCost : ShopRules::VoucherReset(view->cost));
			view->SetBadge(-1);
		}
}

// --- Picking and selection -------------------------------------------------------------------

void StoreManager::Update()
{
	const bool primary = Engine::Input::GetMouseButtonDown(0);
	const bool secondary = Engine::Input::GetMouseButtonDown(1);
	if (!primary && !secondary)
		return;
	const Engine::Vector2 screen = Pointer();
	// Only a primary press opens the shop. OpenShop may decline while other panels are open, which
	// is why shopOpen is tested again afterwards.
	if (const Engine::Camera *camera = Engine::Camera::main(); camera && primary && !shopOpen)
	{
		const Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
		// A ray without direction tests just the point under the pointer. The stall lies in the
		// world, so the screen position is converted first, unlike for the item views below.
		if (Engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, RAY_LENGTH, storeLayer))
			OpenShop();
	}
	if (!shopOpen)
		return;
	// The button is known at the press, so a secondary click zooms the card it lands on at once.
	rightMouse = secondary && !primary;
	// The item views sit on a screen-overlay canvas, whose world positions are pixels.
	if (const Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(screen, {0, 0}, RAY_LENGTH, relicLayer))
		if (ItemUI *view = hit.collider->GetGameObject().GetComponent<ItemUI>())
			PickItem(*view);
}

void StoreManager::OpenShop()
{
	BattleManager *bm = Battle();
	UIManager *hud = bm ? bm->userInterface.Get() : nullptr;
	// Without a HUD there are no panels to ask about, and the shop opens.
	const bool open = hud ? hud->EvaluateOpenPanels() : false;
	Engine::Debug::Log(std::string("IN OPEN PANELS MOBILE: ") + (open ? "True" : "False"));
	if (open)
		return;
	if (hud)
		hud->LoadSceneShop();
	shopOpen = true;
	Engine::SetActive(shopPanel, true);
	Engine::SetActive(backShopPanel, true);
	Engine::SetActive(shopEnvironment, true);
	AudioManager::AM().PostEventAtLocation("Rewards_Chosen_Gold_Play", GetGameObject());
	Engine::SetActive(merchant, false);
	if (hud && hud->seller)
		hud->seller->GetGameObject().SetActive(true);
	// Each opening starts on the relics tab, whichever tab was shown last, with that tab's own
	// button disabled.
	SetTabFlag(false);
	DefaultRelicSelection();
	Interactable(relicsButton, false);
	Interactable(cardsButton, true);
	StartRoutine(SetTabState(relicsBAnimator, "Disabled"));
	Engine::SetActive(initialPanel, false);
}

void StoreManager::PickItem(ItemUI &view)
{
	Preview(view);
	Select(view);
}

void StoreManager::Preview(ItemUI &view)
{
	Show(previewCost, std::to_string(view.cost));
	std::string name = view.name;
	std::string description = view.description;
	// A relic without localization fails this test and is no card either, so it keeps the name and
	// description stored in its view.
	if (const RelicHolder *relic = StockRelic(view); relic && localization)
	{
		name = Localized(relic->nameKey, relic->name);
		description = Localized(relic->pasiveKey, relic->relicDesc);
		if (!relic->activeKey.empty())
			description += "\n <color=#98660F>" + Localized("Active", "Active") + ": </color>" +
			               Localized(relic->activeKey, relic->activeRelicDesc);
	}
	else if (const CardBase *card = StockCard(view))
	{
		// Only the name is looked up again. The card's description was already built with its
		// numbers when the view was made.
		name = Localized(card->nameKey, card->cardName);
		if (Engine::Image *picture = previewImage.Get())
			picture->sprite = ContentArt::Sprite(card->sprite);
	}
	Show(previewName, name);
	Show(previewDescription, description);
	Show(previewStory, view.relicStory);
	// The view's own image comes last and so wins over the card sprite set above. That sprite
	// stays only when the view has no image.
	if (Engine::Image *picture = previewImage.Get())
		if (const Engine::Image *own = view.image.Get())
			picture->sprite = own->sprite;
}

void StoreManager::Select(ItemUI &view)
{
	// A secondary press on a card only zooms it. The selection, and with it what BuyItem would
	// charge for, stays the same.
	if (rightMouse && view.type == "card")
	{
		if (const CardBase *card = StockCard(view))
			OpenZoom(*card);
		return;
	}
	// The old view is released before the new one is marked. In the other order, picking the same
	// view twice would leave it unselected.
	if (ItemUI *previous = currentItem.Get())
		previous->SetSelected(false);
	view.SetSelected(true);
	currentItem = view;
	if (view.anim)
		AudioManager::AM().PostEventAtLocation("SFX_UI_Shop_Item_Select_Play", GetGameObject());
	if (view.type == "card")
		Show(cardCost, std::to_string(view.cost));
}

void StoreManager::DefaultRelicSelection()
{
	Engine::Transform *panel = itemsPanel.Get();
	// With an empty panel nothing is picked, and the current item stays as it was.
	if (!panel || panel->ChildCount() == 0)
		return;
	if (ItemUI *view = ViewOf(*panel->GetChild(0)))
	{
		PickItem(*view);
		// The view is marked at once, and its animator is told again after a delay.
		StartRoutine(Reselect(false));
	}
}

void StoreManager::DefaultCardSelection()
{
	Engine::Transform *panel = CardHolder();
	if (!panel || panel->ChildCount() == 0)
		return;
	if (ItemUI *view = ViewOf(*panel->GetChild(0)))
	{
		PickItem(*view);
		StartRoutine(Reselect(true));
	}
}

Engine::Routine StoreManager::Reselect(bool)
{
	co_await Engine::Wait(RESELECT_DELAY);
	// The current item is read after the wait, so the flag goes to whatever is selected by then. A
	// sale in between leaves nothing to mark.
	if (ItemUI *view = currentItem.Get())
		if (Engine::Animator *animator = view->anim.Get())
			animator->SetBool("Selected", true);
}

void StoreManager::OpenZoom(const CardBase &card)
{
	BattleManager *bm = Battle();
	if (UIManager *hud = bm ? bm->userInterface.Get() : nullptr)
	{
		Engine::SetActive(hud->zoomPanel, true);
		hud->LoadCardZoom(card);
	}
}

// --- Tabs and pointer ------------------------------------------------------------------------

void StoreManager::SetTabFlag(bool cards)
{
	// The flag, the two views and both animators change together here; the tab buttons and the
	// default selection are left to the callers.
	relicTab = !cards;
	Engine::SetActive(relicsView, !cards);
	Engine::SetActive(cardsView, cards);
	if (Engine::Animator *a = shopAnimator.Get())
		a->SetBool(TAB_FLAG, cards);
	if (Engine::Animator *a = furnitureAnimator.Get())
		a->SetBool(TAB_FLAG, cards);
}

// The parameters are taken by value because the routine resumes after its caller has returned,
// when references to temporaries would be dead.
Engine::Routine StoreManager::SetTabState(Engine::Ref<Engine::Animator> animator, std::string trigger)
{
	co_await Engine::Wait(TAB_STATE_DELAY);
	Trigger(animator, trigger);
}

void StoreManager::RelicsPanelButton()
{
	SetTabFlag(false);
	// The button of the open tab is disabled and the other enabled. Their animator triggers follow
	// after the delay.
	Interactable(relicsButton, false);
	StartRoutine(SetTabState(relicsBAnimator, "Disabled"));
	Interactable(cardsButton, true);
	StartRoutine(SetTabState(cardsBAnimator, "Normal"));
	DefaultRelicSelection();
}

void StoreManager::CardsPanelButton()
{
	SetTabFlag(true);
	Interactable(relicsButton, true);
	StartRoutine(SetTabState(relicsBAnimator, "Normal"));
	Interactable(cardsButton, false);
	StartRoutine(SetTabState(cardsBAnimator, "Disabled"));
	DefaultCardSelection();
}

void StoreManager::NextPanel()
{
	// Read before SetTabFlag overwrites relicTab, because the choice of the default selection
	// below still needs the old tab.
	const bool wasCards = !relicTab;
	SetTabFlag(!wasCards);
	if (wasCards)
		DefaultRelicSelection();
	else
		DefaultCardSelection();
}

void StoreManager::OnPointerClick(const Engine::PointerEventData &data)
{
	// Other buttons leave the last known state alone.
	if (data.button == 0 || data.button == 1)
		rightMouse = data.button == 1;
}

void StoreManager::ActivateMobileZoom()
{
	if (const ItemUI *view = currentItem.Get())
		if (const CardBase *card = StockCard(*view))
			OpenZoom(*card);
}

void StoreManager::SetScrollBar(float value)
{
	if (Engine::Scrollbar *bar = mobileScrollbar.Get())
		bar->Set(value);
}

// --- Buying ----------------------------------------------------------------------------------

void StoreManager::ShowGold()
{
	const BattleManager *bm = Battle();
	Show(currentGoldText, std::to_string(bm ? bm->gold : 0));
}

void StoreManager::Pay(int amount)
{
	// SetGold is given a change and not a new total: a price of 50 is passed as -50.
	if (BattleManager *bm = Battle())
		bm->SetGold(CombatMath::Sub(0, amount), false);
	ShowGold();
}

void StoreManager::BuyItem()
{
	// The button goes off on each press, refused or not, and comes back after the short delay,
	// which keeps a double press from counting twice.
	Interactable(buyButton, false);
	StartRoutine(EnableBuyButton());
	ItemUI *view = currentItem.Get();
	BattleManager *bm = Battle();
	if (!view || !bm)
		return;
	// The cost on the view is compared, not the stored price, so discounts count.
	if (bm->gold < view->cost)
	{
		ShowError();
		Engine::Debug::Log("You don't have enough gold");
		return;
	}
	SessionManager &run = SessionManager::singleton();
	if (view->type == "card")
	{
		const int at = view->index;
		// A card whose index no longer fits the stock is neither sold nor charged.
		if (at < 0 || at >= static_cast<int>(cardsInStock.size()))
			return;
		Trigger(seller, "Happy");
		AudioManager::AM().PostEventAtLocation("SFX_UI_Shop_Item_Buy_Play", GetGameObject());
		if (discountActive)
			bm->AnimateRelicPassiveUsage(VOUCHER);
		const std::shared_ptr<CardBase> card = cardsInStock[static_cast<std::size_t>(at)];
		run.AddCardToSessionDeck(*card);
		// The stock entry and its view leave their lists in the same step, since later code uses
		// one position for both.
		cardsInStock.erase(cardsInStock.begin() + at);
		std::erase_if(cardsUI, [view](const Engine::Ref<ItemUI> &ref) { return ref.Get() == view; });
		// The others are renumbered at once, so a quick next buy gets the card its view shows.
		for (std::size_t i = 0; i < cardsUI.size(); ++i)
			if (ItemUI *other = cardsUI[i].Get())
				other->index = static_cast<int>(i);
		const int price = view->cost;
		// Marks the view as sold. Its object stays in the panel during the animation, and Renumber
		// passes over it because of the -1.
		view->index = -1;
		StartRoutine(SellView(*view, true, nullptr));
		Pay(price);
		// With no current item, further presses buy nothing until a new selection is made.
		currentItem = {};
		// The voucher's prices last for one card purchase. Then the remaining cards return to
		// their stored prices and a new random discount is rolled on them, in that order, so the
		// roll starts from full prices.
		if (discountApplied)
		{
			VoucherReset();
			RandomDiscount();
			discountApplied = false;
		}
		return;
	}

	const int at = view->index;
	if (at < 0 || at >= static_cast<int>(relicsInStock.size()))
		return;
	Trigger(seller, "Happy");
	AudioManager::AM().PostEventAtLocation("SFX_UI_Shop_Item_Buy_Play", GetGameObject());
	// This copy of the pointer keeps the relic alive after its stock entry is erased; the name is
	// still read below.
	const std::shared_ptr<RelicHolder> relic = relicsInStock[static_cast<std::size_t>(at)];
	// The run keeps the relic; its icon joins the HUD's bar at the purchase.
	bm->AddRelic(run.KeepRelicCopy(*relic));
	relicsInStock.erase(relicsInStock.begin() + at);
	std::erase_if(relicsUI, [view](const Engine::Ref<ItemUI> &ref) { return ref.Get() == view; });
	for (std::size_t i = 0; i < relicsUI.size(); ++i)
		if (ItemUI *other = relicsUI[i].Get())
			other->index = static_cast<int>(i);
	const int price = view->cost;
	view->index = -1;
	StartRoutine(SellView(*view, false, relic));
	Pay(price);
	currentItem = {};
	// A voucher works on the cards already on display. Those with a random discount get their
	// stored price back first, otherwise both reductions would stack.
	if (relic->name == VOUCHER)
	{
		for (const std::shared_ptr<CardBase> &card : cardsWithDiscount)
		{
			const auto it = std::find(cardsInStock.begin(), cardsInStock.end(), card);
			// A card sold since it was discounted is no longer in stock and is skipped.
			if (it == cardsInStock.end())
				continue;
			const std::size_t index = static_cast<std::size_t>(it - cardsInStock.begin());
			if (index < cardsUI.size())
				if (ItemUI *other = cardsUI[index].Get())
				{
					other->SetCost(card->storeCardCost);
					other->SetBadge(-1);
				}
		}
		VoucherDiscount();
		discountActive = true;
	}
}

Engine::Routine StoreManager::EnableBuyButton()
{
	co_await Engine::Wait(BUY_BUTTON_BACK);
	Interactable(buyButton, true);
}

Engine::Routine StoreManager::SellView(Engine::Ref<ItemUI> view, bool cards, std::shared_ptr<RelicHolder>)
{
	Engine::GameObject *holder = nullptr;
	// The whole item is animated and destroyed: the view's parent object if one is set, else the
	// view's own object.
	if (ItemUI *v = view.Get())
		holder = v->parent ? v->parent.Get() : &v->GetGameObject();
	// Kept as a Ref and asked again after the wait, because the object may be gone by then.
	const Engine::Ref<Engine::GameObject> held = holder ? Engine::Ref<Engine::GameObject>(*holder) : Engine::Ref<Engine::GameObject>();
	if (Engine::GameObject *h = held.Get())
		if (Engine::Animator *animator = h->GetComponent<Engine::Animator>())
			animator->SetTrigger("Buy");
	co_await Engine::Wait(SALE_DELAY);
	if (Engine::GameObject *h = held.Get())
	{
		// Detached first, so the panel no longer counts it as a child, whenever the destruction
		// itself takes effect.
		h->GetTransform().SetParent(nullptr);
		Engine::Destroy(*h);
	}
	co_await Engine::Wait(RENUMBER_DELAY);
	// Numbering comes before the default selection, which looks up the stock through the index of
	// the view it picks.
	Renumber(cards);
	if (cards)
		DefaultCardSelection();
	else
		DefaultRelicSelection();
}

void StoreManager::Renumber(bool cards)
{
	Engine::Transform *panel = cards ? CardHolder() : itemsPanel.Get();
	if (!panel)
		return;
	int position = 0;
	// Remaining views are numbered in panel order and sold ones skipped: indexes 0, -1, 2 become
	// 0, -1, 1.
	for (std::size_t i = 0; i < panel->ChildCount(); ++i)
		if (ItemUI *view = ViewOf(*panel->GetChild(i)); view && view->index >= 0)
			view->index = position++;
}

// --- Errors ----------------------------------------------------------------------------------

void StoreManager::ShowError()
{
	Engine::SetActive(errorPanel, true);
	AudioManager::AM().PostEventAtLocation("Battle_Not_Enough_Points_Play", GetGameObject());
	// The earlier timer is stopped, or it would hide the new message too soon. Errors at 0 and 0.5
	// seconds keep the panel up until 1.2 seconds.
	StopRoutine(errorRoutine);
	errorRoutine = StartRoutine(HideError());
}

Engine::Routine StoreManager::HideError()
{
	co_await Engine::Wait(ERROR_SECONDS);
	Engine::SetActive(errorPanel, false);
}

// --- Card removal ----------------------------------------------------------------------------

void StoreManager::CardRemovalService()
{
	BattleManager *bm = Battle();
	// The list is not built unless the gold covers a removal; ConfirmRemoval checks again, as the
	// gold may change while the list is open.
	if (!bm || bm->gold < removalCost)
	{
		ShowError();
		return;
	}
	Engine::RectTransform *content = cardRemovalContent.Get();
	// Old faces are removed from last to first, so the remaining child indexes hold even if a
	// child leaves the panel at once.
	if (content)
		for (std::size_t i = content->GetTransform().ChildCount(); i > 0; --i)
			Engine::Destroy(content->GetTransform().GetChild(i - 1)->GetGameObject());
	// The index of each face points into this list, so both are renewed together.
	sessionDeck = SessionManager::singleton().GetDeck();
	// Only the height follows the number of cards; the width is kept.
	if (content)
		content->SetSizeDelta({content->sizeDelta().x, ShopRules::RemovalListHeight(static_cast<int>(sessionDeck.size()))});
	for (std::size_t i = 0; i < sessionDeck.size() && removalCard.IsSet(); ++i)
	{
		Engine::GameObject &made = Engine::Instantiate(removalCard, content ? &content->GetTransform() : nullptr);
		if (UIRewards *face = made.GetComponentInChildren<UIRewards>())
		{
			face->store = *this;
			face->index = static_cast<int>(i);
			LoadCardFace(*sessionDeck[i], *face);
		}
	}
	// Stays off while the list is open; CloseCardRemovalService turns it on again.
	if (UIManager *hud = bm->userInterface.Get())
		hud->SetDeckTopButton(false);
	Engine::SetActive(cardRemovalPanel, true);
}

void StoreManager::SelectCard(UIRewards &view)
{
	if (view.index < 0 || view.index >= static_cast<int>(sessionDeck.size()))
		return;
	const CardBase &card = *sessionDeck[static_cast<std::size_t>(view.index)];
	// A secondary press only looks at the card and leaves any earlier choice in place.
	if (rightMouse)
	{
		OpenZoom(card);
		return;
	}
	Engine::SetActive(confirmationPanel, true);
	if (UIRewards *face = selectedCard.Get())
		LoadCardFace(card, *face);
	// Only the choice is recorded here. Nothing is removed or paid before ConfirmRemoval.
	cardRemovalIndex = view.index;
}

void StoreManager::CancelRemoval()
{
	// An index of -1 makes a later ConfirmRemoval return without effect.
	cardRemovalIndex = -1;
}

void StoreManager::ConfirmRemoval()
{
	BattleManager *bm = Battle();
	// A stale or repeated confirmation, or one the gold no longer covers, removes nothing.
	if (!bm || cardRemovalIndex < 0 || cardRemovalIndex >= static_cast<int>(sessionDeck.size()) || bm->gold < removalCost)
		return;
	SessionManager &run = SessionManager::singleton();
	Engine::SetActive(destructionVfx, true);
	run.RemoveCardToSessionDeck(*sessionDeck[static_cast<std::size_t>(cardRemovalIndex)]);
	Pay(removalCost);
	run.removalCost = CombatMath::Add(removalCost, removalCostVariant);
	Show(removalCostText, std::to_string(run.removalCost));
	// Cleared at once, so another press during the effect cannot remove and charge a second time.
	cardRemovalIndex = -1;
	// The chosen card is hidden while the destruction effect plays, and FinishRemoval shows it
	// again for the next use.
	if (UIRewards *face = selectedCard.Get())
		face->GetGameObject().SetActive(false);
	StartRoutine(FinishRemoval());
}

Engine::Routine StoreManager::FinishRemoval()
{
	co_await Engine::Wait(REMOVAL_SECONDS);
	Engine::SetActive(destructionVfx, false);
	Engine::SetActive(confirmationPanel, false);
	if (UIRewards *face = selectedCard.Get())
		face->GetGameObject().SetActive(true);
	CardRemovalService();
	// The call above can open the panel again after rebuilding the list, so hiding it has to come
	// last.
	Engine::SetActive(cardRemovalPanel, false);
}

void StoreManager::CloseCardRemovalService()
{
	if (BattleManager *bm = Battle())
		if (UIManager *hud = bm->userInterface.Get())
			hud->SetDeckTopButton(true);
	Engine::SetActive(cardRemovalPanel, false);
}

// --- Closing ---------------------------------------------------------------------------------

void StoreManager::CloseShopPanel()
{
	Trigger(seller, "Angry");
	Interactable(cardsButton, true);
	Engine::SetActive(merchant, true);
	BattleManager *bm = Battle();
	if (UIManager *hud = bm ? bm->userInterface.Get() : nullptr)
		if (hud->seller)
			hud->seller->GetGameObject().SetActive(false);
	Engine::SetActive(shopPanel, false);
	Engine::SetActive(backShopPanel, false);
	Engine::SetActive(shopEnvironment, false);
	Engine::SetActive(initialPanel, true);
	// Lets Update react to a press on the stall again, so the shop can be reopened with the same
	// stock.
	shopOpen = false;
}

void StoreManager::CloseShop()
{
	Engine::SetActive(merchant, false);
	SessionManager::singleton().UnloadShop();
	// The node's scenery goes with the shop, or the stall stands behind the nodes that follow.
	if (BattleManager *bm = BattleManager::singleton.Get())
		Engine::SetActive(bm->Merchant, false);
}

} // namespace Rivo
