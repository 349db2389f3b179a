/*
 * Checks the leaderboard calls, the replay upload and the replay download against loopback
 * servers. Board calls are tested as request and answer pairs; an upload is followed through two
 * requests to a second server, where the file name from the first answer goes into the second
 * request. Downloads write real files into the temporary directory, and the tests compare the
 * target's content and look for partial files beside it. Work that waits for a server finishes
 * while the test pumps, so the tests wait for a condition with PumpUntil and use PumpFor to give
 * unwanted extra results time to show up.
 */
#include "OneAnswer.h"

#include "services/QebFileDownload.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <set>
#include <utility>
#include <fstream>
#include <sstream>

using namespace QEB;
using namespace std::chrono_literals;

namespace {

using Entries = std::optional<std::vector<LeaderboardEntry>>;
using Entry = std::optional<LeaderboardEntry>;

// A game key that appears in no error text (texts are masked for it).
const char *GAME_KEY = "a-long-game-key";
// One full entry, used alone, inside a data envelope and as the first row of LIST.
const char *ENTRY = R"({"id":9,"mode":"solo","level":"2","character":"ronin","score":120,)"
					R"("updated_at":"2024-03-01 18:30","user":{"id":5,"name":"ann"},"has_replay":true})";
// The second row has only an id and a score, so reading the list also covers entries with most
// fields absent.
const std::string LIST = std::string(R"({"data":[)") + ENTRY + R"(,{"id":10,"score":90}]})";

// Only builds a path and creates nothing. The process id keeps parallel test processes apart and
// the counter keeps calls within one process apart, so two calls for "a.rep" give names such as
// qeb-4242-0-a.rep and qeb-4242-1-a.rep.
std::filesystem::path TempFile(const char *name)
{
	static std::atomic<int> counter{0};
	return std::filesystem::temp_directory_path() /
		   ("qeb-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
}

// A fresh folder of its own, so that no other download's files lie beside the target.
std::filesystem::path TempFolder()
{
	const std::filesystem::path folder = TempFile("folder");
	std::filesystem::create_directories(folder);
	return folder;
}

void WriteFile(const std::filesystem::path &path, const std::string &text)
{
	// The stream is a temporary, so it is flushed and closed at the end of this statement and the
	// text is on file before the caller goes on.
	std::ofstream(path, std::ios::binary) << text;
}

// The threads this process runs now.
int ThreadCount()
{
	// Linux lists the count in this file as "Threads:", a tab and a number. Cutting off the first
	// 8 characters leaves the tab and the number, and stoi skips the tab.
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line))
		if (line.rfind("Threads:", 0) == 0)
			return std::stoi(line.substr(8));
	// Reached when the file cannot be opened or has no such line.
	return -1;
}

// Replay downloads of the entry with this id, into the target, each callback's results kept.
struct Download
{
	LeaderboardEntry entry;
	// One element for each call of the callback, so a callback that ran twice would show as two
	// elements.
	std::vector<bool> results;

	// The replay flag must be set, because downloadReplay answers false at once for an entry
	// without a replay.
	explicit Download(int32_t id)
	{
		entry.id = id;
		entry.hasReplay = true;
	}
	void Start(const std::filesystem::path &target)
	{
		// The callback keeps a pointer to this object, so a Download must stay in place and alive
		// until its result has come.
		entry.downloadReplay(target.string(), [this](bool ok) { results.push_back(ok); });
	}
};

// Binary mode and the stream buffer keep every byte, null bytes included. A file that does not
// exist reads as an empty text.
std::string FileText(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Temporary files of downloads into the target still lying beside it.
std::size_t Leftovers(const std::filesystem::path &target)
{
	// How partial files are named is left to QebFileDownload, which is asked about each file
	// beside the target. The target's folder must exist, or the iterator throws.
	std::size_t count = 0;
	for (const auto &file : std::filesystem::directory_iterator(target.parent_path()))
		count += QebFileDownload::IsPartialFile(file.path(), target) ? 1 : 0;
	return count;
}

} // namespace

