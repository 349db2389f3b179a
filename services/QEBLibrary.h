#pragma once

#include "services/Achievements.h"
#include "services/AuthServerParameters.h"
#include "services/Challenges.h"
#include "services/Friends.h"
#include "services/GameItems.h"
#include "services/GameNames.h"
#include "services/GlobalKeyStore.h"
#include "services/Invite.h"
#include "services/Leaderboard.h"
#include "services/LoginResponse.h"
#include "services/MarketPlace.h"
#include "services/MetadataRecords.h"
#include "services/PartyRooms.h"
#include "services/Products.h"
#include "services/QEBAccount.h"
#include "services/QEBSteam.h"
#include "services/QebJson.h"
#include "services/QebRequestProvider.h"
#include "services/UserKeyStore.h"
#include "services/UserPosition.h"
#include "services/UserRecords.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QEB {

// The one object a game creates to use the games-service back end. It holds the login state, reads
// its start-up values from the command line, owns the transport and one client per resource family,
// offers the game-level operations, and routes every error text of the library to the caller's error
// callback on the main thread.
//
// Threads: operations start on the caller's thread (normally the main thread); answers are handled
// on the transport's network thread; callbacks run on the thread that drains QEBDispatcher. State
// that answers write (current user, login flag) is guarded; read it through the accessors.
// Re-running init abandons the requests in flight: their callbacks never come.
// getUserId without a current user and without a decimal user id.
class FormatError : public std::invalid_argument
{
public:
	using std::invalid_argument::invalid_argument;
};

class QEBLibrary
{
public:
	using ErrorCallback = std::function<void(const std::string &)>;
	static constexpr std::chrono::milliseconds DEFAULT_REQUEST_TIMEOUT{30000};

	// Reads the switches from the process's command line, then init.
	QEBLibrary();
	// Reads the switches from these arguments (the program's path first), then init.
	explicit QEBLibrary(const std::vector<std::string> &commandLine);
	// Takes the three values as given, reads no switches, then init.
	QEBLibrary(Text apiKey, Text gameId, Text inviteToken = std::nullopt);
	~QEBLibrary();
	QEBLibrary(const QEBLibrary &) = delete;
	QEBLibrary &operator=(const QEBLibrary &) = delete;

	// Creates the transport and every client, replacing earlier ones, and makes this the instance.
	void init();
	// The facade that ran init last; null before any, or once it is destroyed.
	static QEBLibrary *getInstance();

	// The service base URL used when a transport has no override. A setting: empty until set.
	static std::string API_URL();
	static void setDefaultApiUrl(std::string url);

	void SetErrorCallback(ErrorCallback action);
	void setApiKey(Text key);
	Text getApiKey() const;
	void setGameKey(Text key);
	Text getGameKey() const;
	void setGameId(Text id);
	Text getGameId() const;
	void setGameSlug(Text slug);
	Text getGameSlug() const;
	void setUserId(Text id);
	void setAuthServerUrl(Text url);
	Text getAuthServerUrl() const;
	Text getInviteToken() const;
	Text getReplayFile() const;
	// The current user's id, else the user id setting read as a decimal integer; throws FormatError
	// when there is no current user and the setting is absent or not such a number.
	int32_t getUserId() const;
	// Every request gives up after this long and takes the no-answer path; 0 or less means the
	// default, never "no limit".
	void setRequestTimeout(std::chrono::milliseconds timeout);
	std::chrono::milliseconds getRequestTimeout() const;

	// The logged-in user as last answered by the service (a snapshot; null before any answer).
	std::shared_ptr<const User> currentUser() const;
	void setCurrentUser(std::optional<User> user);
	// Set by a successful login check or server start; never set back.
	bool loggedIn() const;

	// Queues the text for the error callback (the one set when it runs); dropped without one. Every
	// secret of this facade in the text is masked first: token, game key, invite token and whatever
	// is held by HoldSecrets.
	void errorLog(const std::string &text);
	// Masks the texts in every error text for as long as the returned handle lives (a request's
	// password or signature).
	std::shared_ptr<const void> HoldSecrets(std::vector<std::string> secrets);
	// Expires when this facade is destroyed; records that outlive their facade hold it.
	std::weak_ptr<QEBLibrary> WeakSelf() const { return self; }
	void dispatchToMainThread(std::function<void()> action);
	static std::string sha256Hash(std::string_view text);

