/*
 * Drives the audio manager inside a headless engine and compares what it asks of the sound engine
 * with lists of recorded calls. A typical test builds a manager, brings the run state and the
 * flags into place, clears the recording, then calls the manager or loads a scene. Three pieces of
 * state meet here: the manager's flags, the run singleton that supplies act and map point, and the
 * recording that the expectations read. Order matters: a call made before the clearing is lost to
 * the expectations, and a manager added while another one lives removes itself.
 */
#include "audio/AudioManager.h"
#include "audio/AudioCalls.h"
#include "engine/Audio.h"
#include "engine/AudioEmitter.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "run/SessionManager.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace Rivo;
using Rivo::Testing::CallLines;
using Rivo::Testing::LastState;
using Rivo::Testing::PostsOf;
using Rivo::Testing::Recording;
using Lines = std::vector<std::string>;

namespace
{

// The audio tests run without the shipped content (the run state reads the tuning asset).
class AudioManagerTest : public ::testing::Test
{
protected:
	// A scene's manager, with the names the sound banks author, on the object "Audio".
	AudioManager &SceneManagerOfAudio()
	{
		// Tests that expect posts through the manager's own references take their manager from
		// here. A manager added without this callback has empty references, which is enough where
		// a test passes the event names itself or looks at states and parameters.
		return Engine::GameObject::Create("Audio").AddComponent<AudioManager>([](AudioManager &a)
		                                                                      { a.AssignProjectNames(); });
	}

	// Declared before the app on purpose: members are built in this order and destroyed in
	// reverse, so the temporary root exists before the app starts and is still there while the app
	// shuts down.
	Rivo::Testing::TempResourceRoot root;
	Engine::HeadlessApp app;
};

} // namespace

TEST_F(AudioManagerTest, FoundOrCreatedAndNeverTwo)
{
	// With no manager in the scene, the first request creates one on an object of its own and logs
	// that once. The second request further down has to return the same address instead of
	// creating another.
	AudioManager &made = AudioManager::AM();
	EXPECT_EQ(app.Log().CountContaining("No instance of AudioManager found in the scene."), 1u);
	EXPECT_EQ(made.GetGameObject().name, "AudioManager");
	EXPECT_EQ(&AudioManager::AM(), &made);
	// A bare manager knows no names: its references post nothing.
	EXPECT_TRUE(made.gpMusicEventPlay.empty());
	EXPECT_TRUE(made.AMBBank.empty());

	// A second manager removes itself; the first keeps serving.
	Engine::GameObject &second = Engine::GameObject::Create("Second");
	// The object is asked for its life without a frame in between, so the duplicate has to go
	// while it is being added, together with the object that carries it.
	second.AddComponent<AudioManager>();
	EXPECT_FALSE(second.IsAlive());
	EXPECT_EQ(&AudioManager::AM(), &made);

	// Once the manager is gone, the next one is found in the scene.
	Engine::Destroy(made.GetGameObject());
	// The frame lets a removal that waits for the end of the frame finish. If the old manager were
	// still registered, the one added next would count as the duplicate and remove itself.
	app.Step();
	AudioManager &found = Engine::GameObject::Create("Later").AddComponent<AudioManager>();
	EXPECT_EQ(&AudioManager::AM(), &found);
}

TEST_F(AudioManagerTest, PostsEventsAndSetsGameSyncsThroughTheAudioEngine)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	Engine::GameObject &emitter = Engine::GameObject::Create("Emitter");
	Recording().ClearCalls();
	// The number behind the arrow rises by one with each post, 1 and then 2. The empty name
	// further down takes neither a line nor a number. A post at a location names the given object,
	// a 2D post the manager's own.
	audio.PostEventAtLocation("Enemy_Hurt_Play", emitter);
	audio.PostEvent2D("Card_Deal_Play");
	audio.PostEvent2D(""); // an empty reference plays nothing
	audio.SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
	// The parameter arrives as text and is read as a number for this kind, so "55.5" reaches the
	// engine as 55.5. States and parameters are set without an object, while the switch and the
	// trigger below act on the manager's object. A trigger has a name only, and its second
	// argument leaves no trace.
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

	// A parameter that is no number ends the caller's operation and sets nothing.
	Recording().ClearCalls();
	// The text has to be read before the engine is called. If the order were reversed, the
	// recording would hold a call although the caller got an exception.
	EXPECT_THROW(audio.SetGameSync(AudioManager::GameSyncType::RTPC, "Music_Volume", "loud"),
	             std::invalid_argument);
	EXPECT_TRUE(Recording().Calls().empty());
}

