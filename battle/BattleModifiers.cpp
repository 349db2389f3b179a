// BattleManager: the run modifiers in battle. The soul-store improvements, the corruption level and
// the act progress have no rules of their own here: each is a list of effect cards that the card
// interpreter applies to the player or to the enemies at fixed moments of the battle.
#include "battle/BattleManager.h"

#include "battle/RunModifiers.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "content/SoulTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "run/ActManager.h"
#include "content/FastLookUp.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"
#include "run/SoulManager.h"

namespace Rivo
{

namespace
{

constexpr float SOUL_RELIC_DELAY = 2;

// Which of the modifier lists the once-only rule reads for the player (exhaust counts there too).
constexpr bool PLAYER_LIST = true;
constexpr bool ENEMY_LIST = false;

// The player's cards are internal cards, applied by the player to itself.
void ApplyToPlayer(BattleManager &bm, ControllerHook &player, const CardBase &card)
{
	player.ApplyCard(&card, false, bm, &player, false, true);
}

// An enemy's cards are its own plays on itself; its announced number follows what they changed.
void ApplyToEnemy(BattleManager &bm, ControllerHook &enemy, const CardBase &card)
{
	enemy.ApplyCard(&card, false, bm, &enemy, false, false);
	bm.RecalculateDamageprediction(enemy);
}

// A list under the once-only rule of its combatant; a copy, since a card may change the battle.
void ApplyPlayerList(BattleManager &bm, const std::vector<const CardBase *> &list)
{
	ControllerHook *player = bm.playerController.Get();
	if (!player)
		return;
	for (const CardBase *card : std::vector<const CardBase *>(list))
		if (card && RunModifiers::TakeOnce(*card, player->soulEffectsapplied, PLAYER_LIST))
			ApplyToPlayer(bm, *player, *card);
}

void ApplyEnemyList(BattleManager &bm, ControllerHook &enemy, const std::vector<const CardBase *> &list)
{
	for (const CardBase *card : std::vector<const CardBase *>(list))
		if (card && RunModifiers::TakeOnce(*card, enemy.soulEffectsapplied, ENEMY_LIST))
			ApplyToEnemy(bm, enemy, *card);
}

void Append(std::vector<const CardBase *> &into, const std::vector<const CardBase *> &from)
{
	into.insert(into.end(), from.begin(), from.end());
}

// The corruption rows: the scene's table, or the content asset's without one.
const std::vector<SoulTable::SoulEffects> *CorruptionRows(const SoulManager *authored)
{
	if (authored)
		return &authored->Rows();
	if (const SoulTable *table = Engine::Resources::Load<SoulTable>(SoulTable::PATH))
		return &table->soulEffects;
	return nullptr;
}

} // namespace

void BattleManager::LoadImprovements()
{
	SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	for (ImprovementHolder *improvement : std::vector<ImprovementHolder *>(player->upgradeItems))
	{
		if (!improvement || improvement->actualTier < 0)
			continue;
		// The health bonus of a continued run is in the saved maximum health already.
		if (improvement->name == RunModifiers::HEALTH_IMPROVEMENT && run.gameSaved)
			continue;
		if (improvement->name == RunModifiers::ENDLESS_IMPROVEMENT)
		{
			if (!run.endlessMode)
				continue;
			endlessImprovementCard = RunModifiers::EndlessCard(*improvement);
			if (endlessImprovementCard)
				ApplyToPlayer(*this, *player, *endlessImprovementCard);
			continue;
		}
		const std::vector<const CardBase *> cards = RunModifiers::ImprovementCards(*improvement);
		if (cards.empty())
			continue;
		for (const CardBase *card : cards)
			ApplyToPlayer(*this, *player, *card);
		// A row of the HUD's list of owned upgrades.
		if (UIManager *hud = userInterface.Get())
			hud->SetUpgradesTooltip(*improvement);
	}
}

void BattleManager::LoadDifficultyLevel()
{
	const std::vector<SoulTable::SoulEffects> *rows = CorruptionRows(soulManager.Get());
	if (!rows)
		return;
	const SoulManager::Collected collected = SoulManager::Collect(*rows, SessionManager::singleton().selectedLevel);
	Append(soulEnemyEffects, collected.soulEnemyEffects);
	Append(soulPlayerEffects, collected.soulPlayerEffects);
	Append(fightEnemyEffects, collected.fightEnemyEffects);
	Append(actPlayerEffects, collected.actPlayerEffects);
	Append(turnPlayerEffects, collected.turnPlayerEffects);
}

void BattleManager::RebuildEtherealCards()
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	for (const CardBase *card : soulPlayerEffects)
		if (card && card->ethereal)
			player->soulEffectsapplied.push_back(card);
}

