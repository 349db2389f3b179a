/*
 * Builds the compendium screen: four books behind tabs, whose widgets are wired to one BattleLog
 * component. Build makes the canvas, the BattleLog and four empty pages, then RelicBook,
 * CardLibrary, Bestiary and Achievements each fill a page and store its widgets in the log's
 * fields. Most texts and pictures start empty or with a prompt, since the entries are the log's to
 * fill in. Control flows back through callbacks that hold a Ref to the log and do nothing once it
 * is gone. Starting selections are set before the callbacks are subscribed, so building the scene
 * triggers none of them.
 */
#include "scenes/BattleLogScene.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "run/SessionManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "scenes/SettingsPanelLayout.h"
#include "shell/BattleLog.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"

#include <array>
#include <string>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Ref;
using Engine::Vector2;
using MenuParts::BLOOD;
using MenuParts::BONE;
using MenuParts::GOLD;
using SceneParts::Element;
using SceneParts::SpriteAt;

// With overrideSorting on, this puts the screen above canvases of a lower order.
constexpr int SORTING_ORDER = 600;
// The book area under the tabs, in canvas units from the centre.
constexpr Vector2 BOOK_POSITION{0, -70};
// Centred at y -70, the area runs from -510 to 370 on a canvas that reaches from -540 to 540. The
// tabs at 480 are 64 high and end at 448, clear of it.
constexpr Vector2 BOOK_SIZE{1840, 880};
const Color SHADE(0.05f, 0.03f, 0.03f, 1);
const Color SLOT(0.16f, 0.1f, 0.08f, 1);
// Partly transparent, because it is laid over a slot and the tile must still show through.
const Color SELECTED(0.9098f, 0.7765f, 0.4157f, 0.55f);

// Calls an operation of the compendium while it lives.
std::function<void()> On(const Ref<BattleLog> &log, std::function<void(BattleLog &)> operation)
{
	// The Ref and the operation are captured by value: the callback outlives the builder function
	// that made it.
	return [log, operation]
	{
		if (BattleLog *l = log.Get())
			operation(*l);
	};
}

// Makes a centred tile from a stretchable sprite. taps decides whether it catches the pointer;
// overlays pass false so that the tile under them still gets the tap.
GameObject &Sliced(GameObject &parent, const char *name, Vector2 position, Vector2 size, const char *sprite, Color color,
                   bool taps)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	object.AddComponent<Engine::Image>(
	    [&](Engine::Image &image)
	    {
		    image.sprite = SpriteAt(sprite);
		    image.type = Engine::ImageType::Sliced;
		    image.color = color;
		    image.raycastTarget = taps;
	    });
	return object;
}

// An empty body text that breaks lines within its area. The false marks the text as plain and not
// a localization key, since the log writes the words later.
Engine::Text &Wrapped(GameObject &parent, const char *name, Vector2 position, Vector2 area, float size,
                      Engine::TextAnchor alignment = Engine::TextAnchor::UpperLeft)
{
	Engine::Text &text = MenuParts::Text(parent, name, "", false, "body", size, BONE, position, area, alignment);
	text.settings.wrap = true;
	return text;
}

// The root of a slot template: a dark tile that takes taps.
void TemplateTile(GameObject &root, Vector2 size)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = SLOT;
		    image.raycastTarget = true;
	    });
}

// A filter switch: a tile that stays lit while its filter is on.
void FilterTile(GameObject &parent, const char *name, const char *key, Vector2 position, Vector2 size,
                std::function<void()> toggled)
{
	// The null group leaves the filters independent of each other, so several can be on at once.
	Engine::Toggle &tile = SettingsPanelLayout::Tile(parent, name, key, true, position, size, nullptr);
	tile.SetWithoutNotify(false);
	// The new state is dropped: the same operation runs when the filter goes on and when it goes
	// off. SetRarity(2), for example, is called both times, so the operation has to work out the
	// change itself.
	tile.onValueChanged.Subscribe([toggled](bool) { toggled(); });
}

// A grid slot: a dark tile that lights while picked, a picture, and the part shown for a known entry.
BattleLogItem &Slot(GameObject &parent, const char *name, Vector2 position, Vector2 size, Engine::ToggleGroup &group)
{
	GameObject &object = Sliced(parent, name, position, size, "Sprites/UI/Panel Sliced", SLOT, true);
	if (size.x > 0)
		object.GetComponent<Engine::RectTransform>()->SetSizeDelta(size);
	// The toggle's graphic, shown only while the slot is picked. It covers the whole tile, so it
	// must not take taps.
	GameObject &lit = Sliced(object, "Picked", {0, 0}, size, "Sprites/UI/Button Sliced", SELECTED, false);
	Engine::Toggle &toggle = object.AddComponent<Engine::Toggle>([&](Engine::Toggle &t) { t.graphic = *lit.GetComponent<Engine::Image>(); });
	// Sharing a group lets only one slot of the grid be picked at a time.
	toggle.SetGroup(&group);
	BattleLogItem &item = object.AddComponent<BattleLogItem>();
	// All that belongs to a known entry hangs from this object, so one switch shows or hides it.
	// It starts hidden, leaving a bare tile.
	GameObject &known = Element(object, "Known", {0.5f, 0.5f}, {0, 0}, size);
	item.cardObject = known;
	// The picture is 18 narrower and 30 lower than the slot and raised by 6, which leaves a strip
	// at the bottom: a 170 x 205 card slot gets a picture of 152 x 175.
	item.itemImage = MenuParts::Picture(known, "Picture", nullptr, {0, 6}, {size.x - 18, size.y - 30});
	item.itemImage.Get()->preserveAspect = true;
	known.SetActive(false);
	return item;
}

