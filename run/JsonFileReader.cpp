#include "run/JsonFileReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

// A record from a text, or none when the text is not a JSON object.
std::optional<GameData> Parse(const std::string &text)
{
	GameData record;
	if (!Engine::Json::Read(text, record))
		return std::nullopt;
	return record;
}

// Why a text is not a record, for the one error line.
std::string Reason(const std::string &text)
{
	if (text.empty())
		return "the file is empty";
	if (!Engine::Json::Parse(text))
		return "the text is not JSON (cut short?)";
	return "the JSON text is not a record";
}

} // namespace

std::optional<GameData> JsonFileReader::LoadJsonFromSpecificFile()
{
	filePath = SAVE_PATH;
	return LoadSaveFile();
}

std::optional<GameData> JsonFileReader::LoadJsonFromFile(const std::string &relativePath)
{
	if (!relativePath.empty())
		filePath = relativePath;
	if (!IsSavePath(filePath))
	{
		Engine::Debug::LogError("Save file: refused the path \"" + filePath + "\"; only " + SAVE_PATH +
		                        " is read");
		outcome = Outcome::refused;
		return loadDataPlayer;
	}
	if (filePath == SAVE_PATH)
	{
		const std::optional<GameData> record = LoadSaveFile();
		return record ? record : loadDataPlayer;
	}
	const std::optional<std::string> text = Engine::Files::ReadAllText(filePath);
	if (!text)
	{
		ReportMissing();
		outcome = Outcome::missing;
		return loadDataPlayer;
	}
	if (std::optional<GameData> record = Parse(*text))
	{
		Engine::Debug::Log("Json loaded successfully: " + *text);
		loadDataPlayer = record;
		outcome = Outcome::loaded;
		return record;
	}
	Engine::Debug::LogError(filePath + ": " + Reason(*text));
	outcome = Outcome::damaged;
	return loadDataPlayer;
}

std::string JsonFileReader::GetJson()
{
	if (!IsSavePath(filePath))
		return {};
	if (std::optional<std::string> text = Engine::Files::ReadAllText(filePath))
		return *text;
	ReportMissing();
	return {};
}

bool JsonFileReader::IsSavePath(const std::string &relativePath)
{
	return relativePath == SAVE_PATH || relativePath == DEFAULT_PATH;
}

std::optional<GameData> JsonFileReader::LoadSaveFile()
{
	const std::optional<std::string> text = Engine::Files::ReadAllText(SAVE_PATH);
	if (text)
		if (std::optional<GameData> record = Parse(*text))
		{
			Engine::Debug::Log("Json loaded successfully: " + *text);
			loadDataPlayer = record;
			outcome = Outcome::loaded;
			return record;
		}
	if (text || Engine::Files::Exists(SAVE_PATH))
	{
		// Kept aside before anything can overwrite it; the backup takes its place.
		Engine::Files::Move(SAVE_PATH, DAMAGED_PATH);
		Engine::Debug::LogError(std::string(SAVE_PATH) + ": " + (text ? Reason(*text) : "the file cannot be read") +
		                        "; kept as " + DAMAGED_PATH +
		                        (Engine::Files::Exists(BACKUP_PATH) ? ", the backup is loaded" : ", and no backup exists"));
		return LoadBackup();
	}
	if (Engine::Files::Exists(BACKUP_PATH))
		return LoadBackup();
	if (Engine::Files::Exists(DAMAGED_PATH))
	{
		// Damaged at an earlier start: a run may have existed, so this is no first launch.
		outcome = Outcome::damaged;
		return std::nullopt;
	}
	ReportMissing();
	outcome = Outcome::missing;
	return std::nullopt;
}

std::optional<GameData> JsonFileReader::LoadBackup()
{
	const std::optional<std::string> text = Engine::Files::ReadAllText(BACKUP_PATH);
	std::optional<GameData> record = text ? Parse(*text) : std::nullopt;
	if (!record)
	{
		if (text)
			Engine::Debug::LogError(std::string(BACKUP_PATH) + ": " + Reason(*text));
		outcome = Outcome::damaged;
		return std::nullopt;
	}
	// The backup becomes the save file again, so the next start finds it in its place.
	Engine::Files::WriteAllText(SAVE_PATH, *text);
	Engine::Debug::Log("Json loaded successfully: " + *text);
	loadDataPlayer = record;
	outcome = Outcome::loaded;
	return record;
}

void JsonFileReader::ReportMissing() const
{
	Engine::Debug::LogError("The JSON file doesn't exist at the path: " +
	                        Engine::Files::FullPath(filePath).string());
}

} // namespace Rivo
