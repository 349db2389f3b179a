/*
 * Connects the settings screen's controls to the display, the audio, the stored preferences and
 * the session. Start fills the dropdowns and sliders without notifying, so opening the screen does
 * not fire their handlers. The handlers then apply a choice at once and, depending on the setting,
 * keep it in PlayerPrefs or in SessionManager. Dropdown positions double as list indices, so the
 * order in which the lists are filled must match what the handlers expect. Running battles are
 * reached through BattleManager::singleton, which may be empty.
 */
#include "shell/SettingsManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PostProcessVolume.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "run/SessionManager.h"
#include "shell/SettingsRules.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

// Start compares the loaded scenes with this name; if it stops matching, the skip buttons keep
// their scene state.
constexpr const char *BATTLE_SCENE = "Forest Scene 1";
constexpr int ANTI_ALIASING_SAMPLES = 2;

} // namespace

// Restores what changeMasterVol and setQuality stored. A missing key leaves the current value
// alone, and the volume is clamped, so a stored 1.7 plays at 1.
void SettingsManager::ApplyStoredSettings()
{
	if (Engine::PlayerPrefs::HasKey(VOLUME_KEY))
		Engine::AudioListener::SetVolume(std::clamp(Engine::PlayerPrefs::GetFloat(VOLUME_KEY, 1), 0.0f, 1.0f));
	if (Engine::PlayerPrefs::HasKey(QUALITY_KEY))
		Engine::Screen::SetQualityLevel(Engine::PlayerPrefs::GetInt(QUALITY_KEY));
}

void SettingsManager::videoPanel()
{
	Engine::SetActive(video, true);
}

// Option 0 means full screen and any other option means windowed, in the order FillScreenModes
// adds the entries.
void SettingsManager::activateFullScreen(int option)
{
	Engine::Screen::SetFullScreen(option == 0);
}

void SettingsManager::changeResolution(int resolutionIndex)
{
	// A one-shot guard: while it is set, the next call only clears it and changes nothing,
	// whatever the index.
	if (changeInInit)
	{
		changeInInit = false;
		return;
	}
	// The index points into resolutionOptions, the same list FillResolutions gives the dropdown.
	// The size is parsed back from the option's text, so that text must stay in a form ParseSize
	// can read.
	const std::optional<Engine::Resolution> size =
	    resolutionIndex >= 0 && resolutionIndex < static_cast<int>(resolutionOptions.size())
	        ? SettingsRules::ParseSize(resolutionOptions[static_cast<std::size_t>(resolutionIndex)])
	        : std::nullopt;
	if (!size)
	{
		Engine::Debug::LogWarning("Settings: no screen size at option " + std::to_string(resolutionIndex) + "; the size stays");
		return;
	}
	Engine::Screen::SetResolution(size->width, size->height, Engine::Screen::fullScreen());
	Engine::Debug::Log("In set Resolution");
	// Stored only after a size was found and applied, so a rejected option leaves the session's
	// earlier choice in place.
	SessionManager::singleton().currentResolution = resolutionIndex;
}

void SettingsManager::setQuality()
{
	const Engine::Dropdown *dropdown = quality.Get();
	if (!dropdown)
		return;
	const int level = dropdown->value();
	Engine::Screen::SetQualityLevel(level);
	// ApplyStoredSettings reads the level back under the same key.
	Engine::PlayerPrefs::SetInt(QUALITY_KEY, level);
	actualQuality = level;
}

void SettingsManager::AmbientOcclusionOnOff(bool value)
{
	// The window draws the post-processing profile's shading only while post effects are on.
	_ambientOcclusion = value;
	Engine::Screen::SetPostEffects(value);
}

void SettingsManager::setAntiAliasing()
{
	if (const Engine::Toggle *toggle = antiAliasToggle.Get())
		Engine::Screen::SetAntiAliasing(toggle->isOn() ? ANTI_ALIASING_SAMPLES : 0);
}

void SettingsManager::setVerticalSync()
{
	if (const Engine::Toggle *toggle = vsyncToggle.Get())
		Engine::Screen::SetVSyncCount(toggle->isOn() ? 1 : 0);
}

void SettingsManager::changeBgQuality(float value)
{
	// A value without a label leaves the text as it is.
	if (const std::optional<std::string> label = SettingsRules::BackgroundQualityLabel(value))
		if (Engine::Text *text = bgText.Get())
			text->SetText(*label);
}

