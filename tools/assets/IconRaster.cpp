/*
 * Renders SVG text or raw RGBA rows to PNG bytes held in a string. Both entry points build a
 * 32-bit surface and hand it to Encode, which saves it through an SDL stream whose callbacks
 * append to that string. Encode takes over the surface, so callers must not free it.
 */
#include "tools/assets/IconRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace Rivo::Tools {

namespace {

// An SDL stream that appends what is written to a string.
size_t AppendToString(SDL_RWops *context, const void *data, size_t size, size_t count)
{
	// data1 points at a string local to Encode; the stream borrows it and must be closed before
	// Encode returns.
	auto *out = static_cast<std::string *>(context->hidden.unknown.data1);
	out->append(static_cast<const char *>(data), size * count);
	return count;
}

Sint64 StringSize(SDL_RWops *context)
{
	return static_cast<Sint64>(static_cast<std::string *>(context->hidden.unknown.data1)->size());
}

Sint64 StringSeek(SDL_RWops *context, Sint64 offset, int whence)
{
	// Writers only ask where they are; the stream never goes back.
	return whence == RW_SEEK_CUR && offset == 0 ? StringSize(context) : -1;
}

// Frees the stream alone, as the string is not its own.
int CloseStream(SDL_RWops *context)
{
	SDL_FreeRW(context);
	return 0;
}

// PNG bytes of a surface, which it frees.
std::string Encode(SDL_Surface *rgba, std::string &error)
{
	std::string png;
	SDL_RWops *out = SDL_AllocRW();
	out->type = SDL_RWOPS_UNKNOWN;
	out->size = StringSize;
	out->seek = StringSeek;
	out->read = nullptr;
	out->write = AppendToString;
	out->close = CloseStream;
	out->hidden.unknown.data1 = &png;
	// The last argument has SDL_image close the stream after saving. A null surface, left by a
	// failed conversion, counts as not saved.
	const bool saved = rgba && IMG_SavePNG_RW(rgba, out, 1) == 0;
	SDL_FreeSurface(rgba);
	if (!saved)
	{
		error = std::string("PNG not written: ") + IMG_GetError();
		return {};
	}
	return png;
}

} // namespace

std::string IconRaster::Png(std::string_view svg, int size, std::string &error)
{
	// The stream reads svg's memory without copying it, so the text must live until the close
	// below.
	SDL_RWops *in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
	SDL_Surface *loaded = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
	if (in)
		SDL_RWclose(in);
	if (!loaded)
	{
		error = std::string("SVG not rendered: ") + IMG_GetError();
		return {};
	}
	// RGBA32 means the bytes R, G, B, A in that order on any machine.
	SDL_Surface *rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
	SDL_FreeSurface(loaded);
	return Encode(rgba, error);
}

std::string IconRaster::PngFromRgba(const std::vector<std::uint8_t> &rgba, int width, int height, std::string &error)
{
	// The signs are checked before the cast, which would turn a negative width into a huge one. A
	// 2 x 2 picture needs 16 bytes.
	if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
	{
		error = "the picture's size does not match its pixels";
		return {};
	}
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
	if (!surface)
	{
		error = std::string("no surface: ") + SDL_GetError();
		return {};
	}
	// Copied row by row, because a surface's pitch may be larger than width * 4.
	for (int y = 0; y < height; ++y)
		std::memcpy(static_cast<std::uint8_t *>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
			rgba.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
	return Encode(surface, error);
}

} // namespace Rivo::Tools