void BattleManager::LoadEtherealPlayerDifficulty()
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// The battle is made before its player is set up: the penalties lower the run's maximum, not
	// an unset one (which left a negative maximum at high corruption).
	if (player->maxHealth == 0)
	{
		const SessionManager &run = SessionManager::singleton();
		const int starting = FastLookUp::singleton()->startingPlayerHealth;
		player->maxHealth = (run.currentLevel != 1 || run.gameSaved) && run.playerMaxHealth > 0 ? run.playerMaxHealth : starting;
	}
	for (const CardBase *card : std::vector<const CardBase *>(soulPlayerEffects))
		if (card && card->ethereal)
		{
			ApplyToPlayer(*this, *player, *card);
			player->soulEffectsapplied.push_back(card);
		}
}

void BattleManager::AddBuffAndDebuffForCorruption()
{
	const ActManager *tables = actTables.Get();
	if (!tables)
		return;
	const SessionManager &run = SessionManager::singleton();
	const ActTables::EffectsForCorruption *band = ActManager::CorruptionBand(tables->Bands(), run.selectedLevel);
	if (!band)
		return;
	const RunModifiers::ActProgress progress = RunModifiers::CollectActProgress(band->effects, run.completeActs);
	Append(permanentEffects, progress.enemyEffects);
	Append(permanentPlayerEffects, progress.playerEffects);
}

void BattleManager::AddBuffAndDebuffTEST()
{
	const ActManager *tables = actTables.Get();
	if (!tables)
		return;
	const RunModifiers::ActProgress progress =
	    RunModifiers::CollectActProgress(tables->ProgressRows(), SessionManager::singleton().completeActs);
	Append(permanentEffects, progress.enemyEffects);
	Append(permanentPlayerEffects, progress.playerEffects);
}

void BattleManager::LoadPlayerDifficulty()
{
	ApplyPlayerList(*this, soulPlayerEffects);
}

void BattleManager::LoadActPlayerDifficulty()
{
	ApplyPlayerList(*this, actPlayerEffects);
}

Engine::Routine BattleManager::SetPlayerSoulRelics()
{
	co_await Engine::Wait(SOUL_RELIC_DELAY);
	const SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	if (!player || player->soulStartingRelicBonus <= 0 || run.currentLevel != 1 || run.gameSaved)
		co_return;
	if (RelicHolder *relic = SelectRelicReward(player->soulStartingRelicBonus))
	{
		player->AddRelic(relic, *this);
		actualSoulPlayerRelic = relic;
	}
}

void BattleManager::ApplyPlayerPermanentEffect()
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	for (const CardBase *card : std::vector<const CardBase *>(permanentPlayerEffects))
		if (card)
			ApplyToPlayer(*this, *player, *card);
}

void BattleManager::LoadEtherealDifficulty(ControllerHook &enemy)
{
	for (const CardBase *card : std::vector<const CardBase *>(soulEnemyEffects))
		if (card && card->ethereal)
		{
			ApplyToEnemy(*this, enemy, *card);
			enemy.soulEffectsapplied.push_back(card);
		}
}

void BattleManager::LoadFightEnemyDifficulty(ControllerHook &enemy)
{
	ApplyEnemyList(*this, enemy, fightEnemyEffects);
}

void BattleManager::ApplyPermanentEffect(ControllerHook &enemy)
{
	for (const CardBase *card : std::vector<const CardBase *>(permanentEffects))
		if (card)
			ApplyToEnemy(*this, enemy, *card);
}

void BattleManager::LoadEnemyDifficulty(ControllerHook &enemy)
{
	ApplyEnemyList(*this, enemy, soulEnemyEffects);
}

void BattleManager::LoadTurnPlayerDifficulty()
{
	ApplyPlayerList(*this, turnPlayerEffects);
}

} // namespace Rivo
