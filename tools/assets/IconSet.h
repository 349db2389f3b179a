#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace Rivo::Tools {

// An icon set in the iconify JSON layout (as published in the game-icons package): one path body
// per icon on a square grid. Turns an icon into a stand-alone SVG document with a chosen fill.
class IconSet
{
public:
	// Reads icons.json; false with a reason in error when it is missing or not an icon set.
	bool Load(const std::filesystem::path &file, std::string &error);
	// Same, from the file's text (tests).
	bool Parse(std::string_view text, std::string &error);

	bool Has(std::string_view name) const;
	// The SVG document of the icon, filled with fill ("#rrggbb"). Empty with a reason in error
	// for an unknown icon or a body that is not the single plain path this set is made of: the
	// package is outside input, so nothing else is copied into a file the game will parse.
	std::string Svg(std::string_view name, std::string_view fill, std::string &error) const;
	// The icon as one path element to place inside a larger SVG document: filled with fill and
	// fitted into the square of side size whose top left corner is (x, y). Empty with a reason in
	// error, as for Svg.
	std::string PathElement(std::string_view name, std::string_view fill, double x, double y, double size,
		std::string &error) const;

	// Lower-case words joined by single hyphens: the set's names, safe as file names.
	static bool IsValidName(std::string_view name);
	// "#rrggbb" with hexadecimal digits.
	static bool IsValidFill(std::string_view fill);

private:
	const nlohmann::json *Find(std::string_view name) const;
	// The icon's record with its path data in d, after the checks both forms share; null with a
	// reason in error.
	const nlohmann::json *Checked(std::string_view name, std::string_view fill, std::string_view &d,
		std::string &error) const;

	nlohmann::json data;
	int width = 16;
	int height = 16;
};

} // namespace Rivo::Tools
