/*
 * Checks the soul tally at the end of a run: its rows, bonus and total, and what it passes on to
 * souls, experience, levels, unlocks, achievements and the save. A battle rig carries the hidden
 * death panel the tally writes to, and its helpers set the counters and relics the rows are
 * computed from. The tests call the tally directly or reach it through a death or the final
 * victory. The counters must be set before the tally, which clears kill counters and credits a run
 * once. Predictions shown during the battle are compared with the tally, as their rules for gold
 * and bonus differ.
 */
#include "support/HeadlessBattle.h"
#include "support/PendingAchievement.h"
#include "support/TempPath.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/GameAchievements.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "run/GameData.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"
#include "shell/UIResumeManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A battle whose HUD carries a death panel with its tally panel (hidden, as in the scene), with
// the texts the tally writes.
class TallyBattle : public HeadlessBattle
{
public:
	// The loop goes over pointers to the text references, so each field gets its own text object
	// under the tally. The panel is hidden after its children are made; the tally has to fill the
	// texts while they are inactive.
	explicit TallyBattle(const Options &options = Options()) : HeadlessBattle(options)
	{
		Engine::GameObject &panel = Engine::GameObject::Create("Dead Player Panel");
		Engine::GameObject &tallyObject = Engine::GameObject::Create("Tally", panel);
		tally = &tallyObject.AddComponent<UIResumeManager>(
		    [&](UIResumeManager &t)
		    {
			    t.isDeadScreen = true;
			    for (Engine::Ref<Engine::Text> *text :
			         {&t.nodeClearedSouls, &t.enemiesSlainSouls, &t.elitesSlainSouls, &t.bossesSlainSouls,
			          &t.finalBossSlainSouls, &t.goldRemainingSouls, &t.relicSouls, &t.totalBonus, &t.totalSouls,
			          &t.percentageOfImprovement, &t.goldRemaining, &t.relic})
				    *text = Engine::GameObject::Create("Text", tallyObject).AddComponent<Engine::Text>();
		    });
		panel.SetActive(false);
		Hud().deadPlayerPanel = panel;
		Run().currentAct = 1;
		// The soul prediction shows "0" while no run is saved, so the rig starts with one.
		Run().gameSaved = true;
	}

	// The player holds count relics, the first active ones with an active effect.
	void GiveRelics(int count, int active)
	{
		for (int i = 0; i < count; ++i)
		{
			const std::string name = "Charm " + std::to_string(i);
			// A relic past the first active ones gets an empty effect list and must not count in
			// the relic row.
			const std::string activeLines = i < active ? R"([{"effects": "dmg_health", "value": 3}])" : "[]";
			Player().relics.push_back(&Define<RelicHolder>(
			    "Relics/Test/" + name, R"({"name": ")" + name + R"(", "activeRelicEffects": )" + activeLines + "}"));
		}
	}

	void Counters(int nodes, int enemies, int elites, int bosses, int finalBosses, int gold, int actStep)
	{
		BattleManager &bm = Battle();
		bm.completeNodes = nodes;
		bm.enemiesSlain = enemies;
		bm.elitesSlain = elites;
		bm.bossesSlain = bosses;
		bm.finalBossSlain = finalBosses;
		bm.gold = gold;
		// The act step is stored in the battle. The run has a currentLevel of its own, which this
		// leaves alone.
		bm.currentLevel = actStep;
	}

	// Entry 0 belongs to character 1, entry 1 to character 2.
	int &Experience() { return Run().experience.at(0); }
	void Kill(ControllerHook &c)
	{
		c.health = 0;
		c.HealthCheck(Battle());
	}

	UIResumeManager *tally = nullptr;
};

// Removes const from the shared tuning table so that a test can change a number. Code that reads
// the singleton sees the change.
FastLookUp &Tuning()
{
	return const_cast<FastLookUp &>(*FastLookUp::singleton());
}

} // namespace

