// BattleManager: the end of a run: the soul tally with its experience and unlocks, its early-death
// variant, and the souls the run would give now.
#include "battle/BattleManager.h"

#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "run/SessionManager.h"
#include "run/SoulTally.h"
#include "shell/TitleRules.h"
#include "shell/UIManager.h"
#include "shell/UIResumeManager.h"

#include <algorithm>
#include <limits>

namespace Rivo
{

namespace
{

std::size_t CharacterIndex(const SessionManager &run)
{
	return static_cast<std::size_t>(std::clamp(run.selectedCharacter - 1, 0, 1));
}

int &CharacterEntry(std::vector<int> &entries, std::size_t index)
{
	if (entries.size() <= index)
		entries.resize(index + 1, 0);
	return entries[index];
}

SoulTally::Counters CountersOf(const BattleManager &bm)
{
	const ControllerHook *player = bm.playerController.Get();
	return {bm.completeNodes, bm.enemiesSlain, bm.elitesSlain, bm.bossesSlain, bm.finalBossSlain, bm.gold,
	        player ? SoulTally::ActiveRelics(player->relics) : 0};
}

// The tally panel of the death panel; none (reported) when the panel carries none.
UIResumeManager *DeathTally(const BattleManager &bm)
{
	const UIManager *hud = bm.userInterface.Get();
	Engine::GameObject *panel = hud ? hud->deadPlayerPanel.Get() : nullptr;
	UIResumeManager *tally = panel ? panel->GetComponentInChildren<UIResumeManager>() : nullptr;
	if (!tally)
		Engine::Debug::LogWarning("CheckForSouls: the death panel has no tally panel; the rows are not shown");
	return tally;
}

void ShowRows(UIResumeManager &panel, const SoulTally::Result &tally)
{
	using namespace SoulTally;
	panel.SetNodesinfo(tally.counts[NODES], tally.souls[NODES]);
	panel.SetEnemiesInfo(tally.counts[ENEMIES], tally.souls[ENEMIES]);
	panel.SetElitesinfo(tally.counts[ELITES], tally.souls[ELITES]);
	panel.SetBossesinfo(tally.counts[BOSSES], tally.souls[BOSSES]);
	panel.SetFinalBossinfo(tally.counts[FINAL_BOSS], tally.souls[FINAL_BOSS]);
	panel.SetGoldinfo(tally.counts[GOLD], tally.souls[GOLD]);
	panel.SetRelicinfo(tally.counts[RELICS], tally.souls[RELICS]);
}

} // namespace

void BattleManager::CheckForSouls()
{
	// A run ends once: a second tally in this scene would credit the same souls again.
	if (soulsTallied)
	{
		Engine::Debug::LogWarning("CheckForSouls: this run's souls were already credited; nothing more is");
		return;
	}
	soulsTallied = true;
	SessionManager &run = SessionManager::singleton();
	const FastLookUp &tuning = *FastLookUp::singleton();

	// 1-5: the rows and the total.
	const SoulTally::Result tally =
	    SoulTally::Tally(CountersOf(*this), SoulTally::RatesOf(run), soulCollectionBonus, currentLevel >= SoulTally::GOLD_FROM_LEVEL);
	totalSouls = tally.total;
	if (UIResumeManager *panel = DeathTally(*this))
	{
		ShowRows(*panel, tally);
		panel->SetSoulCollectionBonus(soulCollectionBonus, tally.souls[SoulTally::BONUS]);
		panel->SetTotalSouls(totalSouls);
	}

	// 6-7: experience. Unlocks count from the start of the level the run began at.
	const std::size_t index = CharacterIndex(run);
	int &experience = CharacterEntry(run.experience, index);
	run.lastExperience = experience;
	lastExperience = SoulTally::UnlockWindowStart(run.unlocksAchieved, tuning.experiencePerLevel);
	UIManager *hud = userInterface.Get();
	if (hud)
		hud->SetLevel();
	run.collectedSouls = static_cast<int>(std::min<long long>(static_cast<long long>(run.collectedSouls) + totalSouls,
	                                                          std::numeric_limits<int>::max()));
	experience = SoulTally::AddExperience(experience, totalSouls, tuning.maxExperience);
	CharacterEntry(run.characterLevel, index) = SoulTally::Level(experience, tuning.experiencePerLevel);

	// 8-10: the record, the HUD's count-up, the unlocks and the level kept for the next run.
	run.SoulInfo(tally.Info());
	if (hud)
	{
		hud->lastExperience = run.lastExperience;
		hud->StartRoutine(hud->SetExpLevel());
	}
	UnlockCharacterRelic();
	UnlockCharacterCard();
	run.SetUnlocksAchieved(nullptr);

	// 11-13.
	enemiesSlain = elitesSlain = bossesSlain = finalBossSlain = 0;
	CheckForSpecificAchievements(AchievementType::level);
	CheckForSpecificAchievements(AchievementType::souls);
	CheckForSpecificAchievements(AchievementType::winAGame);
	gameSessionInfo = GameSessionInfo::Change(
	    [](GameSessionInfo &profile)
	    {
		    profile.gameTime = 0;
		    profile.spentGold = 0;
		    profile.usedRestNode = false;
		    profile.usedRelics = false;
	    });
}

void BattleManager::CheckForPenalizedSouls()
{
	UIResumeManager *panel = DeathTally(*this);
	if (!panel)
		return;
	const SoulTally::Result tally =
	    SoulTally::Tally(CountersOf(*this), SoulTally::RatesOf(SessionManager::singleton()), soulCollectionBonus, true);
	ShowRows(*panel, tally);
	panel->SetSoulCollectionBonus(soulCollectionBonus, -1);
	panel->SetTotalSouls(0);
}

void BattleManager::UnlockCharacterRelic()
{
	SessionManager &run = SessionManager::singleton();
	const std::size_t index = CharacterIndex(run);
	const int experience = index < run.experience.size() ? run.experience[index] : 0;
	const Rarity rarity = run.selectedCharacter == 2 ? Rarity::hauntress : Rarity::accursed;
	std::vector<RelicHolder *> unlocked;
	for (const std::shared_ptr<RelicHolder> &relic : relicRewards)
		if (relic && relic->rarity == rarity &&
		    TitleRules::InUnlockWindow(relic->experienceNeeded, lastExperience, experience))
			// The run state keeps its own copy: the list outlives this scene.
			unlocked.push_back(run.KeepRelicCopy(*relic));
	run.UnlockCharacterRelic(unlocked);
}

void BattleManager::UnlockCharacterCard()
{
	SessionManager &run = SessionManager::singleton();
	const std::size_t index = CharacterIndex(run);
	const int experience = index < run.experience.size() ? run.experience[index] : 0;
	std::vector<std::shared_ptr<CardBase>> unlocked;
	for (const std::shared_ptr<CardBase> &card : rewards)
		if (card && TitleRules::InUnlockWindow(card->experienceNeeded, lastExperience, experience))
			// The run state keeps its own copy: the pool's copies are shared by every battle.
			unlocked.push_back(Engine::Resources::Clone(*card));
	run.UnlockCharacterCard(unlocked);
}

std::string BattleManager::PredictSouls()
{
	const SessionManager &run = SessionManager::singleton();
	if (!run.gameSaved)
	{
		Engine::SetActive(blockedTitle, true);
		return "0";
	}
	Engine::SetActive(blockedTitle, false);
	std::vector<const ImprovementHolder *> improvements;
	if (const ControllerHook *player = playerController.Get())
		improvements.assign(player->upgradeItems.begin(), player->upgradeItems.end());
	// Gold counts here from the first act step on, unlike in the tally.
	return CombatMath::Text(
	    SoulTally::Predict(CountersOf(*this), SoulTally::RatesOf(run), SoulTally::SoulBonus(improvements), true));
}

void BattleManager::SetCurrentSoulInfo()
{
	if (SessionManager::singleton().endlessMode)
		return;
	const std::string souls = PredictSouls();
	if (UIManager *hud = userInterface.Get())
		hud->totalSouls = souls;
}

} // namespace Rivo
