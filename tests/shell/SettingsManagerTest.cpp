#include "support/SaveFiles.h"

#include "content/registerContentTypes.h"
#include "engine/AudioListener.h"
#include "engine/Dropdown.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "shell/LocaleControl.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsRules.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace Rivo;

namespace
{

Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

// A settings panel with its controls, on the shipped content, outside any battle.
struct Panel
{
	Panel()
	{
		RegisterContentTypes();
		Testing::SaveWithoutRun();
		Engine::Localization::Reset();
		Engine::GameObject &object = Engine::GameObject::Create("Settings");
		const auto slider = [&](const char *name)
		{
			Engine::GameObject &child = Engine::GameObject::Create(name, object);
			Engine::Slider &s = child.AddComponent<Engine::Slider>();
			s.SetWithoutNotify(0.8f); // the scene's value
			return Engine::Ref<Engine::Slider>(s);
		};
		master = slider("MasterVolumeSlider");
		sfx = slider("SFXVolumeSlider");
		music = slider("MusicVolumeSlider");
		muteMark = Engine::GameObject::Create("Mute Mark", object).AddComponent<Engine::Image>();
		resolution = Engine::GameObject::Create("Resolution", object).AddComponent<Engine::Dropdown>();
		screenMode = Engine::GameObject::Create("Screen Mode", object).AddComponent<Engine::Dropdown>();
		background = Engine::GameObject::Create("Background", object).AddComponent<Engine::Text>();
		for (int i = 0; i < 3; ++i)
			languages.emplace_back(Engine::GameObject::Create("Language", object).AddComponent<Engine::Toggle>());
		// Bound as the scenes bind them.
		master->onValueChanged.Subscribe([this](float value) { settings->SetMasterSound(value); });
		resolution->onValueChanged.Subscribe([this](int index) { settings->changeResolution(index); });
		settings = &object.AddComponent<SettingsManager>(
		    [&](SettingsManager &s)
		    {
			    s.masterSound = master;
			    s.sfxVolume = sfx;
			    s.musicVolume = music;
			    s.sMute = muteMark;
			    s.resolution = resolution;
			    s.screenMode = screenMode;
			    s.bgText = background;
			    s.languageToggle = languages;
		    });
	}

	void Start() { app.Step(); }

	Engine::HeadlessApp app{Quiet()};
	SettingsManager *settings = nullptr;
	Engine::Ref<Engine::Slider> master, sfx, music;
	Engine::Ref<Engine::Image> muteMark;
	Engine::Ref<Engine::Dropdown> resolution, screenMode;
	Engine::Ref<Engine::Text> background;
	std::vector<Engine::Ref<Engine::Toggle>> languages;
};

// The stored-settings file as written, by value kind ("strings", "ints", "floats").
nlohmann::json StoredFile(const Engine::HeadlessApp &app)
{
	std::ifstream in(app.DataFolder() / Engine::PlayerPrefs::FILE_NAME);
	return nlohmann::json::parse(in, nullptr, false);
}

// The keys the stored-settings file holds, of every kind.
std::set<std::string> StoredKeys(const Engine::HeadlessApp &app)
{
	std::set<std::string> keys;
	const nlohmann::json stored = StoredFile(app);
	if (stored.is_object())
		for (const auto &[kind, values] : stored.items())
			if (values.is_object())
				for (const auto &[key, value] : values.items())
					keys.insert(key);
	return keys;
}

} // namespace

TEST(SettingsRules, SizesOptionsAndTheShownOne)
{
	using Engine::Resolution;
	// Sizes that differ only in refresh rate give one option, the first one's.
	const SettingsRules::ResolutionChoices choices =
	    SettingsRules::DistinctSizes({{1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}, {1920, 1080, 30}, {800, 600, 75}});
	EXPECT_EQ(choices.options, (std::vector<std::string>{"1280x720", "1920x1080", "800x600"}));
	ASSERT_EQ(choices.resolutions.size(), 3u);
	EXPECT_EQ(choices.resolutions[0].refreshRate, 60);
	EXPECT_EQ(choices.resolutions[2].refreshRate, 75);

	const struct
	{
		const char *name;
		Resolution current;
		int stored;
		int shown;
		bool outside;
	} CASES[] = {
	    {"the current size", {1920, 1080}, -1, 1, false},
	    {"a size the list lacks", {1024, 768}, -1, 0, false},
	    {"the stored pick wins", {1920, 1080}, 2, 2, false},
	    {"a stored pick the display lacks", {1920, 1080}, 3, 1, true},
	    {"a negative stored pick", {800, 600}, -4, 2, true},
	};
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.name);
		bool outside = false;
		EXPECT_EQ(SettingsRules::ShownResolution(choices, c.current, c.stored, outside), c.shown);
		EXPECT_EQ(outside, c.outside);
	}

	EXPECT_EQ(SettingsRules::ParseSize("1600x900"), (Resolution{1600, 900}));
	for (const char *bad : {"1600", "x900", "1600x", "16o0x900", "1600x900x1", "0x900", "-5x9"})
		EXPECT_FALSE(SettingsRules::ParseSize(bad)) << bad;
}