// The tabs of the books, and the books; a tap on a tab shows its book alone.
struct Books
{
	// In the order of the tabs: relics, cards, bestiary, achievements. The index of a page is also
	// the index of its tab.
	std::array<GameObject *, 4> pages{};
};

// The relic book: every relic numbered in a grid, the picked one's texts beside it.
void RelicBook(GameObject &book, BattleLog &log)
{
	const Ref<BattleLog> bound(log);
	GameObject &grid = Element(book, "Relics", {0.5f, 0.5f}, {-290, 0}, {1240, 840});
	// Twelve columns take 12 x 92 + 11 x 10 = 1214 of the 1240 units. Eight rows with the top
	// padding take 816 of 840, so the area holds 96 relics; there is no scrolling here.
	grid.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &g)
	    {
		    g.cellSize = {92, 92};
		    g.cellSpacing = {10, 10};
		    g.constraint = Engine::GridConstraint::FixedColumnCount;
		    g.constraintCount = 12;
		    g.childAlignment = Engine::TextAnchor::UpperCenter;
		    g.padding.top = 10;
	    });
	log.relicContent = grid.GetTransform();
	// The builder runs later, once for each icon made from the template. It therefore captures the
	// Ref by value and not the log parameter, which ends with this call.
	log.relicTemplate = Engine::Template(
	    "Relic Icon",
	    [bound](GameObject &root)
	    {
		    TemplateTile(root, {92, 92});
		    RelicUI &ui = root.AddComponent<RelicUI>();
		    ui.image = MenuParts::Picture(root, "Picture", nullptr, {0, 6}, {66, 66});
		    // The padlock sits in the same place as the relic's picture; RelicUI receives both.
		    ui.notAcquiredImage = MenuParts::Picture(root, "Not Acquired", SpriteAt("Icons/padlock"), {0, 6}, {48, 48},
		                                             Color(0.45f, 0.4f, 0.36f, 1)).GetGameObject();
		    ui.number = MenuParts::Text(root, "Number", "", false, "number", 20, GOLD, {-30, -32}, {40, 26});
		    const Ref<RelicUI> icon(ui);
		    // The icon and the log can go away separately, so a tap checks both before it uses
		    // either.
		    root.AddComponent<Engine::Button>().onClick.Subscribe(
		        [bound, icon]
		        {
			        BattleLog *l = bound.Get();
			        RelicUI *r = icon.Get();
			        if (l && r)
				        l->ShowSelectedRelic(*r);
		        });
	    });
	// The left edge is at 620 - 280 = 340, just right of the grid, which ends at -290 + 620 = 330.
	GameObject &detail = MenuParts::Panel(book, "Relic Detail", {620, 0}, {560, 840});
	log.relicNumber = MenuParts::Text(detail, "Number", "", false, "number", 40, GOLD, {0, 340}, {200, 60});
	// Until a relic is picked the name field holds the prompt to pick one; the true marks it as a
	// localization key.
	log.relicName = MenuParts::Text(detail, "Name", "L_BattleLog_PickRelic", true, "heading", 34, GOLD, {0, 260}, {500, 100});
	log.relicName.Get()->settings.wrap = true;
	log.relicDescp = Wrapped(detail, "Description", {0, -80}, {480, 540}, 28, Engine::TextAnchor::UpperCenter);
}

