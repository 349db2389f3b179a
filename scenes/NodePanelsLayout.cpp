/*
 * Assembles the node screens in code and hands them over switched off: scenery under world roots
 * of its own, panels under the HUD canvas, and templates for event options, upgrade pop-ups and
 * relic choices. The objects go into fields of the BattleManager and UIManager, and clicks travel
 * back to those managers through button handlers that hold Refs. The deck-edit panel and exchange
 * view are extended rather than created, so the UIManager must already hold them when Build runs.
 * The order of the steps in Build also decides which view lies over which.
 */
#include "scenes/NodePanelsLayout.h"

#include "battle/BattleManager.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/LayoutGroup.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/RelicManager.h"
#include "run/TreasurePicker.h"
#include "run/UIExchange.h"
#include "run/UIUpgrade.h"
#include "scenes/MenuParts.h"
#include "scenes/NodeCardTemplate.h"
#include "scenes/SceneParts.h"
#include "shell/EventOptions.h"
#include "shell/EventUI.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Keys of the templates made below. Each key is used twice, once to look the template up and once
// to register it, so both uses must stay the same string.
constexpr const char *OPTION_TEMPLATE = "Templates/Event Option";
constexpr const char *POPUP_TEMPLATE = "Templates/Upgrade PopUp";
constexpr const char *RELIC_CHOICE_TEMPLATE = "Templates/Relic Choice";
constexpr const char *GOLDEN_RELIC = "Relics/Maneki Coin Charm";
constexpr int ELITE_FIGHT_PERCENTAGE = 30;
constexpr float OPTION_WIDTH = 1400;
constexpr float OPTION_HEIGHT = 78;
constexpr float POPUP_CARD_SCALE = 0.9f;
// One side for three things that must agree: the root of a relic choice, its pointer box and the
// grid cell it is laid out in.
constexpr float RELIC_CHOICE_SIZE = 180;
constexpr int ZOOM_SORTING = 900;
constexpr float LEAVE_ABOVE_BOTTOM = 110; // the treasure's way out, its centre above the screen's bottom edge

// Parse gives a result that is dereferenced at once, so these literals have to stay well-formed
// colour strings.
const Color EMBER = *Color::Parse("#F08A3C");
const Color WOOD = *Color::Parse("#C89B5A");
const Color DIM_LIGHT{0.02f, 0.01f, 0.01f, 0.66f};

std::uint32_t PickMask()
{
	// The pickers take a mask with one bit per layer, while SetLayer takes the layer's index.
	// Layer 14 gives 1 << 14 = 16384, so the two forms can't be swapped.
	return 1u << NodeCardTemplate::PICK_LAYER;
}

// Takes the short name and adds the folder: "Saved" becomes "Animators/Nodes/Saved".
const Engine::AnimatorController *Controller(const char *name)
{
	return Engine::Resources::Load<Engine::AnimatorController>(std::string("Animators/Nodes/") + name);
}

// A picture in the battle world.
GameObject &WorldPicture(GameObject &parent, const char *name, const char *sprite, Color color, Vector3 position,
                         float scale, int order)
{
	GameObject &object = GameObject::Create(name, parent);
	object.GetTransform().SetLocalPosition(position);
	object.GetTransform().SetLocalScale(Vector3(scale, scale, 1));
	// The lambda reads the parameters by reference, which is sound only while this call is
	// running. Handlers that run later, such as the button clicks below, capture Refs by value
	// instead.
	object.AddComponent<Engine::SpriteRenderer>(
	    [&](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt(sprite);
		    r.color = color;
		    r.sortingOrder = order;
	    });
	return object;
}

// The false tells MenuParts::Text to take the string as it stands. Used for the texts that the
// views fill in later, such as names and descriptions.
Engine::Text &Plain(GameObject &parent, const char *name, const std::string &text, const char *font, float size,
                    Color color, Vector2 position, Vector2 area, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	return MenuParts::Text(parent, name, text, false, font, size, color, position, area, alignment);
}

// Same call as Plain with true, so the string is taken as a text key. Passing a key to Plain would
// put the key itself on the screen.
Engine::Text &Keyed(GameObject &parent, const char *name, const char *key, const char *font, float size, Color color,
                    Vector2 position, Vector2 area, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	return MenuParts::Text(parent, name, key, true, font, size, color, position, area, alignment);
}

