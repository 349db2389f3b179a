/*
 * Turns a fuzz target's raw bytes into text and floats, and gives it a scratch folder to write
 * files in. The folder is made on the first call of ScratchFolder and keeps its path for the life
 * of the process; EmptyFolder clears it between inputs.
 */
#include "FuzzSupport.h"

#include <bit>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace Rivo::Fuzzing
{

std::string Text(const std::uint8_t *data, std::size_t size)
{
	return std::string(reinterpret_cast<const char *>(data), size);
}

const std::filesystem::path &ScratchFolder()
{
	static const std::filesystem::path folder = []
	{
		std::error_code error;
		const std::filesystem::path base =
		    std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
		                                                     : std::filesystem::temp_directory_path();
		// mkdtemp overwrites the six X in place, so the pattern must be writable and holds the
		// real path afterwards.
		std::string pattern = (base / "rivo-fuzz-XXXXXX").string();
		if (!::mkdtemp(pattern.data()))
			std::abort();
		std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
		return std::filesystem::path(pattern);
	}();
	return folder;
}

void WriteFile(const std::filesystem::path &path, std::string_view text)
{
	// Nothing here throws on failure, so the caller isn't told when the file wasn't written.
	std::error_code error;
	std::filesystem::create_directories(path.parent_path(), error);
	std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

float AnyFloat(FuzzedDataProvider &input)
{
	return std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>());
}

void EmptyFolder(const std::filesystem::path &folder)
{
	std::error_code error;
	for (const auto &entry : std::filesystem::directory_iterator(folder, error))
		std::filesystem::remove_all(entry.path(), error);
}

} // namespace Rivo::Fuzzing
