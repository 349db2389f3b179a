/*
 * Builds the whole shop in code, ready for StoreManager to run. Register files Build under the
 * scene's name; Build then makes the merchant figure, the canvas, the manager and each panel, and
 * ends by handing the manager its parts. Controls reach the manager through a weak Ref, so they
 * are made after it, while its fields stay unset until the end of Build. The panels start hidden
 * except for the merchant view. Item and removal cards are templates, registered by path with the
 * three builder methods.
 */
#include "scenes/ShopScene.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "engine/Collider2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/ItemUI.h"
#include "run/StoreManager.h"
#include "scenes/CardInputLayout.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using Engine::Vector3;
using MenuParts::BLOOD;
using MenuParts::BONE;
using MenuParts::GOLD;
using MenuParts::INK;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Eight cards fill four columns and two rows: 4 x 250 + 3 x 50 = 1150 of the grid's 1300 in width,
// 2 x 370 + 16 = 756 of its 760 in height. A larger cell or gap overflows the grid.
constexpr Vector2 CARD_CELL{250, 370};
constexpr float CARD_SCALE = 0.8f;
// Three columns and two rows for six relics: 3 x 300 + 2 x 60 = 1020 wide and 2 x 250 + 60 = 560
// high, inside 1300 by 600.
constexpr Vector2 RELIC_CELL{300, 250};
constexpr Vector2 REMOVAL_CELL{340, 550};
constexpr float REMOVAL_SCALE = 1.3f;
constexpr Vector3 MERCHANT_AT{3.5f, -0.6f, 0};
constexpr float MERCHANT_SCALE = 1.9f;
constexpr int MERCHANT_ORDER = 40; // over the battle's scenery and its shade
const Color WOOD = *Color::Parse("#3A2417");
const Color BADGE_RED = *Color::Parse("#B8322A");

// Gives the template of a path, made at most once: the shop can be built again in the same run,
// and a second build finds the template of the first and ignores the builder passed in.
const Engine::Template &Registered(std::string_view path, void (*build)(GameObject &))
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(path))
		return *made;
	return Engine::Template::Register(std::string(path), build);
}

// Turns a StoreManager method without arguments into a button callback. It holds the weak Ref and
// not a plain pointer, so a click that comes after the manager is gone does nothing.
std::function<void()> On(const Ref<StoreManager> &store, void (StoreManager::*action)())
{
	return [store, action]
	{
		if (StoreManager *manager = store.Get())
			(manager->*action)();
	};
}

// The selection frame behind an item.
GameObject &Highlight(GameObject &root, Vector2 size, const char *name, Color color)
{
	GameObject &frame = Element(root, name, {0.5f, 0.5f}, {0, 0}, size);
	frame.AddComponent<Engine::Image>(
	    [color](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = color;
		    // The frame is decoration: it must not take the pointer from what lies under it.
		    image.raycastTarget = false;
	    });
	// First among the siblings means drawn behind them, also behind those added before this call.
	frame.GetTransform().SetSiblingIndex(0);
	return frame;
}

// A price: the coins icon and the amount.
Engine::Text &Price(GameObject &parent, const char *name, Vector2 position, float size)
{
	// Every measure follows from size, so one number scales the whole price. For 34 the coins span
	// x -44.2 to -10.2 and the amount starts at 37.4 - 44.2 = -6.8, which leaves a gap of a tenth
	// of the size.
	GameObject &row = Element(parent, name, {0.5f, 0.5f}, position, {size * 4, size * 1.3f});
	MenuParts::Picture(row, "Coins", SpriteAt("Icons/two-coins"), {-size * 0.8f, 0}, {size, size}, GOLD);
	return MenuParts::Text(row, "Amount", "0", false, "number", size, BONE, {size * 1.1f, 0}, {size * 2.6f, size * 1.2f},
	                       Engine::TextAnchor::MiddleLeft);
}

// The badge of a discount, with its percentage in its first child.
GameObject &Badge(GameObject &parent, Vector2 position)
{
	GameObject &badge = Element(parent, "Discount", {0.5f, 0.5f}, position, {96, 96});
	badge.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		    image.color = BADGE_RED;
		    image.raycastTarget = false;
	    });
	MenuParts::Text(badge, "Percent", "", false, "number", 30, Color::White(), {0, 0}, {90, 50});
	// Hidden at first, so an item shows no badge until its discount is switched on.
	badge.SetActive(false);
	return badge;
}

