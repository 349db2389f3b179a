/*
 * Builds the battle HUD's panels under an existing canvas and stores references to them in the
 * UIManager that drives them. Build is the entry point: it expects the canvas to hold its player
 * panel, map button and relic tooltip already, makes the panels hidden, then orders them by
 * sibling index, since later siblings draw on top. Small helpers make the repeated shapes: a
 * full-screen view, a scrolling card grid, a top button, a tooltip. Button handlers capture Ref
 * copies and resolve them on the click, so they outlive Build and do nothing once their target is
 * gone. The card zoom is split in two: its shell is made with the HUD, its inside at the first
 * showing.
 */
#include "scenes/HudLayout.h"

#include "battle/CardHook.h"
#include "battle/UIRewards.h"
#include "content/CardBase.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "run/UIUpgrade.h"
#include "run/UIUpgradeTooltip.h"
#include "scenes/AchievementBannerLayout.h"
#include "scenes/CardInputLayout.h"
#include "scenes/MadeWhenShown.h"
#include "scenes/MainScene.h"
#include "scenes/MenuParts.h"
#include "scenes/NodeCardTemplate.h"
#include "scenes/SceneParts.h"
#include "shell/ArchedTitle.h"
#include "shell/LocalizationUtility.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"

#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using MenuParts::BONE;
using MenuParts::GOLD;
using SceneParts::Element;
using SceneParts::SpriteAt;

// The growth and the size below go together: 400 / 1.5625 = 256 and 562 / 1.5625 is about 360, the
// face-up card's own size. Changing one without the other makes the picture miss its cell and its
// pointer box.
constexpr float DECK_CARD_GROWTH = 1.5625f; // the deck card: the face-up card at 400 x 562
constexpr Vector2 DECK_CARD_SIZE{400, 562};
constexpr float DECK_CARD_SCALE = 0.65f;    // as the deck views make it
// The visible gap between neighbouring cards after scaling; DeckSpacing turns it into the grid's
// own spacing.
constexpr float GRID_GAP = 24;
// The full-screen views: their title band and, under it, their card list.
constexpr float TITLE_BAND_HEIGHT = 140;
// For the lists passed to FillScreenHeight just the width of these two values survives; the
// upgrade view's list keeps both as they stand.
constexpr Vector2 DECK_LIST_POSITION{0, -30};
constexpr Vector2 DECK_LIST_SIZE{1720, 770};
// A full-screen view's list reaches from under the band to above the close control, so that a
// taller screen shows more rows.
constexpr float DECK_LIST_TOP_MARGIN = TITLE_BAND_HEIGHT + 10;
// The close control is 92 high and centred at 70, so its top is at 116; 125 leaves 9 units between
// it and the list.
constexpr float DECK_LIST_BOTTOM_MARGIN = 125;
constexpr float CLOSE_BUTTON_Y = 70; // its centre above the bottom edge
constexpr float TOP_BUTTON = 84;
// The column of the top buttons, under the battle console at the left edge.
constexpr float BUTTON_COLUMN_X = 66;
// Measured down from the top edge, so lower buttons have more negative values. The map button
// takes the top place, then deck (-498), souls (-592), corruption (-686) and settings (-780).
constexpr float BUTTON_COLUMN_TOP = -404;
// The button's 84 units plus a gap of 10.
constexpr float BUTTON_STEP = 94;
// Used twice and has to agree: as the layer of the zoom's tooltip areas and as the bit in the
// zoom's ray mask.
constexpr int ZOOM_LAYER = 12;
// The zoomed card and the cards beside it, from the face-up card template.
constexpr float CENTRE_SCALE = 1.6f;
constexpr float SIDE_SCALE = 0.9f;
// Levels 0 to 20, one marker for each.
constexpr int CORRUPTION_LEVELS = 21;
// Also the length of the region icon list in Build, which needs one icon per region.
constexpr int REGIONS = 5;
constexpr const char *TOOLTIP_COLUMN = "Templates/Tooltip Column";
constexpr const char *TOOLTIP_ENTRY = "Templates/Tooltip Entry";
constexpr const char *UPGRADE_ROW = "Templates/Upgrade Row";

template <class T> Ref<T> RefOf(T &value)
{
	return Ref<T>(value);
}

// Gives the template at the path, building it just when it is not registered yet. This lets Build
// run again for a later scene, and lets several fields ask for the same template, without
// registering a path twice.
const Engine::Template &Registered(const char *path, void (*build)(GameObject &))
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(path))
		return *made;
	return Engine::Template::Register(path, build);
}

// A top-bar button in the look of the map's: a sliced square with an icon.
Engine::Button &TopButton(GameObject &canvas, const char *name, const char *icon, Vector2 position,
                          std::function<void()> action)
{
	// Anchored to the canvas's top-left corner with the pivot in the middle, so the position is
	// the button's centre.
	GameObject &button = Element(canvas, name, {0, 1}, {0.5f, 0.5f}, position, {TOP_BUTTON, TOP_BUTTON});
	button.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = true;
	    });
	MenuParts::Picture(button, "Icon", SpriteAt(icon), {0, 0}, {58, 58}, BONE);
	Engine::Button &control = button.AddComponent<Engine::Button>();
	// An empty action is allowed: the settings button is made without one, and its handler is
	// bound elsewhere.
	if (action)
		control.onClick.Subscribe(std::move(action));
	return control;
}

// A scrolling list under a panel: the viewport with its mask, the content that grows downwards,
// a grid of cells; drag and wheel scroll it.
Engine::Transform &ScrollList(GameObject &parent, const char *name, Vector2 position, Vector2 size, Vector2 cell,
                              Vector2 spacing, int columns, bool wheel = true)
{
	// The returned transform is the content, where cards are to be parented; the view is its
	// parent. FillScreenHeight and the unlock screen's scroll reference both rely on that
	// two-level structure.
	GameObject &view = Element(parent, name, {0.5f, 0.5f}, position, size);
	view.AddComponent<Engine::RectMask2D>();
	// An image too faint to see, there to receive rays, so that a drag or the wheel also works in
	// the gaps between cards and not just on a card that takes rays itself.
	view.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.color = Color(0, 0, 0, 0.001f);
		    image.raycastTarget = true;
	    });
	GameObject &content = GameObject::Create("Content", view);
	Engine::RectTransform &rect = content.AddComponent<Engine::RectTransform>();
	// Stretched across the view's width and pinned to its top edge by the pivot, so added height
	// extends below the view. The starting height is the view's own, until the size fitter sets it
	// from the rows.
	rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, size.y});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [&](Engine::GridLayoutGroup &grid)
	    {
		    // The grid places children by this cell size and takes no account of their scale,
		    // which is why scaled cards need the corrected spacing from DeckSpacing.
		    grid.cellSize = cell;
		    grid.cellSpacing = spacing;
		    grid.constraint = Engine::GridConstraint::FixedColumnCount;
		    grid.constraintCount = columns;
		    grid.childAlignment = Engine::TextAnchor::UpperCenter;
		    grid.padding.top = 12;
		    grid.padding.bottom = 12;
	    });
	// Without this the content would keep the view's height and further rows could not be scrolled
	// to.
	content.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });
	view.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &scroll)
	    {
		    scroll.content = rect;
		    scroll.horizontal = false;
		    // With wheel off the sensitivity is zero: the list ignores the wheel but still follows
		    // drags.
		    scroll.scrollSensitivity = wheel ? 40.0f : 0.0f;
	    });
	return content.GetTransform();
}

