/*
 * Builds the settings panel from shared steps: for the title at once, and for a battle on a canvas
 * of its own whose controls are made when it is first opened. FrameInside makes the tabs, two
 * pages and the SettingsManager, and must run before SoundRows and VideoRows, which fill the pages
 * and wire their controls to that manager. Parts carries the results from step to step and back to
 * the caller. Controls hold the SettingsManager as a Ref looked up at each event, so a late event
 * calls nothing on a manager that is gone. InBattle joins the panel to the battle and the HUD.
 */
#include "scenes/SettingsPanelLayout.h"

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "run/SessionManager.h"
#include "scenes/ContentRowLayout.h"
#include "scenes/MadeWhenShown.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"
#include "shell/LocaleControl.h"
#include "shell/MainManager.h"
#include "shell/SettingsManager.h"
#include "shell/UIManager.h"

#include <string>
#include <vector>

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

// Designed small: the title and the HUD scale the panel up for the mobile layout.
constexpr Vector2 FRAME_SIZE{1000, 700};
constexpr float ROW_TOP = 165;
constexpr float ROW_STEP = 72;
// Positions are measured from the centre of the frame, which is 1000 wide, so x runs from -500 to
// 500.
constexpr float CAPTION_X = -330;
constexpr Vector2 CAPTION_SIZE{260, 60};
constexpr float CONTROL_X = 90;
// Two check boxes share a row: the left one has its caption at -330 and its box at -100, the right
// one its caption at 160 and its box at 400.
constexpr float LEFT_BOX_X = -100;
constexpr float RIGHT_CAPTION_X = 160;
constexpr float RIGHT_BOX_X = 400;
// The volume step buttons, the mute mark and the background label are placed from this width, so
// they move when it changes.
constexpr float SLIDER_WIDTH = 360;
constexpr float VOLUME_STEP = 0.1f;
constexpr float BUTTONS_Y = -295;
// Where the battle's panel and, without the HUD's, its own button sit.
constexpr int OVERLAY_ORDER = 900;
constexpr float SETTINGS_BUTTON_X = 522;
// Dark enough that the screen below does not show through the panel.
const Color SHADE(0.02f, 0.01f, 0.01f, 0.95f);

// Rows count downwards from 0: Row(0) is 165, Row(1) is 93 and Row(5), the last one used, is -195,
// which leaves 100 units to the buttons at -295.
float Row(int index)
{
	return ROW_TOP - ROW_STEP * static_cast<float>(index);
}

// Calls an operation of the panel's manager from a control, while the manager lives.
template <class... Args>
std::function<void(Args...)> On(const Ref<SettingsManager> &manager, void (SettingsManager::*operation)(Args...))
{
	// Both values are captured by copy, because the control calls this long after On has returned.
	return [manager, operation](Args... args)
	{
		if (SettingsManager *settings = manager.Get())
			(settings->*operation)(args...);
	};
}

void Caption(GameObject &page, const char *key, float y)
{
	MenuParts::Text(page, "Caption", key, true, "body", 26, BONE, {CAPTION_X, y}, CAPTION_SIZE, Engine::TextAnchor::MiddleLeft);
}

// A labelled check box on the left (caption column, box at the controls) or on the right half.
Engine::Toggle &CheckRow(GameObject &page, const char *name, const char *key, bool right, float y)
{
	const float captionX = right ? RIGHT_CAPTION_X : CAPTION_X;
	MenuParts::Text(page, "Caption", key, true, "body", 26, BONE, {captionX, y}, CAPTION_SIZE, Engine::TextAnchor::MiddleLeft);
	return MenuParts::Toggle(page, name, {right ? RIGHT_BOX_X : LEFT_BOX_X, y});
}

// Each change makes two calls on the manager: VolumeSliderEvent gets the slider itself, then the
// given store operation gets the new value. The operation is a parameter so that master, music and
// effects can share this code.
Engine::Slider &VolumeSlider(GameObject &page, const char *name, float y, const Ref<SettingsManager> &manager,
                             void (SettingsManager::*store)(float))
{
	Engine::Slider &slider = MenuParts::Slider(page, name, {CONTROL_X, y}, SLIDER_WIDTH);
	// The listener needs the slider as well as its value, and holds it as a Ref because it runs
	// after this function has returned.
	const Ref<Engine::Slider> bound(slider);
	slider.onValueChanged.Subscribe(
	    [manager, bound, store](float value)
	    {
		    SettingsManager *settings = manager.Get();
		    const Engine::Slider *s = bound.Get();
		    if (!settings || !s)
			    return;
		    settings->VolumeSliderEvent(*s);
		    (settings->*store)(value);
	    });
	return slider;
}

