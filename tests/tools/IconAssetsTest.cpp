/*
 * Follows icons from their sources to the files the game loads: manifest lines are parsed, icon
 * bodies become SVG text, content JSON is searched for sprite names, and an output folder is kept
 * in step with what was put into it. Those steps are tested on literals and a temporary folder.
 * The GeneratedIcons and GeneratedFrames tests instead inspect real build output, relative to the
 * working directory. For icons they compare both ways, so a missing file and a leftover one both
 * fail.
 */
#include "engine/Sprite.h"
#include "tools/assets/FrameDesigns.h"
#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/IconManifest.h"
#include "tools/assets/IconReferences.h"
#include "tools/assets/IconSet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>
#include <sstream>

using namespace Rivo::Tools;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so callers have to check for that where it matters.
std::string ReadFile(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

// Opaque pixels of an image as the window loads sprites (SDL2_image; SVG through its nanosvg).
int OpaquePixels(const std::string &image, int svgSize = 0)
{
	// The stream reads straight from the string without a copy. Both loaders leave it open, so it
	// is closed here once the image is decoded. An image that cannot be decoded gives -1, which
	// fails the lower bound the callers check.
	SDL_RWops *rw = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
	SDL_Surface *loaded = svgSize > 0 ? IMG_LoadSizedSVG_RW(rw, svgSize, svgSize) : IMG_Load_RW(rw, 0);
	SDL_RWclose(rw);
	if (!loaded)
		return -1;
	// In this format alpha is the fourth byte of a pixel on any byte order. Rows are stepped by
	// pitch because they may be padded.
	SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
	SDL_FreeSurface(loaded);
	// Only alpha above 128 counts, so the faint outer pixels of a smooth edge are left out.
	int opaque = 0;
	const auto *pixels = static_cast<const Uint8 *>(surface->pixels);
	for (int y = 0; y < surface->h; ++y)
		for (int x = 0; x < surface->w; ++x)
			opaque += pixels[y * surface->pitch + x * 4 + 3] > 128 ? 1 : 0;
	SDL_FreeSurface(surface);
	return opaque;
}

// One icon for each case: katana takes the grid of the whole set, tall brings its own, scripted
// has a second element and quoted an extra attribute. The aliases are one plain copy and one
// mirrored.
const char *SMALL_SET = R"({
	"prefix": "game-icons", "width": 512, "height": 512,
	"icons": {
		"katana": {"body": "<path fill=\"currentColor\" d=\"M10 10h492v492H10z\"/>"},
		"tall": {"body": "<path fill=\"currentColor\" d=\"M0 0h10v20H0z\"/>", "width": 10, "height": 20},
		"scripted": {"body": "<path fill=\"currentColor\" d=\"M0 0h1\"/><script>alert(1)</script>"},
		"quoted": {"body": "<path fill=\"currentColor\" d=\"M0 0\" onload=\"x\"/>"}
	},
	"aliases": {"blade": {"parent": "katana"}, "flipped": {"parent": "katana", "hFlip": true}}
})";

} // namespace

TEST(IconManifest, KeepsGoodLinesAndReportsEachBadOne)
{
	IconManifest manifest;
	manifest.Parse("# notes\n\nkatana\noni #c8102e\n"
				   "Bad-Name\n../escape\nfox-head #12345\nkatana\nfire #ffffff extra\n  shuriken  \n");
	ASSERT_EQ(manifest.Entries().size(), 3u);
	EXPECT_EQ(manifest.Entries()[0].name, "katana");
	// A line without a colour gets white.
	EXPECT_EQ(manifest.Entries()[0].fill, "#ffffff");
	EXPECT_EQ(manifest.Entries()[1].fill, "#c8102e");
	EXPECT_EQ(manifest.Entries()[2].name, "shuriken");
	EXPECT_EQ(manifest.Entries()[2].line, 10);
	// These are only the beginnings of the messages, in line order; rfind from position 0 tests
	// for a prefix. The size is asserted first because the loop indexes Problems().
	const std::vector<std::string> expected = {"line 5: \"Bad-Name\"", "line 6: \"../escape\"", "line 7: colour",
		"line 8: \"katana\" is listed twice", "line 9: expected"};
	ASSERT_EQ(manifest.Problems().size(), expected.size());
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(manifest.Problems()[i].rfind(expected[i], 0), 0u) << manifest.Problems()[i];
}

