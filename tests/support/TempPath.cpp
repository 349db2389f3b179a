#include "support/TempPath.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace Rivo::Testing
{

std::filesystem::path UniqueTempPath(std::string_view prefix)
{
	static std::atomic<int> counter{0};
	return std::filesystem::temp_directory_path() /
		   (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

} // namespace Rivo::Testing
