/*
 * Checks that asset files below the resource root load as the engine's own types, and that broken
 * ones give null and a recorded problem. Each test writes small files into a fresh temporary root,
 * then asks Resources for them by path without extension. The loaders must be registered and the
 * root set before the first load, which the fixture does.
 */
#include "engine/AnimatorController.h"
#include "engine/AudioClip.h"
#include "engine/EngineAssets.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// A resource root in a temporary folder with the presentation assets a game ships.
class EngineAssetsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		EngineAssets::Register();
		root = Rivo::Testing::UniqueTempPath("rivo-engine-assets");
		// Clears what an interrupted earlier run may have left, so that only files written by this
		// test can be found.
		std::filesystem::remove_all(root);
		std::filesystem::create_directories(root / "Art");
		Resources::SetRoot(root);
	}
	void TearDown() override
	{
		// The root is shared by the whole process, so it goes back to the real resources before
		// the temporary folder is deleted.
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
		std::filesystem::remove_all(root);
	}
	// Makes missing folders first, since opening a stream does not. The stream is a temporary that
	// closes at the end of its statement, so the file is complete before any load. Binary mode
	// keeps the line ends inside the PNG signature as they are.
	void Write(const std::string &relative, const std::string &bytes)
	{
		std::filesystem::create_directories((root / relative).parent_path());
		std::ofstream(root / relative, std::ios::binary) << bytes;
	}
	// The start of a PNG file: the signature and the header chunk with the size.
	static std::string Png(int width, int height)
	{
		std::string bytes = "\x89PNG\r\n\x1A\n";
		// The length is given because the text starts with zero bytes, at which a plain C string
		// would end.
		bytes += std::string("\0\0\0\x0DIHDR", 8);
		// PNG stores sizes with the highest byte first: 200 becomes 00 00 00 C8.
		for (int value : {width, height})
			for (int shift = 24; shift >= 0; shift -= 8)
				bytes += static_cast<char>((value >> shift) & 0xFF);
		return bytes + std::string(8, '\0');
	}
	std::filesystem::path root;
};

} // namespace

TEST_F(EngineAssetsTest, ContentLoadsImagesSpritesMaterialsControllersAndSkeletons)
{
	Write("Art/Card.png", Png(200, 300));
	Write("Art/Sheet.png", Png(512, 256));
	Write("Art/Icon.json", R"({"type": "Sprite", "texture": "Art/Sheet", "rect": [0, 0, 64, 64], "pivot": [0.5, 0]})");
	Write("Art/Whole.json", R"({"type": "Sprite", "texture": "Art/Sheet"})");
	Write("Looks/Frame.json", R"({"type": "Material", "shader": "Sprites/Outline", "colors": {"_ColorOutline": "#FFEB04"}})");
	Write("Animation/Enemy.json", R"({"type": "AnimatorController", "states": [{"name": "Idle", "loop": true}]})");
	Write("Animation/Hero.json", R"({"type": "SkeletonData", "animations": [{"name": "idle", "length": 2}]})");
	LogCapture log(true);

	const Sprite *card = Resources::Load<Sprite>("Art/Card");
	ASSERT_NE(card, nullptr);
	EXPECT_EQ(card->TexturePath(), "Art/Card");
	// 200 x 300 pixels at 100 pixels per unit, the value used when a bare image is loaded as a
	// sprite.
	EXPECT_EQ(card->WorldSize(), Vector2(2, 3));
	const Sprite *icon = Resources::Load<Sprite>("Art/Icon");
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->TexturePath(), "Art/Sheet");
	EXPECT_EQ(icon->textureSize, Vector2(512, 256));
	// 64 pixels are 0.64 units. The pivot at the middle of the bottom edge puts half the width
	// left of the origin and nothing below it.
	EXPECT_EQ(icon->LocalBounds(), Rect(-0.32f, 0, 0.64f, 0.64f));
	// Without a rect the sprite covers its whole texture, whose size comes from the PNG header.
	EXPECT_EQ(Resources::Load<Sprite>("Art/Whole")->rect, Rect(0, 0, 512, 256));
	EXPECT_NEAR(Resources::Load<Material>("Looks/Frame")->GetColor("_ColorOutline").g, 0xEB / 255.0f, 1e-6);
	EXPECT_EQ(Resources::Load<AnimatorController>("Animation/Enemy")->states[0].name, "Idle");
	EXPECT_EQ(Resources::Load<SkeletonData>("Animation/Hero")->animations[0].length, 2.0f);
	EXPECT_TRUE(Resources::Problems().empty());
	EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EngineAssetsTest, BrokenAssetsAreReportedOnceAndLeftOut)
{
	Write("Art/Broken.png", "not an image");
	// The JSON itself is well formed, but no file exists for the texture it names.
	Write("Art/Lost.json", R"({"type": "Sprite", "texture": "Art/Nowhere"})");
	Write("Sounds/Hit.wav", "RIFF");
	LogCapture log(true);
	EXPECT_EQ(Resources::Load<Sprite>("Art/Broken"), nullptr);
	EXPECT_EQ(Resources::Load<Sprite>("Art/Lost"), nullptr);
	EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Hit"), nullptr);
	// The second try fails again but adds no second problem, so four failed loads leave three
	// entries.
	EXPECT_EQ(Resources::Load<Sprite>("Art/Broken"), nullptr);
	ASSERT_EQ(Resources::Problems().size(), 3u);
	// Problems are kept in the order of loading, so index 1 belongs to Art/Lost.
	EXPECT_NE(Resources::Problems()[1].find("texture"), std::string::npos);
}
