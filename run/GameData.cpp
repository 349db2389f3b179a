/*
 * Copies a run's state into the save record in five groups. Each call overwrites its whole group
 * and leaves the others alone, so a complete snapshot needs all five, in any order. Values are
 * stored as given, without range checks, and writing the record out is left to the caller.
 */
#include "run/GameData.h"

namespace Rivo
{

void GameData::UpdatePlayerGameData(const std::string &name, int character, int gold, int maxHealth, int health,
                                    int corruptionLevel, bool activate)
{
	playerName = name;
	selectedCharacter = character;
	playerGold = gold;
	maxPlayerHealth = maxHealth;
	playerHealth = health;
	currentLevel = corruptionLevel;
	activateDifficulty = activate;
}

void GameData::UpdateMapGameData(int mapSeed, const std::string &node, int completedNodes, int act,
                                 const std::string &experienceText, const std::string &battleText)
{
	seed = mapSeed;
	currentMapPoint = node;
	currentEnemies = completedNodes;
	currentAct = act;
	actName = experienceText;
	currentBattle = battleText;
}

void GameData::UpdateCompletedMapData(const std::vector<std::string> &nodes,
                                      const std::array<std::string, BOSS_SLOTS> &bosses, const std::vector<int> &acts)
{
	completedNodes = nodes;
	// The fixed-size array brings the list back to exactly BOSS_SLOTS entries, even if a loaded
	// record held fewer or more.
	defeatedBosses.assign(bosses.begin(), bosses.end());
	completeActs = acts;
}

void GameData::UpdateSessionData(bool saved, bool checkPoint, const std::vector<std::string> &deck,
                                 const std::vector<std::string> &relicNames,
                                 const std::vector<std::string> &improvements, int souls, float levelAtStart,
                                 bool voucher)
{
	gameSaved = saved;
	bossCheckPoint = checkPoint;
	sessionDeck = deck;
	relics = relicNames;
	upgradeItems = improvements;
	collectedSouls = souls;
	upgradePossibility = levelAtStart;
	discountVoucher = voucher;
}

void GameData::UpdateSoulData(int enemies, int elites, int bosses, int finalBosses)
{
	enemiesSlain = enemies;
	elitesSlain = elites;
	bossesSlain = bosses;
	finalBossSlain = finalBosses;
}

// Returns a reference into the list, valid until defeatedBosses next changes. The static empty
// string gives out-of-range slots something lasting to refer to; with four entries, slot 4 gets
// it.
const std::string &GameData::BossSlot(std::size_t slot) const
{
	static const std::string none;
	return slot < defeatedBosses.size() ? defeatedBosses[slot] : none;
}

} // namespace Rivo
