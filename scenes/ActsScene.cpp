/*
 * Builds the screen on which the player picks the next act: a map of five regions on the left, a
 * panel about the chosen region on the right, and a loading screen above both. Register names the
 * layer and hands Build to the scene manager. Build creates the managers first, then the map, the
 * panel, the regions and the loading screen, and last fills the references of ActsUIManager and
 * ScaleStatsHook with what it made. Those two and the ActUI on each region do the work afterwards;
 * the table of regions sets the index order they all share.
 */
#include "scenes/ActsScene.h"

#include "audio/AudioEngineInitializer.h"
#include "audio/AudioManager.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Layers.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "run/ActManager.h"
#include "run/ActUI.h"
#include "run/ActsUIManager.h"
#include "run/ScaleStatsHook.h"
#include "scenes/ForestScene1.h"
#include "scenes/LoadingScreenLayout.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"

#include <string>
#include <vector>

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using SceneParts::Element;
using SceneParts::SpriteAt;

// Parse's result is dereferenced at once, so each literal here has to be a well-formed colour.
const Color BONE = *Color::Parse("#F3E6C8");
const Color GOLD = *Color::Parse("#E8C66A");
const Color INK = *Color::Parse("#3B2416");
const Color BLOOD = *Color::Parse("#B3262B");
const Color NIGHT = *Color::Parse("#120B08");

// One row of the map. The English texts stand beside the keys for their translations; key is also
// used to name the region's ray, legend icon, banner and curse slot.
struct Region
{
	int act;
	const char *name;        // the internal region name
	const char *nameKey;
	const char *key;         // the middle part of the screen's own keys
	const char *icon;
	Vector2 at;              // on the act map, canvas units from its lower left corner
	const char *description;
	const char *faction;
	const char *factionDescription;
};

// The order matters: a row's index is its act less 1, and the castle has to stay last. Build takes
// the dome's position from index 4, gives the hook the last button as the final act and the first
// four as the others, and fills its parallel lists in this order.
const Region REGIONS[] = {
    {1, "Crimson Forest", "L_CrimsonForest", "CrimsonForest", "Icons/maple-leaf", {300, 735},
     "Maples that bleed in autumn and shrines drowned in moss. The spirits of the wood have turned on every traveller.",
     "The Kodama Court",
     "Tree spirits, foxfire and the bandits who serve them, ruled by the Red Mistress and the Rooted King."},
    {2, "Rotten swamp", "L_RottenSwamp", "RottenSwamp", "Icons/swamp", {300, 300},
     "Reeds and black water where the drowned never rest. Every step sinks a little deeper.", "The Snake Clan",
     "Serpent priests and their swamp beasts, coiled around the sunken shrines."},
    {3, "Oni no Tani", "L_TaniTown", "TaniTown", "Icons/pagoda", {930, 735},
     "A valley town of lanterns and gambling halls, held in the fist of the oni.", "The Oni Daimyo",
     "The Daimyo of Weaked and his horned retainers tax the valley in blood."},
    {4, "Zen desert", "L_ZenGarden", "ZenGarden", "Icons/desert", {930, 300},
     "Raked sand and silent temples under a white sun. Nothing grows; something waits.", "The Hollow Monks",
     "Monks who emptied themselves of everything but their vows of war."},
    {5, "Zevozeze Razado", "L_KurohoshiCastle", "KurohoshiCastle", "Icons/castle", {615, 518},
     "The black castle of the shogun, sealed behind a dome of stolen souls.", "The Blood Shogun",
     "The shogun and his wardens, who bled the four regions to raise these walls."},
};

// Pictures ignore taps unless the caller turns raycastTarget back on, as the play button does. The
// aspect is kept only for a plain sprite: a sliced one is meant to stretch, and without a sprite
// there is only a flat colour to fill the rectangle.
Engine::Image &Picture(GameObject &object, const Engine::Sprite *sprite, Color color, bool sliced = false)
{
	return object.AddComponent<Engine::Image>([&](Engine::Image &image) {
		image.sprite = sprite;
		image.color = color;
		image.type = sliced ? Engine::ImageType::Sliced : Engine::ImageType::Simple;
		image.preserveAspect = sprite && !sliced;
		image.raycastTarget = false;
	});
}

