/*
 * Checks the small components around the audio manager: the button proxies that forward a named
 * event, the component that restarts the music, the sound controller that survives scene changes,
 * and the loader of the start-up banks. A call goes into a component, from there to the manager or
 * an audio source, and is read back from the recording, the source's fields or the stored profile.
 * One table of proxy operations serves two tests, the first for what is posted and the last for
 * whether the shipped banks contain it. That last test uses the shipped content, while the
 * fixture's tests work on a temporary resource root.
 */
#include "audio/AudioCalls.h"
#include "audio/AudioDDoL.h"
#include "audio/AudioEngineInitializer.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerReference.h"
#include "audio/AudioVOManager.h"
#include "audio/GameplayMusic.h"
#include "audio/SoundController.h"
#include "engine/AudioBank.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::CallLines;
using Rivo::Testing::PostsOf;
using Rivo::Testing::Recording;
using Lines = std::vector<std::string>;

namespace
{

class AudioProxiesTest : public ::testing::Test
{
protected:
	// Stands before the app so that it is built first and destroyed last. The app thus finds the
	// temporary root from its start to its end.
	Rivo::Testing::TempResourceRoot root;
	Engine::HeadlessApp app;
};

// Pairs an operation with the event it must post. A member pointer lets one loop run them on the
// same proxy.
struct ProxyCase
{
	void (AudioManagerReference::*post)();
	const char *event;
};

// An operation added to the proxy needs a row here. It is then checked both for its post and for
// an authored event of that name.
const std::vector<ProxyCase> PROXY_CASES = {
    {&AudioManagerReference::PostHighlightSFX, "General_Highlight_Play"},
    {&AudioManagerReference::PostAltHighlightSFX, "Character_Selection_Highlight_Play"},
    {&AudioManagerReference::PostConfirmSFX, "General_Confirm_Play"},
    {&AudioManagerReference::PostBackSFX, "General_Back_Play"},
    {&AudioManagerReference::PostScrollSFX, "General_Scroll_Play"},
    {&AudioManagerReference::PostScrollReleaseSFX, "General_Scroll_Release_Play"},
    {&AudioManagerReference::PostSelectSFX, "General_Select_Play"},
    {&AudioManagerReference::PostMapOpenSFXX, "World_Map_PopUp_Play"},
    {&AudioManagerReference::PostShopSelectSFX, "SFX_UI_Shop_Item_Select_Play"},
    {&AudioManagerReference::PostShopBuySFX, "SFX_UI_Shop_Item_Buy_Play"},
    {&AudioManagerReference::PostHighlightCardSFX, "Card_Hover_Play"},
    {&AudioManagerReference::PostConfirmCardSFX, "Card_Select_Play"},
    {&AudioManagerReference::PostGoldRewardSFX, "Rewards_Chosen_Gold_Play"},
    {&AudioManagerReference::PostCardRewardSFX, "Rewards_Chosen_Card_Play"},
    {&AudioManagerReference::PostRelicRewardSFX, "Rewards_Chosen_Relic_Play"},
};

} // namespace

TEST_F(AudioProxiesTest, EachProxyOperationPostsItsEventOnTheProxysObject)
{
	// Made before the proxy, so the proxy finds this manager and does not create one.
	Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	AudioManagerReference &proxy = Engine::GameObject::Create("Button").AddComponent<AudioManagerReference>();
	for (const ProxyCase &c : PROXY_CASES)
	{
		SCOPED_TRACE(c.event);
		Recording().ClearCalls();
		(proxy.*c.post)();
		// The whole recording is compared, so an operation that posts twice fails too. The event
		// sounds on the button's object, unlike PostUIEvent, which uses the manager's object while
		// there is one.
		EXPECT_EQ(CallLines(), (Lines{std::string("Post ") + c.event + " on Button"}));
	}
}

TEST_F(AudioProxiesTest, AProxyWithoutAManagerMakesOneAndPostsThroughIt)
{
	AudioManagerReference &proxy = Engine::GameObject::Create("Button").AddComponent<AudioManagerReference>();
	// No frame has passed, so the proxy has to look for its manager, and create it, while it is
	// being added.
	EXPECT_EQ(app.Log().CountContaining("No instance of AudioManager found in the scene."), 1u);
	// Stops the test here if the reference is empty, since the lines below go through it.
	ASSERT_TRUE(proxy.audioManager);
	EXPECT_EQ(proxy.audioManager.Get(), &AudioManager::AM());

	Recording().ClearCalls();
	proxy.PostUIEvent("General_Confirm_Play");
	proxy.PostUIEvent("");
	EXPECT_EQ(CallLines(), (Lines{"Post General_Confirm_Play on AudioManager"}));

	// The manager gone: the proxy posts on its own object.
	Engine::DestroyImmediate(proxy.audioManager->GetGameObject());
	Recording().ClearCalls();
	proxy.PostUIEvent("General_Back_Play");
	EXPECT_EQ(CallLines(), (Lines{"Post General_Back_Play on Button"}));
}

