#pragma once

#include "content/AchievementType.h"
#include "content/ContentEnums.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class ContentReader;

// One achievement with its condition entries. unlocked and advance are run-time state kept on
// the shared instance by the achievement check.
class GameAchievements : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "GameAchievements";
	static constexpr std::string_view FOLDER = "Achievements";

	class GameAchievement
	{
	public:
		bool Read(ContentReader &reader);

		AchievementType achievementType = AchievementType::level;
		std::int32_t value = 0;                     // threshold or count of the condition
		std::string description;                    // qualifier text
		std::vector<std::string> achievementReward; // reward picture names
	};

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// True while locked when some entry counts this kind.
	bool CheckForAchievementsType(AchievementType type) const;

	std::string achievementId;
	std::string achievementName;
	std::string achievementDescrip;
	Rarity rarity = Rarity::common;
	Rarity difficultyLevel = Rarity::common;
	std::string icon; // sprite path
	std::vector<GameAchievement> achievements;
	bool hidden = false;
	bool unlocked = false; // run-time flag
	std::int32_t advance = 0;
	std::string nameKey;
	std::string descripKey;
};

} // namespace Rivo
