#pragma once

#include "run/GameData.h"

#include <optional>
#include <string>

namespace Rivo
{

// Reads the save file, made afresh for each access. Only the save file's own paths are read (the
// file in "Data" and the older default beside it); any other path is refused, so no outside text
// can point the reader elsewhere in the data folder.
//
// The file in "Data" is never lost to a damaged copy: a text that is not a record is reported once,
// moved to DAMAGED_PATH, and the backup that the writer keeps is loaded and put back in its place.
// A file that cannot be read at all (no permission, a folder in its place) says nothing about its
// contents: it is reported with the reason and left exactly as it is, and the writer does not save
// over it.
class JsonFileReader
{
public:
	static constexpr const char *SAVE_PATH = "Data/saveData.json";
	static constexpr const char *BACKUP_PATH = "Data/saveData.backup.json";
	static constexpr const char *DAMAGED_PATH = "Data/saveData.damaged.json";
	static constexpr const char *DEFAULT_PATH = "saveData.json";

	// How the last load ended.
	enum class Outcome
	{
		loaded,   // a record (possibly the backup, after a damaged file)
		missing,  // no save file at all: the first launch
		damaged,    // a save file existed, and neither it nor its backup holds a record
		refused,    // not a path of the save file
		unreadable, // a save file exists but cannot be read; it is left alone
	};

	// The save file in "Data"; none when missing or damaged without a backup.
	std::optional<GameData> LoadJsonFromSpecificFile();
	// A non-empty path replaces filePath. A missing file gives the record this reader parsed last.
	std::optional<GameData> LoadJsonFromFile(const std::string &relativePath);
	// The whole text of filePath; empty (with the error line) when missing.
	std::string GetJson();

	// Whether relativePath names the save file or its older default.
	static bool IsSavePath(const std::string &relativePath);

	std::string filePath = DEFAULT_PATH;
	std::optional<GameData> loadDataPlayer; // the last record parsed
	Outcome outcome = Outcome::missing;

private:
	std::optional<GameData> LoadSaveFile();
	// restore: put the backup back in the save file's place (not when the damaged file could not
	// be moved out of it).
	std::optional<GameData> LoadBackup(bool restore = true);
	void ReportMissing() const;
};

} // namespace Rivo
