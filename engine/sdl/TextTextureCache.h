#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class FontLibrary;
struct FontFace;

// Drawn stretches of text for one SDL renderer: each (face, pixel size, text) is drawn once by
// SDL_ttf, in white so any colour can tint it, and kept as a texture while it is used. Text
// nobody drew for a while is dropped, so changing numbers do not pile up.
class TextTextureCache
{
public:
	struct Entry
	{
		SDL_Texture *texture = nullptr;
		int width = 0;        // texture size in pixels
		int height = 0;
		float originX = 0.0f; // where the pen starts inside the texture (a glyph may reach left of it)
		float ascent = 0.0f;  // from the texture's top to the baseline
		std::uint64_t lastUsed = 0;
	};

	TextTextureCache(SDL_Renderer *renderer, FontLibrary &fonts);
	~TextTextureCache();
	TextTextureCache(const TextTextureCache &) = delete;
	TextTextureCache &operator=(const TextTextureCache &) = delete;

	// Null when the text is empty or cannot be drawn.
	const Entry *Get(const FontFace &face, int pixelSize, std::string_view text);
	// Ends a frame: drops what was not used in the last few seconds of frames.
	void EndFrame();
	void Clear();
	std::size_t Size() const { return entries.size(); }
	// Counts every texture made, so a frame can tell its pictures may have changed.
	std::uint64_t CreatedCount() const { return created; }

private:
	SDL_Renderer *renderer;
	FontLibrary &fonts;
	std::unordered_map<std::string, Entry> entries;
	std::uint64_t frame = 1;
	std::uint64_t created = 0;
	std::string key; // reused
};

} // namespace Engine