void BuildNotices(GameObject &canvas, BattleManager &bm)
{
	// The error box: its last child holds the message.
	GameObject &box = MenuParts::Panel(canvas, "Error Container", {0, 300}, {1200, 110});
	// The box lies over the node screens, so it must not take the pointer from the buttons beneath
	// it.
	box.GetComponent<Engine::Image>()->raycastTarget = false;
	Plain(box, "Message", "", "heading", 34, MenuParts::BLOOD, {0, 0}, {1140, 100});
	box.SetActive(false);
	bm.errorContainer = box;

	// Anchored to the canvas's top right corner, so the offsets run left and down from there. This
	// holder stays active and carries the animator; only its child, the notice, starts switched
	// off.
	GameObject &saved = Element(canvas, "Saved", {1, 1}, {1, 1}, {-40, -150}, {360, 76});
	GameObject &notice = MenuParts::Panel(saved, "Notice", {0, 0}, {360, 76});
	notice.GetComponent<Engine::Image>()->raycastTarget = false;
	Keyed(notice, "Text", "L_Node_Saved", "heading", 32, MenuParts::GOLD, {0, 0}, {330, 66});
	notice.SetActive(false);
	bm.savedAnimator = saved.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Saved"); });
}

// Makes two separate trees, the campfire scene in the world and the choices on the canvas. Neither
// is a child of the other, so showing or hiding the rest means switching both bm.Rest and
// bm.restPanel.
void BuildRest(GameObject &canvas, BattleManager &bm, UIManager &hud)
{
	GameObject &rest = GameObject::Create("Rest");
	WorldPicture(rest, "Fire Glow", "Sprites/UI/Shadow", Color(1, 0.55f, 0.2f, 0.55f), {-2.4f, -2.6f, 0}, 5, 4);
	WorldPicture(rest, "Campfire", "Icons/campfire", EMBER, {-2.4f, -2.2f, 0}, 0.8f, 8);
	const struct
	{
		const char *name;
		const char *sprite;
		const char *tint;
		// Points at the manager's field that receives the figure, so one loop can both build the
		// figures and hand them over.
		Engine::Ref<GameObject> *into;
	} figures[] = {{"Resting Accursed", "Sprites/Icons/Cards/oni", "#E46A5C", &bm.restAccursed},
	               {"Resting Human Accursed", "Sprites/Icons/Cards/oni", "#F3C9A8", &bm.restHumanAccursed},
	               {"Resting Huntress", "Sprites/Icons/Enemies/hood", "#9FC4E8", &bm.restHuntress},
	               {"Resting Huntress Skin", "Sprites/Icons/Enemies/hood", "#C9A8E8", &bm.restSkinHuntress}};
	for (const auto &f : figures)
	{
		// The four figures share one spot and one sorting order, and each starts off. Whoever
		// opens the rest turns on the figure that fits; two at once would lie on top of each
		// other.
		GameObject &figure = WorldPicture(rest, f.name, f.sprite, *Color::Parse(f.tint), {-7, -1.3f, 0}, 1.2f, 9);
		figure.SetActive(false);
		*f.into = figure;
	}
	rest.SetActive(false);
	bm.Rest = rest;

	GameObject &buttons = MenuParts::Panel(canvas, "Rest Buttons", {440, 20}, {660, 660});
	Keyed(buttons, "Title", "L_Node_Rest_Title", "title", 72, MenuParts::GOLD, {0, 250}, {600, 100});
	Keyed(buttons, "Text", "L_Node_Rest_Text", "body", 30, MenuParts::BONE, {0, 150}, {580, 100});
	// The click handlers outlive this function, so they keep a Ref and ask it again at each click.
	// If Get gives null, the click does nothing.
	const Engine::Ref<BattleManager> bound(bm);
	Engine::Button &heal = MenuParts::Button(buttons, "Heal", "L_Node_Rest_Heal", {0, 20}, {580, 120},
	                                         [bound]
	                                         {
		                                         if (BattleManager *b = bound.Get())
			                                         b->RestHealChosen();
	                                         });
	Engine::Button &smith = MenuParts::Button(buttons, "Smith", "L_Node_Rest_Smith", {0, -120}, {580, 120},
	                                          [bound]
	                                          {
		                                          if (BattleManager *b = bound.Get())
			                                          b->RestUpgradeOpened();
	                                          });
	MenuParts::Button(buttons, "Leave", "L_Node_Leave", {0, -256}, {320, 90},
	                  [bound]
	                  {
		                  if (BattleManager *b = bound.Get())
			                  b->CloseRestWithDelay();
	                  });
	// Placed from the button's centre: the button is 580 wide, so its left edge is at -290, and
	// the 64 wide icon spans -268 to -204, which leaves 22 units of margin.
	MenuParts::Picture(heal.GetGameObject(), "Icon", SpriteAt("Icons/heart-plus"), {-236, 0}, {64, 64}, MenuParts::BONE);
	MenuParts::Picture(smith.GetGameObject(), "Icon", SpriteAt("Icons/anvil"), {-236, 0}, {64, 64}, MenuParts::BONE);
	buttons.SetActive(false);
	// The HUD and the battle hold the same panel, so a switch made through either field is seen by
	// both.
	hud.mobileRestButtons = buttons;
	bm.restPanel = buttons;
	bm.restHealButton = heal;
	bm.restUpgradeButton = smith;
}

