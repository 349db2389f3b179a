// Saving and continuing a late run, headless on one thread: the fifth act, a deck of 40 cards
// (some upgraded, some on an unlimited card's series), 20 relics and four defeated bosses. The save
// is SaveGame as the act's end writes it (the file written whole, atomically); the load reads the
// file back and rebuilds the run from it as Continue does (deck, relics, improvements, bosses from
// the shipped content).
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"
#include "run/UpgradeSeries.h"
#include "support/SaveFiles.h"
#include "support/SilentAudioEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace Rivo;

struct LateRun
{
	LateRun()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Engine::Audio::SetEngine(std::make_unique<Testing::SilentAudioEngine>());
		RegisterContentTypes();
		Testing::SaveWithoutRun();
		bm = &Engine::GameObject::Create("Battle Manager").AddComponent<BattleManager>();
		player = &Engine::GameObject::Create("The Accursed").AddComponent<ControllerHook>();
		player->isPlayer = true;
		bm->playerController = *player;
		app->Step();

		SessionManager &run = SessionManager::singleton();
		run.selectedCharacter = 1;
		run.currentAct = 5;
		run.completeActs = {1, 2, 3, 4};
		run.currentLevel = 5;
		run.currentMapPoint = "ID05";
		run.completedNodes = {"ID00", "ID01", "ID02", "ID03", "ID04", "ID05"};
		run.experience = {4200, 1300};
		run.collectedSouls = 880;
		run.upgradeItems = run.RebuildImpovements({"+ 5hp/0"});
		const std::vector<CardBase *> cards = Engine::Resources::LoadAll<CardBase>("Cards/Player Cards/1st Deck");
		const std::vector<CardBase *> upgrades = Engine::Resources::LoadAll<CardBase>("Cards/Player Cards/1st Deck Upgrade");
		for (std::size_t i = 0; i < 30 && !cards.empty(); ++i)
			run.sessionDeck.push_back(Engine::Resources::Clone(*cards[i % cards.size()]));
		for (std::size_t i = 0; i < 6 && !upgrades.empty(); ++i)
		{
			run.sessionDeck.push_back(Engine::Resources::Clone(*upgrades[i % upgrades.size()]));
			run.sessionDeck.back()->upgraded = true;
		}
		if (const CardBase *ledger = Engine::Resources::Load<CardBase>("Cards/Player Cards/1st Deck Upgrade/Crimson Ledger +"))
			for (int step = 3; step < 7; ++step)
				run.sessionDeck.push_back(UpgradeSeries::Step(*ledger, step));
		const std::vector<RelicHolder *> relics = Engine::Resources::LoadAll<RelicHolder>("Relics");
		for (std::size_t i = 0; i < 20 && i < relics.size(); ++i)
			player->relics.push_back(run.KeepRelicCopy(*relics[i]));
		const std::vector<Characters *> bosses = Engine::Resources::LoadAll<Characters>("Enemies/Act 1");
		for (std::size_t i = 0; i < run.defeatedBosses.size() && !bosses.empty(); ++i)
			run.defeatedBosses[i] = bosses[i % bosses.size()];
		player->maxHealth = 120;
		player->health = 77;
		bm->gold = 412;
		bm->completeNodes = 38;
		bm->enemiesSlain = 61;
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	BattleManager *bm = nullptr;
	ControllerHook *player = nullptr;
};

LateRun &Run()
{
	static LateRun run;
	return run;
}

void SaveLateRun(benchmark::State &state)
{
	Run();
	SessionManager &run = SessionManager::singleton();
	for (auto _ : state)
		benchmark::DoNotOptimize(run.SaveGame(false));
	state.counters["deck"] = static_cast<double>(run.sessionDeck.size());
}
BENCHMARK(SaveLateRun)->Unit(benchmark::kMillisecond);

void LoadLateRun(benchmark::State &state)
{
	Run();
	SessionManager &run = SessionManager::singleton();
	run.SaveGame(false);
	for (auto _ : state)
	{
		const std::optional<GameData> record = run.save.LoadPlayerData(false);
		run.LoadJsonData(*record);
		benchmark::DoNotOptimize(run.sessionDeck.data());
		state.PauseTiming();
		// Continue hands the relics to the next battle scene; the copies it made stay with the run.
		run.playerRelics.clear();
		state.ResumeTiming();
	}
	state.counters["deck"] = static_cast<double>(run.sessionDeck.size());
	state.counters["relics"] = static_cast<double>(Run().player->relics.size());
}
BENCHMARK(LoadLateRun)->Unit(benchmark::kMillisecond);

} // namespace
