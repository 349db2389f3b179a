/*
 * Carries one HTTP exchange on a libcurl easy handle. request fills the handle, OnBody gathers the
 * answer while the transfer runs, and Complete decodes it, runs the response action and then logs
 * error statuses. The handle keeps pointers to this object, its payload and its error buffer, so
 * the object must stay in place until the transfer has ended. Call request once per object, and
 * Complete only after request returned true.
 */
#include "services/QEBHttpWebRequest.h"

#include "services/QEBLibrary.h"

#include <curl/curl.h>

#include <map>

namespace QEB {

namespace {

// The kind of a missing answer, named as the service's other clients name it.
const char *FailureKind(CURLcode code)
{
	switch (code)
	{
	case CURLE_COULDNT_RESOLVE_HOST:
		return "NameResolutionFailure";
	case CURLE_COULDNT_RESOLVE_PROXY:
		return "ProxyNameResolutionFailure";
	case CURLE_COULDNT_CONNECT:
		return "ConnectFailure";
	case CURLE_OPERATION_TIMEDOUT:
		return "Timeout";
	case CURLE_SSL_CONNECT_ERROR:
		return "SecureChannelFailure";
	case CURLE_PEER_FAILED_VERIFICATION:
	case CURLE_SSL_CACERT_BADFILE:
	case CURLE_SSL_CERTPROBLEM:
	case CURLE_SSL_ISSUER_ERROR:
		return "TrustFailure";
	case CURLE_SEND_ERROR:
		return "SendFailure";
	case CURLE_GOT_NOTHING:
		return "ConnectionClosed";
	case CURLE_RECV_ERROR:
	case CURLE_PARTIAL_FILE:
		return "ReceiveFailure";
	default:
		return "UnknownError";
	}
}

// The lead byte tells the length and each following byte carries six bits: U+20AC gives E2 82 AC.
// The caller must pass neither a surrogate nor a value above 0x10FFFF; Utf16ToUtf8 keeps to both.
void AppendUtf8(std::string &out, uint32_t codePoint)
{
	if (codePoint < 0x80)
		out += static_cast<char>(codePoint);
	else if (codePoint < 0x800)
	{
		out += static_cast<char>(0xC0 | (codePoint >> 6));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	}
	else if (codePoint < 0x10000)
	{
		out += static_cast<char>(0xE0 | (codePoint >> 12));
		out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	}
	else
	{
		out += static_cast<char>(0xF0 | (codePoint >> 18));
		out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (codePoint & 0x3F));
	}
}

// UTF-16 after its byte-order mark, to UTF-8; false on an odd length or a lone surrogate.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string &out)
{
	if (bytes.size() % 2 != 0)
		return false;
	// The unsigned casts keep bytes above 0x7F from being sign-extended. The bytes 20 AC read as
	// 0x20AC in big-endian order and as 0xAC20 in little-endian order.
	auto unit = [&](std::size_t i) {
		const auto a = static_cast<unsigned char>(bytes[i]);
		const auto b = static_cast<unsigned char>(bytes[i + 1]);
		return static_cast<uint32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
	};
	out.clear();
	out.reserve(bytes.size());
	for (std::size_t i = 0; i < bytes.size(); i += 2)
	{
		uint32_t codePoint = unit(i);
		// A low surrogate is valid only behind a high one, and the pair branch below consumes
		// those. On this failure out may already hold the text converted so far.
		if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
			return false;
		if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
		{
			if (i + 2 >= bytes.size())
				return false;
			const uint32_t low = unit(i + 2);
			if (low < 0xDC00 || low > 0xDFFF)
				return false;
			// Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
			// largest pair gives 0x10FFFF.
			codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
			// Skips the low half; the loop's own step then passes the high one.
			i += 2;
		}
		AppendUtf8(out, codePoint);
	}
	return true;
}

} // namespace

// CURL_ERROR_SIZE is the room libcurl demands for its error text. The zero fill lets
// ReportNoAnswer read an untouched buffer as an empty text.
QEBHttpWebRequest::QEBHttpWebRequest(QebRequestProvider::ResponseAction responseAction, QEBLibrary *libReference)
	: responseAction(std::move(responseAction)), libReference(libReference), errorBuffer(CURL_ERROR_SIZE, '\0')
{
}

