// The focus watcher on the run state's persistent object, in the whole game on a pinned clock: an
// absence of more than five minutes sends the game back to the title, from the title or a battle,
// also when the time went away in an earlier launch.
#include "support/RunLaunch.h"
#include "support/TempPath.h"

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "shell/AutoCloseOnInactive.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

const Engine::DateTime AWAY = *Engine::DateTime::Parse("2026-12-27 08:00:00");

void PinClock(std::int64_t secondsAfterAway)
{
	const Engine::DateTime now = Engine::DateTime::FromSeconds(AWAY.ToSeconds() + secondsAfterAway);
	Engine::Clock::SetLocalNowSource([now] { return now; });
}

int TitleLoads(const std::vector<std::string> &scenes)
{
	return static_cast<int>(std::count(scenes.begin(), scenes.end(), "load Main"));
}

struct ClockReset
{
	~ClockReset() { Engine::Clock::SetLocalNowSource(nullptr); }
};

} // namespace

TEST(AutoCloseOnInactive, AbsenceLengthsAndStoredTexts)
{
	struct Case
	{
		const char *name;
		std::string stored;
		std::int64_t nowAfterAway;
		bool over;
	};
	const Case cases[] = {
	    {"exactly five minutes", AWAY.ToString(), 300, false},
	    {"five minutes and a second", AWAY.ToString(), 301, true},
	    {"a day", AWAY.ToString(), 86400, true},
	    {"a time in the future", AWAY.ToString(), -60, false},
	    {"unparsable", "yesterday", 3600, false},
	    {"empty", "", 3600, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(AutoCloseOnInactive::IsAbsenceOver(
		              c.stored, Engine::DateTime::FromSeconds(AWAY.ToSeconds() + c.nowAfterAway)),
		          c.over);
	}
}

TEST(AutoCloseOnInactive, ALongAbsenceReturnsToTheTitleOncePerAbsence)
{
	ClockReset reset;
	std::vector<std::string> scenes;
	const TempFolder folder("rivo-focus");
	RunLaunch game(folder.Path(), scenes);
	ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Main"); }, 5));
	game.RunFor(0.5f);
	Engine::World &world = game.App().GetWorld();

	// On the title: five minutes exactly do nothing, a second more returns to the title.
	PinClock(0);
	world.NotifyFocus(false);
	EXPECT_EQ(Engine::PlayerPrefs::GetString("LastFocusTime"), AWAY.ToString());
	PinClock(300);
	int before = TitleLoads(scenes);
	world.NotifyFocus(true);
	game.RunFor(0.5f);
	EXPECT_EQ(TitleLoads(scenes), before);

	PinClock(0);
	world.NotifyPause(true);
	PinClock(301);
	before = TitleLoads(scenes);
	// Both streams report the one return: the pause's end and the focus gain.
	world.NotifyPause(false);
	world.NotifyFocus(true);
	game.RunFor(1);
	EXPECT_EQ(TitleLoads(scenes), before + 1);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Main"));

	// From a battle: the battle's own return leaves the title alone on screen.
	game.NewGame("The Accursed");
	ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 3));
	game.EnterRegion("Crimson Forest");
	ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Forest Scene 1"); }, 5));
	game.RunFor(1);
	PinClock(1000);
	world.NotifyFocus(false);
	PinClock(1000 + 400);
	world.NotifyFocus(true);
	ASSERT_TRUE(game.RunUntil(
	    [] { return Engine::SceneManager::IsSceneLoaded("Main") && !Engine::SceneManager::IsSceneLoaded("Forest Scene 1"); },
	    8));
	game.RunFor(1);
	EXPECT_EQ(Engine::SceneManager::LoadedScenes().size(), 1u);
}

TEST(AutoCloseOnInactive, ATimeStoredInAnEarlierLaunchCounts)
{
	ClockReset reset;
	const TempFolder temp("rivo-focus-launches");
	const std::filesystem::path &folder = temp.Path();
	std::vector<std::string> scenes;
	{
		RunLaunch first(folder, scenes);
		ASSERT_TRUE(first.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Main"); }, 5));
		PinClock(0);
		first.App().GetWorld().NotifyFocus(false);
	}
	scenes.clear();
	RunLaunch second(folder, scenes);
	ASSERT_TRUE(second.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Main"); }, 5));
	second.RunFor(0.5f);
	PinClock(600);
	const int before = TitleLoads(scenes);
	second.App().GetWorld().NotifyFocus(true);
	second.RunFor(1);
	EXPECT_EQ(TitleLoads(scenes), before + 1);
}
