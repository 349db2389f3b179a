#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scrollbar;
class Sprite;
class Text;
class Transform;
struct PointerEventData;
} // namespace Engine

namespace Rivo
{

class BattleManager;
class CardBase;
class ItemUI;
class LocalizationUtility;
class RelicHolder;
class UIRewards;

// The merchant of a merchant node, the scene "shop" over the battle scene: a stock of cards and
// relics drawn from the run's pools with a discount roll, a card removal service, all paid with
// the battle's gold. Pressing the merchant figure opens the shop; leaving returns to the map.
class StoreManager : public Engine::Component
{
public:
	static constexpr const char *SCENE = "Shop";

	// Bound to the shop's controls.
	void BuyItem();
	void CloseShopPanel();
	void CloseShop();
	void RelicsPanelButton();
	void CardsPanelButton();
	void NextPanel();
	void CardRemovalService();
	void CloseCardRemovalService();
	void SelectCard(UIRewards &view);
	void CancelRemoval();
	void ConfirmRemoval();
	void ActivateMobileZoom();
	// The click notification of the shop panels: which button was used last.
	void OnPointerClick(const Engine::PointerEventData &data);
	void SetScrollBar(float value);

	// The merchant was pressed: the shop panels open (unless a HUD panel is open).
	void OpenShop();
	// Preview and selection of an item view (what a press on it does).
	void PickItem(ItemUI &view);
	// The face of a card view: name, cost, description, type, picture.
	void LoadCardFace(const CardBase &card, UIRewards &view);

	// The stock card or relic a view stands for (null when the index is stale).
	CardBase *StockCard(const ItemUI &view) const;
	RelicHolder *StockRelic(const ItemUI &view) const;

	// Authored (scene references and data).
	std::uint32_t storeLayer = 0; // layer masks: the merchant figure, the item views
	std::uint32_t relicLayer = 0;
	Engine::Ref<Engine::GameObject> shopPanel;
	Engine::Ref<Engine::GameObject> backShopPanel;
	Engine::Ref<Engine::GameObject> shopEnvironment;
	Engine::Ref<Engine::GameObject> initialPanel;
	Engine::Ref<Engine::GameObject> merchant; // the merchant figure that opens the shop
	Engine::Ref<Engine::Text> currentGoldText;
	Engine::Ref<Engine::Animator> shopAnimator;
	Engine::Ref<Engine::Animator> furnitureAnimator;
	Engine::Ref<Engine::Animator> seller;
	Engine::Ref<Engine::Image> previewImage;
	Engine::Ref<Engine::Text> previewCost;
	Engine::Ref<Engine::Text> previewName;
	Engine::Ref<Engine::Text> previewDescription;
	Engine::Ref<Engine::Text> previewStory;
	Engine::Ref<Engine::Text> cardCost;
	Engine::Template removalCard;
	Engine::Ref<Engine::GameObject> confirmationPanel;
	Engine::Ref<UIRewards> selectedCard;
	Engine::Ref<Engine::GameObject> cardRemovalPanel;
	Engine::Ref<Engine::RectTransform> cardRemovalContent;
	Engine::Ref<Engine::Text> removalCostText;
	int removalCost = 60;
	int removalCostVariant = 10;
	int uncommonItem = 1;
	int rareItem = 2;
	std::vector<std::shared_ptr<CardBase>> rewards;
	std::vector<std::shared_ptr<RelicHolder>> relicRewards;
	int cardsToSell = 8;
	int relicsToSell = 6;
	Engine::Template relicItem;
	Engine::Ref<Engine::Transform> itemsPanel;
	Engine::Template cardItem;
	Engine::Ref<Engine::Transform> cardsPanel;
	Engine::Ref<Engine::Button> buyButton;
	Engine::Ref<Engine::GameObject> destructionVfx;
	Engine::Ref<Engine::GameObject> errorPanel;
	Engine::Ref<Engine::Canvas> shopCanvas;
	Engine::Ref<LocalizationUtility> localization;
	const Engine::Sprite *discountEn = nullptr;
	const Engine::Sprite *discountEs = nullptr;
	Engine::Ref<Engine::GameObject> cardsNormalPanel;
	Engine::Ref<Engine::GameObject> cardsMobilePanel;
	Engine::Ref<Engine::Transform> mobileCardsPanel;
	Engine::Ref<Engine::Scrollbar> mobileScrollbar;
	// What the tab flag "Relic to Cards" shows: the relic views, or the card views.
	Engine::Ref<Engine::GameObject> relicsView;
	Engine::Ref<Engine::GameObject> cardsView;
	Engine::Ref<Engine::Button> relicsButton;
	Engine::Ref<Engine::Animator> relicsBAnimator;
	Engine::Ref<Engine::Button> cardsButton;
	Engine::Ref<Engine::Animator> cardsBAnimator;
	int possibilityOfDiscount = 100;
	int minDiscountRange = 10;
	int maxDiscountRange = 70;
	int numbOfDiscountedCards = 2;

	// State of the visit.
	std::vector<std::shared_ptr<CardBase>> cardsInStock;
	std::vector<std::shared_ptr<RelicHolder>> relicsInStock;
	std::vector<Engine::Ref<ItemUI>> cardsUI;
	std::vector<Engine::Ref<ItemUI>> relicsUI; // the relic views, parallel to relicsInStock
	std::vector<std::shared_ptr<CardBase>> cardsWithDiscount;
	std::vector<std::shared_ptr<CardBase>> sessionDeck;
	Engine::Ref<ItemUI> currentItem;
	bool discountActive = false;
	bool discountApplied = false;
	int cardRemovalIndex = -1;
	bool rightMouse = false;
	bool shopOpen = false; // the merchant was pressed and the shop panels show
	bool relicTab = true;  // "Relic to Cards" false: the relics show

protected:
	void Start() override;
	void Update() override;

private:
	void StockCards();
	void StockRelics();
	void BuildItemViews();
	void DefaultRelicSelection();
	void DefaultCardSelection();
	void RandomDiscount();
	void VoucherDiscount();
	void VoucherReset();
	void ShowGold();
	void ShowError();
	void Preview(ItemUI &view);
	void Select(ItemUI &view);
	void Pay(int amount);
	void SetTabFlag(bool cards);
	void OpenZoom(const CardBase &card);
	// The panel that holds the card views in the layout shown.
	Engine::Transform *CardHolder() const;
	std::string Localized(const std::string &key, const std::string &plain) const;
	void Renumber(bool cards);
	Engine::Routine Reselect(bool cards);
	Engine::Routine EnableBuyButton();
	Engine::Routine SetTabState(Engine::Ref<Engine::Animator> animator, std::string trigger);
	Engine::Routine SellView(Engine::Ref<ItemUI> view, bool cards, std::shared_ptr<RelicHolder> relic);
	Engine::Routine HideError();
	Engine::Routine FinishRemoval();
	Engine::RoutineHandle errorRoutine;
	BattleManager *Battle() const;
};

} // namespace Rivo
