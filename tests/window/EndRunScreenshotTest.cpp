#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/RectTransform.h"
#include "battle/CardHook.h"
#include "run/SessionManager.h"
#include "scenes/VictoryScene.h"
#include "shell/UIManager.h"
#include "shell/UIResumeManager.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Rivo;

using Rivo::Testing::SCREEN_SHAPES;
using Rivo::Testing::ScreenShape;
using Rivo::Testing::ShotGame;
using Rivo::Testing::ScreenBox;
using Rivo::Testing::ScreenBoxOf;

// A death in the first battle of a run that brings the character past 500 experience: the tally's
// rows counting up on the death panel, then the unlock screen with the experience bar.
TEST(EndRunScreenshot, TheDeathPanelTalliesThenShowsTheUnlocks)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		ShotGame game;
		SessionManager &run = SessionManager::singleton();
		run.experience = {480, 0};
		BattleManager &bm = *game.BootBattle();
		run.gameSaved = true;
		bm.completeNodes = 6;
		bm.enemiesSlain = 10;
		bm.elitesSlain = 1;
		bm.gold = 57;
		ControllerHook &player = *bm.playerController.Get();
		player.health = 0;
		player.HealthCheck(bm);
		game.RunFor(3.0f + 1.0f + 4 * 0.45f);
		// Nothing of the battle over the tally: the cards (world objects the panel's dimmer only
		// darkens) are gone, the act's opening lines are drawn under the panel.
		for (const auto &card : bm.AllPlayableCards())
			EXPECT_FALSE(card->GetGameObject().activeInHierarchy()) << card->GetGameObject().name;
		const Engine::Transform &dead = bm.userInterface->deadPlayerPanel->GetTransform();
		for (const char *bubble : {"Player Bubble", "Portrait Bubble"})
		{
			const Engine::Transform *shown = dead.Parent()->Find(bubble);
			ASSERT_NE(shown, nullptr) << bubble;
			EXPECT_LT(shown->GetSiblingIndex(), dead.GetSiblingIndex()) << bubble;
		}
		game.Shoot("death-tally", size);
		game.RunFor(8);
		EXPECT_TRUE(Engine::IsActiveInHierarchy(bm.userInterface->unlockPanel));
		// Each unlocked tile whole inside the list's view, the view clear of the close control.
		const Engine::Transform &list = *bm.userInterface->unlockContent->Parent();
		const ScreenBox view = ScreenBoxOf(list.GetGameObject());
		int tiles = 0;
		for (const Engine::Transform *tile : bm.userInterface->unlockContent->Children())
			if (tile->GetGameObject().activeSelf())
			{
				++tiles;
				EXPECT_TRUE(ScreenBoxOf(tile->GetGameObject()).Inside(view)) << tile->GetGameObject().name;
			}
		EXPECT_GT(tiles, 0);
		const Engine::Transform *close = list.Parent()->Find("Close");
		ASSERT_NE(close, nullptr);
		EXPECT_LE(ScreenBoxOf(close->GetGameObject()).top, view.bottom);
		game.Shoot("death-unlocks", size);
	}
}

// The victory after the final boss: the tally rows sliding in with their glow beside the bar, the
// unlocks of the run with a new corruption level, and the Spanish title.
TEST(EndRunScreenshot, TheVictoryTalliesThenShowsTheUnlocks)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
		for (const char *language : {"en", "es"})
		{
			SCOPED_TRACE(std::string(size.suffix) + language);
			ShotGame game;
			Engine::HeadlessApp &app = game.App();
			VictoryScene::Register();
			Rivo::Testing::SelectLanguage(app, language);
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
			game.Boot(VictoryScene::NAME, 0);
			if (std::string(language) == "es")
			{
				app.RunFor(2.5f); // the title and the first rows, before the unlocks cover them
				game.Shoot("victory-es", size);
				continue;
			}
			app.RunFor(1.0f + 4.2f * 0.45f);
			game.Shoot("victory-tally", size);
			app.RunFor(8);
			game.Shoot("victory-unlocks", size);
		}
}

// The credits in each language at both shapes: every text fits its box (no wrapped line spills
// past it), and the way back to the title is there.
TEST(EndRunScreenshot, TheCreditsInEachLanguage)
{
	for (const ScreenShape &size : SCREEN_SHAPES)
		for (const char *language : {"en", "ja", "es"})
		{
			SCOPED_TRACE(std::string(size.suffix) + language);
			ShotGame game;
			Engine::HeadlessApp &app = game.App();
			VictoryScene::Register();
			Rivo::Testing::SelectLanguage(app, language);
			game.Boot(VictoryScene::CREDITS, 0);
			app.RunFor(0.5f);
			const Engine::GameObject *frame = Rivo::Testing::FindShown("Frame");
			ASSERT_NE(frame, nullptr);
			int texts = 0;
			for (const Engine::Text *text : frame->GetComponentsInChildren<Engine::Text>())
			{
				const Engine::RectTransform &rect = *text->GetGameObject().GetComponent<Engine::RectTransform>();
				EXPECT_FALSE(text->text().empty()) << text->GetGameObject().name;
				// A single line may stand a little taller than its box (its glyphs still fit); wrapped
				// lines must fit it.
				const float line = text->PreferredSize().y;
				EXPECT_LE(text->PreferredSize(rect.Size().x).y, std::max(rect.Size().y, line))
				    << text->GetGameObject().name << ": " << text->text();
				++texts;
			}
			EXPECT_GE(texts, 5);
			EXPECT_NE(Rivo::Testing::FindShown("To The Title"), nullptr);
			game.Shoot(std::string("credits-") + language, size);
		}
}