// What FrameInside hands to the next steps: the two pages to fill and the text for the save
// result. The pointers own nothing and are valid only while the frame's objects live.
struct Pages
{
	GameObject *general = nullptr;
	GameObject *video = nullptr;
	Engine::Text *status = nullptr;
};

// The panel's title, its two pages with their tabs, the save status and the manager, in its frame.
Pages FrameInside(GameObject &frame, SettingsPanelLayout::Parts &parts)
{
	MenuParts::Text(frame, "Title", "L_Settings_Title", true, "title", 52, GOLD, {0, 305}, {600, 70});
	GameObject &general = Element(frame, "Sound Page", {0.5f, 0.5f}, {0, 0}, FRAME_SIZE);
	GameObject &video = Element(frame, "Video Page", {0.5f, 0.5f}, {0, 0}, FRAME_SIZE);
	// The sound page shows first; from here on the tabs swap the two pages.
	video.SetActive(false);
	// The manager sits on the frame itself, so it belongs to this one panel. The later steps reach
	// it through parts.manager.
	SettingsManager &manager = frame.AddComponent<SettingsManager>();
	manager.video = video;
	const Ref<SettingsManager> bound(manager);
	const Ref<GameObject> generalShown(general), videoShown(video);
	MenuParts::Button(frame, "Sound Tab", "L_Settings_SoundTab", {-150, 235}, {270, 62},
	                  [generalShown, videoShown]
	                  {
		                  Engine::SetActive(videoShown, false);
		                  Engine::SetActive(generalShown, true);
	                  },
	                  28);
	// This tab only hides the sound page itself. The rest is left to the manager's videoPanel,
	// which has the page from the assignment to manager.video above.
	MenuParts::Button(frame, "Video Tab", "L_Settings_VideoTab", {150, 235}, {270, 62},
	                  [bound, generalShown]
	                  {
		                  Engine::SetActive(generalShown, false);
		                  if (SettingsManager *settings = bound.Get())
			                  settings->videoPanel();
	                  },
	                  28);
	// Starts empty; the battle's Save button writes its result here, and the title leaves it
	// blank.
	Engine::Text &status = MenuParts::Text(frame, "Save Status", "", false, "body", 22, GOLD, {390, 235}, {200, 60});
	parts.frame = &frame;
	parts.manager = &manager;
	return {&general, &video, &status};
}

