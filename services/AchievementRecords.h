#pragma once

#include "services/AbstractData.h"
#include "services/QebDate.h"
#include "services/QebJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Records of a user's progress: achievements and challenges, and the challenge increments sent with
// end-of-game reports.
namespace QEB {

struct Achievement
{
	int32_t id = 0;
	Text title;
	Text slug; // the achievement's key in every request
	bool repeated = false;
	Text limit;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &Achievement::id), Field("title", &Achievement::title),
							   Field("slug", &Achievement::slug), Field("repeated", &Achievement::repeated),
							   Field("limit", &Achievement::limit));
	}
};

struct UserAchievement
{
	std::optional<Achievement> achievement;
	int32_t timesCompleted = 0;
	Text lastCompletedString; // date and time as the service spells it
	Text lastResetString;
	bool completed = false;
	std::optional<AbstractData> data;

	// The two texts read as dates; null when a text is absent or no date.
	std::optional<QebDate::Time> lastCompleted() const
	{
		return lastCompletedString ? QebDate::Parse(*lastCompletedString) : std::nullopt;
	}
	std::optional<QebDate::Time> lastReset() const
	{
		return lastResetString ? QebDate::Parse(*lastResetString) : std::nullopt;
	}
	// Every user achievement handed to a caller has a data map, empty when the answer had none.
	void postProcessing()
	{
		if (!data)
			data = AbstractData();
	}

	static auto Fields()
	{
		return std::make_tuple(Field("achievement", &UserAchievement::achievement),
							   Field("times_completed", &UserAchievement::timesCompleted),
							   Field("last_completed", &UserAchievement::lastCompletedString),
							   Field("last_reset_at", &UserAchievement::lastResetString),
							   Field("completed", &UserAchievement::completed), Field("data", &UserAchievement::data));
	}
};

struct Challenge
{
	int32_t id = 0;
	Text slug;
	Text description;
	Text type; // the group getUserChallengesByType selects
	bool enabled = false;

	static auto Fields()
	{
		return std::make_tuple(Field("id", &Challenge::id), Field("slug", &Challenge::slug),
							   Field("description", &Challenge::description), Field("type", &Challenge::type),
							   Field("enabled", &Challenge::enabled));
	}
};

struct UserChallenge
{
	int32_t id = 0;
	int32_t timesCompleted = 0;
	bool completed = false;
	std::optional<AbstractData> data;
	std::optional<Challenge> challenge;
	Text expires; // "yyyy-MM-dd HH:mm"

	// `expires` in exactly that form; null when it is absent or in any other form.
	std::optional<QebDate::Time> getExpiresAt() const { return expires ? QebDate::ParseExact(*expires) : std::nullopt; }

	static auto Fields()
	{
		return std::make_tuple(Field("id", &UserChallenge::id), Field("times_completed", &UserChallenge::timesCompleted),
							   Field("completed", &UserChallenge::completed), Field("data", &UserChallenge::data),
							   Field("challenge", &UserChallenge::challenge), Field("expires", &UserChallenge::expires));
	}
};

struct ChallengeIncrementAction
{
	Text type;
	Text name;
	Text value;

	ChallengeIncrementAction() = default;
	ChallengeIncrementAction(Text type, Text name, Text value)
		: type(std::move(type)), name(std::move(name)), value(std::move(value))
	{
	}

	static auto Fields()
	{
		return std::make_tuple(Field("type", &ChallengeIncrementAction::type),
							   Field("name", &ChallengeIncrementAction::name),
							   Field("value", &ChallengeIncrementAction::value));
	}
};

// One challenge to advance at the end of a game.
struct ChallengeIncrement
{
	Text slug;
	std::optional<std::vector<ChallengeIncrementAction>> actions = std::vector<ChallengeIncrementAction>();

	ChallengeIncrement() = default;
	explicit ChallengeIncrement(Text slug) : slug(std::move(slug)) {}

	static auto Fields()
	{
		return std::make_tuple(Field("slug", &ChallengeIncrement::slug), Field("actions", &ChallengeIncrement::actions));
	}
};

// One entry of a multiple increment.
struct ChallengeUpdateDTO
{
	Text slug;
	int32_t amount = 0;
	std::optional<bool> completed;
	std::optional<AbstractData> data;

	static ChallengeUpdateDTO make(Text slug, int32_t amount, std::optional<bool> completed = std::nullopt,
								   std::optional<AbstractData> data = std::nullopt)
	{
		ChallengeUpdateDTO update;
		update.slug = std::move(slug);
		update.amount = amount;
		update.completed = completed;
		update.data = std::move(data);
		return update;
	}

	static auto Fields()
	{
		return std::make_tuple(Field("slug", &ChallengeUpdateDTO::slug), Field("amount", &ChallengeUpdateDTO::amount),
							   Field("completed", &ChallengeUpdateDTO::completed),
							   Field("data", &ChallengeUpdateDTO::data));
	}
};

} // namespace QEB
