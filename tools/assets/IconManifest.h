#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// The list of icons the game uses (tools/icons.txt): one icon name per line, optionally followed
// by a fill colour "#rrggbb"; blank lines and lines starting with '#' are notes.
class IconManifest
{
public:
	struct Entry
	{
		std::string name;
		std::string fill = DEFAULT_FILL;
		int line = 0;
	};

	// White, so the game can tint an icon to any colour.
	static constexpr const char *DEFAULT_FILL = "#ffffff";

	bool Load(const std::filesystem::path &file);
	// Keeps every well-formed line; each bad line (bad name or colour, repeated name, extra
	// words) goes to Problems() as "line N: reason".
	void Parse(std::string_view text);

	const std::vector<Entry> &Entries() const { return entries; }
	const std::vector<std::string> &Problems() const { return problems; }

private:
	std::vector<Entry> entries;
	std::vector<std::string> problems;
};

} // namespace Rivo::Tools