TEST_F(AudioManagerTest, AFaultyParameterFromABoundControlIsReportedAndTheFrameGoesOn)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	Engine::Toggle &toggle = Engine::GameObject::Create("Toggle").AddComponent<Engine::Toggle>();
	// The same fault now happens inside an event handler. "1,5" is chosen because it starts with a
	// digit: a reader that stops at the first foreign character would accept it as 1, so the
	// expected error shows that the whole text has to be a number.
	toggle.onValueChanged.Subscribe(
	    [&](bool) { audio.SetGameSync(AudioManager::GameSyncType::RTPC, "Low_Pass_Filter", "1,5"); });
	app.Log().Clear();
	Engine::LogCapture quiet(true);
	// The handler's exception must not leave this call, or the test would end here. It shows up as
	// one log entry instead, and no parameter is set.
	toggle.Set(true);
	EXPECT_EQ(app.Log().CountContaining("must be a float"), 1u);
	EXPECT_TRUE(Recording().CallsOf("SetRTPC").empty());
	const int frames = Recording().RenderedFrames();
	app.Step();
	EXPECT_EQ(Recording().RenderedFrames(), frames + 1);
}

TEST_F(AudioManagerTest, EachSceneAppliesItsSyncSet)
{
	// One row is one call of SetupGameSyncs on a fresh manager. The callback puts flags or run
	// state into place first, and the list is the complete sequence expected, so an additional
	// call or a changed order fails the row.
	struct Case
	{
		const char *scene;
		const char *act;
		std::function<void(AudioManager &)> before;
		Lines calls;
	};
	const auto none = [](AudioManager &) {};
	// The five states that the title and the act screen have in common. They differ in the
	// low-pass value sent before these and in the posts that follow.
	const Lines menu = {"SetState Health = Alive", "SetState Screen = MainMenu", "SetState Map = None",
	                    "SetState FightType = Idle", "SetState Encounter_Type = GameplayMap"};
	// Puts the low-pass line in front, then the shared states, then what the scene adds. For the
	// act screen with its pop-up that makes 1 + 5 + 1 = 7 lines.
	const auto menuWith = [&](const char *lowPass, Lines after)
	{
		Lines lines = {std::string("SetRTPC Low_Pass_Filter = ") + lowPass};
		lines.insert(lines.end(), menu.begin(), menu.end());
		lines.insert(lines.end(), after.begin(), after.end());
		return lines;
	};
	// The battle scene's opening, sent whatever the act is called. Its last line starts the music,
	// and the region and node steps come after it.
	const Lines battleStart = {"SetRTPC Low_Pass_Filter = 0", "SetState Health = Alive",
	                           "SetState Screen = Gameplay", "SetState Progress = Start",
	                           "Post Music_Gameplay_Play on Audio"};
	const auto battleWith = [&](Lines after)
	{
		Lines lines = battleStart;
		lines.insert(lines.end(), after.begin(), after.end());
		return lines;
	};
	// Expected while the run has no map point. This is a different step from SetBattleGameSync,
	// which answers an empty map point with Final and Boss.
	const Lines nodeStep = {"SetState Progress = Start", "SetState FightType = Normal"};
	// Writes to the run singleton, not to the manager it is handed. The returned callback keeps
	// the bare pointer, which is fine for string literals because they last for the whole program.
	const auto withNode = [](const char *node)
	{ return [node](AudioManager &) { SessionManager::singleton().currentMapPoint = node; }; };

	// The state's spelling cannot be derived from the act's: "Tani Town" leads to Oni_No_Tani and
	// "Zevozeze Razado" to Kurohsi_Castle. A region without a map point gives 5 + 1 + 2 = 8 lines.
	// On the map scene the resume is posted even if nothing was paused, unless a battle is being
	// selected.
	const std::vector<Case> cases = {
	    {"Main", "", none, menuWith("0", {})},
	    {"Main", "", [](AudioManager &a) { a.gpMusicEventActive = true; },
	     menuWith("0", {"Post Music_Gameplay_Stop on Audio"})},
	    {"Acts", "", none, menuWith("1", {"Post Acts_PopUp_Play on Audio"})},
	    {"Acts", "", [](AudioManager &a) { a.MMMapSFXPlay = false; }, menuWith("1", {})},
	    {"Upgrades", "", none, {"SetState Screen = Gameplay", "SetState Map = Shop"}},
	    {"Shop", "", none, {"SetState Screen = Gameplay", "SetState Map = Shop"}},
	    {"shop", "", none, {}}, // the names are compared exactly
	    {"Rewards", "", none, {}},
	    {"Map Copy",
	     "",
	     none,
	     {"SetState Health = Alive", "SetState Screen = Gameplay", "Post Music_Resume on Audio"}},
	    {"Map Copy",
	     "",
	     [](AudioManager &a) { a.musicEventPaused = true; },
	     {"SetState Health = Alive", "SetState Screen = Gameplay", "Post Music_Resume on Audio"}},
	    {"Map Copy",
	     "",
	     [](AudioManager &) { SessionManager::singleton().selectingBattle = true; },
	     {"SetState Health = Alive", "SetState Screen = Gameplay", "Post Music_Pause on Audio",
	      "Post Map_PopUp_Play on Audio"}},
	    {"Forest Scene 1", "Crimson Forest", none,
	     battleWith({"SetState Map = Crimson_Forest", nodeStep[0], nodeStep[1]})},
	    {"Forest Scene 1", "Rotten swamp", none,
	     battleWith({"SetState Map = Rotten_Swamp", nodeStep[0], nodeStep[1]})},
	    {"Forest Scene 1", "Tani Town", none,
	     battleWith({"SetState Map = Oni_No_Tani", nodeStep[0], nodeStep[1]})},
	    {"Forest Scene 1", "Zen desert", none,
	     battleWith({"SetState Map = Zen_Desert", nodeStep[0], nodeStep[1]})},
	    {"Forest Scene 1", "Zevozeze Razado", none,
	     battleWith({"SetState Map = Kurohsi_Castle", nodeStep[0], nodeStep[1]})},
	    // The run's own name of the third act and the tutorial's are no regions: "Map" stays.
	    {"Forest Scene 1", "Oni no Tani", none, battleWith(nodeStep)},
	    {"Forest Scene 1", "Tutorial", none, battleWith(nodeStep)},
	    {"Forest Scene 1", "", none, battleWith(nodeStep)},
	    // A node under way: no node step.
	    {"Forest Scene 1", "Zen desert", withNode("ID13"), battleWith({"SetState Map = Zen_Desert"})},
	    {"Forest Scene 1", "Oni no Tani", withNode("ID13"), battleStart},
	    // A node screen holds the music: a region skips both steps; another name still gets the node step.
	    {"Forest Scene 1", "Crimson Forest", [](AudioManager &a) { a.isTreasureMapActive = true; },
	     battleStart},
	    {"Forest Scene 1", "Oni no Tani", [](AudioManager &a) { a.isUnknownMapActive = true; },
	     battleWith(nodeStep)},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::string(c.scene) + " / " + c.act);
		// The run state outlives a row, so both fields are put back first. Without this, "ID13"
		// from one row would still suppress the node step in the rows after it.
		SessionManager &run = SessionManager::singleton();
		run.currentMapPoint.clear();
		run.selectingBattle = false;
		AudioManager &audio = SceneManagerOfAudio();
		// Has to come before the clearing, so that nothing done while preparing the row ends up in
		// the compared list.
		c.before(audio);
		Recording().ClearCalls();
		audio.SetupGameSyncs(c.scene, c.act);
		EXPECT_EQ(CallLines(), c.calls);
		// Removed at once rather than at the end of a frame, because the next row adds its own
		// manager without stepping the app and that one would otherwise remove itself as a
		// duplicate.
		Engine::DestroyImmediate(audio.GetGameObject());
	}
}

