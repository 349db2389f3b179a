/*
 * Renders the current world into an SDL surface without a window, then writes it as a PNG or
 * copies its pixels out. Save and Capture both go through Draw, which fits the target to the
 * screen size, has the painter build the frame and submits it to a software renderer on that
 * surface. The constructor swaps in text measuring by the real fonts and the destructor puts the
 * former measure back.
 */
#include "engine/sdl/Screenshot.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/FontMetrics.h"
#include "engine/sdl/FramePainter.h"
#include "engine/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <system_error>

namespace Engine {

struct Screenshot::Target
{
	// Declared first so that it is destroyed last: the fonts and metrics go while SDL is still
	// started.
	SdlLibrary library;
	FontLibrary fonts;
	FontMetrics metrics{fonts};
	const TextMeasure *previousMetric = &TextMeasure::Current();
	SDL_Surface *surface = nullptr;
	SDL_Renderer *renderer = nullptr;
	std::unique_ptr<FramePainter> painter;
	bool smooth = true;

	// Goes from user to used: the painter works on the renderer, and the renderer draws into the
	// surface's pixels.
	~Target()
	{
		painter.reset();
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (surface)
			SDL_FreeSurface(surface);
	}

	// A surface of the asked size with its renderer and caches (kept while the size holds).
	bool Fit(int width, int height)
	{
		if (surface && surface->w == width && surface->h == height)
			return true;
		painter.reset();
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (surface)
			SDL_FreeSurface(surface);
		renderer = nullptr;
		surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
		if (surface)
			renderer = SDL_CreateSoftwareRenderer(surface);
		if (!renderer)
		{
			Debug::LogError(std::string("Screenshot: no off-screen target: ") + SDL_GetError());
			return false;
		}
		painter = std::make_unique<FramePainter>(renderer, fonts);
		// Needed for each new painter, as a fresh queue has turned copies on.
		painter->Queue().SetTurnedCopies(smooth);
		return true;
	}
};

Screenshot::Screenshot(bool smooth) : target(std::make_unique<Target>())
{
	target->smooth = smooth;
	if (!target->library.Ok())
		Debug::LogError("Screenshot: " + target->library.Error());
	TextMeasure::SetCurrent(&target->metrics);
}

Screenshot::~Screenshot()
{
	// Undone only while still in force, so a measure set by someone else since then stays.
	if (&TextMeasure::Current() == &target->metrics)
		TextMeasure::SetCurrent(target->previousMetric);
}

bool Screenshot::Draw(bool rasterize)
{
	if (!target->library.Ok() || !World::Current())
	{
		Debug::LogError("Screenshot: nothing to draw (no SDL or no current world)");
		return false;
	}
	const int width = Screen::width(), height = Screen::height();
	if (!target->Fit(width, height))
		return false;
	target->painter->Build(width, height);
	// The drawing list can be counted by Textures now, but the surface still holds its earlier
	// pixels.
	if (!rasterize)
		return true;
	SDL_SetRenderDrawColor(target->renderer, 0, 0, 0, 255);
	SDL_RenderClear(target->renderer);
	target->painter->Submit();
	// SDL batches render calls; without the flush the surface could be read before they ran.
	SDL_RenderFlush(target->renderer);
	return true;
}

Screenshot::TextureStats Screenshot::Textures() const
{
	if (!target->painter)
		return {};
	TextureCache &textures = target->painter->Textures();
	// Filled by position, so the order must match the fields of TextureStats.
	return {textures.CreatedCount(), textures.DecodedCount(), textures.EvictedCount(),
		target->painter->TextTextures().CreatedCount(), textures.TextureCount(), textures.Bytes(),
		target->painter->Queue().CommandCount(), target->painter->Queue().VertexCount()};
}

bool Screenshot::Save(const std::filesystem::path &file)
{
	if (!Draw())
		return false;
	// With an error code create_directories does not throw; a folder that could not be made shows
	// up as a failed PNG write.
	std::error_code error;
	if (file.has_parent_path())
		std::filesystem::create_directories(file.parent_path(), error);
	if (IMG_SavePNG(target->surface, file.string().c_str()) != 0)
	{
		Debug::LogError("Screenshot " + file.string() + ": " + IMG_GetError());
		return false;
	}
	return true;
}

std::vector<std::uint32_t> Screenshot::Capture(int &width, int &height)
{
	width = height = 0;
	if (!Draw())
		return {};
	SDL_Surface &surface = *target->surface;
	width = surface.w;
	height = surface.h;
	std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
	SDL_LockSurface(&surface);
	for (int y = 0; y < height; ++y)
	{
		// Rows lie pitch bytes apart, which may be more than width * 4, so they are copied one by
		// one into a result without padding.
		const auto *row = reinterpret_cast<const std::uint32_t *>(static_cast<const std::uint8_t *>(surface.pixels) + y * surface.pitch);
		std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
	}
	SDL_UnlockSurface(&surface);
	return pixels;
}

std::filesystem::path Screenshot::Folder()
{
	if (const char *folder = std::getenv("RIVO_SCREENSHOT_DIR"); folder && *folder)
		return folder;
	return std::filesystem::path("build") / "screenshots";
}

bool Screenshot::Take(World &world, const std::filesystem::path &file, int width, int height)
{
	if (World::Current() != &world || world.InFrame())
	{
		Debug::LogError("Screenshot: take it of the current world, between frames");
		return false;
	}
	// Made before the step so that this frame's layout already measures with the real fonts. The
	// world is one frame further on afterwards.
	Screenshot shot;
	Screen::ReportSize(width, height);
	world.Step();
	return shot.Save(file);
}

} // namespace Engine
