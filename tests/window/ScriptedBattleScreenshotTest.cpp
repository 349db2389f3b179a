#include "support/BattleBot.h"
#include "support/BotBattle.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include "battle/BattleManager.h"
#include "battle/DialogueManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/sdl/Screenshot.h"
#include "run/SessionManager.h"
#include "shell/RelicUI.h"
#include "shell/TextAnim.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

constexpr int RED_MISTRESS = 1;

bool InputOpen(BattleManager &bm)
{
	UIManager *hud = bm.userInterface.Get();
	const bool banner = hud && hud->infoTextCanvas && hud->infoTextCanvas->activeSelf();
	return !bm.standby && !bm.enemyTurn && !bm.isEnemyTurn && !banner;
}

// No picture of the battle scene is the missing-art stand-in.
void ExpectNoMissingArt(Engine::HeadlessApp &app)
{
	const Engine::Sprite *missing = Engine::Resources::Load<Engine::Sprite>(ContentArt::MISSING);
	ASSERT_NE(missing, nullptr);
	for (const Engine::Scene &scene : app.GetWorld().LoadedScenes())
		for (Engine::GameObject *root : scene.RootObjects())
		{
			for (const Engine::SpriteRenderer *r : root->GetComponentsInChildren<Engine::SpriteRenderer>())
				EXPECT_NE(r->sprite, missing) << r->GetGameObject().name;
			for (const Engine::Image *image : root->GetComponentsInChildren<Engine::Image>())
				EXPECT_NE(image->sprite, missing) << image->GetGameObject().name;
		}
}

// What of an enemy a player reads on the screen: its body's box and its health bar's frame.
struct EnemyBoxes
{
	std::string name;
	Testing::ScreenBox body, bar;
};
std::vector<EnemyBoxes> EnemiesOnScreen(BattleManager &bm)
{
	std::vector<EnemyBoxes> boxes;
	for (const auto &ref : bm.enemyControllers)
	{
		const ControllerHook *e = ref.Get();
		if (!e || !e->collider || !e->activeLifeBar)
			continue;
		const Engine::Transform *frame = e->activeLifeBar->GetTransform().Find("Frame");
		if (!frame)
			continue;
		boxes.push_back({e->Name(), Testing::ScreenBoxOfWorld(e->collider->bounds()),
		                 Testing::ScreenBoxOfPicture(frame->GetGameObject())});
	}
	return boxes;
}

} // namespace

// The act's introduction in the portrait bubble at the start of the run's first battle, by either
// character with its own picture beside it, and an enemy's prologue with the enemy's at a later one.
TEST(ScriptedBattleScreenshot, ASpeechBubbleAtTheBattlesStart)
{
	struct Case
	{
		int character;
		bool laterBattle;
		const char *line; // the key's start
		const char *picture;
		const char *shot;
	};
	for (const Case &c : {Case{1, false, "L_Dlg_Act1_Acc_", "Sprites/Icons/Cards/oni", "speech-bubble-act"},
	                      Case{2, false, "L_Dlg_Act1_Hun_", "Sprites/Icons/Enemies/hood", "speech-bubble-act-huntress"},
	                      Case{2, true, "L_Dlg_TheRedMistress_Hun_1", "", "speech-bubble-prologue"}})
	{
		SCOPED_TRACE(c.shot);
		BotBattle battle({.seed = 4, .character = c.character, .battleId = "Battles/1Bosses",
		                  .enemyGroup = RED_MISTRESS});
		if (c.laterBattle)
			SessionManager::singleton().completedNodes = {"ID00"};
		ASSERT_TRUE(battle.Begin());
		BattleManager &bm = *battle.Battle();
		DialogueManager &dialogue = *bm.dialogueManager.Get();
		ASSERT_TRUE(battle.App().RunUntil(
		    [&] { return dialogue.portraitAnimDialog->GetGameObject().activeSelf(); }, 8));
		// The picture is in place from the bubble's first frame.
		const Engine::Image &portrait = *dialogue.portrait.Get();
		EXPECT_TRUE(portrait.enabled());
		ASSERT_NE(portrait.sprite, nullptr) << "an empty image draws a white square";
		if (*c.picture)
		{
			EXPECT_EQ(portrait.sprite, Engine::Resources::Load<Engine::Sprite>(c.picture));
		}
		battle.App().RunFor(2.5f);
		const std::string line = dialogue.textPortrait->texto->text();
		EXPECT_GT(line.size(), 10u);
		EXPECT_EQ(line.find("L_Dlg"), std::string::npos) << line;
		EXPECT_TRUE(dialogue.textPortrait->keyPhrase.starts_with(c.line)) << dialogue.textPortrait->keyPhrase;
		ExpectNoMissingArt(battle.App());
		Testing::ShootBothShapes(battle.App().GetWorld(), c.shot);
		SessionManager::singleton().completedNodes.clear();
		EXPECT_EQ(battle.App().Log().Count(Engine::LogLevel::Error), 0u);
	}
}