TEST_F(AudioManagerTest, SyncFlagsCarryFromSceneToScene)
{
	AudioManager &audio = SceneManagerOfAudio();
	SessionManager &run = SessionManager::singleton();

	// The act screen's pop-up plays once per visit of the title.
	for (const char *scene : {"Acts", "Acts", "Main", "Acts", "Acts"})
		audio.SetupGameSyncs(scene, "");
	// Through the list above: the first "Acts" plays the pop-up, the second stays silent, "Main"
	// arms it again, the third "Acts" plays it and the last is silent, which makes 2.
	EXPECT_EQ(PostsOf("Acts_PopUp_Play"), 2);

	// The battle scene starts the music; the menu stops it once.
	audio.SetupGameSyncs("Forest Scene 1", "Crimson Forest");
	EXPECT_TRUE(audio.gpMusicEventActive);
	// Stops the music and clears the flag. The act screen right after it finds the flag cleared
	// and adds no second stop.
	audio.SetupGameSyncs("Main", "");
	audio.SetupGameSyncs("Acts", "");
	EXPECT_EQ(PostsOf("Music_Gameplay_Stop"), 1);
	EXPECT_FALSE(audio.gpMusicEventActive);

	// The map pauses the music while a node is chosen, and the next map scene load resumes it.
	run.selectingBattle = true;
	audio.SetupGameSyncs("Map Copy", "Crimson Forest");
	EXPECT_TRUE(audio.musicEventPaused);
	// The run is still selecting a battle, yet this call resumes: a music already paused takes
	// precedence over selectingBattle. The pop-up belongs to the pausing branch, so its count
	// stays at 1.
	audio.SetupGameSyncs("Map Copy", "Crimson Forest");
	EXPECT_FALSE(audio.musicEventPaused);
	EXPECT_EQ(PostsOf("Music_Pause"), 1);
	EXPECT_EQ(PostsOf("Music_Resume"), 1);
	EXPECT_EQ(PostsOf("Map_PopUp_Play"), 1);
}

