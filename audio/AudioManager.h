#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class AudioSystem;
class GameObject;
class Slider;
class Toggle;
} // namespace Engine

namespace Rivo
{

// The one front of the game towards the event-based audio engine: posts named sound events, loads
// the gameplay sound banks and sets the game syncs (states, real-time parameters, switches,
// triggers) from plain strings. It re-derives the music and ambience states whenever a scene
// loads, maps the settings panel's volume sliders and mute toggle onto real-time parameters and
// advances the audio engine every frame. Reached through AM(), which finds or creates the manager;
// it is meant to live for the whole application, since its flags carry from scene to scene.
//
// Everything goes to the engine's audio (Engine::Audio); headless, that is the recording engine
// tests read.
class AudioManager : public Engine::Component
{
public:
	enum class GameSyncType : int
	{
		Switch = 0,
		State = 1,
		RTPC = 2, // real-time parameter
		Trigger = 3,
	};

	// The stored manager, else the first one found in the loaded scenes, else a new one on a new
	// object "AudioManager" (reported as an error). Never absent.
	static AudioManager &AM();

	// Posts an event by name on the manager's own object.
	void PostEvent2D(const std::string &event);
	// Posts an event by name on the given object (combatants post their hits and deaths so).
	void PostEventAtLocation(const std::string &event, Engine::GameObject &object);
	// Switch: a switch group on the manager's object; State: a global state; RTPC: a global
	// real-time parameter parsed from the text; Trigger: posted on the manager's object, the value
	// unused. A parameter text that is no number throws std::invalid_argument and sets nothing.
	void SetGameSync(GameSyncType type, const std::string &name, const std::string &value);
	// The states that follow from a scene name and an act name.
	void SetupGameSyncs(const std::string &sceneName, const std::string &actName);
	// Syncs of the current scene and map, then the ambience and combat banks.
	void LoadGameplayBanks();
	void LoadSoundBank(const std::string &bank);
	// Stops every sound effect, then unloads the ambience and combat banks.
	void UnLoadGameplayBanks();
	void UnLoadSoundBank(const std::string &bank);
	// Every instance of the event on the manager's object, fading over fadeout seconds.
	void StopEvent(const std::string &eventName, int fadeout);
	void PauseEvent(const std::string &eventName, int fadeout);
	void ResumeEvent(const std::string &eventName, int fadeout);
	bool IsAnyOtherMapActive() const;
	// Progress and fight type from the run's current map node.
	void SetBattleGameSync();
	void SetEncounterType(const std::string &type);
	void SetMapBooleansToFalse();
	// Flips the music's low-pass filter between off and half way.
	void OnButtonClickFilters();
	// By the slider's object name: "MasterVolumeSlider", "MusicVolumeSlider", "SFXVolumeSlider".
	// The value is kept, and sent unless muted.
	void VolumeSliderChange(const Engine::Slider &slider);
	// On: the three volumes go to 0; off: the kept slider values come back.
	void VolumeToggleChange(const Engine::Toggle &toggle);
	// currentMap = the run's act name.
	virtual void Initialize();

	// Gives the bank and event references the names the game's sound banks author (a scene's
	// manager; a bare one found by AM() keeps them empty and plays nothing).
	void AssignProjectNames();

	// Authored: names of the banks and events in the audio project (empty: nothing plays).
	std::string mainMenuBank; // loaded at start-up, not by the manager
	std::string uIBank;       // same
	std::string actsBank;     // same
	std::string AMBBank;
	std::string CombatBank;
	std::string musicEventPause;
	std::string musicEventResume;
	std::string gpMusicEventPlay;
	std::string gpMusicEventStop;
	std::string popUpMap;
	std::string popUpMainMenuMap;
	std::string confirmUI;
	std::string travelHighlightMap;
	std::string teleportMap;
	std::string crimsonForestAmb;
	std::string rottenSwampAmb;
	std::string oniNoTaniAmb;
	std::string zenDesertAmb;
	std::string kurohosiCastleAmb;
	std::string battleMap_Zoom;
	std::string battleMap_BegainBattle;
	std::string Stop_ALL_SFX;

	bool musicEventPaused = false;
	bool gpMusicEventActive = false;
	bool lowPassFilterEnabled = false;
	// The node kind dispatched last; while one is set the region state is not re-applied.
	bool isUnknownMapActive = false;
	bool isShopMapActive = false;
	bool isRestMapActive = false;
	bool isTreasureMapActive = false;
	std::string currentScene;         // the scene loaded last
	std::string currentMap;           // the region chosen on the act screen
	std::string selectedMap = "None"; // the run's act name when a scene loaded last
	float MasterVolumeValue = 100;
	float MusicVolumeValue = 100;
	float SFXVolumeValue = 100;
	bool muteIsEnabled = false;
	bool MMMapSFXPlay = true; // the act screen's pop-up is still due this visit of the title

protected:
	void Awake() override;
	void OnDestroy() override;
	void OnEnable() override;
	void OnDisable() override;
	void Update() override;

private:
	void Post(const std::string &event, Engine::GameObject &emitter);
	void MenuSet(const std::string &lowPass);
	void SendVolumes(const std::string &master, const std::string &music, const std::string &sfx);

	static inline Engine::Ref<AudioManager> _audioManager;
	int sceneLoadedSubscription = 0;
	// The world's audio, which outlives its components: each frame renders through it.
	Engine::AudioSystem *audio = nullptr;
};

} // namespace Rivo
