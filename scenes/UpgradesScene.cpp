/*
 * Builds the soul store as a scene over the title: a camera, backdrop and seller in the world, and
 * above them a canvas with the improvement grid, the detail panel, the refund row and an error
 * box. Register ties the scene's name to Build. Build creates the SoulStoreManager before the
 * buttons, which need a reference to it, and hands it the finished widgets at the end. Grid items
 * and their tier pips come from templates made on first use, with BuildItem and BuildPip as their
 * builders.
 */
#include "scenes/UpgradesScene.h"

#include "content/ImprovementHolder.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "run/SoulStoreManager.h"
#include "run/UIUpgradeItem.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"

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
using MenuParts::BONE;
using MenuParts::GOLD;
using SceneParts::Element;
using SceneParts::SpriteAt;

constexpr int CANVAS_ORDER = 20; // over the title's canvas
constexpr Vector2 ITEM_SIZE{290, 250};
const Color SOUL_BLUE = *Color::Parse("#9FD8E8");
const Color PIP_EMPTY = *Color::Parse("#2A1A14");

// Wraps one store method as a click handler. The handler holds a Ref and looks the store up at
// each click, so a click after the store is gone does nothing.
std::function<void()> On(const Ref<SoulStoreManager> &store, void (SoulStoreManager::*action)())
{
	return [store, action]
	{
		if (SoulStoreManager *manager = store.Get())
			(manager->*action)();
	};
}

// A souls amount: the soul icon and the number beside it.
Engine::Text &SoulsAmount(GameObject &parent, const char *name, Vector2 position, float size)
{
	// Everything scales with size. At 30 the row is 150 by 42, the icon is placed at -27 and the
	// number at 36 in a 90-wide box. The number is left-aligned, so it grows away from the icon as
	// digits are added. Only the text is returned, as the icon never changes.
	GameObject &row = Element(parent, name, {0.5f, 0.5f}, position, {size * 5, size * 1.4f});
	MenuParts::Picture(row, "Soul", SpriteAt("Sprites/Icons/Improvements/soul"), {-size * 0.9f, 0}, {size, size}, SOUL_BLUE);
	return MenuParts::Text(row, "Amount", "0", false, "number", size, BONE, {size * 1.2f, 0}, {size * 3, size * 1.3f},
	                       Engine::TextAnchor::MiddleLeft);
}

const Engine::Template &ItemTemplate()
{
	// Looked up first because Build can run many times in a session while the path needs
	// registering once.
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(UpgradesScene::ITEM_TEMPLATE))
		return *made;
	return Engine::Template::Register(std::string(UpgradesScene::ITEM_TEMPLATE), &UpgradesScene::BuildItem);
}

const Engine::Template &PipTemplate()
{
	// Same lookup as for the item; it is reached from BuildItem, when an item needs its pips.
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(UpgradesScene::PIP_TEMPLATE))
		return *made;
	return Engine::Template::Register(std::string(UpgradesScene::PIP_TEMPLATE), &UpgradesScene::BuildPip);
}

} // namespace

void UpgradesScene::Register()
{
	// Only the builder is registered here; nothing of the store is made until the scene is built.
	Engine::SceneManager::RegisterScene(std::string(NAME), &UpgradesScene::Build);
}

// A dark 30-unit orb with a 24-unit gold one on it, which leaves a dark rim of 3 around the gold
// when the tier is owned.
void UpgradesScene::BuildPip(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({30, 30});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		    image.color = PIP_EMPTY;
		    image.raycastTarget = false;
	    });
	// Its first child shows the tier is owned.
	MenuParts::Picture(root, "Owned", SpriteAt("Sprites/UI/Cost Orb"), {0, 0}, {24, 24}, GOLD).GetGameObject().SetActive(false);
}