// The card library: the character, the filters, nine slots a page with page turns, the detail.
void CardLibrary(GameObject &book, BattleLog &log)
{
	const Ref<BattleLog> bound(log);
	// The group keeps one character chosen at a time.
	Engine::ToggleGroup &characters = book.AddComponent<Engine::ToggleGroup>();
	const char *NAMES[] = {"L_TheAccursed", "L_TheHuntress"};
	for (int c = 0; c < 2; ++c)
	{
		Engine::Toggle &tile = SettingsPanelLayout::Tile(book, c == 0 ? "Accursed Cards" : "Huntress Cards", NAMES[c], true, {-770 + 290 * static_cast<float>(c), 395},
		                                                 {270, 60}, &characters);
		// Lights the Accursed's tile without a call to SetCharacterCards, so the log's own
		// starting character has to match it.
		tile.SetWithoutNotify(c == 0);
		// Characters are counted from 1 here: the Accursed is 1 and the Huntress 2.
		const int character = c + 1;
		tile.onValueChanged.Subscribe(
		    [bound, character](bool on)
		    {
			    // Changing the choice also notifies the tile that goes off. Without the test on
			    // the new state, that tile would load the cards of the character just left.
			    if (BattleLog *l = bound.Get(); l && on)
				    l->SetCharacterCards(character);
		    });
	}
	log.characterName = MenuParts::Text(book, "Character Name", "", false, "title", 44, GOLD, {520, 395}, {700, 70});

	GameObject &filters = Element(book, "Filters", {0.5f, 0.5f}, {-335, 315}, {1100, 70});
	// The order matters: the filter passes its index plus one, so Common is 1, Uncommon 2 and Rare
	// 3.
	const char *RARITIES[] = {"Common", "Uncommon", "Rare"};
	for (int r = 0; r < 3; ++r)
		FilterTile(filters, "Rarity", RARITIES[r], {-505 + 170 * static_cast<float>(r), 0}, {160, 56},
		           On(bound, [r](BattleLog &l) { l.SetRarity(r + 1); }));
	// "Poco común" and "Uncommon" need 160. The cost caption and its box close the row, apart from
	// the types, so the caption does not read as the types' heading.
	MenuParts::Text(filters, "Cost Caption", "L_BattleLog_Cost", true, "body", 24, BONE, {435, 0}, {90, 56});
	// Reaches from 490 to 610 within the row, so it passes the row's own right edge at 550 by 60
	// units.
	Engine::Dropdown &cost = MenuParts::Dropdown(filters, "Cost", {550, 0}, {120, 56}, 50);
	cost.itemText.font = "body";
	if (Engine::Text *caption = cost.captionText.Get())
	{
		caption->settings.font = "body";
		caption->settings.fontSize = 24;
	}
	cost.onValueChanged.Subscribe(
	    [bound](int value)
	    {
		    if (BattleLog *l = bound.Get())
			    l->SetCost(value);
	    });
	log.cardCostBox = cost;
	// The types are numbered in this order too: Attack 1, Skill 2, Status 3. The type captions of
	// the detail panel further down are stored in a different order.
	const char *TYPES[] = {"L_BattleLog_Attack", "L_BattleLog_Skill", "L_BattleLog_Status"};
	for (int t = 0; t < 3; ++t)
		FilterTile(filters, "Type", TYPES[t], {-5 + 145 * static_cast<float>(t), 0}, {140, 56},
		           On(bound, [t](BattleLog &l) { l.SetType(t + 1); }));

	GameObject &grid = Element(book, "Cards", {0.5f, 0.5f}, {-360, -60}, {700, 660});
	Engine::ToggleGroup &picked = grid.AddComponent<Engine::ToggleGroup>();
	// The nine slots are made once, and a page turn has to refill them. They are created row by
	// row from the top left.
	for (int j = 0; j < 9; ++j)
	{
		// Column is j % 3 and row is j / 3: slot 0 is at (-220, 215), slot 4 in the middle at (0,
		// 0), slot 8 at (220, -215).
		const Vector2 position{-220 + 220 * static_cast<float>(j % 3), 215 - 215 * static_cast<float>(j / 3)};
		BattleLogItem &slot = Slot(grid, "Card Slot", position, {170, 205}, picked);
		GameObject &marks = Element(*slot.cardObject.Get(), "Rarity", {0.5f, 0.5f}, {62, -84}, {26, 26});
		const Color MARKS[] = {BONE, Color(0.45f, 0.7f, 0.95f, 1), GOLD};
		// The three marks lie on the same spot and all start off. The slot's rarity field gets
		// their parent, not a single mark, so their order here is the only thing that tells them
		// apart.
		for (const Color &colour : MARKS)
			MenuParts::Picture(marks, "Mark", SpriteAt("Icons/circle"), {0, 0}, {24, 24}, colour).GetGameObject().SetActive(false);
		slot.rarity = marks.GetTransform();
		const Ref<BattleLogItem> item(slot);
		// Picking a slot also turns off the one picked before, and that one notifies as well; only
		// the slot that goes on may show its card.
		slot.GetGameObject().GetComponent<Engine::Toggle>()->onValueChanged.Subscribe(
		    [bound, item](bool on)
		    {
			    BattleLog *l = bound.Get();
			    BattleLogItem *i = item.Get();
			    if (l && i && on)
				    l->ShowinfoCard(*i);
		    });
	}
	log.cardContent = grid.GetTransform();

	// Has the same place and size as the card grid and is made after it, as a separate parent for
	// the page shadows, so that they do not mix with the slots.
	GameObject &pagesArea = Element(book, "Page Turns", {0.5f, 0.5f}, {-360, -60}, {700, 660});
	log.pages = pagesArea.GetTransform();
	// Makes the two mirrored shadow templates. direction is -1 for the left edge, at x -330, and 1
	// for the right edge, at x 330. It is captured by value because the builder runs after this
	// function has returned.
	const auto turn = [](float direction)
	{
		return Engine::Template("Page Turn",
		                        [direction](GameObject &root)
		                        {
			                        root.AddComponent<Engine::RectTransform>().SetSizeDelta({60, 660});
			                        root.AddComponent<Engine::Image>(
			                            [&](Engine::Image &image)
			                            {
				                            image.sprite = SpriteAt("Sprites/UI/Shadow");
				                            image.color = Color(0, 0, 0, 0.35f);
				                            // The shadow overlaps the outer slots, so it must let
				                            // taps through.
				                            image.raycastTarget = false;
			                            });
			                        root.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({direction * 330, 0});
		                        });
	};
	log.leftPageTurn = turn(-1);
	log.rightPageTurn = turn(1);
	// The two buttons stand 420 units to either side of the grid's centre at -360.
	Engine::Button &left = MenuParts::IconButton(book, "Previous Page", SpriteAt("Icons/return-arrow"), {-780, -60}, 84,
	                                             On(bound, [](BattleLog &l) { l.PreviousCardButton(); }));
	Engine::Button &right = MenuParts::IconButton(book, "Next Page", SpriteAt("Icons/return-arrow"), {60, -60}, 84,
	                                              On(bound, [](BattleLog &l) { l.NextCardButton(); }));
	// One arrow picture serves both directions; the next button is turned by half a circle.
	right.GetGameObject().GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
	log.leftButton = left;
	log.rightButton = right;
	log.cardEntry = MenuParts::Text(book, "Page", "1", false, "number", 34, GOLD, {-360, -410}, {120, 44});

	// Short of the filter row's end, which runs over its top.
	GameObject &detail = MenuParts::Panel(book, "Card Detail", {510, -60}, {780, 660});
	GameObject &selected = Element(detail, "Selected Card", {0.5f, 0.5f}, {0, 0}, {780, 700});
	GameObject &artObject = Element(selected, "Art", {0.5f, 0.5f}, {-190, 20}, {330, 560});
	// RelicUI serves here simply as a holder for a picture and a name; no relic is involved.
	RelicUI &art = artObject.AddComponent<RelicUI>();
	art.image = MenuParts::Picture(artObject, "Picture", nullptr, {0, 40}, {320, 440});
	art.image.Get()->preserveAspect = true;
	art.nameText = MenuParts::Text(artObject, "Name", "", false, "heading", 28, GOLD, {0, -240}, {330, 70});
	log.artCard = art;
	log.cardImage = MenuParts::Picture(selected, "Icon", nullptr, {90, 280}, {70, 70});
	log.cardImage.Get()->preserveAspect = true;
	log.cardName = MenuParts::Text(selected, "Name", "", false, "heading", 30, GOLD, {250, 280}, {240, 80});
	log.cardName.Get()->settings.wrap = true;
	MenuParts::Picture(selected, "Cost Orb", SpriteAt("Sprites/UI/Cost Orb"), {90, 190}, {70, 70});
	log.cardCost = MenuParts::Text(selected, "Cost", "", false, "number", 36, MenuParts::INK, {90, 190}, {70, 70});
	// All four captions share one spot, and the log gets them as a list to choose from. The list
	// order is Skill, Attack, Status, no type, which is not the order of the filters, so a
	// filter's number cannot be used as an index here.
	const char *MARKS[] = {"L_BattleLog_Skill", "L_BattleLog_Attack", "L_BattleLog_Status", "L_BattleLog_NoType"};
	for (const char *key : MARKS)
	{
		Engine::Text &mark = MenuParts::Text(selected, "Type", key, true, "body", 26, BONE, {250, 190}, {240, 60});
		log.cardType.emplace_back(mark.GetGameObject());
	}
	log.cardDescp = Wrapped(selected, "Description", {190, -90}, {360, 440}, 26);
	// The panel has two states: the details of a card, or the prompt to pick one. It starts with
	// the prompt, so the details are switched off below.
	log.selectedCard = selected;
	Engine::Text &none = MenuParts::Text(detail, "No Card", "L_BattleLog_PickCard", true, "body", 30, BONE, {0, 0}, {600, 200});
	none.settings.wrap = true;
	log.noCardselected = none.GetGameObject();
	selected.SetActive(false);
}

