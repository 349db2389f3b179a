#pragma once

#include "engine/Resources.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

// The font files of each text role (resources/Fonts/fonts.json): ordered candidates per style,
// absolute paths of Debian font packages or paths relative to the Fonts folder, so the window
// finds its fonts without fontconfig. resources/Fonts/README.md describes the roles.
class FontSet : public Asset
{
public:
	static constexpr std::string_view TYPE = "FontSet";
	static constexpr std::string_view PATH = "Fonts/fonts";

	struct Role
	{
		std::string use;
		float scale = 1.0f; // multiplies the requested point size
		std::map<std::string, std::vector<std::string>> styles; // "regular", "bold", "italic", "boldItalic"
	};
	struct Face
	{
		std::string file;       // empty when nothing was found
		bool synthetic = false; // the style is drawn from the regular face (bold or slant by the renderer)
		float scale = 1.0f;
	};

	bool Load(const nlohmann::json &json, AssetReport &report);

	// The first existing file of the style, else of the role's regular face, else of the
	// fallback list. fontsFolder resolves the relative candidates.
	Face Resolve(const std::string &role, const std::string &style, const std::filesystem::path &fontsFolder) const;
	// The Debian package that provides a file (by folder prefix), or "".
	std::string PackageOf(const std::string &file) const;

	std::map<std::string, Role> roles;
	std::vector<std::string> fallback;
	std::map<std::string, std::string> packages;
};

} // namespace Engine
