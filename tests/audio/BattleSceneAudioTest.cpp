#include "audio/AudioCalls.h"
#include "audio/AudioManager.h"
#include "engine/AudioBank.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "support/BattleScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Rivo;
using Rivo::Testing::LastState;
using Rivo::Testing::PostsOf;
using Rivo::Testing::Recording;

// The battle scene with the shipped content: its manager loads the authored banks, and every
// event posted through the first battle is one a loaded bank knows.
TEST(BattleSceneAudio, PlaysThroughTheAuthoredBanks)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Rivo::Testing::BootBattleScene(app);

	for (const char *bank : {"Title", "Interface", "Acts", "Ambience", "Combat"})
		EXPECT_TRUE(Recording().IsLoaded(bank)) << bank;
	EXPECT_EQ(LastState("Screen"), "Gameplay");
	// The scene's load and the banks' load each apply the battle scene's set.
	EXPECT_EQ(PostsOf("Music_Gameplay_Play"), 2);
	EXPECT_TRUE(AudioManager::AM().gpMusicEventActive);

	// The map comes while a node is chosen: the music pauses under its pop-up.
	app.RunFor(4.5f);
	EXPECT_EQ(PostsOf("Map_PopUp_Play"), 1);
	EXPECT_EQ(PostsOf("Music_Pause"), 1);
	app.RunFor(8.0f);
	ASSERT_GT(PostsOf("Card_Deal_Play"), 0);

	std::set<std::string> authored;
	for (const Engine::AudioBank *bank : Engine::Resources::LoadAll<Engine::AudioBank>("Audio/Banks"))
		if (Recording().IsLoaded(bank->name))
			for (const auto &[event, definition] : bank->events)
				authored.insert(event);
	for (const auto &call : Recording().CallsOf("Post"))
	{
		if (!call.name.empty())
		{
			EXPECT_EQ(authored.count(call.name), 1u) << call.name << " on " << call.emitterName;
		}
	}
}
