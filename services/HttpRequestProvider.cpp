#include "services/HttpRequestProvider.h"

#include "services/QEBHttpWebRequest.h"
#include "services/QEBLibrary.h"

#include <memory>

namespace QEB {

void HttpRequestProvider::request(const std::string &method, const std::string &path,
								  const std::optional<QebJson::Json> &payload, ResponseAction responseAction,
								  bool ignoreValidationErrors, bool ignoreNotFoundErrors)
{
	QEBLibrary *lib = getLibRef();
	if (!lib)
		return;
	Text body;
	if (payload && method != "GET")
	{
		try
		{
			body = QebJson::Dump(*payload);
		}
		catch (const std::exception &e)
		{
			lib->errorLog(std::string("Error serializing request: ") + e.what());
			return;
		}
	}
	Send(method, path, body, std::move(responseAction), ignoreValidationErrors, ignoreNotFoundErrors);
}

void HttpRequestProvider::rawRequest(const std::string &method, const std::string &path, const Text &payload,
									 ResponseAction responseAction)
{
	if (!getLibRef())
		return;
	Send(method, path, method == "GET" ? Text() : payload, std::move(responseAction), false, true);
}

void HttpRequestProvider::Send(const std::string &method, const std::string &path, const Text &body,
							   ResponseAction responseAction, bool ignoreValidationErrors, bool ignoreNotFoundErrors)
{
	QEBLibrary *lib = getLibRef();
	try
	{
		auto exchange = std::make_unique<QEBHttpWebRequest>(std::move(responseAction), lib);
		if (!exchange->request(getApiUrl() + path, method, HeadersForRequest(), body, ignoreValidationErrors,
							   ignoreNotFoundErrors, lib->getRequestTimeout()))
		{
			lib->errorLog("Error preparing request");
			return;
		}
		client.Start(std::move(exchange));
	}
	catch (const std::exception &e)
	{
		lib->errorLog(std::string("Error preparing request: ") + e.what());
	}
}

} // namespace QEB
