#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Numbers as text, the same on every machine whatever its locale: '.' as the decimal point, no
// grouping. Floats print in the shortest form that reads back to the same value; whole numbers
// print without decimals ("3", not "3.0"). NaN and infinities print as "NaN", "Infinity",
// "-Infinity".
class NumberText
{
public:
	static std::string Format(int value);
	static std::string Format(std::int64_t value);
	static std::string Format(float value);
	static std::string Format(double value);

	// Optional sign and digits, with surrounding spaces allowed; empty on anything else or overflow.
	static std::optional<int> ParseInt(std::string_view text);
	static std::optional<std::int64_t> ParseInt64(std::string_view text);
	// Decimal or exponent form, optional sign, surrounding spaces allowed; also the special
	// forms above.
	static std::optional<float> ParseFloat(std::string_view text);
	static std::optional<double> ParseDouble(std::string_view text);
};

} // namespace Engine