// A face-up card with the reward widget over the preview's labels.
UIRewards &CardFace(GameObject &parent, float scale, Vector2 position)
{
	// The face is a copy of the card preview used by the card input, so the shop's cards share its
	// look and a change to that preview shows here too.
	GameObject &card = Instantiate(CardInputLayout::Preview(), &parent.GetTransform());
	card.GetTransform().SetLocalScale(Vector3(scale, scale, 1));
	card.GetComponent<Engine::RectTransform>()->SetAnchoredPosition(position);
	CardHook *hook = card.GetComponent<CardHook>();
	return card.AddComponent<UIRewards>(
	    [hook](UIRewards &face)
	    {
		    // A preview without a CardHook still gives a card, but its UIRewards keeps its label
		    // fields as they were.
		    if (!hook)
			    return;
		    // The widget writes into the labels the preview already has; no second set of texts is
		    // made.
		    face.cardName = hook->UIcardName;
		    face.cardCost = hook->UIcardCost;
		    face.cardDesc = hook->UIcardDesc;
		    face.cardType = hook->UIcardType;
		    face.card = hook->UIrenderer;
	    });
}

// The item takes the picker's ray on the overlay canvas.
void Pickable(GameObject &root, Vector2 size)
{
	// The layer and the collider go together: the manager's relicLayer mask holds this layer, for
	// relics and cards alike, and the box gives the ray something to hit. An item root without
	// either is not found by that mask.
	root.SetLayer(ShopScene::ITEMS_LAYER);
	root.AddComponent<Engine::BoxCollider2D>([size](Engine::BoxCollider2D &box) { box.size = size; });
}

GameObject &Grid(GameObject &parent, const char *name, Vector2 position, Vector2 size, Vector2 cell, Vector2 spacing,
                 int columns)
{
	GameObject &grid = Element(parent, name, {0.5f, 0.5f}, position, size);
	grid.AddComponent<Engine::GridLayoutGroup>(
	    [&](Engine::GridLayoutGroup &layout)
	    {
		    layout.cellSize = cell;
		    layout.cellSpacing = spacing;
		    layout.constraint = Engine::GridConstraint::FixedColumnCount;
		    layout.constraintCount = columns;
		    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
	    });
	return grid;
}

// An item's cell: its two highlights, the collider the picker's ray hits, and the view itself.
ItemUI &ItemView(GameObject &root, Vector2 cell)
{
	// The RectTransform comes first, as the frames and everything the builders add later are laid
	// out inside it.
	root.AddComponent<Engine::RectTransform>().SetSizeDelta(cell);
	GameObject &selected = Highlight(root, cell, "Selected", Color(1, 0.85f, 0.4f, 0.7f));
	selected.SetActive(false);
	GameObject &nonSelected = Highlight(root, cell, "Not Selected", Color(0.1f, 0.06f, 0.04f, 0.5f));
	// Highlight put this frame at index 0 and pushed the selected one to 1; moving it to 1 brings
	// the selected one back to 0. Both stay behind the picture and the price, which are added
	// later.
	nonSelected.GetTransform().SetSiblingIndex(1);
	Pickable(root, cell);
	return root.AddComponent<ItemUI>(
	    [&](ItemUI &view)
	    {
		    view.selected = selected;
		    view.nonSelected = nonSelected;
		    // The view keeps its own root as parent, next to the two frames that show whether it
		    // is selected.
		    view.parent = root;
	    });
}

} // namespace

void ShopScene::Register()
{
	// Passes the function itself and does not call it: no object of the shop is made here.
	Engine::SceneManager::RegisterScene(std::string(NAME), &ShopScene::Build);
}

// Builds one card for sale. ItemView must run first, for the root's rectangle and the frames
// behind; the badge comes last to lie over the card. The view gets a discount badge but no image,
// since the card face shows the picture.
void ShopScene::BuildCardItem(GameObject &root)
{
	ItemUI &view = ItemView(root, CARD_CELL);
	CardFace(root, CARD_SCALE, {0, 25});
	view.costText = Price(root, "Price", {0, -158}, 34);
	// Overhangs the cell's corner: 95 + 48 = 143 against a half width of 125, and 150 + 48 = 198
	// against a half height of 185.
	view.discount = Badge(root, {95, 150});
}

