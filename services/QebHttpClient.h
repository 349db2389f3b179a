#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QEB {

class QEBHttpWebRequest;

// The network thread of one HTTP transport: carries out every exchange it is given at the same time
// (one libcurl multi handle) and completes each there. The thread starts with an exchange and ends
// once none is left, so an idle transport holds no thread. Destroying it abandons the exchanges in
// flight without completing them and joins the thread, so nothing runs after it is gone.
class QebHttpClient
{
public:
	QebHttpClient();
	~QebHttpClient();
	QebHttpClient(const QebHttpClient &) = delete;
	QebHttpClient &operator=(const QebHttpClient &) = delete;

	// Callable from any thread, the network thread included.
	void Start(std::unique_ptr<QEBHttpWebRequest> exchange);
	// No exchange waiting or in flight, and no network thread running.
	bool Idle() const;

private:
	void Run();

	void *multi = nullptr;
	mutable std::mutex lock;
	std::vector<std::unique_ptr<QEBHttpWebRequest>> pending;
	bool stopping = false;
	bool running = false; // the thread has work or is about to look for it
	std::thread worker;
};

} // namespace QEB
