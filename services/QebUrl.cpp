/*
 * Percent-encodes a value byte by byte in a single pass.
 */
#include "services/QebUrl.h"

namespace QEB {

std::string QebUrl::Encode(std::string_view value)
{
	static constexpr char HEX[] = "0123456789ABCDEF";
	// Dots stay plain in "v1.2" but not in "..", which becomes "%2E%2E".
	const bool onlyDots = !value.empty() && value.find_first_not_of('.') == std::string_view::npos;
	std::string encoded;
	encoded.reserve(value.size() * 3);
	for (const char c : value)
	{
		// A plain char may be negative, and shifting it would then index outside HEX. A '%' in the
		// input is encoded too, so encoding twice turns "%20" into "%2520".
		const auto byte = static_cast<unsigned char>(c);
		const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
								c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
		if (unreserved)
			encoded += c;
		else
		{
			encoded += '%';
			encoded += HEX[byte >> 4];
			encoded += HEX[byte & 0x0F];
		}
	}
	return encoded;
}

} // namespace QEB