// The mute icon shows at a volume of exactly 0; even a very small volume hides it.
void SettingsManager::isMutated(float volume, Engine::Image *mute)
{
	if (mute)
		mute->GetGameObject().SetActive(volume == 0);
}

// Neither soundValue nor the stored preference changes here, which is what lets unmuting return to
// the earlier volume.
void SettingsManager::Mute(bool value)
{
	// Unmuting plays at the step control's volume again rather than staying silent.
	Engine::AudioListener::SetVolume(value ? 0.0f : soundValue);
}

void SettingsManager::changeMasterVol(float value)
{
	// The new volume is worked out from the current soundValue and the step passed in, so Start
	// has to load the stored volume first, or stepping would begin from the wrong level.
	soundValue = SettingsRules::StepVolume(soundValue, value);
	Engine::PlayerPrefs::SetFloat(VOLUME_KEY, soundValue);
	float shown = soundValue;
	if (Engine::Slider *slider = masterSound.Get())
	{
		slider->Set(soundValue);
		// The slider is read back after being set, so the volume heard is the one it displays,
		// while the preference and the mute icon use soundValue. Without a slider soundValue is
		// used directly.
		shown = slider->value();
	}
	Engine::AudioListener::SetVolume(shown);
	isMutated(soundValue, sMute.Get());
}

void SettingsManager::SetMasterSound(float value)
{
	// The session tells the volumes apart by number: 0 for master, 1 for effects and 2 for music.
	// FillVolumes reads them back by name.
	SessionManager::singleton().SetSoundInformation(0, value);
}

void SettingsManager::SetSfxVolume(float value)
{
	SessionManager::singleton().SetSoundInformation(1, value);
}

void SettingsManager::SetMusicVolume(float value)
{
	SessionManager::singleton().SetSoundInformation(2, value);
}

void SettingsManager::DeactivateFightCamera(bool state)
{
	// The session keeps the choice, and a battle already running is told as well so that it
	// changes at once.
	SessionManager::singleton().DeactivateFightCamera(state);
	if (BattleManager *battle = BattleManager::singleton.Get())
		battle->deactivateFightCamera = state;
}

// Only records the choice; ChangeMode hands it to the battle. A number outside 0 to 2 returns
// before anything is cleared, so the previous mode stays selected.
void SettingsManager::changeSelectMode(int num)
{
	if (num < 0 || num > 2)
	{
		Engine::Debug::LogWarning("Settings: no speed mode " + std::to_string(num));
		return;
	}
	// Clearing all flags first leaves exactly one set: choosing 1 sets modes[1] and no other.
	modes.fill(false);
	modes[static_cast<std::size_t>(num)] = true;
	mode = num;
}

void SettingsManager::ChangeMode()
{
	if (BattleManager *battle = BattleManager::singleton.Get())
		battle->SetMode(mode);
}

bool SettingsManager::SaveGame()
{
	return SessionManager::singleton().SaveGame(false);
}

void SettingsManager::VolumePostEvent(const std::string &event)
{
	AudioManager::AM().PostEvent2D(event);
}

void SettingsManager::VolumeSliderEvent(const Engine::Slider &slider)
{
	AudioManager::AM().VolumeSliderChange(slider);
}

void SettingsManager::VolumeToggleEvent(const Engine::Toggle &toggle)
{
	AudioManager::AM().VolumeToggleChange(toggle);
}

// Acts as a radio group: all toggles go off, then the chosen one goes on, without notifying so
// that no toggle handler runs in between. An id outside the list leaves all of them off.
void SettingsManager::SetLanguageToggle(int id)
{
	for (const Engine::Ref<Engine::Toggle> &toggle : languageToggle)
		if (Engine::Toggle *t = toggle.Get())
			t->SetWithoutNotify(false);
	if (id >= 0 && id < static_cast<int>(languageToggle.size()))
		if (Engine::Toggle *t = languageToggle[static_cast<std::size_t>(id)].Get())
			t->SetWithoutNotify(true);
}

// The state is passed on as the interactable flag, so true makes the toggles usable and false
// locks them.
void SettingsManager::DisableLanguageToggle(bool state)
{
	for (const Engine::Ref<Engine::Toggle> &toggle : languageToggle)
		if (Engine::Toggle *t = toggle.Get())
			t->SetInteractable(state);
}

