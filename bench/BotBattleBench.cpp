// Whole act-1 battles of the battle scene played by the test bot, headless at the game's 60 Hz
// step on one core: battles per second, and simulated game seconds (from the scene's start to the
// battle's end) per wall second. The battles cycle through the act's easy, medium, elite and boss
// battles (the bosses with their scripts: summoned adds, bans, explosions) for both characters,
// each with its own seed.
#include "support/BotBattle.h"

#include "content/ImprovementHolder.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"

#include <benchmark/benchmark.h>

#include <array>

namespace
{

using Rivo::Testing::BotBattle;

constexpr std::array<const char *, 10> BATTLES = {
    "Battles/1Easy1",   "Battles/1Easy2",   "Battles/1Easy3",   "Battles/1Easy4",   "Battles/1Medium1",
    "Battles/1Medium2", "Battles/1Medium3", "Battles/1Medium4", "Battles/1ElitesOnly", "Battles/1Bosses",
};
// The ordinary battles alone, the mix measured before the scripted bosses joined it.
constexpr std::size_t ORDINARY_BATTLES = 8;

// The heaviest run modifiers: corruption 20 and every soul-store improvement at its last tier.
void MostModifiers(Rivo::SessionManager &run)
{
	run.activateDifficulty = true;
	run.selectedLevel = 20;
	run.upgradeItems.clear();
	for (const Rivo::ImprovementHolder *definition :
	     Engine::Resources::LoadAll<Rivo::ImprovementHolder>(Rivo::ImprovementHolder::FOLDER))
	{
		auto owned = Engine::Resources::Clone(*definition);
		owned->actualTier = static_cast<int>(owned->tiers.size()) - 1;
		run.upgradeItems.push_back(std::move(owned));
	}
}

void PlayBattles(benchmark::State &state, std::size_t count, bool modifiers = false)
{
	double simulated = 0;
	double battles = 0;
	double turns = 0;
	int next = 0;
	// The first battle of the process reads and parses the content; that is start-up, not battle.
	static const bool warm = []
	{
		BotBattle::Options options;
		options.silentAudio = true;
		options.keepLog = false;
		BotBattle(options).Play();
		return true;
	}();
	benchmark::DoNotOptimize(warm);
	// One app for all the battles, started over for each (a fresh world, folder, seed), as the
	// seeded-log test plays them.
	Engine::HeadlessApp::Options appOptions;
	appOptions.quietLog = true;
	appOptions.keepLog = false; // nothing reads the diagnostics
	Engine::HeadlessApp app(appOptions);
	for (auto _ : state)
	{
		const int i = next++;
		BotBattle::Options options;
		options.seed = i + 1;
		options.character = 1 + (i / static_cast<int>(count)) % 2;
		options.battleId = BATTLES[static_cast<std::size_t>(i) % count];
		options.silentAudio = true;
		if (modifiers)
			options.setUp = &MostModifiers;
		BotBattle battle(options, app);
		benchmark::DoNotOptimize(battle.Play());
		simulated += battle.GameSeconds();
		turns += battle.TurnsEnded();
		battles += 1;
	}
	state.counters["battles_per_second"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
	state.counters["simulated_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
	state.counters["turns_per_battle"] = benchmark::Counter(turns / std::max(battles, 1.0));
}

void ActOneBattles(benchmark::State &state)
{
	PlayBattles(state, BATTLES.size());
}
BENCHMARK(ActOneBattles)->Unit(benchmark::kMillisecond)->MinTime(3);

void ActOneOrdinaryBattles(benchmark::State &state)
{
	PlayBattles(state, ORDINARY_BATTLES);
}
BENCHMARK(ActOneOrdinaryBattles)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same mix at corruption 20 with every improvement bought: within 10 % of ActOneBattles.
void ActOneBattlesAtCorruption20WithEveryImprovement(benchmark::State &state)
{
	PlayBattles(state, BATTLES.size(), true);
}
BENCHMARK(ActOneBattlesAtCorruption20WithEveryImprovement)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
