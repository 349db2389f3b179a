/*
 * Builds the loadout panel, in which the player picks a character's skin, relic and frame. Build
 * creates the panel with its CustomeManager, then one sub-panel per character, storing the widgets
 * the manager needs in its characterInfo. The relic and frame rows are left empty here; the
 * manager gets a content transform and a registered template for each. Handlers hold Ref handles
 * and check them when an event arrives, then pass the choice to the manager. The panel ends up
 * hidden, with the title screen holding a reference to its manager.
 */
#include "scenes/LoadoutPanel.h"

#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "run/CustomeManager.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/LocalizationUtility.h"
#include "shell/MainManager.h"
#include "shell/RelicUI.h"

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

// Six relics in a row and the frames' row below the relic's text fit the frame at any screen shape.
constexpr Vector2 RELIC_CELL{130, 130};
constexpr Vector2 FRAME_CELL{110, 110};
// The parse result is dereferenced at once, so these literals must stay valid colour strings.
const Color ACCURSED_TINT = *Color::Parse("#E46A5C");
const Color HUNTRESS_TINT = *Color::Parse("#9FC4E8");

// Looks the path up before registering, because BuildCharacter asks for the same two templates
// once per character and the second request should reuse the first one's.
const Engine::Template &Registered(std::string_view path, void (*build)(GameObject &))
{
	if (const Engine::Template *made = Engine::Resources::Load<Engine::Template>(path))
		return *made;
	return Engine::Template::Register(std::string(path), build);
}

// A square tile: a ground, a gold frame that shows while it is chosen, and a picture.
GameObject &Tile(GameObject &root, Vector2 size, Engine::Image *&picture, Engine::Image *&mark)
{
	// Works for a root with or without a RectTransform: skin tiles come from Element, while the
	// relic and frame templates pass in their own root.
	Engine::RectTransform *rect = root.GetComponent<Engine::RectTransform>();
	(rect ? *rect : root.AddComponent<Engine::RectTransform>()).SetSizeDelta(size);
	// The ground is the part that catches the pointer for the whole tile, while the gold frame
	// lets it through.
	root.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(0.16f, 0.09f, 0.07f, 1);
		    image.raycastTarget = true;
	    });
	// Twelve units larger than the tile, so a rim of 6 shows on every side: a 130 tile gets a 142
	// frame.
	GameObject &frame = Element(root, "Chosen", {0.5f, 0.5f}, {0, 0}, {size.x + 12, size.y + 12});
	mark = &frame.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.color = Color(1, 0.85f, 0.4f, 0.8f);
		    image.raycastTarget = false;
	    });
	// The picture takes 72 percent of the tile, for example 108 of 150, which leaves the ground
	// visible around it.
	picture = &MenuParts::Picture(root, "Picture", nullptr, {0, 0}, {size.x * 0.72f, size.y * 0.72f}, BONE);
	picture->preserveAspect = true;
	return root;
}

// A pop-up with one text, hidden until asked for.
GameObject &PopUp(GameObject &parent, const char *name, Vector2 size, Engine::Text *&text)
{
	GameObject &popUp = MenuParts::Panel(parent, name, {0, 0}, size, Color(0.12f, 0.07f, 0.05f, 0.97f));
	// If the panel's image caught the pointer, a pop-up opening under it would take the hover from
	// the tile, and the tile's exit handler would hide the pop-up again.
	popUp.GetComponent<Engine::Image>()->raycastTarget = false;
	text = &MenuParts::Text(popUp, "Text", "", false, "body", 28, BONE, {0, 0}, {size.x - 30, size.y - 20});
	popUp.AddComponent<Engine::Animator>();
	popUp.SetActive(false);
	return popUp;
}

