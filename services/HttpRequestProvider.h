#pragma once

#include "services/QebHttpClient.h"
#include "services/QebRequestProvider.h"

namespace QEB {

// The transport of every platform but the browser: requests over libcurl, answers on this
// transport's network thread. Destroying it abandons the requests in flight: their response
// actions never run.
class HttpRequestProvider : public QebRequestProvider
{
public:
	void request(const std::string &method, const std::string &path, const std::optional<QebJson::Json> &payload,
				 ResponseAction responseAction, bool ignoreValidationErrors = false,
				 bool ignoreNotFoundErrors = true) override;
	void rawRequest(const std::string &method, const std::string &path, const Text &payload,
					ResponseAction responseAction) override;

private:
	void Send(const std::string &method, const std::string &path, const Text &body, ResponseAction responseAction,
			  bool ignoreValidationErrors, bool ignoreNotFoundErrors);

	QebHttpClient client;
};

} // namespace QEB