// Master, music and effects volumes, the master steps and mute mark, mute and the fixed camera.
void SoundRows(GameObject &page, SettingsPanelLayout::Parts &parts)
{
	// Dereferenced unchecked, so parts must already have been through FrameInside.
	SettingsManager &manager = *parts.manager;
	const Ref<SettingsManager> bound(manager);
	Caption(page, "L_Ui_MasterVolume", Row(0));
	manager.masterSound = VolumeSlider(page, "MasterVolumeSlider", Row(0), bound, &SettingsManager::SetMasterSound);
	// The slider is centred at 90 and 360 wide, so its ends are at -90 and 270. The two step
	// buttons stand 42 beyond them, at -132 and 312, and the mute mark at 370. A tap passes -0.1
	// or 0.1 to changeMasterVol.
	MenuParts::Button(page, "Master Down", "L_Settings_VolumeDown", {CONTROL_X - SLIDER_WIDTH / 2 - 42, Row(0)}, {56, 56},
	                  [bound] { On(bound, &SettingsManager::changeMasterVol)(-VOLUME_STEP); }, 36);
	MenuParts::Button(page, "Master Up", "L_Settings_VolumeUp", {CONTROL_X + SLIDER_WIDTH / 2 + 42, Row(0)}, {56, 56},
	                  [bound] { On(bound, &SettingsManager::changeMasterVol)(VOLUME_STEP); }, 36);
	manager.sMute = MenuParts::Picture(page, "Mute Mark", SpriteAt("Icons/speaker-off"),
	                                   {CONTROL_X + SLIDER_WIDTH / 2 + 100, Row(0)}, {48, 48}, MenuParts::BLOOD);
	Caption(page, "L_Ui_MusicVolume", Row(1));
	manager.musicVolume = VolumeSlider(page, "MusicVolumeSlider", Row(1), bound, &SettingsManager::SetMusicVolume);
	Caption(page, "L_Ui_EffectsVolume", Row(2));
	manager.sfxVolume = VolumeSlider(page, "SFXVolumeSlider", Row(2), bound, &SettingsManager::SetSfxVolume);

	Engine::Toggle &mute = CheckRow(page, "Mute", "L_Ui_Mute", false, Row(3));
	const Ref<Engine::Toggle> muteBound(mute);
	// Mute goes to two places: the panel's manager, and the session, which is where the battle's
	// panel reads it back from when it is built.
	mute.onValueChanged.Subscribe(
	    [bound, muteBound](bool on)
	    {
		    SettingsManager *settings = bound.Get();
		    const Engine::Toggle *t = muteBound.Get();
		    if (!settings || !t)
			    return;
		    settings->VolumeToggleEvent(*t);
		    settings->Mute(on);
		    SessionManager::singleton().SetMute(on);
	    });
	Engine::Toggle &camera = CheckRow(page, "Fight Camera", "L_Ui_FightCameraOff", true, Row(3));
	camera.onValueChanged.Subscribe(On(bound, &SettingsManager::DeactivateFightCamera));
	manager.fightCamToggle = camera;
	// Handed out because no starting value is set here; that is up to the caller.
	parts.mute = &mute;
	parts.fightCamera = &camera;
	// A tap on a control says so.
	for (Engine::Toggle *toggle : {&mute, &camera})
		toggle->onValueChanged.Subscribe([bound](bool) { On(bound, &SettingsManager::VolumePostEvent)("General_Select_Play"); });
}

// Screen mode, size, quality, background quality and the three switches of the renderer.
void VideoRows(GameObject &page, SettingsManager &manager)
{
	const Ref<SettingsManager> bound(manager);
	Caption(page, "L_Settings_ScreenMode", Row(0));
	Engine::Dropdown &mode = MenuParts::Dropdown(page, "Screen Mode", {CONTROL_X, Row(0)}, {SLIDER_WIDTH, 58}, 50);
	// The chosen index goes straight on to the manager. Neither this list nor the resolution list
	// is given options here, unlike the quality list.
	mode.onValueChanged.Subscribe(On(bound, &SettingsManager::activateFullScreen));
	manager.screenMode = mode;
	Caption(page, "L_Settings_Resolution", Row(1));
	Engine::Dropdown &size = MenuParts::Dropdown(page, "Resolution", {CONTROL_X, Row(1)}, {SLIDER_WIDTH, 58}, 46);
	size.onValueChanged.Subscribe(On(bound, &SettingsManager::changeResolution));
	manager.resolution = size;
	Caption(page, "L_Settings_Quality", Row(2));
	Engine::Dropdown &quality = MenuParts::Dropdown(page, "Quality", {CONTROL_X, Row(2)}, {SLIDER_WIDTH, 58}, 50);
	quality.AddOptions(Engine::Screen::qualityNames());
	// The level serves as the index into the names just added, so both must keep the same order.
	// It is set before the listener is attached, so showing the current level does not apply it
	// again.
	quality.SetWithoutNotify(Engine::Screen::qualityLevel());
	quality.onValueChanged.Subscribe([bound](int) { On(bound, &SettingsManager::setQuality)(); });
	manager.quality = quality;
	manager.actualQuality = Engine::Screen::qualityLevel();

	Caption(page, "L_Settings_Background", Row(3));
	// Shorter than the volume sliders to make room for its label: centred at 40 and 260 wide it
	// still starts at -90 but ends at 170, and the label, 140 wide around 240, begins there.
	Engine::Slider &background = MenuParts::Slider(page, "Background Quality", {CONTROL_X - 50, Row(3)}, SLIDER_WIDTH - 100);
	background.minValue = 1;
	background.maxValue = 4;
	background.wholeNumbers = true;
	// The top step, which has to agree with the text the label below starts with.
	background.SetWithoutNotify(4);
	background.onValueChanged.Subscribe(On(bound, &SettingsManager::changeBgQuality));
	manager.bgText = MenuParts::Text(page, "Background Label", "ULTRA", false, "number", 34, GOLD,
	                                 {CONTROL_X + SLIDER_WIDTH / 2 - 30, Row(3)}, {140, 56});

	Engine::Toggle &antiAlias = CheckRow(page, "Anti Aliasing", "L_Settings_AntiAliasing", false, Row(4));
	// The setting is a number but the box knows only on and off: 0 leaves it clear, and 2 or 4
	// alike check it.
	antiAlias.SetWithoutNotify(Engine::Screen::antiAliasing() > 0);
	// setAntiAliasing takes no argument, so the lambda drops the toggle's value. Vertical sync
	// works the same way, while AmbientOcclusionOnOff takes the value and is bound directly.
	antiAlias.onValueChanged.Subscribe([bound](bool) { On(bound, &SettingsManager::setAntiAliasing)(); });
	manager.antiAliasToggle = antiAlias;
	Engine::Toggle &occlusion = CheckRow(page, "Ambient Occlusion", "L_Settings_AmbientOcclusion", true, Row(4));
	occlusion.SetWithoutNotify(Engine::Screen::postEffects());
	occlusion.onValueChanged.Subscribe(On(bound, &SettingsManager::AmbientOcclusionOnOff));
	manager.pProcessingToggle = occlusion;
	Engine::Toggle &vsync = CheckRow(page, "Vertical Sync", "L_Settings_VerticalSync", false, Row(5));
	vsync.SetWithoutNotify(Engine::Screen::vSyncCount() > 0);
	vsync.onValueChanged.Subscribe([bound](bool) { On(bound, &SettingsManager::setVerticalSync)(); });
	manager.vsyncToggle = vsync;
}

} // namespace

