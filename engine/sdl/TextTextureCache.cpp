/*
 * Turns strings into textures and reuses them while they keep being drawn. Get looks a string up
 * by font file, style, size and text, and on a miss renders it and works out where its pen origin
 * and baseline lie. EndFrame advances the frame counter that Get stamps on entries and now and
 * then frees the stale ones, so a pointer from Get should not be kept past it.
 */
#include "engine/sdl/TextTextureCache.h"

#include "engine/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine {

namespace {

// Checked on every 60th frame only: a text last used in frame 10 is 290 frames old at 300 and
// stays, then 350 old at 360 and goes.
constexpr std::uint64_t KEEP_FRAMES = 300;

} // namespace

TextTextureCache::TextTextureCache(SDL_Renderer *renderer, FontLibrary &fonts) : renderer(renderer), fonts(fonts) {}

TextTextureCache::~TextTextureCache()
{
	Clear();
}

void TextTextureCache::Clear()
{
	for (auto &[text, entry] : entries)
		SDL_DestroyTexture(entry.texture);
	entries.clear();
}

const TextTextureCache::Entry *TextTextureCache::Get(const FontFace &face, int pixelSize, std::string_view text)
{
	if (text.empty())
		return nullptr;
	// The zero bytes keep the parts apart: without them size 1 with text "23" and size 12 with
	// text "3" would give the same key.
	key.clear();
	key.append(face.file).append(1, '\0').append(std::to_string(face.syntheticStyle)).append(1, '\0');
	key.append(std::to_string(pixelSize)).append(1, '\0').append(text);
	if (auto found = entries.find(key); found != entries.end())
	{
		found->second.lastUsed = frame;
		return found->second.texture ? &found->second : nullptr;
	}
	// Stored before the steps that can fail, so a text that cannot be rendered answers null from
	// the map next time instead of being tried again.
	Entry &entry = entries[key];
	entry.lastUsed = frame;
	TTF_Font *font = fonts.Open(face, pixelSize);
	if (!font)
		return nullptr;
	// A string_view need not end in a zero byte, which SDL_ttf relies on.
	const std::string owned(text);
	// Colour is not part of the key; white pixels can be tinted to any colour when drawn.
	SDL_Surface *surface = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
	if (!surface)
		return nullptr;
	entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
	entry.width = surface->w;
	entry.height = surface->h;
	SDL_FreeSurface(surface);
	if (!entry.texture)
		return nullptr;
	SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
	SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
	++created;
	// SDL_ttf starts the pen right of a first glyph that reaches left of it.
	Uint32 first = 0;
	const unsigned char lead = static_cast<unsigned char>(owned[0]);
	if (lead < 0x80)
		first = lead;
	else
	{
		int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
		// Keeps the payload bits of the UTF-8 lead byte. For C3 A9 the length is 2 and the mask
		// 0x1F, leaving 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
		first = lead & (0xFF >> (length + 1));
		for (int i = 1; i < length && i < static_cast<int>(owned.size()); ++i)
			first = (first << 6) | (static_cast<unsigned char>(owned[static_cast<std::size_t>(i)]) & 0x3F);
	}
	int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
	// A minX of -2 gives an originX of 2, the pen's distance from the texture's left edge.
	if (TTF_GlyphMetrics32(font, first, &minX, &maxX, &minY, &maxY, &advance) == 0 && minX < 0)
		entry.originX = static_cast<float>(-minX);
	entry.ascent = static_cast<float>(TTF_FontAscent(font));
	return &entry;
}

void TextTextureCache::EndFrame()
{
	++frame;
	if (frame % 60 != 0)
		return;
	for (auto it = entries.begin(); it != entries.end();)
	{
		if (frame - it->second.lastUsed > KEEP_FRAMES)
		{
			SDL_DestroyTexture(it->second.texture);
			it = entries.erase(it);
		}
		else
			++it;
	}
}

} // namespace Engine