// The rows, the ten numbers and what is credited, for the run's counters.
TEST(EndOfRun, TheTallyCreditsEachRowOnce)
{
	struct Case
	{
		const char *name;
		int gold;
		int actStep;
		int goldRate;
		std::vector<int> rowSouls; // rows 0 to 7
		int total;
	};
	// The example run: 10 nodes give 30, 8 enemies 8, 2 elites 20, 1 boss 25, 31 gold at rate 2
	// gives 15 and 2 active relics 20, together 118. The bonus of 5 % is 5.9, cut to 5, so the
	// total is 123. The last case keeps a rate of 0 from being used as a divisor.
	const Case cases[] = {
	    {"the example run", 31, 2, 2, {30, 8, 20, 25, 0, 15, 20, 5}, 123},
	    {"no gold souls in the first act step", 40, 1, 2, {30, 8, 20, 25, 0, 0, 20, 5}, 108},
	    {"the second act step counts gold", 40, 2, 2, {30, 8, 20, 25, 0, 20, 20, 6}, 129},
	    {"a gold rate of 0 gives no gold souls", 40, 2, 0, {30, 8, 20, 25, 0, 0, 20, 5}, 108},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		TallyBattle battle;
		SessionManager &run = battle.Run();
		run.soulsForGold = c.goldRate;
		run.collectedSouls = 40;
		battle.Experience() = 700;
		battle.Counters(10, 8, 2, 1, 0, c.gold, c.actStep);
		battle.GiveRelics(3, 2);
		// The soul-store line stores its value / 100: 5 % is 0.05, and the tally takes it as it is.
		battle.Battle().soulCollectionBonus = 0.05f;
		battle.Battle().CheckForSouls();

		// In order: the five kill and node counters, the gold held, the active relics and their
		// souls, the bonus and the total.
		EXPECT_EQ(run.GetSoulInfo(), (std::vector<int>{10, 8, 2, 1, 0, c.gold, 2, 20, c.rowSouls[7], c.total}));
		EXPECT_EQ(std::vector<int>(battle.tally->soulsAmounts.begin(), battle.tally->soulsAmounts.end()), c.rowSouls);
		EXPECT_EQ(battle.tally->totalSouls->text(), std::to_string(c.total));
		EXPECT_EQ(battle.tally->goldRemaining->text(), std::to_string(c.gold));
		EXPECT_EQ(battle.tally->relic->text(), "2");
		EXPECT_EQ(battle.tally->percentageOfImprovement->text(), "0.05");
		EXPECT_EQ(battle.Battle().totalSouls, c.total);
		// The credit is added to what was there: 40 + 123 gives 163 souls, and 700 + 123 gives 823
		// experience, which is level 1 at 500 per level.
		EXPECT_EQ(run.collectedSouls, 40 + c.total);
		EXPECT_EQ(battle.Experience(), 700 + c.total);
		EXPECT_EQ(run.lastExperience, 700);
		EXPECT_EQ(run.characterLevel.at(0), (700 + c.total) / 500);
		// The tally uses the kill counters up.
		EXPECT_EQ(battle.Battle().enemiesSlain + battle.Battle().elitesSlain + battle.Battle().bossesSlain, 0);
	}
}