// The root carries the panel picture, the view and the button, so the whole 290 by 250 area
// selects the item. The parts on top of it leave taps to the root.
void UpgradesScene::BuildItem(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta(ITEM_SIZE);
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = true;
	    });
	// 14 larger than the item both ways, so a rim of 7 shows on each side when selected.
	GameObject &select = Element(root, "Select", {0.5f, 0.5f}, {0, 0}, {ITEM_SIZE.x + 14, ITEM_SIZE.y + 14});
	select.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(1, 0.85f, 0.4f, 0.55f);
		    image.raycastTarget = false;
	    });
	// First among the siblings, so the pips, icon and texts are drawn over the highlight.
	select.GetTransform().SetSiblingIndex(0);
	select.SetActive(false);
	GameObject &pips = Element(root, "Tiers", {0.5f, 0.5f}, {0, 96}, {240, 34});
	pips.AddComponent<Engine::HorizontalLayoutGroup>(
	    [](Engine::HorizontalLayoutGroup &row)
	    {
		    // Without forced expansion the pips stay together in the middle. Six take 6 x 30 + 5 x
		    // 10 = 230 of the 240 available; a seventh would need 270.
		    row.spacing = 10;
		    row.childAlignment = Engine::TextAnchor::MiddleCenter;
		    row.childForceExpandWidth = false;
		    row.childForceExpandHeight = false;
	    });
	Engine::Image &icon = MenuParts::Picture(root, "Icon", nullptr, {0, 22}, {104, 104}, BONE);
	Engine::Text &title = MenuParts::Text(root, "Title", "", false, "heading", 28, GOLD, {0, -52}, {270, 44});
	Engine::Text &cost = SoulsAmount(root, "Cost", {0, -95}, 30);
	// Made after the icon and texts so that it darkens them.
	GameObject &blocked = Element(root, "Blocked", {0.5f, 0.5f}, {0, 0}, ITEM_SIZE);
	blocked.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.color = Color(0.04f, 0.02f, 0.02f, 0.82f);
		    // The cover lets taps through, so a blocked item can still be selected.
		    image.raycastTarget = false;
	    });
	MenuParts::Picture(blocked, "Lock", SpriteAt("Icons/padlock"), {0, 10}, {110, 110}, GOLD);
	blocked.SetActive(false);
	// Added once the parts exist, since the view takes references to them.
	UIUpgradeItem &view = root.AddComponent<UIUpgradeItem>(
	    [&](UIUpgradeItem &item)
	    {
		    item.title = title;
		    item.cost = cost;
		    item.icon = icon;
		    item.tierPip = PipTemplate();
		    item.tierContent = pips.GetTransform();
		    item.select = select;
		    item.blocked = blocked;
	    });
	const Ref<UIUpgradeItem> bound(view);
	root.AddComponent<Engine::Button>().onClick.Subscribe(
	    [bound]
	    {
		    if (UIUpgradeItem *item = bound.Get())
			    item->SelectItem();
	    });
}

