// The save file as the game finds it at start: read with its backup, turned into the run state by
// the start-up, and a continued run rebuilt from it (deck, relics, bosses, counters by name).
#include "FuzzSupport.h"
#include "RunStateStart.h"

#include "run/GameData.h"
#include "run/JsonFileReader.h"
#include "run/SessionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	// Never destroyed: the engine's own state may go first at exit.
	static Rivo::Fuzzing::RunStateStart &start = *new Rivo::Fuzzing::RunStateStart;
	const std::string text = Rivo::Fuzzing::Text(data, size);
	start.Run([&](const std::filesystem::path &folder)
	          { Rivo::Fuzzing::WriteFile(folder / Rivo::JsonFileReader::SAVE_PATH, text); });
	Rivo::JsonFileReader reader;
	if (const std::optional<Rivo::GameData> record = reader.LoadJsonFromSpecificFile())
	{
		Rivo::SessionManager &run = Rivo::SessionManager::singleton();
		run.LoadJsonData(*record);
		run.SaveInJson();
	}
	return 0;
}
