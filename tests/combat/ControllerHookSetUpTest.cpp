/*
 * Checks the state a combatant has when it enters a battle and when it leaves one: health, souls,
 * bars, texts, shield, summoned adds, scripted events, skin and the final reset. The tests work on
 * a ControllerHook inside a HeadlessBattle, which also lets them count log entries and posted
 * sounds. Tests of the player's start build the battle with an unstarted player, write to the
 * player or the run, and then call Step, which starts the player from those values. Enemies come
 * from a JSON definition or a plain health value and are set up as soon as they are added.
 */
#include "content/RelicHolder.h"
#include "support/HeadlessBattle.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CharacterEvent.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/SkinManager.h"
#include "content/Characters.h"
#include "content/ScaleStats.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "run/SessionManager.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// Leaves the player unstarted, so a test can still change the player, the run or the corruption
// lists before the first Step reads them.
HeadlessBattle::Options Unstarted(int playerMaxHealth = 80)
{
	HeadlessBattle::Options options;
	options.startPlayer = false;
	options.playerMaxHealth = playerMaxHealth;
	return options;
}

// The player's two corruption lists hold one Might card each, 1 for the run's corruption and 10
// for the act's, so the Might the player starts with tells which lists acted.
void CorruptionLists(HeadlessBattle &battle)
{
	// The lists filled below keep the addresses of these cards, so the cards must live as long as
	// the battle uses them.
	const auto might = [&](const char *name, int value)
	{
		// The name is spliced into the JSON as it stands, so it must not hold quotes or
		// backslashes.
		return &battle.DefineCard(std::string(R"({"cardName": ")") + name +
		                          R"(", "targetType": "self", "effects": [{"attributeType": "strength", "value": )" +
		                          std::to_string(value) + "}]}");
	};
	battle.Battle().soulPlayerEffects = {might("Run Corruption", 1)};
	battle.Battle().actPlayerEffects = {might("Act Corruption", 10)};
}

} // namespace

TEST(ControllerHookSetUp, PlayerOfANewRunStartsWithTheStartingHealthAndItsSoulBonus)
{
	// A maximum of 0 is passed here, so the health checked below cannot come from the options.
	HeadlessBattle battle(Unstarted(0));
	ControllerHook &player = battle.Player();
	player.soulHealthBonus = 5.9f; // truncated
	player.modifyHealthBonus = 1.2f;
	player.soulStartingRelicBonus = 2;
	CorruptionLists(battle);
	battle.Step();

	// 86 is 80 + 5 + 1. Each bonus drops its own fraction; adding first would give 80 + 7.1 and so
	// 87.
	EXPECT_EQ(player.maxHealth, 86);
	EXPECT_EQ(player.health, 86);
	EXPECT_FLOAT_EQ(player.initialcriticalRate, player.criticalRate);
	EXPECT_EQ(battle.Hud().mobileHealthNumber, "86/86");
	// 11 is 1 + 10: a new run applies both corruption lists.
	EXPECT_EQ(static_cast<int>(player.strength), 11);
	// 2 s later the starting-relic improvement gives a relic of its rarity the player lacks.
	const std::size_t before = player.relics.size();
	// This battle never ran the manager's first frame, which fills the relic pool.
	for (Rarity rarity : {Rarity::common, Rarity::uncommon})
	{
		// One relic of each of two rarities is offered, so the rarity of the one given shows that
		// a choice by rarity took place.
		auto relic = std::make_shared<RelicHolder>();
		relic->name = rarity == Rarity::common ? "Plain Charm" : "Odd Charm";
		relic->rarity = rarity;
		battle.Battle().relicRewards.push_back(relic);
	}
	// Goes just past the 2 s delay, as the relic is not given at the start itself.
	battle.RunFor(2.1f);
	const RelicHolder *given = battle.Battle().actualSoulPlayerRelic;
	// An assertion rather than an expectation, because the pointer is read on the next line.
	ASSERT_NE(given, nullptr);
	EXPECT_EQ(given->rarity, Rarity::uncommon);
	EXPECT_EQ(player.relics.size(), before + 1);
}