Engine::Text &Label(GameObject &object, const std::string &text, const char *font, float size, Color color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	return object.AddComponent<Engine::Text>([&](Engine::Text &label) {
		label.settings.font = font;
		label.settings.fontSize = size;
		label.settings.alignment = alignment;
		label.color = color;
		label.raycastTarget = false;
		label.SetText(text);
	});
}

Engine::Text &TextAt(GameObject &parent, const char *name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                     const std::string &text, const char *font, float fontSize, Color color,
                     Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter)
{
	GameObject &object = Element(parent, name, anchor, pivot, position, size);
	return Label(object, text, font, fontSize, color, alignment);
}

const Engine::AnimatorController *Controller(const char *name)
{
	return Engine::Resources::Load<Engine::AnimatorController>(std::string("Animators/Acts/") + name);
}

// Makes an inactive object with nothing to draw, used below to fill the screen's fields for the
// normal layout, which this scene does not lay out separately.
GameObject &Empty(GameObject &parent, const char *name)
{
	GameObject &object = GameObject::Create(name, parent);
	object.AddComponent<Engine::RectTransform>();
	object.SetActive(false);
	return object;
}

} // namespace

void ActsScene::Register()
{
	// The same layer number is put on each region's object and turned into the mask the screen
	// receives, so the three uses have to change together.
	Engine::Layers::SetLayerName(ACTS_LAYER, "Acts");
	Engine::SceneManager::RegisterScene(std::string(NAME), &ActsScene::Build);
}