// Builds one relic for sale, the counterpart of the card item: here the view gets an image and no
// discount badge, so code that handles both kinds has to allow for either being unset.
void ShopScene::BuildRelicItem(GameObject &root)
{
	ItemUI &view = ItemView(root, RELIC_CELL);
	Engine::Image &icon = MenuParts::Picture(root, "Icon", nullptr, {0, 25}, {140, 140}, BONE);
	// Keeps a picture that is not square in proportion inside the 140 by 140 box.
	icon.preserveAspect = true;
	view.image = icon;
	view.costText = Price(root, "Price", {0, -90}, 36);
}

// Builds one card of the removal list. It has no ItemUI, frames or collider: a click reaches it
// through the canvas and an EventTrigger, not through the picker's ray.
void ShopScene::BuildRemovalCard(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta(REMOVAL_CELL);
	UIRewards &face = CardFace(root, REMOVAL_SCALE, {0, 0});
	// The trigger sits on the face, so its image has to accept the pointer for a click to arrive.
	if (Engine::Image *picture = face.GetGameObject().GetComponent<Engine::Image>())
		picture->raycastTarget = true;
	const Ref<UIRewards> bound(face);
	face.GetGameObject().AddComponent<Engine::EventTrigger>().Add(Engine::EventTriggerType::PointerClick,
	                                                              [bound](Engine::PointerEventData &data)
	                                                              {
		                                                              UIRewards *view = bound.Get();
		                                                              // The store is not set in this builder; whoever
		                                                              // fills the list sets it on the card. Until then a
		                                                              // click is ignored.
		                                                              StoreManager *store = view ? view->store.Get() : nullptr;
		                                                              if (!store)
			                                                              return;
		                                                              // The click data goes first, so the manager knows
		                                                              // which button was pressed before the card is
		                                                              // selected.
		                                                              store->OnPointerClick(data);
		                                                              store->SelectCard(*view);
	                                                              });
}

