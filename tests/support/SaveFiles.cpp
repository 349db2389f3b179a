#include "support/SaveFiles.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "run/JsonFileReader.h"

namespace Rivo::Testing
{

void WriteSave(const GameData &record)
{
	Engine::Files::WriteAllText(JsonFileReader::SAVE_PATH, Engine::Json::Write(record));
}

void SaveWithoutRun()
{
	WriteSave(GameData());
}

} // namespace Rivo::Testing
