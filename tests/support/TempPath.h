#pragma once

#include <filesystem>
#include <string_view>

namespace Rivo::Testing
{

// A path in the temporary folder that no other test process uses: test executables of several
// builds run side by side, so a fixed name would let one test delete another's files.
std::filesystem::path UniqueTempPath(std::string_view prefix);

} // namespace Rivo::Testing