TEST(ControllerHookSetUp, PlayerTakesTheRunHealthLaterInTheRunOrInAContinuedRun)
{
	struct Case
	{
		const char *name;
		int currentLevel;
		bool gameSaved;
		bool endless;
		// Whether the run's list is expected to act; the act's list is expected in every case.
		bool corruptionApplied;
	};
	const Case cases[] = {
	    {"level 5", 5, false, false, true},
	    {"continued at level 1", 1, true, false, false},
	    {"endless", 6, true, true, false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		HeadlessBattle battle(Unstarted());
		SessionManager &run = battle.Run();
		run.currentLevel = c.currentLevel;
		run.gameSaved = c.gameSaved;
		run.endlessMode = c.endless;
		// 95 and 41 differ from the 80 of the options, so the checks tell which source the health
		// was taken from.
		run.playerMaxHealth = 95;
		run.playerHealth = 41;
		CorruptionLists(battle);
		battle.Step();

		EXPECT_EQ(battle.Player().maxHealth, 95);
		EXPECT_EQ(battle.Player().health, 41);
		// The act's list always acts; the run's only in a run that was not continued.
		EXPECT_EQ(static_cast<int>(battle.Player().strength), c.corruptionApplied ? 11 : 10);
	}
}

// The two values are judged apart: a maximum of 0 in the run counts as none and gives way to 80,
// while the current health of 30 is still taken from the run.
TEST(ControllerHookSetUp, PlayerWithoutAMaximumInTheRunFallsBackToTheStartingHealth)
{
	HeadlessBattle battle(Unstarted());
	battle.Run().currentLevel = 2;
	battle.Run().playerMaxHealth = 0;
	battle.Run().playerHealth = 30;
	battle.Step();
	EXPECT_EQ(battle.Player().maxHealth, 80);
	EXPECT_EQ(battle.Player().health, 30);
}

TEST(ControllerHookSetUp, EnemyIsSetUpFromItsOwnCopyOfTheDefinition)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(R"({"enemyName": "Oni", "modelTemplate": "Models/Oni",
		"health": 40, "rankType": "elite", "characterState": [{"abilityIndex": 0}]})");

	EXPECT_EQ(enemy.GetGameObject().name, "Oni");
	EXPECT_EQ(enemy.health, 40);
	EXPECT_EQ(enemy.maxHealth, 40);
	// The elite rank decides both the 10 souls and, below, which of the bars becomes the active
	// one.
	EXPECT_EQ(enemy.souls, 10);
	ASSERT_TRUE(enemy.activeLifeBar);
	EXPECT_EQ(enemy.activeLifeBar.Get(), enemy.eliteHealthBar.Get());
	EXPECT_TRUE(enemy.activeLifeBar->activeSelf());
	EXPECT_FALSE(enemy.enemyHealthBar->activeSelf());
	ASSERT_TRUE(enemy.barWidgets);
	EXPECT_EQ(enemy.barWidgets->healthText, "40/40");
	ASSERT_EQ(enemy.hooks.size(), 1u);
	EXPECT_EQ(enemy.attackTxt, "0");

	// The combatant changes its copy only.
	const Characters &definition = *Engine::Resources::Load<Characters>("Enemies/Test/Oni");
	// If the state were shared, this write would reach the loaded definition, and later enemies
	// made from it would start out changed.
	enemy.character->characterState[0].abilityIndex = 3;
	EXPECT_EQ(definition.characterState[0].abilityIndex, 0);
}

TEST(ControllerHookSetUp, SoulsByRank)
{
	HeadlessBattle battle;
	const std::pair<const char *, int> ranks[] = {
	    {"common", 2}, {"elite", 10}, {"boss", 100}, {"finalBoss", 500}};
	for (const auto &[rank, souls] : ranks)
	{
		SCOPED_TRACE(rank);
		// The rank is also part of the name, so every enemy in this battle has a definition of its
		// own.
		ControllerHook &enemy = battle.AddEnemy(std::string(R"({"enemyName": "E)") + rank + R"(", "health": 5,
			"rankType": ")" + rank + R"("})");
		EXPECT_EQ(enemy.souls, souls);
	}
	ControllerHook &odd = battle.AddEnemy(5);
	// A rank forced in by a cast ends at 2 souls, the same as common. AssignSouls has to be called
	// by hand here because the souls were already given when the enemy was added.
	odd.character->rankType = static_cast<RankType>(7);
	odd.AssignSouls();
	EXPECT_EQ(odd.souls, 2);
}

TEST(ControllerHookSetUp, EnemyWithoutAModelGetsNoBarAndNoReport)
{
	HeadlessBattle battle;
	// Cleared first, so that the error count below covers just the adding of this enemy.
	battle.Log().Clear();
	ControllerHook &enemy = battle.AddEnemy(R"({"enemyName": "Ghost", "health": 12})");
	EXPECT_FALSE(enemy.activeLifeBar);
	EXPECT_EQ(enemy.health, 12);
	// The missing model does not stop the rest of the setup: health is read, and a definition
	// without a rank gives 2 souls.
	EXPECT_EQ(enemy.souls, 2);
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 0u);
}

