#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

namespace Engine {

// Stretched copies of texture parts for SDL's software renderer. A scaled copy that reaches past
// the edge of the target is stretched there whole into a temporary surface of its full size and
// then blended: a full-screen layer drawn a little larger than the screen pays for the stretch
// every frame. Here the stretch is made once (by the same renderer, into a texture of the same
// format, so the pixels are the same) and only the blend is paid. Only parts drawn at the same
// size in two frames in a row are kept, within a byte budget; what a frame did not draw goes.
class StretchCache
{
public:
	// A full-screen layer at 1920 x 1080 drawn a little larger is about 11 MiB.
	static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{12} << 20;

	explicit StretchCache(SDL_Renderer *renderer, std::size_t budgetBytes = DEFAULT_BUDGET_BYTES);
	~StretchCache();
	StretchCache(const StretchCache &) = delete;
	StretchCache &operator=(const StretchCache &) = delete;

	// Whether the software renderer would stretch this copy through a temporary (its whole
	// rectangle not inside the current target's output); dest in viewport pixels.
	bool Wanted(const SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest) const;
	// Notes the copy for this frame and makes its stretch when the last frame drew it too (the
	// renderer's target, viewport and clip are put back). Call before drawing starts.
	void Prepare(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest);
	// The stretch made for the copy, or null.
	SDL_Texture *Find(SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest) const;
	// Starts a frame: everything goes when the texture epoch moved (a texture made since may sit
	// where a freed one was, with other pixels under the same pointer).
	void BeginFrame(std::uint64_t textureEpoch);
	// Ends a frame: frees what it did not draw.
	void EndFrame();
	void Clear();

	std::size_t Bytes() const { return bytes; }

private:
	using Key = std::tuple<const SDL_Texture *, int, int, int, int, int, int>;
	struct Entry
	{
		SDL_Texture *stretched = nullptr;
		std::uint64_t lastUsed = 0;
		std::size_t bytes = 0;
	};
	static Key MakeKey(const SDL_Texture *texture, const SDL_Rect &source, const SDL_FRect &dest);

	SDL_Renderer *renderer;
	std::size_t budget;
	std::size_t bytes = 0;
	std::uint64_t frame = 1;
	std::uint64_t epoch = 0;
	std::map<Key, Entry> entries;
};

} // namespace Engine