TEST_F(AudioProxiesTest, GameplayMusicRestartsTheMusicWhenItsSceneStarts)
{
	Engine::GameObject::Create("Audio").AddComponent<AudioManager>();
	Engine::GameObject::Create("Music").AddComponent<GameplayMusic>(
	    [](GameplayMusic &m)
	    {
		    m.gpMusicEventPlay = "Music_Gameplay_Play";
		    m.gpMusicEventStop = "Music_Gameplay_Stop";
	    });
	// Empty references post nothing.
	Engine::GameObject::Create("Bare music").AddComponent<GameplayMusic>();
	// Cleared after both components were added and before the first frame. The expected posts
	// therefore have to come from that frame and not from the adding.
	Recording().ClearCalls();
	app.Step();
	// The stop comes first, so music still playing from an earlier scene does not run beside the
	// new one. Both go to the manager's object although the component sits on "Music".
	EXPECT_EQ(CallLines(), (Lines{"Post Music_Gameplay_Stop on Audio", "Post Music_Gameplay_Play on Audio"}));
	app.Step();
	EXPECT_EQ(PostsOf("Music_Gameplay_Play"), 1);
}

TEST_F(AudioProxiesTest, TheEmptyAudioComponentsDoNothing)
{
	Engine::GameObject &object = Engine::GameObject::Create("Audio set-up");
	object.AddComponent<AudioDDoL>();
	object.AddComponent<AudioVOManager>();
	// Two frames, so that work done at a component's start and work done per frame would both show
	// up.
	app.Step(2);
	EXPECT_TRUE(Recording().CallsOf("Post").empty());
}

TEST_F(AudioProxiesTest, TheFirstSoundControllerLastsAndRegistersInTheRunState)
{
	Engine::SceneManager::RegisterScene(
	    "Sound scene", [] { Engine::GameObject::Create("Sound").AddComponent<SoundController>(); });
	Engine::SceneManager::RegisterScene(
	    "Other sound scene",
	    [] { Engine::GameObject::Create("Sound again").AddComponent<SoundController>(); });
	// The source keeps a pointer to this clip, which is compared further down, so the clip has to
	// live as long as the test uses the source.
	const Engine::AudioClip clip;

	Engine::SceneManager::LoadSceneNow("Sound scene");
	SoundController *first = SoundController::instance.Get();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(SessionManager::singleton().soundController.Get(), first);
	ASSERT_TRUE(first->audioSource);
	// The object had no audio source, so the controller added one and set it to loop.
	EXPECT_TRUE(first->audioSource->loop);
	// Clip, volume and mute are changed before the second scene is loaded, so that the checks
	// afterwards can tell the surviving source from a fresh one with default values.
	first->PlaySound(&clip);
	first->ChangeVolume(0.25f);
	first->ToggleMute();

	Engine::SceneManager::LoadSceneNow("Other sound scene");
	// Gives the removal of the second scene's controller a frame to finish before the controllers
	// are counted.
	app.Step();
	EXPECT_EQ(SoundController::instance.Get(), first);
	EXPECT_EQ(SessionManager::singleton().soundController.Get(), first);
	EXPECT_EQ(Engine::GameObject::FindAll<SoundController>().size(), 1u);
	Engine::AudioSource &source = *first->audioSource;
	EXPECT_EQ(source.clip, &clip);
	EXPECT_TRUE(source.isPlaying());
	EXPECT_TRUE(source.mute);
	EXPECT_FLOAT_EQ(source.volume, 0.25f);

	first->StopSound();
	EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioProxiesTest, MuteShowsTheIconAndIsStoredInTheProfileEachTime)
{
	Engine::GameObject &object = Engine::GameObject::Create("Sound");
	// Added before the controller, which looks for a source on its own object and takes this one.
	Engine::AudioSource &own = object.AddComponent<Engine::AudioSource>();
	SoundController &sound = object.AddComponent<SoundController>();
	EXPECT_EQ(sound.audioSource.Get(), &own); // the object's own source, none added
	Engine::Image &icon = Engine::GameObject::Create("Sound icon").AddComponent<Engine::Image>();
	sound.sound = icon;

	app.Log().Clear();
	sound.ToggleMute();
	EXPECT_TRUE(own.mute);
	EXPECT_FALSE(icon.enabled());
	// The profile is loaded again instead of looking at the source, which proves that the toggle
	// wrote the new value.
	EXPECT_TRUE(GameSessionInfo::LoadData().mute);
	sound.ToggleMute();
	EXPECT_FALSE(own.mute);
	EXPECT_TRUE(icon.enabled());
	EXPECT_FALSE(GameSessionInfo::LoadData().mute);
	// One entry for each of the two toggles, so switching the sound back on is saved as well.
	EXPECT_EQ(app.Log().CountContaining("Saving file from: gameData"), 2u);

	// Without an icon (no HUD yet) the mute still changes and is stored.
	sound.sound.Reset();
	sound.ToggleMute();
	EXPECT_TRUE(GameSessionInfo::LoadData().mute);
}

