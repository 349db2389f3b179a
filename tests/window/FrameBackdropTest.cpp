#include "engine/sdl/FrameBackdrop.h"
#include "engine/sdl/RenderQueue.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Engine::DrawBlend;
using Engine::FrameBackdrop;
using Engine::RenderQueue;

namespace {

// Frames drawn through the kept backdrop must match the same frames drawn whole, whatever
// changes between them.
class FrameBackdropTest : public testing::Test
{
protected:
	static constexpr int SIZE = 48;

	void SetUp() override
	{
		ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
		target = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
		ASSERT_NE(target, nullptr);
		renderer = SDL_CreateSoftwareRenderer(target);
		ASSERT_NE(renderer, nullptr) << SDL_GetError();
		ground = MakeTexture(8, 0x80);
		sprite = MakeTexture(5, 0xC0);
	}
	void TearDown() override
	{
		for (SDL_Texture *texture : {ground, sprite})
			if (texture)
				SDL_DestroyTexture(texture);
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (target)
			SDL_FreeSurface(target);
	}

	// A see-through gradient, so scaled blending depends on every pixel.
	static std::vector<std::uint32_t> Gradient(int side, std::uint8_t alpha, std::uint8_t shift = 0)
	{
		std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side));
		for (int y = 0; y < side; ++y)
			for (int x = 0; x < side; ++x)
				pixels[static_cast<std::size_t>(y * side + x)] = (std::uint32_t{alpha} << 24) |
					(std::uint32_t(x * 30 + shift) & 0xFF) << 16 | (std::uint32_t(y * 30) & 0xFF) << 8 | 0x40;
		return pixels;
	}
	SDL_Texture *MakeTexture(int side, std::uint8_t alpha)
	{
		SDL_Texture *texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
		SDL_UpdateTexture(texture, nullptr, Gradient(side, alpha).data(), side * 4);
		SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
		return texture;
	}

	// A flat ground, a scaled see-through layer (tinted by groundTint), a moving sprite and a triangle.
	RenderQueue Frame(SDL_Color groundTint, float spriteX) const
	{
		RenderQueue queue;
		queue.Fill({0, 0, SIZE, SIZE}, {20, 30, 40, 255});
		const SDL_FPoint layer[4] = {{-4, -4}, {SIZE + 4, -4}, {SIZE + 4, SIZE + 4}, {-4, SIZE + 4}};
		queue.Quad(ground, {0, 0, 8, 8}, 8, 8, layer, groundTint);
		queue.Fill({4, 30, 20, 10}, {200, 10, 10, 100}, DrawBlend::Add);
		const SDL_FPoint at[4] = {{spriteX, 10}, {spriteX + 17, 10}, {spriteX + 17, 27}, {spriteX, 27}};
		queue.Quad(sprite, {0, 0, 5, 5}, 5, 5, at, {255, 255, 255, 200});
		const SDL_Vertex triangle[3] = {{{30, 40}, {250, 250, 0, 180}, {0, 0}}, {{46, 44}, {0, 250, 250, 180}, {0, 0}},
			{{36, 47}, {250, 0, 250, 180}, {0, 0}}};
		const int order[3] = {0, 1, 2};
		queue.Triangles(nullptr, triangle, 3, order, 3);
		return queue;
	}

	std::vector<std::uint8_t> Pixels() const
	{
		const auto *bytes = static_cast<const std::uint8_t *>(target->pixels);
		return {bytes, bytes + static_cast<std::ptrdiff_t>(target->pitch) * target->h};
	}

	// Draws the frame whole, then through the backdrop; both pictures must be the same.
	void ExpectSame(FrameBackdrop &backdrop, const RenderQueue &queue, std::uint64_t epoch, const char *what)
	{
		SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
		SDL_RenderClear(renderer);
		queue.Submit(renderer);
		const std::vector<std::uint8_t> whole = Pixels();
		SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
		SDL_RenderClear(renderer);
		backdrop.Submit(queue, epoch);
		EXPECT_TRUE(Pixels() == whole) << what;
	}

	SDL_Surface *target = nullptr;
	SDL_Renderer *renderer = nullptr;
	SDL_Texture *ground = nullptr;
	SDL_Texture *sprite = nullptr;
};

TEST_F(FrameBackdropTest, KeptBottomFollowsEveryChangeUnderIt)
{
	FrameBackdrop backdrop(renderer, SDL_PIXELFORMAT_ARGB8888);
	const SDL_Color plain{255, 255, 255, 255}, tinted{255, 120, 60, 90};

	struct Step
	{
		SDL_Color ground;
		float spriteX;
		std::size_t kept; // commands drawn from the kept picture
		const char *what;
	};
	const Step steps[] = {
		{plain, 6, 0, "first frame"},
		// The sprite moves: what lies under it is kept and drawn as one copy.
		{plain, 9, 3, "sprite moved"},
		{plain, 12, 3, "sprite moved again"},
		{plain, 12, 5, "nothing moved: all kept"},
		// A layer under the kept part changes: only the flat ground below it stays kept.
		{tinted, 12, 1, "ground tinted"},
		{tinted, 12, 5, "tinted, still"},
	};
	for (const Step &step : steps)
	{
		ExpectSame(backdrop, Frame(step.ground, step.spriteX), 1, step.what);
		EXPECT_EQ(backdrop.KeptCommands(), step.kept) << step.what;
	}
	// The layer reaching past the edges is drawn from its kept stretch (tinted as each frame says).
	EXPECT_EQ(backdrop.Stretches().Bytes(), std::size_t{56 * 56 * 4});

	// Other pixels under the same pointer (a freed texture's address reused): the epoch moves.
	SDL_UpdateTexture(ground, nullptr, Gradient(8, 0x80, 90).data(), 8 * 4);
	ExpectSame(backdrop, Frame(tinted, 12), 2, "ground picture replaced");

	// Another target size starts afresh.
	SDL_Rect smaller{4, 4, SIZE - 8, SIZE - 8};
	SDL_RenderSetViewport(renderer, &smaller);
	ExpectSame(backdrop, Frame(tinted, 12), 2, "smaller viewport");
	ExpectSame(backdrop, Frame(tinted, 14), 2, "smaller viewport, sprite moved");
	EXPECT_EQ(backdrop.KeptCommands(), 3u);
}

} // namespace
