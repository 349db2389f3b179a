/*
 * Sets up a library against a loopback server and pumps the dispatcher by hand, so queued
 * callbacks run on the thread that calls Drain.
 */
#include "ServiceHarness.h"

#include "services/QEBDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace QEB;

ServiceHarness::ServiceHarness(Text token, Text gameId, Text gameKey)
{
	// Whatever an earlier test left queued is not this test's business.
	QEBDispatcher::Drain();
	QEBLibrary::setDefaultApiUrl(server.Url());
	lib = std::make_unique<QEBLibrary>(std::move(token), std::move(gameId));
	lib->setGameKey(std::move(gameKey));
	Watch(*lib);
}

ServiceHarness::~ServiceHarness()
{
	// Members are destroyed in reverse order, which would take errors away before lib. Ending the
	// library here and draining after it lets late callbacks run while errors still exists.
	lib.reset();
	QEBDispatcher::Drain();
}

void ServiceHarness::Watch(QEBLibrary &library)
{
	library.setRequestTimeout(std::chrono::milliseconds(2000));
	library.SetErrorCallback([this](const std::string &text) {
		NoteThread();
		errors.push_back(text);
	});
}

LoopbackServer::Request ServiceHarness::OnlyRequest() const
{
	const auto requests = server.Requests();
	EXPECT_EQ(requests.size(), 1u);
	return requests.empty() ? LoopbackServer::Request() : requests.front();
}

bool PumpUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
	const auto deadline = std::chrono::steady_clock::now() + limit;
	while (true)
	{
		QEBDispatcher::Drain();
		// Checked before the deadline, so a condition met by the last drain still counts, and a
		// zero limit gets one try.
		if (condition())
			return true;
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

void PumpFor(std::chrono::milliseconds duration)
{
	const auto deadline = std::chrono::steady_clock::now() + duration;
	while (std::chrono::steady_clock::now() < deadline)
	{
		QEBDispatcher::Drain();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	QEBDispatcher::Drain();
}
