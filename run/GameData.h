#pragma once

#include "engine/Json.h"

#include <array>
#include <string>
#include <vector>

namespace Rivo
{

// The run save record: the snapshot of a run in progress beside the meta progress that outlives
// runs. Written whole as one line of JSON, keys in declaration order. Several keys carry other
// data than their names say, and stored files rely on it:
//   currentLevel   the highest unlocked corruption level (meta), not the act step;
//   currentEnemies the number of nodes completed in the whole run;
//   actName        the experience text "exp1/exp2" (meta);
//   currentBattle  the run's corruption level, "/", and the character's skin name;
//   upgradePossibility the character's level when the run began;
//   maxPlayerHealth / playerHealth without what the relics' setMaxHealth lines added.
class GameData
{
public:
	static constexpr std::size_t BOSS_SLOTS = 4;

	void UpdatePlayerGameData(const std::string &name, int character, int gold, int maxHealth, int health,
	                          int corruptionLevel, bool activate);
	void UpdateMapGameData(int mapSeed, const std::string &node, int completedNodes, int act,
	                       const std::string &experienceText, const std::string &battleText);
	void UpdateCompletedMapData(const std::vector<std::string> &nodes, const std::array<std::string, BOSS_SLOTS> &bosses,
	                            const std::vector<int> &acts);
	void UpdateSessionData(bool saved, bool checkPoint, const std::vector<std::string> &deck,
	                       const std::vector<std::string> &relicNames, const std::vector<std::string> &improvements,
	                       int souls, float levelAtStart, bool voucher);
	void UpdateSoulData(int enemies, int elites, int bosses, int finalBosses);

	// The boss slot of act slot + 1; "" for a slot the file did not hold.
	const std::string &BossSlot(std::size_t slot) const;

	bool gameSaved = false;
	bool bossCheckPoint = false;
	std::string playerName;
	int selectedCharacter = 0;
	int playerGold = 0;
	int maxPlayerHealth = 0;
	int playerHealth = 0;
	int currentLevel = 0;
	bool activateDifficulty = false;
	int seed = 0;
	std::string currentMapPoint;
	int currentEnemies = 0;
	int currentAct = 0;
	std::string actName;
	std::string currentBattle;
	std::vector<std::string> completedNodes;
	std::vector<std::string> defeatedBosses = std::vector<std::string>(BOSS_SLOTS); // by act - 1
	std::vector<int> completeActs;
	std::vector<std::string> sessionDeck;
	std::vector<std::string> relics;
	std::vector<std::string> upgradeItems; // "name/tier"
	int collectedSouls = 0;
	float upgradePossibility = 0;
	bool discountVoucher = false;
	int enemiesSlain = 0;
	int elitesSlain = 0;
	int bossesSlain = 0;
	int finalBossSlain = 0;

	static auto JsonFields()
	{
		using G = GameData;
		using Engine::Field;
		return std::make_tuple(
		    Field("gameSaved", &G::gameSaved), Field("bossCheckPoint", &G::bossCheckPoint),
		    Field("playerName", &G::playerName), Field("selectedCharacter", &G::selectedCharacter),
		    Field("playerGold", &G::playerGold), Field("maxPlayerHealth", &G::maxPlayerHealth),
		    Field("playerHealth", &G::playerHealth), Field("currentLevel", &G::currentLevel),
		    Field("activateDifficulty", &G::activateDifficulty), Field("seed", &G::seed),
		    Field("currentMapPoint", &G::currentMapPoint), Field("currentEnemies", &G::currentEnemies),
		    Field("currentAct", &G::currentAct), Field("actName", &G::actName),
		    Field("currentBattle", &G::currentBattle), Field("completedNodes", &G::completedNodes),
		    Field("defeatedBosses", &G::defeatedBosses), Field("completeActs", &G::completeActs),
		    Field("sessionDeck", &G::sessionDeck), Field("relics", &G::relics),
		    Field("upgradeItems", &G::upgradeItems), Field("collectedSouls", &G::collectedSouls),
		    Field("upgradePossibility", &G::upgradePossibility), Field("discountVoucher", &G::discountVoucher),
		    Field("enemiesSlain", &G::enemiesSlain), Field("elitesSlain", &G::elitesSlain),
		    Field("bossesSlain", &G::bossesSlain), Field("finalBossSlain", &G::finalBossSlain));
	}
};

} // namespace Rivo
