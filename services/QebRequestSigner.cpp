/*
 * Builds the signing values of a request. The short Sign draws random bytes and reads the clock,
 * then passes both to the long Sign, which uses nothing but its arguments and so gives the same
 * result for the same input. No state is kept between calls.
 */
#include "services/QebRequestSigner.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <chrono>
#include <stdexcept>

namespace QEB {

QebRequestSigner::Signature QebRequestSigner::Sign(std::string_view gameKey)
{
	const auto now = std::chrono::system_clock::now().time_since_epoch();
	return Sign(gameKey, SecureRandom(RANDOM_BYTES), std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

QebRequestSigner::Signature QebRequestSigner::Sign(std::string_view gameKey, const std::vector<uint8_t> &randomBytes,
												   int64_t unixSeconds)
{
	// The hash covers the Base64 text, not the raw bytes, and the three parts are joined without
	// separators in this order. Bytes "ABC", game key "k" and second 5 give "QUJDk5".
	Signature signature;
	signature.random = Base64(randomBytes);
	signature.stamp = std::to_string(unixSeconds);
	std::string joined = signature.random;
	joined += gameKey;
	joined += signature.stamp;
	signature.key = Sha256Hex(joined);
	return signature;
}

std::string QebRequestSigner::Sha256Hex(std::string_view text)
{
	unsigned char digest[SHA256_DIGEST_LENGTH];
	SHA256(reinterpret_cast<const unsigned char *>(text.data()), text.size(), digest);
	static constexpr char HEX[] = "0123456789abcdef";
	std::string hex;
	hex.reserve(2 * SHA256_DIGEST_LENGTH);
	for (const unsigned char byte : digest)
	{
		// High half first: byte 0xA3 gives "a3", so the 32-byte digest always becomes 64
		// characters.
		hex += HEX[byte >> 4];
		hex += HEX[byte & 0x0F];
	}
	return hex;
}

std::string QebRequestSigner::Base64(const std::vector<uint8_t> &bytes)
{
	// Each started group of 3 bytes takes 4 characters: 64 bytes give 4 * (66 / 3) = 88.
	// EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
	std::string text(4 * ((bytes.size() + 2) / 3), '\0');
	const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(text.data()), bytes.data(),
										static_cast<int>(bytes.size()));
	text.resize(static_cast<std::size_t>(written));
	return text;
}

std::vector<uint8_t> QebRequestSigner::SecureRandom(std::size_t count)
{
	std::vector<uint8_t> bytes(count);
	if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
		throw std::runtime_error("The secure random source failed");
	return bytes;
}

} // namespace QEB