TEST(SettingsRules, VolumeStepsLabelsViewportsAndSquareScreens)
{
	float volume = 0.95f;
	volume = SettingsRules::StepVolume(volume, 0.1f);
	EXPECT_EQ(volume, 1.0f);
	EXPECT_EQ(SettingsRules::StepVolume(volume, 0.1f), 1.0f);
	EXPECT_EQ(SettingsRules::StepVolume(0.05f, -0.1f), 0.0f);

	const std::pair<float, const char *> LABELS[] = {{1, "LOW"}, {2, "MEDIUM"}, {3, "HIGH"}, {4, "ULTRA"}};
	for (const auto &[value, label] : LABELS)
		EXPECT_EQ(SettingsRules::BackgroundQualityLabel(value), label);
	for (float other : {0.0f, 2.5f, 5.0f, -1.0f})
		EXPECT_FALSE(SettingsRules::BackgroundQualityLabel(other)) << other;

	// 16:9: bars left and right; 4:3: the whole view; a tall phone: bars above and below.
	const Engine::Rect wide = SettingsRules::Letterbox(16.0f / 9.0f, 4.0f / 3.0f);
	EXPECT_FLOAT_EQ(wide.width, 0.75f);
	EXPECT_FLOAT_EQ(wide.x, 0.125f);
	EXPECT_FLOAT_EQ(wide.height, 1.0f);
	const Engine::Rect exact = SettingsRules::Letterbox(4.0f / 3.0f, 4.0f / 3.0f);
	EXPECT_FLOAT_EQ(exact.width, 1.0f);
	EXPECT_FLOAT_EQ(exact.x, 0.0f);
	const Engine::Rect tall = SettingsRules::Letterbox(1.0f, 4.0f / 3.0f);
	EXPECT_FLOAT_EQ(tall.height, 0.75f);
	EXPECT_FLOAT_EQ(tall.y, 0.125f);
	EXPECT_FLOAT_EQ(tall.width, 1.0f);

	EXPECT_TRUE(SettingsRules::IsVerySquare(4.0f / 3.0f, 1.4f));
	EXPECT_FALSE(SettingsRules::IsVerySquare(1.6f, 1.4f));
	EXPECT_TRUE(SettingsRules::IsVerySquare(0.75f, 1.4f));
	EXPECT_FALSE(SettingsRules::IsVerySquare(1.4f, 1.4f));
}

// Steps of the master volume stop at exactly 1 and at 0, store "volume", set the slider and the
// listener, and show the mute mark at 0; mute silences the listener and unmuting gives the step
// control's volume back.
TEST(SettingsManager, MasterVolumeStepsMuteAndUnmute)
{
	Panel panel;
	panel.Start();
	SettingsManager &settings = *panel.settings;
	settings.soundValue = 0.95f;
	settings.changeMasterVol(0.1f);
	settings.changeMasterVol(0.1f);
	EXPECT_EQ(settings.soundValue, 1.0f);
	EXPECT_EQ(Engine::PlayerPrefs::GetFloat(SettingsManager::VOLUME_KEY), 1.0f);
	EXPECT_EQ(panel.master->value(), 1.0f);
	EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
	EXPECT_FALSE(panel.muteMark->GetGameObject().activeSelf());

	settings.soundValue = 0.15f;
	settings.changeMasterVol(-0.1f);
	EXPECT_FALSE(panel.muteMark->GetGameObject().activeSelf());
	settings.changeMasterVol(-0.1f);
	EXPECT_EQ(settings.soundValue, 0.0f);
	EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
	EXPECT_TRUE(panel.muteMark->GetGameObject().activeSelf());
	// The slider moved by the step writes the profile as a drag does.
	EXPECT_EQ(GameSessionInfo::LoadData().masterSound, 0.0f);

	settings.soundValue = 0.6f;
	settings.Mute(true);
	EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
	settings.Mute(false);
	EXPECT_EQ(Engine::AudioListener::volume(), 0.6f);
}