TEST(Leaderboard, EachOperationSendsItsRequest)
{
	// The calls take the level before the mode, while the paths put the mode first. Mode, level
	// and order are escaped: "a/b" stays one segment, "asc&x=1" cannot add a second query
	// parameter, and ".." becomes %2E%2E because a bare ".." would mean the parent path. An absent
	// order is sent as "default", and an absent replay or character is sent as null and not left
	// out.
	ExpectRequests<Leaderboard>(
		{
			{"group board", [](Leaderboard &l) { l.userGroupLeaderboard({}); }, "GET", "/api/user/7/group/leaderboard",
			 ""},
			{"rating change", [](Leaderboard &l) { l.changeMmr(42, "duo pro", -15, {}); }, "POST",
			 "/api/mmr-change/user/42/game/7/mode/duo%20pro", R"({"mmr_change":-15})"},
			{"board with default order", [](Leaderboard &l) { l.getLeaderboard("2", "solo", std::nullopt, {}); }, "GET",
			 "/api/leaderboard/7/solo/2?order=default", ""},
			{"board with an order", [](Leaderboard &l) { l.getLeaderboard("a/b", "solo", "asc&x=1", {}); }, "GET",
			 "/api/leaderboard/7/solo/a%2Fb?order=asc%26x%3D1", ""},
			{"increment", [](Leaderboard &l) { l.incrementLeaderboardEntry("2", "solo", 5, {}); }, "POST",
			 "/api/leaderboard/7/increment", R"({"mode":"solo","level":"2","score":5})"},
			{"store", [](Leaderboard &l) { l.storeLeaderboardForUser("2", "solo", 120, "ronin", "R1", {}); }, "PUT",
			 "/api/leaderboard/7", R"({"mode":"solo","level":"2","score":120,"replay":"R1","character":"ronin"})"},
			{"store without replay", [](Leaderboard &l) { l.storeLeaderboardForUser("2", "solo", 1, {}, {}, {}); },
			 "PUT", "/api/leaderboard/7", R"({"mode":"solo","level":"2","score":1,"replay":null,"character":null})"},
			{"rank", [](Leaderboard &l) { l.getRanking("2", "solo", -3, std::nullopt, {}); }, "GET",
			 "/api/leaderboard-rank/7/solo/2/-3?order=default", ""},
			{"my entry", [](Leaderboard &l) { l.getMyLeaderboardEntry("2", "..", {}); }, "GET",
			 "/api/user/game/7/leaderboard/%2E%2E/2", ""},
		},
		[](QEBLibrary &l) -> Leaderboard & { return *l.leaderboard; });
}

