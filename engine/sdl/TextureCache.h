#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// The textures of one SDL renderer, made from image resources on first use. Each image has
// levels a quarter octave apart: level 0 is the file's own size, each level above it about 16 %
// smaller (so a sprite drawn small is not sampled from far too many pixels), and an SVG also has
// levels below 0, drawn up to four times its size, for sprites drawn large; an SVG level is drawn
// afresh at its size, a PNG level filtered down from the file. Variants serve the material
// effects: a white silhouette (outlines, flashes) and a greyscale copy.
class TextureCache
{
public:
	enum class Variant
	{
		Normal,
		Silhouette,
		Greyscale,
	};

	struct View
	{
		SDL_Texture *texture = nullptr;
		int textureWidth = 0; // the texture's size in pixels
		int textureHeight = 0;
		int width = 0;        // the image's own size, in pixels
		int height = 0;
	};

	explicit TextureCache(SDL_Renderer *renderer);
	~TextureCache();
	TextureCache(const TextureCache &) = delete;
	TextureCache &operator=(const TextureCache &) = delete;

	// The texture for a resource path at the level that suits texelsPerPixel (image pixels that
	// fall on one target pixel). No texture when there is no such image (a broken file is
	// reported once).
	View Get(std::string_view path, float texelsPerPixel, Variant variant = Variant::Normal);
	// Whether the path names a readable image file.
	bool Exists(std::string_view path);
	// The image's own size, or 0 x 0 when it cannot be read.
	View Size(std::string_view path);
	// Frees every texture (the renderer is going away, or resources changed).
	void Clear();

	std::size_t TextureCount() const;
	// Counts every texture made, so a frame can tell its pictures may have changed.
	std::uint64_t CreatedCount() const { return createdTextures; }

private:
	struct Image
	{
		std::string file;
		bool svg = false;
		bool failed = false;
		int width = 0, height = 0;
		struct Level
		{
			SDL_Texture *texture = nullptr;
			int width = 0, height = 0;
		};
		std::map<std::pair<int, int>, Level> levels; // (variant, level)
	};

	Image &Find(std::string_view path);
	Image::Level MakeLevel(Image &image, int level, Variant variant);

	SDL_Renderer *renderer;
	std::unordered_map<std::string, Image> images;
	std::uint32_t resourceGeneration = 0;
	std::uint64_t createdTextures = 0;
};

} // namespace Engine
