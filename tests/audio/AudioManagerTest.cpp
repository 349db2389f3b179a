#include "audio/AudioManager.h"
#include "engine/Audio.h"
#include "engine/AudioEmitter.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "run/SessionManager.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;

namespace
{

Engine::RecordingAudioEngine &Recording()
{
	return *Engine::Audio::Recording();
}

std::string LastState(std::string_view group)
{
	std::string value;
	for (const auto &call : Recording().CallsOf("SetState"))
		if (call.name == group)
			value = call.value;
	return value;
}

// The audio tests run without the shipped content (the run state reads the tuning asset).
class AudioManagerTest : public ::testing::Test
{
protected:
	Rivo::Testing::TempResourceRoot root;
	Engine::HeadlessApp app;
};

} // namespace

TEST_F(AudioManagerTest, FoundOrCreatedAndNeverTwo)
{
	AudioManager &made = AudioManager::AM();
	EXPECT_EQ(app.Log().CountContaining("No instance of AudioManager found in the scene."), 1u);
	EXPECT_EQ(made.GetGameObject().name, "AudioManager");
	EXPECT_EQ(&AudioManager::AM(), &made);

	// A second manager removes itself; the first keeps serving.
	Engine::GameObject &second = Engine::GameObject::Create("Second");
	second.AddComponent<AudioManager>();
	EXPECT_FALSE(second.IsAlive());
	EXPECT_EQ(&AudioManager::AM(), &made);
}

TEST_F(AudioManagerTest, PostsEventsAndSetsGameSyncsThroughTheAudioEngine)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	Engine::GameObject &emitter = Engine::GameObject::Create("Emitter");
	Recording().ClearCalls();
	audio.PostEventAtLocation("Enemy_Hurt_Play", emitter);
	audio.PostEvent2D("Card_Deal_Play");
	audio.PostEvent2D(""); // an empty reference plays nothing
	audio.SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
	audio.SetGameSync(AudioManager::GameSyncType::RTPC, "Music_Volume", "55.5");
	audio.SetGameSync(AudioManager::GameSyncType::Switch, "Surface", "Wood");
	audio.SetGameSync(AudioManager::GameSyncType::Trigger, "Thunder", "ignored");
	EXPECT_EQ(Recording().Lines(), (std::vector<std::string>{
	                                   "Post Enemy_Hurt_Play on Emitter -> 1",
	                                   "Post Card_Deal_Play on Audio -> 2",
	                                   "SetState Health = Death",
	                                   "SetRTPC Music_Volume = 55.5",
	                                   "SetSwitch Surface = Wood on Audio",
	                                   "PostTrigger Thunder on Audio",
	                               }));

	Recording().ClearCalls();
	app.Log().Clear();
	audio.SetGameSync(AudioManager::GameSyncType::RTPC, "Music_Volume", "loud");
	EXPECT_TRUE(Recording().Calls().empty());
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 1u);
}

TEST_F(AudioManagerTest, GameplayBanksAndTheBattleSceneSyncs)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>(
	    [](AudioManager &a)
	    {
		    a.AMBBank = "Ambience";
		    a.CombatBank = "Combat";
		    a.gpMusicEventPlay = "Gameplay_Music_Play";
	    });
	audio.currentScene = "Forest Scene 1";
	audio.selectedMap = "Crimson Forest";
	audio.LoadGameplayBanks();
	EXPECT_TRUE(Recording().IsLoaded("Ambience"));
	EXPECT_TRUE(Recording().IsLoaded("Combat"));
	EXPECT_EQ(LastState("Map"), "Crimson_Forest");
	EXPECT_EQ(LastState("Screen"), "Gameplay");
	EXPECT_EQ(LastState("FightType"), "Normal");
	EXPECT_TRUE(audio.gpMusicEventActive);
	EXPECT_EQ(app.Log().CountContaining("Loading soundbank: Combat succeeded!"), 1u);

	// The run's own name of the third act is not a region: "Map" stays as it was.
	Recording().ClearCalls();
	audio.SetupGameSyncs("Forest Scene 1", "Oni no Tani");
	EXPECT_EQ(LastState("Map"), "");
	EXPECT_EQ(LastState("FightType"), "Normal");
	// A node screen holds the music: neither the region nor the node step applies.
	Recording().ClearCalls();
	audio.isRestMapActive = true;
	audio.SetupGameSyncs("Forest Scene 1", "Tani Town");
	EXPECT_EQ(LastState("Map"), "");
	EXPECT_EQ(LastState("FightType"), "");

	audio.UnLoadGameplayBanks();
	EXPECT_FALSE(Recording().IsLoaded("Ambience"));
	EXPECT_FALSE(Recording().IsLoaded("Combat"));
}

TEST_F(AudioManagerTest, BattleSyncFollowsTheMapNode)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	struct Case
	{
		const char *node;
		const char *progress;
		const char *fightType;
	};
	for (const Case &c :
	     {Case{"ID17", "Start", "Normal"}, Case{"ID28", "Mid", "Normal"}, Case{"ID215", "Mid", "Normal"},
	      Case{"ID216", "Final", "Boss"}, Case{"END", "Final", "Boss"}, Case{"Endless", "Final", "Boss"}})
	{
		SCOPED_TRACE(c.node);
		SessionManager::singleton().currentMapPoint = c.node;
		audio.SetBattleGameSync();
		EXPECT_EQ(LastState("Progress"), c.progress);
		EXPECT_EQ(LastState("FightType"), c.fightType);
	}
}

TEST_F(AudioManagerTest, RendersTheAudioEveryFrame)
{
	Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	const int before = Recording().RenderedFrames();
	app.Step(3);
	EXPECT_EQ(Recording().RenderedFrames() - before, 3);
}
