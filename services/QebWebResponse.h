#pragma once

#include <cstdint>
#include <string>

namespace QEB {

// One answer of the service: its HTTP status and whole body.
struct QebWebResponse
{
	static constexpr int32_t RESPONSE_OK = 200;
	static constexpr int32_t RESPONSE_SERVER_ERROR = 500;
	static constexpr int32_t RESPONSE_UNAUTHORIZED = 401;
	static constexpr int32_t RESPONSE_FORBIDDEN = 403;
	static constexpr int32_t RESPONSE_NOT_FOUND = 404;
	static constexpr int32_t RESPONSE_CONFLICT = 409;
	static constexpr int32_t RESPONSE_UNPROCESSABLE = 422;

	// 0 when no answer came: the request was refused before it was sent.
	int32_t StatusCode = 0;
	std::string responseBody;
	// Why the body could not be decoded to UTF-8 (empty when it could); reading such a body fails.
	std::string bodyError;

	// The success range most operations test: 200 to 300, both included.
	bool isSuccessful() const { return IsSuccessStatus(StatusCode); }
	static bool IsSuccessStatus(int32_t status) { return status >= 200 && status <= 300; }
};

} // namespace QEB
