#pragma once

#include "engine/Backend.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// The game in a desktop window: SDL2 with its renderer (vertical sync when the display offers
// it). The window is resizable and the game area inside it keeps a 16:9 landscape shape, with
// black bars on other shapes; F11 and Alt+Enter toggle full screen. Game time advances by the
// fixed step and real time is paced to it (vertical sync, else sleeping), never the other way
// round. Input arrives through the engine's input system (the left button as touch 0), text
// input as typed characters, focus and minimising as the application's focus and pause
// notifications. Sound plays through the SDL_mixer engine. A frame that would look exactly like
// the one on screen is not presented again, so an idle game costs little. Without a graphics
// device it draws with SDL's software renderer rather than OpenGL on the processor.
class WindowBackend : public Backend
{
public:
	struct Options
	{
		std::string title = "Rivo";
		int width = 0;  // window size in points; 0 fits a 16:9 window to the display
		int height = 0;
		bool fullScreen = false;
		// Resource path of the window's icon (PNG or SVG); empty for none.
		std::string icon;
		// A file of timed commands played into the running window (see WindowScript).
		std::filesystem::path script;
		// Plays sound through SDL_mixer (else the world keeps its recording audio engine).
		bool sound = true;
		// Bytes of picture textures kept before the least recently drawn are freed (0: no limit).
		std::size_t textureBudgetBytes = std::size_t{64} << 20;
	};

	WindowBackend();
	explicit WindowBackend(Options options);
	~WindowBackend() override;
	WindowBackend(const WindowBackend &) = delete;
	WindowBackend &operator=(const WindowBackend &) = delete;

	// Opens the window. False when it cannot (no display, no SDL video): Error() says why in one line.
	bool Open();
	const std::string &Error() const;
	// Whether a display looks reachable: on X11 and Wayland systems DISPLAY or WAYLAND_DISPLAY is
	// set, or SDL_VIDEODRIVER names a driver.
	static bool DisplayAvailable();

	void Attach(World &world) override;
	void Detach(World &world) override;
	void Pace(const FrameTime &clock) override;
	bool CloseRequested() const override;

	// Frames presented and frames skipped as unchanged since the window opened.
	std::uint64_t PresentedFrames() const;
	std::uint64_t SkippedFrames() const;

private:
	struct Impl;
	std::unique_ptr<Impl> impl;
};

} // namespace Engine
