#pragma once

#include <string>

namespace Engine {

// Keeps the SDL libraries the window back end uses started while any holder lives: SDL itself
// (with the video or audio subsystem when asked), SDL_image (PNG, SVG) and SDL_ttf. Holders nest;
// the last one to go shuts them down. Drawing off screen needs no video subsystem, so screenshots
// work without a display. Main thread only.
class SdlLibrary
{
public:
	enum Subsystem
	{
		NONE = 0,
		VIDEO = 1,
		AUDIO = 2,
	};

	explicit SdlLibrary(int subsystems = NONE);
	~SdlLibrary();
	SdlLibrary(const SdlLibrary &) = delete;
	SdlLibrary &operator=(const SdlLibrary &) = delete;

	// Whether everything asked for started; else Error() says what failed.
	bool Ok() const { return ok; }
	const std::string &Error() const { return error; }

private:
	int started = NONE;
	bool ok = false;
	std::string error;
};

} // namespace Engine
