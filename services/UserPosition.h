/*
 * Holds a player's name, final position and optional challenge progress, with the JSON names used
 * to exchange them.
 */
#pragma once

#include "services/AchievementRecords.h"
#include "services/QebJson.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace QEB {

// One player's result in an end-of-game report.
struct UserPosition
{
	Text name;
	int32_t position = 0;
	// The two-argument constructor leaves this absent, which is distinct from passing an empty
	// list.
	std::optional<std::vector<ChallengeIncrement>> challengeIncrements;

	// Declared explicitly because the other constructors suppress the implicit one.
	UserPosition() = default;
	UserPosition(Text name, int32_t position) : name(std::move(name)), position(position) {}
	UserPosition(Text name, int32_t position, std::optional<std::vector<ChallengeIncrement>> challengeIncrements)
		: name(std::move(name)), position(position), challengeIncrements(std::move(challengeIncrements))
	{
	}

	static auto Fields()
	{
		return std::make_tuple(Field("name", &UserPosition::name), Field("position", &UserPosition::position),
							   Field("challengeIncrements", &UserPosition::challengeIncrements));
	}
};

} // namespace QEB