QEBHttpWebRequest::~QEBHttpWebRequest()
{
	// The handle refers to the header list, so it is cleaned up before the list is freed. Either
	// may still be null if request failed early or was never called.
	if (easy)
		curl_easy_cleanup(static_cast<CURL *>(easy));
	if (headerList)
		curl_slist_free_all(static_cast<curl_slist *>(headerList));
}

bool QEBHttpWebRequest::request(const std::string &url, const std::string &method,
								const QebRequestProvider::Headers &headers, const Text &body,
								bool ignoreValidation, bool ignoreNotFound, std::chrono::milliseconds timeout)
{
	ignoreValidationErrors = ignoreValidation;
	ignoreNotFoundErrors = ignoreNotFound;
	CURL *handle = curl_easy_init();
	if (!handle)
		return false;
	// Stored at once, so that the destructor frees the handle when a later step returns false.
	easy = handle;

	curl_slist *list = nullptr;
	auto addHeader = [&list](const std::string &line) {
		// On failure curl_slist_append returns null and leaves the old list intact, so list is
		// replaced only on success and the headers so far can still be freed.
		curl_slist *extended = curl_slist_append(list, line.c_str());
		if (extended)
			list = extended;
		return extended != nullptr;
	};
	bool ok = addHeader("Content-Type: application/json") && addHeader("Accept: application/json");
	for (const auto &[name, value] : headers)
		ok = ok && addHeader(name + ": " + value);
	// Handed to the member before the check, so a partly built list is freed too.
	headerList = list;
	if (!ok)
		return false;

	curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
	curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(handle, CURLOPT_HTTPHEADER, list);
	curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer.data());
	// Keeps libcurl from using signals for its timeouts, which do not suit a transfer run on a
	// network thread.
	curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
	// The limit covers the whole transfer, connecting included; to libcurl a zero would mean no
	// limit.
	curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
	curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
	// This closes the connection after the exchange, and the next option refuses to pick up one
	// that is already open; both are needed to rule out reuse.
	curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
	curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
	curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
	curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
	curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
	curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &QEBHttpWebRequest::OnBody);
	curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);

	if (method == "GET")
		curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
	else
	{
		// A missing body is sent as an empty one, so every server sees a definite length.
		requestPayload = body.value_or(std::string());
		// CURLOPT_CUSTOMREQUEST changes only the method's name; it is the post fields set below
		// that make libcurl send a body with, say, PUT.
		if (method == "POST")
			curl_easy_setopt(handle, CURLOPT_POST, 1L);
		else
			curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
		// With an explicit size a body holding a zero byte is sent whole. libcurl does not copy
		// the post fields, so requestPayload must stay unchanged until the transfer ends.
		curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestPayload.size()));
		curl_easy_setopt(handle, CURLOPT_POSTFIELDS, requestPayload.c_str());
	}
	return true;
}

void QEBHttpWebRequest::Complete(int resultCode)
{
	const auto code = static_cast<CURLcode>(resultCode);
	long status = 0;
	// The status is read only after a complete transfer. An exchange that broke off in mid-body
	// therefore counts as no answer, and its partial body never reaches the action.
	if (code == CURLE_OK)
		curl_easy_getinfo(static_cast<CURL *>(easy), CURLINFO_RESPONSE_CODE, &status);
	if (code != CURLE_OK || status <= 0)
	{
		ReportNoAnswer(resultCode);
		return;
	}

	QebWebResponse response;
	response.StatusCode = static_cast<int32_t>(status);
	if (!DecodeBody(responseBody, response.responseBody))
		response.bodyError = "The answer body is not valid UTF-16";
	// The action sees error statuses and undecodable bodies too, the latter marked by bodyError.
	// The two ignore flags below silence only the log: a 404 with ignoreNotFoundErrors set still
	// runs the action.
	RunResponseAction(responseAction, response, libReference);
	if (status < 400)
		return;
	if (status == QebWebResponse::RESPONSE_NOT_FOUND && ignoreNotFoundErrors)
		return;
	if (status == QebWebResponse::RESPONSE_UNPROCESSABLE && ignoreValidationErrors)
		return;
	libReference->errorLog("Error " + StatusName(response.StatusCode));
	libReference->errorLog(response.responseBody);
}

