#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// Rasterises an SVG document to a square PNG with SDL2_image (its nanosvg, the same renderer the
// window uses for SVG sprites), for sprites the engine loads as images.
class IconRaster
{
public:
	// PNG bytes, or empty with a reason in error.
	static std::string Png(std::string_view svg, int size, std::string &error);
	// PNG bytes of a picture given as rows of RGBA bytes, top row first.
	static std::string PngFromRgba(const std::vector<std::uint8_t> &rgba, int width, int height, std::string &error);
};

} // namespace Rivo::Tools
