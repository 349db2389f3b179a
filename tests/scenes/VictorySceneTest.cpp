// The scene "Victory" as built for the game: its bar, tally rows, unlock list, portrait and title.
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "scenes/VictoryScene.h"
#include "shell/UIResumeManager.h"
#include "shell/VictorySceneManager.h"
#include "support/SaveFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Rivo;

namespace
{

// The victory scene started over a run state the setup shapes (by default the tally of the example
// run: 10 nodes, 8 enemies, 2 elites, 1 boss, 31 gold, 2 active relics, bonus 5, 123 souls).
class Victory
{
public:
	explicit Victory(const std::function<void(SessionManager &)> &setup = {}, const char *language = nullptr)
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Rivo::Testing::SaveWithoutRun();
		RegisterContentTypes();
		VictoryScene::Register();
		if (language)
		{
			Engine::Localization::Initialize();
			for (int i = 0; i < 20 && !Engine::Localization::isDone(); ++i)
				app->Step();
			Engine::Localization::SelectLocale(language);
		}
		SessionManager &run = SessionManager::singleton();
		run.selectedCharacter = 1;
		run.lastExperience = 1200;
		run.SoulInfo({10, 8, 2, 1, 0, 31, 2, 20, 5, 123});
		if (setup)
			setup(run);
		app->Boot(VictoryScene::NAME);
		app->Step();
		manager = Engine::GameObject::FindFirst<VictorySceneManager>();
	}

	UIResumeManager &Tally() const { return *manager->resume.Get(); }
	std::string Text(const Engine::Ref<Engine::Text> &text) const { return text.Get() ? text->text() : "(none)"; }
	int ShownTiles() const
	{
		int shown = 0;
		for (const Engine::Transform *child : manager->unlockContent->Children())
			shown += child->GetGameObject().activeSelf() ? 1 : 0;
		return shown;
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	VictorySceneManager *manager = nullptr;
};

RelicHolder *Relic(const char *path)
{
	return Engine::Resources::Load<RelicHolder>(path);
}

std::shared_ptr<CardBase> Card(const char *path)
{
	const CardBase *card = Engine::Resources::Load<CardBase>(path);
	return card ? Engine::Resources::Clone(*card) : nullptr;
}

} // namespace

// The bar at the scene's start and as the tally plays: every row's souls, the bonus included, so
// it ends on the experience the tally credited.
TEST(VictoryScene, TheBarStartsBeforeTheTallyAndEndsOnWhatItCredited)
{
	Victory victory;
	VictorySceneManager &v = *victory.manager;
	EXPECT_EQ(v.lastExperience, 1200);
	EXPECT_EQ(victory.Text(v.levelText), "2");
	EXPECT_EQ(victory.Text(v.expText), "200/500");
	EXPECT_FALSE(Engine::IsActiveInHierarchy(v.continueButton));

	// The rows' counts from the run's tally record; the souls from the rates.
	UIResumeManager &tally = victory.Tally();
	EXPECT_EQ(victory.Text(tally.nodeCleared), "10");
	EXPECT_EQ(tally.soulsAmounts, (std::vector<int>{30, 8, 20, 25, 0, 15, 20, 5}));
	EXPECT_EQ(victory.Text(tally.goldRemaining), "31");
	EXPECT_EQ(victory.Text(tally.totalSouls), "123");

	victory.app->RunFor(12);
	EXPECT_EQ(v.lastExperience, 1200 + 123);
	EXPECT_EQ(victory.Text(v.levelText), "2");
	EXPECT_EQ(victory.Text(v.expText), "323/500");
	EXPECT_NEAR(v.expSlider->value(), 323.0f / 500, 1e-5f);
	EXPECT_EQ(victory.Text(tally.nodeClearedSouls), "30");
	EXPECT_EQ(victory.Text(tally.totalBonus), "5");
	EXPECT_TRUE(Engine::IsActiveInHierarchy(v.continueButton));

	// The bar redrawn at 1,700 experience: level 3, 200 of 500, 0.4.
	v.lastExperience = 1700;
	v.SetLevel();
	EXPECT_EQ(victory.Text(v.levelText), "3");
	EXPECT_EQ(victory.Text(v.expText), "200/500");
	EXPECT_NEAR(v.expSlider->value(), 0.4f, 1e-5f);
}

// Reached without a tally (the act screen after five acts), the record is empty: every row reads
// 0, once reported, and the bar stays where the experience was.
TEST(VictoryScene, AnEmptyTallyRecordShowsZeros)
{
	Victory victory([](SessionManager &run) { run.SoulInfo({}); });
	VictorySceneManager &v = *victory.manager;
	UIResumeManager &tally = victory.Tally();
	EXPECT_EQ(tally.soulsAmounts, std::vector<int>(UIResumeManager::SOUL_ROWS, 0));
	EXPECT_EQ(victory.Text(tally.totalSouls), "0");
	EXPECT_EQ(victory.Text(tally.nodeCleared), "0");
	victory.app->RunFor(12);
	EXPECT_EQ(v.lastExperience, 1200);
	EXPECT_TRUE(Engine::IsActiveInHierarchy(v.continueButton));
	EXPECT_TRUE(victory.app->Log().Contains("holds 0 of 10 numbers"));
}