TEST(IconSet, WritesOnlyPlainPathsWithTheirOwnGrid)
{
	IconSet set;
	std::string error;
	ASSERT_TRUE(set.Parse(SMALL_SET, error)) << error;

	// The fill replaces currentColor, and the size comes from the set because katana has none of
	// its own.
	const std::string svg = set.Svg("katana", "#ffffff", error);
	EXPECT_EQ(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">"
				   "<path fill=\"#ffffff\" d=\"M10 10h492v492H10z\"/></svg>\n");
	EXPECT_NE(set.Svg("tall", "#000000", error).find("viewBox=\"0 0 10 20\""), std::string::npos);
	// An alias that changes nothing gives the same bytes as its parent. The flipped one would need
	// a transform, so it is refused below.
	EXPECT_EQ(set.Svg("blade", "#ffffff", error), svg);

	// Anything but one plain path is outside input that must not reach a file the game parses.
	for (const char *name : {"scripted", "quoted", "flipped", "missing"})
	{
		SCOPED_TRACE(name);
		// Cleared each time, so that a message left by the previous name cannot pass for one from
		// this call.
		error.clear();
		EXPECT_TRUE(set.Svg(name, "#ffffff", error).empty());
		EXPECT_FALSE(error.empty());
	}
	// A colour name is refused even though SVG knows it; the accepted calls all pass the # form.
	EXPECT_TRUE(set.Svg("katana", "white", error).empty());
	EXPECT_FALSE(set.Parse("{\"icons\": 3}", error));
}

TEST(IconReferences, FindsEverySpriteNameAndReportsMalformedOnes)
{
	// Both lists gather results over the two calls. Names are found at any depth: at the top, in
	// an object within an array, and in a plain list. "DisplayEffects/Might" and "Icons" lack the
	// sprite prefix, so they are neither collected nor reported.
	std::vector<IconReferences::Reference> found;
	std::vector<std::string> problems;
	IconReferences::Collect(R"({"type": "CardBase", "sprite": "Sprites/Icons/Cards/katana",
		"effects": [{"visualEffect": "DisplayEffects/Might", "icon": "Sprites/Icons/Effects/biceps"}],
		"list": ["Sprites/Icons/Relics/voodoo-doll", "Sprites/Icons/katana", "Sprites/Icons/cards/oni",
			"Sprites/Icons/Cards/../../x", "Sprites/Icons/Cards/Big"], "cardName": "Icons"})",
		"Cards/A.json", found, problems);
	IconReferences::Collect("{not json", "Cards/B.json", found, problems);
	std::set<std::string> names;
	for (const IconReferences::Reference &reference : found)
	{
		names.insert(reference.category + "/" + reference.name);
		EXPECT_EQ(reference.firstUse, "Cards/A.json");
	}
	EXPECT_EQ(names, (std::set<std::string>{"Cards/katana", "Effects/biceps", "Relics/voodoo-doll"}));
	// The four malformed names make up the whole count, so text that is not JSON is passed over
	// without a report.
	ASSERT_EQ(problems.size(), 4u);
	std::string all;
	for (const std::string &problem : problems)
		all += problem + "\n";
	// In turn: no category folder, a category in lower case, a path that climbs out, and a name
	// with a capital.
	for (const char *bad : {"\"Sprites/Icons/katana\"", "\"Sprites/Icons/cards/oni\"", "\"Sprites/Icons/Cards/../../x\"",
			 "\"Sprites/Icons/Cards/Big\""})
		EXPECT_NE(all.find(std::string("Cards/A.json: ") + bad), std::string::npos) << bad;
}