// Stretches the view of a full-screen panel's list between its band and its close control.
void FillScreenHeight(Engine::Transform &content)
{
	// Expects the content returned by ScrollList, whose parent is the view. The anchors span the
	// parent's full height, so the size is a negative inset of 150 + 125 = 275 and the centre
	// moves by (125 - 150) / 2 = -12.5. On a parent 1080 high the view is 805 high and runs from
	// 125 to 930 above the bottom edge.
	if (Engine::Transform *view = content.Parent())
		if (Engine::RectTransform *rect = view->GetGameObject().GetComponent<Engine::RectTransform>())
			rect->Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, (DECK_LIST_BOTTOM_MARGIN - DECK_LIST_TOP_MARGIN) / 2},
			          {DECK_LIST_SIZE.x, -(DECK_LIST_TOP_MARGIN + DECK_LIST_BOTTOM_MARGIN)});
}

// A full-screen panel with a title and a close control that runs close.
GameObject &Screen(GameObject &canvas, const char *name, const std::string &titleKey, bool isKey, Engine::Text **title,
                   std::function<void()> close)
{
	// The panel is put together while active and hidden at the end; callers fill it afterwards and
	// show it by activating the returned object.
	GameObject &panel = MenuParts::Cover(canvas, name);
	// The title on a solid band along the top edge, over the act's title and the top bar.
	GameObject &band = GameObject::Create("Title Band", panel);
	band.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, TITLE_BAND_HEIGHT});
	band.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Color(0.05f, 0.02f, 0.02f, 1); });
	// With isKey false the text is taken literally; the pile and upgrade views pass an empty one
	// and ask for the label through the title pointer, so that it can be set when they open.
	// Callers with a fixed title pass nullptr.
	Engine::Text &label = MenuParts::Text(band, "Title", titleKey, isKey, "title", 64, GOLD, {0, 0}, {1200, 90});
	if (title)
		*title = &label;
	// Made at the panel's centre, then anchored again below, because the helper takes just a
	// position and no anchors.
	Engine::Button &closeButton = MenuParts::Button(panel, "Close", "L_Ui_Close", {0, 0}, {300, 92}, std::move(close), 36);
	// At the bottom edge at any screen height, below the list.
	closeButton.GetGameObject().GetComponent<Engine::RectTransform>()->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f},
	                                                                        {0, CLOSE_BUTTON_Y}, {300, 92});
	panel.SetActive(false);
	return panel;
}

// The deck views' card grids: cells of the grown card, drawn at the views' scale.
constexpr Vector2 DeckCell()
{
	// The unscaled size, whatever scale the view draws its cards at; the scale enters through
	// DeckSpacing alone.
	return DECK_CARD_SIZE;
}
// Spacing that makes the distance from card to card equal the scaled card plus GRID_GAP, though
// the cells stay full size. At scale 0.65 the width gives 400 * 0.65 + 24 - 400 = -116, so columns
// repeat every 284 units; the height gives -172.7, so rows repeat every 389.3. Negative spacing is
// therefore normal here, and at scale 1 it is simply 24. The scale passed must be the one the
// cards are really drawn at, or they overlap or drift apart.
Vector2 DeckSpacing(float scale)
{
	return {DECK_CARD_SIZE.x * scale + GRID_GAP - DECK_CARD_SIZE.x, DECK_CARD_SIZE.y * scale + GRID_GAP - DECK_CARD_SIZE.y};
}

// One column of a combatant's tooltip, as wide as an entry. The height of 10 is a placeholder: the
// size fitter replaces it with the height of the stacked entries.
void BuildTooltipColumn(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({380, 10});
	root.AddComponent<Engine::VerticalLayoutGroup>(
	    [](Engine::VerticalLayoutGroup &column)
	    {
		    column.spacing = 6;
		    // Expansion is off so that entries keep their own size and pack from the top instead
		    // of being spread over the column.
		    column.childForceExpandHeight = false;
		    column.childForceExpandWidth = false;
		    column.childAlignment = Engine::TextAnchor::UpperLeft;
	    });
	root.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });
}

// One tooltip box, used inside the columns. Its layout element repeats the root's size, since the
// column's layout group works from the preferred size; change both together.
void BuildTooltipEntry(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({380, 96});
	root.AddComponent<Engine::LayoutElement>([](Engine::LayoutElement &e) { e.preferredHeight = 96; e.preferredWidth = 380; });
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(1, 1, 1, 0.96f);
		    image.raycastTarget = false;
	    });
	// Starts without a sprite, like the empty texts beside it; the hook below receives references
	// to the three so they can be filled per entry. The icon ends at x -122 and the texts begin at
	// -109, inside a half width of 190.
	Engine::Image &icon = MenuParts::Picture(root, "Icon", nullptr, {-150, 0}, {56, 56}, BONE);
	Engine::Text &title = MenuParts::Text(root, "Title", "", false, "heading", 26, GOLD, {36, 24}, {290, 36},
	                                      Engine::TextAnchor::MiddleLeft);
	Engine::Text &info = MenuParts::Text(root, "Info", "", false, "body", 19, BONE, {36, -14}, {290, 56},
	                                     Engine::TextAnchor::UpperLeft);
	root.AddComponent<TooltipHook>(
	    [&](TooltipHook &hook)
	    {
		    hook.titleText = title;
		    hook.infoText = info;
		    hook.icon = icon;
	    });
}

