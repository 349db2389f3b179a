#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Rivo::Fuzzing
{

// The input as text (any bytes, NUL included).
std::string Text(const std::uint8_t *data, std::size_t size);

// A folder of this process for files the target writes, in memory when the system has a memory
// file system (a flush to disk per input would slow the search a hundredfold); removed at exit.
const std::filesystem::path &ScratchFolder();

// Writes a whole file (parent folders made).
void WriteFile(const std::filesystem::path &path, std::string_view text);

// A float of any bit pattern: NaN and infinity too, since sums of extreme floats reach them.
float AnyFloat(FuzzedDataProvider &input);

// Removes everything inside a folder, keeping the folder.
void EmptyFolder(const std::filesystem::path &folder);

} // namespace Rivo::Fuzzing
