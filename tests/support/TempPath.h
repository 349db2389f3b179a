#pragma once

#include <filesystem>
#include <string_view>

namespace Rivo::Testing
{

// A path in the temporary folder that no other test process uses: test executables of several
// builds run side by side, so a fixed name would let one test delete another's files.
std::filesystem::path UniqueTempPath(std::string_view prefix);

// A UniqueTempPath removed with all it holds when the test leaves its scope, passed or failed, so
// test runs do not pile folders up in the temporary folder.
class TempFolder
{
public:
	explicit TempFolder(std::string_view prefix) : path(UniqueTempPath(prefix)) {}
	~TempFolder();
	TempFolder(const TempFolder &) = delete;
	TempFolder &operator=(const TempFolder &) = delete;

	const std::filesystem::path &Path() const { return path; }

private:
	std::filesystem::path path;
};

} // namespace Rivo::Testing
