#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Engine {

// Reads the image files sprites are cut from, for drawing: PNG through SDL_image, SVG rasterised
// by SDL_image at any scale of its own size (so an icon stays sharp however large it is drawn).
// Every surface it returns is 32-bit ARGB with straight alpha, owned by the caller.
class ImageLoader
{
public:
	// scale multiplies an SVG's own width and height (PNG files ignore it). Null on failure, with
	// error saying why.
	static SDL_Surface *Load(const std::filesystem::path &file, float scale, std::string &error);
	// Gives fully transparent pixels the colour of their visible neighbours, so filtering at the
	// edge of a shape blends with its own colour instead of a dark fringe.
	static void BleedEdges(SDL_Surface &surface);
	// A copy at half the size (rounded up), each pixel the alpha-weighted mean of its 2x2 block.
	static SDL_Surface *HalfSize(SDL_Surface &surface);
	// In place: every pixel white with its own alpha (outlines and glows are drawn from it).
	static void MakeSilhouette(SDL_Surface &surface);
	// In place: every pixel's colour replaced by its luminance.
	static void MakeGreyscale(SDL_Surface &surface);
};

} // namespace Engine
