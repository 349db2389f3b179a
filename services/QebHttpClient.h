#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QEB {

class QEBHttpWebRequest;

// The network thread of one HTTP transport: carries out every exchange it is given at the same time
// (one libcurl multi handle) and completes each there. Destroying it abandons the exchanges in flight
// without completing them and joins the thread, so nothing runs after it is gone.
class QebHttpClient
{
public:
	QebHttpClient();
	~QebHttpClient();
	QebHttpClient(const QebHttpClient &) = delete;
	QebHttpClient &operator=(const QebHttpClient &) = delete;

	// Callable from any thread, the network thread included. The thread starts with the first exchange.
	void Start(std::unique_ptr<QEBHttpWebRequest> exchange);

private:
	void Run();

	void *multi = nullptr;
	std::mutex lock;
	std::vector<std::unique_ptr<QEBHttpWebRequest>> pending;
	bool stopping = false;
	std::thread worker;
};

} // namespace QEB
