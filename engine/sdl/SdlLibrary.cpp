#include "engine/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Engine {

namespace {

int holders = 0;
std::string startError; // why the shared start failed, told to every holder

} // namespace

SdlLibrary::SdlLibrary(int subsystems)
{
	if (holders++ == 0)
	{
		// The game reads the mouse as touch 0 itself, and real touches must not move the mouse.
		SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
		SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
		SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
		SDL_SetMainReady();
		if (SDL_Init(0) != 0)
			error = std::string("SDL: ") + SDL_GetError();
		// PNG through libpng; SVG is built into SDL_image and needs no flag.
		else if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
			error = std::string("SDL_image: ") + IMG_GetError();
		else if (TTF_Init() != 0)
			error = std::string("SDL_ttf: ") + TTF_GetError();
		startError = error;
	}
	else
		error = startError;
	if (error.empty() && (subsystems & VIDEO))
	{
		if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0)
			started |= VIDEO;
		else
			error = std::string("SDL video: ") + SDL_GetError();
	}
	if (error.empty() && (subsystems & AUDIO))
	{
		if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
			started |= AUDIO;
		else
			error = std::string("SDL audio: ") + SDL_GetError();
	}
	ok = error.empty();
}

SdlLibrary::~SdlLibrary()
{
	if (started & AUDIO)
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
	if (started & VIDEO)
		SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
	if (--holders == 0)
	{
		if (TTF_WasInit())
			TTF_Quit();
		IMG_Quit();
		SDL_Quit();
	}
}

} // namespace Engine
