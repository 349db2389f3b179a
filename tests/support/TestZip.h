#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Rivo::Testing
{

struct ZipEntry
{
	std::string name; // ending in "/": a folder entry
	std::string data;
	mode_t mode = 0; // 0: a plain file as archivers write it
};

// The bytes of a zip archive holding these entries in this order, as a content service sends it.
std::string Zip(const std::vector<ZipEntry> &entries);

} // namespace Rivo::Testing