// The panel fills its sliders without notifying: on the title a stored 0 keeps the slider's scene
// value, and the 0 stays stored; other stored volumes are shown.
TEST(SettingsManager, FillingTheSlidersWritesNothingBack)
{
	Panel panel;
	GameSessionInfo::Change([](GameSessionInfo &profile) { profile.masterSound = 0; profile.musicVolume = 0.4f; });
	SessionManager &run = SessionManager::singleton();
	run.masterSound = 0;
	run.sfxVolume = 0.7f;
	run.musicVolume = 0.4f;
	panel.Start();
	EXPECT_EQ(panel.master->value(), 0.8f);
	EXPECT_EQ(panel.sfx->value(), 0.7f);
	EXPECT_EQ(panel.music->value(), 0.4f);
	EXPECT_EQ(GameSessionInfo::LoadData().masterSound, 0.0f);
	EXPECT_EQ(run.masterSound, 0.0f);
}

// The size list holds each of the display's sizes once; the first pick of the player applies at
// once (the fill notified nothing), a bad index changes nothing, and changeInInit swallows one
// notification when set.
TEST(SettingsManager, ResolutionOptionsAndPicks)
{
	Panel panel;
	Engine::Screen::ReportResolutions({{1920, 1080, 60}, {1280, 720, 60}, {1920, 1080, 144}, {1600, 900, 60}});
	Engine::Screen::SetResolution(1600, 900, false);
	panel.Start();
	SettingsManager &settings = *panel.settings;
	EXPECT_EQ(settings.resolutionOptions, (std::vector<std::string>{"1280x720", "1600x900", "1920x1080"}));
	ASSERT_EQ(panel.resolution->options().size(), 3u);
	EXPECT_EQ(panel.resolution->value(), 1);
	EXPECT_FALSE(settings.changeInInit);
	EXPECT_EQ(panel.screenMode->options().size(), 2u);
	EXPECT_EQ(panel.screenMode->value(), 1); // windowed

	panel.resolution->Set(2);
	EXPECT_EQ(Engine::Screen::width(), 1920);
	EXPECT_EQ(Engine::Screen::height(), 1080);
	EXPECT_EQ(SessionManager::singleton().currentResolution, 2);
	EXPECT_EQ(panel.app.Log().CountContaining("In set Resolution"), 1u);

	const std::size_t warnings = panel.app.Log().Count(Engine::LogLevel::Warning);
	settings.changeResolution(7);
	settings.changeResolution(-1);
	EXPECT_EQ(panel.app.Log().Count(Engine::LogLevel::Warning), warnings + 2);
	EXPECT_EQ(Engine::Screen::width(), 1920);
	EXPECT_EQ(SessionManager::singleton().currentResolution, 2);

	settings.changeInInit = true;
	settings.changeResolution(0);
	EXPECT_FALSE(settings.changeInInit);
	EXPECT_EQ(Engine::Screen::width(), 1920);
	settings.changeResolution(0);
	EXPECT_EQ(Engine::Screen::width(), 1280);
	settings.activateFullScreen(0);
	EXPECT_TRUE(Engine::Screen::fullScreen());
	settings.activateFullScreen(1);
	EXPECT_FALSE(Engine::Screen::fullScreen());
}

// A stored pick the display does not offer is shown as the current size with one diagnostic and
// stays stored.
TEST(SettingsManager, AStoredSizeTheDisplayLacksIsIgnored)
{
	Panel panel;
	SessionManager::singleton().currentResolution = 9;
	panel.Start();
	EXPECT_EQ(panel.app.Log().CountContaining("is not offered by this display"), 1u);
	EXPECT_EQ(SessionManager::singleton().currentResolution, 9);
	EXPECT_EQ(panel.resolution->value(), 2); // 1920x1080, the headless screen
}

// The speed marks, the background label, the language toggles and the renderer switches.
TEST(SettingsManager, SpeedBackgroundLanguageAndRendererControls)
{
	Panel panel;
	panel.Start();
	SettingsManager &settings = *panel.settings;
	settings.changeSelectMode(2);
	EXPECT_EQ(settings.modes, (std::array<bool, 3>{false, false, true}));
	EXPECT_EQ(settings.mode, 2);
	settings.changeSelectMode(3);
	EXPECT_EQ(settings.mode, 2);
	settings.ChangeMode(); // no battle: the choice only stays in the panel
	EXPECT_EQ(SessionManager::singleton().mode, 0);

	settings.changeBgQuality(2);
	EXPECT_EQ(panel.background->text(), "MEDIUM");
	settings.changeBgQuality(2.5f);
	settings.changeBgQuality(0);
	EXPECT_EQ(panel.background->text(), "MEDIUM");

	int notified = 0;
	for (const auto &toggle : panel.languages)
		toggle->onValueChanged.Subscribe([&](bool) { ++notified; });
	settings.SetLanguageToggle(1);
	EXPECT_FALSE(panel.languages[0]->isOn());
	EXPECT_TRUE(panel.languages[1]->isOn());
	EXPECT_FALSE(panel.languages[2]->isOn());
	EXPECT_EQ(notified, 0);
	settings.DisableLanguageToggle(false);
	for (const auto &toggle : panel.languages)
		EXPECT_FALSE(toggle->IsInteractable());
	settings.DisableLanguageToggle(true);
	EXPECT_TRUE(panel.languages[2]->IsInteractable());

	settings.AmbientOcclusionOnOff(false);
	EXPECT_FALSE(Engine::Screen::postEffects());
	EXPECT_FALSE(settings._ambientOcclusion);
}

