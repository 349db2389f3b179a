#include "services/HttpRequestProvider.h"

#include "services/QEBHttpWebRequest.h"
#include "services/QEBLibrary.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <memory>

namespace QEB {

namespace {

// "localhost", an IPv4 address in 127.0.0.0/8 or the IPv6 address ::1; never a name that merely
// begins like one ("127.0.0.1.example.com").
bool IsLoopbackHost(std::string host)
{
	if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
		host = host.substr(1, host.size() - 2);
	if (host == "localhost")
		return true;
	in_addr v4{};
	if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
		return (ntohl(v4.s_addr) >> 24) == 127;
	in6_addr v6{};
	return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// The scheme and host of a URL, lower case as libcurl gives them; false when it cannot be read.
bool SchemeAndHost(const std::string &url, std::string &scheme, std::string &host)
{
	CURLU *parsed = curl_url();
	if (!parsed)
		return false;
	char *schemePart = nullptr;
	char *hostPart = nullptr;
	const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
					curl_url_get(parsed, CURLUPART_SCHEME, &schemePart, 0) == CURLUE_OK &&
					curl_url_get(parsed, CURLUPART_HOST, &hostPart, 0) == CURLUE_OK;
	if (ok)
	{
		scheme = schemePart;
		host = hostPart;
	}
	curl_free(schemePart);
	curl_free(hostPart);
	curl_url_cleanup(parsed);
	return ok;
}

} // namespace

std::string HttpRequestProvider::Refusal(const std::string &url, const Headers &headers)
{
	bool credentials = false;
	for (const auto &[name, value] : headers)
	{
		// A line break would end the header early and let the rest of the value pose as headers.
		if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
			return "Request refused: the value of the header " + name + " holds a line break or NUL character";
		credentials = credentials || name == "Authorization" || name == "X-Game-Key";
	}
	if (!credentials)
		return {};
	std::string scheme;
	std::string host;
	if (!SchemeAndHost(url, scheme, host))
		return "Request refused: the service URL cannot be read";
	if (scheme != "https" && !IsLoopbackHost(host))
		return "Request refused: credentials are sent only over https (plain http only to a loopback address)";
	return {};
}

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
		const std::string url = getApiUrl() + path;
		const Headers headers = HeadersForRequest();
		if (const std::string refusal = Refusal(url, headers); !refusal.empty())
		{
			// Nothing goes out; the operation learns of it as of an answer without a status.
			QEBHttpWebRequest::RunResponseAction(responseAction, QebWebResponse(), lib);
			lib->errorLog(refusal);
			return;
		}
		// A leaked signature is as good as the key for as long as its stamp is fresh.
		std::vector<std::string> signature;
		for (const auto &[name, value] : headers)
			if (name == "X-Game-Key" || name == "X-Game-Key-Random")
				signature.push_back(value);
		auto exchange = std::make_unique<QEBHttpWebRequest>(
			[held = lib->HoldSecrets(std::move(signature)), action = std::move(responseAction)](
				const QebWebResponse &answer) {
				if (action)
					action(answer);
			},
			lib);
		if (!exchange->request(url, method, headers, body, ignoreValidationErrors, ignoreNotFoundErrors,
							   lib->getRequestTimeout()))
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