// After the tally: the achievement kinds it answers for, and the run's statistics in the profile
// cleared; a second tally in the scene credits nothing.
TEST(EndOfRun, ARunEndsOnce)
{
	TallyBattle battle;
	// The statistics start at values other than their cleared ones, so the checks after the tally
	// can tell that they were reset.
	GameSessionInfo::Change(
	    [](GameSessionInfo &profile)
	    {
		    profile.gameTime = 300;
		    profile.spentGold = 12;
		    profile.usedRestNode = true;
		    profile.usedRelics = true;
	    });
	BattleManager &bm = battle.Battle();
	battle.Run().selectedCharacter = 1;
	// Evaluated at the tally's moment, with the run's total: 15 souls reach 15, not 16.
	GameAchievements &reached = Testing::PendingAchievement(bm, AchievementType::souls, 15, "run");
	GameAchievements &beyond = Testing::PendingAchievement(bm, AchievementType::souls, 16, "run");
	GameAchievements &level = Testing::PendingAchievement(bm, AchievementType::level, 0);
	GameAchievements &won = Testing::PendingAchievement(bm, AchievementType::winAGame, 0);
	// 4 nodes at 3 souls and 3 enemies at 1 make the 15 that the thresholds above are set around.
	battle.Counters(4, 3, 0, 0, 0, 0, 1);
	bm.CheckForSouls();
	SessionManager &run = battle.Run();
	const int souls = run.collectedSouls;
	EXPECT_EQ(souls, 15);
	EXPECT_TRUE(reached.unlocked);
	EXPECT_FALSE(beyond.unlocked);
	EXPECT_TRUE(level.unlocked);
	EXPECT_FALSE(won.unlocked); // a death is no won game
	const GameSessionInfo profile = GameSessionInfo::LoadData();
	EXPECT_EQ(profile.gameTime, 0);
	EXPECT_EQ(profile.spentGold, 0);
	EXPECT_FALSE(profile.usedRestNode);
	EXPECT_FALSE(profile.usedRelics);

	// The first tally cleared the kill counters, so they are filled again. Otherwise a second
	// tally might add nothing simply because it had nothing to count.
	battle.Counters(4, 3, 0, 0, 0, 0, 1);
	battle.Log().Clear();
	bm.CheckForSouls();
	EXPECT_EQ(run.collectedSouls, souls);
	// Experience began at 0, so it equals the souls credited once.
	EXPECT_EQ(run.experience.at(0), souls);
	EXPECT_EQ(battle.Log().CountContaining("already credited"), 1);
}

TEST(EndOfRun, ExperienceStaysWithinItsBoundsAndGivesTheLevel)
{
	struct Case
	{
		const char *name;
		int perLevel;
		int before;
		int after;
		int level;
	};
	// The tally gives 123 as in the example run. 49990 + 123 is 50113, capped at 50000, and 50000
	// / 500 is level 100. With 0 per level the division must be skipped: 1200 + 123 is 1323 and
	// the level stays 0.
	const Case cases[] = {
	    {"clamped to the most experience", 500, 49990, 50000, 100},
	    {"a level of no size is level 0", 0, 1200, 1323, 0},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		TallyBattle battle;
		Tuning().experiencePerLevel = c.perLevel;
		battle.Experience() = c.before;
		battle.Counters(10, 8, 2, 1, 0, 31, 2);
		battle.GiveRelics(3, 2);
		battle.Battle().soulCollectionBonus = 0.05f;
		battle.Battle().CheckForSouls();
		EXPECT_EQ(battle.Experience(), c.after);
		EXPECT_EQ(battle.Run().characterLevel.at(0), c.level);
		// The cap applies to the experience alone; the full 123 still counts as souls.
		EXPECT_EQ(battle.Run().GetSoulInfo().back(), 123) << "the souls are credited whole";
	}
}