// The bestiary: the acts, the rank filters, fifteen slots a page, the picked enemy and its tooltip.
void Bestiary(GameObject &book, BattleLog &log)
{
	const Ref<BattleLog> bound(log);
	const std::vector<std::string> &actKeys = SessionManager::singleton().actNameKeys;
	Engine::ToggleGroup &actGroup = book.AddComponent<Engine::ToggleGroup>();
	GameObject &actRow = Element(book, "Acts", {0.5f, 0.5f}, {-430, 395}, {960, 70});
	for (int a = 0; a < 5; ++a)
	{
		// There are five tiles even if the session has fewer names. With three keys, for instance,
		// the fourth tile shows the plain number 4, and the flag for a localization key is off.
		const std::string key = static_cast<std::size_t>(a) < actKeys.size() ? actKeys[static_cast<std::size_t>(a)] : "";
		const std::string name = "Act " + std::to_string(a + 1);
		Engine::Toggle &tile = SettingsPanelLayout::Tile(actRow, name.c_str(), key.empty() ? std::to_string(a + 1) : key, !key.empty(),
		                                                 {-384 + 192 * static_cast<float>(a), 0}, {184, 60}, &actGroup);
		tile.SetWithoutNotify(a == 0);
		// Act names run to two lines in Spanish; two lines of 20 fit the tile.
		if (Engine::Text *label = tile.GetGameObject().GetComponentInChildren<Engine::Text>())
			label->settings.fontSize = 20;
		// Stored in act order, so entry 0 belongs to the first act.
		log.bestiaryButtons.emplace_back(*tile.GetGameObject().GetComponent<Engine::RectTransform>());
		tile.onValueChanged.Subscribe(
		    [bound, a](bool on)
		    {
			    BattleLog *l = bound.Get();
			    if (!l || !on)
				    return;
			    // The three calls count differently: position from 0, act from 1, and the arrow
			    // from the middle tile. A tap on the fourth act (a = 3) passes 3, 4 and 1; on the
			    // first it passes 0, 1 and -2.
			    l->SetButtonPosition(a);
			    l->SetCurrentAct(a + 1);
			    l->RotateArrow(a - 2);
		    });
	}
	// The quarter turn belongs to the picture inside, not to this object. The log gets the outer
	// one, so turning it adds to the picture's own angle and does not replace it.
	GameObject &arrow = Element(book, "Arrow", {0.5f, 0.5f}, {-430, 320}, {60, 60});
	MenuParts::Picture(arrow, "Pointer", SpriteAt("Icons/return-arrow"), {0, 0}, {54, 54}, GOLD)
	    .GetGameObject()
	    .GetTransform()
	    .SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
	log.arrow = *arrow.GetComponent<Engine::RectTransform>();

	GameObject &filters = Element(book, "Rank Filters", {0.5f, 0.5f}, {-430, 250}, {960, 70});
	// Numbered from 1 for SetEnemyType: Common 1, Elite 2, Boss 3. As with the cards, the filters
	// work independently.
	const char *RANKS[] = {"Common", "Elite", "Boss"};
	for (int r = 0; r < 3; ++r)
		FilterTile(filters, "Rank", RANKS[r], {-160 + 160 * static_cast<float>(r), 0}, {150, 56},
		           On(bound, [r](BattleLog &l) { l.SetEnemyType(r + 1); }));

	GameObject &grid = Element(book, "Enemies", {0.5f, 0.5f}, {-430, -60}, {880, 540});
	Engine::ToggleGroup &picked = grid.AddComponent<Engine::ToggleGroup>();
	// Five columns and three rows, 170 apart. Slot 7 is column 2 of row 1 and so lands in the
	// middle, at (0, 0). At 156 wide the slots leave gaps of 14.
	for (int j = 0; j < 15; ++j)
	{
		const Vector2 position{-340 + 170 * static_cast<float>(j % 5), 170 - 170 * static_cast<float>(j / 5)};
		BattleLogItem &slot = Slot(grid, "Enemy Slot", position, {156, 156}, picked);
		slot.enemyNum = MenuParts::Text(slot.GetGameObject(), "Number", "", false, "number", 22, GOLD, {-52, 58}, {50, 30});
		// In the top right corner inside the slot's frame, set against its right edge: the Spanish
		// word is the longest and its glyphs grow a little wider on a 4:3 screen.
		slot.newItem = MenuParts::Text(slot.GetGameObject(), "New", "L_BattleLog_New", true, "body", 18, BLOOD, {34, 56},
		                               {72, 28}, Engine::TextAnchor::MiddleRight).GetGameObject();
		// The badge starts hidden, and the slot keeps a reference to it so it can be shown for a
		// new entry.
		slot.newItem.Get()->SetActive(false);
		const Ref<BattleLogItem> item(slot);
		slot.GetGameObject().GetComponent<Engine::Toggle>()->onValueChanged.Subscribe(
		    [bound, item](bool on)
		    {
			    BattleLog *l = bound.Get();
			    BattleLogItem *i = item.Get();
			    if (l && i && on)
				    l->ShowInfoEnemy(*i);
		    });
	}
	log.enemyContent = grid.GetTransform();
	// Unlike the page buttons of the card library, these two are not handed to the log, which
	// reaches the page number only.
	MenuParts::IconButton(book, "Previous Enemies", SpriteAt("Icons/return-arrow"), {-700, -380}, 76,
	                      On(bound, [](BattleLog &l) { l.PreviousEnemyButton(); }));
	MenuParts::IconButton(book, "Next Enemies", SpriteAt("Icons/return-arrow"), {-160, -380}, 76,
	                      On(bound, [](BattleLog &l) { l.NextEnemyButton(); }))
	    .GetGameObject()
	    .GetTransform()
	    .SetLocalRotation(Engine::Quaternion::Euler(0, 0, 180));
	log.enemyEntry = MenuParts::Text(book, "Page", "1", false, "number", 34, GOLD, {-430, -380}, {120, 44});

	GameObject &detail = MenuParts::Panel(book, "Enemy Detail", {480, -10}, {840, 840});
	log.enemyNum = MenuParts::Text(detail, "Number", "", false, "number", 30, GOLD, {-360, 370}, {80, 50});
	log.enemyName = MenuParts::Text(detail, "Name", "", false, "heading", 36, GOLD, {20, 370}, {660, 60});
	GameObject &figure = Element(detail, "Figure", {0.5f, 0.5f}, {-200, 90}, {380, 440});
	// An empty place for the picked enemy's figure. The ghost for an unknown enemy is centred on
	// the same point.
	log.enemyGraphic = figure.GetTransform();
	log.unknownEnemySign = MenuParts::Picture(detail, "Unknown", SpriteAt("Icons/floating-ghost"), {-200, 90}, {220, 220},
	                                          Color(0.45f, 0.4f, 0.36f, 1)).GetGameObject();
	GameObject &tooltip = Element(detail, "Tooltip", {0.5f, 0.5f}, {0, 0}, {840, 840});
	// Adds a caption and an empty value at the same height and stores the value in the log's field
	// passed by reference. It is used only within this function, so capturing by reference is
	// enough.
	const auto row = [&](const char *caption, float y, Engine::Ref<Engine::Text> &value)
	{
		MenuParts::Text(tooltip, "Caption", caption, true, "body", 24, GOLD, {120, y}, {200, 50}, Engine::TextAnchor::MiddleLeft);
		value = MenuParts::Text(tooltip, "Value", "", false, "body", 26, BONE, {300, y}, {220, 50}, Engine::TextAnchor::MiddleLeft);
	};
	row("L_BattleLog_Kills", 270, log.enemiesKilled);
	row("L_BattleLog_Act", 200, log.enemyAct);
	row("L_BattleLog_Rank", 130, log.enemyType);
	row("L_BattleLog_Health", 60, log.enemyHealth);
	log.enemyActImg = MenuParts::Picture(tooltip, "Act Picture", nullptr, {120, -20}, {80, 80});
	log.enemyDescription = Wrapped(tooltip, "Lore", {0, -260}, {760, 240}, 24);
	log.tooltipObjects.emplace_back(tooltip);
	// The details start hidden while the unknown text below stays on, so the panel opens in its
	// unknown state. The lore and that text are centred on the same point, so they should not be
	// shown together.
	tooltip.SetActive(false);
	Engine::Text &unknown = MenuParts::Text(detail, "Unknown Tooltip", "L_BattleLog_Unknown", true, "body", 28, BONE, {0, -260},
	                                        {700, 200});
	unknown.settings.wrap = true;
	log.unknownTooltip = unknown.GetGameObject();
	// One icon for each act, in act order: entry 0 is for the first act. Keep it in step with the
	// five act tiles above.
	const std::array<const char *, 5> ACT_ICONS = {"Icons/bonsai-tree", "Icons/castle", "Icons/desert", "Icons/fog",
	                                               "Icons/burning-skull"};
	for (const char *icon : ACT_ICONS)
		log.actImage.push_back(SpriteAt(icon));
}