// One line of the owned-upgrades list: icon, name, percentage and tier from left to right. As with
// the tooltip entry, the texts start empty and are reached through the component added at the end.
void BuildUpgradeRow(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({560, 80});
	root.AddComponent<Engine::LayoutElement>([](Engine::LayoutElement &e) { e.preferredHeight = 80; e.preferredWidth = 560; });
	Engine::Image &icon = MenuParts::Picture(root, "Icon", nullptr, {-240, 0}, {60, 60}, BONE);
	Engine::Text &name = MenuParts::Text(root, "Name", "", false, "heading", 28, GOLD, {-40, 0}, {320, 60},
	                                     Engine::TextAnchor::MiddleLeft);
	Engine::Text &percentage = MenuParts::Text(root, "Percentage", "", false, "number", 28, BONE, {150, 0}, {60, 60});
	Engine::Text &tier = MenuParts::Text(root, "Tier", "", false, "body", 24, BONE, {230, 0}, {120, 60},
	                                     Engine::TextAnchor::MiddleRight);
	root.AddComponent<UIUpgradeTooltip>(
	    [&](UIUpgradeTooltip &row)
	    {
		    row.icon = icon;
		    row.name = name;
		    row.percentage = percentage;
		    row.tier = tier;
	    });
}

// A tooltip area of the zoom: a hook titled with its tag, caught by the zoom's rays.
void ZoomArea(GameObject &parent, const char *tag, Vector2 position, Vector2 size)
{
	// The layer and the collider are both needed: the zoom's ray mask holds just ZOOM_LAYER, and a
	// ray needs a collider to hit. The tag names the object and also becomes the hook's title, so
	// it is an identifier here and not a text to translate.
	GameObject &area = Element(parent, tag, {0.5f, 0.5f}, position, size);
	area.SetLayer(ZOOM_LAYER);
	area.AddComponent<Engine::BoxCollider2D>([&](Engine::BoxCollider2D &box) { box.size = size; });
	area.AddComponent<TooltipHook>([&](TooltipHook &hook) { hook.title = tag; });
}

// Makes a hidden explanation panel, for the fixed tooltips and for the keyword entries. The title
// is added before the text, and BuildZoomInside fetches the text as child 1, so that order must
// stay.
GameObject &ZoomTooltip(GameObject &parent, const char *name, const std::string &titleKey, const std::string &textKey,
                        Vector2 position)
{
	GameObject &panel = MenuParts::Panel(parent, name, position, {440, 170});
	// The panel lets rays through, so showing it does not take the pointer away from what lies
	// beneath.
	panel.GetComponent<Engine::Image>()->raycastTarget = false;
	MenuParts::Text(panel, "Title", titleKey, true, "heading", 30, GOLD, {0, 50}, {400, 44});
	MenuParts::Text(panel, "Text", textKey, true, "body", 22, BONE, {0, -22}, {400, 100}, Engine::TextAnchor::UpperCenter);
	panel.SetActive(false);
	return panel;
}

// The inside of the normal panel: the places, the slots, the tooltip areas and panels, and the
// buttons. Every place's position depends only on the fixed-size normal panel, never on the
// canvas, so made at the first opening it is where a place made with the scene would be.
void BuildZoomInside(GameObject &normal, ZoomManager &zoom, UIManager &hud)
{
	// Seven places, the centre at 3; related cards stand to its left.
	const float xs[ZoomManager::POSITIONS] = {-740, -540, -340, 0, 340, 540, 740};
	// The centre place sits at y 20 and the others at -20, which lifts the main card slightly
	// above its neighbours. The places are bare anchors; the cards are separate slots and not
	// children of them.
	for (int i = 0; i < ZoomManager::POSITIONS; ++i)
	{
		GameObject &place = Element(normal, "Position", {0.5f, 0.5f}, {xs[i], i == ZoomManager::CENTRE ? 20.0f : -20.0f}, {10, 10});
		zoom.cardPositions[static_cast<std::size_t>(i)] = *place.GetComponent<Engine::RectTransform>();
	}
	const Ref<ZoomManager> bound(zoom);
	// Slot 0 is the large card and alone gets the arched name; the other slots use the smaller
	// side scale. The slot index is the same in cards and cardHooks, so both arrays have to be
	// filled together.
	for (int i = 0; i < ZoomManager::SLOTS; ++i)
	{
		GameObject &slot = Instantiate(CardInputLayout::Preview(), &normal.GetTransform());
		slot.name = "Slot " + std::to_string(i);
		const float scale = i == 0 ? CENTRE_SCALE : SIDE_SCALE;
		slot.GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1));
		// The button added below needs a picture that takes rays, or taps on the card would not
		// reach it.
		slot.GetComponent<Engine::Image>()->raycastTarget = true;
		CardHook *view = slot.GetComponent<CardHook>();
		if (i == 0 && view && view->UIcardName.Get())
			view->UIcardName->GetGameObject().AddComponent<ArchedTitle>([](ArchedTitle &arch) { arch.radius = 260; });
		const Ref<CardHook> card(*view);
		// The handler hands the tapped card itself to MoveCard, not its slot number, so it stays
		// right wherever the card has been moved to.
		slot.AddComponent<Engine::Button>().onClick.Subscribe(
		    [bound, card]
		    {
			    if (ZoomManager *z = bound.Get())
				    if (CardHook *c = card.Get())
					    z->MoveCard(*c);
		    });
		slot.SetActive(false);
		zoom.cards[static_cast<std::size_t>(i)] = slot;
		zoom.cardHooks[static_cast<std::size_t>(i)] = card;
	}
	// The tooltip areas over the centre card and their panels.
	ZoomArea(normal, "Cost", {-160, 260}, {110, 110});
	// The areas are placed in the panel's coordinates and are not attached to the card. They fit a
	// card of about 410 x 576 (256 x 360 at CENTRE_SCALE) centred at y 20; after a change of that
	// scale or of the centre place they must be moved by hand.
	ZoomArea(normal, "Name", {0, 4}, {360, 70});
	ZoomArea(normal, "Type", {0, -239}, {260, 40});
	ZoomArea(normal, "Keyword", {0, -130}, {320, 170});
	zoom.costTooltip = ZoomTooltip(normal, "Cost Tooltip", "L_Ui_ZoomCost", "L_Ui_ZoomCostText", {-520, 330});
	zoom.nameAndRarityTooltip = ZoomTooltip(normal, "Name Tooltip", "L_Ui_ZoomName", "L_Ui_ZoomNameText", {520, 120});
	zoom.typeTooltip = ZoomTooltip(normal, "Type Tooltip", "L_Ui_ZoomType", "L_Ui_ZoomTypeText", {520, -300});
	// A column to the right of the centre card for the keyword panels. Four of them need 4 * 170 +
	// 3 * 8 = 704 of its 880 units.
	GameObject &keywords = Element(normal, "Keywords", {0.5f, 0.5f}, {560, 0}, {460, 880});
	keywords.AddComponent<Engine::VerticalLayoutGroup>(
	    [](Engine::VerticalLayoutGroup &column)
	    {
		    column.spacing = 8;
		    column.childForceExpandHeight = false;
		    column.childForceExpandWidth = false;
		    column.childAlignment = Engine::TextAnchor::MiddleCenter;
	    });
	// Ties each keyword panel to the ZoomManager field that refers to it. The key does three jobs:
	// it names the object and forms both localization keys, so "Might" gives "L_Ui_Kw_Might" and
	// "L_Ui_Kw_Might_Text". A new keyword needs a field, a row here and those two texts.
	const struct
	{
		Ref<GameObject> ZoomManager::*field;
		const char *key;
	} words[] = {{&ZoomManager::might, "Might"},         {&ZoomManager::agility, "Agility"},
	             {&ZoomManager::exposed, "Exposed"},     {&ZoomManager::impaired, "Impaired"},
	             {&ZoomManager::brittle, "Brittle"},     {&ZoomManager::vanish, "Vanish"},
	             {&ZoomManager::ephemeral, "Ephemeral"}, {&ZoomManager::hold, "Hold"},
	             {&ZoomManager::stun, "Stun"},           {&ZoomManager::lifesteal, "Lifesteal"},
	             {&ZoomManager::created, "Created"},     {&ZoomManager::stackingBullet, "StackingBullet"},
	             {&ZoomManager::blind, "Blind"}};
	for (const auto &word : words)
	{
		GameObject &entry = ZoomTooltip(keywords, word.key, std::string("L_Ui_Kw_") + word.key,
		                                std::string("L_Ui_Kw_") + word.key + "_Text", {0, 0});
		// Gives the column the panel's size of 440 x 170 as its preferred size; expansion is off,
		// so nothing else would hold it.
		entry.AddComponent<Engine::LayoutElement>([](Engine::LayoutElement &e) { e.preferredHeight = 170; e.preferredWidth = 440; });
		zoom.*word.field = entry;
		// This panel's text is kept as well as the panel, so that it can be changed while the zoom
		// runs; child 1 is the text, after the title.
		if (word.field == &ZoomManager::created)
			zoom.createdText = *entry.GetTransform().GetChild(1)->GetGameObject().GetComponent<Engine::Text>();
	}

	// BuildZoom has set this field by the time the inside is built, because the build waits for
	// the first showing. The handler keeps its own copy of the reference.
	const Ref<GameObject> upgradedShown = zoom.upgradedPanel;
	Engine::Button &upgrade = MenuParts::Button(normal, "Upgrade", "L_Ui_Upgraded", {-560, -440}, {320, 90},
	                                            [upgradedShown] { Engine::SetActive(upgradedShown, true); }, 34);
	zoom.upgradeBoton = upgrade.GetGameObject();
	const Ref<UIManager> hudBound(hud);
	// Closing goes through the HUD's CloseCardZoom and not through hiding the panel here, so
	// whatever the HUD does on closing is done for this button too.
	MenuParts::Button(normal, "Close", "L_Ui_Close", {0, -470}, {300, 92},
	                  [hudBound]
	                  {
		                  if (UIManager *h = hudBound.Get())
			                  h->CloseCardZoom();
	                  },
	                  36);
}