TEST(ControllerHookSetUp, LevelScalingTruncatesHealthAndDefenceAndAddsDamageScale)
{
	struct Case
	{
		float healthScale;
		int health;
	};
	// 40 x 1.26 is 50.4, which must end at 50 like 40 x 1.25. The defence of 7 x 1.5 is 10.5 and
	// ends at 10.
	const Case cases[] = {{1.25f, 50}, {1.26f, 50}, {1.0f, 40}, {1.5f, 60}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.healthScale);
		HeadlessBattle battle;
		ControllerHook &enemy = battle.AddEnemy(40);
		enemy.defense = 7;
		ScaleStats stats;
		stats.healthScale = c.healthScale;
		stats.defenseScale = 1.5f;
		stats.damageScale = 0.25f;
		enemy.SetStats(stats);
		EXPECT_EQ(enemy.health, c.health);
		EXPECT_EQ(enemy.maxHealth, c.health);
		EXPECT_EQ(enemy.defense, 10);
		// Health and defence are multiplied, but the damage scale is added to the 1 the enemy
		// already has: 1 + 0.25. A product would give 0.25.
		EXPECT_FLOAT_EQ(enemy.damageScale, 1.25f);
	}
}

TEST(ControllerHookSetUp, EndlessScalingRaisesEveryScaleByTheEndlessLevel)
{
	// The battle scales an endless enemy with a copy of the level's stats raised by the level.
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(40);
	enemy.defense = 10;
	ScaleStats stats;
	// Health and defence start from a neutral 1 because they are factors; the damage scale is a
	// sum and needs no such start.
	stats.healthScale = 1;
	stats.defenseScale = 1;
	const int endlessLevel = 3;
	// At level 3 the factors become 1.6 and 1.3, so 40 health gives 64 and 10 defence gives 13.
	// The damage scale grows by 3, from 1 to 4.
	stats.healthScale += 0.2f * endlessLevel;
	stats.damageScale += endlessLevel;
	stats.defenseScale += 0.1f * endlessLevel;
	enemy.SetStats(stats);
	EXPECT_EQ(enemy.health, 64);
	EXPECT_EQ(enemy.defense, 13);
	EXPECT_FLOAT_EQ(enemy.damageScale, 4);
}

TEST(ControllerHookSetUp, StatTextsShowBonusesInColour)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(20);
	enemy.attack = 12;
	enemy.attackBonus1 = -3;
	enemy.attackBonus2 = 4;
	enemy.defense = 5;
	enemy.defBonus = 2;
	enemy.UpdateTexts();
	// The base number and the bonuses stay separate, so the sum of 13 is not shown. Negative
	// bonuses are red and positive ones green, and the spaces are part of the expected text.
	EXPECT_EQ(enemy.attackTxt, "12 <color=red>-3</color>  <color=green>4</color> ");
	EXPECT_EQ(enemy.defenseTxt, "5<color=green>2</color>");

	ControllerHook &player = battle.Player();
	player.health = 33;
	player.UpdateTexts();
	// UpdateTexts takes another path for the player: no attack text, but the health number of the
	// HUD is refreshed.
	EXPECT_EQ(player.attackTxt, "");
	EXPECT_EQ(battle.Hud().mobileHealthNumber, "33/80");
}

TEST(ControllerHookSetUp, ShieldWidgetShowsBreaksAndObeysDisableShield)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(20);
	CharacterUI &bar = *enemy.barWidgets;
	enemy.defense = 6;
	enemy.SetShield(true);
	EXPECT_TRUE(bar.shieldNumberShown);
	EXPECT_EQ(bar.shieldText, "6");
	EXPECT_EQ(bar.shieldAnimation, "Shield Activated");
	EXPECT_EQ(battle.Posted("Enemy_Shield_Form_Play", enemy.GetGameObject()), 1);

	// The defence is still 6 here. The argument, not the defence, decides that the break is shown
	// and the fill goes to 0.
	enemy.SetShield(false);
	EXPECT_FALSE(bar.shieldNumberShown);
	EXPECT_EQ(bar.shieldAnimation, "Shield Break");
	EXPECT_FLOAT_EQ(bar.shieldFill, 0);
	EXPECT_EQ(battle.Posted("Enemy_Shield_Break_Play", enemy.GetGameObject()), 1);

	battle.Player().SetShield(false);
	EXPECT_EQ(battle.Posted("Player_ShieldBreak_Play"), 1);

	// With the shield disabled, asking for one removes the 9 points of defence as well as hiding
	// the number, so no unseen defence is left to absorb damage.
	enemy.disableShield = true;
	enemy.defense = 9;
	enemy.SetShield(true);
	EXPECT_EQ(enemy.defense, 0);
	EXPECT_FALSE(bar.shieldNumberShown);
}