// The achievements: the three lists by tab, their slots in a scrolled grid, the counter and the detail.
void Achievements(GameObject &book, BattleLog &log)
{
	const Ref<BattleLog> bound(log);
	Engine::ToggleGroup &tabs = book.AddComponent<Engine::ToggleGroup>();
	const char *TABS[] = {"L_TheAccursed", "L_TheHuntress", "L_BattleLog_General"};
	for (int t = 0; t < 3; ++t)
	{
		const char *TAB_NAMES[] = {"Accursed Tab", "Huntress Tab", "General Tab"};
		Engine::Toggle &tile = SettingsPanelLayout::Tile(book, TAB_NAMES[t], TABS[t], true, {-770 + 280 * static_cast<float>(t), 395},
		                                                 {264, 60}, &tabs);
		// The first list is lit without calling ShowAchievement, so building the page does not
		// load it.
		tile.SetWithoutNotify(t == 0);
		tile.onValueChanged.Subscribe(
		    [bound, t](bool on)
		    {
			    // The lists are counted from 0, unlike the characters of the card library, which
			    // start at 1. Only the tab that goes on acts.
			    if (BattleLog *l = bound.Get(); l && on)
				    l->ShowAchievement(t);
		    });
	}
	log.currentCharacter = MenuParts::Text(book, "Tab Label", "", false, "heading", 34, GOLD, {130, 395}, {380, 60});
	// The counter is split so that only the numbers need rewriting. The progress is set against
	// its right edge at 495 and the total against its left edge at 525, with the slash between
	// them, so longer numbers grow away from it.
	log.achievProgress = MenuParts::Text(book, "Unlocked", "0", false, "number", 40, GOLD, {450, 395}, {90, 60},
	                                     Engine::TextAnchor::MiddleRight);
	MenuParts::Text(book, "Of", "/", false, "number", 40, BONE, {510, 395}, {30, 60});
	log.achievTotal = MenuParts::Text(book, "Total", "0", false, "number", 40, BONE, {570, 395}, {90, 60},
	                                  Engine::TextAnchor::MiddleLeft);
	log.percentage = MenuParts::Text(book, "Percentage", "0", false, "number", 40, GOLD, {740, 395}, {100, 60},
	                                 Engine::TextAnchor::MiddleRight);
	MenuParts::Text(book, "Percent", "%", false, "number", 40, GOLD, {810, 395}, {40, 60});

	// The view catches the pointer itself, so the gaps between the slots are covered too.
	GameObject &view = Sliced(book, "Achievement View", {-330, -50}, {1120, 780}, "Sprites/UI/Panel Sliced",
	                          Color(0.1f, 0.06f, 0.05f, 1), true);
	// Cuts off the slots that are scrolled beyond the view.
	view.AddComponent<Engine::RectMask2D>();
	// Anchor and pivot are at the top centre, so the content grows downwards and its first row
	// starts at the top of the view.
	GameObject &content = Element(view, "Content", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1100, 780});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &g)
	    {
		    g.cellSize = {170, 236};
		    g.cellSpacing = {12, 12};
		    g.constraint = Engine::GridConstraint::FixedColumnCount;
		    // Six columns take 6 x 170 + 5 x 12 = 1080 of the 1100 units; a seventh would not fit.
		    g.constraintCount = 6;
		    g.childAlignment = Engine::TextAnchor::UpperCenter;
		    g.padding.top = 12;
		    g.padding.bottom = 12;
	    });
	// Sets the content's height from the rows of the grid, which gives the scroll its range.
	// Nineteen slots make four rows: 4 x 236 + 3 x 12 + 24 = 1004, which is 224 more than the view
	// shows.
	content.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) { fit.verticalFit = Engine::FitMode::PreferredSize; });
	view.AddComponent<Engine::ScrollRect>(
	    [&](Engine::ScrollRect &s)
	    {
		    s.content = *content.GetComponent<Engine::RectTransform>();
		    s.horizontal = false;
	    });
	log.achievementContent = content.GetTransform();
	// The log picks from this list by position, so the order of the four colours matters.
	log.rarityColors = {BONE, Color(0.45f, 0.8f, 0.45f, 1), Color(0.45f, 0.7f, 0.95f, 1), Color(0.75f, 0.45f, 0.95f, 1)};
	log.hidenColor = Color(0.3f, 0.27f, 0.25f, 1);
	log.achievementTemplate = Engine::Template(
	    "Achievement Slot",
	    [bound](GameObject &root)
	    {
		    TemplateTile(root, {170, 236});
		    BattleLogItem &item = root.AddComponent<BattleLogItem>();
		    Engine::Image &frame = MenuParts::Picture(root, "Rarity", SpriteAt("Sprites/UI/Portrait Frame"), {0, 34}, {132, 132});
		    // Here the rarity field holds the frame itself, whereas in a card slot it holds the
		    // parent of three marks.
		    item.rarity = frame.GetGameObject().GetTransform();
		    item.itemImage = MenuParts::Picture(root, "Picture", nullptr, {0, 34}, {96, 96});
		    item.hidden = MenuParts::Picture(root, "Locked", SpriteAt("Icons/padlock"), {0, 34}, {70, 70},
		                                     Color(0.6f, 0.55f, 0.5f, 1)).GetGameObject();
		    item.hidden.Get()->SetActive(false);
		    item.enemyNum = MenuParts::Text(root, "Number", "", false, "number", 22, GOLD, {-62, 100}, {40, 28});
		    GameObject &progress = Element(root, "Progress", {0.5f, 0.5f}, {0, -78}, {150, 56});
		    Sliced(progress, "Bar", {0, 12}, {140, 16}, "Sprites/UI/Bar Fill Sliced", Color(0.2f, 0.15f, 0.12f, 1), false);
		    // Lies exactly over the bar and starts at a fill of 0, so only the dark bar is seen
		    // until the log sets an amount.
		    GameObject &fill = Element(progress, "Fill", {0.5f, 0.5f}, {0, 12}, {140, 16});
		    item.slider = fill.AddComponent<Engine::Image>(
		        [](Engine::Image &image)
		        {
			        image.sprite = SpriteAt("Sprites/UI/Bar Fill");
			        image.type = Engine::ImageType::Filled;
			        image.color = GOLD;
			        image.fillAmount = 0;
			        image.raycastTarget = false;
		        });
		    item.advance = MenuParts::Text(progress, "Advance", "0", false, "number", 22, BONE, {-40, -14}, {60, 26},
		                                   Engine::TextAnchor::MiddleRight);
		    MenuParts::Text(progress, "Of", "/", false, "number", 22, BONE, {0, -14}, {14, 26});
		    item.total = MenuParts::Text(progress, "Total", "1", false, "number", 22, BONE, {40, -14}, {60, 26},
		                                 Engine::TextAnchor::MiddleLeft);
		    // Bar, fill and numbers share this parent, so the progress can be switched as a whole.
		    item.progressBar = progress;
		    const Ref<BattleLogItem> slot(item);
		    root.AddComponent<Engine::Button>().onClick.Subscribe(
		        [bound, slot]
		        {
			        BattleLog *l = bound.Get();
			        BattleLogItem *i = slot.Get();
			        // Both can be gone by the time of the tap: the slot when the list is rebuilt,
			        // the log when the screen closes.
			        if (l && i)
				        l->ShowAchievementInfo(*i);
		        });
	    });

	GameObject &detail = MenuParts::Panel(book, "Achievement Detail", {600, -50}, {600, 780});
	log.title = MenuParts::Text(detail, "Title", "L_BattleLog_PickAchievement", true, "heading", 34, GOLD, {0, 300}, {540, 110});
	log.title.Get()->settings.wrap = true;
	log.desc = Wrapped(detail, "Description", {0, 40}, {520, 380}, 26, Engine::TextAnchor::UpperCenter);
	// Holds the caption and the pictures together. It is switched off at the end of this function,
	// so no empty rewards heading shows before an achievement is picked.
	GameObject &rewards = Element(detail, "Rewards Area", {0.5f, 0.5f}, {0, -270}, {560, 200});
	MenuParts::Text(rewards, "Caption", "L_BattleLog_Rewards", true, "body", 24, GOLD, {0, 70}, {500, 40});
	GameObject &pictures = Element(rewards, "Rewards", {0.5f, 0.5f}, {0, -20}, {540, 110});
	// Without forced expansion the pictures keep their size and stay together in the middle. Five
	// of 100 with gaps of 10 take exactly the 540 units of the row.
	pictures.AddComponent<Engine::HorizontalLayoutGroup>(
	    [](Engine::HorizontalLayoutGroup &g)
	    {
		    g.spacing = 10;
		    g.childAlignment = Engine::TextAnchor::MiddleCenter;
		    g.childForceExpandWidth = false;
		    g.childForceExpandHeight = false;
	    });
	log.achievementRewards = pictures.GetTransform();
	log.rewardTemplate = Engine::Template("Reward Picture",
	                                      [](GameObject &root)
	                                      {
		                                      root.AddComponent<Engine::RectTransform>().SetSizeDelta({100, 100});
		                                      root.AddComponent<Engine::Image>(
		                                          [](Engine::Image &image)
		                                          {
			                                          image.preserveAspect = true;
			                                          image.raycastTarget = false;
		                                          });
	                                      });
	rewards.SetActive(false);
}

} // namespace