// Unlocks are new from the start of the level the run began at (capped at 5) up to the
// experience after the tally, so an item already unlocked in an earlier run of that level is
// listed again.
TEST(EndOfRun, TheUnlockWindow)
{
	struct Case
	{
		const char *name;
		int character;
		int before;
		int souls; // one enemy slain per soul
		std::vector<std::string> relics;
		std::vector<std::string> cards;
	};
	// 1200 / 500 is level 2, which starts at 1000, and 1200 + 900 is 2100. The window is therefore
	// 1001 to 2100, both included, and 1000 and 2101 fall outside. In the last case 4000 / 500 is
	// 8, capped at 5, so the window runs from 2501 to 4100.
	const Case cases[] = {
	    {"level 2, to 2,100", 1, 1200, 900, {"Mask 1001", "Mask 1100", "Mask 2100"}, {"Cut 1001", "Cut 2100"}},
	    {"the huntress's relics only", 2, 1200, 900, {"Bow 1500"}, {"Cut 1001", "Cut 2100"}},
	    {"past level 5 the window starts at 2,501", 1, 4000, 100, {"Mask 2600"}, {"Cut 2600"}},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		TallyBattle battle;
		SessionManager &run = battle.Run();
		BattleManager &bm = battle.Battle();
		run.selectedCharacter = c.character;
		// The chosen character alone gets experience, so reading the wrong entry would move the
		// window.
		run.experience = {c.character == 1 ? c.before : 0, c.character == 2 ? c.before : 0};
		// Called after the experience is set and before the tally, so the level at the start of
		// the run comes from the old experience.
		run.SetUnlocksAchieved(nullptr);
		// The needs sit on both sides of the window's edges. An item with a need of 0 is never
		// listed as new, and the bow's rarity limits it to the second character, while cards have
		// no such limit.
		const std::pair<const char *, int> relics[] = {{"Mask", 1000}, {"Mask", 1001}, {"Mask", 1100}, {"Mask", 2100},
		                                               {"Mask", 2101}, {"Mask", 2600}, {"Mask", 0},    {"Bow", 1500}};
		bm.relicRewards.clear();
		for (const auto &[kind, need] : relics)
		{
			const std::string name = std::string(kind) + " " + std::to_string(need);
			const char *rarity = std::string(kind) == "Bow" ? "hauntress" : "accursed";
			bm.relicRewards.push_back(Engine::Resources::Clone(battle.Define<RelicHolder>(
			    "Relics/Test/" + name, R"({"name": ")" + name + R"(", "rarity": ")" + rarity +
			                               R"(", "experienceNeeded": )" + std::to_string(need) + "}")));
		}
		bm.rewards.clear();
		for (int need : {1000, 1001, 2100, 2101, 2600})
			bm.rewards.push_back(Engine::Resources::Clone(battle.DefineCard(
			    R"({"cardName": "Cut )" + std::to_string(need) + R"(", "rarity": "rare", "experienceNeeded": )" +
			    std::to_string(need) + "}")));
		// Enemies are the one counter above 0, at one soul each and with no bonus, so the
		// experience grows by exactly c.souls.
		battle.Counters(0, c.souls, 0, 0, 0, 0, 1);
		bm.CheckForSouls();

		std::vector<std::string> relicNames;
		for (const RelicHolder *relic : run.unlockedRelics)
			relicNames.push_back(relic->name);
		std::vector<std::string> cardNames;
		for (const auto &card : run.unlockedCards)
			cardNames.push_back(card->cardName);
		// Compared as lists, so the unlocks must also keep the order of the pool.
		EXPECT_EQ(relicNames, c.relics);
		EXPECT_EQ(cardNames, c.cards);
		EXPECT_FLOAT_EQ(run.unlocksAchieved, std::min((c.before + c.souls) / 500, 5));
	}
}

// The battle's prediction counts gold from the first act step and takes its bonus from the
// "+5% souls" improvement; the run state's keeps the act-step condition; the tally takes the
// bonus the improvement's line set in battle.
TEST(EndOfRun, ThePredictionsBesideTheTally)
{
	HeadlessBattle::Options options;
	// Definitions go in before the battle is built. The improvement refers to its card by path,
	// and the relics are loaded by path further down.
	options.beforeBattle = [](HeadlessBattle &b)
	{
		b.DefineCard(R"({"cardName": "Soul Harvest", "effects": [{"attributeType": "soulCollection", "value": 10}]})");
		b.Define<ImprovementHolder>("Improvements/Souls",
		                            R"({"name": "+5% souls", "tiers": [{"cost": 10, "improvements": ["Cards/Test/Soul Harvest"]}]})");
		b.Define<RelicHolder>("Relics/Active", R"({"name": "Active", "activeRelicEffects": [{"effects": "dmg_health"}]})");
		b.Define<RelicHolder>("Relics/Quiet", R"({"name": "Quiet"})");
	};
	TallyBattle battle(options);
	SessionManager &run = battle.Run();
	BattleManager &bm = battle.Battle();
	// One set of counters: act step 1, 41 gold, one active relic of two.
	run.currentLevel = 1;
	battle.Counters(10, 8, 2, 1, 0, 41, 1);
	battle.Player().relics = {Engine::Resources::Load<RelicHolder>("Relics/Active"),
	                          Engine::Resources::Load<RelicHolder>("Relics/Quiet")};
	// The part after the slash is the tier, counted from 0. The line behind the improvement has
	// the value 10, so it gives 10 % whatever its name says.
	run.upgradeItems = run.RebuildImpovements({"+5% souls/0"});
	battle.Player().upgradeItems = {run.upgradeItems.front().get()};
	// The record repeats the battle's counters for the run's own prediction, with currentEnemies
	// carrying the 10 nodes.
	GameData record;
	record.gameSaved = true;
	record.currentEnemies = 10;
	record.enemiesSlain = 8;
	record.elitesSlain = 2;
	record.bossesSlain = 1;
	record.playerGold = 41;
	record.relics = {"Active", "Quiet"};
	record.upgradeItems = {"+5% souls/0"};
	ASSERT_TRUE(run.save.SavePlayerDataInDataFolder(record));
	// Differs from the improvement's 10 % on purpose, so each result shows which bonus was used.
	bm.soulCollectionBonus = 0.05f;

	// Rows without gold: 30 + 8 + 20 + 25 + 10 = 93.
	EXPECT_EQ(bm.PredictSouls(), std::to_string(93 + 20 + (93 + 20) / 10)); // gold, and 10 %
	EXPECT_EQ(run.PredictSouls(), 93 + 93 / 10);                             // 10 %, no gold
	bm.CheckForSouls();
	EXPECT_EQ(run.GetSoulInfo().back(), 93 + 93 / 20); // the battle's 5 %, no gold
	// From the second act step on the run's prediction counts the 20 gold souls too, giving 113 +
	// 11.
	run.currentLevel = 2;
	EXPECT_EQ(run.PredictSouls(), 113 + 113 / 10);
}