TEST(GeneratedFolder, RewritesOnlyChangesAndRemovesStaleFiles)
{
	// The process id keeps runs at the same time out of each other's folder. Leftovers from an
	// earlier process with the same id are removed before the start.
	const std::filesystem::path root = std::filesystem::temp_directory_path() / ("rivo-generated-folder-" + std::to_string(::getpid()));
	std::filesystem::remove_all(root);
	{
		GeneratedFolder folder(root, "svg");
		EXPECT_TRUE(folder.Put("a.svg", "one"));
		EXPECT_TRUE(folder.Put("sub/b.svg", "two"));
		EXPECT_TRUE(folder.Finish("# Made"));
		// Two files were put, and the README that Finish writes is not counted.
		EXPECT_EQ(folder.Changed(), 2);
	}
	// The temporary stream closes at the end of the statement, so the file is complete before the
	// second round. Its extension is not svg, so the clean-up has to leave it alone.
	std::ofstream(root / "keep.txt") << "not ours";
	{
		GeneratedFolder folder(root, "svg");
		// Same name and same content as in the first round, so this must not count as a change.
		EXPECT_TRUE(folder.Put("a.svg", "one"));
		EXPECT_TRUE(folder.Finish("# Made"));
		EXPECT_EQ(folder.Changed(), 1); // only the removal of sub/b.svg
	}
	EXPECT_EQ(ReadFile(root / "a.svg"), "one");
	EXPECT_FALSE(std::filesystem::exists(root / "sub/b.svg"));
	EXPECT_TRUE(std::filesystem::exists(root / "keep.txt"));
	// The README has to follow the second round: a.svg is still listed and the removed b.svg is
	// gone.
	EXPECT_NE(ReadFile(root / "README.md").find("- a.svg\n"), std::string::npos);
	EXPECT_EQ(ReadFile(root / "README.md").find("b.svg"), std::string::npos);
	std::filesystem::remove_all(root);
}

// The build turned every icon of the manifest into a sprite the window can load.
TEST(GeneratedIcons, EveryManifestIconIsALoadableSvg)
{
	IconManifest manifest;
	ASSERT_TRUE(manifest.Load("tools/icons.txt"));
	EXPECT_TRUE(manifest.Problems().empty()) << manifest.Problems().front();
	// Guards against a manifest that parses to almost nothing, which would leave the loop below
	// with little to check.
	ASSERT_GE(manifest.Entries().size(), 100u);

	const std::filesystem::path dir = "resources/Icons";
	ASSERT_TRUE(std::filesystem::exists(dir / "README.md")) << "icons were not generated (build target rivo_assets)";
	const std::string readme = ReadFile(dir / "README.md");
	// CC BY asks for credit, so the licence has to be named beside the icons.
	EXPECT_NE(readme.find("CC BY 3.0"), std::string::npos);
	std::set<std::string> listed;
	for (const IconManifest::Entry &entry : manifest.Entries())
	{
		SCOPED_TRACE(entry.name);
		const std::filesystem::path file = dir / (entry.name + ".svg");
		ASSERT_TRUE(std::filesystem::exists(file));
		const std::string svg = ReadFile(file);
		EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
		EXPECT_NE(svg.find("fill=\"" + entry.fill + "\""), std::string::npos);
		// The closing tag and its newline are 7 characters; a file that was cut short would not
		// end with them.
		EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
		// An icon covers a fair part of its square but not all of it.
		const int opaque = OpaquePixels(svg, 64);
		// 64 * 64 / 20 is 204 pixels, about 5 percent of the square. A failed load counts as -1
		// and lands here too, which is why the SDL_image error is printed.
		EXPECT_GT(opaque, 64 * 64 / 20) << IMG_GetError();
		EXPECT_LT(opaque, 64 * 64);
		// The dash before and the newline after make this match a whole list line, so a short name
		// is not found inside a longer one.
		EXPECT_NE(readme.find("- " + entry.name + ".svg\n"), std::string::npos);
		listed.insert(entry.name + ".svg");
	}
	// The other direction: an SVG that no manifest line asks for is stale. Only this folder itself
	// is read, not its subfolders.
	for (const auto &file : std::filesystem::directory_iterator(dir))
	{
		if (file.path().extension() == ".svg")
		{
			EXPECT_TRUE(listed.count(file.path().filename().string())) << "stale icon " << file.path();
		}
	}
}

