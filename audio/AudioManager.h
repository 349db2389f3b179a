#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

// The one front of the game towards the event-based audio engine: posts named sound events, loads
// the gameplay sound banks and sets the game syncs (states, real-time parameters, switches,
// triggers) from plain strings. Reached through AM(), which finds or creates the manager.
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
	// real-time parameter parsed from the text (a text that is no number is reported and sets
	// nothing); Trigger: posted on the manager's object, the value unused.
	void SetGameSync(GameSyncType type, const std::string &name, const std::string &value);
	// The states that follow from a scene name and an act name.
	void SetupGameSyncs(const std::string &sceneName, const std::string &actName);
	// Syncs of the current scene and map, then the ambience and combat banks.
	void LoadGameplayBanks();
	void LoadSoundBank(const std::string &bank);
	void UnLoadGameplayBanks();
	void UnLoadSoundBank(const std::string &bank);
	// Progress and fight type from the run's current map node.
	void SetBattleGameSync();
	void SetEncounterType(const std::string &type);
	void SetMapBooleansToFalse();
	bool IsAnyOtherMapActive() const;
	// currentMap = the run's act name.
	void Initialize();

	// Authored: names of the banks and events in the audio project (empty: nothing plays).
	std::string AMBBank;
	std::string CombatBank;
	std::string musicEventPause;
	std::string musicEventResume;
	std::string gpMusicEventPlay;
	std::string gpMusicEventStop;
	std::string popUpMap;
	std::string popUpMainMenuMap;
	std::string Stop_ALL_SFX;

	bool musicEventPaused = false;
	bool gpMusicEventActive = false;
	bool isUnknownMapActive = false;
	bool isShopMapActive = false;
	bool isRestMapActive = false;
	bool isTreasureMapActive = false;
	std::string currentScene;
	std::string currentMap;
	std::string selectedMap = "None";
	bool MMMapSFXPlay = true;

protected:
	void Awake() override;
	void OnEnable() override;
	void OnDisable() override;
	void Update() override;

private:
	void Post(const std::string &event, Engine::GameObject &emitter);
	void MenuSet(const std::string &lowPass);

	static inline Engine::Ref<AudioManager> _audioManager;
	int sceneLoadedSubscription = 0;
};

} // namespace Rivo
