// The compendium and the language, on one core, over the shipped content:
//   BM_BattleLogOpen        building "Battle log" and its first frame (reading the profile, every
//                           relic, card, enemy and achievement matched and shown); goal 150 ms
//   BM_LanguageSwitchTitle  a language switch on the title and the frame that shows it (every
//                           looked-up text laid out again); goal 16 ms
// Both draw their frame at 1920 x 1080 as a window would (the drawing worked out, texts shaped in
// the real fonts, pixels left to the graphics card), so what a language costs in glyphs counts.
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "scenes/BattleLogScene.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Rivo;

namespace
{

Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

void BM_BattleLogOpen(benchmark::State &state)
{
	Engine::HeadlessApp app(Quiet());
	RegisterContentTypes();
	Testing::SaveWithoutRun();
	GameSessionInfo::SaveData(Testing::SeenEverything());
	SessionManager::singleton();
	Engine::Screen::SetResolution(1920, 1080, false);
	Engine::Screenshot shot(false);
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		BattleLogScene::Build();
		app.Step();
		shot.Draw(false);
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
		Engine::Destroy(Engine::GameObject::Find("Battle Log Canvas"));
		app.Step();
	}
}
BENCHMARK(BM_BattleLogOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LanguageSwitchTitle(benchmark::State &state)
{
	Engine::HeadlessApp app(Quiet());
	RegisterContentTypes();
	Testing::SaveWithoutRun();
	RunScenes::Register();
	app.Boot("Boot");
	Engine::Screen::SetResolution(1920, 1080, false);
	app.RunFor(1.0f);
	Engine::Screenshot shot(false);
	// Past the first frames, which decode every picture and draw every text once per language.
	for (int language = 0; language < 3; ++language)
	{
		Engine::Localization::SelectLocale(language);
		app.Step();
		shot.Draw(false);
	}
	if (!Engine::GameObject::Find("Title Canvas"))
	{
		state.SkipWithError("the title did not open");
		return;
	}
	int language = 0;
	for (auto _ : state)
	{
		language = (language + 1) % 3;
		Engine::Localization::SelectLocale(language);
		app.Step();
		shot.Draw(false);
	}
}
BENCHMARK(BM_LanguageSwitchTitle)->Unit(benchmark::kMillisecond);

} // namespace