// The panel stores "QualityNumber" and "volume" and no other key of its own (the profile has its
// one key); full screen, size, speed and the background label are for the session only.
TEST(SettingsManager, OnlyTheNamedKeysAreStored)
{
	{
		Panel panel;
		panel.Start();
		SettingsManager &settings = *panel.settings;
		Engine::GameObject &qualityObject = Engine::GameObject::Create("Quality");
		Engine::Dropdown &quality = qualityObject.AddComponent<Engine::Dropdown>();
		quality.AddOptions(Engine::Screen::qualityNames());
		quality.SetWithoutNotify(0);
		settings.quality = quality;
		settings.setQuality();
		EXPECT_EQ(Engine::Screen::qualityLevel(), 0);
		EXPECT_EQ(settings.actualQuality, 0);
		settings.soundValue = 0.4f;
		settings.changeMasterVol(-0.1f);
		settings.Mute(true);
		settings.changeSelectMode(1);
		settings.changeBgQuality(3);
		settings.activateFullScreen(1);
		settings.DeactivateFightCamera(true);
		panel.master->Set(0.5f);
		const std::set<std::string> keys = StoredKeys(panel.app);
		for (const std::string &key : keys)
			EXPECT_TRUE(key == "QualityNumber" || key == "volume" || key == GameSessionInfo::KEY) << key;
		EXPECT_TRUE(keys.count("QualityNumber"));
		EXPECT_TRUE(keys.count("volume"));
	}
}

TEST(SettingsManager, TheStoredVolumeAndQualityApplyBeforeTheFirstFrame)
{
	Engine::HeadlessApp app(Quiet());
	Engine::PlayerPrefs::SetFloat(SettingsManager::VOLUME_KEY, 0.3f);
	Engine::PlayerPrefs::SetInt(SettingsManager::QUALITY_KEY, 0);
	Engine::AudioListener::SetVolume(1);
	Engine::Screen::SetQualityLevel(2);
	SettingsManager::ApplyStoredSettings();
	EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.3f);
	EXPECT_EQ(Engine::Screen::qualityLevel(), 0);
	// A stored volume out of range is held to it.
	Engine::PlayerPrefs::SetFloat(SettingsManager::VOLUME_KEY, 7);
	SettingsManager::ApplyStoredSettings();
	EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1.0f);
}

// The language routine waits for the localisation to be ready, takes one request at a time, and
// stores the index under "lang" at once; an index the list lacks changes nothing.
TEST(LocaleControl, OneSwitchAtATimeStoredWhenDone)
{
	Engine::HeadlessApp app(Quiet());
	Engine::Localization::Reset();
	Engine::GameObject &object = Engine::GameObject::Create("Language");
	Engine::Dropdown &dropdown = object.AddComponent<Engine::Dropdown>();
	LocaleControl &control = object.AddComponent<LocaleControl>();
	Engine::Localization::Initialize();
	control.SetLocale(2);
	control.SetLocale(1);
	EXPECT_TRUE(control.IsSwitching());
	EXPECT_FALSE(Engine::PlayerPrefs::HasKey("lang"));
	app.Step(2);
	EXPECT_FALSE(control.IsSwitching());
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "es");
	EXPECT_EQ(StoredFile(app)["strings"].value("lang", ""), "2");

	// The picker lists the languages by name, shows the one in use, and a pick selects it.
	ASSERT_EQ(dropdown.options().size(), 3u);
	EXPECT_EQ(dropdown.options()[1].text, "日本語");
	EXPECT_EQ(dropdown.value(), 2);
	dropdown.Set(1);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "ja");
	EXPECT_EQ(Engine::PlayerPrefs::GetString("lang"), "1");

	control.Init(5);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "ja");
	EXPECT_EQ(Engine::PlayerPrefs::GetString("lang"), "1");
	EXPECT_EQ(app.Log().CountContaining("language 5 is not available"), 1u);
	EXPECT_EQ(LocaleControl::GetAvailableLocales().size(), 3u);
	Engine::Localization::Reset();
}
