#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Rivo::Tools {

// The icon sprites the content names: every text value "Sprites/Icons/<Category>/<icon name>" in
// the JSON assets under the resource root. The generator rasterises each one to
// resources/Sprites/Icons/<Category>/<icon name>.png, where the content expects it.
class IconReferences
{
public:
	static constexpr const char *PREFIX = "Sprites/Icons/";

	struct Reference
	{
		std::string category; // "Cards", "Relics", ...
		std::string name;     // a game-icons name
		std::string firstUse; // the file that names it first, for diagnostics
	};

	// Sorted by category and name, each once. Values under the prefix that are not
	// "<Category>/<name>" (a capitalised word, then an icon name) go to problems.
	static std::vector<Reference> Scan(const std::filesystem::path &root, std::vector<std::string> &problems);
	// The same for one parsed asset (tests).
	static void Collect(const std::string &jsonText, const std::string &file, std::vector<Reference> &found,
		std::vector<std::string> &problems);
};

} // namespace Rivo::Tools