TEST(ControllerHookSetUp, DemonicBarClampsToTheChamber)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	bm.maxDemonicAmmo = 5;
	// The picture list is given one entry for each of the 5 places in the chamber before the bar
	// is drawn.
	bm.bulletSprites.assign(5, "");
	bm.demonicBullets = 7;
	battle.Player().SetDemonicBar(bm, 7);
	EXPECT_EQ(bm.demonicBullets, 5);
	EXPECT_EQ(std::count(bm.bulletSprites.begin(), bm.bulletSprites.end(), "magicBullet"), 5);

	// A smaller count must rewrite the whole row: two filled places first, then three empty ones.
	// Otherwise pictures of the full chamber would remain.
	battle.Player().SetDemonicBar(bm, 2);
	EXPECT_EQ(bm.bulletSprites, (std::vector<std::string>{"magicBullet", "magicBullet", "emptyBullet",
	                                                      "emptyBullet", "emptyBullet"}));
}

TEST(ControllerHookSetUp, PendingAddsAreHandedToTheBattleOldestFirst)
{
	HeadlessBattle battle;
	ControllerHook &summoner = battle.AddEnemy(30, "Summoner");
	std::vector<ControllerHook *> adds;
	for (int i = 0; i < 5; ++i)
	{
		// Built by hand instead of through AddEnemy, so that these adds are not already in the
		// battle's list when the check runs.
		Engine::GameObject &object = Engine::GameObject::Create("Add" + std::to_string(i));
		adds.push_back(&object.AddComponent<ControllerHook>());
		summoner.summoned.emplace_back(*adds.back());
	}
	// Two adds are pending, so the last two of the five are meant: indexes 3 and 4, handed over in
	// that order behind the summoner. The count then returns to 0, which leaves nothing pending.
	summoner.addToSummonedList = 2;
	summoner.CheckForSummonedEnemies(false);

	const auto &enemies = battle.Battle().enemyControllers;
	ASSERT_EQ(enemies.size(), 3u);
	EXPECT_EQ(enemies[1].Get(), adds[3]);
	EXPECT_EQ(enemies[2].Get(), adds[4]);
	EXPECT_EQ(summoner.addToSummonedList, 0);
}

TEST(ControllerHookSetUp, ScriptedEventsRunAtCreationAndOnRequest)
{
	HeadlessBattle battle;
	battle.DefineEnemy(R"({"enemyName": "Scripted", "health": 10})");
	Engine::GameObject &object = Engine::GameObject::Create("Scripted");
	// The events sit on a child object that must exist before Init, which runs the start event.
	Engine::GameObject &events = Engine::GameObject::Create("Events", object);
	CharacterEvent &characterEvent = events.AddComponent<CharacterEvent>();
	for (auto [when, health] : {std::pair{WhenToCheck::start, 3}, std::pair{WhenToCheck::onDeath, 7}})
	{
		MyEvents event;
		event.whenToCheck = when;
		EventAction setHealth;
		setHealth.action = EventActionKind::SetControllerHealth;
		setHealth.wholeNumber = health;
		event.myEvent.push_back(setHealth);
		characterEvent.myEvents.push_back(event);
	}
	ControllerHook &enemy = object.AddComponent<ControllerHook>();
	enemy.Init(*Engine::Resources::Load<Characters>("Enemies/Test/Scripted"));
	EXPECT_EQ(enemy.characterEvent.Get(), &characterEvent);
	// 3 instead of the defined 10 shows that the start event runs after the health is read. The
	// onDeath event stands later in the list and would have left 7 if it had run too.
	EXPECT_EQ(enemy.health, 3);
	enemy.CheckForEvent(WhenToCheck::onDeath);
	EXPECT_EQ(enemy.health, 7);
}

