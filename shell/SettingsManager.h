#pragma once

#include "engine/Component.h"
#include "engine/Dropdown.h"
#include "engine/Ref.h"
#include "engine/Screen.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Rivo
{

// The settings panel of the title and of the battle scene: screen mode, resolution, quality and
// the post-effect toggles, the three volume sliders, the master-volume steps with the mute mark,
// mute, the fight camera, the battle speed, the language toggles, skipping the tutorial and
// saving. The scene binds its controls to the operations; the set-up fills the controls from the
// display and the run state without notifying, so filling writes nothing back.
class SettingsManager : public Engine::Component
{
public:
	static constexpr const char *QUALITY_KEY = "QualityNumber";
	static constexpr const char *VOLUME_KEY = "volume";

	// Before the first frame: the stored master volume and quality level take effect, so the
	// game starts as loud and as detailed as it was left.
	static void ApplyStoredSettings();

	void videoPanel();
	// 0 ("FULL SCREEN"): full screen; otherwise windowed.
	void activateFullScreen(int option);
	// The first notification after the set-up's fill only clears changeInInit; an index outside
	// the options is ignored with one diagnostic.
	void changeResolution(int resolutionIndex);
	void setQuality();
	void AmbientOcclusionOnOff(bool value);
	void setAntiAliasing();
	void setVerticalSync();
	void changeBgQuality(float value);
	// Shows the mute image exactly when volume is 0.
	void isMutated(float volume, Engine::Image *mute);
	// On: the listener is silent; off: it plays at the step control's volume again.
	void Mute(bool value);
	// The master-volume step: value is the signed step.
	void changeMasterVol(float value);
	void SetMasterSound(float value);
	void SetSfxVolume(float value);
	void SetMusicVolume(float value);
	void DeactivateFightCamera(bool state);
	void changeSelectMode(int num);
	// Applies the chosen speed to the battle in progress; outside a battle it stays in the panel.
	void ChangeMode();
	// Writes the save file; false when there is nothing to save here (see SessionManager::SaveGame).
	bool SaveGame();
	void VolumePostEvent(const std::string &event);
	void VolumeSliderEvent(const Engine::Slider &slider);
	void VolumeToggleEvent(const Engine::Toggle &toggle);
	void SetLanguageToggle(int id);
	void DisableLanguageToggle(bool state);

	// Authored (scene references and data), in the record's order.
	Engine::Ref<Engine::GameObject> video;
	Engine::Ref<Engine::Dropdown> screenMode;
	Engine::Dropdown::OptionData data{"FULL SCREEN"};
	Engine::Dropdown::OptionData data2{"WINDOWED"};
	std::vector<Engine::Dropdown::OptionData> messages;
	Engine::Ref<Engine::Dropdown> resolution;
	std::vector<Engine::Resolution> resolutions;
	Engine::Ref<Engine::Dropdown> quality;
	int actualQuality = 0;
	bool _ambientOcclusion = true; // the ambient-occlusion effect's on/off flag
	Engine::Ref<Engine::Toggle> antiAliasToggle;
	Engine::Ref<Engine::Toggle> vsyncToggle;
	Engine::Ref<Engine::Text> bgText;
	Engine::Ref<Engine::Slider> masterSound;
	Engine::Ref<Engine::Slider> sfxVolume;
	Engine::Ref<Engine::Slider> musicVolume;
	float soundValue = 1; // the step control's master volume, 0..1
	Engine::Ref<Engine::Image> sMute;
	Engine::Ref<Engine::GameObject> skipTutorial;
	Engine::Ref<Engine::GameObject> mobileSkipTutorial;
	Engine::Ref<Engine::GameObject> normalPanel;
	Engine::Ref<Engine::GameObject> mobilePanel;
	std::vector<Engine::Ref<Engine::Toggle>> languageToggle; // in the order of the languages
	bool mobileDevice = false;
	std::vector<std::string> resolutionOptions;
	std::vector<Engine::Resolution> finalResolutions;
	bool changeInInit = false;
	std::array<bool, 3> modes{};
	int mode = 0; // 0 normal, 1 fast, 2 fastest
	// Scene references the operations do not touch.
	Engine::Ref<Engine::Toggle> fightCamToggle;
	Engine::Ref<Engine::Toggle> pProcessingToggle;

protected:
	void Start() override;

private:
	void FillScreenModes();
	void FillResolutions();
	void FillVolumes();
};

} // namespace Rivo