TEST_F(AudioProxiesTest, TheInitializerLoadsTheStartUpBanksOnly)
{
	// Writes a small bank file into the temporary root. Its flag alone decides whether the
	// initializer picks the bank up.
	const auto bank = [&](const char *name, bool atStart)
	{
		root.Write(std::string("Audio/Banks/") + name + ".json",
		           std::string(R"({"type": "AudioBank", "name": ")") + name + R"(", "loadAtStart": )" +
		               (atStart ? "true" : "false") + "}");
	};
	bank("Title", true);
	bank("Interface", true);
	bank("Combat", false);
	bank("Broken", true);
	// Has to be arranged before the initializer is added, because the loading happens during the
	// adding.
	Recording().FailBank("Broken");
	Engine::LogCapture quiet(true);
	Engine::GameObject::Create("Audio engine").AddComponent<AudioEngineInitializer>();
	// The banks come in the order of their names and not in the order they were written. "Broken"
	// fails first and the other two are still loaded, while "Combat" is absent because its flag is
	// false.
	EXPECT_EQ(CallLines(), (Lines{"LoadBank Broken -> 0", "LoadBank Interface -> 1", "LoadBank Title -> 1"}));
	EXPECT_EQ(app.Log().CountContaining("Loading soundbank: Broken failed!"), 1u);
	EXPECT_FALSE(Recording().IsLoaded("Combat"));
}

// Against the shipped banks: every name the manager and the proxies post or load is authored.
TEST(AudioProjectNames, EveryReferenceNamesAnAuthoredBankOrEvent)
{
	Engine::HeadlessApp app;
	Engine::GameObject &object = Engine::GameObject::Create("Audio");
	AudioManager &audio = object.AddComponent<AudioManager>([](AudioManager &a) { a.AssignProjectNames(); });

	std::set<std::string> events;
	std::set<std::string> startUpBanks;
	for (const char *name : {"Title", "Interface", "Acts", "Ambience", "Combat"})
	{
		const Engine::AudioBank *bank =
		    Engine::Resources::Load<Engine::AudioBank>(std::string("Audio/Banks/") + name);
		// Ends the test at a bank that cannot be found, with its name in the message, because its
		// events are read right below.
		ASSERT_NE(bank, nullptr) << name;
		for (const auto &[event, definition] : bank->events)
			events.insert(event);
		if (bank->loadAtStart)
			startUpBanks.insert(name);
	}
	// Compared as whole sets: a start-up bank too many fails just like one that is missing. The
	// manager's names have to agree with the flags in the files.
	EXPECT_EQ(startUpBanks, (std::set<std::string>{audio.mainMenuBank, audio.uIBank, audio.actsBank}));
	EXPECT_EQ(AudioEngineInitializer::LoadStartUpBanks(), 3);
	for (const std::string *bank : {&audio.AMBBank, &audio.CombatBank})
		EXPECT_EQ(startUpBanks.count(*bank), 0u) << *bank;

	// The names are taken by address, so the manager's own strings are read. A reference left
	// empty is found in no bank and fails here, with the quotation marks making the empty name
	// visible.
	for (const std::string *event :
	     {&audio.musicEventPause, &audio.musicEventResume, &audio.gpMusicEventPlay, &audio.gpMusicEventStop,
	      &audio.popUpMap, &audio.popUpMainMenuMap, &audio.confirmUI, &audio.travelHighlightMap,
	      &audio.teleportMap, &audio.crimsonForestAmb, &audio.rottenSwampAmb, &audio.oniNoTaniAmb,
	      &audio.zenDesertAmb, &audio.kurohosiCastleAmb, &audio.battleMap_Zoom, &audio.battleMap_BegainBattle,
	      &audio.Stop_ALL_SFX})
		EXPECT_EQ(events.count(*event), 1u) << "\"" << *event << "\"";
	for (const ProxyCase &c : PROXY_CASES)
		EXPECT_EQ(events.count(c.event), 1u) << c.event;
}