// Fields covered by the snapshot return to the values from before the start (strength 2, lifesteal
// 10, critical rate 0.1), while battle-only fields return to a fixed resting value, such as 0 for
// the defence and 1 for the damage multiplier. A new stat needs to be placed in one of these
// groups.
TEST(ControllerHookSetUp, EndOfBattleResetReturnsThePlayerToItsSnapshot)
{
	HeadlessBattle battle(Unstarted());
	ControllerHook &player = battle.Player();
	player.strength = 2;
	player.dexterity = 1;
	player.lifesteal = 10;
	player.criticalRate = 0.1f;
	battle.Step(); // the snapshot is taken when the combatant starts

	// A battle changes the base stats.
	player.strength = 9;
	player.temp_strength = 3;
	player.dexterity = 4;
	player.vulnerable = 0.5f;
	player.weakness = 0.25f;
	player.frail = 0.25f;
	player.criticalRate = 0.6f;
	player.dmgMultiplier = 2;
	player.defense = 12;
	player.negateAttacks = 2;
	player.lifesteal = 30;
	player.poison = 4;
	player.cardsUsedThisTurn = 5;
	player.killedUnit = 2;
	player.disableShield = true;
	player.dmgGroupForCard = true;
	player.prayerBeadsActivation = 1;
	player.cantPlayType.push_back(&battle.Tag("Attributes/CardTypes/Attack"));
	battle.Battle().mightInBattle = 9;

	// The checks below describe the result of both resets together, called in this order.
	player.ResetMatchInfo();
	player.ResetValues();

	EXPECT_FLOAT_EQ(player.strength, 2);
	EXPECT_FLOAT_EQ(player.temp_strength, 0);
	EXPECT_EQ(player.dexterity, 1);
	EXPECT_FLOAT_EQ(player.vulnerable, 0);
	EXPECT_FLOAT_EQ(player.weakness, 0);
	EXPECT_FLOAT_EQ(player.frail, 0);
	EXPECT_FLOAT_EQ(player.criticalRate, 0.1f);
	EXPECT_FLOAT_EQ(player.dmgMultiplier, 1);
	EXPECT_EQ(player.defense, 0);
	EXPECT_EQ(player.negateAttacks, 0);
	EXPECT_FLOAT_EQ(player.lifesteal, 10);
	EXPECT_FLOAT_EQ(player.poison, 0);
	EXPECT_EQ(player.cardsUsedThisTurn, 0);
	EXPECT_EQ(player.killedUnit, 0);
	EXPECT_FALSE(player.disableShield);
	EXPECT_FALSE(player.dmgGroupForCard);
	EXPECT_EQ(player.prayerBeadsActivation, 2);
	EXPECT_TRUE(player.cantPlayType.empty());
	EXPECT_EQ(battle.Battle().mightInBattle, 0);
	// The relic's text is stored apart from the Might counter, so it has to be reset along with
	// it.
	EXPECT_EQ(battle.Battle().relicInfo["Mask of Rage"], "0");
	// The lifesteal of the snapshot is shown again.
	ASSERT_FALSE(player.negAndPosEffects.empty());
	EXPECT_EQ(player.negAndPosEffects.back()->originalID, "Lifesteal");
	EXPECT_EQ(player.negAndPosEffects.back()->buffText, "10");
}

// A call without a skeleton must stay silent. Once there is one, a known skin is applied, and an
// unknown one leaves the current skin in place and logs a single error.
TEST(ControllerHookSetUp, SkinSwitchWaitsForTheSkeleton)
{
	HeadlessBattle battle;
	Engine::SkeletonData &data =
	    battle.Define<Engine::SkeletonData>("Skeletons/Test/Accursed", R"({"bones": [{"name": "root"}],
		"skins": [{"name": "Normal", "parts": []}, {"name": "Human", "parts": []}]})");
	SkinManager &skins = battle.Player().GetGameObject().AddComponent<SkinManager>();
	battle.Log().Clear();
	skins.SetSkin("Human"); // no skeleton yet
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 0u);

	Engine::GameObject &model = Engine::GameObject::Create("Model", battle.Player().GetGameObject());
	// The skeleton data is supplied in the callback, as part of adding the component, and must
	// hold the skins named below.
	skins.skeleton = model.AddComponent<Engine::SkeletonAnimation>([&](Engine::SkeletonAnimation &s)
	                                                               { s.skeletonData = &data; });
	skins.SetSkin("Human");
	EXPECT_EQ(skins.skeleton->SkinName(), "Human");
	skins.SetSkin("Ronin");
	EXPECT_EQ(skins.skeleton->SkinName(), "Human");
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 1u);
}
