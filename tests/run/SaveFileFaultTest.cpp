// The save file under the faults of a player's machine: one it may not read or that a folder
// replaces is not damaged and stays as it is; a damaged one that cannot be moved is said so.
#include "engine/Files.h"
#include "engine/HeadlessApp.h"
#include "engine/Json.h"
#include "run/GameData.h"
#include "run/JsonFileReader.h"
#include "run/JsonFileWriter.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace Rivo;
using Rivo::Testing::ChildChecks;
using Rivo::Testing::ChildProcess;

namespace
{

// Reads in binary so the bytes compare exactly as written. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists only the folder's direct entries. The set sorts them, so two listings compare equal
// whatever order the file system returns.
std::set<std::string> Names(const std::filesystem::path &folder)
{
	std::set<std::string> names;
	for (const auto &entry : std::filesystem::directory_iterator(folder))
		names.insert(entry.path().filename().string());
	return names;
}

// Joins the error entries only, one per line, so a check can both search them and print them when
// it fails.
std::string Errors(Engine::LogCapture &log)
{
	std::string text;
	for (const Engine::LogEntry &entry : log.Entries())
		if (entry.level == Engine::LogLevel::Error)
			text += entry.message + "\n";
	return text;
}

} // namespace

// A good backup lies beside the save in both cases, yet the reader must not fall back to it: the
// save may be intact, and playing on from the older record would end in saving over it.
TEST(SaveFileFaults, ASaveThatCannotBeReadIsLeftAsItIsAndNotSavedOver)
{
	struct Case
	{
		const char *name;
		bool folder; // a folder in the file's place, else a file without read permission
		const char *reason;
	};
	const Case cases[] = {
	    {"no permission to read it", false, "Permission denied"},
	    {"a folder in its place", true, "Is a directory"},
	};
	// A valid record, so access is the only thing that can make the load fail.
	const std::string record = Engine::Json::Write(GameData{});
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::HeadlessApp app;
		const std::filesystem::path data = app.DataFolder() / "Data";
		const std::filesystem::path save = data / "saveData.json";
		std::filesystem::create_directories(data);
		std::ofstream(data / "saveData.backup.json") << record;
		if (c.folder)
		{
			// The file inside lets the end of the test show that the folder was neither replaced
			// nor emptied.
			std::filesystem::create_directory(save);
			std::ofstream(save / "inside.txt") << record;
		}
		else
		{
			std::ofstream(save) << record;
			// Permissions go last, after the text is written, since the file could otherwise not
			// be opened for writing.
			std::filesystem::permissions(save, std::filesystem::perms::none);
		}
		// Both folders are open to everyone, so moving or replacing the save would be possible;
		// leaving it alone has to be the code's own choice.
		for (const std::filesystem::path &folder : {app.DataFolder(), data})
			std::filesystem::permissions(folder, std::filesystem::perms::all);
		const std::set<std::string> before = Names(data);

		// The checks run in another process, where a failed EXPECT would not reach this test. They
		// are gathered as text and returned, and an empty string means that all passed.
		const std::string failures = ChildProcess::Run(
		    [&]
		    {
			    ChildChecks check;
			    JsonFileReader reader;
			    check.Expect(!reader.LoadJsonFromSpecificFile(), "no record, not even the backup's");
			    check.Expect(reader.outcome == JsonFileReader::Outcome::unreadable, "the outcome says unreadable");
			    const std::string errors = Errors(app.Log());
			    check.Expect(errors.find("cannot be read (" + std::string(c.reason) + ")") != std::string::npos &&
			                     errors.find("kept as Data") == std::string::npos,
			                 "one line with the reason, nothing moved: " + errors);
			    JsonFileWriter writer;
			    check.Expect(!writer.SaveJsonToSpecificFile(record), "the writer does not save over it");
			    return check.Failures();
		    },
		    true);
		EXPECT_EQ(failures, "");
		EXPECT_EQ(Names(data), before);
		if (c.folder)
			EXPECT_EQ(ReadFile(save / "inside.txt"), record);
		else
			EXPECT_EQ(ReadFile(save), record);
	}
}

// Unlike an unreadable save, a damaged one does give way to the backup, even when the damaged file
// cannot be moved aside first.
TEST(SaveFileFaults, ADamagedSaveThatCannotBeMovedIsSaidSoAndStays)
{
	Engine::HeadlessApp app;
	const std::filesystem::path data = app.DataFolder() / "Data";
	std::filesystem::create_directories(data);
	// Cut off in the middle of a value: the file can be read, but its text is not JSON.
	std::ofstream(data / "saveData.json") << "{\"gameSaved\": tr";
	std::ofstream(data / "saveData.backup.json") << Engine::Json::Write(GameData{});
	// The folder may be read, not changed.
	std::filesystem::permissions(app.DataFolder(), std::filesystem::perms::all);
	// Others may list and enter the folder but not change it, and reading the files still works.
	// Renaming needs write permission on the folder, so the move fails for a process that is not
	// the owner.
	std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
	                                       std::filesystem::perms::others_exec);
	const std::string failures = ChildProcess::Run(
	    [&]
	    {
		    ChildChecks check;
		    JsonFileReader reader;
		    check.Expect(reader.LoadJsonFromSpecificFile().has_value(), "the backup's record is loaded");
		    const std::string errors = Errors(app.Log());
		    // The second half matters as much as the first: a message that the file was kept would
		    // send the player looking for a copy that does not exist.
		    check.Expect(errors.find("could not be kept aside") != std::string::npos &&
		                     errors.find("kept as Data") == std::string::npos,
		                 "says truly that keeping it failed: " + errors);
		    return check.Failures();
	    },
	    true);
	EXPECT_EQ(failures, "");
	EXPECT_EQ(ReadFile(data / "saveData.json"), "{\"gameSaved\": tr");
	// No damaged copy appears and the backup has not been moved into the save's place.
	EXPECT_EQ(Names(data), (std::set<std::string>{"saveData.backup.json", "saveData.json"}));
}