void UpgradesScene::Build()
{
	SceneParts::AudioManagerFirst();
	SessionManager &run = SessionManager::singleton();

	// The store's own view: the title hides its own while the store is open.
	if (MainManager *title = run.main.Get())
		title->ShowMainScreen(false);
	GameObject &cameraObject = GameObject::Create("Soul Store Camera");
	cameraObject.tag = "MainCamera";
	cameraObject.GetTransform().SetPosition({0, 0, -10});
	cameraObject.AddComponent<Engine::Camera>(
	    [](Engine::Camera &camera)
	    {
		    camera.orthographicSize = 8;
		    camera.backgroundColor = *Color::Parse("#0D0708");
	    });
	GameObject &world = GameObject::Create("Soul Store World");
	GameObject &back = GameObject::Create("Backdrop", world);
	back.GetTransform().SetLocalScale(Vector3(4.5f, 4.5f, 1));
	back.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Sprites/UI/Backdrop");
		    r.color = Color(0.6f, 0.5f, 0.55f, 1);
		    // Far below the seller, which keeps the default order, so the backdrop stays behind
		    // it.
		    r.sortingOrder = -100;
	    });
	// No position is set here: the store gets both the seller and a marker on the canvas for its
	// place.
	GameObject &seller = GameObject::Create("Seller", world);
	seller.GetTransform().SetLocalScale(Vector3(0.85f, 0.85f, 1));
	seller.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Icons/hooded-figure");
		    r.color = SOUL_BLUE;
	    });

	GameObject &canvas = GameObject::Create("Soul Store Canvas");
	canvas.AddComponent<Engine::RectTransform>();
	canvas.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &c)
	    {
		    c.referenceResolution = {1920, 1080};
		    // The whole width on every screen shape: a squarer screen gets room above and below.
		    c.matchWidthOrHeight = 0;
		    c.sortingOrder = CANVAS_ORDER;
		    c.overrideSorting = true;
	    });
	// Takes every tap meant for the title below, without hiding the seller.
	MenuParts::Cover(canvas, "Blocker", Color(0, 0, 0, 0));

	// Created after the blocker, as are the controls below, so those lie above it and get their
	// taps first.
	GameObject &storeObject = GameObject::Create("Soul Store Manager", canvas);
	LocalizationUtility &localization = storeObject.AddComponent<LocalizationUtility>();
	SoulStoreManager &store = storeObject.AddComponent<SoulStoreManager>();
	// Taken now for the button handlers; the store's own fields are still unset until the end of
	// Build.
	const Ref<SoulStoreManager> bound(store);

	MenuParts::Text(canvas, "Title", "L_Ui_SoulStore", true, "title", 84, GOLD, {0, 462}, {900, 120});
	Engine::Text &souls = SoulsAmount(canvas, "Total Souls", {-700, 462}, 56);
	// Closing takes two calls, unloading the store and then showing the main screen, so it has its
	// own handler instead of On.
	MenuParts::Button(canvas, "Close", "L_Ui_Close", {780, 462}, {260, 90},
	                  [bound]
	                  {
		                  if (SoulStoreManager *s = bound.Get())
		                  {
			                  s->UnloadStore();
			                  s->ShowMainScreen();
		                  }
	                  },
	                  36);

	// The grid of improvements.
	GameObject &gridPanel = MenuParts::Panel(canvas, "Improvements", {-420, -40}, {1000, 860}, Color(1, 1, 1, 0.94f));
	// Taps between the items pass through the panel to the blocker behind, which still keeps them
	// from the title.
	gridPanel.GetComponent<Engine::Image>()->raycastTarget = false;
	GameObject &grid = Element(gridPanel, "Upgrade Grid", {0.5f, 0.5f}, {0, 0}, {930, 800});
	grid.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &layout)
	    {
		    // Three columns fill the grid's width exactly: 3 x 290 + 2 x 30 = 930. Three rows take
		    // 3 x 250 + 2 x 24 = 798 of its 800, so nine items fit; a tenth would start a row
		    // beyond it. Changing ITEM_SIZE means working these numbers out again.
		    layout.cellSize = ITEM_SIZE;
		    layout.cellSpacing = {30, 24};
		    layout.constraint = Engine::GridConstraint::FixedColumnCount;
		    layout.constraintCount = 3;
		    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
	    });

	// The seller stands over the detail panel.
	GameObject &sellerPlace = Element(canvas, "Seller Place", {0.5f, 0.5f}, {560, 250}, {10, 10});

	// The selected improvement.
	GameObject &detail = MenuParts::Panel(canvas, "Detail", {560, -130}, {720, 520}, Color(1, 1, 1, 0.96f));
	detail.GetComponent<Engine::Image>()->raycastTarget = false;
	// Name, description and price start empty or at 0 and are the store's to fill.
	Engine::Text &name = MenuParts::Text(detail, "Name", "", false, "heading", 46, GOLD, {0, 205}, {660, 64});
	Engine::Text &description = MenuParts::Text(detail, "Description", "", false, "body", 28, BONE, {0, 20}, {640, 290},
	                                            Engine::TextAnchor::UpperLeft);
	Engine::Text &cost = SoulsAmount(detail, "Price", {-150, -190}, 48);
	MenuParts::Button(detail, "Buy", "L_Shop_Buy", {180, -190}, {300, 96}, On(bound, &SoulStoreManager::BuyItem), 42);

	// The refund of everything, with its fee.
	GameObject &refund = Element(canvas, "Refund Row", {0.5f, 0.5f}, {560, -455}, {720, 100});
	MenuParts::Text(refund, "Fee Caption", "L_Shop_RefundFee", true, "body", 28, BONE, {-270, 0}, {160, 50},
	                Engine::TextAnchor::MiddleRight);
	Engine::Text &fee = SoulsAmount(refund, "Fee", {-100, 0}, 40);
	MenuParts::Button(refund, "Refund", "L_Shop_RefundAll", {200, 0}, {320, 90}, On(bound, &SoulStoreManager::ResetUpgrades),
	                  34);

	// The error box, over everything.
	GameObject &error = MenuParts::Panel(canvas, "Error Box", {0, 0}, {900, 200});
	// An opaque ground 20 smaller than the box each way, leaving a border of 10. Index 0 puts it
	// behind the message, and without it the widgets below could show through the box.
	MenuParts::Picture(error, "Ground", nullptr, {0, 0}, {880, 180}, Color(0.09f, 0.05f, 0.04f, 1))
	    .GetTransform()
	    .SetSiblingIndex(0);
	Engine::Text &errorText = MenuParts::Text(error, "Message", "", false, "heading", 40, MenuParts::BLOOD, {0, 0}, {840, 160});
	error.SetActive(false);

	// The hand-over to the store. A widget added above stays unknown to it until it is assigned
	// here.
	store.totalSouls = souls;
	store.upgradeGrid = grid.GetTransform();
	// The first visit registers the item template here; later ones find it by its path.
	store.itemTemplate = ItemTemplate();
	store.name = name;
	store.description = description;
	store.cost = cost;
	store.valueToReturn = fee;
	store.errorContainer = error;
	store.errorMsg = errorText;
	// The marker's RectTransform, not its object, is handed over: the seller is a world sprite,
	// and this is its link to a place on the canvas.
	store.canvasPosition = *sellerPlace.GetComponent<Engine::RectTransform>();
	store.seller = seller;
	store.localization = localization;
	store.endless = Engine::Resources::Load<ImprovementHolder>(std::string(ENDLESS));
}

} // namespace Rivo
