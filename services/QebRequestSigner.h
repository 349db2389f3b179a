#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QEB {

// The signing headers of one request: a fresh random text and time stamp, and the SHA-256 of the
// random text, the game key and the stamp joined.
class QebRequestSigner
{
public:
	static constexpr std::size_t RANDOM_BYTES = 64;

	struct Signature
	{
		std::string key;	// "X-Game-Key": lower-case hex SHA-256
		std::string random; // "X-Game-Key-Random": Base64 of the random bytes
		std::string stamp;	// "X-Game-Key-Stamp": UTC seconds since 1970, 64-bit decimal
	};

	// Draws the random bytes from OpenSSL's secure source and takes the current time.
	static Signature Sign(std::string_view gameKey);
	static Signature Sign(std::string_view gameKey, const std::vector<uint8_t> &randomBytes, int64_t unixSeconds);

	static std::string Sha256Hex(std::string_view text);
	static std::string Base64(const std::vector<uint8_t> &bytes);
	// Throws std::runtime_error when the secure source fails: an unsigned request must not go out.
	static std::vector<uint8_t> SecureRandom(std::size_t count);
};

} // namespace QEB