// A toggle drawn as a whole tile, for choices set side by side. With a group it becomes one of
// several linked choices; with null it stands alone. The caller sets the starting state and adds
// the listener.
Engine::Toggle &SettingsPanelLayout::Tile(GameObject &parent, const char *name, const std::string &keyOrText, bool isKey,
                                          Vector2 position, Vector2 size, Engine::ToggleGroup *group)
{
	GameObject &object = Element(parent, name, {0.5f, 0.5f}, position, size);
	object.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Panel Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = true;
	    });
	// The mark covers the full tile and becomes the toggle's graphic below. It takes no pointer,
	// so taps reach the tile's own image.
	GameObject &markObject = Element(object, "Mark", {0.5f, 0.5f}, {0, 0}, size);
	Engine::Image &mark = markObject.AddComponent<Engine::Image>(
	    [](Engine::Image &image)
	    {
		    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
		    image.type = Engine::ImageType::Sliced;
		    image.raycastTarget = false;
	    });
	// The label is inset by 8 units at each side and 3 above and below: a tile of 190 by 60 gets a
	// text area of 174 by 54.
	MenuParts::Text(object, "Label", keyOrText, isKey, "body", 24, BONE, {0, 0}, {size.x - 16, size.y - 6});
	Engine::Toggle &toggle = object.AddComponent<Engine::Toggle>([&](Engine::Toggle &t) { t.graphic = mark; });
	if (group)
		toggle.SetGroup(group);
	return toggle;
}