std::string QEBHttpWebRequest::StatusName(int32_t status)
{
	static const std::map<int32_t, const char *> NAMES = {
		{400, "BadRequest"},
		{401, "Unauthorized"},
		{402, "PaymentRequired"},
		{403, "Forbidden"},
		{404, "NotFound"},
		{405, "MethodNotAllowed"},
		{406, "NotAcceptable"},
		{407, "ProxyAuthenticationRequired"},
		{408, "RequestTimeout"},
		{409, "Conflict"},
		{410, "Gone"},
		{411, "LengthRequired"},
		{412, "PreconditionFailed"},
		{413, "RequestEntityTooLarge"},
		{414, "RequestUriTooLong"},
		{415, "UnsupportedMediaType"},
		{416, "RequestedRangeNotSatisfiable"},
		{417, "ExpectationFailed"},
		{421, "MisdirectedRequest"},
		{422, "UnprocessableEntity"},
		{423, "Locked"},
		{424, "FailedDependency"},
		{426, "UpgradeRequired"},
		{428, "PreconditionRequired"},
		{429, "TooManyRequests"},
		{431, "RequestHeaderFieldsTooLarge"},
		{451, "UnavailableForLegalReasons"},
		{500, "InternalServerError"},
		{501, "NotImplemented"},
		{502, "BadGateway"},
		{503, "ServiceUnavailable"},
		{504, "GatewayTimeout"},
		{505, "HttpVersionNotSupported"},
		{506, "VariantAlsoNegotiates"},
		{507, "InsufficientStorage"},
		{508, "LoopDetected"},
		{510, "NotExtended"},
		{511, "NetworkAuthenticationRequired"},
	};
	const auto it = NAMES.find(status);
	// A status without a name gives its number, so 404 becomes "NotFound" and 418 becomes "418".
	return it == NAMES.end() ? std::to_string(status) : it->second;
}

void QEBHttpWebRequest::RunResponseAction(const QebRequestProvider::ResponseAction &action,
										  const QebWebResponse &response, QEBLibrary *lib)
{
	if (!action)
		return;
	// An exception let through here would leave Complete before the error status is logged.
	try
	{
		action(response);
	}
	catch (const std::exception &e)
	{
		lib->errorLog(std::string("Error handling response: ") + e.what());
	}
	catch (...)
	{
		lib->errorLog("Error handling response");
	}
}

bool QEBHttpWebRequest::DecodeBody(std::string_view bytes, std::string &text)
{
	// substr clamps to the body's length, so a body shorter than the mark is simply no match.
	auto startsWith = [&bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
	if (startsWith("\xEF\xBB\xBF"))
		bytes.remove_prefix(3);
	else if (startsWith("\xFF\xFE"))
		return Utf16ToUtf8(bytes.substr(2), false, text);
	else if (startsWith("\xFE\xFF"))
		return Utf16ToUtf8(bytes.substr(2), true, text);
	text.assign(bytes);
	return true;
}

// libcurl calls this once per chunk, hence the append. Returning any other count than the one
// received would make it abort the transfer.
std::size_t QEBHttpWebRequest::OnBody(char *data, std::size_t size, std::size_t count, void *self)
{
	static_cast<QEBHttpWebRequest *>(self)->responseBody.append(data, size * count);
	return size * count;
}

void QEBHttpWebRequest::ReportNoAnswer(int resultCode)
{
	const auto code = static_cast<CURLcode>(resultCode);
	// Going through c_str cuts the text at its first zero byte; copying the buffer itself would
	// carry the padding along.
	const std::string detail = errorBuffer.c_str();
	// libcurl does not fill the buffer for every failure, so the general text of the code stands
	// in.
	const std::string message = detail.empty() ? curl_easy_strerror(code) : detail;
	// The URL is left out of every text: its path may carry a token.
	const std::string full = std::string("QEBHttpWebRequest: ") + curl_easy_strerror(code) + " (libcurl code " +
							 std::to_string(resultCode) + "): " + message;
	libReference->errorLog("Msg: " + message + " status: " + FailureKind(code) + " full stack: " + full);
}

} // namespace QEB
