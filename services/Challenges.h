#pragma once

#include "services/AchievementRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// What a challenge deletion answers. `deleted` tells whether the service agreed; `challenges` holds
// the new challenges when they were asked for, and is null otherwise: a deletion without new
// challenges has nothing to give, so its success is a null list and its failure `deleted` false.
struct ChallengeDeletion
{
	bool deleted = false;
	std::optional<std::vector<UserChallenge>> challenges;
};

// The challenges client: the user's current challenges with counters, re-rolls and expiry. Every
// answer reaches its callback once, on the main thread: null when the service refused (status
// outside 200 to 300) or answered unreadably.
class Challenges
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;
	using ChallengeList = std::vector<UserChallenge>;

	explicit Challenges(QEBLibrary *lib = nullptr) : libRef(lib) {}
	void setLibReference(QEBLibrary *lib) { libRef = lib; }

	void getUserChallenges(Response<ChallengeList> response);
	void getUserChallengesByType(const std::string &type, Response<ChallengeList> response);
	// The new challenge; a 204 answer carries none and counts as failure.
	void rerollChallenge(const std::string &slug, Response<UserChallenge> response);
	// `completed` without a value is sent as null.
	void incrementChallenge(const std::string &slug, int32_t amount, const std::optional<AbstractData> &data,
							std::optional<bool> completed, Response<UserChallenge> response);
	void incrementMultipleChallenges(const std::vector<ChallengeUpdateDTO> &challenges,
									 Response<ChallengeList> response);
	// With generateNew, the new challenges from the answer; without, none (the body is not read).
	void deleteChallenge(const std::string &slug, bool generateNew, std::function<void(ChallengeDeletion)> response);
	void updateData(const std::string &slug, const std::optional<AbstractData> &data, std::optional<bool> completed,
					Response<UserChallenge> response);

private:
	QEBLibrary *libRef;
};

} // namespace QEB
