#pragma once

#include "services/QebHttpClient.h"
#include "services/QebRequestProvider.h"

namespace QEB {

// The transport of every platform but the browser: requests over libcurl, answers on this
// transport's network thread. Destroying it abandons the requests in flight: their response
// actions never run. A request whose header values hold a line break or NUL, or that would carry
// the bearer token or the signature over plain http to a host other than a loopback address, is not
// sent: its response action gets an answer with status 0 at once, then an error text says why.
class HttpRequestProvider : public QebRequestProvider
{
public:
	void request(const std::string &method, const std::string &path, const std::optional<QebJson::Json> &payload,
				 ResponseAction responseAction, bool ignoreValidationErrors = false,
				 bool ignoreNotFoundErrors = true) override;
	void rawRequest(const std::string &method, const std::string &path, const Text &payload,
					ResponseAction responseAction) override;

	// Why these headers must not go to this URL, or empty. The text never holds a header's value.
	static std::string Refusal(const std::string &url, const Headers &headers);

private:
	void Send(const std::string &method, const std::string &path, const Text &body, ResponseAction responseAction,
			  bool ignoreValidationErrors, bool ignoreNotFoundErrors);

	QebHttpClient client;
};

} // namespace QEB