// Every icon sprite a content asset names was rasterised where the content expects it.
TEST(GeneratedIcons, EverySpriteTheContentNamesIsAPngImage)
{
	std::vector<std::string> problems;
	// Scan collects the references from the content files. A malformed name anywhere in them fails
	// the test through the loop below.
	const std::vector<IconReferences::Reference> references = IconReferences::Scan("resources", problems);
	for (const std::string &problem : problems)
		ADD_FAILURE() << problem;
	const std::filesystem::path dir = "resources/Sprites/Icons";
	ASSERT_TRUE(std::filesystem::exists(dir / "README.md")) << "icon sprites were not generated (build target rivo_assets)";
	std::set<std::string> expected;
	for (const IconReferences::Reference &reference : references)
	{
		// Category and name form the key, such as Cards/katana.png, and the search for stale files
		// below compares against the same form.
		const std::string relative = reference.category + "/" + reference.name + ".png";
		SCOPED_TRACE(relative + " (named in " + reference.firstUse + ")");
		expected.insert(relative);
		const std::filesystem::path file = dir / relative;
		ASSERT_TRUE(std::filesystem::exists(file)) << "not generated: is it a game-icons name?";
		int width = 0, height = 0;
		ASSERT_TRUE(Engine::Sprite::ReadImageSize(file, width, height));
		EXPECT_EQ(width, 256);
		EXPECT_EQ(height, 256);
		// Without an SVG size the loader detects the format from the data. The lower bound is
		// again a twentieth: 65536 / 20 gives 3276 pixels.
		const int opaque = OpaquePixels(ReadFile(file));
		EXPECT_GT(opaque, 256 * 256 / 20) << IMG_GetError();
		EXPECT_LT(opaque, 256 * 256);
	}
	for (const auto &file : std::filesystem::recursive_directory_iterator(dir))
	{
		if (file.path().extension() == ".png")
		{
			// The path is taken relative to dir and with forward slashes, so that it equals the
			// keys built above.
			EXPECT_TRUE(expected.count(std::filesystem::relative(file.path(), dir).generic_string()))
				<< "stale sprite " << file.path();
		}
	}
}

TEST(IconSet, PlacesAnIconInsideALargerPicture)
{
	IconSet set;
	std::string error;
	ASSERT_TRUE(set.Parse(SMALL_SET, error)) << error;
	// The 10 x 20 icon fits its longer side into the square of side 40 at (100, 50).
	EXPECT_EQ(set.PathElement("tall", "#112233", 100, 50, 40, error),
			  "<path transform=\"translate(100 50) scale(2) translate(0 0)\" fill=\"#112233\" d=\"M0 0h10v20H0z\"/>");
	// The same limits hold as for Svg: a body with more than one path, an unknown name or a colour
	// name gives an empty string.
	for (const char *name : {"scripted", "missing"})
	{
		SCOPED_TRACE(name);
		EXPECT_TRUE(set.PathElement(name, "#ffffff", 0, 0, 10, error).empty());
	}
	EXPECT_TRUE(set.PathElement("katana", "red", 0, 0, 10, error).empty());
}

// Every frame of the designs is a square picture with an open middle for the portrait, in its
// character's folder; each character has its wooden starting frame and the shared final frame.
TEST(GeneratedFrames, EveryFrameIsARingPicture)
{
	const std::filesystem::path dir = "resources/Frames";
	ASSERT_TRUE(std::filesystem::exists(dir / "README.md")) << "frames were not generated (build target rivo_assets)";
	std::set<std::string> made;
	for (const FrameDesigns::Frame &frame : FrameDesigns::Frames())
	{
		const std::string relative = frame.folder + "/" + frame.name + ".png";
		SCOPED_TRACE(relative);
		// Noted before the file is read, so the check at the end asks whether the designs contain
		// a frame, not whether its file is good.
		made.insert(relative);
		const std::string png = ReadFile(dir / relative);
		// ReadFile gives an empty string for a missing file, so this also catches a frame that was
		// not made.
		ASSERT_FALSE(png.empty());
		SDL_RWops *rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
		// The 1 hands the stream to the loader, which closes it even on failure, so there is no
		// SDL_RWclose here.
		SDL_Surface *loaded = IMG_Load_RW(rw, 1);
		ASSERT_NE(loaded, nullptr) << IMG_GetError();
		SDL_Surface *surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
		SDL_FreeSurface(loaded);
		EXPECT_EQ(surface->w, 256);
		EXPECT_EQ(surface->h, 256);
		// Reads through the surface pointer, so it must not be called after SDL_FreeSurface below.
		const auto alpha = [&](int x, int y)
		{ return static_cast<const Uint8 *>(surface->pixels)[y * surface->pitch + x * 4 + 3]; };
		EXPECT_EQ(alpha(128, 128), 0) << "the middle stays open";
		// This point lies 100 pixels above the centre, in a picture that reaches 128 from the
		// centre to its edge.
		EXPECT_GT(alpha(128, 28), 128) << "the ring at the top";
		SDL_FreeSurface(surface);
	}
	// Folder and name must match exactly, spaces and capitals included.
	for (const char *needed : {"Accursed/Wood Accursed.png", "Huntress/Wood Huntress.png", "Accursed/Final Frame.png",
							   "Huntress/Final Frame.png"})
		EXPECT_TRUE(made.count(needed)) << needed;
}
