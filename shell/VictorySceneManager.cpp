/*
 * Turns a finished run's experience and soul tally into the end screen. Start copies the run's
 * experience into lastExperience, the value behind the bar, then draws the bar and hands the tally
 * rows to the resume panel. SetSliderLevel later adds one row's souls to lastExperience and
 * redraws, so what the bar shows depends on the calls already made. Of the ways out, BackToMain
 * and LoadEndlessMode reset the run first, LoadEndless writes act, level and mode into the run as
 * it stands, and LoadCreditsScene leaves it alone.
 */
#include "shell/VictorySceneManager.h"

#include "combat/CombatMath.h"
#include "content/FastLookUp.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "run/SoulTally.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIResumeManager.h"
#include "shell/UnlockTiles.h"

#include <algorithm>
#include <limits>

namespace Rivo
{

namespace
{

constexpr float BACK_TO_TITLE_SECONDS = 1.2f;
constexpr int ENDLESS_ACT = 6;
constexpr const char *BATTLE_SCENE = "Forest scene 1";

} // namespace

void VictorySceneManager::SetLevel()
{
	const SoulTally::Bar bar = SoulTally::BarAt(lastExperience, FastLookUp::singleton()->experiencePerLevel);
	if (Engine::Text *label = levelText.Get())
		label->SetText(CombatMath::Text(bar.level));
	if (Engine::Text *label = expText.Get())
		label->SetText(bar.text);
	// The fill is display only, so it is set without telling the slider's change listeners.
	if (Engine::Slider *slider = expSlider.Get())
		slider->SetWithoutNotify(bar.fill);
	Engine::Debug::Log("Value: " + CombatMath::Text(bar.fill));
}

void VictorySceneManager::CheckForSouls()
{
	const SessionManager &run = SessionManager::singleton();
	soulInfo = run.GetSoulInfo();
	// A victory reached without a tally (through the act screen after five acts) shows zeros.
	if (soulInfo.size() < SoulTally::INFO_SIZE)
		Engine::Debug::LogWarning("Victory: the run's tally holds " + std::to_string(soulInfo.size()) + " of " +
		                          std::to_string(SoulTally::INFO_SIZE) + " numbers; the rest show 0");
	// soulInfo is already refreshed at this point, so a scene without the panel still holds the
	// tally.
	UIResumeManager *panel = resume.Get();
	if (!panel)
		return;
	const SoulTally::Rates rates = SoulTally::RatesOf(run);
	auto count = [this](std::size_t i) { return SoulTally::InfoAt(soulInfo, i); };
	auto souls = [&](int row) { return SoulTally::RowSouls(soulInfo, row, rates); };
	panel->SetNodesinfo(count(0), souls(SoulTally::NODES));
	panel->SetEnemiesInfo(count(1), souls(SoulTally::ENEMIES));
	panel->SetElitesinfo(count(2), souls(SoulTally::ELITES));
	panel->SetBossesinfo(count(3), souls(SoulTally::BOSSES));
	panel->SetFinalBossinfo(count(4), souls(SoulTally::FINAL_BOSS));
	panel->SetGoldinfo(count(5), souls(SoulTally::GOLD));
	panel->SetRelicinfo(count(6), souls(SoulTally::RELICS));
	// The bonus row has souls but no count of its own, hence the fixed 0.
	panel->SetSoulCollectionBonus(0, souls(SoulTally::BONUS));
	// The total is read from the tally, not added up from the rows above.
	panel->SetTotalSouls(count(SoulTally::INFO_TOTAL));
}

// Each call accumulates: playing the same row twice adds its souls twice.
void VictorySceneManager::SetSliderLevel(int row)
{
	const SessionManager &run = SessionManager::singleton();
	soulInfo = run.GetSoulInfo();
	// Added in 64 bits, then clamped, because the int sum could overflow: 2147483600 plus 100
	// stays at 2147483647, and a negative sum becomes 0.
	const long long sum = static_cast<long long>(lastExperience) + SoulTally::RowSouls(soulInfo, row, SoulTally::RatesOf(run));
	lastExperience = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
	SetLevel();
}

void VictorySceneManager::ShowUnlockedCardsAndRelics()
{
	const SessionManager &run = SessionManager::singleton();
	UnlockTiles::Build(UnlockTiles::ScreenOf(*this, relicTemplate, cardTemplate), run.unlockedRelics, run.unlockedCards, run.levelUp);
	if (run.levelUp)
		if (Engine::Text *label = corruptionNumUnlocked.Get())
			label->SetText(CombatMath::Text(run.difficultyLevel));
}

void VictorySceneManager::SetUnlockedScrollBar(int direction)
{
	UnlockTiles::Scroll(unlockScrollbar.Get(), unlockScrollRect.Get(), direction, amount);
}

void VictorySceneManager::TurnOffUnlockbuttons()
{
	UnlockTiles::HidePaging(previousButton.Get(), nextButton.Get());
}

void VictorySceneManager::BackToMain()
{
	StartRoutine(BackToMainLater());
}

void VictorySceneManager::LoadEndlessMode()
{
	SessionManager &run = SessionManager::singleton();
	// The reset has to come first; after LoadEndlessMode it would run over the state just set up.
	run.RestartGame();
	run.LoadEndlessMode();
}

void VictorySceneManager::LoadEndless()
{
	Engine::Debug::Log("Load desde");
	SessionManager &run = SessionManager::singleton();
	// No RestartGame here, unlike LoadEndlessMode: that is what lets the finished run's state
	// carry over. The fields are set before the load is requested.
	run.currentAct = ENDLESS_ACT;
	run.endlessMode = true;
	run.currentLevel = ENDLESS_ACT;
	Engine::SceneManager::LoadSceneAsync(BATTLE_SCENE, Engine::LoadSceneMode::Single);
}

void VictorySceneManager::LoadCreditsScene()
{
	Engine::SceneManager::LoadSceneAsync("Credits", Engine::LoadSceneMode::Single);
}

void VictorySceneManager::Start()
{
	const SessionManager &run = SessionManager::singleton();
	// The portrait of the run's character, in its alternative skin when one was chosen.
	const int character = run.selectedCharacter;
	// Clamped only to keep the skin lookup in range: character 2 gives index 1, and 0 or 5 give 0
	// and 1. The portraits test the unclamped number, so a character other than 1 or 2 shows none.
	const std::size_t index = static_cast<std::size_t>(std::clamp(character - 1, 0, 1));
	const bool skin = run.SkinNumberOf(index) != 0;
	Engine::SetActive(accursed, character == 1 && !skin);
	Engine::SetActive(accursedSkin, character == 1 && skin);
	Engine::SetActive(huntress, character == 2 && !skin);
	Engine::SetActive(huntressSkin, character == 2 && skin);

	// Must precede SetLevel, which draws from this field.
	lastExperience = run.lastExperience;
	if (LocalizationUtility *texts = localization.Get())
		if (Engine::Image *title = victoryImage.Get())
		{
			// A language other than these two keeps the sprite the image already has.
			const std::string language = texts->CurrentLanguage();
			if (language == "en")
				title->sprite = victoryEn;
			else if (language == "es")
				title->sprite = victoryEs;
		}
	SetLevel();
	CheckForSouls();
}

Engine::Routine VictorySceneManager::BackToMainLater()
{
	// The run is reset before the wait, so nothing of the finished run can be read from it during
	// the delay.
	SessionManager::singleton().RestartGame();
	co_await Engine::Wait(BACK_TO_TITLE_SECONDS);
	SessionManager::singleton().BackToMain();
}

} // namespace Rivo