SettingsPanelLayout::Parts SettingsPanelLayout::ForTitle(GameObject &canvas, MainManager &title)
{
	Parts parts;
	GameObject &panel = MenuParts::Cover(canvas, "Settings Panel", SHADE);
	const Pages pages = FrameInside(MenuParts::Panel(panel, "Frame", {0, 0}, FRAME_SIZE), parts);
	// Hidden once the frame and its manager exist; the rows are then built inside the hidden
	// panel.
	panel.SetActive(false);
	parts.panel = &panel;
	SoundRows(*pages.general, parts);
	VideoRows(*pages.video, *parts.manager);

	// The language: one tile per language, in their order, each in its own name.
	Caption(*pages.general, "L_Ui_Language", Row(4));
	Engine::ToggleGroup &group = pages.general->AddComponent<Engine::ToggleGroup>();
	const Ref<MainManager> bound(title);
	const std::vector<Engine::Locale> &locales = Engine::Localization::Locales();
	// A negative index, meaning no selected language, falls back to the first tile.
	const int selected = std::max(0, Engine::Localization::SelectedLocaleIndex());
	for (std::size_t i = 0; i < locales.size(); ++i)
	{
		// Tiles are 190 wide and 205 apart, which leaves gaps of 15: the centres are -110, 95 and
		// 300. The third ends at 395, so three fit inside the frame's right edge at 500.
		const float x = -110 + 205 * static_cast<float>(i);
		// A language without a name of its own shows its code instead.
		Engine::Toggle &tile = Tile(*pages.general, "Language", locales[i].name.empty() ? locales[i].code : locales[i].name,
		                            false, {x, Row(4)}, {190, 60}, &group);
		tile.SetWithoutNotify(static_cast<int>(i) == selected);
		tile.onValueChanged.Subscribe(
		    [bound](bool on)
		    {
			    // Only the on or off state is passed, not which tile it was, and a tile that goes
			    // off calls this too.
			    if (MainManager *t = bound.Get())
				    t->SetLocaleCall(on);
		    });
		// Added in the order of the locales, so a tile's place in this list matches its language's
		// index.
		parts.manager->languageToggle.push_back(tile);
	}
	// The extra content's row, when the content service is set up.
	ContentRowLayout::Build(*pages.general, Row(5));
	MenuParts::Button(*parts.frame, "Close", "L_Ui_Close", {0, BUTTONS_Y}, {300, 72},
	                  [bound]
	                  {
		                  if (MainManager *t = bound.Get())
			                  t->CloseSettings();
	                  },
	                  32);
	(void)pages.status;

	// The title gets its own handles to the panel and controls, so this has to follow SoundRows,
	// which sets the sliders and both toggles. The frame must carry a RectTransform, since the
	// result is dereferenced unchecked.
	title.settingPanel = *parts.panel;
	title.settingsTransform = *parts.frame->GetComponent<Engine::RectTransform>();
	title.settingsManager = *parts.manager;
	title.masterSound = parts.manager->masterSound;
	title.sfxVolume = parts.manager->sfxVolume;
	title.musicVolume = parts.manager->musicVolume;
	title.toggleMute = *parts.mute;
	title.deactivateFightCamera = *parts.fightCamera;
	return parts;
}

