#include "engine/sdl/TextureCache.h"

#include "support/TempResourceRoot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Engine::TextureCache;
using Variant = Engine::TextureCache::Variant;

namespace {

// A software renderer on a small surface, and square PNG pictures of a given side written into a
// private resource root ("Art/a", "Art/b", ...).
class TextureCacheTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
		target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
		ASSERT_NE(target, nullptr);
		renderer = SDL_CreateSoftwareRenderer(target);
		ASSERT_NE(renderer, nullptr) << SDL_GetError();
	}
	void TearDown() override
	{
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (target)
			SDL_FreeSurface(target);
	}

	void WritePicture(const std::string &name, int side)
	{
		// Written through the root first so the resource index knows the folder.
		root.Write("Art/" + name + ".txt", "");
		SDL_Surface *picture = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
		ASSERT_NE(picture, nullptr);
		SDL_FillRect(picture, nullptr, 0xFF20A040u);
		ASSERT_EQ(IMG_SavePNG(picture, (root.Path() / "Art" / (name + ".png")).string().c_str()), 0);
		SDL_FreeSurface(picture);
	}

	Rivo::Testing::TempResourceRoot root;
	SDL_Surface *target = nullptr;
	SDL_Renderer *renderer = nullptr;
};

TEST_F(TextureCacheTest, AShrinkingParticleDecodesItsPictureOnce)
{
	WritePicture("glow", 256);
	TextureCache cache(renderer);
	// Three image pixels on a target pixel: the octave at half size, with every smaller octave.
	TextureCache::View view = cache.Get("Art/glow", 3.0f, Variant::Normal, true);
	ASSERT_NE(view.texture, nullptr);
	EXPECT_EQ(view.textureWidth, 128);
	EXPECT_EQ(view.width, 256);
	EXPECT_EQ(cache.DecodedCount(), 1u);
	EXPECT_EQ(cache.TextureCount(), 6u); // 128, 64, 32, 16, 8 and 4 pixels wide
	for (float texels : {5.0f, 9.0f, 20.0f, 70.0f, 1000.0f})
	{
		view = cache.Get("Art/glow", texels, Variant::Normal, true);
		ASSERT_NE(view.texture, nullptr) << texels;
		EXPECT_GE(view.textureWidth * texels, 256.0f * 0.99f) << "at least one texel per pixel at " << texels;
	}
	EXPECT_EQ(cache.DecodedCount(), 1u);
	// Growing past the first size decodes once more; quarter-octave levels are their own.
	EXPECT_EQ(cache.Get("Art/glow", 1.0f, Variant::Normal, true).textureWidth, 256);
	EXPECT_EQ(cache.DecodedCount(), 2u);
	EXPECT_EQ(cache.Get("Art/glow", 3.0f).textureWidth, 91); // 256 / 2^1.5
	EXPECT_EQ(cache.DecodedCount(), 3u);
}

TEST_F(TextureCacheTest, PastItsBudgetTheLeastRecentlyDrawnGoAndComeBackWhenDrawn)
{
	for (const char *name : {"a", "b", "c"})
		WritePicture(name, 64); // 16 KiB each
	TextureCache cache(renderer, 40 << 10);
	auto draw = [&](const char *name) { return cache.Get(std::string("Art/") + name, 1.0f).texture; };
	ASSERT_NE(draw("a"), nullptr);
	cache.EndFrame();
	ASSERT_NE(draw("b"), nullptr);
	cache.EndFrame();
	ASSERT_NE(draw("c"), nullptr); // 48 KiB: "a", drawn longest ago, goes
	EXPECT_EQ(cache.Bytes(), 32u << 10);
	EXPECT_EQ(cache.EvictedCount(), 1u);
	EXPECT_EQ(cache.DecodedCount(), 3u);
	cache.EndFrame();

	// "b" is kept; "a" is made again, pushing out "b" (drawn before "c").
	EXPECT_NE(draw("b"), nullptr);
	EXPECT_EQ(cache.DecodedCount(), 3u);
	cache.EndFrame();
	EXPECT_NE(draw("c"), nullptr);
	EXPECT_NE(draw("a"), nullptr);
	EXPECT_EQ(cache.DecodedCount(), 4u);
	EXPECT_EQ(cache.EvictedCount(), 2u);
	cache.EndFrame();

	// A frame that draws more than the budget keeps all it draws: the frame still uses them.
	SDL_Texture *a = draw("a"), *b = draw("b"), *c = draw("c");
	EXPECT_NE(a, nullptr);
	EXPECT_NE(b, nullptr);
	EXPECT_NE(c, nullptr);
	EXPECT_EQ(cache.TextureCount(), 3u);
	EXPECT_EQ(cache.Bytes(), 48u << 10);
	// The next new texture frees what lies over the budget.
	cache.EndFrame();
	cache.SetBudget(20 << 10);
	EXPECT_NE(cache.Get("Art/a", 2.0f).texture, nullptr); // a 32 x 32 level of "a"
	EXPECT_LE(cache.Bytes(), std::size_t{20} << 10);
	EXPECT_EQ(cache.TextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingAndUnreadablePicturesHaveNoTexture)
{
	root.Write("Art/broken.png", "not a picture");
	TextureCache cache(renderer);
	EXPECT_FALSE(cache.Exists("Art/none"));
	EXPECT_EQ(cache.Get("Art/none", 1.0f).texture, nullptr);
	EXPECT_FALSE(cache.Exists("Art/broken"));
	EXPECT_EQ(cache.Get("Art/broken", 1.0f, Variant::Silhouette, true).texture, nullptr);
	EXPECT_EQ(cache.TextureCount(), 0u);
	EXPECT_EQ(cache.Bytes(), 0u);
}

} // namespace
