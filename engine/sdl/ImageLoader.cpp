/*
 * Loads picture files as 32-bit ARGB surfaces and reworks their pixels in memory. Load opens the
 * file, draws an SVG at the wanted scale or decodes other formats at their own size, converts the
 * result and fills the colour of empty pixels through BleedEdges. The other methods work on a
 * surface handed to them and read it as 32-bit ARGB, the format Load returns.
 */
#include "engine/sdl/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

bool IsSvg(const std::filesystem::path &file)
{
	std::string extension = file.extension().string();
	std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
	return extension == ".svg";
}

// Takes over the surface: it is freed when a converted copy replaces it, so callers must go on
// with the result alone. Null passes through, and a failed conversion also gives null.
SDL_Surface *ToArgb(SDL_Surface *surface)
{
	if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
		return surface;
	SDL_Surface *converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(surface);
	return converted;
}

// The pitch counts bytes and may be larger than width * 4, so the step is made on bytes before the
// cast.
std::uint32_t *Row(SDL_Surface &surface, int y)
{
	return reinterpret_cast<std::uint32_t *>(static_cast<std::uint8_t *>(surface.pixels) + y * surface.pitch);
}

} // namespace

SDL_Surface *ImageLoader::Load(const std::filesystem::path &file, float scale, std::string &error)
{
	SDL_RWops *stream = SDL_RWFromFile(file.string().c_str(), "rb");
	if (!stream)
	{
		error = SDL_GetError();
		return nullptr;
	}
	SDL_Surface *surface = nullptr;
	if (IsSvg(file))
	{
		// The first pass learns the picture's own size; the second draws it at the scale asked.
		SDL_Surface *own = IMG_LoadSVG_RW(stream);
		if (own && scale != 1.0f)
		{
			// Rounded to the nearest pixel but never below 1: 101 at scale 1.5 becomes 152, and 10
			// at 0.01 becomes 1 rather than 0.
			const int width = std::max(1, static_cast<int>(std::lround(own->w * scale)));
			const int height = std::max(1, static_cast<int>(std::lround(own->h * scale)));
			SDL_FreeSurface(own);
			// The first pass has read the stream, so it must go back to the start before the
			// second.
			SDL_RWseek(stream, 0, RW_SEEK_SET);
			own = IMG_LoadSizedSVG_RW(stream, width, height);
		}
		surface = own;
	}
	else
		surface = IMG_Load_RW(stream, 0);
	SDL_RWclose(stream);
	surface = ToArgb(surface);
	if (!surface)
	{
		error = IMG_GetError();
		return nullptr;
	}
	SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
	BleedEdges(*surface);
	return surface;
}

// Bilinear filtering mixes in the colour of fully clear neighbours, and black ones would leave a
// dark fringe. Each pass gives empty pixels the mean colour of their filled neighbours, reading
// source and writing result so that colour moves just one pixel per pass.
void ImageLoader::BleedEdges(SDL_Surface &surface)
{
	// Two pixels reach as far as bilinear filtering looks.
	const int width = surface.w, height = surface.h;
	std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * height);
	SDL_LockSurface(&surface);
	for (int y = 0; y < height; ++y)
		std::copy_n(Row(surface, y), width, source.begin() + static_cast<std::ptrdiff_t>(y) * width);
	std::vector<std::uint32_t> result = source;
	for (int pass = 0; pass < 2; ++pass)
	{
		bool changed = false;
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
			{
				const std::uint32_t pixel = source[static_cast<std::size_t>(y) * width + x];
				// Only pixels that are zero in all four channels are filled; a clear pixel with a
				// colour of its own keeps it and passes it on.
				if ((pixel >> 24) != 0 || (pixel & 0xFFFFFF) != 0)
					continue;
				int r = 0, g = 0, b = 0, count = 0;
				for (int dy = -1; dy <= 1; ++dy)
					for (int dx = -1; dx <= 1; ++dx)
					{
						const int nx = x + dx, ny = y + dy;
						if (nx < 0 || ny < 0 || nx >= width || ny >= height)
							continue;
						const std::uint32_t n = source[static_cast<std::size_t>(ny) * width + nx];
						if ((n >> 24) == 0 && (n & 0xFFFFFF) == 0)
							continue;
						r += (n >> 16) & 0xFF;
						g += (n >> 8) & 0xFF;
						b += n & 0xFF;
						++count;
					}
				if (count == 0)
					continue;
				// Still fully transparent; a colour of 0x000001 at least marks it as reached.
				std::uint32_t colour = (static_cast<std::uint32_t>(r / count) << 16) |
					(static_cast<std::uint32_t>(g / count) << 8) | static_cast<std::uint32_t>(b / count);
				result[static_cast<std::size_t>(y) * width + x] = colour ? colour : 1;
				changed = true;
			}
		if (!changed)
			break;
		source = result;
	}
	for (int y = 0; y < height; ++y)
		std::copy_n(result.begin() + static_cast<std::ptrdiff_t>(y) * width, width, Row(surface, y));
	SDL_UnlockSurface(&surface);
}