TEST_F(AudioManagerTest, EveryLoadedSceneRederivesTheSyncsFromTheRunsAct)
{
	Engine::SceneManager::RegisterScene("Main", [] {});
	// A scene that brings its own manager: it removes itself and the first keeps its flags.
	Engine::SceneManager::RegisterScene(
	    "Acts", [] { Engine::GameObject::Create("Scene audio").AddComponent<AudioManager>(); });
	Engine::SceneManager::RegisterScene("Forest Scene 1", [] {});
	AudioManager &audio = SceneManagerOfAudio();
	// Without this the first load would take the manager away with its scene, and the flags
	// compared across the loads would be gone.
	Engine::DontDestroyOnLoad(audio.GetGameObject());
	SessionManager::singleton().actName = "Zen desert";

	Recording().ClearCalls();
	// The load takes effect within the call, so scene name, act and states can be checked without
	// stepping a frame. The act comes from the run's actName.
	Engine::SceneManager::LoadSceneNow("Main");
	EXPECT_EQ(audio.currentScene, "Main");
	EXPECT_EQ(audio.selectedMap, "Zen desert");
	EXPECT_EQ(LastState("Screen"), "MainMenu");

	// Loaded twice so that two further managers appear and vanish. The single pop-up shows that
	// the flag of the first manager survived both loads.
	Engine::SceneManager::LoadSceneNow("Acts");
	Engine::SceneManager::LoadSceneNow("Acts");
	EXPECT_EQ(&AudioManager::AM(), &audio);
	EXPECT_EQ(PostsOf("Acts_PopUp_Play"), 1);
	// One sync set per load: the removed managers never listened.
	EXPECT_EQ(Recording().CallsOf("SetRTPC").size(), 3u);

	Engine::SceneManager::LoadSceneNow("Forest Scene 1");
	EXPECT_EQ(audio.currentScene, "Forest Scene 1");
	EXPECT_EQ(LastState("Map"), "Zen_Desert");
	EXPECT_EQ(PostsOf("Music_Gameplay_Play"), 1);

	// A disabled manager no longer follows the scenes.
	audio.SetEnabled(false);
	Recording().ClearCalls();
	Engine::SceneManager::LoadSceneNow("Main");
	EXPECT_TRUE(Recording().Calls().empty());
}