// Only records the builder under the scene's name; nothing is created until the scene is loaded.
void BattleLogScene::Register()
{
	Engine::SceneManager::RegisterScene(std::string(NAME), &BattleLogScene::Build);
}

// The order matters: the log must exist before the books store widgets in it, and the pages must
// exist before the tabs capture them.
void BattleLogScene::Build()
{
	GameObject &root = GameObject::Create("Battle Log Canvas");
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    // With 0 the scale follows the width alone, so the 1920 units span the screen at any
		    // aspect ratio, and a narrower one such as 4:3 gains height.
		    canvas.matchWidthOrHeight = 0;
		    canvas.sortingOrder = SORTING_ORDER;
		    canvas.overrideSorting = true;
	    });
	// Opaque and made first, so it lies behind the rest and hides the screen below.
	MenuParts::Cover(root, "Backdrop", SHADE);
	GameObject &object = Element(root, "Battle Log", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
	LocalizationUtility &localization = object.AddComponent<LocalizationUtility>();
	BattleLog &log = object.AddComponent<BattleLog>();
	log.localization = localization;
	const Ref<BattleLog> bound(log);

	MenuParts::Text(object, "Title", "L_Ui_BattleLog", true, "title", 56, GOLD, {-620, 480}, {620, 90});
	MenuParts::Button(object, "Close", "L_Ui_Close", {800, 480}, {240, 74},
	                  On(bound,
	                     [](BattleLog &l)
	                     {
		                     // The main screen is asked for first, while the compendium is still
		                     // loaded.
		                     l.ShowMainScreen();
		                     l.UnloadBattleLog();
	                     }),
	                  30);

	Books books;
	const char *TABS[] = {"L_BattleLog_Relics", "L_BattleLog_Cards", "L_BattleLog_Bestiary", "L_BattleLog_Achievements"};
	const char *NAMES[] = {"Relic Book", "Card Library", "Bestiary", "Achievements"};
	const char *TAB_NAMES[] = {"Relic Book Tab", "Card Library Tab", "Bestiary Tab", "Achievements Tab"};
	for (std::size_t b = 0; b < books.pages.size(); ++b)
	{
		books.pages[b] = &Element(object, NAMES[b], {0.5f, 0.5f}, BOOK_POSITION, BOOK_SIZE);
		// Only the relic book starts visible, matching the tab that is lit below.
		books.pages[b]->SetActive(b == 0);
	}
	Engine::ToggleGroup &tabs = object.AddComponent<Engine::ToggleGroup>();
	// The tab callbacks outlive this function, so they get their own copy of these references and
	// not the local Books.
	std::array<Ref<GameObject>, 4> shown;
	for (std::size_t b = 0; b < books.pages.size(); ++b)
		shown[b] = *books.pages[b];
	for (std::size_t b = 0; b < books.pages.size(); ++b)
	{
		Engine::Toggle &tab = SettingsPanelLayout::Tile(object, TAB_NAMES[b], TABS[b], true, {-250 + 250 * static_cast<float>(b), 480},
		                                                {236, 64}, &tabs);
		tab.SetWithoutNotify(b == 0);
		// Each tab sets all four pages, its own on and the others off, so the result does not
		// depend on which page was open. The tab that goes off does nothing.
		tab.onValueChanged.Subscribe(
		    [shown, b](bool on)
		    {
			    if (!on)
				    return;
			    for (std::size_t other = 0; other < shown.size(); ++other)
				    Engine::SetActive(shown[other], other == b);
		    });
	}
	// The indexes must match the names and tabs listed above. Hidden pages are filled as well, so
	// a change of tab only switches objects on and off.
	RelicBook(*books.pages[0], log);
	CardLibrary(*books.pages[1], log);
	Bestiary(*books.pages[2], log);
	Achievements(*books.pages[3], log);
}

} // namespace Rivo
