/*
 * Keeps the display settings as a service of the current world and reads and writes them through
 * static calls. Setters bring the value into range where a range applies, then store it through
 * Change, which moves the shared version only on a real difference. Readers compare that version
 * with the one they last saw instead of comparing settings. The back end feeds window and display
 * sizes in through the two Report calls, which move the same version.
 */
#include "engine/Screen.h"

#include "engine/World.h"
#include "engine/WorldService.h"

#include <algorithm>

namespace Engine {

// Screen names this struct as a friend, which lets the code below bump the private counter while
// ScreenState stays out of the header.
struct ScreenVersion
{
	static void Move() { ++Screen::version; }
};

namespace {

// The settings themselves, one set per world so tests start from the defaults.
struct ScreenState : WorldService
{
	// A new world starts from the defaults, whatever the last one was set to.
	explicit ScreenState(World &) { ScreenVersion::Move(); }

	int width = 1920;
	int height = 1080;
	bool fullScreen = false;
	ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
	std::vector<Resolution> resolutions = {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}, {2560, 1440, 60}};
	int targetFrameRate = -1;
	int vSyncCount = 1;
	int antiAliasing = 0;
	int qualityLevel = 2;
	std::vector<std::string> qualityNames = {"Low", "Medium", "High"};
	bool postEffects = true;
};

ScreenState &State()
{
	return World::Require().Service<ScreenState>();
}

template <class T>
void Change(T &field, T value)
{
	// Setting the same value every frame leaves the version alone, so nothing that watches it
	// redoes its work.
	if (field == value)
		return;
	field = value;
	ScreenVersion::Move();
}

} // namespace

int Screen::width()
{
	return State().width;
}

int Screen::height()
{
	return State().height;
}

Vector2 Screen::Size()
{
	// One look-up for both: asked by cameras and canvases many times a frame.
	const ScreenState &state = State();
	return {static_cast<float>(state.width), static_cast<float>(state.height)};
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
	ScreenState &state = State();
	// At least one pixel, so a division by the size never meets zero. Each field that differs
	// moves the version itself: going from 1920x1080 in a window to 1280x720 full screen adds
	// three.
	Change(state.width, std::max(width, 1));
	Change(state.height, std::max(height, 1));
	Change(state.fullScreen, fullScreen);
}

bool Screen::fullScreen()
{
	return State().fullScreen;
}

void Screen::SetFullScreen(bool value)
{
	Change(State().fullScreen, value);
}

ScreenOrientation Screen::orientation()
{
	return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation value)
{
	Change(State().orientation, value);
}

const std::vector<Resolution> &Screen::resolutions()
{
	return State().resolutions;
}

Resolution Screen::currentResolution()
{
	const ScreenState &state = State();
	return {state.width, state.height, 60};
}

float Screen::dpi()
{
	return 96.0f;
}

int Screen::targetFrameRate()
{
	return State().targetFrameRate;
}

void Screen::SetTargetFrameRate(int value)
{
	Change(State().targetFrameRate, value);
}

int Screen::vSyncCount()
{
	return State().vSyncCount;
}

void Screen::SetVSyncCount(int value)
{
	Change(State().vSyncCount, std::clamp(value, 0, 4));
}

int Screen::antiAliasing()
{
	return State().antiAliasing;
}

void Screen::SetAntiAliasing(int value)
{
	Change(State().antiAliasing, value);
}

int Screen::qualityLevel()
{
	return State().qualityLevel;
}

void Screen::SetQualityLevel(int level)
{
	ScreenState &state = State();
	// The highest index is the name count less one: with the three default names, 7 becomes 2 and
	// -1 becomes 0.
	Change(state.qualityLevel, std::clamp(level, 0, static_cast<int>(state.qualityNames.size()) - 1));
}

const std::vector<std::string> &Screen::qualityNames()
{
	return State().qualityNames;
}

bool Screen::postEffects()
{
	return State().postEffects;
}

void Screen::SetPostEffects(bool value)
{
	Change(State().postEffects, value);
}

void Screen::ReportSize(int width, int height)
{
	ScreenState &state = State();
	Change(state.width, std::max(width, 1));
	Change(state.height, std::max(height, 1));
}

void Screen::ReportResolutions(std::vector<Resolution> list)
{
	if (list.empty())
		return;
	// Width decides and height breaks ties. Refresh rate is not compared, so entries that differ
	// only in it keep the order they were reported in.
	std::stable_sort(list.begin(), list.end(), [](const Resolution &a, const Resolution &b) {
		return std::pair(a.width, a.height) < std::pair(b.width, b.height);
	});
	ScreenState &state = State();
	// Compared after sorting, so the same distinct sizes reported in another order do not count as
	// a change.
	if (state.resolutions != list)
	{
		state.resolutions = std::move(list);
		ScreenVersion::Move();
	}
}

} // namespace Engine
