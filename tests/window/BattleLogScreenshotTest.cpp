/*
 * Walks through the battle log as a player would, by taps on named elements, and takes pictures of
 * its relics, cards, bestiary and achievements in three languages. Each round first stores a
 * language, a partly filled profile and eight made-up achievements, then boots the title and opens
 * the log over it. In the bestiary it also measures the "new" marks against their slots. The
 * achievements live in the shared resources, so each round removes them at its end.
 */
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/GameAchievements.h"
#include "content/RelicHolder.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "shell/BattleLog.h"
#include "run/GameSessionInfo.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Rivo;
using Rivo::Testing::TapOn;

namespace
{

// The position of a language here is also the number stored under the "lang" preference, so the
// order matters.
const char *const LANGUAGES[] = {"en", "ja", "es"};

// A profile that has seen some of everything: every other relic and card, the first enemies of
// each act (two of them newly slain), and one unlocked achievement.
GameSessionInfo SeenSome()
{
	GameSessionInfo profile;
	int i = 0;
	for (const RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		if (i++ % 2 == 0)
			profile.acquiredRelics.push_back(relic->name);
	// Starts again for the cards and then runs on across both decks, so the every-other pattern
	// does not restart at the second deck.
	i = 0;
	for (const char *deck : {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck"})
		for (const CardBase *card : Engine::Resources::LoadAll<CardBase>(deck))
			if (i++ % 2 == 0)
				profile.acquiredcards.push_back(card->cardName);
	for (const Characters *enemy : Engine::Resources::LoadAll<Characters>("Enemies/Act 1/Scriptables"))
		if (profile.defeatedEnemies.size() < 6)
		{
			// The name goes in before the count is taken from the list's size, so the kills are 3,
			// 6, 9 and so on up to 18. Both lists must grow together, as a name and its count
			// share an index.
			profile.defeatedEnemies.push_back(enemy->enemyName);
			profile.defeatedEnemiesAmount.push_back(static_cast<int>(profile.defeatedEnemies.size()) * 3);
		}
	// Marks the first and third enemy as new; at() throws if fewer than three were found.
	profile.newDeath = {profile.defeatedEnemies.at(0), profile.defeatedEnemies.at(2)};
	profile.spentGold = 340;
	// Must match the id that AddAchievements gives its first entry.
	profile.achievements = {"shot-done"};
	return profile;
}

void AddAchievements()
{
	for (int n = 0; n < 8; ++n)
	{
		auto a = std::make_unique<GameAchievements>();
		a->achievementId = n == 0 ? "shot-done" : "shot-" + std::to_string(n);
		a->achievementName = n == 0 ? "Merchant's friend" : "Spend gold " + std::to_string(n);
		a->achievementDescrip = "Spend gold at the merchant over all runs.";
		a->rarity = Rarity::accursed;
		a->difficultyLevel = n % 2 ? Rarity::rare : Rarity::epic;
		a->icon = "Icons/coins";
		GameAchievements::GameAchievement condition;
		condition.achievementType = AchievementType::gold;
		condition.value = 500 * (n + 1);
		condition.achievementReward = {"Icons/coins", "Icons/chest"};
		a->achievements.push_back(condition);
		// Ownership moves to Resources here. RemoveAchievements builds the same paths, so the name
		// and the count of 8 must change in both places.
		Engine::Resources::Add("Achievements/Shot " + std::to_string(n), std::move(a));
	}
}

struct Box
{
	float left, bottom, right, top;
};

Box BoxOf(const Engine::GameObject &element)
{
	Engine::Vector3 corners[4];
	element.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
	// Corner 0 supplies the left and bottom edges and corner 2 the right and top ones.
	return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// At each screen shape, every shown "new" mark of the bestiary keeps its word within its box and
// its box within the slot's frame.
void ExpectNewMarksInsideTheirSlots(Engine::HeadlessApp &app)
{
	constexpr float FRAME = 6; // the slot's drawn border, in the slot's own units
	const BattleLog *log = Engine::GameObject::FindFirst<BattleLog>();
	// A failed ASSERT leaves only this helper; the calling test carries on.
	ASSERT_NE(log, nullptr);
	// Remembered so that the size in use before the loop can be restored for the pictures that
	// follow.
	const int width = Engine::Screen::width();
	const int height = Engine::Screen::height();
	for (const Rivo::Testing::ScreenShape &shape : Rivo::Testing::SCREEN_SHAPES)
	{
		SCOPED_TRACE(shape.width);
		Engine::Screen::SetResolution(shape.width, shape.height, false);
		// Lets frames pass at the new size before any box is read.
		app.Step(2);
		int marks = 0;
		for (const Engine::Ref<BattleLogItem> &slot : log->enemySlot)
		{
			const Engine::GameObject *mark = slot->newItem.Get();
			if (!mark || !mark->activeInHierarchy())
				continue;
			++marks;
			const Engine::RectTransform &frame = *slot->GetGameObject().GetComponent<Engine::RectTransform>();
			const Box outer = BoxOf(slot->GetGameObject());
			// Screen size per slot unit: a slot 100 units wide that covers 200 on screen gives 2,
			// and its border of 6 then takes 12.
			const float scale = (outer.right - outer.left) / frame.sizeDelta().x;
			const Box inner{outer.left + FRAME * scale, outer.bottom + FRAME * scale, outer.right - FRAME * scale,
			                outer.top - FRAME * scale};
			const Box box = BoxOf(*mark);
			EXPECT_GE(box.left, inner.left);
			EXPECT_LE(box.right, inner.right);
			EXPECT_GE(box.bottom, inner.bottom);
			EXPECT_LE(box.top, inner.top);
			const Engine::Text &word = *mark->GetComponent<Engine::Text>();
			// Both widths are in the mark's own units, so no scale is applied here.
			EXPECT_LE(word.PreferredSize().x, mark->GetComponent<Engine::RectTransform>()->sizeDelta().x) << word.text();
		}
		// Without this, a bestiary that shows no marks would pass with nothing checked.
		EXPECT_GT(marks, 0) << "the profile has newly slain enemies";
	}
	Engine::Screen::SetResolution(width, height, false);
	app.Step(2);
}

void RemoveAchievements()
{
	for (int n = 0; n < 8; ++n)
		Engine::Resources::Remove("Achievements/Shot " + std::to_string(n));
}

} // namespace

// Each book and its detail view over the title, in each language, at both screen shapes.
TEST(BattleLogScreenshot, EachBookAndDetailInEachLanguage)
{
	for (int language = 0; language < 3; ++language)
	{
		SCOPED_TRACE(LANGUAGES[language]);
		Rivo::Testing::ShotGame game;
		Engine::HeadlessApp &app = game.App();
		// Language, profile and achievements must be in place before the title boots and the log
		// is opened.
		Engine::PlayerPrefs::SetString("lang", std::to_string(language));
		GameSessionInfo::SaveData(SeenSome());
		AddAchievements();
		game.BootTitle();
		ASSERT_TRUE(TapOn("Battle Log"));
		ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Battle log"); }, 3));
		app.RunFor(0.3f);
		const std::string prefix = std::string("battlelog-") + LANGUAGES[language];
		game.ShootBothShapes(prefix + "-1-relics");
		ASSERT_TRUE(TapOn("Relic Icon"));
		app.RunFor(0.2f);
		game.ShootBothShapes(prefix + "-2-relic-detail");
		ASSERT_TRUE(TapOn("Card Library Tab"));
		app.RunFor(0.2f);
		ASSERT_TRUE(TapOn("Card Slot"));
		app.RunFor(0.2f);
		game.ShootBothShapes(prefix + "-3-card-detail");
		ASSERT_TRUE(TapOn("Bestiary Tab"));
		app.RunFor(0.2f);
		// Runs while the slots are on show, before a tap opens an enemy's detail.
		ExpectNewMarksInsideTheirSlots(app);
		ASSERT_TRUE(TapOn("Enemy Slot"));
		app.RunFor(0.7f);
		game.ShootBothShapes(prefix + "-4-enemy-detail");
		ASSERT_TRUE(TapOn("Achievements Tab"));
		app.RunFor(0.2f);
		ASSERT_TRUE(TapOn("Achievement Slot"));
		app.RunFor(0.2f);
		game.ShootBothShapes(prefix + "-5-achievements");
		// Closing shows the title again.
		ASSERT_TRUE(TapOn("Close"));
		// Closing takes some frames, so the test waits up to 3 seconds for the scene to unload.
		ASSERT_TRUE(app.RunUntil([] { return !Engine::SceneManager::IsSceneLoaded("Battle log"); }, 3));
		EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
		RemoveAchievements();
	}
}