// The Red Mistress with her brood: the hatchlings laid out beside her as they hatch, then on the
// grid for the player's turn with their bombs shown.
TEST(ScriptedBattleScreenshot, ABossWithItsSummonedAdds)
{
	BotBattle battle({.seed = 3, .character = 1, .battleId = "Battles/1Bosses", .playerHealth = 400,
	                  .enemyGroup = RED_MISTRESS});
	ASSERT_TRUE(battle.Begin());
	Engine::HeadlessApp &app = battle.App();
	BattleManager &bm = *battle.Battle();
	auto mistress = [&]() -> ControllerHook *
	{
		for (const auto &ref : bm.enemyControllers)
			if (ref && ref->character && ref->character->enemyName == "The Red Mistress")
				return ref.Get();
		return nullptr;
	};
	ASSERT_TRUE(app.RunUntil([&] { return mistress() && mistress()->summoned.size() >= 2; }, 200));
	app.RunFor(0.8f);
	Testing::ShootBothShapes(battle.App().GetWorld(), "boss-adds-hatching");
	// The bot waits while the picture is taken.
	battle.Bot()->SetEnabled(false);
	ASSERT_TRUE(app.RunUntil([&] { return bm.enemyControllers.size() >= 3 && InputOpen(bm); }, 20));
	app.RunFor(1.0f);
	for (const auto &ref : bm.enemyControllers)
		if (ref && ref->parentController)
		{
			EXPECT_TRUE(ref->explosiveEnemies);
		}
	// No add stands on the boss or on another: bodies and bars apart, on the screen, at both shapes.
	for (const Testing::ScreenShape &shape : Testing::SCREEN_SHAPES)
	{
		Testing::Shoot(battle.App().GetWorld(), "boss-adds-on-the-grid", shape);
		SCOPED_TRACE(shape.width);
		const Testing::ScreenBox screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
		const std::vector<EnemyBoxes> enemies = EnemiesOnScreen(bm);
		ASSERT_EQ(enemies.size(), bm.enemyControllers.size());
		for (std::size_t i = 0; i < enemies.size(); ++i)
		{
			EXPECT_TRUE(enemies[i].bar.Inside(screen)) << enemies[i].name;
			for (std::size_t j = i + 1; j < enemies.size(); ++j)
			{
				SCOPED_TRACE(enemies[i].name + " / " + enemies[j].name);
				EXPECT_FALSE(enemies[i].body.Overlaps(enemies[j].body));
				EXPECT_FALSE(enemies[i].bar.Overlaps(enemies[j].bar));
				EXPECT_FALSE(enemies[i].body.Overlaps(enemies[j].bar));
				EXPECT_FALSE(enemies[i].bar.Overlaps(enemies[j].body));
			}
		}
	}
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}

// A relic an enemy's card disables shows sealed for the turn, and usable again at the next.
TEST(ScriptedBattleScreenshot, ADisabledRelicAndTheSameRelicUsableAgain)
{
	BotBattle battle({.seed = 2, .character = 1, .battleId = "Battles/1Easy1"});
	ASSERT_TRUE(battle.Begin());
	Engine::HeadlessApp &app = battle.App();
	BattleManager &bm = *battle.Battle();
	ControllerHook &player = *bm.playerController.Get();
	battle.Bot()->SetEnabled(false);
	ASSERT_TRUE(app.RunUntil([&] { return InputOpen(bm); }, 10));
	ASSERT_FALSE(player.relics.empty());
	RelicHolder &relic = *player.relics.front();
	RelicUI *icon = bm.FindRelicIcon(relic.name);
	ASSERT_NE(icon, nullptr);

	// An enemy's sealing card, as an enemy ability would apply it.
	auto seal = std::make_unique<CardBase>();
	seal->cardName = "Seal";
	seal->targetType = TargetType::enemy;
	AttributeHolder line;
	line.attributeType = AttributeType::disableRelicOrCard;
	line.value = 2;
	seal->effects.push_back(line);
	ControllerHook &enemy = *bm.enemyControllers.front().Get();
	player.ApplyCard(seal.get(), false, bm, &enemy, false, false);
	app.RunFor(0.8f);
	ASSERT_TRUE(icon->disabled);
	Testing::ShootBothShapes(battle.App().GetWorld(), "relic-disabled");

	bm.EndTurnForPlayer();
	ASSERT_TRUE(app.RunUntil([&] { return bm.isEnemyTurn; }, 60));
	ASSERT_TRUE(app.RunUntil([&] { return InputOpen(bm); }, 30));
	app.RunFor(0.5f);
	EXPECT_FALSE(icon->disabled);
	EXPECT_FALSE(relic.disabled);
	Testing::ShootBothShapes(battle.App().GetWorld(), "relic-usable-again");
}
