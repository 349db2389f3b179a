#pragma once

#include "services/QebJson.h"
#include "services/QebRequestSigner.h"
#include "services/QebWebResponse.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QEB {

class QEBLibrary;

// The transport every operation goes through: adds the bearer token and the signing headers to a
// request under the service's base URL, sends it asynchronously and hands the answer to the
// operation's response action.
class QebRequestProvider
{
public:
	using ResponseAction = std::function<void(const QebWebResponse &)>;
	using Headers = std::vector<std::pair<std::string, std::string>>;

	virtual ~QebRequestProvider() = default;

	// Sends the payload written as compact JSON (no body when there is no payload). The response
	// action runs once per answer that has a status, before the transport reports its error texts;
	// a request refused before it was sent gets an answer with status 0 at once.
	virtual void request(const std::string &method, const std::string &path,
						 const std::optional<QebJson::Json> &payload, ResponseAction responseAction,
						 bool ignoreValidationErrors = false, bool ignoreNotFoundErrors = true) = 0;
	// Sends the text unchanged as the body.
	virtual void rawRequest(const std::string &method, const std::string &path, const Text &payload,
							ResponseAction responseAction) = 0;

	void getRequest(const std::string &path, ResponseAction responseAction);
	void putRequest(const std::string &path, const std::optional<QebJson::Json> &payload,
					ResponseAction responseAction);
	void postRequest(const std::string &path, const std::optional<QebJson::Json> &payload,
					 ResponseAction responseAction, bool ignoreValidationErrors = false,
					 bool ignoreNotFoundErrors = true);
	void deleteRequest(const std::string &path, ResponseAction responseAction);

	// The override when set, else the facade's default base URL.
	std::string getApiUrl() const;
	void setApiUrl(std::string url) { apiUrl = std::move(url); }
	void setLibRef(QEBLibrary *lib) { libRef = lib; }
	QEBLibrary *getLibRef() const { return libRef; }

	// The service's headers in the order they are sent: "Authorization" when there is a token and no
	// custom "Authorization"; with a game key "X-Game-Key", "X-Game-Key-Random", "X-Game-Key-Stamp"
	// and, with a game id, "X-Game-Id".
	static Headers BuildHeaders(const Text &bearerToken, const Text &gameKey, const Text &gameId,
								bool hasCustomAuthorization, const QebRequestSigner::Signature *signature);

	// Never filled by the library; a key "Authorization" here stops the bearer header.
	TextMap customHeaders;

protected:
	// The headers for the next request, signed with a fresh random text and stamp.
	Headers HeadersForRequest() const;

private:
	QEBLibrary *libRef = nullptr;
	Text apiUrl;
};

} // namespace QEB
