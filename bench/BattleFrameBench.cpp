// The battle scene's frames at 1920 x 1080, measured off screen so they run without a display:
//   BM_BattleFrame/idle   a battle waiting for the player's card: one frame of game time plus
//                         working out its drawing (what the window's CPU does before the graphics
//                         card fills the pixels);
//   BM_BattleFrame/busy   the same at the busiest moment: every effect at once (each act effect
//                         and hit on every enemy, the player's casts, slash and area attack, the
//                         volley, kept poison and bleeding, statuses and floating texts on every
//                         combatant, the enraged look with the rage lighting, the darkened field,
//                         the camera shaking, relic flashes), set off again every half second.
//   Both are measured after 400 frames of the same moment, so pictures are decoded before the
//   measured frames; worst_ms is the slowest measured frame, frames_over_2ms how many exceeded
//   the goal; decoded counts picture files decoded inside the measured frames (0 when the moment
//   is steady), evicted the textures freed to stay within the budget, texts_made the texts drawn
//   anew, texture_MB the pictures' textures live at the end, draw_commands and vertices the
//   last frame's drawing list.
// In a real window (skipped without a display; run under xvfb-run on a machine without one):
//   BM_BattleWindow/idle  five seconds of a battle waiting for the player, reporting the share of
//                         one core the process used.
#include "support/BattleBot.h"
#include "support/BotBattle.h"

#include "FrameMeasure.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/ControllerHook.h"
#include "combat/DarkBG.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowBackend.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

using BenchFrames::CpuSeconds;

// A battle begun, past its banner, with the bot sitting out: the player's turn, waiting.
std::unique_ptr<BotBattle> WaitingBattle()
{
	auto battle = std::make_unique<BotBattle>(BotBattle::Options{.seed = 5, .character = 1, .battleId = "Battles/1Medium3"});
	if (!battle->Begin())
		return nullptr;
	if (Testing::BattleBot *bot = battle->Bot())
		bot->SetEnabled(false);
	BattleManager *bm = battle->Battle();
	battle->App().RunUntil([&] { return !bm->standby; }, 10);
	battle->App().RunFor(3.5f);
	return battle;
}

// Everything the battle can show at once.
void SetEverythingOff(BattleManager &bm)
{
	ControllerHook &player = *bm.playerController.Get();
	for (const Engine::Template *effect : {&player.buff, &player.shield, &player.slash, &player.aoe, &player.cureTemplate,
	                                       &player.damage, &player.brokenShield, &player.death})
		player.InstantiateVfx(*effect);
	for (const auto &ref : bm.enemyControllers)
		if (ControllerHook *enemy = ref.Get())
		{
			for (const Engine::Template &vfx : bm.vfxs)
				enemy->InstantiateVfx(vfx);
			enemy->InstantiateVfx(enemy->damage);
			enemy->InstantiateVfx(enemy->death);
			enemy->ShowFloatingNumbers(12, false);
			enemy->ShowDeBuffText("Exposed");
		}
	if (player.aoeProjectile.IsSet())
		Engine::Instantiate(player.aoeProjectile, Engine::Vector3(-20, 0, 0), Engine::Quaternion::Identity());
	player.ShowBuffText("Might");
	player.ShowFloatingNumbers(7, true);
	if (CameraShake *shake = player.cameraShake.Get())
		shake->StartShake(0.3f);
	if (UIManager *hud = bm.userInterface.Get())
		for (const auto &icon : hud->relicIcons)
			if (icon)
				icon->Blur();
}

// The standing part of the busiest moment: statuses, kept effects, the enraged look.
void DressForBusy(BattleManager &bm)
{
	ControllerHook &player = *bm.playerController.Get();
	std::vector<ControllerHook *> all{&player};
	for (const auto &ref : bm.enemyControllers)
		if (ref)
			all.push_back(ref.Get());
	for (ControllerHook *c : all)
	{
		for (const char *status : {"Exposed", "Impaired", "Brittle"})
			c->DisplayEffects(status, "negative", 2, "", nullptr, "");
		c->DisplayEffects("Might", "positive", 3, "", nullptr, "");
		c->InstantiateVfx(bm.poisonVfx, false, false, true);
		c->InstantiateVfx(bm.bleedingVfx, false, false, true);
	}
	player.huntingDemon = true;
	player.health = 0;
	bm.CharacterDied(player);
	if (DarkBG *dark = player.darkBG.Get())
		dark->DarknessSequence(false);
}

