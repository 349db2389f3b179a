// The settings file as the game finds it at start: read, every kind of value asked for, changed
// and written back.
#include "FuzzSupport.h"

#include "engine/HeadlessApp.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	// Never destroyed: the engine's own state may go first at exit.
	static Engine::HeadlessApp &app = *new Engine::HeadlessApp(
	    Engine::HeadlessApp::Options{.dataFolder = Rivo::Fuzzing::ScratchFolder() / "data", .quietLog = true});
	Rivo::Fuzzing::EmptyFolder(app.DataFolder());
	Rivo::Fuzzing::WriteFile(app.DataFolder() / Engine::PlayerPrefs::FILE_NAME, Rivo::Fuzzing::Text(data, size));
	app.Log().Clear();
	Engine::PlayerPrefs::Reload();
	for (const char *key : {"lang", "QualityNumber", "volume", "gameData", "LastFocusTime"})
	{
		Engine::PlayerPrefs::HasKey(key);
		Engine::PlayerPrefs::GetInt(key);
		Engine::PlayerPrefs::GetFloat(key);
		Engine::PlayerPrefs::GetString(key);
	}
	Engine::PlayerPrefs::SetInt("lang", static_cast<int>(size));
	Engine::PlayerPrefs::DeleteKey("volume");
	Engine::PlayerPrefs::Save();
	return 0;
}