// Like the rest, this has a world tree (the glow and the chest) and a canvas tree (the panel with
// the loot). The TreasurePicker on the chest ties them together, so it is added once the parts it
// refers to exist.
void BuildTreasure(GameObject &canvas, BattleManager &bm, UIManager &hud)
{
	// The scenery: a glow the scenery's animator brings up.
	GameObject &treasure = GameObject::Create("Treasure");
	GameObject &glow = WorldPicture(treasure, "Glow", "Sprites/UI/Shadow", Color(1, 0.82f, 0.35f, 0.5f), {0.3f, -1.9f, 0}, 8, 4);
	glow.SetActive(false);
	bm.treasureAnimator =
	    treasure.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Treasure"); });

	// The chest, with its own lid.
	GameObject &chest = GameObject::Create("Chest", treasure);
	chest.GetTransform().SetLocalPosition(Vector3(0.3f, -1.5f, 0));
	// Must be the layer whose bit goes into the picker's treasureLayer below; with a different
	// layer the mask would no longer cover the chest.
	chest.SetLayer(NodePanelsLayout::CHEST_LAYER);
	// Measured round the chest's own origin at (0.3, -1.5), so it covers x from -1.9 to 2.5 and y
	// from -3.5 to 0.5. The pictures are scaled on their own child objects, which leaves this box
	// at its plain size.
	Engine::BoxCollider2D &box = chest.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &b) { b.size = {4.4f, 4}; });
	WorldPicture(chest, "Shut", "Icons/chest", WOOD, {0, 0, 0}, 1.3f, 9);
	// Both states of the chest exist from the start at nearly the same place, and only the shut
	// one is on. They have to be switched as a pair.
	WorldPicture(chest, "Opened", "Icons/open-treasure-chest", MenuParts::GOLD, {0, 0.1f, 0}, 1.4f, 9).SetActive(false);
	Engine::Animator &lid = chest.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Chest Lid"); });

	// The screen: its title, the prompt, the loot with the relic and its take button, the way out.
	GameObject &panel = GameObject::Create("Treasure Panel", canvas);
	// Stretched over the whole canvas, so the children's positions count from the middle of the
	// screen.
	panel.AddComponent<Engine::RectTransform>().Stretch();
	Keyed(panel, "Title", "L_Node_Treasure_Title", "title", 84, MenuParts::GOLD, {0, 350}, {1200, 120});
	GameObject &initial = MenuParts::Panel(panel, "Initial Panel", {0, -310}, {900, 90});
	initial.GetComponent<Engine::Image>()->raycastTarget = false;
	Keyed(initial, "Text", "L_Node_Treasure_Text", "body", 32, MenuParts::BONE, {0, 0}, {860, 80});
	GameObject &prompt = Element(panel, "Prompt", {0.5f, 0.5f}, {20, 220}, {600, 70});
	Keyed(prompt, "Text", "L_Node_Treasure_Prompt", "heading", 40, MenuParts::GOLD, {0, 0}, {600, 70});

	GameObject &loot = MenuParts::Panel(panel, "Loot", {500, 30}, {580, 600});
	GameObject &relicArea = Element(loot, "Relic", {0.5f, 0.5f}, {0, 60}, {540, 460});
	GameObject &medal = Element(relicArea, "Medallion", {0.5f, 0.5f}, {0, 130}, {190, 190});
	medal.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		image.raycastTarget = false;
	});
	Engine::Image &icon = MenuParts::Picture(medal, "Icon", nullptr, {0, 0}, {120, 120}, MenuParts::BONE);
	Engine::Text &name = Plain(relicArea, "Name", "", "heading", 40, MenuParts::GOLD, {0, -10}, {520, 60});
	Engine::Text &text = Plain(relicArea, "Description", "", "body", 28, MenuParts::BONE, {0, -130}, {500, 170});
	relicArea.AddComponent<RelicUI>(
	    [&](RelicUI &view)
	    {
		    view.image = icon;
		    view.nameText = name;
		    view.description = text;
	    });
	const Engine::Ref<UIManager> boundHud(hud);
	// Made with an empty handler because the real one needs a Ref to this very button, which
	// exists only after the call returns. The handler is subscribed just below.
	Engine::Button &take = MenuParts::Button(loot, "Take", "L_Node_Take", {0, -240}, {300, 90}, {});
	const Engine::Ref<Engine::Button> boundTake(take);
	take.onClick.Subscribe(
	    [boundHud, boundTake]
	    {
		    // The relic is taken first, then the button hides itself, so a second tap can't take
		    // it again. The two Refs are tested separately, so the button still hides when the HUD
		    // is gone.
		    if (UIManager *ui = boundHud.Get())
			    ui->TakeChestRelic();
		    if (Engine::Button *b = boundTake.Get())
			    b->GetGameObject().SetActive(false);
	    });
	loot.SetActive(false);

	const Engine::Ref<BattleManager> bound(bm);
	Engine::Button &leave = MenuParts::Button(panel, "Leave", "L_Node_Leave", {0, -430}, {320, 90},
	                                          [bound]
	                                          {
		                                          if (BattleManager *b = bound.Get())
			                                          b->CloseTreasure();
	                                          });
	// Held to the bottom edge: on a taller screen the opened chest would reach down over it.
	if (Engine::RectTransform *rect = leave.GetGameObject().GetComponent<Engine::RectTransform>())
	{
		// Both anchors at height 0 tie the button to the bottom edge. The position is set after
		// them because it is measured from the anchors, and it replaces the -430 given above. With
		// a height of 90 and its centre at 110, the button spans 65 to 155 above the edge.
		rect->SetAnchors({0.5f, 0}, {0.5f, 0});
		rect->SetAnchoredPosition({0, LEAVE_ABOVE_BOTTOM});
	}
	panel.SetActive(false);

	chest.AddComponent<TreasurePicker>(
	    [&](TreasurePicker &picker)
	    {
		    // A mask again, not an index: layer 15 becomes 1 << 15 = 32768.
		    picker.treasureLayer = 1u << NodePanelsLayout::CHEST_LAYER;
		    picker.initialPanel = initial;
		    picker.loot = loot;
		    picker.anim = lid;
		    picker.initText = prompt;
		    picker.col = box;
	    });
	treasure.SetActive(false);
	bm.Treasure = treasure;
	bm.treasurePanel = panel;
	// The loot is a child of the panel just handed over, so it shows only while both are active.
	bm.treasureCanvas = loot;
	hud.treasurePanel = panel;
	hud.ReactiveChestButton(&take);
}

