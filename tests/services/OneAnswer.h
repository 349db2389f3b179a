#pragma once

#include "ServiceHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What one operation gave back for one scripted answer: every value its callback received, the
// error texts and the requests the server saw, once the answer has settled.
template <class T>
struct OneAnswer
{
	// A deque, so that references to truth values work too.
	std::deque<T> calls;
	std::vector<std::string> errors;
	std::vector<LoopbackServer::Request> requests;
	// How many error texts had arrived when each call came.
	std::vector<std::size_t> errorsBefore;
	bool offMainThread = false;

	// The one value; fails the test when the callback did not come exactly once.
	const T &Only() const
	{
		EXPECT_EQ(calls.size(), 1u);
		static const T none{};
		return calls.empty() ? none : calls.front();
	}
	const LoopbackServer::Request &Request() const
	{
		EXPECT_EQ(requests.size(), 1u);
		static const LoopbackServer::Request none;
		return requests.empty() ? none : requests.front();
	}
};

// Answers every request as given, starts the operation with a collecting callback and waits until
// the callback came (or, with expectCall false, until the request was answered) and at least
// `errorTexts` error texts arrived; then a little longer, to see that nothing more comes.
template <class T, class Start>
OneAnswer<T> Answer(ServiceHarness &h, LoopbackServer::Answer answer, Start start, std::size_t errorTexts = 0,
					bool expectCall = true)
{
	using namespace std::chrono_literals;
	h.server.AnswerAll(std::move(answer));
	h.errors.clear();
	const std::size_t before = h.server.RequestCount();
	OneAnswer<T> outcome;
	start(std::function<void(T)>([&outcome, &h](T value) {
		outcome.offMainThread = outcome.offMainThread || !h.OnMainThread();
		outcome.calls.push_back(std::move(value));
		outcome.errorsBefore.push_back(h.errors.size());
	}));
	EXPECT_TRUE(PumpUntil([&] {
		return (expectCall ? !outcome.calls.empty() : h.server.RequestCount() > before) &&
			   h.errors.size() >= errorTexts;
	}));
	PumpFor(expectCall ? 20ms : 150ms);
	outcome.errors = h.errors;
	const auto all = h.server.Requests();
	outcome.requests.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
	EXPECT_FALSE(outcome.offMainThread);
	return outcome;
}

// Starts an operation whose answer does not matter here and returns the one request it sent.
template <class Start>
LoopbackServer::Request SentBy(ServiceHarness &h, Start start, LoopbackServer::Answer answer = {204, ""})
{
	h.server.AnswerAll(std::move(answer));
	const std::size_t before = h.server.RequestCount();
	start();
	EXPECT_TRUE(PumpUntil([&] { return h.server.RequestCount() > before; }));
	PumpFor(std::chrono::milliseconds(20));
	const auto all = h.server.Requests();
	EXPECT_EQ(all.size(), before + 1);
	return all.size() > before ? all[before] : LoopbackServer::Request();
}

// One row of a table of requests: an operation of a client and what it must send.
template <class Client>
struct RequestCase
{
	const char *name;
	std::function<void(Client &)> start;
	const char *method;
	const char *path;
	const char *body;
};

// Runs each row on a fresh facade (pick gives the client) and checks the request it sent.
template <class Client, class Pick>
void ExpectRequests(const std::vector<RequestCase<Client>> &cases, Pick pick,
					LoopbackServer::Answer answer = {200, "{}"})
{
	for (const RequestCase<Client> &c : cases)
	{
		SCOPED_TRACE(c.name);
		ServiceHarness h;
		const auto request = SentBy(
			h, [&] { c.start(pick(*h.lib)); }, answer);
		EXPECT_EQ(request.method, c.method);
		EXPECT_EQ(request.target, c.path);
		EXPECT_EQ(request.body, c.body);
	}
}