TEST_F(AudioManagerTest, GameplayBanksAndTheBattleSceneSyncs)
{
	AudioManager &audio = SceneManagerOfAudio();
	// No scene is loaded here, so both fields are filled by hand. LoadGameplayBanks reads them to
	// apply the battle scene's syncs after it has dealt with the banks' names.
	audio.currentScene = "Forest Scene 1";
	audio.selectedMap = "Crimson Forest";
	audio.LoadGameplayBanks();
	EXPECT_TRUE(Recording().IsLoaded("Ambience"));
	EXPECT_TRUE(Recording().IsLoaded("Combat"));
	EXPECT_FALSE(Recording().IsLoaded("Title"));
	EXPECT_EQ(LastState("Map"), "Crimson_Forest");
	EXPECT_EQ(LastState("Screen"), "Gameplay");
	EXPECT_EQ(LastState("FightType"), "Normal");
	EXPECT_TRUE(audio.gpMusicEventActive);
	// The text is matched literally, with no space between the scene's name and the next label. A
	// change to the wording of the log entry has to be repeated here.
	EXPECT_EQ(app.Log().CountContaining("currentScene: Forest Scene 1selectedMap:Crimson Forest"), 1u);
	EXPECT_EQ(app.Log().CountContaining("Loading soundbank: Combat succeeded!"), 1u);

	// Everything on the sound effects stops first, then both banks go.
	Recording().ClearCalls();
	audio.UnLoadGameplayBanks();
	EXPECT_EQ(CallLines(),
	          (Lines{"Post Stop_ALL_SFX on Audio", "UnloadBank Ambience -> 1", "UnloadBank Combat -> 1"}));
	EXPECT_FALSE(Recording().IsLoaded("Ambience"));
	EXPECT_FALSE(Recording().IsLoaded("Combat"));
	EXPECT_EQ(app.Log().CountContaining("Unloading soundbank: Ambience succeeded!"), 1u);
}

TEST_F(AudioManagerTest, ABankThatFailsIsOnlyReported)
{
	AudioManager &audio = SceneManagerOfAudio();
	// Arranged before the loading. The failure must not keep the second bank from being loaded,
	// which the check on "Combat" covers.
	Recording().FailBank("Ambience");
	audio.LoadGameplayBanks();
	EXPECT_EQ(app.Log().CountContaining("Loading soundbank: Ambience failed!"), 1u);
	EXPECT_TRUE(Recording().IsLoaded("Combat"));
	// Never loaded: unloading it fails too, and the other still goes.
	audio.UnLoadGameplayBanks();
	EXPECT_EQ(app.Log().CountContaining("Unloading soundbank: Ambience failed!"), 1u);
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
	// With the first digit set aside, the rows ask for 0 and 7 (Start), 8 and 15 (Mid) and 16
	// (Final), so they sit on both sides of each change. Names without a number behind that digit,
	// the bare "ID" and the empty text count as the final node.
	for (const Case &c :
	     {Case{"ID00", "Start", "Normal"}, Case{"ID17", "Start", "Normal"}, Case{"ID28", "Mid", "Normal"},
	      Case{"ID215", "Mid", "Normal"}, Case{"ID216", "Final", "Boss"}, Case{"END", "Final", "Boss"},
	      Case{"Endless", "Final", "Boss"}, Case{"ID", "Final", "Boss"}, Case{"", "Final", "Boss"}})
	{
		SCOPED_TRACE(c.node);
		SessionManager::singleton().currentMapPoint = c.node;
		Recording().ClearCalls();
		audio.SetBattleGameSync();
		// Health has to be the first call, whatever the node. The other two states are looked up
		// by their last value, so their order is left open here.
		EXPECT_EQ(Recording().Lines().front(), "SetState Health = Alive");
		EXPECT_EQ(LastState("Progress"), c.progress);
		EXPECT_EQ(LastState("FightType"), c.fightType);
	}
}

