/*
 * Turns scene loads, the run's state and the settings controls into events, states and parameters
 * for the audio engine. OnEnable subscribes to scene loads, and each load goes through
 * SetupGameSyncs, whose outcome also depends on flags left by earlier scenes, such as
 * musicEventPaused and gpMusicEventActive. The first manager to awaken is stored in _audioManager
 * and later ones destroy their object, so those flags carry on. Events pass through Post, which
 * drops empty names; parameters travel as text through SetGameSync, which parses them back into
 * numbers.
 */
#include "audio/AudioManager.h"

#include "engine/Audio.h"
#include "engine/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "run/SessionManager.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace Rivo
{

namespace
{

// Region names as the act screen stores them, to the values of the state "Map".
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> REGION_STATES = {{
    {"Crimson Forest", "Crimson_Forest"},
    {"Rotten swamp", "Rotten_Swamp"},
    {"Tani Town", "Oni_No_Tani"},
    {"Zen desert", "Zen_Desert"},
    {"Zevozeze Razado", "Kurohsi_Castle"},
}};

// Whole seconds to milliseconds: 2 gives 2000. The argument must not exceed 2147483, or the
// product no longer fits a 32-bit int.
int FadeMs(int fadeoutSeconds)
{
	return fadeoutSeconds * 1000;
}

} // namespace

AudioManager &AudioManager::AM()
{
	if (AudioManager *stored = _audioManager.Get())
		return *stored;
	if (AudioManager *found = Engine::GameObject::FindFirst<AudioManager>())
	{
		// Stored so that later calls skip the search.
		_audioManager = found;
		return *found;
	}
	Engine::Debug::LogError("No instance of AudioManager found in the scene.");
	Engine::GameObject &object = Engine::GameObject::Create("AudioManager");
	AudioManager &made = object.AddComponent<AudioManager>();
	_audioManager = made;
	return made;
}

void AudioManager::PostEvent2D(const std::string &event)
{
	Post(event, GetGameObject());
}

void AudioManager::PostEventAtLocation(const std::string &event, Engine::GameObject &object)
{
	Post(event, object);
}

void AudioManager::SetGameSync(GameSyncType type, const std::string &name, const std::string &value)
{
	switch (type)
	{
	case GameSyncType::Switch:
		Engine::Audio::SetSwitch(name, value, GetGameObject());
		break;
	case GameSyncType::State:
		Engine::Audio::SetState(name, value);
		break;
	case GameSyncType::RTPC:
	{
		// The caller's operation ends here, as with any fault in a hook or a bound control.
		const std::optional<float> number = Engine::NumberText::ParseFloat(value);
		if (!number)
			throw std::invalid_argument("The value of the parameter " + name + " must be a float, not \"" +
			                            value + "\"");
		Engine::Audio::SetRTPC(name, *number);
		break;
	}
	case GameSyncType::Trigger:
		Engine::Audio::PostTrigger(name, GetGameObject());
		break;
	}
}

// Picks a branch by scene name. A scene without a branch changes nothing, so the states of the
// scene before it stay. Only "Forest Scene 1" looks at actName.
void AudioManager::SetupGameSyncs(const std::string &sceneName, const std::string &actName)
{
	SessionManager &run = SessionManager::singleton();
	if (sceneName == "Main")
	{
		MenuSet("0");
		// Arms the act screen's pop-up: it is posted on the first "Acts" load after the title, and
		// further "Acts" loads stay silent until "Main" loads again.
		MMMapSFXPlay = true;
	}
	else if (sceneName == "Acts")
	{
		MenuSet("1");
		if (MMMapSFXPlay)
		{
			PostEvent2D(popUpMainMenuMap);
			MMMapSFXPlay = false;
		}
	}
	else if (sceneName == "Upgrades" || sceneName == "Shop")
	{
		Engine::Audio::SetState("Screen", "Gameplay");
		Engine::Audio::SetState("Map", "Shop");
	}
	else if (sceneName == "Map Copy")
	{
		Engine::Audio::SetState("Health", "Alive");
		Engine::Audio::SetState("Screen", "Gameplay");
		// The paused flag is tested before selectingBattle, so a load that finds the music paused
		// resumes it. Two loads in a row with selectingBattle set therefore pause first and resume
		// second.
		if (musicEventPaused)
		{
			PostEvent2D(musicEventResume);
			musicEventPaused = false;
		}
		else if (run.selectingBattle)
		{
			PostEvent2D(musicEventPause);
			musicEventPaused = true;
			PostEvent2D(popUpMap);
		}
		else
		{
			PostEvent2D(musicEventResume);
			musicEventPaused = false;
		}
	}
	else if (sceneName == "Forest Scene 1")
	{
		SetGameSync(GameSyncType::RTPC, "Low_Pass_Filter", "0");
		Engine::Audio::SetState("Health", "Alive");
		Engine::Audio::SetState("Screen", "Gameplay");
		Engine::Audio::SetState("Progress", "Start");
		PostEvent2D(gpMusicEventPlay);
		// Tells MenuSet and SetBattleGameSync that there is gameplay music to stop.
		gpMusicEventActive = true;

		// A region sets "Map" unless a node screen holds the music; other names leave it alone.
		for (const auto &[region, state] : REGION_STATES)
			if (actName == region)
			{
				// Leaves the whole method, not just the loop, so the Progress and FightType
				// settings below are skipped too.
				if (IsAnyOtherMapActive())
					return;
				// For the act name "Tani Town" this sets "Map" to "Oni_No_Tani".
				Engine::Audio::SetState("Map", std::string(state));
				break;
			}
		// An empty node id means the run has no current node. With one set, FightType keeps the
		// value it had before this load.
		if (run.currentMapPoint.empty())
		{
			Engine::Audio::SetState("Progress", "Start");
			Engine::Audio::SetState("FightType", "Normal");
		}
	}
}

void AudioManager::LoadGameplayBanks()
{
	Engine::Debug::Log("currentScene: " + currentScene + "selectedMap:" + selectedMap);
	// Uses the names cached at the last scene load, not the run's present act name. Before a first
	// load currentScene is empty and matches no branch, so only the banks are loaded.
	SetupGameSyncs(currentScene, selectedMap);
	LoadSoundBank(AMBBank);
	LoadSoundBank(CombatBank);
}

void AudioManager::LoadSoundBank(const std::string &bank)
{
	const bool loaded = Engine::Audio::LoadBank(bank) == 1;
	Engine::Debug::Log("Loading soundbank: " + bank + (loaded ? " succeeded!" : " failed!"));
}

void AudioManager::UnLoadGameplayBanks()
{
	// Posted ahead of the unloading, so the effects are told to stop while their banks are still
	// there.
	PostEvent2D(Stop_ALL_SFX);
	UnLoadSoundBank(AMBBank);
	UnLoadSoundBank(CombatBank);
}

void AudioManager::UnLoadSoundBank(const std::string &bank)
{
	const bool unloaded = Engine::Audio::UnloadBank(bank) == 1;
	Engine::Debug::Log("Unloading soundbank: " + bank + (unloaded ? " succeeded!" : " failed!"));
}

void AudioManager::StopEvent(const std::string &eventName, int fadeout)
{
	Engine::Audio::Stop(eventName, GetGameObject(), FadeMs(fadeout), Engine::FadeCurve::Sine);
}

void AudioManager::PauseEvent(const std::string &eventName, int fadeout)
{
	Engine::Audio::Pause(eventName, GetGameObject(), FadeMs(fadeout), Engine::FadeCurve::Sine);
}

void AudioManager::ResumeEvent(const std::string &eventName, int fadeout)
{
	Engine::Audio::Resume(eventName, GetGameObject(), FadeMs(fadeout), Engine::FadeCurve::Sine);
}

bool AudioManager::IsAnyOtherMapActive() const
{
	return isUnknownMapActive || isShopMapActive || isRestMapActive || isTreasureMapActive;
}

// Sorts the current node into three stages: positions up to 7 are Start and 8 to 15 are Mid, both
// with a Normal fight; from 16 on, "END" or an id without a readable number is Final with a Boss
// fight. "ID13" has position 3 and gives Start, "ID112" has position 12 and gives Mid.
void AudioManager::SetBattleGameSync()
{
	Engine::Audio::SetState("Health", "Alive");
	const std::string &node = SessionManager::singleton().currentMapPoint;
	// Node ids are "ID", a path digit and the position along the path; others count as final.
	bool final = node == "END";
	int position = 0;
	if (!final)
	{
		// The size is tested first because substr(3) throws std::out_of_range on a text shorter
		// than three characters. An empty node id thus yields no number and counts as final.
		const std::optional<int> parsed =
		    node.size() > 3 ? Engine::NumberText::ParseInt(std::string_view(node).substr(3)) : std::nullopt;
		final = !parsed;
		// The 0 is only a filler: a failed parse has already set final, which is tested ahead of
		// the position.
		position = parsed.value_or(0);
	}
	if (!final && position <= 7)
	{
		Engine::Audio::SetState("Progress", "Start");
		Engine::Audio::SetState("FightType", "Normal");
	}
	else if (!final && position <= 15)
	{
		Engine::Audio::SetState("Progress", "Mid");
		Engine::Audio::SetState("FightType", "Normal");
	}
	else
	{
		Engine::Audio::SetState("Progress", "Final");
		Engine::Audio::SetState("FightType", "Boss");
		// Restarts the music after the final states are set. Clearing the flag makes this happen
		// once: another call for a final node leaves the music alone until a load of "Forest Scene
		// 1" sets the flag again.
		if (gpMusicEventActive)
		{
			PostEvent2D(gpMusicEventStop);
			gpMusicEventActive = false;
			PostEvent2D(gpMusicEventPlay);
		}
	}
}

void AudioManager::SetEncounterType(const std::string &type)
{
	SetBattleGameSync();
	Engine::Audio::SetState("Encounter_Type", type);
}

// Makes IsAnyOtherMapActive false, so the next load of "Forest Scene 1" may apply the region's
// "Map" state again.
void AudioManager::SetMapBooleansToFalse()
{
	isUnknownMapActive = isShopMapActive = isRestMapActive = isTreasureMapActive = false;
}

void AudioManager::OnButtonClickFilters()
{
	// The value is chosen from the flag before it flips: off sends 0.5 and turns on, on sends 0
	// and turns off. The flag follows this operation alone; the filter values sent on scene loads
	// do not change it.
	SetGameSync(GameSyncType::RTPC, "Low_Pass_Filter", lowPassFilterEnabled ? "0" : "0.5");
	lowPassFilterEnabled = !lowPassFilterEnabled;
}

// Maps the slider's object name to a parameter and the field that keeps its value; an unknown name
// returns before anything is stored. The value goes out as text that SetGameSync parses again, so
// Format has to write what ParseFloat can read.
void AudioManager::VolumeSliderChange(const Engine::Slider &slider)
{
	const std::string &name = slider.GetGameObject().name;
	const char *parameter = nullptr;
	float *kept = nullptr;
	if (name == "MasterVolumeSlider")
	{
		parameter = "Master_Volume";
		kept = &MasterVolumeValue;
	}
	else if (name == "MusicVolumeSlider")
	{
		parameter = "Music_Volume";
		kept = &MusicVolumeValue;
	}
	else if (name == "SFXVolumeSlider")
	{
		parameter = "SFX_Volume";
		kept = &SFXVolumeValue;
	}
	else
		return;
	*kept = slider.value();
	// While muted the value waits for the mute to end.
	if (!muteIsEnabled)
		SetGameSync(GameSyncType::RTPC, parameter, Engine::NumberText::Format(*kept));
}

void AudioManager::VolumeToggleChange(const Engine::Toggle &toggle)
{
	// Muting sends zeros but leaves the kept fields alone, and unmuting sends those fields. A
	// slider moved to 30 during the mute sends nothing then, and its 30 goes out here when the
	// mute ends.
	if (toggle.isOn())
	{
		SendVolumes("0", "0", "0");
		muteIsEnabled = true;
	}
	else
	{
		SendVolumes(Engine::NumberText::Format(MasterVolumeValue),
		            Engine::NumberText::Format(MusicVolumeValue), Engine::NumberText::Format(SFXVolumeValue));
		muteIsEnabled = false;
	}
}

void AudioManager::Initialize()
{
	currentMap = SessionManager::singleton().actName;
}

// These strings are lookup keys into the audio project, so they must match the names there to the
// letter, odd spellings included.
void AudioManager::AssignProjectNames()
{
	mainMenuBank = "Title";
	uIBank = "Interface";
	actsBank = "Acts";
	AMBBank = "Ambience";
	CombatBank = "Combat";
	musicEventPause = "Music_Pause";
	musicEventResume = "Music_Resume";
	gpMusicEventPlay = "Music_Gameplay_Play";
	gpMusicEventStop = "Music_Gameplay_Stop";
	popUpMap = "Map_PopUp_Play";
	popUpMainMenuMap = "Acts_PopUp_Play";
	confirmUI = "UI_Confirm_Play";
	travelHighlightMap = "Acts_Region_Highlight_Play";
	teleportMap = "Acts_Region_Travel_Play";
	crimsonForestAmb = "Amb_Crimson_Forest_Play";
	rottenSwampAmb = "Amb_Rotten_Swamp_Play";
	oniNoTaniAmb = "Amb_Oni_No_Tani_Play";
	zenDesertAmb = "Amb_Zen_Desert_Play";
	kurohosiCastleAmb = "Amb_Kurohsi_Castle_Play";
	battleMap_Zoom = "Map_Node_Hover_Play";
	battleMap_BegainBattle = "Map_Node_Press_Play";
	Stop_ALL_SFX = "Stop_ALL_SFX";
}

void AudioManager::Awake()
{
	// Set before the check for a second manager, since Update dereferences it without a test; even
	// a copy about to be destroyed then holds a valid pointer.
	audio = &Engine::AudioSystem::Of(Engine::World::Require());
	// A second manager (a newly loaded scene's) removes itself; the first keeps its flags.
	if (AudioManager *stored = _audioManager.Get(); stored && stored != this)
	{
		Engine::Destroy(GetGameObject());
		return;
	}
	_audioManager = this;
	Initialize();
}

// Only the stored manager clears the reference; a duplicate that goes away must leave the first
// one reachable.
void AudioManager::OnDestroy()
{
	// The next AM() finds or makes another.
	if (_audioManager.Get() == this)
		_audioManager.Reset();
}

void AudioManager::OnEnable()
{
	// The handler captures this, so the subscription must end in OnDisable before the component is
	// gone.
	sceneLoadedSubscription = Engine::SceneManager::sceneLoaded().Subscribe(
	    [this](Engine::Scene scene, Engine::LoadSceneMode)
	    {
		    currentScene = scene.Name();
		    // Read anew on each load, as the run's act may have changed since Awake.
		    selectedMap = SessionManager::singleton().actName;
		    SetupGameSyncs(currentScene, selectedMap);
	    });
}

void AudioManager::OnDisable()
{
	Engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedSubscription);
	sceneLoadedSubscription = 0;
}

