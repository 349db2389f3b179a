/*
 * Keeps a folder in step with what a generator makes. Each Put writes one file if its bytes differ
 * and records its name; Finish, called once after the last Put, deletes files of the same
 * extension that were not recorded and writes the README. Errors are collected, and Finish returns
 * true only if there were none.
 */
#include "tools/assets/GeneratedFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace Rivo::Tools {

GeneratedFolder::GeneratedFolder(std::filesystem::path root, std::string extension)
	: root(std::move(root)), extension(std::move(extension))
{
}

bool GeneratedFolder::WriteIfChanged(const std::filesystem::path &file, std::string_view bytes, bool &wrote,
	std::string &error)
{
	wrote = false;
	{
		std::ifstream in(file, std::ios::binary);
		if (in)
		{
			std::stringstream current;
			current << in.rdbuf();
			if (current.view() == bytes)
				return true;
		}
	}
	std::error_code code;
	// The error code is not looked at here, because a missing folder makes the write below fail.
	std::filesystem::create_directories(file.parent_path(), code);
	// The temporary name is per process so that two builds writing the same tree do not collide.
	std::filesystem::path temporary = file;
	temporary += ".tmp" + std::to_string(::getpid());
	{
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		// Flushing pushes buffered bytes out, so that a failed write shows here, before the old
		// file is replaced.
		if (!out.flush())
		{
			error = "cannot write " + temporary.string();
			std::filesystem::remove(temporary, code);
			return false;
		}
	}
	// The temporary lies beside the target, so the rename stays within one folder.
	std::filesystem::rename(temporary, file, code);
	if (code)
	{
		error = "cannot replace " + file.string() + ": " + code.message();
		std::filesystem::remove(temporary, code);
		return false;
	}
	wrote = true;
	return true;
}

bool GeneratedFolder::Put(const std::string &relative, std::string_view bytes)
{
	bool wrote = false;
	std::string error;
	if (!WriteIfChanged(root / relative, bytes, wrote, error))
	{
		errors.push_back(error);
		return false;
	}
	// Unchanged files are recorded too, or Finish would delete them as stale.
	made.insert(relative);
	changed += wrote ? 1 : 0;
	return true;
}

bool GeneratedFolder::Finish(std::string_view intro)
{
	std::error_code code;
	// Gathered first and removed after the walk, so the tree does not change under the iterator.
	std::vector<std::filesystem::path> stale;
	for (auto it = std::filesystem::recursive_directory_iterator(root, code);
		 !code && it != std::filesystem::recursive_directory_iterator(); it.increment(code))
	{
		if (!it->is_regular_file() || it->path().extension() != "." + extension)
			continue;
		// Compared as text with the names given to Put, so both must use '/' and the same
		// spelling.
		const std::string relative = std::filesystem::relative(it->path(), root).generic_string();
		if (!made.count(relative))
			stale.push_back(it->path());
	}
	for (const std::filesystem::path &file : stale)
		if (std::filesystem::remove(file, code))
			++changed;

	std::ostringstream readme;
	readme << intro;
	if (!intro.empty() && intro.back() != '\n')
		readme << '\n';
	readme << "\nFiles (" << made.size() << "):\n\n";
	for (const std::string &file : made)
		readme << "- " << file << '\n';
	const std::filesystem::path readmeFile = root / "README.md";
	bool wrote = false;
	std::string error;
	if (!WriteIfChanged(readmeFile, readme.str(), wrote, error))
	{
		errors.push_back(error);
		return false;
	}
	std::filesystem::last_write_time(readmeFile, std::filesystem::file_time_type::clock::now(), code);
	return errors.empty();
}

} // namespace Rivo::Tools
