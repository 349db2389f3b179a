#pragma once

#include <string>
#include <string_view>

namespace Engine {

// ASCII lower case, for names that match without regard to case (scenes). Locale-independent.
inline std::string AsciiLower(std::string_view text)
{
	std::string out(text);
	for (char &c : out)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return out;
}

} // namespace Engine
