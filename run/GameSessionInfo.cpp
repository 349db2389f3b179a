#include "run/GameSessionInfo.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Rivo
{

GameSessionInfo GameSessionInfo::LoadData(bool)
{
	Engine::Debug::Log(std::string("Loading file from: ") + KEY);
	GameSessionInfo record;
	const std::string text = Engine::PlayerPrefs::GetString(KEY);
	if (text.empty() || !Engine::Json::Read(text, record))
	{
		// Nothing usable stored: a fresh record. A stored text that is not a record is replaced
		// at the next save, so it is worth one line in the log.
		if (!text.empty())
			Engine::Debug::LogWarning("The stored profile record is not readable; a fresh one is used.");
		record = GameSessionInfo();
		record.emptyFile = true;
	}
	return record;
}

void GameSessionInfo::SaveData(const GameSessionInfo &data)
{
	Engine::Debug::Log(std::string("Saving file from: ") + KEY);
	Engine::PlayerPrefs::SetString(KEY, Engine::Json::Write(data));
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

} // namespace Rivo