// Children keep their own size and pack from the left, since neither direction is force-expanded;
// a short row leaves its free space on the right.
Engine::Transform &Row(GameObject &parent, const char *name, Vector2 position, Vector2 size, float spacing)
{
	GameObject &row = Element(parent, name, {0.5f, 0.5f}, position, size);
	row.AddComponent<Engine::HorizontalLayoutGroup>(
	    [spacing](Engine::HorizontalLayoutGroup &layout)
	    {
		    layout.spacing = spacing;
		    layout.childAlignment = Engine::TextAnchor::MiddleLeft;
		    layout.childForceExpandWidth = false;
		    layout.childForceExpandHeight = false;
	    });
	return row.GetTransform();
}

// The authored differences between the two characters; everything else in their panels is shared
// code. The strings are plain pointers to literals, so nothing here owns memory. The first two
// portraits double as the pictures of the skin tiles, so the list needs at least two entries.
struct Character
{
	const char *panel;
	const char *nameKey;
	std::vector<const char *> portraits; // per skin index; 3 is the locked second skin's picture
	Color tint;
	const char *skins[2];
	const char *skinKeys[2];
	const char *skinUnlockText;
	const char *initialRelic;
	const char *startingFrame;
};

// Builds one character's half of the loadout under the panel and records its widgets in info. It
// appends to info's button and image lists, so info must come in fresh; a second call on the same
// one would double the entries and shift the indices.
void BuildCharacter(GameObject &panel, const Ref<CustomeManager> &bound, const Character &c, CustomeManager::CharacterInfo &info)
{
	// Left: the portrait in its frame, the level, the bar, the medal.
	GameObject &portrait = MenuParts::Panel(panel, "Portrait", {-560, 40}, {440, 560}, Color(1, 1, 1, 0.95f));
	portrait.GetComponent<Engine::Image>()->raycastTarget = false;
	Engine::Image &face = MenuParts::Picture(portrait, "Face", SpriteAt(c.portraits[0]), {0, 70}, {230, 230}, c.tint);
	face.preserveAspect = true;
	Engine::Image &frame = MenuParts::Picture(portrait, "Frame", SpriteAt(c.startingFrame), {0, 70}, {330, 330});
	frame.preserveAspect = true;
	Engine::Text &level = MenuParts::Text(portrait, "Level", "", false, "number", 44, GOLD, {-150, -150}, {100, 60});
	MenuParts::Text(portrait, "Level Caption", "L_Loadout_Level", true, "body", 24, BONE, {-150, -110}, {140, 30});
	GameObject &bar = Element(portrait, "Experience Bar", {0.5f, 0.5f}, {60, -150}, {260, 30});
	bar.AddComponent<Engine::Image>([](Engine::Image &image) { image.color = Color(0.2f, 0.12f, 0.1f, 1); });
	// The 256 x 26 fill leaves a rim of 2 inside the 260 x 30 bar. Being a horizontally filled
	// image, it shows progress through its fill amount while its size stays fixed.
	Engine::Image &fill = MenuParts::Picture(bar, "Fill", nullptr, {0, 0}, {256, 26}, GOLD);
	fill.type = Engine::ImageType::Filled;
	fill.fillMethod = Engine::FillMethod::Horizontal;
	Engine::Text &experience = MenuParts::Text(portrait, "Experience", "", false, "number", 26, BONE, {60, -195}, {260, 36});
	// The shadow is the same medal picture, slightly larger and set 5 units right and 5 down. It
	// is created before the medal so that the medal is drawn over it.
	GameObject &shadow = MenuParts::Picture(portrait, "Shogun Shadow", SpriteAt("Icons/medal"), {160, 200}, {96, 96},
	                                        Color(0, 0, 0, 0.5f)).GetGameObject();
	GameObject &medal = MenuParts::Picture(portrait, "Shogun Medal", SpriteAt("Icons/medal"), {155, 205}, {90, 90}, GOLD)
	                        .GetGameObject();
	medal.SetActive(false);
	shadow.SetActive(false);
	Engine::Image &relicImage = MenuParts::Picture(portrait, "Relic", nullptr, {-150, -235}, {50, 50}, BONE);
	relicImage.preserveAspect = true;
	Engine::Text &relicName = MenuParts::Text(portrait, "Relic Name", "", false, "body", 26, BONE, {40, -235}, {300, 40},
	                                          Engine::TextAnchor::MiddleLeft);
	// If the relic can't be loaded, the name stays empty, the picture has no sprite and
	// info.initialRelic is left untouched.
	if (const RelicHolder *relic = Engine::Resources::Load<RelicHolder>(c.initialRelic))
	{
		// This one relic is shown under a different name from the one it is stored under; any
		// other relic shows its stored name.
		relicName.SetText(relic->name == "Huntress Starting Relic" ? "Ethereal Veil" : relic->name);
		relicImage.sprite = SpriteAt(relic->icon);
		info.initialRelic = relic;
	}

	// Right: skins, relics, frames.
	MenuParts::Text(panel, "Skins Caption", "L_Loadout_Skins", true, "heading", 36, GOLD, {-40, 310}, {300, 50},
	                Engine::TextAnchor::MiddleLeft);
	Engine::Text &skinName = MenuParts::Text(panel, "Skin Name", "", false, "body", 28, BONE, {420, 310}, {420, 50},
	                                         Engine::TextAnchor::MiddleLeft);
	// A 1 x 1 element that only carries the group, which ties the two skin toggles together so
	// that choosing one releases the other.
	Engine::ToggleGroup &skinGroup = Element(panel, "Skin Group", {0.5f, 0.5f}, {0, 0}, {1, 1}).AddComponent<Engine::ToggleGroup>();
	for (int i = 0; i < 2; ++i)
	{
		// The 150-wide tiles are centred at x 80 and 250, so the first ends at 155, the second
		// starts at 175 and the gap is 20.
		GameObject &tile = Element(panel, i == 0 ? "Skin 1" : "Skin 2", {0.5f, 0.5f}, {80.0f + 170.0f * i, 200}, {150, 150});
		Engine::Image *picture = nullptr;
		Engine::Image *mark = nullptr;
		Tile(tile, {150, 150}, picture, mark);
		picture->sprite = SpriteAt(c.portraits[i]);
		picture->color = c.tint;
		Engine::Toggle &toggle = tile.AddComponent<Engine::Toggle>([mark](Engine::Toggle &t) { t.graphic = *mark; });
		toggle.SetGroup(&skinGroup);
		// The first skin starts chosen without raising an event, so building the panel doesn't
		// report a selection to the manager.
		toggle.SetWithoutNotify(i == 0);
		// The handlers outlive this call, and c refers to an array local to Build, so they capture
		// their own copies of the strings instead of c.
		const std::string skin = c.skins[i];
		const std::string key = c.skinKeys[i];
		const Ref<Engine::Toggle> self(toggle);
		toggle.onValueChanged.Subscribe(
		    [bound, skin, key, i](bool on)
		    {
			    // Switching skins changes two toggles, one off and one on. Only the one turned on
			    // is reported, so the manager hears of each choice once.
			    CustomeManager *m = bound.Get();
			    if (!m || !on)
				    return;
			    // The same choice goes over in three forms that must agree: for the second
			    // Accursed tile, "Human", 1 and "SkinName_01".
			    m->SetSkin(skin);
			    m->SetIntSkin(i);
			    m->SetSkinName(key);
		    });
		Engine::EventTrigger &hover = tile.AddComponent<Engine::EventTrigger>();
		const auto show = [bound, self](Engine::PointerEventData &)
		{
			if (CustomeManager *m = bound.Get())
				if (Engine::Toggle *t = self.Get())
					m->ShowSkinPopUp(*t);
		};
		// Enter and press share one handler, so the pop-up also opens for input that has no hover,
		// such as touch.
		hover.Add(Engine::EventTriggerType::PointerEnter, show);
		hover.Add(Engine::EventTriggerType::PointerDown, show);
		hover.Add(Engine::EventTriggerType::PointerExit,
		          [bound, self](Engine::PointerEventData &)
		          {
			          if (CustomeManager *m = bound.Get())
				          if (Engine::Toggle *t = self.Get())
					          m->HideSkinPopUp(*t);
		          });
		info.skinsButtons.emplace_back(toggle);
	}
	// Stored in the order of the portraits, so an index into info.images means the same as one
	// into that list.
	for (const char *path : c.portraits)
		info.images.push_back(SpriteAt(path));

	MenuParts::Text(panel, "Relics Caption", "L_Loadout_Relics", true, "heading", 36, GOLD, {-40, 85}, {300, 50},
	                Engine::TextAnchor::MiddleLeft);
	Engine::Transform &relics = Row(panel, "Relics", {400, -5}, {960, 140}, 20);
	Engine::Text &detailName = MenuParts::Text(panel, "Relic Detail Name", "", false, "heading", 32, GOLD, {400, -100},
	                                           {960, 44}, Engine::TextAnchor::MiddleLeft);
	Engine::Text &detail = MenuParts::Text(panel, "Relic Detail", "", false, "body", 26, BONE, {400, -170}, {960, 80},
	                                       Engine::TextAnchor::UpperLeft);

	MenuParts::Text(panel, "Frames Caption", "L_Loadout_Frames", true, "heading", 36, GOLD, {-40, -240}, {300, 50},
	                Engine::TextAnchor::MiddleLeft);
	// With 110-wide frames and gaps of 20, seven take 770 + 120 = 890 of the 960 units; an eighth
	// would need 1020.
	Engine::Transform &frames = Row(panel, "Frames", {400, -310}, {960, 120}, 20);

	info.relicImage = relicImage;
	info.relicName = relicName;
	info.skinName = skinName;
	info.relicContent = relics;
	info.relicTemplate = Registered(LoadoutPanel::RELIC_TEMPLATE, &LoadoutPanel::BuildRelic);
	info.skinUnlockText = c.skinUnlockText;
	info.experienceFill = fill;
	info.experienceNumber = experience;
	info.currentLevel = level;
	info.shogunMedal = medal;
	info.shogunShadow = shadow;
	info.frameContent = frames;
	info.frameTemplate = Registered(LoadoutPanel::FRAME_TEMPLATE, &LoadoutPanel::BuildFrame);
	info.selectedFrame = frame;
	info.relicDetailName = detailName;
	info.relicDetail = detail;
	info.portrait = face;
}

} // namespace

