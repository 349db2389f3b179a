/*
 * Builds an achievement with a single entry and files it in the battle's two lists, as owner in
 * one and as a plain pointer in the other.
 */
#include "support/PendingAchievement.h"

#include "battle/BattleManager.h"
#include "content/GameAchievements.h"

#include <memory>

namespace Rivo::Testing
{

GameAchievements &PendingAchievement(BattleManager &battle, AchievementType type, int value,
                                     const std::string &description, const std::string &id)
{
	auto achievement = std::make_shared<GameAchievements>();
	// Without an id the number of copies so far makes one: with two present it is "TEST_2".
	achievement->achievementId = id.empty() ? "TEST_" + std::to_string(battle.achievementCopies.size()) : id;
	achievement->achievementName = achievement->achievementId;
	GameAchievements::GameAchievement entry;
	entry.achievementType = type;
	entry.value = value;
	entry.description = description;
	achievement->achievements.push_back(entry);
	battle.achievementCopies.push_back(achievement);
	// This raw pointer stays valid because achievementCopies shares ownership.
	battle.overallAchievement.push_back(achievement.get());
	return *achievement;
}

} // namespace Rivo::Testing