void AudioManager::Update()
{
	// Also wakes an engine that the application's pause suspended.
	audio->Engine().RenderFrame();
}

void AudioManager::Post(const std::string &event, Engine::GameObject &emitter)
{
	// An empty reference plays nothing.
	if (!event.empty())
		Engine::Audio::Post(event, emitter);
}

// The title and the act screen share these states and differ only in the filter value, "0" and
// "1". Gameplay music ends here, and the flag keeps the stop from being posted again on the next
// menu scene.
void AudioManager::MenuSet(const std::string &lowPass)
{
	SetGameSync(GameSyncType::RTPC, "Low_Pass_Filter", lowPass);
	Engine::Audio::SetState("Health", "Alive");
	Engine::Audio::SetState("Screen", "MainMenu");
	Engine::Audio::SetState("Map", "None");
	Engine::Audio::SetState("FightType", "Idle");
	Engine::Audio::SetState("Encounter_Type", "GameplayMap");
	if (gpMusicEventActive)
	{
		PostEvent2D(gpMusicEventStop);
		gpMusicEventActive = false;
	}
}

void AudioManager::SendVolumes(const std::string &master, const std::string &music, const std::string &sfx)
{
	SetGameSync(GameSyncType::RTPC, "Master_Volume", master);
	SetGameSync(GameSyncType::RTPC, "Music_Volume", music);
	SetGameSync(GameSyncType::RTPC, "SFX_Volume", sfx);
}

} // namespace Rivo
