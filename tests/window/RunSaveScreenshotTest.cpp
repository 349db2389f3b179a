/*
 * Plays a run through the first act, closes the game and starts it again on the same folder, to
 * check that the run continues with what it had. The state is compared as one tuple, taken on the
 * act screen in the first launch and again in the second. Pictures are taken at each stop, ending
 * in a battle of the next act.
 */
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/SceneManager.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "support/RunLaunch.h"
#include "support/TempPath.h"
#include "support/ShotGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// What the run carries into the next act.
using Carried = std::tuple<int, int, int, std::size_t, int, int, int, int>;
// The order is fixed by Carried, and the test reads it by position: 0 is health, 2 gold and 4
// enemies slain.
Carried Carry()
{
	const SessionManager &run = SessionManager::singleton();
	return {run.playerHealth, run.playerMaxHealth, run.playerGold, run.sessionDeck.size(), run.enemiesSlain,
	        run.elitesSlain, run.bossesSlain, run.completeNodes};
}

// Acts being loaded is not enough after a battle; the forest scene must also be gone.
bool ActsShown()
{
	return Engine::SceneManager::IsSceneLoaded("Acts") && !Engine::SceneManager::IsSceneLoaded("Forest Scene 1");
}

} // namespace

// After act 1's boss the act checkpoint is written and the act screen shows what the run carries;
// the game quit and started again continues it with the same health, gold, deck and counters.
TEST(RunSaveScreenshot, TheActCheckpointAndTheRunContinuedFromIt)
{
	const std::filesystem::path folder = UniqueTempPath("rivo-run-shots");
	std::vector<std::string> scenes;
	Carried saved;
	std::unique_ptr<Engine::Screenshot> shot;
	{
		RunLaunch game(folder, scenes, [&] { shot = std::make_unique<Engine::Screenshot>(); });
		game.NewGame("The Huntress");
		ASSERT_TRUE(game.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 2));
		Testing::ShootBothShapes(game.App().GetWorld(), "run-new-acts");
		game.EnterRegion("Crimson Forest");
		for (int node = 0; node < 3; ++node)
		{
			ASSERT_TRUE(game.WinBattle()) << node;
			game.TakeReward(0);
		}
		ASSERT_TRUE(game.RunUntil(ActsShown, 3));
		game.RunFor(0.5f);
		saved = Carry();
		EXPECT_TRUE(SessionManager::singleton().bossCheckPoint);
		Testing::ShootBothShapes(game.App().GetWorld(), "run-saved");
		// Emptied inside the scope, while the game is still there; the next launch's hook fills it
		// anew.
		shot.reset();
	}
	{
		RunLaunch game(folder, scenes, [&] { shot = std::make_unique<Engine::Screenshot>(); });
		Testing::ShootBothShapes(game.App().GetWorld(), "run-title-continue");
		game.Tap("CONTINUE");
		ASSERT_TRUE(game.RunUntil(ActsShown, 2));
		game.RunFor(0.5f);
		EXPECT_EQ(Carry(), saved);
		Testing::ShootBothShapes(game.App().GetWorld(), "run-continued");
		game.EnterRegion("Rotten swamp");
		// The pointer is tested first because there may be no battle manager yet while the scene
		// loads.
		ASSERT_TRUE(game.RunUntil([] { return BattleManager::singleton && BattleManager::singleton->battleInitialized; }, 15));
		game.RunFor(6);
		const BattleManager &bm = *BattleManager::singleton;
		EXPECT_EQ(bm.gold, std::get<2>(saved));
		EXPECT_EQ(bm.enemiesSlain, std::get<4>(saved));
		EXPECT_EQ(bm.playerController->health, std::get<0>(saved));
		Testing::ShootBothShapes(game.App().GetWorld(), "run-continued-battle");
		shot.reset();
	}
	// Both launches share this folder, so it is removed only after the second has closed.
	std::filesystem::remove_all(folder);
}