// Builder of the relic tile's template. It is given no manager, so the handlers search the tile's
// parents for one when an event arrives; a tile that isn't under a CustomeManager ignores its
// events.
void LoadoutPanel::BuildRelic(GameObject &root)
{
	Engine::Image *picture = nullptr;
	Engine::Image *mark = nullptr;
	Tile(root, RELIC_CELL, picture, mark);
	Engine::Toggle &toggle = root.AddComponent<Engine::Toggle>([mark](Engine::Toggle &t) { t.graphic = *mark; });
	RelicUI &view = root.AddComponent<RelicUI>([picture](RelicUI &v) { v.image = *picture; });
	const Ref<RelicUI> self(view);
	toggle.onValueChanged.Subscribe(
	    [self](bool on)
	    {
		    // The search runs only while the view still exists, so a manager that was found also
		    // means v can be dereferenced. A toggle going off is ignored, as with the skins.
		    RelicUI *v = self.Get();
		    CustomeManager *m = v ? v->GetGameObject().GetComponentInParent<CustomeManager>() : nullptr;
		    if (m && on)
			    m->SetRelic(*v);
	    });
	Engine::EventTrigger &hover = root.AddComponent<Engine::EventTrigger>();
	const auto show = [self](Engine::PointerEventData &)
	{
		RelicUI *v = self.Get();
		if (CustomeManager *m = v ? v->GetGameObject().GetComponentInParent<CustomeManager>() : nullptr)
			m->ShowRelicPopUp(*v);
	};
	hover.Add(Engine::EventTriggerType::PointerEnter, show);
	hover.Add(Engine::EventTriggerType::PointerDown, show);
	hover.Add(Engine::EventTriggerType::PointerExit,
	          [self](Engine::PointerEventData &)
	          {
		          RelicUI *v = self.Get();
		          if (CustomeManager *m = v ? v->GetGameObject().GetComponentInParent<CustomeManager>() : nullptr)
			          m->HideRelicPopUp(*v);
	          });
}

