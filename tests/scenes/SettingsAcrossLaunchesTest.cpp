// What the title's settings keep from one launch of the game to the next: the language, the
// volumes and the mute survive; full screen and the window size hold for the session only.
#include "content/registerContentTypes.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "scenes/RunScenes.h"
#include "support/SaveFiles.h"
#include "support/TempPath.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

// One launch of the game on the data folder, booted to the title.
struct Launch
{
	// The app is built in the initialiser list, so it exists before anything is registered, and
	// the title is reached before the constructor returns. A launch ends when the object goes out
	// of scope; each one therefore sits in its own block, so that two apps never run on the folder
	// together.
	explicit Launch(const std::filesystem::path &folder) : app(Options(folder))
	{
		RegisterContentTypes();
		RunScenes::Register();
		app.Boot("Boot");
		app.RunFor(1.0f);
	}
	static Engine::HeadlessApp::Options Options(const std::filesystem::path &folder)
	{
		Engine::HeadlessApp::Options options;
		options.dataFolder = folder;
		options.quietLog = true;
		return options;
	}
	// A failed ASSERT leaves this helper only: the failure is recorded, but the calling test
	// carries on with its next line.
	void Tap(const char *name)
	{
		ASSERT_TRUE(TapOn(name));
		app.RunFor(0.4f);
	}
	// Picks among several shown objects of one name, counted from 0 in the order FindAll gives
	// them. With n = 1 the second is tapped, so at least two must be showing.
	void TapNth(const char *name, std::size_t n)
	{
		std::vector<Engine::GameObject *> shown;
		for (Engine::Transform *t : Engine::GameObject::FindAll<Engine::Transform>())
			if (t->GetGameObject().name == name && t->GetGameObject().activeInHierarchy())
				shown.push_back(&t->GetGameObject());
		ASSERT_GT(shown.size(), n) << name;
		Engine::Input::Headless().Tap(ScreenCentre(*shown[n]));
		app.RunFor(1.0f);
	}
	// Throws where the other helpers assert, because the ASSERT macros need a function that
	// returns void. The exception ends the test as a failure, both when the object is not shown
	// and when it lacks the component.
	template <class T> T &Shown(const char *name)
	{
		Engine::GameObject *object = FindShown(name);
		T *component = object ? object->GetComponent<T>() : nullptr;
		if (!component)
			throw std::runtime_error(std::string("not shown: ") + name);
		return *component;
	}
	Engine::HeadlessApp app;
};

} // namespace

TEST(SettingsAcrossLaunches, LanguageVolumesAndMuteStayFullScreenAndSizeDoNot)
{
	const std::filesystem::path folder = UniqueTempPath("rivo-settings-launches");
	std::filesystem::create_directories(folder);
	float master = 0, music = 0, effects = 0;
	int pickedSize = 0;
	{
		// This app exists only so that the save is written into the test's folder; it is gone
		// before the first launch starts.
		Engine::HeadlessApp first(Launch::Options(folder));
		SaveWithoutRun();
	}
	{
		Launch launch(folder);
		const int startSize = Engine::Screen::width();
		launch.Tap("Settings");
		launch.TapNth("Language", 1);
		ASSERT_EQ(Engine::Localization::SelectedLocaleCode(), "ja");
		launch.Tap("Master Down");
		launch.Tap("Master Down");
		launch.Shown<Engine::Slider>("MusicVolumeSlider").Set(0.25f);
		launch.Shown<Engine::Slider>("SFXVolumeSlider").Set(0.6f);
		launch.Tap("Mute");
		// The expected values are read back from the sliders, so the next launch is compared with
		// what they really held.
		master = launch.Shown<Engine::Slider>("MasterVolumeSlider").value();
		music = launch.Shown<Engine::Slider>("MusicVolumeSlider").value();
		effects = launch.Shown<Engine::Slider>("SFXVolumeSlider").value();
		ASSERT_LT(master, 1.0f);
		launch.Tap("Video Tab");
		Engine::Dropdown &mode = launch.Shown<Engine::Dropdown>("Screen Mode");
		// Moves to whichever of the first two entries is not selected, so that the call is a real
		// change.
		mode.Set(mode.value() == 0 ? 1 : 0);
		launch.app.RunFor(0.3f);
		ASSERT_TRUE(Engine::Screen::fullScreen());
		Engine::Dropdown &sizes = launch.Shown<Engine::Dropdown>("Resolution");
		// Never the entry in use at launch, which gives the last check its meaning: a kept size
		// would show this entry again.
		pickedSize = sizes.value() == 0 ? 1 : 0;
		sizes.Set(pickedSize);
		launch.app.RunFor(0.3f);
		ASSERT_NE(Engine::Screen::width(), startSize) << "the size applies at once";
		launch.Tap("Close");
	}
	{
		Launch launch(folder);
		EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "ja");
		EXPECT_FALSE(Engine::Screen::fullScreen());
		launch.Tap("Settings");
		EXPECT_FLOAT_EQ(launch.Shown<Engine::Slider>("MasterVolumeSlider").value(), master);
		EXPECT_FLOAT_EQ(launch.Shown<Engine::Slider>("MusicVolumeSlider").value(), music);
		EXPECT_FLOAT_EQ(launch.Shown<Engine::Slider>("SFXVolumeSlider").value(), effects);
		EXPECT_TRUE(launch.Shown<Engine::Toggle>("Mute").isOn());
		launch.Tap("Video Tab");
		EXPECT_NE(launch.Shown<Engine::Dropdown>("Resolution").value(), pickedSize);
	}
	// With an error code passed in, a failed clean-up does not throw.
	std::error_code ignored;
	std::filesystem::remove_all(folder, ignored);
}
