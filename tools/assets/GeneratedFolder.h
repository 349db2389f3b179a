#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// A folder whose files of one kind are all made by a generator (the folder is not versioned).
// Only files whose bytes changed are rewritten, each through a temporary file and a rename so a
// reader never sees half a file; files of that kind the generator no longer makes are removed;
// README.md lists what was made. Its time stamp is refreshed on every run: the build uses it to
// tell whether the folder is up to date.
class GeneratedFolder
{
public:
	// extension without the dot, such as "svg".
	GeneratedFolder(std::filesystem::path root, std::string extension);

	// relative: '/'-separated, under the root, ending in the folder's extension.
	bool Put(const std::string &relative, std::string_view bytes);
	// Removes stale files and writes README.md: intro, then one line per file made.
	bool Finish(std::string_view intro);

	int Changed() const { return changed; }
	const std::vector<std::string> &Errors() const { return errors; }

	// Writes bytes to file unless it already holds exactly them.
	static bool WriteIfChanged(const std::filesystem::path &file, std::string_view bytes, bool &wrote,
		std::string &error);

private:
	std::filesystem::path root;
	std::string extension;
	std::set<std::string> made;
	int changed = 0;
	std::vector<std::string> errors;
};

} // namespace Rivo::Tools
