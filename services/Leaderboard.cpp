/*
 * Builds the score-board, rank and rating requests and passes them to QebOperation, which delivers
 * typed answers. Replay uploads work differently: each gets a transport of its own, posts the
 * replay, then registers the returned file name in a second request started from the first one's
 * answer. The uploads list has no lock, so sendToAuth, uploadsInFlight and the destructor belong
 * on one thread; the response actions leave the list alone and only cause an upload's atomic
 * finished flag to be set.
 */
#include "services/Leaderboard.h"

#include "services/QebOperation.h"
#include "services/QebRequestProviderSelector.h"

namespace QEB {

namespace {

using Seg = QebOperation;

// "{mode}/{level}" with each value encoded.
std::string Board(const std::string &mode, const std::string &level)
{
	return Seg::Segment(mode) + "/" + Seg::Segment(level);
}

std::string Order(const Text &order)
{
	return "?order=" + Seg::Segment(order.value_or("default"));
}

// The operation's text with the status, then (when asked) the body.
QebOperation::Call::FailureTexts StatusTexts(std::string text, bool withBody)
{
	// With the text "Error storing leaderboard: ", a 422 answer gives that text ending in 422 and,
	// if withBody is set, the raw body as a second text.
	return [text = std::move(text), withBody](const QebWebResponse &answer) {
		std::vector<std::string> texts{text + std::to_string(answer.StatusCode)};
		if (withBody)
			texts.push_back(answer.responseBody);
		return texts;
	};
}

// A callback of the board's entries, fed with the whole list record.
std::function<void(std::optional<LeaderboardList>)> EntriesOf(Leaderboard::Response<Leaderboard::Entries> response)
{
	// A missing record and a record without entries both reach the callback as null; an empty
	// board arrives as an empty vector.
	return [response = std::move(response)](std::optional<LeaderboardList> list) {
		if (response)
			response(list ? std::move(list->entries) : std::nullopt);
	};
}

} // namespace

Leaderboard::~Leaderboard()
{
	// Each upload's transport joins its network thread, which may still report through the facade.
	uploads.clear();
}

void Leaderboard::userGroupLeaderboard(Response<std::vector<UserGroupLeaderboard>> response)
{
	QebOperation::ReadOnSuccess<std::vector<UserGroupLeaderboard>>(
		libReference, QebOperation::Get(QebOperation::GamePath(libReference, "/api/user/", "/group/leaderboard")),
		std::move(response));
}

void Leaderboard::changeMmr(int32_t userId, const std::string &mode, int32_t mmrChange, Response<UserStats> response)
{
	const std::string path = QebOperation::GamePath(
		libReference, "/api/mmr-change/user/" + std::to_string(userId) + "/game/", "/mode/" + Seg::Segment(mode));
	QebOperation::ReadOnSuccess<UserStats>(
		libReference, QebOperation::Post(path, QebJson::Json{{"mmr_change", mmrChange}}), std::move(response));
}

void Leaderboard::getLeaderboard(const std::string &level, const std::string &mode, const Text &order,
								 Response<Entries> response)
{
	// Callers pass level before mode, but the path has mode first: level "3", mode "coop" and a
	// null order end it in "/coop/3?order=default".
	const std::string path =
		QebOperation::GamePath(libReference, "/api/leaderboard/", "/" + Board(mode, level) + Order(order));
	// The "data" member is a field of LeaderboardList itself, so the whole body is read as that
	// record and EntriesOf unwraps it.
	QebOperation::ReadOnSuccess<LeaderboardList>(
		libReference,
		QebOperation::Get(path).SucceedsOnlyOn(200).ReportsFailures(StatusTexts("Error reading leaderboard: ", false)),
		EntriesOf(std::move(response)));
}

void Leaderboard::incrementLeaderboardEntry(const std::string &level, const std::string &mode, int32_t score,
											Response<LeaderboardEntry> response)
{
	QebOperation::ReadDataOnSuccess<LeaderboardEntry>(
		libReference,
		QebOperation::Post(QebOperation::GamePath(libReference, "/api/leaderboard/", "/increment"),
						   QebJson::Json{{"mode", mode}, {"level", level}, {"score", score}})
			.ReportsFailures(StatusTexts("Error incrementing leaderboard: ", true)),
		std::move(response));
}

void Leaderboard::storeLeaderboardForUser(const std::string &level, const std::string &mode, int32_t score,
										  const Text &character, const Text &replay, Response<Entries> response)
{
	QebJson::Json payload = {{"mode", mode},
							 {"level", level},
							 {"score", score},
							 {"replay", QebJson::Write(replay)},
							 {"character", QebJson::Write(character)}};
	QebOperation::ReadOnSuccess<LeaderboardList>(
		libReference,
		QebOperation::Put(QebOperation::GamePath(libReference, "/api/leaderboard/"), std::move(payload))
			.SucceedsOnlyOn(200)
			.ReportsFailures(StatusTexts("Error storing leaderboard: ", true)),
		EntriesOf(std::move(response)));
}

void Leaderboard::getRanking(const std::string &level, const std::string &mode, int32_t score, const Text &order,
							 std::function<void(int32_t)> response)
{
	const std::string path = QebOperation::GamePath(
		libReference, "/api/leaderboard-rank/", "/" + Board(mode, level) + "/" + std::to_string(score) + Order(order));
	QebOperation::Send<int32_t>(
		libReference, QebOperation::Get(path), std::move(response),
		[](const QebWebResponse &answer, QebReply<int32_t> &reply) {
			const QebJson::Json body = QebJson::Parse(answer);
			// Starting from 0 makes a body that is no object, or lacks "rank", answer 0; {"rank":
			// 17} answers 17.
			int32_t rank = 0;
			if (body.is_object())
				if (const QebJson::Json *member = QebJson::FindMember(body, "rank"))
					QebJson::Read(*member, rank);
			reply(rank);
		},
		0);
}

void Leaderboard::getMyLeaderboardEntry(const std::string &level, const std::string &mode,
										Response<LeaderboardEntry> response)
{
	QebOperation::ReadDataOnSuccess<LeaderboardEntry>(
		libReference,
		QebOperation::Get(
			QebOperation::GamePath(libReference, "/api/user/game/", "/leaderboard/" + Board(mode, level))),
		std::move(response));
}

void Leaderboard::sendToAuth(const AuthServerParameters &parameters, const Text &replayData)
{
	QEBLibrary *lib = libReference;
	// A null library yields no URL and so returns below, which is why lib is used unchecked from
	// then on.
	const Text authServer = lib ? lib->getAuthServerUrl() : Text();
	if (!authServer || authServer->empty())
		return;
	uploadsInFlight(); // the finished ones go, with their transports

	auto upload = std::make_unique<Upload>();
	// The raw pointer stays valid when the vector grows, since it points at the heap object and
	// not at the vector's slot.
	Upload *self = upload.get();
	self->transport = QebRequestProviderSelector::getRequestProvider();
	self->transport->setLibRef(lib);
	self->transport->setApiUrl(*authServer);
	uploads.push_back(std::move(upload));

	QebJson::Json registration = {
		{"game", QebJson::Write(lib->getGameSlug())}, {"replay", nullptr}, {"parameters", parameters.getParameters()}};
	// Held by the response actions of the upload's exchanges: when the last of them ends, answered or
	// not (a time-out, a refused connection), the upload is over and its network thread ends too.
	std::shared_ptr<void> ending(nullptr, [self](void *) { self->finished = true; });
	// A shared_ptr given a deleter runs it even for a null pointer, so ending works as a pure
	// counter. The local copy lasts until sendToAuth returns, so finished cannot turn true before
	// that, even if the action is dropped at once.
	self->transport->rawRequest(
		"POST", "/upload.php", replayData,
		[self, lib, ending, registration = std::move(registration)](const QebWebResponse &answer) mutable {
			if (answer.StatusCode != 200)
				return lib->errorLog("Could not upload replay file. " + answer.responseBody);
			try
			{
				const QebJson::Json body = QebJson::Parse(answer);
				const QebJson::Json *name = body.is_object() ? QebJson::FindMember(body, "replayFilename") : nullptr;
				Text fileName;
				if (name)
					QebJson::Read(*name, fileName);
				registration["replay"] = QebJson::Write(fileName);
			}
			catch (const std::exception &e)
			{
				return lib->errorLog(std::string("Error deserializing response: ") + e.what());
			}
			// This request starts while the first action still holds ending, and it takes a copy,
			// so the count does not reach zero between the two exchanges.
			self->transport->postRequest("/", registration,
										 [lib, ending](const QebWebResponse &registered) {
											 lib->errorLog(registered.responseBody);
										 });
		});
}

std::size_t Leaderboard::uploadsInFlight()
{
	// Erasing destroys the transport and joins its thread, so it happens here and not in the
	// deleter of ending, which may run on that very thread.
	std::erase_if(uploads, [](const std::unique_ptr<Upload> &upload) { return upload->finished.load(); });
	return uploads.size();
}

} // namespace QEB