void BM_BattleFrame(benchmark::State &state)
{
	const bool busy = state.range(0) != 0;
	std::unique_ptr<BotBattle> battle = WaitingBattle();
	if (!battle)
	{
		state.SkipWithError("the battle did not start");
		return;
	}
	Engine::Screen::SetResolution(1920, 1080, false);
	BattleManager &bm = *battle->Battle();
	Engine::HeadlessApp &app = battle->App();
	Engine::Screenshot shot(false);
	if (busy)
		DressForBusy(bm);
	// Past the first showings: the busy moment is played for 400 frames first (thirteen
	// set-offs), so every picture and text it uses has been decoded
	// once and the measured frames are the moment's steady cost, not its first-use loading
	// (with a shorter warm-up, pictures first shown late in the effects were decoded inside
	// the measured frames: worst_ms reports the slowest measured frame to catch that).
	for (int i = 0; i < 400; ++i)
	{
		if (busy && i % 30 == 0)
			SetEverythingOff(bm);
		app.Step();
		shot.Draw(false);
	}
	int frame = 0;
	double worst = 0;
	int over = 0;
	const Engine::Screenshot::TextureStats texturesBefore = shot.Textures();
	const double cpuBefore = CpuSeconds();
	for (auto _ : state)
	{
		const double frameBefore = CpuSeconds();
		if (busy && ++frame % 30 == 0)
			SetEverythingOff(bm);
		app.Step();
		shot.Draw(false);
		const double took = CpuSeconds() - frameBefore;
		worst = std::max(worst, took);
		over += took > 0.002;
	}
	const double cpu = CpuSeconds() - cpuBefore;
	const Engine::Screenshot::TextureStats texturesAfter = shot.Textures();
	// Pictures decoded inside the measured frames (0 in a steady moment), and what stays live.
	state.counters["decoded"] = static_cast<double>(texturesAfter.decoded - texturesBefore.decoded);
	state.counters["evicted"] = static_cast<double>(texturesAfter.evicted - texturesBefore.evicted);
	state.counters["texts_made"] = static_cast<double>(texturesAfter.texts - texturesBefore.texts);
	state.counters["draw_commands"] = static_cast<double>(texturesAfter.commands);
	state.counters["vertices"] = static_cast<double>(texturesAfter.vertices);
	state.counters["texture_MB"] = static_cast<double>(texturesAfter.bytes) / (1 << 20);
	state.counters["worst_ms"] = worst * 1000.0;
	state.counters["frames_over_2ms"] = over;
	state.counters["cpu_ms/frame"] = state.iterations() ? cpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
	state.SetLabel(busy ? "busy" : "idle");
}

void BM_BattleWindow(benchmark::State &state)
{
	state.SetLabel("idle");
	if (!Engine::WindowBackend::DisplayAvailable())
	{
		state.SkipWithError("no display (run under xvfb-run)");
		return;
	}
	std::unique_ptr<BotBattle> battle = WaitingBattle();
	if (!battle)
	{
		state.SkipWithError("the battle did not start");
		return;
	}
	Engine::WindowBackend::Options windowOptions;
	windowOptions.width = 1920;
	windowOptions.height = 1080;
	windowOptions.sound = false;
	Engine::WindowBackend window(windowOptions);
	if (!window.Open())
	{
		state.SkipWithError(window.Error().c_str());
		return;
	}
	Engine::World &world = battle->App().GetWorld();
	window.Attach(world);
	BenchFrames::MeasurePacedFrames(state, window, world);
	window.Detach(world);
}

} // namespace

BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleWindow)->Iterations(1)->Unit(benchmark::kMillisecond);
