#pragma once

#include "services/AuthServerParameters.h"
#include "services/KeyStoreRecords.h"
#include "services/QebRequestProvider.h"
#include "services/UserRecords.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QEB {

class QEBLibrary;

// Score boards per mode and level, ranks, rating changes, group boards and replay uploads to the
// game's own authentication server. Every answer reaches its callback once, on the main thread:
// null when the service refused (the board reads and stores report the refusal first).
class Leaderboard
{
public:
	template <class T>
	using Response = std::function<void(std::optional<T>)>;
	using Entries = std::vector<LeaderboardEntry>;

	explicit Leaderboard(QEBLibrary *lib = nullptr) : libReference(lib) {}
	~Leaderboard();
	Leaderboard(const Leaderboard &) = delete;
	Leaderboard &operator=(const Leaderboard &) = delete;
	void setLibReference(QEBLibrary *lib) { libReference = lib; }

	// The bare array of the user's group board.
	void userGroupLeaderboard(Response<std::vector<UserGroupLeaderboard>> response);
	// The user's statistics after the rating change.
	void changeMmr(int32_t userId, const std::string &mode, int32_t mmrChange, Response<UserStats> response);
	// The board on 200; otherwise "Error reading leaderboard: " with the status, then null. A null
	// order is sent as "default".
	void getLeaderboard(const std::string &level, const std::string &mode, const Text &order,
						Response<Entries> response);
	// The entry from the envelope; otherwise "Error incrementing leaderboard: " with the status, the
	// body, then null.
	void incrementLeaderboardEntry(const std::string &level, const std::string &mode, int32_t score,
								   Response<LeaderboardEntry> response);
	// The board on 200; otherwise "Error storing leaderboard: " with the status, the body, then null.
	void storeLeaderboardForUser(const std::string &level, const std::string &mode, int32_t score,
								 const Text &character, const Text &replay, Response<Entries> response);
	// The member "rank" of any answer's body; 0 when it has none.
	void getRanking(const std::string &level, const std::string &mode, int32_t score, const Text &order,
					std::function<void(int32_t)> response);
	void getMyLeaderboardEntry(const std::string &level, const std::string &mode, Response<LeaderboardEntry> response);

	// Uploads the replay text to the authentication server, then registers it there with the game's
	// slug and the parameters; both answers are reported as error texts, nothing is called back.
	// Without an authentication server URL nothing is sent.
	void sendToAuth(const AuthServerParameters &parameters, const Text &replayData = std::nullopt);
	// Removes the uploads that have ended (answered, timed out or refused) and counts the others.
	std::size_t uploadsInFlight();

private:
	// One upload on a transport of its own, kept until its exchanges end (then removed by the next
	// upload or count) or this client goes.
	struct Upload
	{
		std::atomic<bool> finished{false};
		std::unique_ptr<QebRequestProvider> transport;
	};

	QEBLibrary *libReference;
	std::vector<std::unique_ptr<Upload>> uploads;
};

} // namespace QEB
