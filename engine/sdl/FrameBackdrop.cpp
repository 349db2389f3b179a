/*
 * Compares the hashes of this frame's commands with those of the last frame and keeps the equal
 * leading run in a texture. Submit adds newly steady commands to that texture, copies it to the
 * window and draws the remaining commands on top. If the texture cannot be made, kept stays 0 and
 * the whole queue is drawn directly.
 */
#include "engine/sdl/FrameBackdrop.h"

#include "engine/sdl/RenderQueue.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

FrameBackdrop::FrameBackdrop(SDL_Renderer *renderer, std::uint32_t pixelFormat)
	: renderer(renderer), format(pixelFormat), stretches(renderer)
{
}

FrameBackdrop::~FrameBackdrop()
{
	Clear();
}

void FrameBackdrop::Clear()
{
	if (texture)
		SDL_DestroyTexture(texture);
	texture = nullptr;
	width = height = 0;
	kept = 0;
	previous.clear();
	stretches.Clear();
}

void FrameBackdrop::Submit(const RenderQueue &queue, std::uint64_t textureEpoch)
{
	queue.CommandHashes(current);
	stretches.BeginFrame(textureEpoch);
	const auto [same, unused] = std::mismatch(current.begin(), current.end(), previous.begin(), previous.end());
	const auto stable = static_cast<std::size_t>(same - current.begin());
	SDL_Rect viewport;
	SDL_RenderGetViewport(renderer, &viewport);
	if (viewport.w != width || viewport.h != height)
	{
		Clear();
		width = viewport.w;
		height = viewport.h;
	}
	// With three commands kept and hashes A B C D followed by A B X D, stable is 2, so kept falls
	// to 0 and the first two are redrawn from black below.
	if (stable < kept || textureEpoch != keptEpoch)
		kept = 0;
	if (stable > kept && !texture && width > 0 && height > 0)
	{
		texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
		if (texture)
			SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
	}
	if (stable > kept && texture && SDL_SetRenderTarget(renderer, texture) == 0)
	{
		// Draws the newly steady commands over what is kept, from the window's cleared black.
		if (kept == 0)
		{
			SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
			SDL_RenderClear(renderer);
		}
		queue.Submit(renderer, kept, stable, &stretches);
		SDL_SetRenderTarget(renderer, nullptr);
		SDL_RenderSetViewport(renderer, &viewport);
		kept = stable;
		keptEpoch = textureEpoch;
	}
	if (kept > 0)
		SDL_RenderCopy(renderer, texture, nullptr, nullptr);
	queue.Submit(renderer, kept, current.size(), &stretches);
	stretches.EndFrame();
	previous.swap(current);
}

} // namespace Engine
