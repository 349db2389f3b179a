#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class World;

// Draws frames of the current world into an off-screen picture and writes them as PNG files,
// with no window and no display: the SDL software renderer on a plain surface. While it lives,
// text is laid out with the real fonts' metrics (so what is drawn matches the layout); make it
// before building the scene to picture. The picture has the current world's screen size.
//     Engine::Screenshot shot;
//     app.Boot("Demo");
//     app.Step(2);
//     shot.Save(Engine::Screenshot::Folder() / "demo.png");
class Screenshot
{
public:
	// smooth: turned pictures are filtered (the look of a window); false draws them faster and
	// rougher (benchmarks of software drawing).
	explicit Screenshot(bool smooth = true);
	~Screenshot();
	Screenshot(const Screenshot &) = delete;
	Screenshot &operator=(const Screenshot &) = delete;

	// Draws the current world and writes the PNG (making its folder); false, with a logged error,
	// when that fails.
	bool Save(const std::filesystem::path &file);
	// Draws the current world and returns its pixels, 0xAARRGGBB, top row first.
	std::vector<std::uint32_t> Capture(int &width, int &height);
	// Draws the current world off screen, keeping the picture for the next Save or Capture
	// (benchmarks). rasterize false stops once the frame's drawing is worked out, before the
	// pixels are filled (the part a graphics card does for a window).
	bool Draw(bool rasterize = true);

	// What the picture cache has done since this was made (benchmarks: decoding inside measured
	// frames shows as made textures).
	struct TextureStats
	{
		std::uint64_t made = 0, decoded = 0, evicted = 0, texts = 0;
		std::size_t live = 0, bytes = 0;
		std::size_t commands = 0, vertices = 0; // the last frame's drawing list
	};
	TextureStats Textures() const;

	// Where tests put their pictures: $RIVO_SCREENSHOT_DIR, else build/screenshots.
	static std::filesystem::path Folder();
	// One picture of a world at a size: the size is reported to the world's screen and one frame
	// is stepped first, so layouts follow the size and the real fonts. Call it between frames.
	static bool Take(World &world, const std::filesystem::path &file, int width, int height);

private:
	struct Target;

	std::unique_ptr<Target> target;
};

} // namespace Engine