void BuildMerchant(BattleManager &bm)
{
	GameObject &merchant = GameObject::Create("Merchant");
	WorldPicture(merchant, "Glow", "Sprites/UI/Shadow", Color(0.9f, 0.7f, 0.4f, 0.45f), {3, -2.2f, 0}, 7, 4);
	// Darker than the merchant who stands before it, so his figure reads against the stall.
	WorldPicture(merchant, "Stall", "Icons/shop", Color(0.5f, 0.33f, 0.18f, 1), {3, -1.2f, 0}, 1.7f, 8);
	merchant.SetActive(false);
	bm.Merchant = merchant;
}

// An option button: its label, its place in the event, and the tooltip of the relic it gives or
// needs, shown while a finger or the pointer is on the button.
void BuildOption(GameObject &root)
{
	// Runs on a bare root when the template is built, so everything an option needs has to be
	// added here.
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({OPTION_WIDTH, OPTION_HEIGHT});
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    // This image is the surface that catches the pointer for both the button and the event
		    // trigger.
		    image.raycastTarget = true;
	    });
	Plain(root, "Label", "", "heading", 30, MenuParts::BONE, {0, 0}, {OPTION_WIDTH - 60, OPTION_HEIGHT - 8},
	      Engine::TextAnchor::MiddleLeft);
	root.AddComponent<Engine::Button>();

	// Centred 150 above the option and 230 high, so it spans 35 to 265 while the button's top edge
	// is at 39. It rises over the options above, which is why its pictures don't catch the
	// pointer: they would take it from the buttons they cover.
	GameObject &tooltip = Element(root, "Tooltip", {0.5f, 0.5f}, {420, 150}, {600, 230});
	tooltip.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.color = Color(0.09f, 0.05f, 0.04f, 0.97f);
		image.raycastTarget = false;
	});
	MenuParts::Panel(tooltip, "Border", {0, 0}, {600, 230}).GetComponent<Engine::Image>()->raycastTarget = false;
	GameObject &medal = Element(tooltip, "Medallion", {0.5f, 0.5f}, {-220, 30}, {110, 110});
	medal.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		image.raycastTarget = false;
	});
	Engine::Image &icon = MenuParts::Picture(medal, "Icon", nullptr, {0, 0}, {70, 70}, MenuParts::BONE);
	Engine::Text &title = Plain(tooltip, "Title", "", "heading", 30, MenuParts::GOLD, {60, 70}, {440, 50},
	                            Engine::TextAnchor::MiddleLeft);
	Engine::Text &info = Plain(tooltip, "Info", "", "body", 23, MenuParts::BONE, {60, -30}, {440, 150},
	                           Engine::TextAnchor::UpperLeft);
	tooltip.AddComponent<TooltipHook>(
	    [&](TooltipHook &hook)
	    {
		    hook.titleText = title;
		    hook.infoText = info;
		    hook.icon = icon;
	    });
	tooltip.SetActive(false);
	EventOptions &option = root.AddComponent<EventOptions>([&](EventOptions &o) { o.tooltipObj = tooltip; });
	const Engine::Ref<EventOptions> bound(option);
	Engine::EventTrigger &events = root.AddComponent<Engine::EventTrigger>();
	// Holds its own copy of the Ref and is itself copied into the three handlers below, so none of
	// them depends on this function's locals.
	const auto show = [bound](bool state)
	{
		if (EventOptions *o = bound.Get())
			o->SetTooltip(state);
	};
	// Entering and pressing both ask for the tooltip, which covers a mouse that hovers as well as
	// a finger that lands straight on the button. Asking twice for the same state is expected;
	// leaving the button asks for it to be hidden.
	events.Add(Engine::EventTriggerType::PointerEnter, [show](Engine::PointerEventData &) { show(true); });
	events.Add(Engine::EventTriggerType::PointerDown, [show](Engine::PointerEventData &) { show(true); });
	events.Add(Engine::EventTriggerType::PointerExit, [show](Engine::PointerEventData &) { show(false); });
}

