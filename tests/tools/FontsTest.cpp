/*
 * Checks the fonts listed in resources/Fonts/fonts.json: the first choice for a style must be
 * installed, and the file that Resolve picks must have glyphs for the role's sample text. Both
 * tests walk the ROLES table, so a row added there is covered by both. SDL_ttf is started once for
 * the suite, while each test parses the JSON anew. The drawing test also collects its lines on one
 * sheet, which is saved only when RIVO_SCREENSHOT_DIR is set.
 */
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Json = nlohmann::json;

const std::filesystem::path FONTS = "resources/Fonts";

// The file a role's style resolves to: the first candidate that exists, the role's regular face
// when the style has none, then the set's fallback list.
std::string Resolve(const Json &set, const std::string &role, const std::string &style)
{
	// An absolute candidate is tried as written, a relative one under FONTS. The empty string
	// means that none exists and sends the caller on to the next list.
	const auto first = [](const Json &candidates) -> std::string {
		for (const Json &candidate : candidates)
		{
			std::filesystem::path path = candidate.get<std::string>();
			if (path.is_relative())
				path = FONTS / path;
			if (std::filesystem::exists(path))
				return path.string();
		}
		return {};
	};
	const Json &faces = set["roles"][role];
	// value() gives the empty array when the role lacks the style, so first() returns nothing and
	// the regular face is tried.
	std::string file = first(faces.value(style, Json::array()));
	if (file.empty())
		file = first(faces.value("regular", Json::array()));
	return file.empty() ? first(set.value("fallback", Json::array())) : file;
}

// Compares the start of the file's path with each folder. Keys of a Json object are sorted, so
// when one listed folder lies inside another the shorter one wins.
std::string PackageOf(const Json &set, const std::string &file)
{
	for (const auto &[folder, package] : set["packages"].items())
		if (file.rfind(folder, 0) == 0)
			return package.get<std::string>();
	return "(no package listed)";
}

struct Role
{
	const char *name;
	const char *sample; // what the role must draw: Latin for the readable roles, kanji for ornament
	// Slots left out of a row are null, and both tests skip them.
	const char *styles[4];
};

const Role ROLES[] = {
	{"title", "Rivo: Crimson Forest, Bosque Carmesí ¡Ñandú! ¿Qué?", {"regular"}},
	{"heading", "Oni Doll — Muñeca Oni, Kappa's Dish 0123456789", {"regular", "italic"}},
	{"body", "Deal 6 damage. Aplica 2 Débil: daño, ñ, á é í ó ú ü. 50% (x2) +3/-1", {"regular", "bold", "italic", "boldItalic"}},
	{"number", "0123456789 +-/%", {"regular"}},
	{"decoration", "鬼森谷禅城侍", {"regular"}},
};

class FontsTest : public testing::Test
{
protected:
	static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
	static void TearDownTestSuite() { TTF_Quit(); }

	Json Load()
	{
		std::ifstream in(FONTS / "fonts.json");
		// With exceptions off, a missing or broken file gives a discarded value instead of a
		// throw. The tests therefore assert is_object() before they use the set.
		return Json::parse(in, nullptr, false);
	}
};

} // namespace

TEST_F(FontsTest, EveryRolesPreferredFaceIsInstalled)
{
	const Json set = Load();
	ASSERT_TRUE(set.is_object());
	EXPECT_EQ(set.value("type", ""), "FontSet");
	for (const Role &role : ROLES)
	{
		SCOPED_TRACE(role.name);
		ASSERT_TRUE(set["roles"].contains(role.name));
		const Json &faces = set["roles"][role.name];
		// The default of 0 makes a missing scale fail too.
		EXPECT_GT(faces.value("scale", 0.0), 0.0);
		for (const char *style : role.styles)
		{
			// A style absent from the file is no failure here, since Resolve falls back to the
			// regular face.
			if (!style || !faces.contains(style))
				continue;
			// The set-up installs the packages, so the first choice of each style must be there.
			const std::string preferred = faces[style][0].get<std::string>();
			EXPECT_TRUE(std::filesystem::exists(preferred))
				<< preferred << " is missing: install " << PackageOf(set, preferred);
			// Resolve puts FONTS in front of a relative path, so this also requires the first
			// choice to be an absolute path.
			EXPECT_EQ(Resolve(set, role.name, style), preferred);
		}
	}
}

TEST_F(FontsTest, EachRoleDrawsTheTextItIsFor)
{
	const Json set = Load();
	ASSERT_TRUE(set.is_object());
	SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, 1400, 760, 32, SDL_PIXELFORMAT_RGBA32);
	SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 38, 28, 26, 255));
	int y = 10;
	for (const Role &role : ROLES)
		for (const char *style : role.styles)
		{
			if (!style)
				continue;
			SCOPED_TRACE(std::string(role.name) + " " + style);
			const std::string file = Resolve(set, role.name, style);
			ASSERT_FALSE(file.empty());
			TTF_Font *font = TTF_OpenFont(file.c_str(), 40);
			ASSERT_NE(font, nullptr) << TTF_GetError();
			// Every character of the sample has a glyph of its own (no fallback boxes).
			const std::string sample = role.sample;
			// Decodes UTF-8 by hand; the lead byte decides how far i moves. For ñ, bytes C3 B1,
			// the length is 2, the mask 0xff >> 3 leaves 3, and (3 << 6) | 0x31 gives U+00F1.
			for (std::size_t i = 0; i < sample.size();)
			{
				Uint32 c = static_cast<unsigned char>(sample[i]);
				const int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
				if (length > 1)
					c &= 0xff >> (length + 1);
				for (int k = 1; k < length; ++k)
					c = (c << 6) | (static_cast<unsigned char>(sample[i + k]) & 0x3f);
				i += static_cast<std::size_t>(length);
				if (c != ' ')
				{
					EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "no glyph for U+" << std::hex << c << " in " << file;
				}
			}
			SDL_Surface *text = TTF_RenderUTF8_Blended(font, sample.c_str(), SDL_Color{240, 230, 210, 255});
			ASSERT_NE(text, nullptr) << TTF_GetError();
			// Even the shortest sample has six characters, so a line no wider than three times the
			// font size means that part of it was not drawn.
			EXPECT_GT(text->w, 40 * 3);
			SDL_Rect at{10, y, 0, 0};
			// The blit uses only x and y of the target and clips at the sheet's edge, so a long
			// sample is cut in the picture without failing the test.
			SDL_BlitSurface(text, nullptr, sheet, &at);
			y += text->h + 4;
			SDL_FreeSurface(text);
			TTF_CloseFont(font);
		}
	// A specimen to look at: build/screenshots/fonts.png.
	if (const char *dir = std::getenv("RIVO_SCREENSHOT_DIR"))
	{
		std::filesystem::create_directories(dir);
		EXPECT_EQ(IMG_SavePNG(sheet, (std::filesystem::path(dir) / "fonts.png").string().c_str()), 0);
	}
	SDL_FreeSurface(sheet);
}
