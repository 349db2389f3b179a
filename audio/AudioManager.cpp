#include "audio/AudioManager.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"

#include <array>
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

} // namespace

AudioManager &AudioManager::AM()
{
	if (AudioManager *stored = _audioManager.Get())
		return *stored;
	if (AudioManager *found = Engine::GameObject::FindFirst<AudioManager>())
	{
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
		if (const std::optional<float> number = Engine::NumberText::ParseFloat(value))
			Engine::Audio::SetRTPC(name, *number);
		else
			Engine::Debug::LogError("The value of the parameter " + name + " must be a float: " + value);
		break;
	case GameSyncType::Trigger:
		Engine::Audio::PostTrigger(name, GetGameObject());
		break;
	}
}

void AudioManager::SetupGameSyncs(const std::string &sceneName, const std::string &actName)
{
	SessionManager &run = SessionManager::singleton();
	if (sceneName == "Main")
	{
		MenuSet("0");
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
		gpMusicEventActive = true;

		// A region sets "Map" unless a node screen holds the music; other names leave it alone.
		for (const auto &[region, state] : REGION_STATES)
			if (actName == region)
			{
				if (IsAnyOtherMapActive())
					return;
				Engine::Audio::SetState("Map", std::string(state));
				break;
			}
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
	PostEvent2D(Stop_ALL_SFX);
	UnLoadSoundBank(AMBBank);
	UnLoadSoundBank(CombatBank);
}

void AudioManager::UnLoadSoundBank(const std::string &bank)
{
	const bool unloaded = Engine::Audio::UnloadBank(bank) == 1;
	Engine::Debug::Log("Unloading soundbank: " + bank + (unloaded ? " succeeded!" : " failed!"));
}

void AudioManager::SetBattleGameSync()
{
	Engine::Audio::SetState("Health", "Alive");
	const std::string &node = SessionManager::singleton().currentMapPoint;
	// Node ids are "ID", a path digit and the position along the path; others count as final.
	bool final = node == "END";
	int position = 0;
	if (!final)
	{
		const std::optional<int> parsed =
		    node.size() > 3 ? Engine::NumberText::ParseInt(std::string_view(node).substr(3)) : std::nullopt;
		final = !parsed;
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

void AudioManager::SetMapBooleansToFalse()
{
	isUnknownMapActive = isShopMapActive = isRestMapActive = isTreasureMapActive = false;
}

bool AudioManager::IsAnyOtherMapActive() const
{
	return isUnknownMapActive || isShopMapActive || isRestMapActive || isTreasureMapActive;
}

void AudioManager::Initialize()
{
	currentMap = SessionManager::singleton().actName;
}

void AudioManager::Awake()
{
	// A second manager (a newly loaded scene's) removes itself; the first keeps its flags.
	if (AudioManager *stored = _audioManager.Get(); stored && stored != this)
	{
		Engine::Destroy(GetGameObject());
		return;
	}
	_audioManager = this;
	Initialize();
}

void AudioManager::OnEnable()
{
	sceneLoadedSubscription = Engine::SceneManager::sceneLoaded().Subscribe(
	    [this](Engine::Scene scene, Engine::LoadSceneMode)
	    {
		    currentScene = scene.Name();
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
	Engine::Audio::RenderFrame();
}

void AudioManager::Post(const std::string &event, Engine::GameObject &emitter)
{
	// An empty reference plays nothing.
	if (!event.empty())
		Engine::Audio::Post(event, emitter);
}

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

} // namespace Rivo