namespace
{

// What the battle's panel shows, made in its frame when it is first opened.
SettingsPanelLayout::Parts BattleInside(GameObject &frame, const std::function<void()> &onClose,
                                        const std::function<void()> &onBackToTitle)
{
	SettingsPanelLayout::Parts parts;
	// The root is the canvas object that ForBattle creates without a parent. If that canvas were
	// ever put under another object, this would pick the outer one, and Close would hide all of
	// it.
	parts.panel = &frame.GetTransform().Root().GetGameObject();
	MenuParts::PanelGround(frame);
	const Pages pages = FrameInside(frame, parts);
	SoundRows(*pages.general, parts);
	VideoRows(*pages.video, *parts.manager);
	SettingsManager &manager = *parts.manager;
	const Ref<SettingsManager> bound(manager);

	// The language picker of the battle scene.
	Caption(*pages.general, "L_Ui_Language", Row(4));
	Engine::Dropdown &language = MenuParts::Dropdown(*pages.general, "Language", {CONTROL_X, Row(4)}, {SLIDER_WIDTH, 58}, 50);
	language.itemText.font = "body";
	language.GetGameObject().AddComponent<LocaleControl>();
	// An index of -1 is shown as the first language.
	language.SetWithoutNotify(std::max(0, Engine::Localization::SelectedLocaleIndex()));

	// The speed of the battle in progress.
	Caption(*pages.general, "L_Settings_Speed", Row(5));
	Engine::ToggleGroup &group = pages.general->AddComponent<Engine::ToggleGroup>();
	const char *SPEEDS[] = {"L_Settings_SpeedNormal", "L_Settings_SpeedFast", "L_Settings_SpeedFastest"};
	// The mode doubles as the tile index: 0 is normal, 1 fast and 2 fastest. With a value outside
	// that range no tile starts checked.
	const int current = SessionManager::singleton().mode;
	for (int i = 0; i < 3; ++i)
	{
		Engine::Toggle &tile = SettingsPanelLayout::Tile(*pages.general, "Speed", SPEEDS[i], true,
		                                                 {-110 + 205 * static_cast<float>(i), Row(5)}, {190, 60}, &group);
		tile.SetWithoutNotify(i == current);
		tile.onValueChanged.Subscribe(
		    [bound, i](bool on)
		    {
			    SettingsManager *settings = bound.Get();
			    // A change of speed can switch one tile off and another on; only the one going on
			    // acts, so the old speed is not chosen again.
			    if (!settings || !on)
				    return;
			    // The choice is stored first, because ChangeMode takes no argument and has to find
			    // it in the manager.
			    settings->changeSelectMode(i);
			    settings->ChangeMode();
		    });
	}
	manager.mode = current;
	// Clamped so that an odd mode cannot index outside the first three entries: 5 would mark entry
	// 2, and -1 entry 0.
	manager.modes[static_cast<std::size_t>(std::clamp(current, 0, 2))] = true;

	const Ref<Engine::Text> status(*pages.status);
	MenuParts::Button(*parts.frame, "Save", "L_Settings_Save", {-375, BUTTONS_Y}, {230, 72},
	                  [bound, status]
	                  {
		                  SettingsManager *settings = bound.Get();
		                  if (!settings)
			                  return;
		                  // The result only picks the message; a failed save leaves the panel open
		                  // with the text for not saved.
		                  const bool saved = settings->SaveGame();
		                  if (Engine::Text *label = status.Get())
			                  label->SetText(Engine::Localization::GetString(
			                      "vandraLocalization", saved ? "L_Settings_Saved" : "L_Settings_NotSaved"));
	                  },
	                  26);
	Engine::Button &skip = MenuParts::Button(*parts.frame, "Skip Tutorial", "L_Settings_SkipTutorial", {-125, BUTTONS_Y},
	                                         {230, 72},
	                                         []
	                                         {
		                                         // The tutorial's own end: the battle drops the tutorial
		                                         // and the run deck, and the act screen opens.
		                                         if (BattleManager *bm = BattleManager::singleton.Get())
			                                         bm->SkipTutorial();
		                                         // Runs even when no battle manager lives, so the
		                                         // button leads to the acts in either case.
		                                         SessionManager::singleton().ReloadActs();
	                                         },
	                                         24);
	// Starts hidden and nothing here shows it; the manager gets the handle with which it can be
	// turned on.
	skip.GetGameObject().SetActive(false);
	manager.skipTutorial = skip.GetGameObject();
	// Without a callback the button is left out and its place at 125 stays empty, since the other
	// three have fixed positions.
	if (onBackToTitle)
		MenuParts::Button(*parts.frame, "Back To Title", "L_Ui_BackToTitle", {125, BUTTONS_Y}, {230, 72}, onBackToTitle, 22);
	const Ref<GameObject> panel(*parts.panel);
	MenuParts::Button(*parts.frame, "Close", "L_Ui_Close", {375, BUTTONS_Y}, {230, 72},
	                  [panel, onClose]
	                  {
		                  // The panel is hidden before the callback runs, so a HUD refresh made
		                  // from onClose already finds it closed.
		                  Engine::SetActive(panel, false);
		                  if (onClose)
			                  onClose();
	                  },
	                  30);
	// The panel starts with the run's settings shown.
	const SessionManager &run = SessionManager::singleton();
	// The listeners are attached by now, so a plain assignment could mute again and play the
	// selection sound just for opening the panel; SetWithoutNotify is there to avoid that.
	parts.mute->SetWithoutNotify(run.gameSessionInfo.mute);
	parts.fightCamera->SetWithoutNotify(run.deactivateFightCamera);
	return parts;
}

} // namespace