TEST_F(AudioManagerTest, TheFinalNodeRestartsTheGameplayMusicOnceUntilTheBattleSceneStartsItAgain)
{
	AudioManager &audio = SceneManagerOfAudio();
	SessionManager::singleton().currentMapPoint = "END";
	audio.SetBattleGameSync(); // not started: nothing to restart
	EXPECT_EQ(PostsOf("Music_Gameplay_Stop"), 0);

	// Starts the music and so sets gpMusicEventActive, the condition for a restart at the final
	// node. The fresh manager above lacked it, which is why its sync posted no stop.
	audio.SetupGameSyncs("Forest Scene 1", "Zen desert");
	Recording().ClearCalls();
	// Runs the battle sync first and sends its own state last. The restart sits between them as a
	// stop followed by a play.
	audio.SetEncounterType("Boss");
	EXPECT_EQ(CallLines(), (Lines{"SetState Health = Alive", "SetState Progress = Final",
	                              "SetState FightType = Boss", "Post Music_Gameplay_Stop on Audio",
	                              "Post Music_Gameplay_Play on Audio", "SetState Encounter_Type = Boss"}));
	// The flag is cleared although the music was started again. That is what limits the restart to
	// one, since the next sync takes the music for not started.
	EXPECT_FALSE(audio.gpMusicEventActive);
	audio.SetEncounterType("Boss");
	EXPECT_EQ(PostsOf("Music_Gameplay_Stop"), 1);

	audio.SetupGameSyncs("Forest Scene 1", "Zen desert");
	audio.SetEncounterType("Boss");
	// The recording was not cleared since the first restart, so this is the sum of both: one
	// before the battle scene ran again and one after it.
	EXPECT_EQ(PostsOf("Music_Gameplay_Stop"), 2);
}

TEST_F(AudioManagerTest, NodeFlagsAndTheLowPassToggle)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	// Goes through the flags by member pointer to show that one of them alone is enough. The check
	// at the top of a round also proves that the reset at the end of the round before reached its
	// flag.
	for (bool AudioManager::*flag : {&AudioManager::isUnknownMapActive, &AudioManager::isShopMapActive,
	                                 &AudioManager::isRestMapActive, &AudioManager::isTreasureMapActive})
	{
		EXPECT_FALSE(audio.IsAnyOtherMapActive());
		audio.*flag = true;
		EXPECT_TRUE(audio.IsAnyOtherMapActive());
		audio.SetMapBooleansToFalse();
	}

	Recording().ClearCalls();
	// The filter starts switched off, so three clicks give on, off, on: 0.5, 0, 0.5.
	audio.OnButtonClickFilters();
	audio.OnButtonClickFilters();
	audio.OnButtonClickFilters();
	EXPECT_EQ(Recording().Lines(), (Lines{"SetRTPC Low_Pass_Filter = 0.5", "SetRTPC Low_Pass_Filter = 0",
	                                      "SetRTPC Low_Pass_Filter = 0.5"}));
	EXPECT_TRUE(audio.lowPassFilterEnabled);
}

TEST_F(AudioManagerTest, VolumeSlidersAndTheMuteToggle)
{
	AudioManager &audio = Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	const auto slider = [](const char *name)
	{
		return &Engine::GameObject::Create(name).AddComponent<Engine::Slider>([](Engine::Slider &s)
		                                                                      { s.maxValue = 100; });
	};
	// The objects' names matter: VolumeSliderChange finds the parameter by them. The brightness
	// slider stands for a name it does not know, and moving it sends nothing.
	Engine::Slider *master = slider("MasterVolumeSlider");
	Engine::Slider *music = slider("MusicVolumeSlider");
	Engine::Slider *sfx = slider("SFXVolumeSlider");
	Engine::Slider *other = slider("BrightnessSlider");
	Engine::Toggle &mute = Engine::GameObject::Create("MuteToggle").AddComponent<Engine::Toggle>();
	// The slider's pointer is captured by value because the loop variable is gone by the time the
	// handler runs. The manager can be captured by reference, as it lasts through the test.
	for (Engine::Slider *s : {master, music, sfx, other})
		s->onValueChanged.Subscribe([&audio, s](float) { audio.VolumeSliderChange(*s); });
	mute.onValueChanged.Subscribe([&](bool) { audio.VolumeToggleChange(mute); });

	Recording().ClearCalls();
	music->Set(42.5f);
	other->Set(10);
	EXPECT_EQ(Recording().Lines(), (Lines{"SetRTPC Music_Volume = 42.5"}));
	EXPECT_FLOAT_EQ(audio.MusicVolumeValue, 42.5f);

	// Muted: the three go to 0, in order; a moved slider is kept and not sent.
	Recording().ClearCalls();
	mute.Set(true);
	EXPECT_TRUE(audio.muteIsEnabled);
	master->Set(80);
	sfx->Set(30);
	EXPECT_EQ(Recording().Lines(),
	          (Lines{"SetRTPC Master_Volume = 0", "SetRTPC Music_Volume = 0", "SetRTPC SFX_Volume = 0"}));
	EXPECT_FLOAT_EQ(audio.MasterVolumeValue, 80);

	// Unmuted: the kept values come back.
	Recording().ClearCalls();
	mute.Set(false);
	EXPECT_FALSE(audio.muteIsEnabled);
	// 42.5 was set before muting, 80 and 30 while muted. Both ways of arriving at a value have to
	// end in the same kept field.
	EXPECT_EQ(Recording().Lines(), (Lines{"SetRTPC Master_Volume = 80", "SetRTPC Music_Volume = 42.5",
	                                      "SetRTPC SFX_Volume = 30"}));
}

