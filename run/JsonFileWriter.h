#pragma once

#include <string>

namespace Rivo
{

// Writes the save file, made afresh for each access. Only the save file's own paths are written
// (see JsonFileReader). Each write is atomic, so a failed write leaves the old file whole, and the
// file it replaces is first kept as the backup, so one damaged save never costs the run.
class JsonFileWriter
{
public:
	// Writes the text as the whole save file in "Data" (made when missing). False, reported, when
	// the file could not be written; the old file is then unchanged.
	bool SaveJsonToSpecificFile(const std::string &text);
	// A non-empty path replaces filePath; then writes the text as that whole file.
	bool SaveJsonToFile(const std::string &text, const std::string &relativePath);

	std::string filePath = "saveData.json";

private:
	bool Write(const std::string &text);
};

} // namespace Rivo
