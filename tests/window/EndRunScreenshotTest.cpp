#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/VictoryScene.h"
#include "shell/UIManager.h"
#include "shell/UIResumeManager.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Rivo;

namespace
{

struct Size
{
	int width, height;
	const char *suffix;
};
const Size SIZES[] = {{1920, 1080, ""}, {1600, 1200, "-4x3"}};

void Shot(Engine::HeadlessApp &app, const Size &size, const std::string &name)
{
	const std::filesystem::path file = Engine::Screenshot::Folder() / (name + size.suffix + ".png");
	ASSERT_TRUE(Engine::Screenshot::Take(app.GetWorld(), file, size.width, size.height)) << file;
	EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

} // namespace

// A death in the first battle of a run that brings the character past 500 experience: the tally's
// rows counting up on the death panel, then the unlock screen with the experience bar.
TEST(EndRunScreenshot, TheDeathPanelTalliesThenShowsTheUnlocks)
{
	for (const Size &size : SIZES)
	{
		SCOPED_TRACE(size.suffix);
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::SaveWithoutRun();
		Engine::Screenshot shot;
		RegisterContentTypes();
		ForestScene1::Register();
		MapCopyPlaceholder::Register();
		SessionManager &run = SessionManager::singleton();
		run.experience = {480, 0};
		app.Boot(ForestScene1::NAME);
		app.RunFor(12);
		BattleManager &bm = *BattleManager::singleton.Get();
		run.gameSaved = true;
		bm.completeNodes = 6;
		bm.enemiesSlain = 10;
		bm.elitesSlain = 1;
		bm.gold = 57;
		ControllerHook &player = *bm.playerController.Get();
		player.health = 0;
		player.HealthCheck(bm);
		app.RunFor(3.0f + 1.0f + 4 * 0.45f);
		Shot(app, size, "death-tally");
		app.RunFor(8);
		EXPECT_TRUE(Engine::IsActiveInHierarchy(bm.userInterface->unlockPanel));
		Shot(app, size, "death-unlocks");
	}
}

// The victory after the final boss: the tally rows sliding in with their glow beside the bar, the
// unlocks of the run with a new corruption level, and the Spanish title.
TEST(EndRunScreenshot, TheVictoryTalliesThenShowsTheUnlocks)
{
	for (const Size &size : SIZES)
		for (const char *language : {"en", "es"})
		{
			SCOPED_TRACE(std::string(size.suffix) + language);
			Engine::HeadlessApp::Options options;
			options.quietLog = true;
			Engine::HeadlessApp app(options);
			Rivo::Testing::SaveWithoutRun();
			Engine::Screenshot shot;
			RegisterContentTypes();
			VictoryScene::Register();
			Engine::Localization::Initialize();
			for (int i = 0; i < 20 && !Engine::Localization::isDone(); ++i)
				app.Step();
			Engine::Localization::SelectLocale(language);
			SessionManager &run = SessionManager::singleton();
			run.selectedCharacter = 2;
			run.lastExperience = 1200;
			run.SoulInfo({10, 8, 2, 1, 1, 31, 2, 20, 5, 198});
			for (const char *relic : {"Relics/Demonic Visage", "Relics/Huntress Starting Relic"})
				run.unlockedRelics.push_back(Engine::Resources::Load<RelicHolder>(relic));
			if (const CardBase *card = Engine::Resources::Load<CardBase>("Cards/Player Cards/2nd Deck/Buckshot"))
				run.unlockedCards.push_back(Engine::Resources::Clone(*card));
			run.levelUp = true;
			run.difficultyLevel = 2;
			app.Boot(VictoryScene::NAME);
			if (std::string(language) == "es")
			{
				app.RunFor(2.5f); // the title and the first rows, before the unlocks cover them
				Shot(app, size, "victory-es");
				continue;
			}
			app.RunFor(1.0f + 4.2f * 0.45f);
			Shot(app, size, "victory-tally");
			app.RunFor(8);
			Shot(app, size, "victory-unlocks");
		}
}
