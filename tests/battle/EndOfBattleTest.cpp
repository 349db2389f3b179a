/*
 * Covers what happens once a battle is decided: victory, defeat, revival, rewards, gold, souls and
 * the records kept in the run and the profile. A small battle rig with a four-card reward pool
 * kills a combatant by setting its health to 0 and running the health check, which sets off the
 * death handling under test. Some results are there at once, others come from timed sequences, so
 * the tests advance the battle clock before reading them. Run state is read from the session, and
 * lasting records are read by loading the profile again.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/RewardManager.h"
#include "shell/SceneDecoration.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle whose reward pool holds four common cards, with stand-ins for the scenes a battle's
// end asks for.
class EndBattle : public HeadlessBattle
{
public:
	// Each registered scene just creates a root object, enough to see that it was loaded. The pool
	// holds one card more than the three a victory hands out, so the pick has a real choice. Act
	// and level 1 keep the battle away from the level 5 cases, which tests set themselves.
	explicit EndBattle(const Options &options = Options()) : HeadlessBattle(options)
	{
		for (const char *scene : {"Rewards", "Credits"})
			Engine::SceneManager::RegisterScene(scene, [scene] { Engine::GameObject::Create(std::string(scene) + " Root"); });
		for (const char *name : {"Cut", "Parry", "Lunge", "Feint"})
			Battle().rewards.push_back(
			    Engine::Resources::Clone(DefineCard(R"({"cardName": ")" + std::string(name) + R"(", "rarity": "common"})")));
		Run().currentAct = 1;
		Run().currentLevel = 1;
	}

	// Goes straight to the health check, with no damage step, so nothing that changes damage can
	// alter the outcome. It works for the player and for enemies alike.
	void Kill(ControllerHook &c)
	{
		c.health = 0;
		c.HealthCheck(Battle());
	}
	// An "Oni Doll" in the player's hands, armed.
	void GiveOniDoll()
	{
		RelicHolder &doll =
		    Define<RelicHolder>("Relics/Test/Oni Doll", R"({"name": "Oni Doll", "relicEffects": [{"effects": "huntingDemon"}]})");
		// The relic is put into the list directly, so the flag that arms it is set by hand beside
		// it. A caught death later clears both.
		Player().relics.push_back(&doll);
		Player().huntingDemon = true;
	}
};

// The maximum matters for the revival, which restores half of it: 30 gives 15 and 40 gives 20.
HeadlessBattle::Options MaxHealth(int health)
{
	HeadlessBattle::Options options;
	options.playerMaxHealth = health;
	return options;
}

} // namespace

TEST(EndOfBattle, VictoryHandsTheRewardsAndTheHealthToTheRun)
{
	EndBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	// An uneven value, so that finding 57 in the run shows the health was carried over from this
	// battle.
	battle.Player().health = 57;
	battle.Kill(enemy);

	EXPECT_TRUE(bm.endMatchCalled);
	EXPECT_TRUE(bm.standby);
	EXPECT_TRUE(bm.enemyControllers.empty());
	EXPECT_EQ(bm.completeNodes, 1);
	EXPECT_EQ(bm.enemiesSlain, 1);
	SessionManager &run = battle.Run();
	ASSERT_EQ(run.sessionRewards.size(), 3u);
	std::set<std::string> names;
	for (const auto &card : run.sessionRewards)
	{
		names.insert(card->cardName);
		// Each a private copy: a change to it leaves the pool's definition as it was.
		EXPECT_TRUE(std::none_of(bm.rewards.begin(), bm.rewards.end(), [&](const auto &d) { return d == card; }));
		// Writing to the reward is the actual test of the copy: the pool is searched for 99 below.
		// The set of names catches the same card being handed out twice.
		card->cardCost = 99;
	}
	EXPECT_EQ(names.size(), 3u);
	for (const auto &definition : bm.rewards)
		EXPECT_NE(definition->cardCost, 99) << definition->cardName;
	EXPECT_EQ(run.playerHealth, 57);
	EXPECT_EQ(battle.AudioState("FightProgress"), "Ended");
	// The rewards scene is added 3 s later.
	battle.RunFor(2.9f);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Rewards"));
	battle.RunFor(0.2f);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Rewards"));

	// A second end changes nothing.
	bm.EndMatch();
	EXPECT_EQ(bm.completeNodes, 1);
	EXPECT_EQ(run.sessionRewards.size(), 3u);
}

TEST(EndOfBattle, AfterThePlayersDeathTheBattleCannotBeWon)
{
	EndBattle battle;
	BattleManager &bm = battle.Battle();
	battle.AddEnemy(20);
	battle.AddEnemy(20);
	// Counters above zero, so the later soul tally has something to credit: two nodes and four
	// enemies.
	bm.completeNodes = 2;
	bm.enemiesSlain = 4;
	battle.Kill(battle.Player());
	EXPECT_TRUE(bm.playerDefeated);
	EXPECT_TRUE(bm.enemyControllers.empty());
	EXPECT_EQ(battle.Posted("Play_Player_Death"), 1);
	// The enemy list is empty after the defeat just as it is after a win, so this call must be
	// refused because the player has lost.
	bm.EndMatch();
	EXPECT_FALSE(bm.endMatchCalled);
	EXPECT_TRUE(battle.Run().sessionRewards.empty());

	// The defeat sequence: 1 s, the dissolve, then the soul tally and the run's end.
	SessionManager &run = battle.Run();
	run.gameSaved = true;
	// Nothing may be credited at 2.6 s, while at 3.0 s the whole sequence must be through.
	battle.RunFor(2.6f);
	EXPECT_EQ(run.collectedSouls, 0);
	battle.RunFor(0.4f);
	EXPECT_EQ(run.collectedSouls, 2 * run.soulsForCompleteNodes + 4 * run.soulsForEnemiesSlain);
	EXPECT_FALSE(run.gameSaved);
	EXPECT_EQ(bm.enemiesSlain, 0);
	EXPECT_EQ(battle.AudioState("Health"), "Death");
}

TEST(EndOfBattle, GoldAndTheSoulTallySaturateOnHugeContentNumbers)
{
	EndBattle battle;
	BattleManager &bm = battle.Battle();
	SessionManager &run = battle.Run();
	constexpr int MAX = std::numeric_limits<int>::max();
	// Three nodes and two enemies at the largest int would overflow when multiplied and again when
	// added. The stored souls are one below the limit, so the final sum has to be capped as well.
	run.soulsForCompleteNodes = MAX;
	run.soulsForEnemiesSlain = MAX;
	run.collectedSouls = MAX - 1;
	bm.completeNodes = 3;
	bm.enemiesSlain = 2;
	bm.CheckForSouls();
	EXPECT_EQ(bm.totalSouls, MAX);
	EXPECT_EQ(run.collectedSouls, MAX);

	bm.gold = MAX - 1;
	// One below the limit plus 10 stops at the limit.
	bm.SetGold(10, false);
	EXPECT_EQ(bm.gold, MAX);
	bm.spentGold = 1;
	// The smallest int has no positive counterpart that fits an int, and spentGold already holds
	// 1, so the amount spent must be capped too. The gold itself stops at 0.
	bm.SetGold(std::numeric_limits<int>::min(), false);
	EXPECT_EQ(bm.gold, 0);
	EXPECT_EQ(bm.spentGold, MAX);
}

TEST(EndOfBattle, TheOniDollCatchesTheFirstDeath)
{
	EndBattle battle(MaxHealth(30));
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	ControllerHook &player = battle.Player();
	battle.GiveOniDoll();
	battle.Kill(player);
	// Half of the 30 maximum health.
	EXPECT_EQ(player.health, 15);
	EXPECT_TRUE(player.relics.empty());
	EXPECT_FALSE(player.huntingDemon);
	EXPECT_TRUE(player.undoHuntingDemon);
	EXPECT_TRUE(player.doubleDamage);
	EXPECT_FALSE(player.deathCalled);
	EXPECT_TRUE(bm.loadedOnni);
	EXPECT_FALSE(bm.playerDefeated);
	EXPECT_FALSE(bm.endMatchCalled);
	// The enemy is still in the battle, so the revival neither ends the fight nor touches the
	// other side.
	EXPECT_EQ(bm.enemyControllers.size(), 1u);
	EXPECT_EQ(bm.relicFlashes.back(), "Oni Doll");

	// The next death is a defeat.
	battle.Kill(player);
	EXPECT_TRUE(bm.playerDefeated);
	// The caught death was reported as well, so the second one makes two.
	EXPECT_EQ(bm.deathReports.size(), 2u);
	(void)enemy;
}

TEST(EndOfBattle, ARevivalWithNoEnemyLeftWinsAtOnce)
{
	EndBattle battle(MaxHealth(40));
	// No enemy was added, so the battle has nobody left to fight when the player comes back.
	// Without the doll the same death would be a defeat.
	battle.GiveOniDoll();
	battle.Kill(battle.Player());
	EXPECT_EQ(battle.Player().health, 20);
	EXPECT_TRUE(battle.Battle().endMatchCalled);
}

TEST(EndOfBattle, AnEnemysAddsDieWithIt)
{
	EndBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &parent = battle.AddEnemy(40, "Summoner");
	ControllerHook &first = battle.AddEnemy(8, "Sprite A");
	ControllerHook &second = battle.AddEnemy(8, "Sprite B");
	for (ControllerHook *add : {&first, &second})
	{
		// The link is set in both directions, from the summoner to its adds and from each add back
		// to its summoner.
		parent.summoned.emplace_back(*add);
		add->parentController = parent;
	}
	battle.Kill(parent);
	// Killing the summoner alone reports three deaths and counts three kills, yet the node is
	// completed once.
	EXPECT_EQ(bm.deathReports.size(), 3u);
	EXPECT_EQ(first.health, 0);
	EXPECT_EQ(bm.enemiesSlain, 3);
	EXPECT_TRUE(bm.enemyControllers.empty());
	EXPECT_EQ(bm.completeNodes, 1);
}

TEST(EndOfBattle, StolenGoldComesBackAtFourFifths)
{
	EndBattle battle;
	BattleManager &bm = battle.Battle();
	// A second enemy stays alive so that the thief's death does not also end the battle.
	battle.AddEnemy(40);
	ControllerHook &thief = battle.AddEnemy(20);
	thief.lastStolenGold = 7;
	bm.gold = 10;
	battle.Kill(thief);
	// 7 * 4 / 5 is 5.6, rounded down to 5, and 10 + 5 is 15.
	EXPECT_EQ(bm.gold, 15);
}

TEST(EndOfBattle, AnActBossIsRecordedUpToTheFourthLevel)
{
	for (int level : {4, 5})
	{
		SCOPED_TRACE(level);
		EndBattle battle;
		battle.Run().currentLevel = level;
		battle.Run().currentAct = 2;
		ControllerHook &boss =
		    battle.AddEnemy(R"({"enemyName": "Warden", "modelTemplate": "Models/Warden", "health": 100, "rankType": "boss"})");
		battle.Kill(boss);
		// The list is indexed from 0, so act 2 is entry 1. At level 5 the entry stays null,
		// although the kill still counts in bossesSlain.
		const Characters *recorded = battle.Run().defeatedBosses[1];
		if (level == 4)
		{
			ASSERT_NE(recorded, nullptr);
			EXPECT_EQ(recorded->enemyName, "Warden");
		}
		else
			EXPECT_EQ(recorded, nullptr);
		EXPECT_EQ(battle.Battle().bossesSlain, 1);
	}
}

TEST(EndOfBattle, TheFinalVictoryUnlocksTheNextCorruptionLevel)
{
	struct Case
	{
		int selected;
		int unlocked;
		int expected;
		bool levelUp;
	};
	// Winning at the highest unlocked level, 19, opens 20. At 20 there is nothing further to open,
	// and a win at 5 with 19 unlocked changes nothing.
	const Case cases[] = {{19, 19, 20, true}, {20, 20, 20, false}, {5, 19, 19, false}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.selected);
		EndBattle battle;
		SessionManager &run = battle.Run();
		// Level 5 together with this map point makes the kill below the run's final victory; the
		// enemy itself is an ordinary one.
		run.currentLevel = 5;
		run.currentMapPoint = "ID08";
		run.selectedLevel = c.selected;
		run.difficultyLevel = c.unlocked;
		run.gameSaved = true;
		battle.Kill(battle.AddEnemy(190));
		EXPECT_EQ(run.difficultyLevel, c.expected);
		EXPECT_EQ(run.levelUp, c.levelUp);
		EXPECT_FALSE(run.gameSaved);
		EXPECT_TRUE(GameSessionInfo::LoadData().eliminateShogun.at(0));
		// No rewards after the last boss.
		battle.RunFor(3.5f);
		EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Rewards"));
	}
}

TEST(EndOfBattle, ADeathInEndlessModeRecordsTheBestLevel)
{
	// With 7 reached, a stored 5 rises to 7 and a stored 9 stays.
	for (int stored : {5, 9})
	{
		SCOPED_TRACE(stored);
		EndBattle battle;
		GameSessionInfo profile = GameSessionInfo::LoadData();
		profile.endlessMaxLevel = {stored, 0};
		GameSessionInfo::SaveData(profile);
		SessionManager &run = battle.Run();
		run.endlessMode = true;
		battle.Battle().endlessLevel = 7;
		battle.AddEnemy(50);
		battle.Kill(battle.Player());
		EXPECT_EQ(GameSessionInfo::LoadData().endlessMaxLevel.at(0), std::max(stored, 7));
		EXPECT_FALSE(run.endlessMode);
		// Two frames are enough for the credits, much sooner than the 3 s before a rewards screen.
		battle.Step(2);
		EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Credits"));
	}
}

TEST(EndOfBattle, TwoEnemiesOfOneDefinitionCountTwiceInTheBattleLog)
{
	EndBattle battle;
	const Characters &kappa = battle.DefineEnemy(R"({"enemyName": "Kappa", "modelTemplate": "Models/Kappa", "health": 10})");
	ControllerHook &first = battle.AddEnemy(kappa);
	ControllerHook &second = battle.AddEnemy(kappa);
	battle.Kill(first);
	battle.Kill(second);
	// Both entries point to the same definition, so the log must keep duplicates. RecordData then
	// merges them by name into one row with an amount of 2, and empties the log.
	EXPECT_EQ(battle.Battle().enemiesKilledinFight.size(), 2u);
	battle.Battle().RecordData();
	const GameSessionInfo profile = GameSessionInfo::LoadData();
	ASSERT_EQ(profile.defeatedEnemies, std::vector<std::string>{"Kappa"});
	EXPECT_EQ(profile.defeatedEnemiesAmount, std::vector<int>{2});
	EXPECT_EQ(profile.newDeath, std::vector<std::string>{"Kappa"});
	EXPECT_TRUE(battle.Battle().enemiesKilledinFight.empty());
}

// The revived player's enraged look, from the revival to the rewards screen that ends it; the
// enrage animation event in between hands the look to the act environment and changes nothing.
TEST(EndOfBattle, TheEnragedLookLastsFromTheRevivalToTheRewards)
{
	EndBattle battle(MaxHealth(30));
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	battle.AddEnemy(20);
	// The look hangs on the player, while the volume and the act scenery are separate objects.
	// Both effects start hidden, so being active later proves that the revival turned them on.
	Engine::GameObject &look = Engine::GameObject::Create("Enraged", player.GetGameObject());
	Engine::GameObject &volume = Engine::GameObject::Create("Enrage Volume");
	Engine::GameObject &act = Engine::GameObject::Create("Act Manager");
	Engine::GameObject &light = Engine::GameObject::Create("Time Of Day", act);
	Engine::GameObject::Create("Weather", act);
	look.SetActive(false);
	volume.SetActive(false);
	player.enrageVfx = look;
	bm.enrageVolume = volume;
	bm.actManager = act.GetTransform();
	bm.actTables = act.AddComponent<ActManager>();
	bm.enrageTemplate = battle.EnemyTemplate();
	battle.GiveOniDoll();
	battle.Kill(player);
	// Without the revival the checks below would mean nothing, so the test stops here.
	ASSERT_TRUE(player.undoHuntingDemon);
	EXPECT_TRUE(look.activeSelf());
	EXPECT_TRUE(volume.activeSelf());
	EXPECT_FALSE(light.activeSelf());

	look.AddComponent<VFXCharacterEvent>().Enrage();
	battle.Step(2);
	EXPECT_TRUE(look.activeSelf());
	// Still the two children made above: the event neither adds to the scenery nor removes from
	// it.
	EXPECT_EQ(act.GetTransform().ChildCount(), 2u);

	// Undoing the revival takes back the flags, the double damage and both effects, and turns the
	// act's light on again.
	Engine::GameObject::Create("Rewards").AddComponent<RewardManager>().UndoHuntingDemon();
	EXPECT_FALSE(player.undoHuntingDemon);
	EXPECT_FALSE(player.doubleDamage);
	EXPECT_FALSE(look.activeSelf());
	EXPECT_FALSE(volume.activeSelf());
	EXPECT_TRUE(light.activeSelf());
}

// At the defeat a boss fight's own location (the act scenery's fourth piece) is drawn only
// outside the growing death mask; other fights and an unmasked battle keep their scenery as is.
TEST(EndOfBattle, TheDefeatCutsABossLocationOutOfTheDeathMask)
{
	struct Case
	{
		const char *name;
		int pieces;
		float maskScale;
		Engine::MaskInteraction expected;
	};
	const Case cases[] = {
	    {"boss fight", 4, 1, Engine::MaskInteraction::VisibleOutsideMask},
	    {"boss mask scaled away", 4, 0, Engine::MaskInteraction::None},
	    {"no boss location", 3, 1, Engine::MaskInteraction::None},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		EndBattle battle;
		BattleManager &bm = battle.Battle();
		battle.AddEnemy(20);
		Engine::GameObject &act = Engine::GameObject::Create("Act Manager");
		std::vector<Engine::SpriteRenderer *> last;
		for (int i = 0; i < c.pieces; ++i)
		{
			Engine::GameObject &piece = Engine::GameObject::Create("Piece " + std::to_string(i), act);
			Engine::GameObject &nested = Engine::GameObject::Create("Nested", piece);
			// Overwritten on each pass, so after the loop it holds the sprites of the last piece,
			// its own and its child's. Both are checked because the mask setting must reach nested
			// sprites too.
			last = {&piece.AddComponent<Engine::SpriteRenderer>(), &nested.AddComponent<Engine::SpriteRenderer>()};
		}
		Engine::GameObject &firstPiece = act.GetTransform().GetChild(0)->GetGameObject();
		Engine::SpriteRenderer *untouched = firstPiece.GetComponent<Engine::SpriteRenderer>();
		Engine::GameObject &mask = Engine::GameObject::Create("Boss Mask");
		// A scale of 0 is the case where the mask has been scaled away and the scenery must be
		// left alone.
		mask.GetTransform().SetLocalScale(Engine::Vector3(c.maskScale, c.maskScale, c.maskScale));
		bm.maskBoss = mask.GetTransform();
		bm.actManager = act.GetTransform();

		battle.Kill(battle.Player());
		battle.RunFor(3.0f);
		EXPECT_FALSE(mask.activeSelf());
		for (Engine::SpriteRenderer *sprite : last)
			EXPECT_EQ(sprite->maskInteraction, c.expected);
		// The first piece is ordinary scenery in all three cases and keeps its setting.
		EXPECT_EQ(untouched->maskInteraction, Engine::MaskInteraction::None);
	}
}
