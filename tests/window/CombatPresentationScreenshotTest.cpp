#include "support/BattleBot.h"
#include "support/BotBattle.h"
#include "support/UiTaps.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/ControllerHook.h"
#include "combat/DarkBG.h"
#include "combat/EventSequencing.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PostProcessVolume.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "run/ActManager.h"
#include "run/SessionManager.h"
#include "shell/RelicUI.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

// Each picture at 16:9 and at 4:3; check runs on the screen of each.
void Shoot(BotBattle &battle, const std::string &name, const std::function<void(float, float)> &check = {})
{
	for (const auto &[width, height, suffix] : {std::tuple{1920, 1080, "-16x9.png"}, std::tuple{1600, 1200, "-4x3.png"}})
	{
		const std::filesystem::path path = Engine::Screenshot::Folder() / ("presentation-" + name + suffix);
		ASSERT_TRUE(Engine::Screenshot::Take(battle.App().GetWorld(), path, width, height)) << path;
		EXPECT_GT(std::filesystem::file_size(path), 10000u);
		if (check)
		{
			SCOPED_TRACE(width);
			check(static_cast<float>(width), static_cast<float>(height));
		}
	}
}

// A battle of the scene, begun and waiting for the player's first card (the bot plays no further).
struct Fight
{
	explicit Fight(int character, const char *battleId = "Battles/1Medium3")
	    : battle({.seed = 5, .character = character, .battleId = battleId})
	{
		EXPECT_TRUE(battle.Begin());
		// The scripts below play; the bot sits out.
		if (Rivo::Testing::BattleBot *bot = battle.Bot())
			bot->SetEnabled(false);
		bm = battle.Battle();
		hud = bm->userInterface.Get();
		// Past the banner, with the hand dealt.
		EXPECT_TRUE(battle.App().RunUntil(
		    [&] { return !bm->standby && !(hud->infoTextCanvas && hud->infoTextCanvas->activeSelf()); }, 10));
	}

	ControllerHook &Player() { return *bm->playerController.Get(); }
	ControllerHook &Enemy(std::size_t i) { return *bm->enemyControllers.at(i).Get(); }
	void Run(float seconds) { battle.App().RunFor(seconds); }

	// A card of lines applied to target by the player, through the card rules.
	void Apply(ControllerHook &target, std::initializer_list<std::pair<AttributeType, int>> lines)
	{
		auto card = std::make_shared<CardBase>();
		card->cardName = "Test";
		for (const auto &[kind, value] : lines)
		{
			AttributeHolder line;
			line.attributeType = kind;
			line.value = value;
			card->effects.push_back(line);
		}
		cards.push_back(card);
		target.ApplyCard(card.get(), false, *bm, &Player(), false, true);
	}

	// A card the player plays in place: its animation name and target type.
	const CardBase *Played(const char *animation, TargetType type)
	{
		auto card = std::make_shared<CardBase>();
		card->cardName = "Test Shot";
		card->onPlayAnim = animation;
		card->targetType = type;
		cards.push_back(card);
		return card.get();
	}

	BotBattle battle;
	BattleManager *bm = nullptr;
	UIManager *hud = nullptr;
	std::vector<std::shared_ptr<CardBase>> cards;
};

} // namespace

