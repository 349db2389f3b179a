#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// The textures of one SDL renderer, made from image resources on first use. Each image has
// levels a quarter octave apart: level 0 is the file's own size, each level above it about 16 %
// smaller (so a sprite drawn small is not sampled from far too many pixels), and an SVG also has
// levels below 0, drawn up to four times its size, for sprites drawn large; an SVG level is drawn
// afresh at its size, a PNG level filtered down from the file. Variants serve the material
// effects: a white silhouette (outlines, flashes) and a greyscale copy.
// Textures are kept within a byte budget: past it, the levels drawn longest ago go first (never
// one drawn in the current frame, which the frame being built may still use) and are made again
// when next drawn.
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

	// The busiest battle draws about 15 MiB of pictures at 1920 x 1080; past this the least
	// recently drawn go.
	static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{64} << 20;

	explicit TextureCache(SDL_Renderer *renderer, std::size_t budgetBytes = DEFAULT_BUDGET_BYTES);
	~TextureCache();
	TextureCache(const TextureCache &) = delete;
	TextureCache &operator=(const TextureCache &) = delete;

	// The texture for a resource path at the level that suits texelsPerPixel (image pixels that
	// fall on one target pixel). No texture when there is no such image (a broken file is
	// reported once). octaves: for pictures whose drawn size keeps changing (particles): only
	// whole-octave levels, and making one makes every smaller octave from the same decoding, so
	// a picture that shrinks as it lives never decodes its file again.
	View Get(std::string_view path, float texelsPerPixel, Variant variant = Variant::Normal, bool octaves = false);
	// Whether the path names a readable image file.
	bool Exists(std::string_view path);
	// The image's own size, or 0 x 0 when it cannot be read.
	View Size(std::string_view path);
	// Ends a frame: textures got after it count as the next frame's.
	void EndFrame() { ++frame; }
	// Frees every texture (the renderer is going away, or resources changed).
	void Clear();

	// 0 keeps everything. Lowering it frees what lies over it at the next frame's first new texture.
	void SetBudget(std::size_t bytes) { budgetBytes = bytes; }
	std::size_t Budget() const { return budgetBytes; }
	// Bytes of pixels the live textures hold (4 a pixel).
	std::size_t Bytes() const { return liveBytes; }
	std::size_t TextureCount() const { return liveTextures; }
	// Counts every texture made, so a frame can tell its pictures may have changed.
	std::uint64_t CreatedCount() const { return createdTextures; }
	// Counts every image file read and decoded (one per texture made).
	std::uint64_t DecodedCount() const { return decodedFiles; }
	// Counts textures freed to stay within the budget.
	std::uint64_t EvictedCount() const { return evictedTextures; }

private:
	struct Level
	{
		SDL_Texture *texture = nullptr;
		int width = 0, height = 0;
		std::uint64_t lastUsed = 0;
	};
	struct Image
	{
		std::string file;
		bool svg = false;
		bool failed = false;
		int width = 0, height = 0;
		int minLevel = 0, maxLevel = 0; // the levels this image can have
		// Every (variant, level) in variant-major order; a level not made has no texture.
		std::vector<Level> levels;
		Level &At(Variant variant, int level)
		{
			return levels[static_cast<std::size_t>(static_cast<int>(variant) * (maxLevel - minLevel + 1) + level - minLevel)];
		}
	};
	struct PathHash
	{
		using is_transparent = void;
		std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
	};

	Image &Find(std::string_view path);
	// Makes the level (and with smallerOctaves each octave below it not made yet); false when
	// the image cannot be read or the texture made.
	bool Make(Image &image, int level, Variant variant, bool smallerOctaves);
	void Free(Level &level);
	// Frees the least recently drawn levels until the live bytes are under the budget.
	void Trim();

	SDL_Renderer *renderer;
	std::unordered_map<std::string, Image, PathHash, std::equal_to<>> images;
	// The image looked up last: a sprite asks several times per quad, particles once per particle.
	Image *lastImage = nullptr;
	std::string lastPath;
	std::uint32_t resourceGeneration = 0;
	std::size_t budgetBytes;
	std::size_t liveBytes = 0;
	std::size_t liveTextures = 0;
	std::uint64_t frame = 1;
	std::uint64_t createdTextures = 0;
	std::uint64_t decodedFiles = 0;
	std::uint64_t evictedTextures = 0;
};

} // namespace Engine