	// Game-level operations; callbacks run on the main thread unless stated.
	// Without token or game id: LOGIN_FAILED at once, on the caller's thread.
	void TryLogin(std::function<void(LoginResponse)> response);
	// Runs init again, then fetches the user of the user id setting with the game key.
	void initForAuth(std::function<void(bool)> response);
	// True once the current user is refreshed, false when the service refused or answered badly.
	void RefreshUser(std::function<void(bool)> doneResponse = {});
	void AddCreditsAndGems(int32_t credits, int32_t gems, std::function<void(bool)> response);
	// Fire and forget: the answer is not read.
	void endGame(const Text &userId, const Text &mode, const Text &position,
				 const std::optional<std::vector<ChallengeIncrement>> &challengeIncrements);
	void gameEnd(const Text &mode, const Text &room, const std::vector<UserPosition> &positions,
				 std::function<void(bool)> response);
	void gameEnd(const Text &mode, const Text &room, const std::vector<UserPosition> &positions, int32_t raceNumber,
				 std::function<void(bool)> response);
	// The user's statistics, null when the service refused or answered badly.
	void getUserStats(std::function<void(std::optional<UserStats>)> response);
	// Fire and forget.
	void log(const Text &userId, const TextMap &data);
	// The token collections; null unless the answer is 200 and readable.
	void GetTokenMetadata(std::function<void(std::optional<std::vector<QEBMetadata>>)> resp);

	// A service path with this facade's game id, percent-encoded, between head and tail.
	std::string Path(std::string_view head, std::string_view tail = {}) const;

	// A token that lives as long as the clients of the latest init: callbacks hold it weakly, so none
	// runs for a client that init has replaced or the facade's end has destroyed.
	std::weak_ptr<const void> ClientToken() const;

	// The other "-qeb" switches by name (without the leading dash).
	AuthServerParameters startupParameters;

	// The transport and the clients, as of the latest init.
	std::unique_ptr<QebRequestProvider> qebRequest;
	std::unique_ptr<GameItems> gameItems;
	std::unique_ptr<MarketPlace> marketPlace;
	std::unique_ptr<Invite> invite; // only with a group-invite token
	std::unique_ptr<Leaderboard> leaderboard;
	std::unique_ptr<UserKeyStore> userKeyStore;
	std::unique_ptr<GlobalKeyStore> globalKeyStore;
	std::unique_ptr<Friends> friends;
	std::unique_ptr<PartyRooms> partyRooms;
	std::unique_ptr<QEBAccount> qebAccount;
	std::unique_ptr<Achievements> achievements;
	std::unique_ptr<Challenges> challenges;
	std::unique_ptr<GameNames> gameNames;
	std::unique_ptr<Products> products;
	std::unique_ptr<QEBSteam> qebSteam;

private:
	// Everything answers and other threads may touch, behind one lock. Queued error texts hold it
	// weakly, so a text queued before the facade's end is dropped.
	struct State
	{
		mutable std::mutex lock;
		ErrorCallback errorCallback;
		Text apiKey;
		Text gameId;
		Text inviteToken;
		Text gameKey;
		Text gameSlug;
		Text userId;
		Text gameAuthServerUrl;
		Text replayFile;
		bool loggedIn = false;
		std::shared_ptr<const User> currentUser;
		std::shared_ptr<const int> clients;
		std::chrono::milliseconds requestTimeout = DEFAULT_REQUEST_TIMEOUT;
		std::multiset<std::string> heldSecrets;
	};

	void ReadCommandLine(const std::vector<std::string> &arguments);
	static std::vector<std::string> ProcessCommandLine();
	std::string MaskSecrets(std::string text) const;

	std::shared_ptr<State> state = std::make_shared<State>();
	// Owns nothing: only its weak references matter, which expire with this facade.
	std::shared_ptr<QEBLibrary> self{this, [](QEBLibrary *) {}};
};

} // namespace QEB
