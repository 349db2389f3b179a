/*
 * Builds temporary paths from prefix, process id and counter, such as "x-4711-0", then "x-4711-1".
 */
#include "support/TempPath.h"

#include <atomic>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Rivo::Testing
{

std::filesystem::path UniqueTempPath(std::string_view prefix)
{
	static std::atomic<int> counter{0};
	return std::filesystem::temp_directory_path() /
		   (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

TempFolder::~TempFolder()
{
	// With an error code, failed removal does not throw from the destructor.
	std::error_code ignored;
	std::filesystem::remove_all(path, ignored);
}

} // namespace Rivo::Testing
