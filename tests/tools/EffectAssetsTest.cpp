/*
 * Checks the generated effects at three levels: manifest text expanded into template JSON, pixels
 * computed for a kind of texture, and the finished files under resources/VFX loaded through the
 * engine. The first two tests work on literals in memory and need no files. The last one reads
 * paths relative to the working directory, so it needs the asset build to have run and the folder
 * that holds resources to be current.
 */
#include "engine/EffectTemplate.h"
#include "engine/EngineAssets.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "tools/assets/EffectManifest.h"
#include "tools/assets/EffectTextures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace Rivo::Tools;

namespace
{

// Matches by plain substring, so a test pins the key or name in a message without fixing its whole
// wording. An empty list gives false.
bool Mentions(const std::vector<std::string> &problems, const std::string &part)
{
	for (const std::string &p : problems)
		if (p.find(part) != std::string::npos)
			return true;
	return false;
}

} // namespace

// A design with "{palette}" is made once per palette with its colours in place; names of
// textures become their sprite paths; each mistake is reported.
TEST(EffectManifest, ExpandsPalettesAndReportsMistakes)
{
	EffectManifest manifest;
	// The streamed front() is evaluated only when the expectation fails, so the empty list of a
	// good parse is not touched.
	EXPECT_TRUE(manifest.Parse(R"({
	    "textures": {"Glow": {"kind": "glow", "softness": 3}, "Claws": {"icon": "claw-slashes"}},
	    "palettes": {"Red": {"main": "#E8412F"}, "Blue": {"main": "#4595F0"}},
	    "effects": {"VFX/Hit/{palette}/Flash": {"parts": [{"particles": {"texture": "Glow", "color": "$main@80"}}]},
	                "VFX/Plain": {"parts": [{"particles": {"texture": "Claws", "color": "#FFFFFFFF"}}]}}})"))
	    << manifest.Problems().front();
	// One design for two palettes gives 2 effects and the plain one makes 3.
	ASSERT_EQ(manifest.Effects().size(), 3u);
	const std::string red = manifest.Effects().at("VFX/Hit/Red/Flash");
	// "$main@80" becomes the palette's main colour with the 80 appended. The quotes in the search
	// make it match the whole JSON string.
	EXPECT_NE(red.find("\"#E8412F80\""), std::string::npos) << red;
	EXPECT_NE(red.find("\"Sprites/Effects/Glow\""), std::string::npos);
	// The design above gives no type, so the expansion has to add it.
	EXPECT_NE(red.find("\"EffectTemplate\""), std::string::npos);
	EXPECT_NE(manifest.Effects().at("VFX/Hit/Blue/Flash").find("\"#4595F080\""), std::string::npos);
	EXPECT_EQ(manifest.Textures().size(), 2u);

	EffectManifest bad;
	// Parse goes on after a mistake: this one text yields all the reports checked below. The last
	// effect uses $main but has no {palette} in its name, so there is no palette to take the
	// colour from.
	EXPECT_FALSE(bad.Parse(R"({
	    "textures": {"Bad/Name": {"kind": "glow"}, "Both": {"kind": "glow", "icon": "fire"}, "Odd": {"kind": "plasma"}},
	    "palettes": {"Red": {"main": "#E8412F"}},
	    "effects": {"VFX/A/{palette}": {"parts": [{"particles": {"texture": "Missing", "color": "$light"}}]},
	                "../Escape": {"parts": []},
	                "VFX/B": {"parts": [{"particles": {"color": "$main"}}]}}})"));
	const std::vector<std::string> &problems = bad.Problems();
	EXPECT_TRUE(Mentions(problems, "textures.Bad/Name"));
	EXPECT_TRUE(Mentions(problems, "textures.Both"));
	EXPECT_TRUE(Mentions(problems, "textures.Odd"));
	EXPECT_TRUE(Mentions(problems, "unknown texture \"Missing\""));
	EXPECT_TRUE(Mentions(problems, "\"$light\""));
	EXPECT_TRUE(Mentions(problems, "effects.../Escape"));
	EXPECT_TRUE(Mentions(problems, "effect without a palette"));
}

