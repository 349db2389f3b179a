/*
 * Turns each call into one request: GamePath forms the path, Get or Post the request, and a
 * QebOperation reader turns the answer into records for the callback. The two list calls read with
 * ReadDataOnSuccess. The four calls that change a user's achievement differ in path and payload
 * and share SendUserAchievement.
 */
#include "services/Achievements.h"

#include "services/QebOperation.h"

namespace QEB {

void Achievements::getAchievements(Response<std::vector<Achievement>> response)
{
	QebOperation::ReadDataOnSuccess<std::vector<Achievement>>(
		libRef, QebOperation::Get(QebOperation::GamePath(libRef, "/api/get-game-achievements/")), std::move(response));
}

void Achievements::getUserAchievements(Response<std::vector<UserAchievement>> response)
{
	// The hook changes the records in place before the callback gets them. The list itself may be
	// null, so it is tested before the loop.
	QebOperation::ReadDataOnSuccess<std::vector<UserAchievement>>(
		libRef, QebOperation::Get(QebOperation::GamePath(libRef, "/api/user/achievements/")), std::move(response),
		[](std::optional<std::vector<UserAchievement>> &list) {
			if (list)
				for (UserAchievement &achievement : *list)
					achievement.postProcessing();
		});
}

void Achievements::setUserGameAchievement(const std::string &achievementSlug, bool completed,
										  const std::optional<AbstractData> &data, Response<UserAchievement> response)
{
	SendUserAchievement(QebOperation::GamePath(libRef, "/api/achievements/", "/set-user-game-achievement"),
						{{"slug", achievementSlug}, {"data", QebJson::Write(data)}, {"completed", completed}},
						std::move(response));
}

void Achievements::saveUserAchievementData(const std::string &achievementSlug, const std::optional<AbstractData> &data,
										   bool completed, Response<UserAchievement> response)
{
	// Sends the same three members as setUserGameAchievement to another path. The two methods take
	// data and completed in opposite order, so check the arguments when swapping one call for the
	// other.
	SendUserAchievement(QebOperation::GamePath(libRef, "/api/user-achievements/", "/set-data"),
						{{"data", QebJson::Write(data)}, {"slug", achievementSlug}, {"completed", completed}},
						std::move(response));
}

void Achievements::completeUserAchievement(const std::string &achievementSlug, Response<UserAchievement> response)
{
	SendUserAchievement(QebOperation::GamePath(libRef, "/api/user/achievements/", "/complete"),
						{{"slug", achievementSlug}}, std::move(response));
}

void Achievements::resetUserAchievement(const std::string &achievementSlug, Response<UserAchievement> response)
{
	SendUserAchievement(QebOperation::GamePath(libRef, "/api/user/achievements/", "/reset"),
						{{"slug", achievementSlug}}, std::move(response));
}

// Reads one record straight from the answer and runs postProcessing on it, so callers of all four
// methods can rely on its data map.
void Achievements::SendUserAchievement(const std::string &path, QebJson::Json payload,
									   Response<UserAchievement> response)
{
	QebOperation::ReadOnSuccess<UserAchievement>(libRef, QebOperation::Post(path, std::move(payload)),
												 std::move(response),
												 [](UserAchievement &achievement) { achievement.postProcessing(); });
}

} // namespace QEB
