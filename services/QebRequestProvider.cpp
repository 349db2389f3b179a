/*
 * Offers shortcuts for the HTTP verbs over the virtual request() and prepares the headers a
 * transport sends. HeadersForRequest takes the credentials from the library, signs the game key
 * when there is one and leaves the choice of headers to BuildHeaders. setLibRef must have been
 * called with a library before that, since the credentials are read through its pointer.
 */
#include "services/QebRequestProvider.h"

#include "services/QEBLibrary.h"

namespace QEB {

namespace {

// An empty text counts as missing, so a blank token does not yield a "Bearer " header with nothing
// after it.
bool IsSet(const Text &text)
{
	return text && !text->empty();
}

} // namespace

void QebRequestProvider::getRequest(const std::string &path, ResponseAction responseAction)
{
	request("GET", path, std::nullopt, std::move(responseAction), false, true);
}

void QebRequestProvider::putRequest(const std::string &path, const std::optional<QebJson::Json> &payload,
									ResponseAction responseAction)
{
	request("PUT", path, payload, std::move(responseAction), false, true);
}

void QebRequestProvider::postRequest(const std::string &path, const std::optional<QebJson::Json> &payload,
									 ResponseAction responseAction, bool ignoreValidationErrors,
									 bool ignoreNotFoundErrors)
{
	request("POST", path, payload, std::move(responseAction), ignoreValidationErrors, ignoreNotFoundErrors);
}

void QebRequestProvider::deleteRequest(const std::string &path, ResponseAction responseAction)
{
	request("DELETE", path, std::nullopt, std::move(responseAction), false, true);
}

std::string QebRequestProvider::getApiUrl() const
{
	// Tests only for presence, so an override set to an empty text still replaces the default.
	return apiUrl ? *apiUrl : QEBLibrary::API_URL();
}

QebRequestProvider::Headers QebRequestProvider::BuildHeaders(const Text &bearerToken, const Text &gameKey,
															 const Text &gameId, bool hasCustomAuthorization,
															 const QebRequestSigner::Signature *signature)
{
	Headers headers;
	if (IsSet(bearerToken) && !hasCustomAuthorization)
		headers.emplace_back("Authorization", "Bearer " + *bearerToken);
	// The game id goes out only beside a signed key; without a key or signature it is left out
	// even when set.
	if (IsSet(gameKey) && signature)
	{
		headers.emplace_back("X-Game-Key", signature->key);
		headers.emplace_back("X-Game-Key-Random", signature->random);
		headers.emplace_back("X-Game-Key-Stamp", signature->stamp);
		if (IsSet(gameId))
			headers.emplace_back("X-Game-Id", *gameId);
	}
	return headers;
}

QebRequestProvider::Headers QebRequestProvider::HeadersForRequest() const
{
	const Text token = libRef->getApiKey();
	const Text gameKey = libRef->getGameKey();
	std::optional<QebRequestSigner::Signature> signature;
	if (IsSet(gameKey))
		signature = QebRequestSigner::Sign(*gameKey);
	// BuildHeaders copies the texts it needs, so the pointer to the local signature only has to
	// last for this call.
	return BuildHeaders(token, gameKey, libRef->getGameId(), customHeaders.find("Authorization") != customHeaders.end(),
						signature ? &*signature : nullptr);
}

} // namespace QEB