TEST(EndOfRun, ThePredictionWhileNoRunIsSaved)
{
	TallyBattle battle;
	BattleManager &bm = battle.Battle();
	Engine::GameObject &blocked = Engine::GameObject::Create("Blocked Title");
	bm.blockedTitle = blocked;
	// 2 nodes at 3 souls and 1 enemy make 7.
	battle.Counters(2, 1, 0, 0, 0, 0, 1);
	battle.Run().gameSaved = false;
	bm.SetCurrentSoulInfo();
	EXPECT_EQ(battle.Hud().totalSouls, "0");
	EXPECT_TRUE(blocked.activeSelf());

	battle.Run().gameSaved = true;
	bm.SetCurrentSoulInfo();
	EXPECT_EQ(battle.Hud().totalSouls, "7");
	EXPECT_FALSE(blocked.activeSelf());
	// Endless mode leaves the text alone.
	battle.Run().endlessMode = true;
	// Five nodes would raise the prediction to 16, so a text of "7" shows that it was not
	// rewritten.
	bm.completeNodes = 5;
	bm.SetCurrentSoulInfo();
	EXPECT_EQ(battle.Hud().totalSouls, "7");
}

TEST(EndOfRun, ThePenalizedTallyShowsTheRowsAndCreditsNothing)
{
	TallyBattle battle;
	// Act step 1, where the normal tally gives nothing for gold; here 31 / 2 still shows as 15.
	battle.Counters(10, 8, 2, 1, 0, 31, 1);
	battle.Battle().soulCollectionBonus = 0.05f;
	battle.Run().collectedSouls = 7;
	battle.Battle().CheckForPenalizedSouls();
	UIResumeManager &t = *battle.tally;
	EXPECT_EQ(t.goldRemainingSouls->text(), "15") << "gold counts whatever the act step";
	EXPECT_EQ(t.percentageOfImprovement->text(), UIResumeManager::PENALTY_TEXT);
	EXPECT_EQ(t.totalBonus->text(), "-1");
	EXPECT_EQ(t.totalSouls->text(), "0");
	EXPECT_EQ(battle.Run().collectedSouls, 7);
	// The ten numbers of a credited tally were not stored either.
	EXPECT_TRUE(battle.Run().GetSoulInfo().empty());
}