// Builder of the frame tile's template. Unlike a relic it is a plain button, so each click calls
// SetFrame, even on the frame already in use.
void LoadoutPanel::BuildFrame(GameObject &root)
{
	Engine::Image *picture = nullptr;
	Engine::Image *mark = nullptr;
	Tile(root, FRAME_CELL, picture, mark);
	// No toggle drives the mark here, so it has to be switched off by hand or every frame would
	// look chosen.
	mark->GetGameObject().SetActive(false);
	// The padlock lies over the middle of the picture and starts visible; the view gets it as
	// notAcquiredImage.
	Engine::Image &lock = MenuParts::Picture(root, "Not Acquired", SpriteAt("Icons/padlock"), {0, 0}, {70, 70}, GOLD);
	RelicUI &view = root.AddComponent<RelicUI>(
	    [picture, &lock](RelicUI &v)
	    {
		    v.image = *picture;
		    v.notAcquiredImage = lock.GetGameObject();
	    });
	// Replaces the bone tint that Tile applied, so the frame's picture shows in its own colours.
	picture->color = Color::White();
	const Ref<RelicUI> self(view);
	root.AddComponent<Engine::Button>().onClick.Subscribe(
	    [self]
	    {
		    RelicUI *v = self.Get();
		    if (CustomeManager *m = v ? v->GetGameObject().GetComponentInParent<CustomeManager>() : nullptr)
			    m->SetFrame(*v);
	    });
}

