// What the achievement evaluation costs. Whole act-1 battles of the battle scene played by the test
// bot with the thirty shipped achievements pending (a fresh profile per battle), against the same
// battles with the scene value that leaves achievements out: the goal is within 10 %. And one
// damage event's evaluation with every achievement of the game pending over a full profile (the
// evaluation reads the profile again per achievement it looks at), and the won battle's moment
// with its ten kinds.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "content/CardBase.h"
#include "content/GameAchievements.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "run/GameSessionInfo.h"
#include "support/BotBattle.h"
#include "support/SilentAudioEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace
{

using Rivo::AchievementType;
using Rivo::Testing::BotBattle;

constexpr std::array<const char *, 8> BATTLES = {
    "Battles/1Easy1",   "Battles/1Easy2",   "Battles/1Easy3",   "Battles/1Easy4",
    "Battles/1Medium1", "Battles/1Medium2", "Battles/1Medium3", "Battles/1Medium4",
};

void PlayBattles(benchmark::State &state, bool dontCheckAchievements)
{
	double battles = 0;
	int next = 0;
	for (auto _ : state)
	{
		const int i = next++;
		BotBattle::Options options;
		options.seed = i % 16 + 1;
		options.character = 1 + (i / static_cast<int>(BATTLES.size())) % 2;
		options.battleId = BATTLES[static_cast<std::size_t>(i) % BATTLES.size()];
		options.silentAudio = true;
		options.dontCheckAchievements = dontCheckAchievements;
		BotBattle battle(options);
		benchmark::DoNotOptimize(battle.Play());
		battles += 1;
	}
	state.counters["battles_per_second"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
}

void BattlesWithAchievements(benchmark::State &state)
{
	PlayBattles(state, false);
}
BENCHMARK(BattlesWithAchievements)->Unit(benchmark::kMillisecond)->MinTime(5);

void BattlesWithoutAchievements(benchmark::State &state)
{
	PlayBattles(state, true);
}
BENCHMARK(BattlesWithoutAchievements)->Unit(benchmark::kMillisecond)->MinTime(5);

// A battle manager with all thirty achievements pending (both characters' in its character list)
// and a profile holding everything a long play records, none of it enough to unlock.
struct Pending
{
	Pending()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Engine::Audio::SetEngine(std::make_unique<Rivo::Testing::SilentAudioEngine>());
		Rivo::RegisterContentTypes();
		bm = &Engine::GameObject::Create("Battle Manager").AddComponent<Rivo::BattleManager>();
		player = &Engine::GameObject::Create("Player").AddComponent<Rivo::ControllerHook>();
		player->isPlayer = true;
		player->health = player->maxHealth = 80;
		bm->playerController = *player;
		app->Step();
		bm->LoadAllEnemiesInGame();
		for (const char *folder : {"Achievements/General", "Achievements/Accursed", "Achievements/Huntress"})
			for (Rivo::GameAchievements *a : Engine::Resources::LoadAll<Rivo::GameAchievements>(folder))
			{
				bm->achievementCopies.push_back(Engine::Resources::Clone(*a));
				(std::string(folder).ends_with("General") ? bm->overallAchievement : bm->characterAchievement)
				    .push_back(bm->achievementCopies.back().get());
			}
		Rivo::GameSessionInfo::Change(
		    [](Rivo::GameSessionInfo &p)
		    {
			    // One boss and one elite still to meet.
			    bool bossLeft = false, eliteLeft = false;
			    for (int act = 1; act <= 5; ++act)
				    for (const Rivo::Characters *e : Engine::Resources::LoadAll<Rivo::Characters>(
				             "Enemies/Act " + std::to_string(act) + "/Scriptables"))
				    {
					    bool &left = e->rankType == Rivo::RankType::boss ? bossLeft : eliteLeft;
					    if (e->rankType != Rivo::RankType::common && !left)
					    {
						    left = true;
						    continue;
					    }
					    p.defeatedEnemies.push_back(e->enemyName);
					    p.defeatedEnemiesAmount.push_back(12);
				    }
			    for (const Rivo::RelicHolder *r : Engine::Resources::LoadAll<Rivo::RelicHolder>("Relics"))
				    p.acquiredRelics.push_back(r->name);
			    for (const Rivo::CardBase *c : Engine::Resources::LoadAll<Rivo::CardBase>("Cards/Player Cards"))
				    p.acquiredcards.push_back(c->cardName);
		    });
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	Rivo::BattleManager *bm = nullptr;
	Rivo::ControllerHook *player = nullptr;
};

void DamageEventEvaluation(benchmark::State &state)
{
	Pending pending;
	pending.bm->lastDmgDoneByPlayer = 1;
	for (auto _ : state)
	{
		pending.bm->CheckForSpecificAchievements(AchievementType::damageDone);
		pending.bm->CheckForSpecificAchievements(AchievementType::mightInBattle);
	}
	state.counters["pending"] = static_cast<double>(pending.bm->overallAchievement.size() +
	                                                pending.bm->characterAchievement.size());
}
BENCHMARK(DamageEventEvaluation)->Unit(benchmark::kMicrosecond);

void WonBattleEvaluation(benchmark::State &state)
{
	Pending pending;
	for (auto _ : state)
		for (AchievementType kind :
		     {AchievementType::corruption, AchievementType::killBoss, AchievementType::endlessLevel,
		      AchievementType::bossFight, AchievementType::finishABattle, AchievementType::cardsPlayed,
		      AchievementType::killXEnemies, AchievementType::killAllTheBosses, AchievementType::killAllTheElites,
		      AchievementType::killBoss})
			pending.bm->CheckForSpecificAchievements(kind);
	state.counters["pending"] = static_cast<double>(pending.bm->overallAchievement.size() +
	                                                pending.bm->characterAchievement.size());
}
BENCHMARK(WonBattleEvaluation)->Unit(benchmark::kMicrosecond);

} // namespace
