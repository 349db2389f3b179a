#include "run/JsonFileReader.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace Rivo
{

namespace
{

// A record from a text, or none when the text is not a JSON object. The last text read and its
// record are kept: every start-up reads the save file, mostly the one read the time before.
std::optional<GameData> Parse(const std::string &text)
{
	static std::string lastText;
	static std::optional<GameData> lastRecord;
	if (lastRecord && text == lastText)
		return lastRecord;
	GameData record;
	if (!Engine::Json::Read(text, record))
		return std::nullopt;
	lastText = text;
	lastRecord = record;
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
	Engine::Files::ReadResult read = Engine::Files::Read(SAVE_PATH);
	const std::optional<std::string> text = read.Ok() ? std::optional<std::string>(std::move(read.text)) : std::nullopt;
	if (text)
		if (std::optional<GameData> record = Parse(*text))
		{
			Engine::Debug::Log("Json loaded successfully: " + *text);
			loadDataPlayer = record;
			outcome = Outcome::loaded;
			return record;
		}
	if (!text && read.status != Engine::Files::ReadResult::Status::missing)
	{
		Engine::Debug::LogError(std::string(SAVE_PATH) + " cannot be read (" + read.reason +
		                        "); it is left as it is, and no run is saved over it");
		outcome = Outcome::unreadable;
		return std::nullopt;
	}
	if (text)
	{
		// Kept aside before anything can overwrite it; the backup takes its place.
		const bool kept = Engine::Files::Move(SAVE_PATH, DAMAGED_PATH);
		const bool backup = Engine::Files::Exists(BACKUP_PATH);
		Engine::Debug::LogError(std::string(SAVE_PATH) + ": " + Reason(*text) +
		                        (kept ? std::string("; kept as ") + DAMAGED_PATH
		                              : std::string("; it could not be kept aside, so it stays in its place")) +
		                        (backup ? ", the backup is loaded" : ", and no backup exists"));
		return LoadBackup(kept);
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

std::optional<GameData> JsonFileReader::LoadBackup(bool restore)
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
	if (restore)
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