TEST_F(AudioManagerTest, StopPauseAndResumeActOnTheManagersObjectWithASineFade)
{
	AudioManager &audio = SceneManagerOfAudio();
	Engine::GameObject &elsewhere = Engine::GameObject::Create("Elsewhere");
	// Two events on the manager's object and one on another, two of them with the same name. A
	// pause, resume or stop has to match both the name and the object.
	audio.PostEvent2D("Music_Gameplay_Play");
	audio.PostEventAtLocation("Music_Gameplay_Play", elsewhere);
	audio.PostEvent2D("Card_Deal_Play");

	audio.PauseEvent("Music_Gameplay_Play", 2);
	// Counts the paused instances among those playing, so 1 means that neither the same event
	// elsewhere nor the other event here was touched.
	const auto paused = [&]
	{
		int count = 0;
		for (const auto &instance : Recording().Playing())
			count += instance.paused ? 1 : 0;
		return count;
	};
	EXPECT_EQ(paused(), 1);
	audio.ResumeEvent("Music_Gameplay_Play", 0);
	EXPECT_EQ(paused(), 0);
	audio.StopEvent("Music_Gameplay_Play", 1);
	EXPECT_EQ(Recording().Playing().size(), 2u); // the other object's and the other event's play on

	// Takes the first recorded call of the kind, which is the only one in this test. If there is
	// none, at() throws and the test fails instead of reading past the end.
	const auto calls = [&](const char *op) { return Recording().CallsOf(op).at(0); };
	// The fade is given in seconds and recorded in milliseconds: 2 becomes 2000.
	EXPECT_EQ(calls("Pause").fadeMs, 2000);
	EXPECT_EQ(calls("Resume").fadeMs, 0);
	EXPECT_EQ(calls("Stop").fadeMs, 1000);
	for (const char *op : {"Pause", "Resume", "Stop"})
	{
		EXPECT_EQ(calls(op).curve, Engine::FadeCurve::Sine);
		EXPECT_EQ(calls(op).emitterName, "Audio");
	}
}

TEST_F(AudioManagerTest, RendersTheAudioEveryFrame)
{
	Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	// Compared as a difference, so frames rendered before this point do not matter.
	const int before = Recording().RenderedFrames();
	app.Step(3);
	EXPECT_EQ(Recording().RenderedFrames() - before, 3);
}

// Each frame of the manager renders the world's engine as it is then (a replacement too), which
// also wakes one the application's pause suspended.
TEST_F(AudioManagerTest, EachFrameRendersTheCurrentEngineAndWakesItAfterAPause)
{
	SceneManagerOfAudio();
	app.Step(3);
	EXPECT_EQ(Recording().RenderedFrames(), 3);
	// Passing null leaves the world with a new recording engine whose count starts at zero. That
	// is why one frame later 1 is expected and not 4.
	Engine::Audio::SetEngine(nullptr);
	app.GetWorld().NotifyPause(true);
	EXPECT_TRUE(Recording().IsSuspended());
	// One ordinary frame has to do both: render the new engine and end the suspension that the
	// pause notice caused.
	app.Step();
	EXPECT_EQ(Recording().RenderedFrames(), 1);
	EXPECT_FALSE(Recording().IsSuspended());
}