// Statuses on every combatant with their numbers, a floating buff text, the darkened field of an
// attack played in place and the field clear again after it.
TEST(CombatPresentationScreenshot, StatusesBuffTextAndTheDarkenedField)
{
	Fight fight(1);
	ControllerHook &player = fight.Player();
	fight.Apply(player, {{AttributeType::strength, 3}, {AttributeType::dexterity, 2}});
	player.DisplayEffects("Exposed", "negative", 2, "", nullptr, "");
	ControllerHook &enemy = fight.Enemy(0);
	fight.Apply(enemy, {{AttributeType::poison, 4}});
	enemy.DisplayEffects("Impaired", "negative", 1, "", nullptr, "");
	fight.Run(1.6f);
	EXPECT_EQ(player.negAndPosEffects.size(), 3u);
	EXPECT_EQ(enemy.negAndPosEffects.size(), 2u);
	// Every enemy's bar ends clear of END TURN and on the screen; no status disc lies on a bar.
	Shoot(fight.battle, "1-statuses",
	      [&](float width, float height)
	      {
		      const Engine::GameObject *endTurn = Testing::FindShown("End Turn");
		      ASSERT_NE(endTurn, nullptr);
		      const Testing::ScreenBox button = Testing::ScreenBoxOf(*endTurn);
		      const Testing::ScreenBox screen{0, 0, width, height};
		      std::vector<Testing::ScreenBox> bars;
		      std::vector<ControllerHook *> all{&player};
		      for (const auto &ref : fight.bm->enemyControllers)
			      all.push_back(ref.Get());
		      for (ControllerHook *c : all)
		      {
			      ASSERT_NE(c->activeLifeBar.Get(), nullptr);
			      const Engine::Transform *frame = c->activeLifeBar->GetTransform().Find("Frame");
			      ASSERT_NE(frame, nullptr);
			      bars.push_back(Testing::ScreenBoxOfPicture(frame->GetGameObject()));
			      EXPECT_TRUE(bars.back().Inside(screen)) << c->Name();
			      EXPECT_FALSE(bars.back().Overlaps(button)) << c->Name() << " right " << bars.back().right
			                                                << " button " << button.left;
		      }
		      for (ControllerHook *c : all)
			      for (const auto &entry : c->negAndPosEffects)
				      if (const Engine::Transform *disc = entry ? entry->GetTransform().Find("Disc") : nullptr)
				      {
					      for (const Testing::ScreenBox &bar : bars)
						      EXPECT_FALSE(Testing::ScreenBoxOfPicture(disc->GetGameObject()).Overlaps(bar))
						          << c->Name() << " " << entry->effectID;
				      }
	      });

	// A new buff: its name floats up over the player.
	player.DisplayEffects("Lifesteal", "positive", 10, "", nullptr, "");
	fight.Run(0.3f);
	ASSERT_FALSE(player.buffTexts.empty());
	Shoot(fight.battle, "2-buff-text");

	// An attack in place darkens the field, which clears once it is over.
	fight.bm->StartRoutine(player.StaticAttack(enemy, *fight.bm, fight.Played("attack", TargetType::enemy)));
	fight.Run(1.05f);
	ASSERT_NE(player.darkBG.Get(), nullptr);
	EXPECT_GT(player.darkBG->Alpha(), 0.8f);
	Shoot(fight.battle, "3-darkened-field");
	fight.Run(1.2f);
	EXPECT_EQ(player.darkBG->Alpha(), 0);
	Shoot(fight.battle, "4-clear-field");
	EXPECT_EQ(fight.battle.App().Log().Count(Engine::LogLevel::Error), 0u);
}

// An enemy's melee hit landing on the player: the camera shaken, the act's hit effect on the player.
TEST(CombatPresentationScreenshot, AnEnemyMeleeHitShakesTheCamera)
{
	Fight fight(1, "Battles/1Easy2");
	BattleManager &bm = *fight.bm;
	// Turns go by until an enemy walks up and its melee hit lands, with the attacker's shake.
	ControllerHook *attacker = nullptr;
	ASSERT_TRUE(fight.battle.App().RunUntil(
	    [&]
	    {
		    if (!bm.isEnemyTurn && !bm.standby && !bm.endTurnForPlayer)
			    bm.EndTurnForPlayer();
		    for (const auto &ref : bm.enemyControllers)
			    if (ref && ref->attackDone && ref->character && ref->character->attackType == AttackType::melee)
				    attacker = ref.Get();
		    return attacker && attacker->cameraShake && attacker->cameraShake->shakeDuration > 0;
	    },
	    60));
	fight.Run(0.05f);
	Shoot(fight.battle, "5-enemy-melee-hit");
}

// The Huntress's arrow in flight and her volley over every enemy.
TEST(CombatPresentationScreenshot, TheHuntressShootsAnArrowAndAVolley)
{
	Fight fight(2);
	ControllerHook &player = fight.Player();
	BattleManager &bm = *fight.bm;
	bm.StartRoutine(player.StaticAttack(fight.Enemy(0), bm, fight.Played("attack", TargetType::enemy)));
	fight.Run(0.25f);
	Shoot(fight.battle, "6-arrow-in-flight");
	fight.Run(2.5f);
	bm.StartRoutine(player.StaticAttack(fight.Enemy(0), bm, fight.Played("AOE Attack", TargetType::group_enemy)));
	fight.Run(0.75f);
	Shoot(fight.battle, "7-arrow-volley");
	EXPECT_EQ(fight.battle.App().Log().Count(Engine::LogLevel::Error), 0u);
}

