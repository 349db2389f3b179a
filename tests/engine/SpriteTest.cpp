/*
 * Checks how a sprite finds its image file and learns the picture's size. The first test writes
 * small PNG and SVG files and reads their sizes directly. The second loads sprites by path through
 * Resources, after EngineAssets::Register, from a temporary resource root.
 */
#include "engine/EngineAssets.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// The first 24 bytes of a PNG: signature, then the IHDR chunk with width and height.
std::string PngHeader(int width, int height)
{
	// The length is given because the text holds zero bytes, at the first of which a plain C
	// string would end: 8 bytes of signature, 4 of chunk length and 4 of chunk type.
	std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
	// Highest byte first, as PNG stores numbers: 256 becomes 0, 0, 1, 0.
	for (int value : {width, height})
		for (int shift = 24; shift >= 0; shift -= 8)
			out.push_back(static_cast<char>((value >> shift) & 0xFF));
	return out + std::string(16, '\0');
}

struct SizeCase
{
	const char *name;
	std::string file;
	std::string text;
	int width, height; // 0: not an image
};

} // namespace

TEST(Sprite, ReadsTheSizeOfPngAndSvgImages)
{
	// Absolute width and height win over the view box. Otherwise its last two numbers are the
	// size, split by spaces or commas: "0 0 300,150" is 300 by 150.
	const SizeCase cases[] = {
		{"png", "a.png", PngHeader(64, 32), 64, 32},
		{"svg with width and height", "b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="256" viewBox="0 0 10 10"></svg>)", 512, 256},
		{"svg in px, after a declaration", "c.svg", "<?xml version=\"1.0\"?>\n<svg height='48px' width='24px'/>", 24, 48},
		{"svg with a view box only", "d.svg", R"(<svg viewBox="0 0 300,150"></svg>)", 300, 150},
		{"relative sizes fall back to the view box", "e.svg", R"(<svg width="100%" height="100%" viewBox="0 0 20 10"/>)", 20, 10},
		{"a name ending in width is not width", "f.svg", R"(<svg data-width="9" viewBox="0 0 5 6"/>)", 5, 6},
		{"not an image", "g.svg", "hello", 0, 0},
		{"svg without any size", "h.svg", "<svg></svg>", 0, 0},
	};
	Rivo::Testing::TempResourceRoot root;
	for (const SizeCase &c : cases)
	{
		SCOPED_TRACE(c.name);
		root.Write(c.file, c.text);
		// Starting from -1 shows up a call that reports success without writing the size.
		int width = -1, height = -1;
		EXPECT_EQ(Sprite::ReadImageSize(root.Path() / c.file, width, height), c.width > 0);
		if (c.width > 0)
		{
			EXPECT_EQ(width, c.width);
			EXPECT_EQ(height, c.height);
		}
	}
}

TEST(Sprite, LoadsFromEitherImageFilePngFirst)
{
	EngineAssets::Register();
	Rivo::Testing::TempResourceRoot root;
	root.Write("Icons/blade.svg", R"(<svg width="512" height="512"/>)");
	root.Write("Icons/both.svg", R"(<svg width="512" height="512"/>)");
	root.Write("Icons/both.png", PngHeader(256, 256));
	root.Write("Cards/cut.json", R"({"type": "Sprite", "texture": "Icons/blade", "pivot": [0.5, 0]})");

	EXPECT_EQ(Sprite::FindImageFile("Icons/blade").extension(), ".svg");
	EXPECT_EQ(Sprite::FindImageFile("Icons/both").extension(), ".png");
	EXPECT_TRUE(Sprite::FindImageFile("Icons/none").empty());
	// A path that climbs out of the root finds nothing.
	EXPECT_TRUE(Sprite::FindImageFile("../Icons/blade").empty());

	// No asset file describes this path, so the sprite is made from the image itself and covers
	// all of it.
	const Sprite *svg = Resources::Load<Sprite>("Icons/blade");
	ASSERT_NE(svg, nullptr);
	EXPECT_EQ(svg->rect, Rect(0, 0, 512, 512));
	const Sprite *both = Resources::Load<Sprite>("Icons/both");
	ASSERT_NE(both, nullptr);
	EXPECT_EQ(both->rect, Rect(0, 0, 256, 256));
	// A sprite asset cut from an SVG takes the picture's size when it gives no rectangle.
	const Sprite *cut = Resources::Load<Sprite>("Cards/cut");
	ASSERT_NE(cut, nullptr);
	EXPECT_EQ(cut->textureSize, Vector2(512, 512));
	EXPECT_TRUE(Resources::Problems().empty());
}