void BuildEventPanel(GameObject &canvas, BattleManager &bm, UIManager &hud)
{
	// Looks the template up first and registers it only when there is none, so building the scene
	// again reuses the one already made. The lambda is called on the spot so that a reference can
	// be bound to either result.
	const Engine::Template &option = [] () -> const Engine::Template &
	{
		if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(OPTION_TEMPLATE))
			return *made;
		return Engine::Template::Register(OPTION_TEMPLATE, &BuildOption);
	}();

	GameObject &cover = MenuParts::Cover(canvas, "Event Panel", DIM_LIGHT);
	GameObject &panel = MenuParts::Panel(cover, "Panel", {0, 0}, {1580, 900});
	GameObject &frame = MenuParts::Panel(panel, "Picture Frame", {-560, 170}, {340, 340});
	frame.GetComponent<Engine::Image>()->raycastTarget = false;
	Engine::Image &image = MenuParts::Picture(frame, "Picture", nullptr, {0, 0}, {270, 270}, MenuParts::BONE);
	Engine::Text &name = Plain(panel, "Name", "", "title", 64, MenuParts::GOLD, {180, 345}, {1080, 90},
	                           Engine::TextAnchor::MiddleLeft);
	Engine::Text &description = Plain(panel, "Description", "", "body", 31, MenuParts::BONE, {180, 160}, {1080, 270},
	                                  Engine::TextAnchor::UpperLeft);
	// Holds four options without overflowing: 4 x 78 plus 3 gaps of 14 makes 354 of the 400 units.
	// A fifth would need 446.
	GameObject &buttons = Element(panel, "Options", {0.5f, 0.5f}, {0, -220}, {OPTION_WIDTH, 400});
	buttons.AddComponent<Engine::VerticalLayoutGroup>(
	    [](Engine::VerticalLayoutGroup &group)
	    {
		    group.spacing = 14;
		    group.childAlignment = Engine::TextAnchor::UpperCenter;
		    // With forced expansion off, the spare room isn't shared out among the options; they
		    // stay packed from the top with the fixed spacing.
		    group.childForceExpandWidth = false;
		    group.childForceExpandHeight = false;
	    });
	cover.AddComponent<EventUI>(
	    [&](EventUI &e)
	    {
		    e.imageEvent = image;
		    e.name = name;
		    e.description = description;
		    // The template and the parent go together: options made from the template belong under
		    // the layout group, which then places them.
		    e.buttonTemplate = option;
		    e.buttonParent = buttons.GetTransform();
	    });
	cover.SetActive(false);
	bm.unknownPanel = cover;
	hud.eventPanel = cover;
}

