#pragma once

#include "services/AchievementRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// The achievements client: the game's achievement list and the user's state of each, with free-form
// data. Every answer reaches its callback once, on the main thread: null when the service refused
// (status outside 200 to 300) or answered unreadably. Every user achievement handed out has a data
// map (empty when the service sent none).
class Achievements
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;

	explicit Achievements(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibReference(QEBLibrary *lib) { libRef = lib; }

	void getAchievements(Response<std::vector<Achievement>> response);
	void getUserAchievements(Response<std::vector<UserAchievement>> response);
	void setUserGameAchievement(const std::string &achievementSlug, bool completed,
								const std::optional<AbstractData> &data, Response<UserAchievement> response);
	void saveUserAchievementData(const std::string &achievementSlug, const std::optional<AbstractData> &data,
								 bool completed, Response<UserAchievement> response);
	void completeUserAchievement(const std::string &achievementSlug, Response<UserAchievement> response);
	void resetUserAchievement(const std::string &achievementSlug, Response<UserAchievement> response);

private:
	void SendUserAchievement(const std::string &path, QebJson::Json payload, Response<UserAchievement> response);

	QEBLibrary *libRef;
};

} // namespace QEB