// A summoned enemy: the trail flies to its place and it materialises there.
TEST(CombatPresentationScreenshot, ASummonedEnemyMaterialises)
{
	Fight fight(1);
	BattleManager &bm = *fight.bm;
	ControllerHook &summoner = fight.Enemy(0);
	const Characters *add = Engine::Resources::Load<Characters>("Enemies/Act 1/Scriptables/Kodama Sprout");
	ASSERT_NE(add, nullptr);
	const std::size_t before = bm.enemyControllers.size();
	bm.CreateEnemySummoned(*add, summoner);
	fight.Run(0.55f);
	Shoot(fight.battle, "8-summon-trail");
	fight.Run(2.0f);
	EXPECT_EQ(bm.enemyControllers.size(), before + 1);
	Shoot(fight.battle, "9-summon-materialising");
}

// The player revived by "Oni Doll": the enraged look with the rage lighting.
TEST(CombatPresentationScreenshot, TheEnragedLook)
{
	Fight fight(1);
	ControllerHook &player = fight.Player();
	player.huntingDemon = true;
	player.health = 0;
	fight.bm->CharacterDied(player);
	fight.Run(1.3f);
	ASSERT_TRUE(player.enrageVfx && player.enrageVfx->activeSelf());
	EXPECT_FLOAT_EQ(Engine::PostProcessVolume::GlobalWeight(), 1.0f);
	Shoot(fight.battle, "10-enraged");
}

// A relic's passive effect fires: its icon flashes and swells.
TEST(CombatPresentationScreenshot, ARelicIconFlashes)
{
	Fight fight(1);
	ASSERT_FALSE(fight.hud->relicIcons.empty());
	const std::string relic = fight.hud->relicIcons.front()->name;
	fight.bm->AnimateRelicPassiveUsage(relic);
	fight.Run(0.2f);
	Shoot(fight.battle, "11-relic-flash");
}

// A vanished card refunds action points by the Azure Talisman: the points fly from its icon to the
// action points and count when they land.
TEST(CombatPresentationScreenshot, RefundedPointsFlyToTheActionPoints)
{
	Fight fight(1);
	const RelicHolder *talisman = Engine::Resources::Load<RelicHolder>("Relics/Azure Talisman");
	ASSERT_NE(talisman, nullptr);
	fight.bm->AddRelic(SessionManager::singleton().KeepRelicCopy(*talisman));
	fight.Run(0.5f);
	// The relic rules give the points at a battle's start; this battle began without the relic.
	fight.Player().apForExhaust = 1;
	const int before = fight.bm->actionPoints;
	fight.bm->StartRoutine(fight.bm->ReturnApByRelic());
	fight.Run(0.3f);
	EXPECT_EQ(fight.bm->actionPoints, before) << "in flight";
	Engine::GameObject *flight = fight.bm->returnApVfx.Get();
	ASSERT_NE(flight, nullptr);
	EXPECT_TRUE(flight->activeInHierarchy());
	Shoot(fight.battle, "12-refund-flight");
	fight.Run(0.5f);
	EXPECT_EQ(fight.bm->actionPoints, before + fight.Player().apForExhaust);
	EXPECT_FALSE(flight->activeSelf());
}

// A boss fight opens with the oni mask over the field, over the act's boss place.
TEST(CombatPresentationScreenshot, TheBossMaskOpensABossFight)
{
	Fight fight(1, "Battles/1Bosses");
	fight.bm->actTables->isABoss = true;
	fight.bm->LoadScenario();
	fight.Run(0.6f);
	ASSERT_EQ(fight.bm->actManager->ChildCount(), 4u);
	fight.bm->maskBoss->GetGameObject().GetComponent<EventSequencing>()->OnEnterEvents();
	fight.Run(0.5f);
	Shoot(fight.battle, "13-boss-mask");
}