TEST(Leaderboard, BoardsAndEntriesByStatus)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	Leaderboard &board = *h.lib->leaderboard;

	auto read = [&](auto r) { board.getLeaderboard("2", "solo", std::nullopt, r); };
	// The board comes in a data envelope; the update time is kept as the text the server sent.
	const auto ok = Answer<Entries>(h, {200, LIST}, read);
	ASSERT_TRUE(ok.Only() && ok.Only()->size() == 2);
	const LeaderboardEntry &first = (*ok.Only())[0];
	EXPECT_EQ(first.score, 120);
	EXPECT_EQ(first.user->name, "ann");
	EXPECT_TRUE(first.hasReplay);
	EXPECT_EQ(first.updatedAt, "2024-03-01 18:30");

	// Only 200 is a board; a refusal is reported with its status before the null.
	const auto created = Answer<Entries>(h, {201, LIST}, read, 1);
	EXPECT_FALSE(created.Only().has_value());
	EXPECT_EQ(created.errors, std::vector<std::string>{"Error reading leaderboard: 201"});
	EXPECT_EQ(created.errorsBefore, std::vector<std::size_t>{1});
	// The transport adds nothing for a 404, so the service's text is the only one.
	const auto missing = Answer<Entries>(h, {404, "gone"}, read, 1);
	EXPECT_FALSE(missing.Only().has_value());
	EXPECT_EQ(missing.errors, std::vector<std::string>{"Error reading leaderboard: 404"});

	auto store = [&](auto r) { board.storeLeaderboardForUser("2", "solo", 1, "ronin", {}, r); };
	EXPECT_EQ(Answer<Entries>(h, {200, LIST}, store).Only()->size(), 2u);
	// Four texts: the service reports its own line and the body before the null, then the
	// transport reports the status name and the body again. That is why the count before the
	// callback is 2.
	const auto refused = Answer<Entries>(h, {500, "down"}, store, 4);
	EXPECT_FALSE(refused.Only().has_value());
	EXPECT_EQ(refused.errors, (std::vector<std::string>{"Error storing leaderboard: 500", "down",
														"Error InternalServerError", "down"}));
	EXPECT_EQ(refused.errorsBefore, std::vector<std::size_t>{2});

	// Unlike storing, which answers with the whole board, an increment answers with one entry in
	// the envelope, and 201 is accepted.
	auto increment = [&](auto r) { board.incrementLeaderboardEntry("2", "solo", 5, r); };
	const std::string envelope = std::string(R"({"data":)") + ENTRY + "}";
	EXPECT_EQ(Answer<Entry>(h, {201, envelope}, increment).Only()->id, 9);
	const auto notIncremented = Answer<Entry>(h, {500, "down"}, increment, 4);
	EXPECT_FALSE(notIncremented.Only().has_value());
	EXPECT_EQ(notIncremented.errors, (std::vector<std::string>{"Error incrementing leaderboard: 500", "down",
															   "Error InternalServerError", "down"}));
	EXPECT_EQ(notIncremented.errorsBefore, std::vector<std::size_t>{2});

	auto mine = [&](auto r) { board.getMyLeaderboardEntry("2", "solo", r); };
	EXPECT_EQ(Answer<Entry>(h, {200, envelope}, mine).Only()->mode, "solo");
	// A player without an entry is a normal case: the 404 gives null and no error text.
	EXPECT_FALSE(Answer<Entry>(h, {404, ""}, mine).Only().has_value());

	using Group = std::optional<std::vector<UserGroupLeaderboard>>;
	auto group = [&](auto r) { board.userGroupLeaderboard(r); };
	// The group board is a bare array, without the data envelope of the other boards.
	const auto rows = Answer<Group>(h, {200, R"([{"score":7,"user":{"id":1},"level":3}])"}, group);
	ASSERT_TRUE(rows.Only() && rows.Only()->size() == 1);
	EXPECT_EQ((*rows.Only())[0].level, 3);
	EXPECT_FALSE(Answer<Group>(h, {401, ""}, group, 2).Only().has_value());

	using Stats = std::optional<UserStats>;
	auto mmr = [&](auto r) { board.changeMmr(5, "solo", 10, r); };
	// The user id is a text here, whereas the call takes it as a number.
	EXPECT_EQ(Answer<Stats>(h, {200, R"({"user_id":"5"})"}, mmr).Only()->userId, "5");
	EXPECT_FALSE(Answer<Stats>(h, {403, ""}, mmr, 2).Only().has_value());
}

// The callback gets a plain number and not an optional, so 0 is what arrives when no rank can be
// read.
TEST(Leaderboard, RankIsReadFromAnyAnswer)
{
	ServiceHarness h;
	struct Case
	{
		int status;
		const char *body;
		int32_t rank;
		std::size_t texts;
	};
	// The rank is found as "rank" or "Rank" and as a number or a text, so "12" gives 12. An object
	// without it or an array gives 0 without an error text. The 422 row gives 3, since the status
	// is not tested, and its two texts come from the transport.
	const Case cases[] = {
		{200, R"({"rank":4})", 4, 0}, {200, R"({"Rank":"12"})", 12, 0},		{200, R"({})", 0, 0},
		{200, R"([1,2])", 0, 0},	  {500, R"({"message":"down"})", 0, 2}, {422, R"({"rank":3})", 3, 2},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.body);
		const auto rank = Answer<int32_t>(
			h, {c.status, c.body}, [&](auto r) { h.lib->leaderboard->getRanking("2", "solo", 100, "asc", r); },
			c.texts);
		EXPECT_EQ(rank.Only(), c.rank);
		EXPECT_EQ(rank.errors.size(), c.texts);
	}
	// A body that is not JSON also gives 0, but here the reading error is reported even though the
	// status is 200.
	const auto unreadable = Answer<int32_t>(
		h, {200, "<html>"}, [&](auto r) { h.lib->leaderboard->getRanking("2", "solo", 1, {}, r); }, 1);
	EXPECT_EQ(unreadable.Only(), 0);
	EXPECT_EQ(unreadable.errors[0].rfind("Error deserializing response: ", 0), 0u);
}