// The computed pictures: white shapes on a transparent ground (the vignette black), each kind
// with its own shape, the same bytes every time.
TEST(EffectTextures, KindsAreShapesOfLight)
{
	// Reads the alpha at a point of a square from -1 to 1 with y pointing up. At size 64, (0.7,
	// 0.7) gives column 1.7 / 2 * 64 = 54 and row 0.3 / 2 * 64 = 9. x = 1 would give column 64,
	// which min pulls back to 63.
	auto alphaAt = [](const std::vector<std::uint8_t> &rgba, int size, float x, float y)
	{
		const int column = static_cast<int>((x + 1) / 2 * size), row = static_cast<int>((1 - y) / 2 * size);
		return rgba[(static_cast<std::size_t>(std::min(row, size - 1)) * size + std::min(column, size - 1)) * 4 + 3];
	};
	const int size = 64;
	const auto glow = EffectTextures::Pixels({.kind = "glow"}, size);
	EXPECT_GT(alphaAt(glow, size, 0, 0), 240);
	EXPECT_LT(alphaAt(glow, size, 0.7f, 0.7f), 5);
	// Byte 0 is the red of the top left pixel, so the colour has to be white out in the corner as
	// well.
	EXPECT_EQ(glow[0], 255) << "white";
	const auto ring = EffectTextures::Pixels({.kind = "ring"}, size);
	EXPECT_LT(alphaAt(ring, size, 0, 0), 5);
	EXPECT_GT(alphaAt(ring, size, 0.8f, 0), 200);
	const auto streak = EffectTextures::Pixels({.kind = "streak"}, size);
	// Both points lie halfway out, so the comparison shows that the streak runs along x.
	EXPECT_GT(alphaAt(streak, size, 0.5f, 0), alphaAt(streak, size, 0, 0.5f));
	const auto arrow = EffectTextures::Pixels({.kind = "arrow"}, size);
	EXPECT_GT(alphaAt(arrow, size, 0.7f, 0.05f), 100) << "the head";
	EXPECT_LT(alphaAt(arrow, size, -0.3f, 0.2f), 5) << "beside the shaft";
	const auto vignette = EffectTextures::Pixels({.kind = "vignette"}, size);
	EXPECT_EQ(vignette[0], 0) << "black";
	EXPECT_GT(alphaAt(vignette, size, 0.95f, 0.95f), alphaAt(vignette, size, 0, 0));
	// The seed alone decides the difference: equal seeds must give equal bytes, and 3 and 4 must
	// not.
	EXPECT_EQ(EffectTextures::Pixels({.kind = "smoke", .seed = 3}, size),
	          EffectTextures::Pixels({.kind = "smoke", .seed = 3}, size));
	EXPECT_NE(EffectTextures::Pixels({.kind = "smoke", .seed = 3}, size),
	          EffectTextures::Pixels({.kind = "smoke", .seed = 4}, size));
}

// Every effect the build made loads as a template without a report, names only pictures the build
// made, and the act colours each hold the eleven attack effects the battle reads by position.
TEST(GeneratedEffects, LoadCleanlyWithTheirPictures)
{
	const std::filesystem::path effects = "resources/VFX", pictures = "resources/Sprites/Effects";
	ASSERT_TRUE(std::filesystem::exists(effects / "README.md")) << "effects were not generated (build target rivo_assets)";
	Engine::HeadlessApp app;
	Engine::EngineAssets::Register();
	Engine::Resources::Reset();
	std::size_t count = 0;
	for (const auto &file : std::filesystem::recursive_directory_iterator(effects))
	{
		if (file.path().extension() != ".json")
			continue;
		// Turns a file into the path Resources expects: resources/VFX/Plain.json becomes
		// VFX/Plain. generic_string keeps forward slashes on every platform.
		const std::string path =
		    "VFX/" + std::filesystem::relative(file.path(), effects).replace_extension().generic_string();
		SCOPED_TRACE(path);
		const Engine::EffectTemplate *effect = Engine::Resources::Load<Engine::EffectTemplate>(path);
		ASSERT_NE(effect, nullptr);
		EXPECT_GT(effect->Duration(), 0);
		std::ifstream in(file.path());
		std::stringstream text;
		text << in.rdbuf();
		// Searches the raw text, so a picture is found wherever the JSON names it. The prefix has
		// 16 characters and the name runs to the next quote: "Sprites/Effects/Glow" gives Glow.
		for (std::size_t at = text.str().find("Sprites/Effects/"); at != std::string::npos;
		     at = text.str().find("Sprites/Effects/", at + 1))
		{
			const std::string name = text.str().substr(at + 16, text.str().find('"', at) - at - 16);
			EXPECT_TRUE(std::filesystem::exists(pictures / (name + ".png"))) << name;
		}
		++count;
	}
	// Read after the loop, so reports from all the loads are included.
	for (const std::string &problem : Engine::Resources::Problems())
		ADD_FAILURE() << problem;
	// Keeps the test from passing on a nearly empty folder, where the loop would have little to
	// check.
	EXPECT_GT(count, 50u);
	for (const char *colour : {"Brown", "Red", "Purple", "Blue", "Green"})
		EXPECT_EQ(Engine::Resources::LoadAll<Engine::Template>(std::string("VFX/Attacks/Enemy/") + colour).size(), 11u)
		    << colour;
}