// Returns the finished panel inactive; the caller has to activate it. The panel owns the manager
// as a component, and the title only receives a reference.
GameObject &LoadoutPanel::Build(GameObject &canvas, MainManager &title)
{
	GameObject &panel = MenuParts::Cover(canvas, "Loadout Panel");
	LocalizationUtility &localization = panel.AddComponent<LocalizationUtility>();
	CustomeManager &manager = panel.AddComponent<CustomeManager>();
	const Ref<CustomeManager> bound(manager);
	manager.main = title;
	manager.localization = localization;
	manager.relicUnlockKey = "L_Loadout_RelicUnlock";
	// One layout for every screen shape.
	manager.mobileDevice = false;

	MenuParts::Text(panel, "Title", "L_Loadout_Title", true, "title", 72, GOLD, {0, 470}, {1000, 100});
	GameObject &frame = MenuParts::Panel(panel, "Frame", {0, -10}, {1800, 820}, Color(1, 1, 1, 0.94f));
	frame.GetComponent<Engine::Image>()->raycastTarget = false;

	// The order matters: entry 0 becomes loadoutAccursed and entry 1 loadoutHuntress, and the tabs
	// derive the character number from the same index.
	const Character characters[] = {
	    {"Loadout Accursed", "L_TheAccursed", {"Sprites/Icons/Cards/oni", "Icons/samurai-helmet", "Icons/samurai-helmet", "Icons/padlock"},
	     ACCURSED_TINT, {"Normal", "Human"}, {"SkinName_00", "SkinName_01"}, "L_Loadout_SkinUnlock1", "Relics/Demonic Visage",
	     "Frames/Accursed/Wood Accursed"},
	    {"Loadout Huntress", "L_TheHuntress", {"Icons/hood", "Icons/hooded-assassin", "Icons/hooded-assassin", "Icons/padlock"},
	     HUNTRESS_TINT, {"Normal", "Skin"}, {"SkinName_02", "SkinName_03"}, "L_Loadout_SkinUnlock2", "Relics/Huntress Starting Relic",
	     "Frames/Huntress/Wood Huntress"},
	};
	Engine::Text *relicText = nullptr;
	Engine::Text *skinText = nullptr;
	GameObject *panels[2] = {};
	// Sized before the loop, so each BuildCharacter call fills an existing element and no later
	// growth moves the ones already filled.
	manager.characterInfo.resize(2);
	for (int i = 0; i < 2; ++i)
	{
		GameObject &own = Element(frame, characters[i].panel, {0.5f, 0.5f}, {0, -30}, {1760, 760});
		BuildCharacter(own, bound, characters[i], manager.characterInfo[static_cast<std::size_t>(i)]);
		panels[i] = &own;
		own.SetActive(i == 0);
	}
	manager.loadoutAccursed = *panels[0];
	manager.loadoutHuntress = *panels[1];
	// A separate loop, because each tab refers to both panels and they must exist first. 1 - i
	// picks the opposite one: tab 0 hides panel 1 and tab 1 hides panel 0.
	for (int i = 0; i < 2; ++i)
	{
		const Ref<GameObject> mine(*panels[i]);
		const Ref<GameObject> other(*panels[1 - i]);
		MenuParts::Button(frame, i == 0 ? "Accursed Tab" : "Huntress Tab", characters[i].nameKey, {-600.0f + 420.0f * i, 350},
		                  {400, 80},
		                  [bound, mine, other, i]
		                  {
			                  Engine::SetActive(mine, true);
			                  Engine::SetActive(other, false);
			                  // The manager counts characters from 1, so the Accursed tab sends 1
			                  // and the Huntress tab 2.
			                  if (CustomeManager *m = bound.Get())
				                  m->SetCharacter(i + 1);
		                  },
		                  32);
	}

	// Both pop-ups hang on the whole panel, shared by the two characters, and are created after
	// the frame so that they appear above it. The skin pop-up gets a fixed place beside the skin
	// tiles, while the manager gets an offset for the relic one.
	GameObject &skinPopUp = PopUp(panel, "Skin Pop-Up", {540, 150}, skinText);
	skinPopUp.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({610, 170});
	GameObject &relicPopUp = PopUp(panel, "Relic Pop-Up", {560, 110}, relicText);
	manager.skinPopUpText = *skinText;
	manager.skinPopUpAnim = *skinPopUp.GetComponent<Engine::Animator>();
	manager.relicPopUpText = *relicText;
	manager.relicPopUpAnim = *relicPopUp.GetComponent<Engine::Animator>();
	manager.relicPopUpOffset = 130;

	const Ref<GameObject> shown(panel);
	MenuParts::Button(panel, "Cancel Loadout", "L_Ui_Back", {-220, -470}, {340, 90},
	                  [bound, shown]
	                  {
		                  // The manager is told before the panel goes inactive. The panel closes
		                  // even if the manager is gone, and Confirm below follows the same order.
		                  if (CustomeManager *m = bound.Get())
			                  m->CancelLoadOut();
		                  Engine::SetActive(shown, false);
	                  },
	                  36);
	MenuParts::Button(panel, "Confirm Loadout", "L_Ui_Confirm", {220, -470}, {340, 90},
	                  [bound, shown]
	                  {
		                  if (CustomeManager *m = bound.Get())
			                  m->ConfirmLoadOut();
		                  Engine::SetActive(shown, false);
	                  },
	                  36);
	title.custome = manager;
	// Hidden last, once all widgets and references are in place.
	panel.SetActive(false);
	return panel;
}

} // namespace Rivo
