/*
 * Sends the challenge requests, all on paths formed by ChallengePath. Answers holding a list go
 * through ReadDataOnSuccess, those holding one challenge through ReadOnSuccess. Deletion uses Send
 * with its own handler, because it has to report the service's agreement separately from the new
 * challenges.
 */
#include "services/Challenges.h"

#include "services/QebOperation.h"

namespace QEB {

namespace {

std::string ChallengePath(const QEBLibrary *lib, std::string_view tail)
{
	return QebOperation::GamePath(lib, "/api/user/challenges/", tail);
}

} // namespace

void Challenges::getUserChallenges(Response<ChallengeList> response)
{
	QebOperation::ReadDataOnSuccess<ChallengeList>(libRef, QebOperation::Get(ChallengePath(libRef, "/all")),
												   std::move(response));
}

void Challenges::getUserChallengesByType(const std::string &type, Response<ChallengeList> response)
{
	// The type becomes part of the path, so it passes through Segment first; the slugs of the
	// other calls travel in the JSON body.
	QebOperation::ReadDataOnSuccess<ChallengeList>(
		libRef, QebOperation::Get(ChallengePath(libRef, "/index/" + QebOperation::Segment(type))), std::move(response));
}

// Narrows the success test, since 204 lies within the success range but brings no body to read a
// challenge from: 200 passes, 204 does not.
void Challenges::rerollChallenge(const std::string &slug, Response<UserChallenge> response)
{
	QebOperation::ReadOnSuccess<UserChallenge>(
		libRef,
		QebOperation::Post(ChallengePath(libRef, "/reroll"), QebJson::Json{{"slug", slug}})
			.SucceedsWhen([](int32_t status) { return QebWebResponse::IsSuccessStatus(status) && status != 204; }),
		std::move(response));
}

void Challenges::incrementChallenge(const std::string &slug, int32_t amount, const std::optional<AbstractData> &data,
									std::optional<bool> completed, Response<UserChallenge> response)
{
	QebJson::Json payload = {
		{"slug", slug}, {"amount", amount}, {"data", QebJson::Write(data)}, {"completed", QebJson::Write(completed)}};
	QebOperation::ReadOnSuccess<UserChallenge>(
		libRef, QebOperation::Post(ChallengePath(libRef, "/increment"), std::move(payload)), std::move(response));
}

// The updates are wrapped in an object under "challenges" rather than sent as a bare array.
void Challenges::incrementMultipleChallenges(const std::vector<ChallengeUpdateDTO> &challenges,
											 Response<ChallengeList> response)
{
	QebOperation::ReadDataOnSuccess<ChallengeList>(
		libRef,
		QebOperation::Post(ChallengePath(libRef, "/increment-multiple"),
						   QebJson::Json{{"challenges", QebJson::Write(challenges)}}),
		std::move(response));
}

void Challenges::deleteChallenge(const std::string &slug, bool generateNew,
								 std::function<void(ChallengeDeletion)> response)
{
	using Reply = QebReply<ChallengeDeletion>;
	QebOperation::Send<ChallengeDeletion>(
		libRef,
		QebOperation::Post(ChallengePath(libRef, "/delete"),
						   QebJson::Json{{"slug", slug}, {"generate_new_challenges", generateNew}}),
		std::move(response),
		[generateNew](const QebWebResponse &answer, Reply &reply) {
			// A refusal is answered with the default, deleted false and no list, and returns
			// before the body is touched.
			if (!answer.isSuccessful())
				return reply(ChallengeDeletion());
			ChallengeDeletion deletion{true, std::nullopt};
			// The body is parsed only when new challenges were asked for. The list is optional
			// even then, so deleted can be true while challenges is null; callers should test
			// both.
			if (generateNew)
				deletion.challenges = QebJson::Deserialize<DataResponse<std::optional<ChallengeList>>>(answer).data;
			reply(std::move(deletion));
		},
		ChallengeDeletion());
}

// Sends what incrementChallenge sends except the amount. A completed without a value still goes
// out, as null.
void Challenges::updateData(const std::string &slug, const std::optional<AbstractData> &data,
							std::optional<bool> completed, Response<UserChallenge> response)
{
	QebJson::Json payload = {{"slug", slug}, {"data", QebJson::Write(data)}, {"completed", QebJson::Write(completed)}};
	QebOperation::ReadOnSuccess<UserChallenge>(
		libRef, QebOperation::Post(ChallengePath(libRef, "/update-data"), std::move(payload)), std::move(response));
}

} // namespace QEB
