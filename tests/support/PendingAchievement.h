#pragma once

#include "content/AchievementType.h"

#include <string>

namespace Rivo
{
class BattleManager;
class GameAchievements;
} // namespace Rivo

namespace Rivo::Testing
{

// A general achievement waiting in the battle's pending list, with one entry of that kind, as the
// battle scene's set-up makes them (a copy the battle owns). Its unlocked flag tells whether an
// evaluation of that kind found the entry holding.
GameAchievements &PendingAchievement(BattleManager &battle, AchievementType type, int value,
                                     const std::string &description = "", const std::string &id = "");

} // namespace Rivo::Testing
