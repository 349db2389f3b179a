#pragma once

#include "engine/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class ScreenOrientation
{
	Portrait,
	PortraitUpsideDown,
	LandscapeLeft,
	LandscapeRight,
	AutoRotation,
};

struct Resolution
{
	int width = 0;
	int height = 0;
	int refreshRate = 60;
	bool operator==(const Resolution &) const = default;
};

// The display settings of the current world: plain values that game code sets and the window
// back end applies (headless they take effect at once and change nothing else). Sizes are pixels.
class Screen
{
public:
	static int width();
	static int height();
	static Vector2 Size();
	static void SetResolution(int width, int height, bool fullScreen);
	static bool fullScreen();
	static void SetFullScreen(bool value);
	static ScreenOrientation orientation();
	static void SetOrientation(ScreenOrientation value);
	// The sizes the display offers, smallest first.
	static const std::vector<Resolution> &resolutions();
	static Resolution currentResolution();
	static float dpi();

	// -1: the platform's default.
	static int targetFrameRate();
	static void SetTargetFrameRate(int value);
	static int vSyncCount();
	static void SetVSyncCount(int value);
	// Multisampling: 0, 2, 4 or 8.
	static int antiAliasing();
	static void SetAntiAliasing(int value);
	static int qualityLevel();
	// Clamped to the list of quality names.
	static void SetQualityLevel(int level);
	static const std::vector<std::string> &qualityNames();
	static bool postEffects();
	static void SetPostEffects(bool value);

	// Bumped by every change (in any world, and when a world's settings are made), so a back end,
	// cameras and canvases can tell the settings moved. A plain read: asked many times a frame.
	static std::uint32_t Version() { return version; }
	// What a back end reports when the platform resizes the window.
	static void ReportSize(int width, int height);
	// The display's sizes as a back end finds them (any order; kept smallest first). An empty list
	// keeps the one there is.
	static void ReportResolutions(std::vector<Resolution> list);

private:
	friend struct ScreenVersion;
	static inline std::uint32_t version = 1;
};

} // namespace Engine
