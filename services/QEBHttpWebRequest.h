#pragma once

#include "services/QebJson.h"
#include "services/QebRequestProvider.h"
#include "services/QebWebResponse.h"

#include <chrono>
#include <string>
#include <string_view>

namespace QEB {

class QEBLibrary;

// One HTTP exchange of the HTTP transport: set up on the caller's thread, carried out and completed
// on the transport's network thread.
class QEBHttpWebRequest
{
public:
	QEBHttpWebRequest(QebRequestProvider::ResponseAction responseAction, QEBLibrary *libReference);
	~QEBHttpWebRequest();
	QEBHttpWebRequest(const QEBHttpWebRequest &) = delete;
	QEBHttpWebRequest &operator=(const QEBHttpWebRequest &) = delete;

	// Prepares the exchange: TLS 1.2 or later with certificates and host names verified, no
	// redirects, no connection reuse, HTTP/1.0, JSON content type and accept, then the headers in
	// their order. The body is sent for every method but "GET". False when it cannot be set up.
	bool request(const std::string &url, const std::string &method, const QebRequestProvider::Headers &headers,
				 const Text &body, bool ignoreValidationErrors, bool ignoreNotFoundErrors,
				 std::chrono::milliseconds timeout);

	// The libcurl easy handle.
	void *Handle() const { return easy; }
	// On the network thread, once libcurl is done (resultCode is a CURLcode): hands an answer with a
	// status to the response action, then reports its error status; reports a missing answer.
	void Complete(int resultCode);

	// Runs the action; what it throws becomes an error text.
	static void RunResponseAction(const QebRequestProvider::ResponseAction &action, const QebWebResponse &response,
								  QEBLibrary *lib);
	// The body as UTF-8 text: as it came, without a UTF-8 byte-order mark, or decoded from UTF-16
	// after a byte-order mark of either byte order. False when the UTF-16 is broken.
	static bool DecodeBody(std::string_view bytes, std::string &text);

	// The status as the service's error texts name it ("NotFound"), or its decimal number.
	static std::string StatusName(int32_t status);

private:
	static std::size_t OnBody(char *data, std::size_t size, std::size_t count, void *self);
	void ReportNoAnswer(int resultCode);

	QebRequestProvider::ResponseAction responseAction;
	QEBLibrary *libReference;
	std::string requestPayload;
	bool ignoreValidationErrors = false;
	bool ignoreNotFoundErrors = true;
	void *easy = nullptr;
	void *headerList = nullptr;
	std::string responseBody;
	std::string errorBuffer;
};

} // namespace QEB