TEST(Leaderboard, ReplayUploadGoesToTheAuthenticationServerThenRegistersTheFile)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	// A second server stands for the authentication server, so that requests to it and to the
	// service can be counted apart.
	LoopbackServer auth;
	h.lib->setGameSlug("rivo");
	AuthServerParameters parameters;
	// One text and one number, to show that each keeps its JSON type in the registration body: "5"
	// with quotes, 42 without.
	parameters.setParameter("qebLevel", std::string("5")).setParameter("seed", 42);

	// Without an authentication server nothing is sent.
	h.lib->leaderboard->sendToAuth(parameters, std::string("replay"));
	// Time for a request to show up, since a count taken at once would be 0 even if one were on
	// its way.
	PumpFor(100ms);
	EXPECT_EQ(h.server.RequestCount(), 0u);
	EXPECT_TRUE(h.errors.empty());

	h.lib->setAuthServerUrl(auth.Url());
	// The upload path answers with a file name; any other path, here the registration at "/",
	// answers 201 with a text.
	auth.SetScript([](const LoopbackServer::Request &request) {
		if (request.target == "/upload.php")
			return LoopbackServer::Answer{200, R"({"replayFilename":"r-1.rep"})"};
		return LoopbackServer::Answer{201, "registered"};
	});
	h.lib->leaderboard->sendToAuth(parameters, std::string("raw {replay} ü"));
	// The registration's answer is reported through the error texts even on a 201, so its arrival
	// marks the end of the whole chain.
	ASSERT_TRUE(PumpUntil([&] { return h.errors.size() == 1; }));
	PumpFor(50ms);
	EXPECT_EQ(h.errors, std::vector<std::string>{"registered"});
	const auto requests = auth.Requests();
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0].method, "POST");
	EXPECT_EQ(requests[0].target, "/upload.php");
	// The replay is sent as raw bytes, neither quoted nor escaped, unlike the JSON of the
	// registration.
	EXPECT_EQ(requests[0].body, "raw {replay} ü");
	EXPECT_EQ(requests[0].Header("Authorization"), "Bearer tok");
	EXPECT_EQ(requests[0].HeaderCount("X-Game-Key"), 1u);
	// Only the service's usual headers (and the protocol's own) go to the authentication server; the
	// last four are the loopback server's notes of the connection.
	const std::set<std::string> usual = {"content-type",	 "accept",		"authorization", "x-game-key",
										 "x-game-key-random", "x-game-key-stamp", "x-game-id", "host",
										 "content-length",	 "local_addr",	"local_port",	 "remote_addr",
										 "remote_port"};
	for (const auto &request : requests)
		for (const auto &[name, value] : request.headers)
			EXPECT_EQ(usual.count(name), 1u) << name;
	EXPECT_EQ(requests[1].method, "POST");
	EXPECT_EQ(requests[1].target, "/");
	// The file name comes from the upload's answer and the game from the slug set above, which
	// ties the two requests together.
	EXPECT_EQ(requests[1].body, R"({"game":"rivo","replay":"r-1.rep","parameters":{"qebLevel":"5","seed":42}})");
	EXPECT_EQ(h.server.RequestCount(), 0u);

	// A refused upload is reported once (besides the transport's texts) and nothing is registered.
	h.errors.clear();
	auth.AnswerAll({500, "disk full"});
	h.lib->leaderboard->sendToAuth(parameters);
	ASSERT_TRUE(PumpUntil([&] { return h.errors.size() == 3; }));
	PumpFor(100ms);
	EXPECT_EQ(h.errors, (std::vector<std::string>{"Could not upload replay file. disk full",
												  "Error InternalServerError", "disk full"}));
	// Two requests from the first chain plus this upload make 3; a registration would have made it
	// 4.
	EXPECT_EQ(auth.RequestCount(), 3u);
	// Leaving out the replay still uploads, with an empty body.
	EXPECT_EQ(auth.Requests()[2].body, "");

	// An upload answer without a file name registers null.
	h.errors.clear();
	// The upload succeeds with an empty object and the registration is refused, so the three texts
	// awaited below are the registration's body and the transport's two.
	auth.SetScript([](const LoopbackServer::Request &request) {
		return LoopbackServer::Answer{request.target == "/" ? 400 : 200, request.target == "/" ? "bad" : "{}"};
	});
	h.lib->leaderboard->sendToAuth(AuthServerParameters());
	ASSERT_TRUE(PumpUntil([&] { return h.errors.size() == 3; }));
	EXPECT_EQ(auth.Requests().back().body, R"({"game":"rivo","replay":null,"parameters":{}})");
	EXPECT_EQ(h.errors.front(), "bad");
}

