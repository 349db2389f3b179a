/*
 * Keeps ready-scaled textures for copies that reach past the edge of the output. Between
 * BeginFrame and EndFrame, Prepare notes a copy that Wanted picked out and scales it once it has
 * been seen before, and Find hands the result to the drawing code. The frame counter decides what
 * stays: an entry lives on only if Prepare is called for it in every frame.
 */
#include "engine/sdl/StretchCache.h"

namespace Engine {

namespace {

// The whole pixels the software renderer draws a float rectangle on (it truncates each value).
SDL_Rect Truncated(const SDL_FRect &rect)
{
	return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
}

} // namespace

StretchCache::StretchCache(SDL_Renderer *renderer, std::size_t budgetBytes) : renderer(renderer), budget(budgetBytes) {}

StretchCache::~StretchCache()
{
	// The renderer must still exist here, as destroying an SDL renderer frees its textures too.
	Clear();
}

void StretchCache::Clear()
{
	for (auto &[key, entry] : entries)
		if (entry.stretched)
			SDL_DestroyTexture(entry.stretched);
	entries.clear();
	bytes = 0;
}

StretchCache::Key StretchCache::MakeKey(const SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest)
{
	const SDL_Rect size = Truncated(dest);
	return {texture, source.x, source.y, source.w, source.h, size.w, size.h};
}

bool StretchCache::Wanted(const SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest) const
{
	const SDL_Rect rect = Truncated(dest);
	if (!texture || rect.w <= 0 || rect.h <= 0 || (rect.w == source.w && rect.h == source.h))
		return false;
	SDL_Rect viewport;
	SDL_RenderGetViewport(renderer, &viewport);
	int width = 0, height = 0;
	if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
		return false;
	// dest counts from the viewport's corner but the output size from the target's, so the offset
	// is added first. On an 800 x 600 output, a copy at -4, -3 of 808 x 606 is wanted; one at 0, 0
	// of 800 x 600 is not.
	const int x = rect.x + viewport.x, y = rect.y + viewport.y;
	return x < 0 || y < 0 || x + rect.w > width || y + rect.h > height;
}

void StretchCache::Prepare(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest)
{
	const Key key = MakeKey(texture, source, dest);
	const auto found = entries.find(key);
	if (found == entries.end())
	{
		// Seen once: stretched when drawn again at this size.
		entries[key].lastUsed = frame;
		return;
	}
	Entry &entry = found->second;
	// True for an entry last noted in frame 7 when this is frame 8, and also for a second draw
	// within the same frame.
	const bool drawnBefore = entry.lastUsed + 1 >= frame;
	entry.lastUsed = frame;
	if (entry.stretched || !drawnBefore)
		return;
	const SDL_Rect size = Truncated(dest);
	// Counted at 4 bytes a pixel: 1936 x 1089 needs 8433216 bytes, so the default budget holds one
	// such stretch but not two.
	const std::size_t needed = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4;
	Uint32 format = 0;
	if (bytes + needed > budget || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0)
		return;
	SDL_Texture *stretched = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
	if (!stretched)
		return;
	// As the renderer's own temporary: the part alone, no blending, no tint, the texture's filter.
	SDL_Texture *target = SDL_GetRenderTarget(renderer);
	SDL_Rect viewport;
	SDL_RenderGetViewport(renderer, &viewport);
	if (SDL_SetRenderTarget(renderer, stretched) == 0)
	{
		// These settings stay on the source texture afterwards, so a later draw has to set its
		// own.
		SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
		SDL_SetTextureColorMod(texture, 255, 255, 255);
		SDL_SetTextureAlphaMod(texture, 255);
		if (SDL_RenderCopy(renderer, texture, &source, nullptr) == 0)
		{
			entry.stretched = stretched;
			entry.bytes = needed;
			bytes += needed;
			// The entry owns the texture now; if still set below, the stretch failed and is
			// destroyed.
			stretched = nullptr;
		}
	}
	SDL_SetRenderTarget(renderer, target);
	SDL_RenderSetViewport(renderer, &viewport);
	if (stretched)
		SDL_DestroyTexture(stretched);
}

SDL_Texture *StretchCache::Find(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest) const
{
	const auto found = entries.find(MakeKey(texture, source, dest));
	return found == entries.end() ? nullptr : found->second.stretched;
}

void StretchCache::BeginFrame(std::uint64_t textureEpoch)
{
	if (textureEpoch != epoch)
		Clear();
	epoch = textureEpoch;
}

void StretchCache::EndFrame()
{
	// An entry noted in frame 5 survives the end of frame 5 and goes at the end of frame 6 unless
	// Prepare noted it again. Find does not renew it.
	for (auto it = entries.begin(); it != entries.end();)
		if (it->second.lastUsed < frame)
		{
			if (it->second.stretched)
			{
				SDL_DestroyTexture(it->second.stretched);
				bytes -= it->second.bytes;
			}
			it = entries.erase(it);
		}
		else
			++it;
	++frame;
}

} // namespace Engine
