/*
 * Reads an achievement with its condition entries and tells whether a given kind concerns it. An
 * entry stands or falls with its kind, the achievement itself with its id. The lookup by kind
 * depends on the run-time flag unlocked as well as on the authored entries.
 */
#include "content/GameAchievements.h"

#include "content/ContentReader.h"

#include <algorithm>

namespace Rivo
{

bool GameAchievements::GameAchievement::Read(ContentReader &reader)
{
	// Held in a variable so the remaining fields are still read when the kind fails.
	const bool kindRead = reader.Read("achievementType", achievementType);
	reader.Read("value", value);
	reader.Read("description", description);
	reader.Read("achievementReward", achievementReward);
	return kindRead;
}

bool GameAchievements::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

bool GameAchievements::Read(ContentReader &reader)
{
	reader.Read("achievementId", achievementId);
	reader.Read("achievementName", achievementName);
	reader.Read("achievementDescrip", achievementDescrip);
	reader.Read("rarity", rarity);
	reader.Read("difficultyLevel", difficultyLevel);
	reader.Read("icon", icon);
	reader.Read("achievements", achievements);
	reader.Read("hidden", hidden);
	reader.Read("unlocked", unlocked);
	reader.Read("advance", advance);
	reader.Read("nameKey", nameKey);
	reader.Read("descripKey", descripKey);
	if (achievementId.empty())
	{
		// The profile records achievements by id.
		reader.Bad("achievementId", "missing");
		return false;
	}
	return true;
}

bool GameAchievements::CheckForAchievementsType(AchievementType type) const
{
	// With a single level entry, asking for level gives true until unlocked is set, then false. An
	// empty list gives false too.
	if (unlocked)
		return false;
	return std::any_of(achievements.begin(), achievements.end(),
	                   [type](const GameAchievement &entry) { return entry.achievementType == type; });
}

} // namespace Rivo