// Returns a new surface that the caller has to free, or null if it cannot be made. Odd sizes round
// up.
SDL_Surface *ImageLoader::HalfSize(SDL_Surface &surface)
{
	const int width = std::max(1, (surface.w + 1) / 2), height = std::max(1, (surface.h + 1) / 2);
	SDL_Surface *half = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
	if (!half)
		return nullptr;
	SDL_SetSurfaceBlendMode(half, SDL_BLENDMODE_BLEND);
	SDL_LockSurface(&surface);
	for (int y = 0; y < height; ++y)
	{
		std::uint32_t *out = Row(*half, y);
		for (int x = 0; x < width; ++x)
		{
			// Colour weighted by alpha so clear pixels do not darken the edge; a block with no
			// alpha at all keeps its plain mean colour for the edge bleed.
			std::uint32_t a = 0, r = 0, g = 0, b = 0, pr = 0, pg = 0, pb = 0, n = 0;
			for (int dy = 0; dy < 2; ++dy)
				for (int dx = 0; dx < 2; ++dx)
				{
					// Clamping repeats the last column or row: a width of 5 gives 3, and the third
					// pixel reads column 4 twice.
					const int sx = std::min(2 * x + dx, surface.w - 1), sy = std::min(2 * y + dy, surface.h - 1);
					const std::uint32_t p = Row(surface, sy)[sx];
					const std::uint32_t pa = p >> 24;
					a += pa;
					r += ((p >> 16) & 0xFF) * pa;
					g += ((p >> 8) & 0xFF) * pa;
					b += (p & 0xFF) * pa;
					pr += (p >> 16) & 0xFF;
					pg += (p >> 8) & 0xFF;
					pb += p & 0xFF;
					++n;
				}
			std::uint32_t colour;
			// One opaque pixel with red 255 beside three clear black ones keeps red at 255 * 255 /
			// 255 = 255, while its alpha becomes 255 / 4 = 63.
			if (a > 0)
				colour = ((r / a) << 16) | ((g / a) << 8) | (b / a);
			else
				colour = ((pr / n) << 16) | ((pg / n) << 8) | (pb / n);
			out[x] = ((a / n) << 24) | colour;
		}
	}
	SDL_UnlockSurface(&surface);
	return half;
}

// Alpha stays, so the shape and its soft edges survive in plain white.
void ImageLoader::MakeSilhouette(SDL_Surface &surface)
{
	SDL_LockSurface(&surface);
	for (int y = 0; y < surface.h; ++y)
	{
		std::uint32_t *row = Row(surface, y);
		for (int x = 0; x < surface.w; ++x)
			row[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
	}
	SDL_UnlockSurface(&surface);
}

void ImageLoader::MakeGreyscale(SDL_Surface &surface)
{
	SDL_LockSurface(&surface);
	for (int y = 0; y < surface.h; ++y)
	{
		std::uint32_t *row = Row(surface, y);
		for (int x = 0; x < surface.w; ++x)
		{
			const std::uint32_t p = row[x];
			// The weights add up to 256, so the shift brings the sum back to 0 to 255: white stays
			// 255 and pure green gives 38250 >> 8 = 149.
			const std::uint32_t grey = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
			row[x] = (p & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
		}
	}
	SDL_UnlockSurface(&surface);
}

} // namespace Engine