// Builds the scene from back to front: siblings made later on the canvas lie over earlier ones, so
// moving a block also changes what covers what. The manager has to exist before the first button,
// and its fields are filled once all the parts do.
void ShopScene::Build()
{
	SceneParts::AudioManagerFirst();
	Engine::Layers::SetLayerName(STORE_LAYER, "Store");
	Engine::Layers::SetLayerName(ITEMS_LAYER, "ShopItems");

	// The merchant figure stands in the battle's world where the enemies would.
	GameObject &merchant = GameObject::Create("Merchant");
	// The collider and the pick layer stay on this object and the sprite goes on a child, so the
	// figure can be drawn whatever the layer mask of the cameras.
	merchant.SetLayer(STORE_LAYER);
	merchant.GetTransform().SetPosition(MERCHANT_AT);
	merchant.GetTransform().SetLocalScale(Vector3(MERCHANT_SCALE, MERCHANT_SCALE, 1));
	// The picture on its own child: cameras may not draw the pick layer.
	GameObject &picture = GameObject::Create("Picture", merchant);
	picture.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Icons/hooded-figure");
		    r.color = *Color::Parse("#E8C77A");
		    r.sortingOrder = MERCHANT_ORDER;
	    });
	const Engine::Sprite *figure = SpriteAt("Icons/hooded-figure");
	// Unscaled size, as the object's own scale enlarges picture and box together. Without the
	// sprite the box falls back to 2.56, about 4.9 units a side after the scale of 1.9, so the
	// merchant can still be pressed.
	const Vector2 bounds = figure ? figure->WorldSize() : Vector2{2.56f, 2.56f};
	merchant.AddComponent<Engine::BoxCollider2D>([bounds](Engine::BoxCollider2D &box) { box.size = bounds; });

	GameObject &canvas = GameObject::Create("Shop Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	Engine::Canvas &shopCanvas = canvas.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &c)
	    {
		    // Elements anchored at the centre count from the middle of this field: x from -960 to
		    // 960, y from -540 to 540.
		    c.referenceResolution = {1920, 1080};
		    c.matchWidthOrHeight = 0;
		    c.overrideSorting = true;
	    });

	// A direct child of the canvas, outside the panels, so hiding any of them does not switch the
	// manager off.
	GameObject &storeObject = GameObject::Create("Store Manager", canvas);
	LocalizationUtility &localization = storeObject.AddComponent<LocalizationUtility>();
	StoreManager &store = storeObject.AddComponent<StoreManager>();
	const Ref<StoreManager> bound(store);

	// The merchant view: a hint and the way out.
	GameObject &initial = Element(canvas, "Merchant View", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	MenuParts::Text(initial, "Hint", "L_Shop_PressMerchant", true, "heading", 44, GOLD, {0, 300}, {1200, 80});
	MenuParts::Button(initial, "Leave", "L_Shop_Leave", {700, -420}, {320, 96}, On(bound, &StoreManager::CloseShop), 40);

	// Behind the shop: a dim field that also reports which button clicked.
	GameObject &back = MenuParts::Cover(canvas, "Shop Back", Color(0.02f, 0.01f, 0.01f, 0.78f));
	back.AddComponent<Engine::EventTrigger>().Add(Engine::EventTriggerType::PointerClick,
	                                              [bound](Engine::PointerEventData &data)
	                                              {
		                                              if (StoreManager *s = bound.Get())
			                                              s->OnPointerClick(data);
	                                              });
	// The dim field, the environment and the shop panel are three siblings, each switched by its
	// own field of the manager.
	back.SetActive(false);
	GameObject &environment = MenuParts::Panel(canvas, "Shop Environment", {-250, -30}, {1340, 900}, Color(0.86f, 0.8f, 0.72f, 1));
	// Lets a press on the empty panel fall through to the dim field behind, which passes the click
	// on to the manager.
	environment.GetComponent<Engine::Image>()->raycastTarget = false;
	environment.SetActive(false);

	GameObject &shop = Element(canvas, "Shop Panel", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	MenuParts::Text(shop, "Title", "L_Shop_Title", true, "title", 72, GOLD, {-300, 470}, {800, 100});
	Engine::Text &gold = Price(shop, "Gold", {300, 470}, 52);
	// The tabs span x -750 to -450 and -430 to -130; the removal row to their right begins at
	// -120, so a wider tab runs into it.
	Engine::Button &relicsTab = MenuParts::Button(shop, "Relics", "L_Shop_Relics", {-600, 360}, {300, 84},
	                                              On(bound, &StoreManager::RelicsPanelButton), 36);
	Engine::Button &cardsTab = MenuParts::Button(shop, "Cards", "L_Shop_Cards", {-280, 360}, {300, 84},
	                                             On(bound, &StoreManager::CardsPanelButton), 36);

	// The relics tab and the cards tab share the middle.
	GameObject &relicsView = Element(shop, "Relics View", {0.5f, 0.5f}, {-250, -80}, {1300, 720});
	GameObject &relicGrid = Grid(relicsView, "Relic Items", {0, 0}, {1300, 600}, RELIC_CELL, {60, 60}, 3);
	GameObject &cardsView = Element(shop, "Cards View", {0.5f, 0.5f}, {-250, -80}, {1300, 720});
	GameObject &cardGrid = Grid(cardsView, "Card Items", {0, 0}, {1300, 760}, CARD_CELL, {50, 16}, 4);
	// The relics tab is the one that shows first; both views lie on the same spot, so one of them
	// has to be off.
	cardsView.SetActive(false);

	// The selected item, under the seller's word, with a gap to the middle panel.
	GameObject &preview = MenuParts::Panel(shop, "Preview", {695, 20}, {490, 860}, Color(1, 1, 1, 0.96f));
	// The preview spans x 450 to 940, which leaves 30 units to the middle panel's edge at 420.
	preview.GetComponent<Engine::Image>()->raycastTarget = false;
	Engine::Image &previewImage = MenuParts::Picture(preview, "Picture", nullptr, {0, 290}, {170, 170}, BONE);
	previewImage.preserveAspect = true;
	Engine::Text &previewName = MenuParts::Text(preview, "Name", "", false, "heading", 40, GOLD, {0, 170}, {480, 60});
	Engine::Text &previewDescription = MenuParts::Text(preview, "Description", "", false, "body", 26, BONE, {0, 20},
	                                                   {460, 220}, Engine::TextAnchor::UpperLeft);
	Engine::Text &previewStory = MenuParts::Text(preview, "Story", "", false, "body", 22, *Color::Parse("#C8A27A"), {0, -150},
	                                             {460, 110}, Engine::TextAnchor::UpperLeft);
	Engine::Text &previewCost = Price(preview, "Price", {-110, -300}, 48);
	Engine::Button &buy =
	    MenuParts::Button(preview, "Buy", "L_Shop_Buy", {130, -300}, {220, 92}, On(bound, &StoreManager::BuyItem), 40);
	MenuParts::Button(preview, "Zoom", "L_Shop_Zoom", {130, -200}, {220, 70}, On(bound, &StoreManager::ActivateMobileZoom), 28);
	// A label of one unit that is hidden at once: it gives the manager's cardCost a text, while
	// the visible price is previewCost.
	Engine::Text &cardCost = MenuParts::Text(preview, "Card Cost", "", false, "number", 1, INK, {0, 0}, {1, 1});
	cardCost.GetGameObject().SetActive(false);

	// The removal service and the ways back.
	GameObject &removalRow = Element(shop, "Removal Row", {0.5f, 0.5f}, {160, 360}, {560, 90});
	MenuParts::Button(removalRow, "Card Removal", "L_Shop_Removal", {-60, 0}, {380, 84},
	                  On(bound, &StoreManager::CardRemovalService), 30);
	Engine::Text &removalCost = Price(removalRow, "Removal Price", {200, 0}, 38);
	// Both under the preview's column, clear of the middle panel's corner (it ends at x 420).
	MenuParts::Button(shop, "Back", "L_Shop_Back", {570, -480}, {240, 84}, On(bound, &StoreManager::CloseShopPanel), 34);
	MenuParts::Button(shop, "Leave", "L_Shop_Leave", {820, -480}, {240, 84}, On(bound, &StoreManager::CloseShop), 34);
	shop.SetActive(false);

	// The removal list over everything, and its confirmation.
	GameObject &removal = MenuParts::Cover(canvas, "Card Removal Panel");
	MenuParts::Text(removal, "Title", "L_Shop_RemovalTitle", true, "title", 60, GOLD, {0, 470}, {1400, 90});
	GameObject &viewport = Element(removal, "Deck", {0.5f, 0.5f}, {0, -10}, {1800, 820});
	// Cuts off the rows that scroll past the edges of the list.
	viewport.AddComponent<Engine::RectMask2D>();
	viewport.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    // Practically invisible, yet still an image that takes the pointer, so the list can
		    // also be dragged by the gaps between cards.
		    image.color = Color(0, 0, 0, 0.001f);
		    image.raycastTarget = true;
	    });
	GameObject &content = GameObject::Create("Content", viewport);
	Engine::RectTransform &contentRect = content.AddComponent<Engine::RectTransform>();
	// Stretched over the viewport's width and hung from its top edge; with the pivot at the top,
	// added height extends downwards and the first row stays in place.
	contentRect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &grid)
	    {
		    grid.cellSize = REMOVAL_CELL;
		    grid.constraint = Engine::GridConstraint::FixedColumnCount;
		    // Five columns without gaps take 5 x 340 = 1700 of the 1800 units, which is why no
		    // sideways scrolling is needed. In height the viewport shows about one and a half rows
		    // of 550.
		    grid.constraintCount = 5;
		    grid.childAlignment = Engine::TextAnchor::UpperCenter;
	    });
	viewport.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &scroll)
	    {
		    scroll.content = contentRect;
		    scroll.horizontal = false;
		    scroll.scrollSensitivity = 40.0f;
	    });
	MenuParts::Button(removal, "Close Removal", "L_Ui_Close", {0, -480}, {300, 84},
	                  On(bound, &StoreManager::CloseCardRemovalService), 34);
	removal.SetActive(false);

	// Made after the removal list, so it covers the list it was opened from.
	GameObject &confirmation = MenuParts::Cover(canvas, "Removal Confirmation");
	MenuParts::Text(confirmation, "Question", "L_Shop_RemoveQuestion", true, "heading", 48, GOLD, {0, 400}, {1400, 80});
	UIRewards &selectedCard = CardFace(confirmation, 1.4f, {0, 40});
	// Lies on the same spot as the selected card and is made after it, so it appears over the card
	// when switched on.
	GameObject &destruction = MenuParts::Picture(confirmation, "Destruction", SpriteAt("Icons/sell-card"), {0, 40}, {420, 420}, BLOOD)
	                              .GetGameObject();
	destruction.SetActive(false);
	// Makes the callback of either button. close(true) calls ConfirmRemoval and leaves the panel
	// to it; close(false) calls CancelRemoval and then hides the panel here.
	const auto close = [bound](bool confirm)
	{
		return [bound, confirm]
		{
			StoreManager *s = bound.Get();
			if (!s)
				return;
			if (confirm)
				s->ConfirmRemoval();
			else
			{
				s->CancelRemoval();
				Engine::SetActive(s->confirmationPanel, false);
			}
		};
	};
	MenuParts::Button(confirmation, "Confirm Removal", "L_Shop_RemoveConfirm", {180, -380}, {300, 92}, close(true), 36);
	MenuParts::Button(confirmation, "Cancel Removal", "L_Shop_RemoveCancel", {-180, -380}, {300, 92}, close(false), 36);
	confirmation.SetActive(false);

	// The error box, over everything.
	GameObject &error = MenuParts::Panel(canvas, "Error Box", {0, 0}, {900, 200});
	// An opaque ground 10 units smaller than the box on each side, moved behind its other children
	// so the message stays readable over whatever is open.
	MenuParts::Picture(error, "Ground", nullptr, {0, 0}, {880, 180}, Color(0.09f, 0.05f, 0.04f, 1)).GetTransform().SetSiblingIndex(0);
	MenuParts::Text(error, "Message", "L_Shop_NotEnoughGold", true, "heading", 40, BLOOD, {0, 0}, {840, 160});
	error.SetActive(false);

	// The manager takes bit masks, not layer numbers: layer 14 becomes 1 << 14 = 16384 and layer
	// 15 becomes 32768.
	store.storeLayer = 1u << STORE_LAYER;
	store.relicLayer = 1u << ITEMS_LAYER;
	store.shopPanel = shop;
	store.backShopPanel = back;
	store.shopEnvironment = environment;
	store.initialPanel = initial;
	store.merchant = merchant;
	store.currentGoldText = gold;
	store.previewImage = previewImage;
	store.previewCost = previewCost;
	store.previewName = previewName;
	store.previewDescription = previewDescription;
	store.previewStory = previewStory;
	store.cardCost = cardCost;
	// The three templates are registered here at the latest, so the manager has them as soon as it
	// fills a list.
	store.removalCard = Registered(REMOVAL_CARD, &ShopScene::BuildRemovalCard);
	store.confirmationPanel = confirmation;
	// The face in the confirmation, not the preview panel beside the items.
	store.selectedCard = selectedCard;
	store.cardRemovalPanel = removal;
	store.cardRemovalContent = contentRect;
	store.removalCostText = removalCost;
	store.uncommonItem = 1;
	store.rareItem = 2;
	// Tied to the grids: 8 cards make two rows of four and 6 relics two rows of three. A third row
	// would not fit either grid.
	store.cardsToSell = 8;
	store.relicsToSell = 6;
	store.relicItem = Registered(RELIC_ITEM, &ShopScene::BuildRelicItem);
	// The relics' grid, in spite of the general name; the cards have cardsPanel.
	store.itemsPanel = relicGrid.GetTransform();
	store.cardItem = Registered(CARD_ITEM, &ShopScene::BuildCardItem);
	store.cardsPanel = cardGrid.GetTransform();
	store.buyButton = buy;
	store.destructionVfx = destruction;
	store.errorPanel = error;
	store.shopCanvas = shopCanvas;
	store.localization = localization;
	store.relicsView = relicsView;
	store.cardsView = cardsView;
	store.relicsButton = relicsTab;
	store.cardsButton = cardsTab;
}

} // namespace Rivo