// A soul-collection line of 10 played in the battle, then a death: the tally gives 10 % more.
TEST(EndOfRun, ASoulCollectionLinePlayedInBattleRaisesTheDeathsSouls)
{
	// Entry 0 is the run without the line and entry 1 the run with it, so the loop order matters
	// only for reading the results afterwards.
	int credited[2] = {};
	for (bool line : {false, true})
	{
		SCOPED_TRACE(line ? "with the line" : "without");
		TallyBattle battle;
		battle.Counters(10, 8, 2, 1, 0, 31, 2);
		battle.Run().collectedSouls = 0;
		if (line)
		{
			const CardBase &card = battle.DefineCard(
			    R"({"cardName": "Soul Harvest", "targetType": "self", "effects": [{"attributeType": "soulCollection", "value": 10}]})");
			// The card is played on the player by the player, and before the death, because the
			// tally reads the bonus the battle holds at that moment.
			battle.Player().ApplyCard(&card, false, battle.Battle(), &battle.Player(), false, false);
		}
		battle.Kill(battle.Player());
		// Long enough for the timed defeat sequence, which credits the souls about 3 s after the
		// death.
		battle.RunFor(3.5f);
		credited[line ? 1 : 0] = battle.Run().collectedSouls;
		EXPECT_FALSE(battle.Run().gameSaved);
	}
	EXPECT_EQ(credited[0], 30 + 8 + 20 + 25 + 15);
	// 98 souls without the line and 98 + 9 = 107 with it.
	EXPECT_EQ(credited[1], credited[0] + credited[0] / 10);
}

// After a death and after the final victory the save holds what the tally credited: a fresh
// start-up reads the souls and the experience, and the soul store's save writes.
TEST(EndOfRun, TheNextStartUpReadsWhatTheRunCreditedAndTheSoulStoreSaves)
{
	for (bool victory : {false, true})
	{
		SCOPED_TRACE(victory ? "the final victory" : "a death");
		// A folder of its own for each round, so the saves of two rounds cannot mix.
		const std::filesystem::path folder = Testing::UniqueTempPath("rivo-endrun");
		std::filesystem::create_directories(folder);
		HeadlessBattle::Options options;
		options.dataFolder = folder;
		options.freshSave = false; // the game started again on the same folder
		int souls = 0;
		int experience = 0;
		{
			HeadlessBattle::Options first = options;
			// Just the first start-up may begin with a new save. The later ones must find what it
			// wrote.
			first.freshSave = true;
			TallyBattle battle(first);
			SessionManager &run = battle.Run();
			run.collectedSouls = 40;
			battle.Experience() = 700;
			battle.Counters(10, 8, 2, 1, 0, 31, 2);
			if (victory)
			{
				// The final victory credits at once, so this branch needs no waiting, unlike the
				// death below.
				run.currentLevel = 5;
				run.currentMapPoint = "ID08";
				battle.Kill(battle.AddEnemy(190));
			}
			else
			{
				battle.Kill(battle.Player());
				battle.RunFor(3.5f);
			}
			EXPECT_FALSE(run.gameSaved);
			EXPECT_FALSE(run.impPurchaseBlocked);
			souls = run.collectedSouls;
			experience = battle.Experience();
			// Entry 9 is the total. It is read from the tally because the victory also counts the
			// enemy killed here, so the two rounds differ.
			EXPECT_EQ(souls, 40 + run.GetSoulInfo().at(9));
			EXPECT_GT(experience, 700);
		}
		{
			// The block above has closed, so the first battle is gone and the values can come from
			// the folder alone.
			HeadlessBattle fresh(options);
			SessionManager &run = fresh.Run();
			EXPECT_EQ(run.collectedSouls, souls);
			EXPECT_EQ(run.experience.at(0), experience);
			EXPECT_FALSE(run.gameSaved);
			// Souls spent in the soul store are written at once.
			run.collectedSouls -= 30;
			EXPECT_TRUE(run.SaveImprovementData());
		}
		{
			// A third start-up proves that the spending reached the disk and not just the session
			// in memory.
			HeadlessBattle again(options);
			EXPECT_EQ(again.Run().collectedSouls, souls - 30);
		}
		// Runs after the three battles have left their scopes, so none of them is still using the
		// folder.
		std::filesystem::remove_all(folder);
	}
}