// The upgrade pop-up: the card before (child 0) and after (child 1) its upgrade, the flash of
// the upgrade, its confirm and its cancel.
void BuildPopUp(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({1100, 800});
	root.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		image.type = Engine::ImageType::Sliced;
		image.raycastTarget = true;
	});
	// These slots must be the first things created under the root, in this order, because the
	// cards are found as child 0 and child 1. A picture or button added before the loop would
	// shift both.
	for (const auto &[holder, x] : {std::pair{"Before", -270.0f}, std::pair{"After", 270.0f}})
	{
		GameObject &slot = Element(root, holder, {0.5f, 0.5f}, {x, 50}, {NodeCardTemplate::WIDTH, NodeCardTemplate::HEIGHT});
		GameObject &card = GameObject::Create("Card", slot);
		NodeCardTemplate::Build(card, false);
		// At 0.9 a card is 360 wide, so the slots at -270 and 270 cover -450 to -90 and 90 to 450.
		// That leaves 180 units in the middle for the 110 wide arrow.
		card.GetTransform().SetLocalScale(Vector3(POPUP_CARD_SCALE, POPUP_CARD_SCALE, 1));
	}
	MenuParts::Picture(root, "Arrow", SpriteAt("Icons/upgrade"), {0, 50}, {110, 110}, MenuParts::GOLD);
	// Sits at the same place as the After slot and is created later, so it lies over the upgraded
	// card. It starts off.
	GameObject &flash = Element(root, "Flash", {0.5f, 0.5f}, {270, 50}, {420, 560});
	flash.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Shadow");
		    image.color = Color(1, 0.9f, 0.5f, 0.6f);
		    image.raycastTarget = false;
	    });
	flash.SetActive(false);
	root.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Upgrade PopUp"); });
	// The builder knows only the pop-up's root, not the panel it will be put under. The handlers
	// therefore keep the root and search its parents for the UIUpgrade at the moment of the click.
	const Engine::Ref<GameObject> self(root);
	MenuParts::Button(root, "Confirm", "L_Node_Upgrade", {170, -330}, {300, 90},
	                  [self]
	                  {
		                  GameObject *popUp = self.Get();
		                  UIUpgrade *panel = popUp ? popUp->GetComponentInParent<UIUpgrade>() : nullptr;
		                  // Without a UIUpgrade above, or without an open pop-up recorded in it,
		                  // confirming does nothing.
		                  if (!panel || !panel->activePopup)
			                  return;
		                  // The upgrade is made before the pop-up is asked to close, while the
		                  // panel still has its choice at hand.
		                  panel->UpgradeCard();
		                  panel->ClosePopUp(0.6f);
	                  });
	MenuParts::Button(root, "Cancel", "L_Node_Cancel", {-170, -330}, {300, 90},
	                  [self]
	                  {
		                  GameObject *popUp = self.Get();
		                  UIUpgrade *panel = popUp ? popUp->GetComponentInParent<UIUpgrade>() : nullptr;
		                  if (!panel)
			                  return;
		                  // Cancelling upgrades nothing. Besides closing through the UIUpgrade it
		                  // switches off the cover behind the pop-up, which would otherwise go on
		                  // dimming the cards.
		                  panel->CloseUpgradePanel();
		                  Engine::SetActive(panel->popUpPanel, false);
	                  });
}