// Returns with only the panel and the frame filled in. The manager and the toggles do not exist
// until the first opening, so a caller that needs them must take them from the Parts passed to
// made.
SettingsPanelLayout::Parts SettingsPanelLayout::ForBattle(std::function<void()> onClose,
                                                          std::function<void()> onBackToTitle,
                                                          std::function<void(const Parts &)> made)
{
	Parts parts;
	GameObject &root = GameObject::Create("Settings Canvas");
	root.AddComponent<Engine::RectTransform>();
	root.AddComponent<Engine::Canvas>(
	    [](Engine::Canvas &canvas)
	    {
		    canvas.referenceResolution = {1920, 1080};
		    // Below the 1000 of the scene fade, so a fade still covers the open panel.
		    canvas.sortingOrder = OVERLAY_ORDER;
		    canvas.overrideSorting = true;
	    });
	GameObject &panel = MenuParts::Cover(root, "Settings Panel", SHADE);
	GameObject &frame = MenuParts::PanelFrame(panel, "Frame", {0, 0}, FRAME_SIZE);
	// A battle seldom opens its settings: the controls are made the first time they are shown.
	frame.AddComponent<MadeWhenShown>(
	    [&](MadeWhenShown &shown)
	    {
		    // The callbacks are moved into the stored function, which keeps them until the panel
		    // is first shown, long after this call. The function's own parameters are empty from
		    // here on.
		    shown.build = [onClose = std::move(onClose), onBackToTitle = std::move(onBackToTitle),
		                   made = std::move(made)](GameObject &inside)
		    {
			    const Parts built = BattleInside(inside, onClose, onBackToTitle);
			    if (made)
				    made(built);
		    };
	    });
	// Hidden with its canvas, which has no work to do per frame then.
	root.SetActive(false);
	// The panel given out is the whole canvas and not the cover inside it, the same object that
	// BattleInside finds as its root, so opening and closing act on one object.
	parts.panel = &root;
	parts.frame = &frame;
	return parts;
}

SettingsPanelLayout::Parts SettingsPanelLayout::InBattle(GameObject &hudCanvas, BattleManager &battle, UIManager &hud)
{
	// The callbacks below outlast this call, and the battle or the HUD may end before the other,
	// so each is held and checked separately.
	const Ref<BattleManager> bound(battle);
	const Ref<UIManager> boundHud(hud);
	Parts parts = ForBattle(
	    [bound, boundHud]
	    {
		    if (BattleManager *bm = bound.Get())
			    bm->SetSettingsStandby(false);
		    if (UIManager *h = boundHud.Get())
			    h->SetUI();
	    },
	    [bound]
	    {
		    if (BattleManager *bm = bound.Get())
			    bm->BackToMain();
	    },
	    [bound](const Parts &made)
	    {
		    // The battle gets its settings manager only here, at the first opening; until then
		    // this code leaves that field alone.
		    if (BattleManager *bm = bound.Get())
			    bm->settingsManager = *made.manager;
	    });
	const Ref<GameObject> panel(*parts.panel);
	// The counterpart of the close callback: show the canvas, put the battle on standby, then let
	// the HUD update itself. Closing hides the canvas, ends the standby and updates the HUD again.
	const auto open = [bound, boundHud, panel]
	{
		Engine::SetActive(panel, true);
		if (BattleManager *bm = bound.Get())
			bm->SetSettingsStandby(true);
		if (UIManager *h = boundHud.Get())
			h->SetUI();
	};
	// The HUD's settings button opens this panel; without a HUD button the panel brings its own.
	Engine::Button *hudButton = nullptr;
	// The HUD names an image, and the button is looked for on the same object. A missing image and
	// an image without a button both lead to the button made below.
	if (Engine::Image *image = hud.settingsTopButton.Get())
		hudButton = image->GetGameObject().GetComponent<Engine::Button>();
	if (hudButton)
		hudButton->onClick.Subscribe(open);
	else
	{
		// Anchor and pivot are both the top left corner, so the button covers 522 to 614 from the
		// left edge and 16 to 108 below the top.
		GameObject &button = Element(hudCanvas, "Settings Button", {0, 1}, {0, 1}, {SETTINGS_BUTTON_X, -16}, {92, 92});
		button.AddComponent<Engine::Image>(
		    [](Engine::Image &image)
		    {
			    image.sprite = SpriteAt("Sprites/UI/Button Sliced");
			    image.type = Engine::ImageType::Sliced;
			    image.raycastTarget = true;
		    });
		MenuParts::Picture(button, "Icon", SpriteAt("Icons/cog"), {0, 0}, {62, 62}, BONE);
		button.AddComponent<Engine::Button>().onClick.Subscribe(open);
	}
	// Both objects exist already although the controls do not, so the HUD can hold them from the
	// start.
	hud.settingsTransform = *parts.frame->GetComponent<Engine::RectTransform>();
	hud.settingsPanel = *parts.panel;
	return parts;
}

} // namespace Rivo
