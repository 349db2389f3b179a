/*
 * Holds the settings and login state of one facade and owns the transport and the clients that
 * work through it. The constructors fill the shared state first and then call init, which reads it
 * while building transport and clients. Requests put the game id into their path and go out
 * through the transport; the answer handlers write the user and the login flag back under the
 * state's lock. Error texts are masked, queued on the dispatcher and delivered only while that
 * state still exists.
 */
#include "services/QEBLibrary.h"

#include "services/QEBDispatcher.h"
#include "services/QebOperation.h"
#include "services/QebRequestProviderSelector.h"
#include "services/QebRequestSigner.h"
#include "services/QebUrl.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <iterator>

namespace QEB {

namespace {

// Points to the facade whose init finished last, without owning it.
std::atomic<QEBLibrary *> lastInitialised{nullptr};

struct DefaultUrl
{
	std::mutex lock;
	std::string url;
};

DefaultUrl &DefaultApiUrl()
{
	// A function-local static is built on first use, so the URL can be set or read even during
	// static initialisation.
	static DefaultUrl value;
	return value;
}

// A missing text and an empty one count alike as not set.
bool IsSet(const Text &text)
{
	return text && !text->empty();
}

} // namespace

QEBLibrary::QEBLibrary() : QEBLibrary(ProcessCommandLine())
{
}

QEBLibrary::QEBLibrary(const std::vector<std::string> &commandLine)
{
	ReadCommandLine(commandLine);
	init();
}

QEBLibrary::QEBLibrary(Text apiKey, Text gameId, Text inviteToken)
{
	// No lock is needed here, as no other thread can know the object yet. The invite token must be
	// in place before init, which decides by it whether to create the invite client.
	state->apiKey = std::move(apiKey);
	state->gameId = std::move(gameId);
	state->inviteToken = std::move(inviteToken);
	init();
}

QEBLibrary::~QEBLibrary()
{
	// Records this facade handed out see it gone from here on.
	self.reset();
	// The transport goes first: its network thread touches this facade and the clients until joined.
	qebRequest.reset();
	// Replay uploads run on transports of their own, which report through this facade.
	leaderboard.reset();
	// A failed exchange overwrites its expected value, so a local copy is passed. With facades A
	// and B, B initialised last, destroying A leaves the pointer on B, and destroying B clears it.
	QEBLibrary *self = this;
	lastInitialised.compare_exchange_strong(self, nullptr);
}

// Also serves to start afresh on a facade in use: settings, current user and login flag stay,
// while transport and clients are replaced.
void QEBLibrary::init()
{
	std::unique_ptr<QebRequestProvider> transport = QebRequestProviderSelector::getRequestProvider();
	transport->setLibRef(this);
	{
		// Callbacks of the clients being replaced are dropped from here on.
		std::lock_guard guard(state->lock);
		// The value means nothing; only the lifetime counts. Replacing the object expires every
		// weak pointer that ClientToken gave out before.
		state->clients = std::make_shared<const int>(0);
	}
	// Abandon the old transport's requests before the clients they answer to go away.
	qebRequest = std::move(transport);

	// Each assignment destroys the client it replaces, so raw pointers to clients from before this
	// call must not be used afterwards.
	gameItems = std::make_unique<GameItems>(this);
	marketPlace = std::make_unique<MarketPlace>(this);
	leaderboard = std::make_unique<Leaderboard>(this);
	userKeyStore = std::make_unique<UserKeyStore>(this);
	globalKeyStore = std::make_unique<GlobalKeyStore>(this);
	friends = std::make_unique<Friends>(this);
	partyRooms = std::make_unique<PartyRooms>();
	partyRooms->setLibReference(this);
	qebAccount = std::make_unique<QEBAccount>(this);
	achievements = std::make_unique<Achievements>(this);
	challenges = std::make_unique<Challenges>(this);
	qebSteam = std::make_unique<QEBSteam>(this);
	gameNames = std::make_unique<GameNames>(this);
	products = std::make_unique<Products>(this);
	// The invite client exists only while there is a token; a repeated init without one removes
	// the old client.
	const Text token = getInviteToken();
	if (IsSet(token))
		invite = std::make_unique<Invite>(*token, this);
	else
		invite.reset();

	// Published last, so that on a first init another thread calling getInstance finds the clients
	// already built.
	lastInitialised.store(this);
}

// Null before the first init and after the facade last initialised is destroyed, even if an older
// one still lives. The pointer does not keep the facade alive.
QEBLibrary *QEBLibrary::getInstance()
{
	return lastInitialised.load();
}

std::string QEBLibrary::API_URL()
{
	DefaultUrl &value = DefaultApiUrl();
	std::lock_guard guard(value.lock);
	return value.url;
}

void QEBLibrary::setDefaultApiUrl(std::string url)
{
	DefaultUrl &value = DefaultApiUrl();
	std::lock_guard guard(value.lock);
	value.url = std::move(url);
}

void QEBLibrary::SetErrorCallback(ErrorCallback action)
{
	// An empty callback switches error texts off, since errorLog then returns before queueing
	// anything.
	std::lock_guard guard(state->lock);
	state->errorCallback = std::move(action);
}

void QEBLibrary::setApiKey(Text key)
{
	std::lock_guard guard(state->lock);
	state->apiKey = std::move(key);
}

Text QEBLibrary::getApiKey() const
{
	std::lock_guard guard(state->lock);
	return state->apiKey;
}

void QEBLibrary::setGameKey(Text key)
{
	std::lock_guard guard(state->lock);
	state->gameKey = std::move(key);
}

Text QEBLibrary::getGameKey() const
{
	std::lock_guard guard(state->lock);
	return state->gameKey;
}

void QEBLibrary::setGameId(Text id)
{
	// Path reads the id anew for each request, so a change takes effect without another init.
	std::lock_guard guard(state->lock);
	state->gameId = std::move(id);
}

Text QEBLibrary::getGameId() const
{
	std::lock_guard guard(state->lock);
	return state->gameId;
}

void QEBLibrary::setGameSlug(Text slug)
{
	std::lock_guard guard(state->lock);
	state->gameSlug = std::move(slug);
}

Text QEBLibrary::getGameSlug() const
{
	std::lock_guard guard(state->lock);
	return state->gameSlug;
}

void QEBLibrary::setUserId(Text id)
{
	// Kept as text and not checked here; getUserId is where a malformed id shows up, as a
	// FormatError.
	std::lock_guard guard(state->lock);
	state->userId = std::move(id);
}

void QEBLibrary::setAuthServerUrl(Text url)
{
	std::lock_guard guard(state->lock);
	state->gameAuthServerUrl = std::move(url);
}

Text QEBLibrary::getAuthServerUrl() const
{
	std::lock_guard guard(state->lock);
	return state->gameAuthServerUrl;
}

Text QEBLibrary::getInviteToken() const
{
	std::lock_guard guard(state->lock);
	return state->inviteToken;
}

Text QEBLibrary::getReplayFile() const
{
	std::lock_guard guard(state->lock);
	return state->replayFile;
}

int32_t QEBLibrary::getUserId() const
{
	std::lock_guard guard(state->lock);
	// The logged-in user wins over an id set by hand or on the command line.
	if (state->currentUser)
		return state->currentUser->id;
	if (!state->userId)
		throw FormatError("There is no current user and no user id");
	std::string_view text = *state->userId;
	// from_chars accepts no leading plus, so "+42" is cut to "42". A lone "+" is left as it is and
	// fails below.
	if (text.size() > 1 && text.front() == '+')
		text.remove_prefix(1);
	int32_t id = 0;
	const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
	// The end must be reached as well, or "12x" would pass as 12. A number beyond 32 bits sets the
	// error.
	if (text.empty() || error != std::errc() || end != text.data() + text.size())
		throw FormatError("The user id is not a 32-bit decimal integer");
	return id;
}

void QEBLibrary::setRequestTimeout(std::chrono::milliseconds timeout)
{
	std::lock_guard guard(state->lock);
	// Zero and negative values select the default, so a zero never reaches the transport, where
	// libcurl would take it as no limit.
	state->requestTimeout = timeout.count() > 0 ? timeout : DEFAULT_REQUEST_TIMEOUT;
}

std::chrono::milliseconds QEBLibrary::getRequestTimeout() const
{
	std::lock_guard guard(state->lock);
	return state->requestTimeout;
}

std::shared_ptr<const User> QEBLibrary::currentUser() const
{
	std::lock_guard guard(state->lock);
	return state->currentUser;
}

void QEBLibrary::setCurrentUser(std::optional<User> user)
{
	// Built before the lock is taken to keep the locked part short. Readers holding the previous
	// snapshot keep it unchanged, because a new object replaces it instead of being written into
	// it.
	std::shared_ptr<const User> snapshot = user ? std::make_shared<const User>(std::move(*user)) : nullptr;
	std::lock_guard guard(state->lock);
	state->currentUser = std::move(snapshot);
}

bool QEBLibrary::loggedIn() const
{
	std::lock_guard guard(state->lock);
	return state->loggedIn;
}

void QEBLibrary::errorLog(const std::string &text)
{
	{
		// Without a callback the masking and queueing are spared. The lock is released before
		// MaskSecrets, which takes it itself.
		std::lock_guard guard(state->lock);
		if (!state->errorCallback)
			return;
	}
	std::weak_ptr<State> weak = state;
	// Masking happens now, not at delivery, so a secret that is released or replaced while the
	// text waits is still hidden.
	QEBDispatcher::DispatchToMainThread([weak, text = MaskSecrets(text)] {
		const std::shared_ptr<State> alive = weak.lock();
		if (!alive)
			return;
		ErrorCallback callback;
		{
			std::lock_guard guard(alive->lock);
			// Read at delivery, so a callback set in the meantime gets the text. The copy lets it
			// run without the lock and therefore call setters of this facade.
			callback = alive->errorCallback;
		}
		if (callback)
			callback(text);
	});
}

// Hides the given texts in error messages for as long as the returned handle, or a copy of it,
// lives.
std::shared_ptr<const void> QEBLibrary::HoldSecrets(std::vector<std::string> secrets)
{
	// An empty secret matches at every position, so MaskSecrets would go on inserting its marker
	// without end.
	std::erase_if(secrets, [](const std::string &secret) { return secret.empty(); });
	if (secrets.empty())
		return nullptr;
	{
		std::lock_guard guard(state->lock);
		for (const std::string &secret : secrets)
			state->heldSecrets.insert(secret);
	}
	std::weak_ptr<State> weak = state;
	// The pointer is null and only the deleter matters, which shared_ptr runs even for a null
	// pointer. The handle therefore tests false although it holds secrets. The weak reference lets
	// it outlive the facade.
	return std::shared_ptr<const void>(nullptr, [weak, secrets = std::move(secrets)](const void *) {
		const std::shared_ptr<State> alive = weak.lock();
		if (!alive)
			return;
		std::lock_guard guard(alive->lock);
		for (const std::string &secret : secrets)
			if (const auto it = alive->heldSecrets.find(secret); it != alive->heldSecrets.end())
				alive->heldSecrets.erase(it);
	});
}

void QEBLibrary::dispatchToMainThread(std::function<void()> action)
{
	// No client token is checked here: an action that uses the facade must itself make sure that
	// it still exists.
	QEBDispatcher::DispatchToMainThread(std::move(action));
}

std::string QEBLibrary::sha256Hash(std::string_view text)
{
	return QebRequestSigner::Sha256Hex(text);
}

void QEBLibrary::TryLogin(std::function<void(LoginResponse)> response)
{
	// With nothing to log in with, no request is sent and the callback runs at once on the calling
	// thread, before TryLogin returns.
	if (!IsSet(getApiKey()) || !IsSet(getGameId()) || !qebRequest)
	{
		if (response)
			response(LoginResponse::LOGIN_FAILED);
		return;
	}
	QebOperation::Send<LoginResponse>(
		this, QebOperation::Get(Path("/api/games/", "/login")), std::move(response),
		[this](const QebWebResponse &answer, QebReply<LoginResponse> &reply) {
			switch (answer.StatusCode)
			{
			case QebWebResponse::RESPONSE_FORBIDDEN:
				return reply(LoginResponse::NO_GAME_ACCESS);
			case QebWebResponse::RESPONSE_UNAUTHORIZED:
				return reply(LoginResponse::LOGIN_FAILED);
			case QebWebResponse::RESPONSE_OK:
				break;
			default:
				return reply(LoginResponse::SERVER_ERROR);
			}
			// An unreadable answer is no login: the current user stays and the flag is not set.
			UserResponse user;
			try
			{
				user = QebJson::Deserialize<UserResponse>(answer);
			}
			catch (const QebJson::ReadError &e)
			{
				reply.Error(std::string("Error deserializing response: ") + e.what());
				return reply(LoginResponse::SERVER_ERROR);
			}
			// The user is stored before the flag, and both before the reply, so whoever receives
			// OK finds them in place. setCurrentUser takes the lock itself, hence the separate
			// block for the flag.
			setCurrentUser(std::move(user.data));
			{
				std::lock_guard guard(state->lock);
				state->loggedIn = true;
			}
			reply(LoginResponse::OK);
		});
}

void QEBLibrary::initForAuth(std::function<void(bool)> response)
{
	// Replaces transport and clients first, so answers to earlier requests no longer count. The
	// token taken further down belongs to the new clients.
	init();
	// Copied as plain text under a short lock. getUserId would not do here: it prefers the current
	// user and throws when there is no id.
	const Text userId = [this] {
		std::lock_guard guard(state->lock);
		return state->userId;
	}();
	if (!IsSet(getGameKey()) || !IsSet(userId))
	{
		// Nothing to act for: a plain failure rather than a callback that never comes.
		if (response)
			dispatchToMainThread([owner = ClientToken(), response = std::move(response)] {
				// Another init, or the end of the facade, before the queue is drained drops the
				// callback.
				if (!owner.expired())
					response(false);
			});
		return;
	}
	QebOperation::Send<bool>(
		this, QebOperation::Get("/api/game-user/" + QebUrl::Encode(*userId) + "/" + QebUrl::Encode(getGameId().value_or(""))),
		std::move(response),
		[this](const QebWebResponse &answer, QebReply<bool> &reply) {
			if (answer.StatusCode != QebWebResponse::RESPONSE_OK)
				return reply(false);
			UserResponse user;
			try
			{
				user = QebJson::Deserialize<UserResponse>(answer);
			}
			catch (const QebJson::ReadError &e)
			{
				reply.Error(std::string("Error deserializing user data: ") + e.what());
				return reply(false);
			}
			setCurrentUser(std::move(user.data));
			{
				std::lock_guard guard(state->lock);
				state->loggedIn = true;
			}
			reply(true);
		});
}

void QEBLibrary::RefreshUser(std::function<void(bool)> doneResponse)
{
	if (!qebRequest)
	{
		errorLog("Cannot call when the library is not inited");
		return;
	}
	QebOperation::Send<bool>(this, QebOperation::Get(Path("/api/user/")), std::move(doneResponse),
							 [this](const QebWebResponse &answer, QebReply<bool> &reply) {
								 if (!answer.isSuccessful())
									 return reply(false);
								 UserResponse user;
								 try
								 {
									 user = QebJson::Deserialize<UserResponse>(answer);
								 }
								 catch (const QebJson::ReadError &e)
								 {
									 reply.Error(std::string("Error deserializing user data: ") + e.what());
									 return reply(false);
								 }
								 // Only the user is renewed; unlike TryLogin and initForAuth, this
								 // leaves the login flag as it was.
								 setCurrentUser(std::move(user.data));
								 reply(true);
							 });
}

void QEBLibrary::AddCreditsAndGems(int32_t credits, int32_t gems, std::function<void(bool)> response)
{
	if (!qebRequest)
	{
		errorLog("Cannot add credits because you are not inited");
		return;
	}
	QebOperation::Send<bool>(
		this, QebOperation::Post(Path("/api/game/", "/assign/credit"), QebJson::Json{{"credits", credits}, {"gems", gems}}),
		std::move(response), [this](const QebWebResponse &answer, QebReply<bool> &reply) {
			if (answer.StatusCode != QebWebResponse::RESPONSE_OK)
			{
				reply(false);
				return reply.Error("Error setting game credits. Status " + std::to_string(answer.StatusCode));
			}
			UserResponse user = QebJson::Deserialize<UserResponse>(answer);
			// The user in the answer replaces the stored one; nothing is added up locally.
			setCurrentUser(std::move(user.data));
			reply(true);
		},
		false);
}

void QEBLibrary::endGame(const Text &userId, const Text &mode, const Text &position,
						 const std::optional<std::vector<ChallengeIncrement>> &challengeIncrements)
{
	if (!qebRequest)
	{
		errorLog("Cannot call end game when the library is not inited");
		return;
	}
	QebJson::Json payload = {{"userId", QebJson::Write(userId)},
							 {"mode", QebJson::Write(mode)},
							 {"position", QebJson::Write(position)},
							 {"challengeIncrements", QebJson::Write(challengeIncrements)}};
	// No callback is passed, so the caller learns nothing of the outcome from this call.
	qebRequest->postRequest(Path("/api/user/game/", "/end-game"), payload, nullptr);
}

void QEBLibrary::gameEnd(const Text &mode, const Text &room, const std::vector<UserPosition> &positions,
						 std::function<void(bool)> response)
{
	// Callers that give no race number report race 1.
	gameEnd(mode, room, positions, 1, std::move(response));
}

void QEBLibrary::gameEnd(const Text &mode, const Text &room, const std::vector<UserPosition> &positions,
						 int32_t raceNumber, std::function<void(bool)> response)
{
	if (!qebRequest)
	{
		errorLog("Cannot call when the library is not inited");
		return;
	}
	QebJson::Json payload = {{"mode", QebJson::Write(mode)},
							 {"room", QebJson::Write(room)},
							 {"positions", QebJson::Write(positions)},
							 {"race_number", raceNumber}};
	QebOperation::StatusOnly(this, QebOperation::Post(Path("/api/game/", "/completed"), std::move(payload)),
							 std::move(response));
}

void QEBLibrary::getUserStats(std::function<void(std::optional<UserStats>)> response)
{
	if (!qebRequest)
	{
		errorLog("Cannot call when the library is not inited");
		return;
	}
	using Reply = QebReply<std::optional<UserStats>>;
	QebOperation::Send<std::optional<UserStats>>(
		this, QebOperation::Get(Path("/api/user/game/", "/stats")), std::move(response),
		[](const QebWebResponse &answer, Reply &reply) {
			// An empty body means there are no stats and is no error. A body that could not be
			// decoded carries a bodyError and goes on to Deserialize instead.
			if (!answer.isSuccessful() || (answer.responseBody.empty() && answer.bodyError.empty()))
				return reply(std::nullopt);
			try
			{
				reply(QebJson::Deserialize<UserStats>(answer));
			}
			catch (const QebJson::ReadError &e)
			{
				reply(std::nullopt);
				reply.Error(std::string("Error deserializing user stats: ") + e.what());
			}
		});
}

void QEBLibrary::log(const Text &userId, const TextMap &data)
{
	if (!qebRequest)
	{
		errorLog("Library is not inited");
		return;
	}
	QebJson::Json payload = {{"userId", QebJson::Write(userId)}, {"data", QebJson::Write(data)}};
	qebRequest->postRequest(Path("/api/log/"), payload, nullptr);
}

void QEBLibrary::GetTokenMetadata(std::function<void(std::optional<std::vector<QEBMetadata>>)> resp)
{
	using List = std::optional<std::vector<QEBMetadata>>;
	QebOperation::Send<List>(this, QebOperation::Get(Path("/api/games/", "/metadata")), std::move(resp),
							 [](const QebWebResponse &answer, QebReply<List> &reply) {
								 if (answer.StatusCode != QebWebResponse::RESPONSE_OK)
									 return reply(std::nullopt);
								 try
								 {
									 reply(QebJson::Deserialize<std::vector<QEBMetadata>>(answer));
								 }
								 catch (const QebJson::ReadError &e)
								 {
									 reply(std::nullopt);
									 reply.Error(std::string("Error deserializing metadata: ") + e.what());
								 }
							 });
}

// Expires when init replaces the clients or the facade goes away; queued work checks it before
// calling back.
std::weak_ptr<const void> QEBLibrary::ClientToken() const
{
	std::lock_guard guard(state->lock);
	return state->clients;
}

void QEBLibrary::ReadCommandLine(const std::vector<std::string> &arguments)
{
	// Pairs each switch with the state field it fills, so a further switch for a text field needs
	// only a new entry.
	const std::pair<const char *, Text State::*> known[] = {
		{"-qebToken", &State::apiKey},	   {"-qebGameId", &State::gameId},	   {"-inviteToken", &State::inviteToken},
		{"-qebGameKey", &State::gameKey}, {"-qebUserId", &State::userId},	   {"-qebGameSlug", &State::gameSlug},
		{"-qebReplayFile", &State::replayFile},
	};
	std::lock_guard guard(state->lock);
	// The index moves by one even after a match. In "-qebToken -qebGameId 7" the key becomes
	// "-qebGameId" and the game id "7". A repeated switch keeps its last value, and one at the
	// very end has none and changes nothing.
	for (std::size_t i = 0; i < arguments.size(); ++i)
	{
		const std::string &argument = arguments[i];
		const bool hasValue = i + 1 < arguments.size();
		bool matched = false;
		for (const auto &[name, field] : known)
		{
			if (argument != name)
				continue;
			matched = true;
			if (hasValue)
				(*state).*field = arguments[i + 1];
			break;
		}
		// Every argument is examined in turn, values included: a value may itself look like a switch.
		if (!matched && hasValue && argument.rfind("-qeb", 0) == 0)
			startupParameters.setParameter(argument.substr(1), arguments[i + 1]);
	}
}

// Reads the process's arguments from Linux's proc file system, program name included. If the file
// cannot be read the list is empty and no setting is made.
std::vector<std::string> QEBLibrary::ProcessCommandLine()
{
	std::ifstream file("/proc/self/cmdline", std::ios::binary);
	const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::vector<std::string> arguments;
	std::size_t start = 0;
	// Each argument ends in a zero byte: "a", zero, "b", zero gives two entries and no empty
	// third, while an empty argument in between is kept.
	while (start < all.size())
	{
		const std::size_t end = all.find('\0', start);
		const std::size_t stop = end == std::string::npos ? all.size() : end;
		arguments.push_back(all.substr(start, stop - start));
		start = stop + 1;
	}
	return arguments;
}

// With game id 42, head "/api/games/" and tail "/login" give "/api/games/42/login". A missing id
// leaves that segment empty. getGameId takes the state lock, so do not hold it when calling this.
std::string QEBLibrary::Path(std::string_view head, std::string_view tail) const
{
	std::string path(head);
	path += QebUrl::Encode(getGameId().value_or(""));
	path += tail;
	return path;
}

std::string QEBLibrary::MaskSecrets(std::string text) const
{
	std::vector<std::string> secrets;
	{
		std::lock_guard guard(state->lock);
		for (const Text *secret : {&state->apiKey, &state->gameKey, &state->inviteToken})
			if (IsSet(*secret))
				secrets.push_back(**secret);
		secrets.insert(secrets.end(), state->heldSecrets.begin(), state->heldSecrets.end());
	}
	// The longest first, so that a secret inside another is not left half shown.
	std::sort(secrets.begin(), secrets.end(),
			  [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
	// With the secrets "abc" and "abcdef", starting with the shorter would turn "abcdef" into
	// "[hidden]def".
	for (const std::string &secret : secrets)
	{
		std::size_t at = 0;
		while ((at = text.find(secret, at)) != std::string::npos)
		{
			text.replace(at, secret.size(), "[hidden]");
			// Steps over the eight characters of the marker; otherwise a secret such as "hidden"
			// would be found inside it again and again.
			at += 8;
		}
	}
	return text;
}

} // namespace QEB