// The HUD's deck-edit panel gets its picking: the card views with their pointer boxes, the
// upgrade pop-up over the cards, and its close control as the back button.
void BuildUpgradePanel(UIManager &hud)
{
	// Both must have been set by the HUD's own layout. If either is missing, the function leaves
	// before it sets anything, including the card template in its last line.
	GameObject *panel = hud.upgradableCardPanel.Get();
	UIUpgrade *upgrade = hud.uiUpgrade.Get();
	if (!panel || !upgrade)
		return;
	// A child of the deck-edit panel, so it is hidden with that panel and lies over the cards
	// created before it.
	GameObject &popUps = MenuParts::Cover(*panel, "PopUp Panel", Color(0.02f, 0.01f, 0.01f, 0.7f));
	popUps.SetActive(false);
	upgrade->upgradeLayer = PickMask();
	upgrade->uiManager = hud;
	upgrade->popUpPanel = popUps;
	upgrade->popUpPrefab = [] () -> const Engine::Template &
	{
		if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(POPUP_TEMPLATE))
			return *made;
		return Engine::Template::Register(POPUP_TEMPLATE, &BuildPopUp);
	}();
	// Found by name: if the HUD's control is renamed, the back button is left unset and no error
	// is raised.
	if (Engine::Transform *close = panel->GetTransform().Find("Close"))
	{
		upgrade->backButton = close->GetGameObject();
		if (Engine::Button *button = close->GetGameObject().GetComponent<Engine::Button>())
		{
			const Engine::Ref<UIUpgrade> bound(*upgrade);
			button->onClick.Subscribe(
			    [bound]
			    {
				    if (UIUpgrade *u = bound.Get())
					    u->Back();
			    });
		}
	}
	hud.upgradableCardHook = NodeCardTemplate::Card();
}

// The HUD's exchange view gets its picking; closing it forgets the pick it waited for.
void BuildExchange(BattleManager &bm, UIManager &hud)
{
	GameObject *panel = hud.exchangeCard.Get();
	if (!panel)
		return;
	// Uses the same mask as the deck-edit panel, so card views made with pointer boxes on the pick
	// layer serve both.
	panel->AddComponent<UIExchange>([](UIExchange &e) { e.upgradeLayer = PickMask(); });
	if (Engine::Transform *close = panel->GetTransform().Find("Close"))
		if (Engine::Button *button = close->GetGameObject().GetComponent<Engine::Button>())
		{
			const Engine::Ref<BattleManager> bound(bm);
			button->onClick.Subscribe(
			    [bound]
			    {
				    if (BattleManager *b = bound.Get())
					    b->ResetPendingAction();
			    });
		}
}

// A relic offered for trade: its medallion and picture, and a pointer box on the pickers' layer.
void BuildRelicChoice(GameObject &root)
{
	root.AddComponent<Engine::RectTransform>().SetSizeDelta({RELIC_CHOICE_SIZE, RELIC_CHOICE_SIZE});
	GameObject &medal = Element(root, "Medallion", {0.5f, 0.5f}, {0, 22}, {130, 130});
	medal.AddComponent<Engine::Image>([](Engine::Image &image) {
		image.sprite = SpriteAt("Sprites/UI/Cost Orb");
		image.raycastTarget = false;
	});
	Engine::Image &icon = MenuParts::Picture(medal, "Icon", nullptr, {0, 0}, {80, 80}, MenuParts::BONE);
	// 20 units wider than the cell, which is just the grid's gap: names of neighbouring relics can
	// meet but not overlap.
	Engine::Text &name = Plain(root, "Name", "", "body", 20, MenuParts::BONE, {0, -70}, {RELIC_CHOICE_SIZE + 20, 44});
	root.SetLayer(NodeCardTemplate::PICK_LAYER);
	// The box fills the whole cell, name included, so a tap beside the medallion still counts.
	// Layer and box belong together: the pickers' mask covers the box through the root's layer.
	root.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &b) { b.size = {RELIC_CHOICE_SIZE, RELIC_CHOICE_SIZE}; });
	root.AddComponent<RelicUI>([&](RelicUI &view) {
		view.image = icon;
		view.nameText = name;
	});
}

