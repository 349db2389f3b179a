#include "services/QebHttpClient.h"

#include "services/QEBHttpWebRequest.h"

#include <curl/curl.h>

#include <map>

namespace QEB {

namespace {

// libcurl's global set-up is not thread-safe; do it once for the process.
void GlobalInit()
{
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr int POLL_MILLISECONDS = 1000;
// Requests beyond this wait inside libcurl for a free connection rather than flood the server.
constexpr long MAX_CONNECTIONS = 16;

} // namespace

QebHttpClient::QebHttpClient()
{
	GlobalInit();
	multi = curl_multi_init();
	if (multi)
		curl_multi_setopt(static_cast<CURLM *>(multi), CURLMOPT_MAX_TOTAL_CONNECTIONS, MAX_CONNECTIONS);
}

QebHttpClient::~QebHttpClient()
{
	{
		std::lock_guard guard(lock);
		stopping = true;
	}
	if (multi)
		curl_multi_wakeup(static_cast<CURLM *>(multi));
	if (worker.joinable())
		worker.join();
	pending.clear();
	if (multi)
		curl_multi_cleanup(static_cast<CURLM *>(multi));
}

void QebHttpClient::Start(std::unique_ptr<QEBHttpWebRequest> exchange)
{
	if (!multi)
		return;
	{
		std::lock_guard guard(lock);
		if (stopping)
			return;
		pending.push_back(std::move(exchange));
		if (!running)
		{
			// A thread that found nothing left has released the lock for good: joining cannot wait long.
			if (worker.joinable())
				worker.join();
			running = true;
			worker = std::thread(&QebHttpClient::Run, this);
		}
	}
	curl_multi_wakeup(static_cast<CURLM *>(multi));
}

bool QebHttpClient::Idle() const
{
	std::lock_guard guard(lock);
	return !running && pending.empty();
}

void QebHttpClient::Run()
{
	auto *handle = static_cast<CURLM *>(multi);
	std::map<CURL *, std::unique_ptr<QEBHttpWebRequest>> active;
	while (true)
	{
		std::vector<std::unique_ptr<QEBHttpWebRequest>> arrived;
		{
			std::lock_guard guard(lock);
			if (stopping)
				break;
			if (pending.empty() && active.empty())
			{
				running = false;
				return;
			}
			arrived.swap(pending);
		}
		for (auto &exchange : arrived)
		{
			auto *easy = static_cast<CURL *>(exchange->Handle());
			if (curl_multi_add_handle(handle, easy) == CURLM_OK)
				active.emplace(easy, std::move(exchange));
		}

		int transfers = 0;
		curl_multi_perform(handle, &transfers);
		int left = 0;
		while (CURLMsg *message = curl_multi_info_read(handle, &left))
		{
			if (message->msg != CURLMSG_DONE)
				continue;
			CURL *easy = message->easy_handle;
			const CURLcode result = message->data.result;
			curl_multi_remove_handle(handle, easy);
			const auto it = active.find(easy);
			if (it == active.end())
				continue;
			std::unique_ptr<QEBHttpWebRequest> done = std::move(it->second);
			active.erase(it);
			try
			{
				done->Complete(result);
			}
			catch (...)
			{
				// Complete contains the response action's failures; nothing may end this thread.
			}
		}
		// With nothing in flight, look at once for new work or the end.
		if (!active.empty())
			curl_multi_poll(handle, nullptr, 0, POLL_MILLISECONDS, nullptr);
	}
	for (auto &[easy, exchange] : active)
		curl_multi_remove_handle(handle, easy);
}

} // namespace QEB
