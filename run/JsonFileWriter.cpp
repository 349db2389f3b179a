#include "run/JsonFileWriter.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "run/JsonFileReader.h"

namespace Rivo
{

namespace
{

constexpr const char *DATA_FOLDER = "Data";

// Keeps the file about to be replaced as the backup, when it is a readable record (a damaged file
// must not take the place of a good backup). False when the file exists but cannot be read: its
// contents are unknown, so it must not be replaced.
bool KeepBackup()
{
	const Engine::Files::ReadResult old = Engine::Files::Read(JsonFileReader::SAVE_PATH);
	if (!old.Ok())
	{
		if (old.status == Engine::Files::ReadResult::Status::missing)
			return true;
		Engine::Debug::LogError(std::string("Save file: ") + JsonFileReader::SAVE_PATH + " cannot be read (" +
		                        old.reason + "), so the run is not saved over it");
		return false;
	}
	const std::optional<nlohmann::json> parsed = Engine::Json::Parse(old.text);
	if (!parsed || !parsed->is_object())
		return true;
	if (!Engine::Files::WriteAllText(JsonFileReader::BACKUP_PATH, old.text))
		Engine::Debug::LogWarning(std::string("Save file: the backup ") + JsonFileReader::BACKUP_PATH +
		                          " could not be written");
	return true;
}

} // namespace

bool JsonFileWriter::SaveJsonToSpecificFile(const std::string &text)
{
	if (!Engine::Files::Exists(DATA_FOLDER))
	{
		Engine::Files::CreateFolder(DATA_FOLDER);
		Engine::Debug::Log("Folder created in: " + Engine::Files::FullPath(DATA_FOLDER).string());
	}
	filePath = JsonFileReader::SAVE_PATH;
	return Write(text);
}

bool JsonFileWriter::SaveJsonToFile(const std::string &text, const std::string &relativePath)
{
	if (!relativePath.empty())
		filePath = relativePath;
	if (!JsonFileReader::IsSavePath(filePath))
	{
		Engine::Debug::LogError("Save file: refused the path \"" + filePath + "\"; only " +
		                        JsonFileReader::SAVE_PATH + " is written");
		return false;
	}
	return Write(text);
}

bool JsonFileWriter::Write(const std::string &text)
{
	if (filePath == JsonFileReader::SAVE_PATH && !KeepBackup())
		return false;
	if (!Engine::Files::WriteAllText(filePath, text))
	{
		Engine::Debug::LogError("Save file: " + filePath + " was not written; the file saved before is kept");
		return false;
	}
	Engine::Debug::Log("JSON saved in: " + Engine::Files::FullPath(filePath).string());
	return true;
}

} // namespace Rivo