// The card zoom, seldom opened in a battle: the normal panel's inside is made the first time the
// zoom is shown. Every opening shows the panel before the zoom loads a card into it.
void BuildZoom(GameObject &canvas, UIManager &hud)
{
	GameObject &panel = MenuParts::Cover(canvas, "Zoom Panel");
	// A fixed 1920 x 1080 area in the middle of the cover. The positions used in BuildZoomInside
	// are relative to it.
	GameObject &normal = Element(panel, "Normal Panel", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	ZoomManager &zoom = panel.AddComponent<ZoomManager>();
	// A mask with one bit set, 1 << 12 = 4096, and not the layer's number.
	zoom.zoomLayer = 1u << ZOOM_LAYER;
	zoom.normalPanel = normal;

	// The upgraded version behind its button.
	GameObject &upgraded = MenuParts::Cover(panel, "Upgraded Panel", Color(0.02f, 0.01f, 0.01f, 0.9f));
	// Added after the normal panel, so the upgraded card covers it when shown. This card is made
	// at once, unlike the slots, which wait for the first opening.
	GameObject &upgradedCard = Instantiate(CardInputLayout::Preview(), &upgraded.GetTransform());
	upgradedCard.GetTransform().SetLocalScale(Engine::Vector3(CENTRE_SCALE, CENTRE_SCALE, 1));
	const Ref<GameObject> upgradedShown(upgraded);
	// The button is on the cover itself, so a tap on the backdrop closes the upgraded view and
	// uncovers the normal panel.
	upgraded.AddComponent<Engine::Button>().onClick.Subscribe([upgradedShown] { Engine::SetActive(upgradedShown, false); });
	upgraded.SetActive(false);
	zoom.upgradedPanel = upgraded;
	zoom.upgradedCardHook = *upgradedCard.GetComponent<CardHook>();

	const Ref<ZoomManager> bound(zoom);
	const Ref<UIManager> hudBound(hud);
	normal.AddComponent<MadeWhenShown>(
	    [&](MadeWhenShown &shown)
	    {
		    // Runs long after BuildZoom has returned, so it captures the two Refs by value; a
		    // captured reference to a parameter or local would be dangling by then. If either
		    // object is gone, nothing is built.
		    shown.build = [bound, hudBound](GameObject &inside)
		    {
			    if (ZoomManager *z = bound.Get())
				    if (UIManager *h = hudBound.Get())
					    BuildZoomInside(inside, *z, *h);
		    };
	    });
	// Just the outer cover is hidden. The normal panel stays active within it, so showing the
	// cover is what first shows the normal panel and triggers the build above.
	panel.SetActive(false);
	hud.zoomPanel = panel;
	hud.zoomMgn = zoom;
}

// Fills the player panel with the portrait, the gold and the player's name. Inside the portrait
// the order of creation is the drawing order: final bar at the back, then the faces, then the
// frame over them.
void PlayerPanel(GameObject &panel, UIManager &hud)
{
	GameObject &portraits = Element(panel, "Portrait", {1, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {104, 104});
	GameObject &finalBar = MenuParts::Picture(portraits, "Final Bar", SpriteAt("Sprites/UI/Portrait Frame"), {0, 0}, {124, 124},
	                                          GOLD).GetGameObject();
	finalBar.SetActive(false);
	// Per character: the name used for look-up, the portrait pictures with the initial one first,
	// the frame and the tint. The order of the rows matters, because the end of the loop below
	// assigns the HUD's two face fields by position. The colour strings must be valid, as the
	// parsed result is dereferenced without a test.
	const struct
	{
		const char *name;
		std::vector<const char *> images;
		const char *frame;
		Color tint;
	} characters[] = {{"The Accursed", {"Sprites/Icons/Cards/oni", "Icons/samurai-helmet"}, "Frames/Accursed/Wood Accursed",
	                   *Color::Parse("#E46A5C")},
	                  {"The Huntress", {"Icons/hood", "Icons/hooded-assassin"}, "Frames/Huntress/Wood Huntress", *Color::Parse("#9FC4E8")}};
	// Starts from an empty list, because the size after each push tells which character was just
	// added: 1 means the first row, anything else the second.
	hud.characterFrames.clear();
	for (const auto &character : characters)
	{
		Engine::Image &face = MenuParts::Picture(portraits, character.name, SpriteAt(character.images.front()), {0, 0}, {74, 74},
		                                         character.tint);
		CharacterFrames frames;
		frames.character = character.name;
		frames.characterFrame = face;
		for (const char *image : character.images)
			frames.characterImages.push_back(SpriteAt(image));
		frames.allFrames.push_back(SpriteAt(character.frame));
		hud.characterFrames.push_back(frames);
		// Both faces lie at the same spot, so they start hidden and the chosen character's has to
		// be switched on.
		face.GetGameObject().SetActive(false);
		(hud.characterFrames.size() == 1 ? hud.accursedFrame : hud.huntressFrame) = face.GetGameObject();
	}
	hud.frame = MenuParts::Picture(portraits, "Frame", nullptr, {0, 0}, {104, 104});
	hud.finalBar = finalBar;
	hud.normalBar = portraits;

	// Between the health (up to "999/999") and the portrait ring (up to four digits).
	GameObject &gold = Element(panel, "Gold", {0, 0}, {0, 0}, {160, 14}, {120, 50});
	MenuParts::Picture(gold, "Coin", SpriteAt("Icons/two-coins"), {-36, 0}, {40, 40}, GOLD);
	// The desktop and mobile fields refer to this one label, so writing through either shows the
	// same number.
	hud.mobileMoneyNumber = MenuParts::Text(gold, "Value", "0", false, "number", 32, GOLD, {24, 0}, {80, 50},
	                                        Engine::TextAnchor::MiddleLeft);
	hud.moneyNumber = hud.mobileMoneyNumber;
	// The panel's top line, over the character's name and clear of the portrait ring.
	hud.playerName = MenuParts::Text(panel, "Player Name", "", false, "body", 20, GOLD, {-53, 53}, {230, 26},
	                                 Engine::TextAnchor::MiddleLeft);
}

} // namespace

// The path is turned into a std::string to get a null-terminated pointer; that temporary lives
// until the return statement ends, which covers the whole call.
const Engine::Template &HudLayout::DeckCard()
{
	return Registered(std::string(DECK_CARD).c_str(), &HudLayout::BuildDeckCard);
}

void HudLayout::BuildDeckCard(GameObject &root)
{
	// The face-up card grown to the deck card's size; its picture takes the taps that zoom it.
	root.AddComponent<Engine::RectTransform>().SetSizeDelta(DECK_CARD_SIZE);
	// A pointer box for the node screens' pickers (the exchange view).
	root.SetLayer(NodeCardTemplate::PICK_LAYER);
	// The same size as the root, in unscaled units, so it follows when a view scales the whole
	// deck card.
	root.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = DECK_CARD_SIZE; });
	GameObject &card = Instantiate(CardInputLayout::Preview(), &root.GetTransform());
	// The growth is applied to the inner card and not to the root. The root thus keeps scale 1 and
	// its true 400 x 562 size, leaving its scale free for the views.
	card.GetTransform().SetLocalScale(Engine::Vector3(DECK_CARD_GROWTH, DECK_CARD_GROWTH, 1));
	if (Engine::Image *picture = card.GetComponent<Engine::Image>())
		picture->raycastTarget = true;
}

