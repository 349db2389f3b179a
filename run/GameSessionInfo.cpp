#include "run/GameSessionInfo.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Rivo
{

namespace
{

// The last stored text read or written and what it reads as: the battle reads the record again
// before every achievement it looks at, mostly with nothing or only its own write in between.
struct LastRead
{
	std::string text;
	GameSessionInfo record;
	bool valid = false;
	// text is what SaveData wrote for record, so an equal record would be written as the same text.
	bool written = false;
};

LastRead &TheLastRead()
{
	static LastRead last;
	return last;
}

} // namespace

GameSessionInfo GameSessionInfo::LoadData(bool)
{
	Engine::Debug::Log(std::string("Loading file from: ") + KEY);
	GameSessionInfo record;
	std::string text = Engine::PlayerPrefs::GetString(KEY);
	LastRead &last = TheLastRead();
	if (last.valid && !text.empty() && text == last.text)
		return last.record;
	if (!text.empty() && Engine::Json::Read(text, record))
	{
		last.text = std::move(text);
		last.record = record;
		last.valid = true;
		last.written = false;
	}
	else
	{
		// Nothing usable stored: a fresh record. A stored text that is not a record would be lost
		// at the next write, so it is kept aside first, with one line in the log.
		if (!text.empty())
		{
			Engine::PlayerPrefs::SetString(DAMAGED_KEY, text);
			Engine::Debug::LogWarning(std::string("The stored profile record \"") + KEY +
			                          "\" is not readable; it is kept as \"" + DAMAGED_KEY +
			                          "\" and a fresh one is used.");
		}
		record = GameSessionInfo();
		record.emptyFile = true;
	}
	return record;
}

GameSessionInfo GameSessionInfo::Change(const std::function<void(GameSessionInfo &)> &change)
{
	GameSessionInfo record = LoadData();
	if (change)
		change(record);
	SaveData(record);
	return record;
}

void GameSessionInfo::SaveData(const GameSessionInfo &data)
{
	Engine::Debug::Log(std::string("Saving file from: ") + KEY);
	LastRead &last = TheLastRead();
	// The record just written, unchanged (a counter set to the value it has): its text is stored
	// already, and the store would leave it as it is.
	if (last.valid && last.written && data == last.record && Engine::PlayerPrefs::GetString(KEY) == last.text)
		return;
	std::string text = Engine::Json::Write(data);
	Engine::PlayerPrefs::SetString(KEY, text);
	// The next read finds this text: it reads as data itself where nothing is lost in the text.
	if (Engine::Json::ReadsBack(data))
	{
		last.text = std::move(text);
		last.record = data;
		last.valid = true;
		last.written = true;
	}
}

void GameSessionInfo::DeleteData()
{
	Engine::Debug::Log(std::string("Deleting file from: ") + KEY);
	Engine::PlayerPrefs::SetString(KEY, "");
}

std::string GameSessionInfo::GetUserPrefKey(const std::string &)
{
	return {};
}

void GameSessionInfo::UploadJsonToSteamCloud(const std::string &, const std::string &) {}

void GameSessionInfo::DownloadFromSteamCloud(const std::string &) {}

} // namespace Rivo