TEST(Leaderboard, ReplayDownloadWritesTheFileWholeAndSaysWhetherItArrived)
{
	ServiceHarness h;
	LeaderboardEntry entry;
	entry.id = 9;
	const std::filesystem::path target = TempFile("replay.rep");

	// Without a replay: false before the call returns, and nothing is fetched.
	std::vector<bool> results;
	// The result is checked without pumping, which is what proves that the callback ran inside the
	// call.
	entry.downloadReplay(target.string(), [&](bool ok) { results.push_back(ok); });
	EXPECT_EQ(results, std::vector<bool>{false});

	entry.hasReplay = true;
	results.clear();
	h.server.SetScript([](const LoopbackServer::Request &request) {
		// The length is given because the null byte would otherwise end the text: 6 letters, the
		// null byte and 5 letters make 12.
		if (request.target == "/api/download-replay/9")
			return LoopbackServer::Answer{200, std::string("replay\0bytes", 12)};
		return LoopbackServer::Answer{404, "none"};
	});
	bool offMain = false;
	entry.downloadReplay(target.string(), [&](bool ok) {
		offMain = offMain || !h.OnMainThread();
		results.push_back(ok);
	});
	ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
	EXPECT_EQ(results, std::vector<bool>{true});
	EXPECT_FALSE(offMain);
	EXPECT_EQ(FileText(target), std::string("replay\0bytes", 12));
	EXPECT_EQ(Leftovers(target), 0u);
	// There has been one request in total, so the first call, made without a replay, sent nothing.
	const auto request = h.OnlyRequest();
	EXPECT_EQ(request.HeaderCount("Authorization"), 0u); // no service headers
	EXPECT_EQ(request.HeaderCount("X-Game-Key"), 0u);

	// A refused download says false and leaves the earlier file as it was.
	results.clear();
	// The script knows only entry 9, so this id gets a 404 while the target still holds the first
	// download.
	entry.id = 10;
	entry.downloadReplay(target.string(), [&](bool ok) { results.push_back(ok); });
	ASSERT_TRUE(PumpUntil([&] { return !results.empty(); }));
	EXPECT_EQ(results, std::vector<bool>{false});
	EXPECT_EQ(FileText(target), std::string("replay\0bytes", 12));
	EXPECT_EQ(Leftovers(target), 0u);
	// A failed download is told by the false alone and leaves no error text.
	EXPECT_TRUE(h.errors.empty());
	std::filesystem::remove(target);
}

