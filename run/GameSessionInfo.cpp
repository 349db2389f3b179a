#include "run/GameSessionInfo.h"
#include "run/ProfileWriteBatch.h"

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
	// Open ProfileWriteBatch scopes, and whether text is written but not stored yet.
	int batches = 0;
	bool pending = false;
};

LastRead &TheLastRead()
{
	static LastRead last;
	return last;
}

} // namespace

GameSessionInfo GameSessionInfo::LoadData(bool)
{
	GameSessionInfo record;
	LoadData(record);
	return record;
}

void GameSessionInfo::LoadData(GameSessionInfo &record)
{
	Engine::Debug::Log(std::string("Loading file from: ") + KEY);
	LastRead &last = TheLastRead();
	// The text last read or written is stored still (never empty while valid), or is to be.
	if (last.valid && (last.pending || Engine::PlayerPrefs::StringIs(KEY, last.text)))
	{
		record = last.record;
		return;
	}
	std::string text = Engine::PlayerPrefs::GetString(KEY);
	record = GameSessionInfo();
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
	if (last.valid && last.written && data == last.record &&
	    (last.pending || Engine::PlayerPrefs::StringIs(KEY, last.text)))
		return;
	std::string text = Engine::Json::Write(data);
	// The next read finds this text: it reads as data itself where nothing is lost in the text.
	const bool readsBack = Engine::Json::ReadsBack(data);
	last.pending = last.batches > 0 && readsBack;
	if (!last.pending)
		Engine::PlayerPrefs::SetString(KEY, text);
	if (readsBack)
	{
		last.text = std::move(text);
		last.record = data;
		last.valid = true;
		last.written = true;
	}
}

ProfileWriteBatch::ProfileWriteBatch()
{
	++TheLastRead().batches;
}

ProfileWriteBatch::~ProfileWriteBatch()
{
	LastRead &last = TheLastRead();
	if (--last.batches > 0 || !last.pending)
		return;
	last.pending = false;
	Engine::PlayerPrefs::SetString(GameSessionInfo::KEY, last.text);
}

void GameSessionInfo::DeleteData()
{
	Engine::Debug::Log(std::string("Deleting file from: ") + KEY);
	TheLastRead().pending = false; // the empty text replaces what was to be written
	Engine::PlayerPrefs::SetString(KEY, "");
}

std::string GameSessionInfo::GetUserPrefKey(const std::string &)
{
	return {};
}

void GameSessionInfo::UploadJsonToSteamCloud(const std::string &, const std::string &) {}

void GameSessionInfo::DownloadFromSteamCloud(const std::string &) {}

} // namespace Rivo
