// UIManager: the run-end experience count-up and the unlocked cards and relics.
#include "shell/UIManager.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "content/FastLookUp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/UnlockTiles.h"

#include <algorithm>
#include <limits>

namespace Rivo
{

namespace
{

constexpr float STEP_SECONDS = 1.2f;
constexpr int ENDLESS_ACT = 6;

// Sums in 64 bits and clamps to the range of int, so a huge tally stops at the largest int instead
// of overflowing: that value plus 1 stays that value.
int Add(int a, long long b)
{
	return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, std::numeric_limits<int>::min(),
	                                              std::numeric_limits<int>::max()));
}

} // namespace

void UIManager::SetLevel()
{
	const int perLevel = FastLookUp::singleton()->experiencePerLevel;
	// Without a level size there is no level to show: the bar stays as it is.
	if (perLevel <= 0)
	{
		Engine::Debug::LogWarning("SetLevel: experiencePerLevel is " + std::to_string(perLevel) + "; the bar stays");
		return;
	}
	// Whole levels first, then what is left over. With 100 per level, 250 experience gives level
	// 2, the text "50/100" and a bar filled to 0.5.
	const int level = lastExperience / perLevel;
	const int rest = lastExperience - level * perLevel;
	if (Engine::Text *label = levelText.Get())
		label->SetText(CombatMath::Text(level));
	if (Engine::Text *label = expText.Get())
		label->SetText(CombatMath::Text(rest) + "/" + CombatMath::Text(perLevel));
	const float fill = static_cast<float>(rest) / static_cast<float>(perLevel);
	if (Engine::Slider *slider = expSlider.Get())
		slider->SetWithoutNotify(fill);
	Engine::Debug::Log("Value: " + CombatMath::Text(fill));
}

// Counts the tally into lastExperience one entry at a time, redrawing the level after each.
// Entries 0 to 4 are multiplied by their rates, entry 5 is divided by its rate, and 7 and 8 are
// added as they are. With the gold step the eight additions and the closing wait take 9 x 1.2 =
// 10.8 seconds, after which the unlocks open.
Engine::Routine UIManager::SetExpLevel()
{
	Engine::Debug::Log("In SetExpLevel");
	const SessionManager &run = SessionManager::singleton();
	soulInfo = run.soulInfo;
	// A tally shorter than its ten entries counts the missing ones as nothing.
	const std::vector<int> info = soulInfo;
	auto at = [&info](std::size_t i) { return i < info.size() ? info[i] : 0; };
	const long long rates[] = {run.soulsForCompleteNodes, run.soulsForEnemiesSlain, run.soulsForElitesSlain,
	                           run.soulsForBossesSlain, run.soulsForFinalBossSlain};
	for (std::size_t i = 0; i < 5; ++i)
	{
		co_await Engine::Wait(STEP_SECONDS);
		lastExperience = Add(lastExperience, static_cast<long long>(at(i)) * rates[i]);
		SetLevel();
	}
	const BattleManager *bm = BattleManager::singleton.Get();
	if (bm && bm->currentLevel >= 2)
	{
		co_await Engine::Wait(STEP_SECONDS);
		// The gold rate divides: at 50, 130 gold adds 2 and the remainder is dropped. A rate of 0
		// adds nothing but keeps the step and its wait.
		if (run.soulsForGold != 0)
			lastExperience = Add(lastExperience, at(5) / run.soulsForGold);
		SetLevel();
	}
	for (std::size_t i : {std::size_t(7), std::size_t(8)})
	{
		co_await Engine::Wait(STEP_SECONDS);
		lastExperience = Add(lastExperience, at(i));
		SetLevel();
	}
	co_await Engine::Wait(STEP_SECONDS);
	ShowUnlockedCardsAndRelics();
}

void UIManager::ShowUnlockedCardsAndRelics()
{
	// Both SetExpLevel and the tally panel's EndOfRow end by calling this. The flag lets the first
	// call through and stops later ones, which would build the same tiles again.
	if (showUnlockedCalled)
		return;
	showUnlockedCalled = true;
	Engine::Debug::Log("IN : ShowUnlockedCardsAndRelics()");
	const SessionManager &run = SessionManager::singleton();
	UnlockTiles::Build(UnlockTiles::ScreenOf(*this, uRelicPrefab, cardPrefab), run.unlockedRelics, run.unlockedCards, run.levelUp);
}

void UIManager::TurnOffUnlockbuttons()
{
	UnlockTiles::HidePaging(previousButton.Get(), nextButton.Get());
}

void UIManager::SetUnlockedScrollBar(int pos)
{
	UnlockTiles::Scroll(unlockScrollbar.Get(), unlockScrollRect.Get(), pos, amount);
}

void UIManager::GoBackToMain()
{
	Engine::SceneManager::LoadSceneAsync("Victory", Engine::LoadSceneMode::Single);
}

void UIManager::LoadEndless()
{
	SessionManager &run = SessionManager::singleton();
	// The run is switched over before the load is requested, so code that starts with the new
	// scene already finds the endless act and mode.
	run.currentAct = ENDLESS_ACT;
	run.endlessMode = true;
	run.currentLevel = ENDLESS_ACT;
	Engine::SceneManager::LoadScene("Forest scene 1", Engine::LoadSceneMode::Single);
}

} // namespace Rivo