void BuildRelicTrade(GameObject &canvas, UIManager &hud)
{
	// Its title and hint lie over the event's own: the event must not read through them.
	GameObject &cover = MenuParts::Cover(canvas, "Relic Panel", Color(0.02f, 0.01f, 0.01f, 0.96f));
	Keyed(cover, "Title", "L_Node_Trade_Title", "title", 68, MenuParts::GOLD, {0, 380}, {1400, 100});
	Keyed(cover, "Hint", "L_Node_Trade_Hint", "body", 32, MenuParts::BONE, {0, 290}, {1400, 60});
	GameObject &content = Element(cover, "Content", {0.5f, 0.5f}, {0, 0}, {1400, 360});
	content.AddComponent<Engine::GridLayoutGroup>(
	    [](Engine::GridLayoutGroup &grid)
	    {
		    grid.cellSize = {RELIC_CHOICE_SIZE, RELIC_CHOICE_SIZE};
		    grid.cellSpacing = {20, 20};
		    grid.constraint = Engine::GridConstraint::FixedColumnCount;
		    // Six columns take 6 x 180 plus 5 gaps of 20, which is 1180 of the 1400 units; further
		    // relics start a new row.
		    grid.constraintCount = 6;
		    grid.childAlignment = Engine::TextAnchor::MiddleCenter;
	    });
	cover.AddComponent<RelicManager>([](RelicManager &m) { m.upgradeLayer = PickMask(); });
	const Engine::Ref<GameObject> self(cover);
	// Keeping the relics just hides the panel; no call goes to the HUD or the battle.
	MenuParts::Button(cover, "Keep", "L_Node_Keep", {0, -380}, {360, 90}, [self] { Engine::SetActive(self, false); });
	cover.SetActive(false);
	hud.relicPanel = cover.GetTransform();
	hud.relicContent = content.GetTransform();
	hud.relicPrefab = [] () -> const Engine::Template &
	{
		if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(RELIC_CHOICE_TEMPLATE))
			return *made;
		return Engine::Template::Register(RELIC_CHOICE_TEMPLATE, &BuildRelicChoice);
	}();
}

} // namespace

// Must run after the HUD's own views are in place, because two of the steps extend panels read
// from the UIManager.
void NodePanelsLayout::Build(GameObject &canvas, BattleManager &bm, UIManager &hud)
{
	// The names go to the same layer numbers that the pointer boxes and masks use.
	Engine::Layers::SetLayerName(NodeCardTemplate::PICK_LAYER, "NodePick");
	Engine::Layers::SetLayerName(CHEST_LAYER, "Chest");
	BuildRest(canvas, bm, hud);
	BuildTreasure(canvas, bm, hud);
	BuildMerchant(bm);
	BuildEventPanel(canvas, bm, hud);
	BuildUpgradePanel(hud);
	BuildExchange(bm, hud);
	BuildRelicTrade(canvas, hud);
	// The HUD's deck-edit panel and exchange view open from the rest and the events: they go over
	// those screens, the relic trade over them.
	for (GameObject *view : {hud.upgradableCardPanel.Get(), hud.exchangeCard.Get()})
		if (view)
			view->GetTransform().SetAsLastSibling();
	// Each call moves a view to the end, so the last one made wins: deck-edit, then exchange, then
	// the trade on top. Moving this before the loop would put the trade under the other two.
	if (Engine::Transform *trade = hud.relicPanel.Get())
		trade->SetAsLastSibling();
	// The notices go over every node screen, and the card zoom over them and the rewards.
	BuildNotices(canvas, bm);
	// A canvas with its own sorting order no longer depends on its place among the siblings, so
	// the zoom stays on top whatever is added or moved later.
	if (GameObject *zoom = hud.zoomPanel.Get())
		zoom->AddComponent<Engine::Canvas>(
		    [](Engine::Canvas &c)
		    {
			    c.overrideSorting = true;
			    c.sortingOrder = ZOOM_SORTING;
		    });

	bm.eliteFightPercentage = ELITE_FIGHT_PERCENTAGE;
	bm.goldenRelic = Engine::Resources::Load<RelicHolder>(GOLDEN_RELIC);
	// These three fields take text keys, not finished sentences.
	bm.goldForRelickey = "L_Node_GoldForRelic";
	bm.noRelicObtainedKey = "L_Node_NoRelic";
	bm.noUpgradeObtainedKey = "L_Node_NoUpgrade";
}

} // namespace Rivo
