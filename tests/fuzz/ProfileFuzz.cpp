// The profile record as the game finds it in the settings at start: read by the run state's
// start-up, completed and written back, then changed by a writer.
#include "FuzzSupport.h"
#include "RunStateStart.h"

#include "engine/PlayerPrefs.h"
#include "run/GameSessionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	// Never destroyed: the engine's own state may go first at exit.
	static Rivo::Fuzzing::RunStateStart &start = *new Rivo::Fuzzing::RunStateStart;
	const std::string text = Rivo::Fuzzing::Text(data, size);
	start.Run([&](const std::filesystem::path &) { Engine::PlayerPrefs::SetString(Rivo::GameSessionInfo::KEY, text); });
	Rivo::GameSessionInfo::Change([](Rivo::GameSessionInfo &profile) { profile.defeatedEnemies.push_back("Fuzz"); });
	return 0;
}