// The defeat: the death mask grows from the fallen player and opens the underworld; at its end
// only the underworld, with the fallen character chained in it, and the death panel remain.
TEST(CombatPresentationScreenshot, TheDefeatOpensTheUnderworld)
{
	for (const int character : {2, 1})
	{
		SCOPED_TRACE(character);
		Fight fight(character);
		ControllerHook &player = fight.Player();
		player.health = 0;
		player.HealthCheck(*fight.bm);
		ASSERT_TRUE(fight.battle.App().RunUntil([&] { return fight.bm->jigoku && fight.bm->jigoku->activeSelf(); }, 10));
		fight.Run(0.5f);
		if (character == 2)
			Shoot(fight.battle, "14-underworld-opening");
		fight.Run(2.5f);
		const Engine::GameObject *fallen = (character == 1 ? fight.bm->jigokuAccursed : fight.bm->jigokuHuntress).Get();
		ASSERT_NE(fallen, nullptr);
		EXPECT_TRUE(fallen->activeInHierarchy());
		Shoot(fight.battle, character == 1 ? "15-underworld-accursed" : "15-underworld-huntress");
	}
}

// The loadout's second skins: the Accursed's "Human" and the Huntress's own, on the battle body,
// on the HUD's portrait and on the fallen character in the underworld.
TEST(CombatPresentationScreenshot, TheSecondSkinsOfBothCharacters)
{
	for (const auto &[character, art] : {std::pair{1, "Accursed Human"}, std::pair{2, "Huntress Skin"}})
	{
		SCOPED_TRACE(character);
		BotBattle battle({.seed = 5,
		                  .character = character,
		                  .battleId = "Battles/1Medium3",
		                  .setUp = [](SessionManager &run)
		                  {
			                  run.skin = {"Human", "Skin"};
			                  run.skinNumber = {1, 1};
		                  }});
		ASSERT_TRUE(battle.Begin());
		if (Rivo::Testing::BattleBot *bot = battle.Bot())
			bot->SetEnabled(false);
		BattleManager &bm = *battle.Battle();
		battle.App().RunFor(4);
		const auto shows = [art](const Engine::Sprite *sprite)
		{ return sprite && sprite->resourcePath.find(art) != std::string::npos; };
		EXPECT_TRUE(shows(bm.playerController->playerRenderer->sprite));
		const UIManager &hud = *bm.userInterface.Get();
		const CharacterFrames &portrait = hud.characterFrames.at(static_cast<std::size_t>(character - 1));
		EXPECT_EQ(portrait.characterFrame->sprite, portrait.characterImages.at(1));
		Shoot(battle, character == 1 ? "16-skin-human" : "17-skin-huntress");
		// The underworld's figure wears the skin too (a defeat in the first turn, past its banner).
		ASSERT_TRUE(battle.App().RunUntil(
		    [&] { return !bm.standby && !(hud.infoTextCanvas && hud.infoTextCanvas->activeSelf()); }, 10));
		ControllerHook &player = *bm.playerController.Get();
		player.health = 0;
		player.HealthCheck(bm);
		ASSERT_TRUE(battle.App().RunUntil([&] { return bm.jigoku && bm.jigoku->activeSelf(); }, 10));
		battle.App().RunFor(3);
		EXPECT_TRUE((character == 1 ? bm.jigokuSkinAccursed : bm.jigokuSkinHuntress)->activeInHierarchy());
		Shoot(battle, character == 1 ? "18-underworld-skin-human" : "19-underworld-skin-huntress");
	}
}

// The window draws the battle's effects without drawing from the game's generator, so a seeded
// battle plays the same headless and in the window, camera shakes and all.
TEST(CombatPresentationScreenshot, DrawingEveryFrameLeavesTheSeededBattleAsItWas)
{
	auto play = [](bool drawn)
	{
		BotBattle battle({.seed = 3, .character = 1, .battleId = "Battles/1Easy3"});
		EXPECT_TRUE(battle.Begin());
		Engine::Screenshot shot(false);
		auto over = [&] { return battle.Battle()->endMatchCalled || battle.Battle()->playerDefeated; };
		for (int frame = 0; frame < 60 * 400 && !over(); ++frame)
		{
			battle.App().Step();
			if (drawn)
				shot.Draw(false);
		}
		battle.Play();
		return battle.Log();
	};
	const std::vector<std::string> headless = play(false);
	EXPECT_GT(headless.size(), 5u);
	EXPECT_EQ(play(true), headless);
}
