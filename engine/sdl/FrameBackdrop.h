#pragma once

#include "engine/sdl/StretchCache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class RenderQueue;

// Keeps the bottom of the picture that stays the same from frame to frame (a battle's or a map's
// background, the panels under a pulsing button) as one frame-sized texture, so a renderer that
// blends every pixel on the processor (SDL's software one) draws only what changed on top of a
// plain copy. The kept part is the run of first commands that drew the same in the last two
// frames; it grows while more of them stay the same and is dropped at the first one that changes,
// when the target's size changes, or when the texture epoch moves (a texture made since may sit
// where a freed one was, with other pixels under the same pointer).
class FrameBackdrop
{
public:
	// pixelFormat: the window surface's, so blending into the kept picture gives the same pixels
	// as blending into the window.
	FrameBackdrop(SDL_Renderer *renderer, std::uint32_t pixelFormat);
	~FrameBackdrop();
	FrameBackdrop(const FrameBackdrop &) = delete;
	FrameBackdrop &operator=(const FrameBackdrop &) = delete;

	// Draws the queue into the renderer's current viewport (the window's target).
	void Submit(const RenderQueue &queue, std::uint64_t textureEpoch);
	// Forgets the kept picture and stretches (their textures too: the device may have lost them).
	void Clear();

	// Commands drawn from the kept picture in the last Submit.
	std::size_t KeptCommands() const { return kept; }
	const StretchCache &Stretches() const { return stretches; }

private:
	SDL_Renderer *renderer;
	std::uint32_t format;
	SDL_Texture *texture = nullptr;
	int width = 0, height = 0;
	std::size_t kept = 0; // commands already in the texture
	std::uint64_t keptEpoch = 0;
	std::vector<std::uint64_t> current, previous;
	StretchCache stretches;
};

} // namespace Engine