// An entry remembers one callback. Both downloads run to their end and write their files, but both
// results go to the callback given last.
TEST(Leaderboard, ALaterReplayDownloadReplacesTheRememberedCallback)
{
	ServiceHarness h;
	LeaderboardEntry entry;
	entry.id = 9;
	entry.hasReplay = true;
	// The delay keeps the first download unfinished while the second one starts.
	h.server.AnswerAll({200, "replay", 200ms});
	const std::filesystem::path first = TempFile("a.rep");
	const std::filesystem::path second = TempFile("b.rep");
	int firstCalls = 0;
	std::vector<bool> secondCalls;
	entry.downloadReplay(first.string(), [&](bool) { ++firstCalls; });
	entry.downloadReplay(second.string(), [&](bool ok) { secondCalls.push_back(ok); });
	ASSERT_TRUE(PumpUntil([&] { return secondCalls.size() == 2; }));
	EXPECT_EQ(firstCalls, 0);
	EXPECT_EQ(secondCalls, (std::vector<bool>{true, true}));
	EXPECT_EQ(FileText(first), "replay");
	EXPECT_EQ(FileText(second), "replay");
	std::filesystem::remove(first);
	std::filesystem::remove(second);
}

TEST(Leaderboard, ConcurrentReplayDownloadsIntoOneTargetLeaveOneWholeBody)
{
	ServiceHarness h;
	const std::filesystem::path folder = TempFolder();
	const std::filesystem::path target = folder / "replay.rep";
	WriteFile(target, "old");
	const std::string slow(4000, 's');
	const std::string fast(3000, 'f');
	h.server.SetScript([&](const LoopbackServer::Request &request) {
		// The slow body goes out in 10 pieces of 400 bytes with 30ms between them, about 300ms in
		// all, which leaves room for the fast download to start and finish meanwhile.
		if (request.target == "/api/download-replay/1")
			return LoopbackServer::Answer{200, slow, 0ms, false, 30ms, 400};
		return LoopbackServer::Answer{200, fast};
	});
	// Two separate entries, because downloads of one entry would share a single callback.
	Download first(1);
	Download second(2);
	first.Start(target);
	// The slow request must have reached the server before the fast one starts, or the two would
	// not be sure to overlap in this order.
	ASSERT_TRUE(PumpUntil([&] { return h.server.RequestCount() == 1; }));
	second.Start(target);
	ASSERT_TRUE(PumpUntil([&] { return !second.results.empty(); }));
	// The fast one is complete while the slow one still writes its own file.
	EXPECT_EQ(FileText(target), fast);
	// Confirms that the slow download was still running when the fast file was checked.
	EXPECT_TRUE(first.results.empty());
	ASSERT_TRUE(PumpUntil([&] { return !first.results.empty(); }));
	EXPECT_EQ(first.results, std::vector<bool>{true});
	EXPECT_EQ(second.results, std::vector<bool>{true});
	// The last to complete wins, whole.
	EXPECT_EQ(FileText(target), slow);
	EXPECT_EQ(Leftovers(target), 0u);
	std::filesystem::remove_all(folder);
}

