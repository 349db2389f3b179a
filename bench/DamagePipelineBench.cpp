// Attacks resolved per second by the damage pipeline, headless: one attacker, one target whose
// health is topped up between attacks. The sounds of the hits go to a silent audio engine, so the
// recording one of the headless back end (which keeps every call) does not weigh in.
#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "support/SilentAudioEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

struct Arena
{
	Arena()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Engine::Audio::SetEngine(std::make_unique<Rivo::Testing::SilentAudioEngine>());
		bm = &Engine::GameObject::Create("Battle Manager").AddComponent<Rivo::BattleManager>();
		attacker = &Engine::GameObject::Create("Attacker").AddComponent<Rivo::ControllerHook>();
		target = &Engine::GameObject::Create("Target").AddComponent<Rivo::ControllerHook>();
		target->maxHealth = target->health = 1000000;
		bm->enemyControllers.emplace_back(*target);
		app->Step();
	}

	std::unique_ptr<Engine::HeadlessApp> app;
	Rivo::BattleManager *bm = nullptr;
	Rivo::ControllerHook *attacker = nullptr;
	Rivo::ControllerHook *target = nullptr;
};

void Resolve(benchmark::State &state, Arena &arena)
{
	for (auto _ : state)
	{
		benchmark::DoNotOptimize(arena.target->DamageCalculation(6, *arena.attacker, false));
		arena.target->HealthCheck(*arena.bm);
		if (arena.target->health < 1000)
			arena.target->health = arena.target->maxHealth;
	}
	state.SetItemsProcessed(state.iterations());
	state.counters["attacks/s"] =
	    benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PlainAttack(benchmark::State &state)
{
	Arena arena;
	Resolve(state, arena);
}

// Every modifier stage active: strength, weakness, bonuses, crits, vulnerable, soul bonus, a
// shield topped up each attack, mitigation and lifesteal.
void FullyModifiedAttack(benchmark::State &state)
{
	Arena arena;
	Rivo::ControllerHook &a = *arena.attacker;
	Rivo::ControllerHook &t = *arena.target;
	a.strength = 2.5f;
	a.weakness = 0.25f;
	a.attackBonus2 = 3;
	a.attackBonus3 = 20;
	a.criticalRate = 0.3f;
	a.soulDmgBonus = 0.1f;
	a.lifesteal = 10;
	a.maxHealth = a.health = 100;
	t.vulnerable = 0.5f;
	t.percentageMitigation = 0.1f;
	for (auto _ : state)
	{
		t.defense = 4;
		benchmark::DoNotOptimize(t.DamageCalculation(12, a, false));
		t.HealthCheck(*arena.bm);
		if (t.health < 1000)
			t.health = t.maxHealth;
	}
	state.SetItemsProcessed(state.iterations());
	state.counters["attacks/s"] =
	    benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(PlainAttack);
BENCHMARK(FullyModifiedAttack);