// What the unlock list opens with: nothing keeps it closed; more than three tiles (a new
// corruption level counting as one) show the paging buttons.
TEST(VictoryScene, TheUnlockListByWhatTheRunUnlocked)
{
	struct Case
	{
		int relics;
		int cards;
		bool levelUp;
		bool open;
		int tiles;
		bool paging;
	};
	const Case cases[] = {{0, 0, false, false, 0, false}, {2, 1, true, true, 4, true}, {2, 1, false, true, 3, false},
	                      {0, 0, true, true, 1, false}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.relics) + " relics, " + std::to_string(c.cards) + " cards" +
		             (c.levelUp ? ", a new level" : ""));
		Victory victory(
		    [&](SessionManager &run)
		    {
			    const char *relics[] = {"Relics/Demonic Visage", "Relics/Huntress Starting Relic"};
			    for (int i = 0; i < c.relics; ++i)
				    run.unlockedRelics.push_back(Relic(relics[i]));
			    for (int i = 0; i < c.cards; ++i)
				    run.unlockedCards.push_back(Card("Cards/Player Cards/1st Deck/Crimson Cut"));
			    run.levelUp = c.levelUp;
			    run.difficultyLevel = 3;
		    });
		VictorySceneManager &v = *victory.manager;
		EXPECT_FALSE(Engine::IsActiveInHierarchy(v.unlockPanel));
		victory.app->RunFor(12); // the tally plays to its end, then the list opens
		EXPECT_EQ(Engine::IsActiveInHierarchy(v.unlockPanel), c.open);
		EXPECT_EQ(victory.ShownTiles(), c.tiles);
		EXPECT_EQ(v.previousButton->activeSelf(), c.paging);
		EXPECT_EQ(v.nextButton->activeSelf(), c.paging);
		EXPECT_EQ(v.corruptionUnlocked->activeSelf(), c.levelUp);
		if (c.levelUp)
		{
			EXPECT_EQ(victory.Text(v.corruptionNumUnlocked), "3");
		}
		v.TurnOffUnlockbuttons();
		EXPECT_FALSE(v.previousButton->activeSelf());
		EXPECT_FALSE(v.nextButton->activeSelf());
	}
}

TEST(VictoryScene, TheUnlockListScrollsByItsStepWithinItsEnds)
{
	Victory victory;
	VictorySceneManager &v = *victory.manager;
	Engine::Scrollbar &bar = *v.unlockScrollbar.Get();
	// The bar alone: an empty list would pull it back to its top.
	v.unlockScrollRect = {};
	struct Case
	{
		float from;
		int direction;
		float to;
	};
	for (const Case &c : {Case{0.9f, 1, 1.0f}, Case{0.2f, 0, 0.0f}, Case{0.5f, 1, 0.8f}, Case{0.5f, -1, 0.2f}})
	{
		bar.SetWithoutNotify(c.from);
		v.SetUnlockedScrollBar(c.direction);
		EXPECT_NEAR(bar.value(), c.to, 1e-5f) << c.from << " by " << c.direction;
	}
}

// The portrait of the run's character in its skin; the title picture in the player's language.
TEST(VictoryScene, PortraitBySkinAndTitleByLanguage)
{
	struct Case
	{
		int character;
		int skin;
		int shown; // accursed, accursed skin, huntress, huntress skin
	};
	for (const Case &c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{2, 0, 2}, Case{2, 2, 3}})
	{
		SCOPED_TRACE(std::to_string(c.character) + " skin " + std::to_string(c.skin));
		Victory victory(
		    [&](SessionManager &run)
		    {
			    run.selectedCharacter = c.character;
			    run.skinNumber = {0, 0};
			    run.skinNumber[static_cast<std::size_t>(c.character - 1)] = c.skin;
		    });
		VictorySceneManager &v = *victory.manager;
		const Engine::GameObject *portraits[] = {v.accursed.Get(), v.accursedSkin.Get(), v.huntress.Get(), v.huntressSkin.Get()};
		for (int i = 0; i < 4; ++i)
			EXPECT_EQ(portraits[i]->activeSelf(), i == c.shown) << i;
	}
	for (const char *language : {"en", "es"})
	{
		Victory victory({}, language);
		VictorySceneManager &v = *victory.manager;
		const bool spanish = std::string(language) == "es";
		EXPECT_EQ(v.victoryImage->sprite, spanish ? v.victoryEs : v.victoryEn) << language;
		const Engine::GameObject *words = Engine::GameObject::Find("Words");
		ASSERT_NE(words, nullptr);
		EXPECT_EQ(words->GetComponent<Engine::Text>()->text(), spanish ? "VICTORIA" : "VICTORY");
	}
}