TEST(Leaderboard, AReplayDownloadThatFailsLeavesTheOldFileAsItWas)
{
	ServiceHarness h;
	// Default values taken as the reference for the check at the end.
	const QebFileDownload::Limits defaults;
	QebFileDownload::Limits limits;
	limits.deadline = 300ms;
	limits.maxBytes = 1000;
	// The limits belong to the class and not to one download, so they stay in force until they are
	// set again at the end of the test.
	QebFileDownload::SetLimits(limits);

	struct Case
	{
		const char *name;
		LoopbackServer::Answer answer;
		bool arrives;
	};
	// With a deadline of 300ms and a cap of 1000 bytes, 800 bytes in pieces of 80 every 60ms need
	// about 600ms and come too late, and 5000 bytes are too many whether or not the length is
	// announced. The last row sends 900 bytes in three pieces within about 60ms, which shows that
	// sending in pieces is no failure in itself.
	const Case cases[] = {
		{"a redirect, not followed", {302, "moved", 0ms, false, 0ms, 1, false, {{"Location", "/elsewhere"}}}, false},
		{"multiple choices", {300, "choose"}, false},
		{"not modified", {304, ""}, false},
		{"not found", {404, "none"}, false},
		{"a server error", {500, "down"}, false},
		{"dripping slower than the deadline", {200, std::string(800, 'd'), 0ms, false, 60ms, 80}, false},
		{"larger than the cap", {200, std::string(5000, 'l')}, false},
		{"larger than the cap, length unknown", {200, std::string(5000, 'c'), 0ms, false, 1ms, 500, true}, false},
		{"within every limit", {200, std::string(900, 'w'), 0ms, false, 20ms, 300, true}, true},
	};
	const std::filesystem::path folder = TempFolder();
	const std::filesystem::path target = folder / "replay.rep";
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		// Written anew for each case, so that an unchanged "old" means this download left the file
		// alone.
		WriteFile(target, "old");
		h.server.AnswerAll(c.answer);
		Download download(9);
		download.Start(target);
		ASSERT_TRUE(PumpUntil([&] { return !download.results.empty(); }));
		EXPECT_EQ(download.results, std::vector<bool>{c.arrives});
		EXPECT_EQ(FileText(target), c.arrives ? c.answer.body : "old");
		EXPECT_EQ(Leftovers(target), 0u);
	}
	EXPECT_TRUE(h.errors.empty());

	// Limits of 0 or less keep their defaults.
	QebFileDownload::SetLimits({0ms, -1ms, 0});
	// The 300ms and 1000 bytes from above are gone: a value of 0 or less puts the default back and
	// does not keep the last setting.
	const QebFileDownload::Limits kept = QebFileDownload::GetLimits();
	EXPECT_EQ(kept.stall, defaults.stall);
	EXPECT_EQ(kept.deadline, defaults.deadline);
	EXPECT_EQ(kept.maxBytes, defaults.maxBytes);
	std::filesystem::remove_all(folder);
}

TEST(Leaderboard, AReplayUploadWithoutAnswerEndsByItsTimeOutAndLeavesNoThread)
{
	ServiceHarness h("tok", "7", GAME_KEY);
	LoopbackServer auth;
	h.lib->setAuthServerUrl(auth.Url());
	h.lib->setRequestTimeout(150ms);
	// One answered upload and one request first, so that every thread the servers keep is running,
	// then the count once it holds still.
	auth.AnswerAll({500, "no"});
	h.lib->leaderboard->sendToAuth(AuthServerParameters(), std::string("r"));
	// The refused upload brings three texts, its own and the transport's two; waiting for no
	// upload in flight makes sure its work is over before threads are counted.
	ASSERT_TRUE(PumpUntil([&] { return h.errors.size() == 3 && h.lib->leaderboard->uploadsInFlight() == 0; }));
	bool refreshed = false;
	// This request goes to the harness's own server, so that its threads are running as well.
	h.lib->RefreshUser([&](bool) { refreshed = true; });
	ASSERT_TRUE(PumpUntil([&] { return refreshed; }));
	int threads = ThreadCount();
	ASSERT_TRUE(PumpUntil([&] {
		PumpFor(50ms);
		const int now = ThreadCount();
		// exchange stores the new count and returns the previous one, so the wait ends when two
		// counts 50ms apart agree: 9, 8, 8 stops at the second 8.
		return std::exchange(threads, now) == now;
	}));

	h.errors.clear();
	// The answer comes after 1500ms, ten times the request time-out of 150ms.
	auth.AnswerAll({200, R"({"replayFilename":"r.rep"})", 1500ms});
	h.lib->leaderboard->sendToAuth(AuthServerParameters(), std::string("r"));
	// The upload is counted as soon as sendToAuth returns, before any pumping.
	EXPECT_EQ(h.lib->leaderboard->uploadsInFlight(), 1u);
	ASSERT_TRUE(PumpUntil([&] { return !h.errors.empty(); }));
	EXPECT_NE(h.errors[0].find("status: Timeout"), std::string::npos) << h.errors[0];
	EXPECT_TRUE(PumpUntil([&] { return h.lib->leaderboard->uploadsInFlight() == 0; }));
	// A thread may take a moment to end after its upload is no longer counted, so the count is
	// polled and not read once.
	EXPECT_TRUE(PumpUntil([&] { return ThreadCount() == threads; })) << ThreadCount() << " threads, " << threads
																	  << " before";
	PumpFor(50ms);
	EXPECT_EQ(h.errors.size(), 1u); // nothing registered
}