// Works in an order that later steps rely on: the pile panel comes first among the full-screen
// panels, its sibling index then places the top buttons beneath it, and the zoom and achievement
// banner come last so that they lie over the rest.
void HudLayout::Build(GameObject &canvas, UIManager &hud, LocalizationUtility &localization)
{
	// Copied into the button handlers in place of the hud reference, because they run long after
	// Build has returned.
	const Ref<UIManager> bound(hud);
	hud.localization = localization;
	// Three fields share one template; the first call registers it and the other two find it by
	// its path.
	hud.cardHookPreview = DeckCard();
	hud.upgradableCardHook = DeckCard();
	hud.cardPrefab = DeckCard();
	hud.textNames = {"Ronin", "Kaede", "Haru", "Sora", "Akane", "Ren"};

	// The player panel: the portrait in its frame at its right, the gold beside the health, the
	// player's own name over the character's.
	for (Engine::Transform *child : canvas.GetTransform().Children())
		if (child->GetGameObject().name == "Player Panel")
			PlayerPanel(child->GetGameObject(), hud);

	// The pile panel: the piles' cards, shuffled by the battle, in a scrolling grid.
	Engine::Text *pileTitle = nullptr;
	GameObject &pile = Screen(canvas, "Pile Panel", "", false, &pileTitle,
	                          [bound]
	                          {
		                          if (UIManager *h = bound.Get())
			                          h->ClosePilePanel();
	                          });
	hud.deck_discardPanel = pile;
	hud.deck_discardTitle = *pileTitle;
	// Five columns at scale 0.65 take 5 * 400 - 4 * 116 = 1536 of the 1720 units; the upgrade view
	// below uses the same grid.
	hud.mobileDeck_discardContent = ScrollList(pile, "Cards", DECK_LIST_POSITION, DECK_LIST_SIZE, DeckCell(), DeckSpacing(DECK_CARD_SCALE), 5);
	// One list serves both the desktop and the mobile field.
	hud.deck_discardContent = hud.mobileDeck_discardContent;
	FillScreenHeight(*hud.mobileDeck_discardContent.Get());

	// The general deck panel: the run's deck, filled once per battle scene.
	GameObject &general = Screen(canvas, "General Deck Panel", "L_Ui_YourDeck", true, nullptr,
	                             [bound]
	                             {
		                             if (UIManager *h = bound.Get())
		                             {
			                             // The panel is hidden before SetUI is called, so SetUI
			                             // sees the new state; the deck button likewise calls it
			                             // after showing the panel.
			                             Engine::SetActive(h->generalDeckPanel, false);
			                             h->SetUI();
		                             }
	                             });
	hud.generalDeckPanel = general;
	// The wheel moves the whole panel; the list takes drags.
	hud.generalDeckContent = ScrollList(general, "Cards", DECK_LIST_POSITION, DECK_LIST_SIZE, DeckCell(), DeckSpacing(1), 4, false);
	// This list shows its cards at full size: four columns need 4 * 400 + 3 * 24 = 1672 of 1720
	// units, so a fifth would not fit.
	FillScreenHeight(*hud.generalDeckContent.Get());

	// The upgrade and selection view of rests, events and the shop.
	Engine::Text *upgradeTitle = nullptr;
	GameObject &upgrade = Screen(canvas, "Upgradable Card Panel", "", false, &upgradeTitle,
	                             [bound]
	                             {
		                             if (UIManager *h = bound.Get())
		                             {
			                             Engine::SetActive(h->upgradableCardPanel, false);
			                             h->SetUI();
		                             }
	                             });
	GameObject &upMobile = Element(upgrade, "Mobile Cards", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	GameObject &upPc = Element(upgrade, "Desktop Cards", {0.5f, 0.5f}, {0, 0}, {1, 1});
	upPc.SetActive(false);
	// Not stretched by FillScreenHeight: its parent is a fixed 1920 x 1080 area. There it runs
	// from 125 to 895 above the bottom, which clears the close control on a screen of that height.
	hud.upMobileCardContent = ScrollList(upMobile, "Cards", DECK_LIST_POSITION, DECK_LIST_SIZE, DeckCell(), DeckSpacing(DECK_CARD_SCALE), 5);
	hud.upgradableCardPanel = upgrade;
	hud.upMobileCardPanel = upMobile;
	hud.upPcCardPanel = upPc;
	hud.upgradableTitle = *upgradeTitle;
	hud.uiUpgrade = upgrade.AddComponent<UIUpgrade>();

	// The exchange view: three cards to take one from.
	GameObject &exchange = Screen(canvas, "Exchange Panel", "L_Ui_ChooseOne", true, nullptr,
	                              [bound]
	                              {
		                              if (UIManager *h = bound.Get())
		                              {
			                              // Closing also empties the list, so the offered cards do
			                              // not remain for the next exchange.
			                              Engine::SetActive(h->exchangeCard, false);
			                              h->CleanPanel(h->exchangeContent.Get());
		                              }
	                              });
	hud.exchangeCard = exchange;
	// Drawn at 0.54 * 1.6 = 0.864, which makes a card about 346 wide and the spacing -30.4; three
	// columns take 1139.2 of the 1600 units.
	hud.exchangeContent = ScrollList(exchange, "Cards", {0, 0}, {1600, 560}, DeckCell(), DeckSpacing(0.54f * 1.6f), 3);

	// A card that arrived upgraded: the old and the new, side by side for a moment.
	GameObject &relicUpgrade = MenuParts::Cover(canvas, "Relic Upgrade Panel", Color(0.02f, 0.01f, 0.01f, 0.7f));
	GameObject &before = Instantiate(CardInputLayout::Preview(), &relicUpgrade.GetTransform());
	// The old card stands on the left and the new one on the right. At 256 wide each ends 132
	// units from the centre, which leaves room for the 120-wide arrow.
	before.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-260, 0});
	GameObject &after = Instantiate(CardInputLayout::Preview(), &relicUpgrade.GetTransform());
	after.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({260, 0});
	MenuParts::Picture(relicUpgrade, "Arrow", SpriteAt("Icons/upgrade"), {0, 0}, {120, 120}, GOLD);
	relicUpgrade.SetActive(false);
	hud.relicUpgradePanel = relicUpgrade;
	hud.normalRelicCard = *before.GetComponent<CardHook>();
	hud.UpgradeRelicCard = *after.GetComponent<CardHook>();

	// Combatant tooltips: the player's opens to the right, an enemy's to the left.
	GameObject &tooltips = Element(canvas, "Tooltips", {0.5f, 0.5f}, {0, 0}, {10, 10});
	for (bool player : {true, false})
	{
		// The pivot decides the direction of growth: 0 fixes the left edge, so the player's
		// tooltip widens to the right; 1 fixes the right edge, so an enemy's widens to the left.
		GameObject &panel = Element(tooltips, player ? "Character Tooltip" : "Enemy Tooltip", {0.5f, 0.5f},
		                            {player ? 0.0f : 1.0f, 0.5f}, {0, 0}, {10, 400});
		panel.AddComponent<Engine::HorizontalLayoutGroup>(
		    [&](Engine::HorizontalLayoutGroup &row)
		    {
			    row.spacing = 8;
			    row.childForceExpandWidth = false;
			    row.childForceExpandHeight = false;
			    row.childAlignment = player ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight;
			    // Reversed for enemies so that the first column stays nearest to the fixed edge
			    // and further columns are added outwards, mirroring the player's side.
			    row.reverseArrangement = !player;
		    });
		panel.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.horizontalFit = Engine::FitMode::PreferredSize; });
		panel.SetActive(false);
		(player ? hud.characterTooltip : hud.enemyTooltip) = panel.GetTransform();
	}
	hud.tooltipChParent = tooltips.GetTransform();
	hud.characterVertical = Registered(TOOLTIP_COLUMN, &BuildTooltipColumn);
	// Both sides use the same column template; they differ just in the row that holds the columns.
	hud.enemyVertical = hud.characterVertical;
	hud.tooltipChPrefab = Registered(TOOLTIP_ENTRY, &BuildTooltipEntry);

	// The top buttons beside the map's: the run's deck, the settings, the owned upgrades and the
	// corruption of the run.
	Engine::Button &deck = TopButton(canvas, "Deck Top Button", "Icons/stack", {BUTTON_COLUMN_X, BUTTON_COLUMN_TOP - BUTTON_STEP},
	                                 [bound]
	                                 {
		                                 UIManager *h = bound.Get();
		                                 if (!h)
			                                 return;
		                                 // The panel is shown first, then filled, and SetUI comes
		                                 // last, when both are done.
		                                 Engine::SetActive(h->generalDeckPanel, true);
		                                 h->DeckOfCards();
		                                 h->SetUI();
	                                 });
	// The settings button: the scene's settings layout makes the panel and binds the button to it
	// (SettingsPanelLayout::InBattle).
	Engine::Button &settings = TopButton(canvas, "Settings Top Button", "Icons/cog",
	                                     {BUTTON_COLUMN_X, BUTTON_COLUMN_TOP - 4 * BUTTON_STEP}, {});

	// The owned upgrades, under the souls button.
	GameObject &upgradesPanel = MenuParts::Panel(canvas, "Upgrades Tooltip", {0, 0}, {620, 420});
	// Hung from the canvas's top-left corner. The button column ends at 66 + 42 = 108, so a left
	// edge at 130 stays clear of it; the corruption panel uses the same offset.
	upgradesPanel.GetComponent<Engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {130, -560}, {620, 420});
	MenuParts::Text(upgradesPanel, "Title", "L_Ui_Upgrades", true, "heading", 34, GOLD, {0, 170}, {560, 50});
	GameObject &rows = Element(upgradesPanel, "Rows", {0.5f, 0.5f}, {0, -30}, {580, 320});
	rows.AddComponent<Engine::VerticalLayoutGroup>(
	    [](Engine::VerticalLayoutGroup &column)
	    {
		    column.childForceExpandHeight = false;
		    column.childAlignment = Engine::TextAnchor::UpperCenter;
	    });
	upgradesPanel.SetActive(false);
	// Both fields refer to the inner rows object and not to the panel, so clearing the rows leaves
	// the title and background in place.
	hud.mobileUpgradesTooltip = rows.GetTransform();
	hud.upgradesTooltip = rows.GetTransform();
	hud.upgradesPrefab = Registered(UPGRADE_ROW, &BuildUpgradeRow);
	const Ref<GameObject> upgradesShown(upgradesPanel);
	// A toggle that reads the panel's actual state at the click instead of keeping a flag, so it
	// stays right if something else has hidden the panel.
	Engine::Button &souls = TopButton(canvas, "Souls Top Button", "Icons/soul", {BUTTON_COLUMN_X, BUTTON_COLUMN_TOP - 2 * BUTTON_STEP},
	                                  [upgradesShown] { Engine::SetActive(upgradesShown, !Engine::IsActiveInHierarchy(upgradesShown)); });

	// The corruption of the run: its level marker and number, and the permanent effects of the
	// completed regions with their tooltip.
	GameObject &corruptionPanel = MenuParts::Panel(canvas, "Corruption Tooltip", {0, 0}, {620, 300});
	corruptionPanel.GetComponent<Engine::RectTransform>()->Set({0, 1}, {0, 1}, {0, 1}, {130, -660}, {620, 300});
	MenuParts::Text(corruptionPanel, "Title", "L_Ui_Corruption", true, "heading", 34, GOLD, {-60, 110}, {400, 50});
	Engine::Text &level = MenuParts::Text(corruptionPanel, "Level", "0", false, "number", 44, MenuParts::BLOOD, {220, 110},
	                                      {100, 60});
	// Room for the five region icons: 5 * 96 + 4 * 12 = 528 of the 560 units.
	GameObject &effects = Element(corruptionPanel, "Permanent Effects", {0.5f, 0.5f}, {0, -10}, {560, 110});
	effects.AddComponent<Engine::HorizontalLayoutGroup>(
	    [](Engine::HorizontalLayoutGroup &row)
	    {
		    row.spacing = 12;
		    row.childForceExpandWidth = false;
		    row.childAlignment = Engine::TextAnchor::MiddleCenter;
	    });
	// Hangs under the corruption panel: its top is at -145 and the panel's lower edge at -150. As
	// a child of that panel it disappears together with it.
	GameObject &effectTooltip = MenuParts::Panel(corruptionPanel, "Effect Tooltip", {0, -210}, {600, 130});
	effectTooltip.GetComponent<Engine::Image>()->raycastTarget = false;
	GameObject &effectTexts = Element(effectTooltip, "Texts", {0.5f, 0.5f}, {0, 0}, {560, 110});
	MenuParts::Text(effectTexts, "Title", "", false, "heading", 26, GOLD, {0, 30}, {540, 36});
	MenuParts::Text(effectTexts, "Info", "", false, "body", 20, BONE, {0, -18}, {540, 60});
	effectTooltip.SetActive(false);
	const char *regionIcons[REGIONS] = {"Icons/maple-leaf", "Icons/lotus", "Icons/temple-gate", "Icons/bonsai-tree", "Icons/castle"};
	for (int i = 0; i < REGIONS; ++i)
	{
		GameObject &icon = Element(effects, "Region", {0.5f, 0.5f}, {0, 0}, {96, 96});
		icon.AddComponent<Engine::LayoutElement>([](Engine::LayoutElement &e) { e.preferredWidth = 96; e.preferredHeight = 96; });
		icon.AddComponent<Engine::Image>(
		    [](Engine::Image &image)
		    {
			    image.sprite = SpriteAt("Sprites/UI/Cost Orb");
			    image.raycastTarget = true;
		    });
		MenuParts::Picture(icon, "Icon", SpriteAt(regionIcons[i]), {0, 0}, {56, 56}, BONE);
		TooltipHook &hook = icon.AddComponent<TooltipHook>();
		const Ref<TooltipHook> source(hook);
		// Each icon passes its own hook to the HUD, so one handler body serves the five regions
		// and the text shown depends on what that hook holds.
		icon.AddComponent<Engine::Button>().onClick.Subscribe(
		    [bound, source]
		    {
			    if (UIManager *h = bound.Get())
				    if (TooltipHook *th = source.Get())
					    h->SetPEffectsTooltip(*th);
		    });
		// Starts hidden, to be switched on for a completed region.
		icon.SetActive(false);
	}
	// The markers are stacked on one spot and start hidden, so they are meant to be shown one at a
	// time, picked by child index from 0 to 20.
	GameObject &markers = Element(corruptionPanel, "Markers", {0.5f, 0.5f}, {-250, 110}, {60, 60});
	for (int l = 0; l < CORRUPTION_LEVELS; ++l)
	{
		// Higher levels are more opaque: level 0 has alpha 0.5, level 10 about 0.74 and level 20
		// about 0.98. The division by 21 keeps it just under 1.
		Engine::Image &marker = MenuParts::Picture(markers, "Marker", SpriteAt("Icons/cursed-star"), {0, 0}, {56, 56},
		                                           Color(0.88f, 0.35f, 0.29f, 0.5f + 0.5f * static_cast<float>(l) / CORRUPTION_LEVELS));
		marker.GetGameObject().SetActive(false);
	}
	corruptionPanel.SetActive(false);
	hud.permanentEffectsPanel = effects.GetTransform();
	hud.permanentEffectTooltip = effectTooltip;
	hud.corruptionButton = markers.GetTransform();
	hud.corruptionText = level;
	const Ref<GameObject> corruptionShown(corruptionPanel);
	Engine::Button &corruption = TopButton(canvas, "Corruption Top Button", "Icons/cursed-star", {BUTTON_COLUMN_X, BUTTON_COLUMN_TOP - 3 * BUTTON_STEP},
	                                       [corruptionShown] { Engine::SetActive(corruptionShown, !Engine::IsActiveInHierarchy(corruptionShown)); });
	// The HUD keeps the buttons' images, not the button components.
	hud.deckTopButton = *deck.GetGameObject().GetComponent<Engine::Image>();
	hud.settingsTopButton = *settings.GetGameObject().GetComponent<Engine::Image>();
	hud.soulsTopButton = *souls.GetGameObject().GetComponent<Engine::Image>();
	hud.corrupTopButton = *corruption.GetGameObject().GetComponent<Engine::Image>();
	// The buttons sit under every panel they open.
	const int under = pile.GetTransform().GetSiblingIndex();
	// Each move to the same index pushes the earlier ones up by one, so the final order is deck,
	// settings, souls, corruption, then the pile panel. The buttons were created after the pile
	// panel, so taking them from behind it does not shift the index read above.
	for (Engine::Button *button : {&corruption, &souls, &settings, &deck})
		button->GetGameObject().GetTransform().SetSiblingIndex(under);

	// The map's own button joins the column, at its top.
	for (Engine::Transform *child : canvas.GetTransform().Children())
		if (child->GetGameObject().name == "Map Button")
		{
			// Anchored again to the top-left corner with the same size as the other top buttons,
			// so that it keeps in line with them on a taller screen.
			if (Engine::RectTransform *rect = child->GetGameObject().GetComponent<Engine::RectTransform>())
				rect->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {BUTTON_COLUMN_X, BUTTON_COLUMN_TOP}, {TOP_BUTTON, TOP_BUTTON});
			// Child 0 is taken to be the icon and gets the 58 units that TopButton uses.
			if (Engine::Transform *icon = child->GetChild(0))
				if (Engine::RectTransform *rect = icon->GetGameObject().GetComponent<Engine::RectTransform>())
					rect->SetSizeDelta({58, 58});
			hud.mapTopButton = *child->GetGameObject().GetComponent<Engine::Image>();
		}
		else if (child->GetGameObject().name == "Relic Tooltip")
			child->SetAsLastSibling(); // over the buttons when it opens

	// The run-end unlock screen with its experience bar.
	GameObject &unlock = MenuParts::Cover(canvas, "Unlock Panel");
	GameObject &unlockFrame = MenuParts::Panel(unlock, "Frame", {0, 0}, {1560, 900});
	MenuParts::Text(unlockFrame, "Title", "L_Ui_Unlocked", true, "title", 64, GOLD, {0, 385}, {1200, 90});
	GameObject &bar = Element(unlockFrame, "Experience", {0.5f, 0.5f}, {0, 300}, {900, 60});
	// Left of the bar, which begins at -450; the number ends at -465.
	Engine::Text &levelNumber = MenuParts::Text(bar, "Level", "0", false, "number", 48, GOLD, {-510, 0}, {90, 60});
	Engine::Slider &expSlider = MenuParts::Slider(bar, "Bar", {0, 0}, 900);
	// The slider just displays the experience, so the player must not be able to drag it.
	expSlider.SetInteractable(false);
	// In the frame's coordinates this text reaches down to 300 - 48 - 20 = 232, and the list below
	// starts at -64 + 292 = 228. With 4 units between them, moving or enlarging either needs the
	// other checked.
	Engine::Text &expText = MenuParts::Text(bar, "Text", "", false, "number", 30, BONE, {0, -48}, {400, 40});
	// The view holds a whole tile with the grid's padding above and below it, clear of the bar's
	// text and of the close control.
	Engine::Transform &content = ScrollList(unlockFrame, "List", {0, -64}, {1260, 584}, {400, 560}, {20, 30}, 3);
	// A child of the list's content and of tile size, so the grid gives it a cell like an unlocked
	// tile. It is created first and therefore comes before tiles added later.
	GameObject &notice = MenuParts::Panel(content.GetGameObject(), "Corruption Unlocked", {0, 0}, {400, 560});
	MenuParts::Picture(notice, "Icon", SpriteAt("Icons/cursed-star"), {0, 110}, {200, 200}, MenuParts::BLOOD);
	MenuParts::Text(notice, "Text", "L_Ui_CorruptionUnlocked", true, "heading", 38, BONE, {0, -120}, {340, 220});
	notice.SetActive(false);
	// Previous passes 1 and next passes 0 to the same HUD method. Both stand left of the list,
	// whose edge is at -630.
	const Engine::Button &previous = MenuParts::IconButton(unlockFrame, "Previous", SpriteAt("Icons/return-arrow"), {-700, 150}, 96,
	                                                       [bound]
	                                                       {
		                                                       if (UIManager *h = bound.Get())
			                                                       h->SetUnlockedScrollBar(1);
	                                                       });
	const Engine::Button &next = MenuParts::IconButton(unlockFrame, "Next", SpriteAt("Icons/return-arrow"), {-700, -250}, 96,
	                                                   [bound]
	                                                   {
		                                                   if (UIManager *h = bound.Get())
			                                                   h->SetUnlockedScrollBar(0);
	                                                   });
	// Both buttons use one arrow sprite; half a turn makes it point the other way for next.
	next.GetGameObject().GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
	previous.GetGameObject().SetActive(false);
	next.GetGameObject().SetActive(false);
	const Ref<GameObject> unlockShown(unlock);
	// Its top edge is at -400 + 43 = -357, one unit below the list's lower edge at -356. The panel
	// is hidden even if the HUD is gone, and the scroll buttons are then switched off through the
	// HUD.
	MenuParts::Button(unlockFrame, "Close", "L_Ui_Continue", {0, -400}, {360, 86},
	                  [unlockShown, bound]
	                  {
		                  Engine::SetActive(unlockShown, false);
		                  if (UIManager *h = bound.Get())
			                  h->TurnOffUnlockbuttons();
	                  },
	                  34);
	unlock.SetActive(false);
	hud.unlockPanel = unlock;
	hud.unlockContent = content;
	hud.corruptionUnlocked = notice;
	// The scroll component is on the view, the parent of the content that ScrollList returned.
	hud.unlockScrollRect = *content.Parent()->GetGameObject().GetComponent<Engine::ScrollRect>();
	hud.previousButton = previous.GetGameObject();
	hud.nextButton = next.GetGameObject();
	hud.expSlider = expSlider;
	hud.levelText = levelNumber;
	hud.expText = expText;
	hud.uRelicPrefab = MainScene::RelicTile();

	// Comes after the relic tooltip was moved to the end, so the zoom lies over that too, and over
	// the card lists.
	BuildZoom(canvas, hud);
	AchievementBannerLayout::Build(canvas, hud);
}

} // namespace Rivo