void ActsScene::Build()
{
	SceneParts::AudioManagerFirst();
	GameObject &cameraObject = GameObject::Create("Main Camera");
	cameraObject.tag = "MainCamera";
	cameraObject.GetTransform().SetPosition({0, 0, -10});
	Engine::Camera &camera = cameraObject.AddComponent<Engine::Camera>([](Engine::Camera &c) {
		// An orthographic size is half the height of the view, so 5.4 shows 10.8 units, which is
		// 1080 pixels of a picture at 100 pixels a unit.
		c.orthographicSize = 5.4f;
		c.backgroundColor = NIGHT;
	});

	// The screen's managers first: the regions look them up when they start.
	GameObject &managerObject = GameObject::Create("Acts UI Manager");
	LocalizationUtility &localization = managerObject.AddComponent<LocalizationUtility>();
	ActsUIManager &screen = managerObject.AddComponent<ActsUIManager>();
	ScaleStatsHook &hook = managerObject.AddComponent<ScaleStatsHook>();
	ActManager &tables = managerObject.AddComponent<ActManager>();

	// The world behind the screen: the night backdrop and the act map drawn by the main camera.
	GameObject &world = GameObject::Create("Main Screen World");
	GameObject &backdrop = GameObject::Create("Backdrop", world);
	backdrop.GetTransform().SetLocalScale({3.1f, 3.1f, 1});
	backdrop.AddComponent<Engine::SpriteRenderer>([](Engine::SpriteRenderer &r) {
		r.sprite = SpriteAt("Sprites/UI/Backdrop");
		r.sortingOrder = -100;
	});
	GameObject &mapCanvas = GameObject::Create("Act Map Canvas", world);
	mapCanvas.AddComponent<Engine::RectTransform>();
	mapCanvas.AddComponent<Engine::Canvas>([&](Engine::Canvas &canvas) {
		canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
		canvas.renderCamera = camera;
		// The camera stands at z -10, so the map's plane lies at z -5, between the camera and the
		// backdrop at z 0.
		canvas.planeDistance = 5;
		// Always 1920 units wide: narrower screens get more height, never an overlap.
		canvas.matchWidthOrHeight = 0;
	});
	// Anchored to the left edge, the map covers x 40 to 1220 of the 1920 units. The panel, 660
	// wide and 20 from the right edge, covers 1240 to 1900, which leaves a gap of 20 between them.
	GameObject &actMap = Element(mapCanvas, "Act Map", {0, 0.5f}, {0, 0.5f}, {40, 0}, {1180, 960});
	Picture(actMap, SpriteAt("Sprites/UI/Bar Fill Sliced"), *Color::Parse("#E6D3AC"), true);
	GameObject &ribbon = Element(actMap, "Title Ribbon", {0.5f, 1}, {0.5f, 1}, {0, -18}, {700, 80});
	Picture(ribbon, SpriteAt("Sprites/UI/Banner"), Color::White(), true);
	// Looks a text up as the scene is built, so the labels made with it hold finished strings, not
	// keys. It takes the localization component made above, which is why that component has to
	// exist before the first label.
	auto words = [&](const char *key, const char *english) { return LocalizationUtility::Localize(&localization, key, english); };
	Label(ribbon, words("L_Acts_Choose", "CHOOSE YOUR ROAD"), "title", 44, BONE);
	ribbon.SetActive(false);
	Engine::Animator &mapAnimator = actMap.AddComponent<Engine::Animator>([](Engine::Animator &a) {
		a.controller = Controller("Act Map");
	});

	// The dome over the castle, and the ruin it leaves.
	const Region &castle = REGIONS[4];
	GameObject &domeObject = Element(actMap, "Dome", {0, 0}, castle.at, {300, 300});
	Picture(domeObject, SpriteAt("Icons/magic-shield"), Color(0.55f, 0.2f, 0.75f, 0.45f));
	Engine::Animator &dome = domeObject.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Dome"); });
	// The ruin has the dome's position and size, so the one can replace the other in place; it
	// starts hidden while the dome starts shown.
	GameObject &brokenObject = Element(actMap, "Destroyed Dome", {0, 0}, castle.at, {300, 300});
	Picture(brokenObject, SpriteAt("Icons/broken-shield"), Color(0.55f, 0.2f, 0.75f, 0.35f));
	Engine::Animator &brokenDome = brokenObject.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Dome"); });
	brokenObject.SetActive(false);

	// The interface canvas: the legend, the curses of freed regions, the play button.
	GameObject &uiCanvas = GameObject::Create("Acts Canvas");
	uiCanvas.AddComponent<Engine::RectTransform>();
	uiCanvas.AddComponent<Engine::Canvas>([](Engine::Canvas &canvas) {
		canvas.referenceResolution = {1920, 1080};
		canvas.matchWidthOrHeight = 0;
	});
	GameObject &dark = GameObject::Create("Mobile Dark", uiCanvas);
	// Stretched over the full height by its anchors and 700 wide from the right edge, so it starts
	// at x 1220, just where the map ends.
	dark.AddComponent<Engine::RectTransform>().Set({1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {700, 0});
	Picture(dark, nullptr, NIGHT.WithAlpha(0.82f));
	GameObject &panel = Element(uiCanvas, "Mobile Factions", {1, 0.5f}, {1, 0.5f}, {-20, 0}, {660, 1040});
	Engine::Text &regionName = TextAt(panel, "Region Name", {0.5f, 1}, {0.5f, 1}, {90, -16}, {470, 90},
	                                  words("L_Acts_Original_Name", "Choose your road"), "title", 58, GOLD, Engine::TextAnchor::MiddleLeft);
	GameObject &iconFrame = Element(panel, "Region Icons", {0, 1}, {0, 1}, {6, -10}, {110, 110});
	Picture(iconFrame, SpriteAt("Icons/plain-circle"), INK.WithAlpha(0.8f));

	// The description scrolls by itself after a while.
	GameObject &scrollArea = Element(panel, "Description", {0.5f, 1}, {0.5f, 1}, {-12, -128}, {620, 190});
	scrollArea.AddComponent<Engine::RectMask2D>();
	GameObject &descriptionObject = GameObject::Create("Text", scrollArea);
	// Anchored and pivoted at the top, so when the text grows it grows downwards and its first
	// line stays in place.
	descriptionObject.AddComponent<Engine::RectTransform>().Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 190});
	Engine::Text &description = Label(descriptionObject, words("L_Acts_Original_Desc", "Tap a region on the map to read of it, then enter it."), "body",
	                                  28, BONE, Engine::TextAnchor::UpperLeft);
	// The height follows the text, which is what gives the scroll area something to scroll: a text
	// 260 units high in the 190 of the viewport can move by 70. With a fixed height the rest would
	// be cut off by the mask.
	descriptionObject.AddComponent<Engine::ContentSizeFitter>([](Engine::ContentSizeFitter &fit) {
		fit.verticalFit = Engine::FitMode::PreferredSize;
	});
	GameObject &barObject = Element(panel, "Scrollbar", {1, 1}, {1, 1}, {-2, -128}, {14, 190});
	Picture(barObject, SpriteAt("Sprites/UI/Bar Fill Sliced"), BONE.WithAlpha(0.2f), true);
	GameObject &handle = GameObject::Create("Handle", barObject);
	handle.AddComponent<Engine::RectTransform>().Stretch();
	Picture(handle, SpriteAt("Sprites/UI/Bar Fill Sliced"), GOLD.WithAlpha(0.7f), true);
	// The handle has to exist before the bar, and the bar before the scroll area, since each one
	// takes a reference to the one before.
	Engine::Scrollbar &scrollbar = barObject.AddComponent<Engine::Scrollbar>([&](Engine::Scrollbar &bar) {
		bar.direction = Engine::SliderDirection::BottomToTop;
		bar.handleRect = *handle.GetComponent<Engine::RectTransform>();
	});
	scrollArea.AddComponent<Engine::ScrollRect>([&](Engine::ScrollRect &scroll) {
		scroll.content = *descriptionObject.GetComponent<Engine::RectTransform>();
		scroll.horizontal = false;
		scroll.movementType = Engine::MovementType::Clamped;
		scroll.verticalScrollbar = scrollbar;
	});

	Engine::Text &factionTitle = TextAt(panel, "Faction Title", {0.5f, 1}, {0.5f, 1}, {0, -336}, {620, 56}, "", "heading",
	                                    36, GOLD, Engine::TextAnchor::MiddleLeft);
	Engine::Text &factionDescription = TextAt(panel, "Faction Description", {0.5f, 1}, {0.5f, 1}, {0, -396}, {620, 120},
	                                          words("L_Acts_Original_FactionDesc", "Each region you free leaves its curse on the ones that remain."), "body",
	                                          26, BONE.WithAlpha(0.9f), Engine::TextAnchor::UpperLeft);

	// The curses of completed regions, one slot per region.
	GameObject &afflictions = Element(panel, "Combat Afflictions", {0.5f, 0}, {0.5f, 0}, {0, 140}, {640, 360});
	GameObject &buffTitle = TextAt(afflictions, "Title", {0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 50},
	                               words("L_Acts_Afflictions", "Curses of the freed regions"), "heading", 32, BLOOD, Engine::TextAnchor::MiddleLeft)
	                            .GetGameObject();
	buffTitle.SetActive(false);
	GameObject &slots = Element(afflictions, "Slots", {0.5f, 1}, {0.5f, 1}, {0, -56}, {640, 300});
	std::vector<Engine::Ref<Engine::Text>> buffTexts, buffNames;
	for (int i = 0; i < 5; ++i)
	{
		// Rows are 58 high and 60 apart, so the fifth starts at -240 and ends at -298, just inside
		// the 300 of the parent. A sixth region would need a taller parent or closer rows.
		GameObject &slot = Element(slots, REGIONS[i].key, {0.5f, 1}, {0.5f, 1}, {0, -60.0f * static_cast<float>(i)}, {640, 58});
		GameObject &icon = Element(slot, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44});
		Picture(icon, SpriteAt(REGIONS[i].icon), BLOOD);
		// The row's columns: the icon takes 0 to 44, the name 56 to 256 and the text 262 to 640,
		// the full width of the slot.
		buffNames.emplace_back(TextAt(slot, "Name", {0, 0.5f}, {0, 0.5f}, {56, 0}, {200, 58}, "", "heading", 22, GOLD,
		                              Engine::TextAnchor::MiddleLeft));
		buffTexts.emplace_back(TextAt(slot, "Text", {0, 0.5f}, {0, 0.5f}, {262, 0}, {378, 58}, "", "body", 20, BONE,
		                              Engine::TextAnchor::MiddleLeft));
		// Each slot is hidden as well as their parent, so showing the parent alone reveals
		// nothing; a curse shows once both are active.
		slot.SetActive(false);
	}
	slots.SetActive(false);

	// Play.
	GameObject &play = Element(panel, "Enter", {0.5f, 0}, {0.5f, 0}, {0, 20}, {360, 96});
	// Picture switches raycasts off, so they are switched on again here; otherwise the button
	// would have no graphic of its own to catch a tap.
	Picture(play, SpriteAt("Sprites/UI/Button Sliced"), Color::White(), true).raycastTarget = true;
	TextAt(play, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 90}, words("L_Acts_Enter", "ENTER"), "title", 44, BONE);
	// The handler outlives this function, so it captures a Ref by value and asks it again on each
	// tap, doing nothing when it yields no screen.
	Engine::Ref<ActsUIManager> boundScreen(screen);
	play.AddComponent<Engine::Button>().onClick.Subscribe([boundScreen] {
		if (ActsUIManager *s = boundScreen.Get())
			s->PlayOnMobile();
	});
	play.SetActive(false);

	// The error box.
	GameObject &error = Element(uiCanvas, "Error", {0.5f, 0}, {0.5f, 0}, {-330, 60}, {900, 100});
	Picture(error, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), true);
	Engine::Text &errorText = TextAt(error, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 90}, "", "heading", 32, BLOOD);
	error.SetActive(false);

	// The character on the road, bottom left of the map.
	GameObject &accursed = Element(actMap, "The Accursed", {0, 0}, {590, 100}, {150, 150});
	Picture(accursed, SpriteAt("Icons/oni"), *Color::Parse("#E46A5C"));
	GameObject &huntress = Element(actMap, "The Huntress", {0, 0}, {590, 100}, {150, 150});
	Picture(huntress, SpriteAt("Icons/hood"), *Color::Parse("#9FC4E8"));

	// The regions.
	std::vector<Engine::Ref<Engine::Button>> buttons;
	std::vector<Engine::Ref<Engine::Animator>> rays;
	std::vector<Engine::Ref<Engine::Image>> mobileIcons, mobileBanners;
	for (const Region &region : REGIONS)
	{
		// The corruption ray rising from an unfreed region.
		GameObject &ray = Element(actMap, (std::string("Ray ") + region.key).c_str(), {0, 0}, region.at, {330, 330});
		GameObject &beam = Element(ray, "Beam", {0.5f, 0.5f}, {0, 0}, {330, 330});
		Picture(beam, SpriteAt("Icons/explosion-rays"), BLOOD.WithAlpha(0.4f));
		rays.emplace_back(ray.AddComponent<Engine::Animator>([](Engine::Animator &a) { a.controller = Controller("Corruption Ray"); }));

		GameObject &object = Element(actMap, region.name, {0, 0}, region.at, {210, 210});
		// The region's pictures take no raycasts. What marks the region as something to hit is
		// this layer together with the circle collider added below.
		object.SetLayer(ACTS_LAYER);
		object.AddComponent<Engine::Image>([&](Engine::Image &image) {
			image.sprite = SpriteAt("Icons/plain-circle");
			image.color = INK;
			image.preserveAspect = true;
			image.raycastTarget = false;
		});
		// Child 0: the seal of a region still to free; 1: the glow of the region shown.
		GameObject &seal = Element(object, "Seal", {0.5f, 0.5f}, {0, 0}, {230, 230});
		Picture(seal, SpriteAt("Icons/circle"), BLOOD);
		// Made second because it is looked for as child 1; new children belong after it. At 262
		// against the seal's 230 it reaches 16 units further out on each side, so it still shows
		// as a ring when both are visible.
		GameObject &glow = Element(object, "Glow", {0.5f, 0.5f}, {0, 0}, {262, 262});
		Picture(glow, SpriteAt("Icons/circle"), GOLD);
		glow.SetActive(false);
		GameObject &emblem = Element(object, "Emblem", {0.5f, 0.5f}, {0, 8}, {130, 130});
		Picture(emblem, SpriteAt(region.icon), BONE);
		GameObject &nameBand = Element(object, "Name", {0.5f, 0}, {0.5f, 1}, {0, -4}, {330, 48});
		Picture(nameBand, SpriteAt("Sprites/UI/Panel Sliced"), Color::White(), true);
		// The internal name of act 3 is not the one shown in English, so its label is given here;
		// the other regions show their internal name.
		Label(nameBand, words(region.nameKey, region.act == 3 ? "Tani Town" : region.name), "heading", 28, BONE);
		// Half of the object's 210 units, so the circle matches the disc and leaves out the wider
		// rings and the name band.
		object.AddComponent<Engine::CircleCollider2D>([](Engine::CircleCollider2D &c) { c.radius = 105; });
		buttons.emplace_back(object.AddComponent<Engine::Button>());

		// Its icon in the legend: child 1 holds the picture.
		GameObject &regionIcon = Element(iconFrame, region.key, {0.5f, 0.5f}, {0, 0}, {110, 110});
		// Draws nothing. It takes the place of child 0, so that the picture made next becomes
		// child 1.
		Element(regionIcon, "Frame", {0.5f, 0.5f}, {0, 0}, {110, 110});
		GameObject &iconPicture = Element(regionIcon, "Icon", {0.5f, 0.5f}, {0, 0}, {84, 84});
		mobileIcons.emplace_back(Picture(iconPicture, SpriteAt(region.icon), GOLD));
		// All five legend icons lie on the same spot in the frame, and the banners likewise share
		// one place in the panel, so they start hidden and are meant to be shown one at a time.
		iconPicture.SetActive(false);
		GameObject &banner = Element(panel, (std::string("Banner ") + region.key).c_str(), {0.5f, 1}, {0.5f, 1}, {0, -108}, {640, 8});
		mobileBanners.emplace_back(Picture(banner, SpriteAt("Sprites/UI/Bar Fill Sliced"), BLOOD, true));
		banner.SetActive(false);

		object.AddComponent<ActUI>([&](ActUI &act) {
			act.actsUI = screen;
			act.factionNumber = region.act;
			act.regionName = region.name;
			act.regionDescription = region.description;
			act.regionIcon = regionIcon;
			act.factionTitle = region.faction;
			act.factionDescription = region.factionDescription;
			// The castle is closed rather than done.
			act.completeAct = SpriteAt(region.act == 5 ? "Icons/padlock" : "Icons/check-mark");
			// The castle's component starts disabled, unlike the other four, so something has to
			// enable it before the engine runs it as usual.
			act.enabled = region.act != 5;
			act.regionNameKey = region.nameKey;
			// The keys are put together from the row's key: for CrimsonForest this gives
			// L_Acts_CrimsonForest_Desc. Renaming a key in the table therefore changes which
			// translations are looked up.
			act.regionDescKey = std::string("L_Acts_") + region.key + "_Desc";
			act.factionTitleKey = std::string("L_Acts_") + region.key + "_Faction";
			act.factionDescKey = std::string("L_Acts_") + region.key + "_FactionDesc";
		});
	}

	// The loading screen, over everything, with a tip and the character about to travel.
	GameObject &loadingCanvas = GameObject::Create("Loading Canvas");
	loadingCanvas.AddComponent<Engine::RectTransform>();
	loadingCanvas.AddComponent<Engine::Canvas>([](Engine::Canvas &canvas) {
		// Well above the interface canvas, which keeps its default order, so the loading screen
		// covers the panel and the map.
		canvas.sortingOrder = 900;
		canvas.referenceResolution = {1920, 1080};
	});
	const LoadingScreenLayout::Parts loading = LoadingScreenLayout::Build(loadingCanvas);
	std::vector<Engine::Ref<GameObject>> travellers;
	for (GameObject *figure : loading.characters)
		travellers.emplace_back(*figure);

	// The screen was added before any of these objects existed, so its references are filled only
	// now. The plain and the mobile faction fields get the same two labels, and a text written
	// through either appears in the same place.
	screen.regionName = regionName;
	screen.regionDescription = description;
	screen.factionTitle = factionTitle;
	screen.factionDescription = factionDescription;
	screen.mobileFactionTitle = factionTitle;
	screen.mobileFactionDescription = factionDescription;
	// These four are localization keys, not texts. Three of them name the texts already shown
	// above; the faction title's label starts empty instead.
	screen.originalRegionName = "L_Acts_Original_Name";
	screen.originalRegionDesc = "L_Acts_Original_Desc";
	screen.originalFactionTitle = "L_Acts_Original_Faction";
	screen.originalFactionDesc = "L_Acts_Original_FactionDesc";
	screen.buttons = buttons;
	screen.mobileIcons = mobileIcons;
	screen.mobileBanners = mobileBanners;
	// The same lists serve both sets of fields, so hiding an icon or a banner through one set
	// hides it in the other too.
	screen.icons = mobileIcons;
	screen.banners = mobileBanners;
	screen.corruptionRay = rays;
	screen.dome = dome;
	screen.destroyedDome = brokenDome;
	screen.actManager = tables;
	screen.mobileEnemyBuffTitle = buffTitle;
	screen.mobileEnemyBuffsParent = slots;
	screen.mobilePermanentBuffText = buffTexts;
	screen.mobilePermanentBuffNameText = buffNames;
	screen.mobileScrollbar = scrollbar;
	screen.errorContainer = error;
	screen.errorText = errorText;
	screen.completedCampError = "L_Acts_CompletedCamp";
	screen.selectCampError = "L_Acts_SelectCamp";
	screen.lastCampError = "L_Acts_LastCamp";
	screen.loadingScreen = *loading.screen;
	screen.tip = *loading.tip;
	screen.loadingImage = *loading.loadingImage;
	// Both languages get the picture the layout already shows, so choosing between them does not
	// change the image.
	screen.loadingEn = loading.loadingImage->sprite;
	screen.loadingEs = loading.loadingImage->sprite;
	screen.loadingCharacters = travellers;
	screen.mainScreenWorld = world;
	screen.canvas = uiCanvas;
	screen.animator = mapAnimator;
	// The fade is optional: when no template is registered under that path, the screen's
	// transition is left as it was.
	if (const Engine::Template *fade = Engine::Resources::Load<Engine::Template>(std::string(ForestScene1::TRANSITION)))
		screen.transition = *fade;
	screen.theAccursed = accursed;
	screen.theHuntress = huntress;
	screen.localization = localization;
	screen.hook = hook;
	// A mask with only the bit of the regions' layer set, not the layer's number: were the layer
	// 8, the mask would be 256.
	screen.actsLayer = 1u << ACTS_LAYER;
	screen.mobileDeviceButton = play;
	screen.mobileDark = dark;
	screen.mobileFactions = panel;
	screen.normalFactions = Empty(uiCanvas, "Normal Factions");
	screen.normalAfflictionsTitle = Empty(uiCanvas, "Normal Afflictions Title");
	screen.normalRegionTitle = Empty(uiCanvas, "Normal Region Title");
	screen.mobileCombatAfflictions = afflictions;
	hook.actsUI = screen;
	// Relies on the castle being the last row of the table; the next line takes the first four
	// buttons, so the castle is not among them.
	hook.finalActButton = buttons.back();
	hook.buttons.assign(buttons.begin(), buttons.begin() + 4);
}

} // namespace Rivo