void SettingsManager::Start()
{
	SessionManager &run = SessionManager::singleton();
	// 1-2.
	mobileDevice = true;
	// The skip buttons follow the session's loadTutorial only in the battle scene; elsewhere they
	// are not touched.
	if (Engine::SceneManager::IsSceneLoaded(BATTLE_SCENE))
	{
		Engine::Debug::Log("Settings in the battle scene");
		Engine::SetActive(skipTutorial, run.loadTutorial);
		Engine::SetActive(mobileSkipTutorial, run.loadTutorial);
	}
	// 3-5.
	FillScreenModes();
	FillResolutions();
	FillVolumes();
	// Must come before isMutated below, which would otherwise judge the icon by the field's
	// initial value. Without a stored volume that initial value stays.
	if (Engine::PlayerPrefs::HasKey(VOLUME_KEY))
		soundValue = std::clamp(Engine::PlayerPrefs::GetFloat(VOLUME_KEY, 1), 0.0f, 1.0f);
	isMutated(soundValue, sMute.Get());
	// 6. Only the mobile layout runs.
	Engine::SetActive(normalPanel, false);
	Engine::SetActive(mobilePanel, true);
}

void SettingsManager::FillScreenModes()
{
	Engine::Dropdown *dropdown = screenMode.Get();
	if (!dropdown)
		return;
	dropdown->ClearOptions();
	// data has to come first: position 0 is what activateFullScreen takes as full screen, and the
	// entry selected below follows the same order.
	messages.push_back(data);
	messages.push_back(data2);
	dropdown->AddOptions(messages);
	dropdown->SetWithoutNotify(Engine::Screen::fullScreen() ? 0 : 1);
}

void SettingsManager::FillResolutions()
{
	const SessionManager &run = SessionManager::singleton();
	resolutions = Engine::Screen::resolutions();
	Engine::Dropdown *dropdown = resolution.Get();
	// The lists are filled even without a dropdown, because changeResolution reads
	// resolutionOptions directly.
	if (dropdown)
		dropdown->ClearOptions();
	const SettingsRules::ResolutionChoices choices = SettingsRules::DistinctSizes(resolutions);
	// Only sizes not yet listed are added, and both lists grow together, so an index means the
	// same entry in each. Filling again adds no duplicates.
	for (std::size_t i = 0; i < choices.options.size(); ++i)
		if (std::find(resolutionOptions.begin(), resolutionOptions.end(), choices.options[i]) == resolutionOptions.end())
		{
			resolutionOptions.push_back(choices.options[i]);
			finalResolutions.push_back(choices.resolutions[i]);
		}
	if (!dropdown)
		return;
	dropdown->AddOptions(resolutionOptions);
	bool storedOutside = false;
	// Picks the entry to display from the current screen size and the session's stored index, and
	// reports through storedOutside when that index does not fit the list.
	const int shown = SettingsRules::ShownResolution({resolutionOptions, finalResolutions},
	                                                 Engine::Screen::currentResolution(), run.currentResolution,
	                                                 storedOutside);
	if (storedOutside)
		Engine::Debug::LogWarning("Settings: the chosen screen size " + std::to_string(run.currentResolution) +
		                          " is not offered by this display; the current one is shown");
	// Filled without notifying, so the first pick of the player applies and nothing is left
	// for changeInInit to swallow.
	dropdown->SetWithoutNotify(shown);
	dropdown->RefreshShownValue();
}

void SettingsManager::FillVolumes()
{
	const SessionManager &session = SessionManager::singleton();
	const bool inBattle = BattleManager::singleton.Get() != nullptr;
	// Pairs each slider with its session name, so a further volume needs one entry here and a
	// setter that writes the matching number.
	const std::pair<Engine::Ref<Engine::Slider> *, const char *> sliders[] = {
	    {&masterSound, "masterSound"}, {&sfxVolume, "sfxVolume"}, {&musicVolume, "musicVolume"}};
	for (const auto &[slider, name] : sliders)
	{
		const float value = session.GetSoundInformation(name);
		// A stored 0 is not shown on the title; the slider keeps its scene value there, and the
		// fill notifies nothing, so the 0 stays stored.
		if (Engine::Slider *control = slider->Get(); control && (value != 0 || inBattle))
			control->SetWithoutNotify(value);
	}
	if (inBattle)
		Engine::Debug::Log("BM ACTIVO");
}

} // namespace Rivo
