#pragma once

#include "LoopbackServer.h"

#include "services/QEBLibrary.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Drains the dispatcher on this thread until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(5));
// Drains the dispatcher on this thread for a while (to see that nothing more arrives).
void PumpFor(std::chrono::milliseconds duration);

// A facade pointed at a fresh loopback server, with its error texts collected on the draining
// (main) thread and short time-outs.
struct ServiceHarness
{
	explicit ServiceHarness(QEB::Text token = std::string("tok"), QEB::Text gameId = std::string("7"),
							QEB::Text gameKey = std::string("key"));
	~ServiceHarness();

	// Collects errors and whether any callback left the main thread.
	void Watch(QEB::QEBLibrary &library);
	bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }
	void NoteThread()
	{
		if (!OnMainThread())
			offMainThread = true;
	}
	LoopbackServer::Request OnlyRequest() const;

	LoopbackServer server;
	std::unique_ptr<QEB::QEBLibrary> lib;
	std::vector<std::string> errors;
	bool offMainThread = false;
	std::thread::id mainThread = std::this_thread::get_id();
};
