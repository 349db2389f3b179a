#pragma once

#include <string>
#include <string_view>

namespace QEB {

// Places outside values into request paths and queries.
class QebUrl
{
public:
	// Percent-encodes the value as one path segment or query value: everything but letters, digits and
	// "-_.~" is encoded, and a value made only of dots is encoded whole, so "." and ".." cannot step
	// out of the path.
	static std::string Encode(std::string_view value);
};

} // namespace QEB
