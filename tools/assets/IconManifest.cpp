/*
 * Splits a text into lines of an icon name and an optional colour, and sorts them into entries and
 * problems. Load reads the file and calls Parse; both drop the results of an earlier run.
 */
#include "tools/assets/IconManifest.h"

#include "tools/assets/IconSet.h"

#include <fstream>
#include <set>
#include <sstream>

namespace Rivo::Tools {

bool IconManifest::Load(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	if (!in)
	{
		entries.clear();
		problems = {"cannot read " + file.string()};
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	Parse(text.str());
	// True means only that the file was read; bad lines show up in Problems().
	return true;
}

void IconManifest::Parse(std::string_view text)
{
	entries.clear();
	problems.clear();
	std::set<std::string> seen;
	std::istringstream lines{std::string(text)};
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		std::istringstream words(line);
		std::vector<std::string> fields;
		for (std::string word; words >> word;)
			fields.push_back(word);
		if (fields.empty() || fields[0][0] == '#')
			continue;
		const std::string where = "line " + std::to_string(number) + ": ";
		if (fields.size() > 2)
		{
			problems.push_back(where + "expected an icon name and at most a colour");
			continue;
		}
		// "fire #e0642a" gives that name and colour, while "fire" alone gets the default fill.
		Entry entry{fields[0], fields.size() == 2 ? fields[1] : DEFAULT_FILL, number};
		// A name enters seen only after its name and colour have passed, so a rejected line does
		// not make a later one a repeat.
		if (!IconSet::IsValidName(entry.name))
			problems.push_back(where + "\"" + entry.name + "\" is not an icon name (lower-case words and hyphens)");
		else if (!IconSet::IsValidFill(entry.fill))
			problems.push_back(where + "colour \"" + entry.fill + "\" is not #rrggbb");
		else if (!seen.insert(entry.name).second)
			problems.push_back(where + "\"" + entry.name + "\" is listed twice");
		else
			entries.push_back(std::move(entry));
	}
}

} // namespace Rivo::Tools
