/*
 * Finds the file for a font name and style, opens it through SDL_ttf at the sizes asked for, and
 * measures text. Face resolves a name by way of FileFor and remembers the result; its form with a
 * text turns to Alternatives when the name's own face lacks characters. Open hands out the fonts
 * that measuring and glyph checks share. Failures are remembered too, so they are not tried again
 * for the same key. SDL_ttf must be running from the first Open until the destructor has closed
 * the fonts.
 */
#include "engine/sdl/FontLibrary.h"

#include "engine/FontSet.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace {

// When the resources have no font set (a test's own resource root), the body role is Debian's
// DejaVu Sans, which every machine that builds the game has. Order: regular, bold, italic, both.
const char *const DEJAVU_BODY[4] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
	"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
	"/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};

// Indexed like the list above, 1 for bold plus 2 for italic; the names are also the style keys of
// the font set.
const char *const STYLE_NAMES[4] = {"regular", "bold", "italic", "boldItalic"};

bool IsFile(const std::filesystem::path &path)
{
	std::error_code error;
	return std::filesystem::is_regular_file(path, error);
}

// The code point at text[i], advancing i; a broken sequence gives U+FFFD for its first byte.
Uint32 NextCodePoint(std::string_view text, std::size_t &i)
{
	const unsigned char lead = static_cast<unsigned char>(text[i]);
	// The lead byte's top bits give the length; 0 marks a byte that cannot start a character.
	const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
	if (length == 0 || i + length > text.size())
	{
		// Moving on by one byte keeps the callers' loops going to the end on broken or cut-off
		// text.
		++i;
		return 0xfffd;
	}
	// Drops the length bits, then each further byte adds six bits: in hex, E3 81 82 gives 3, then
	// C1, then 3042, a Japanese letter.
	Uint32 c = length == 1 ? lead : lead & (0xff >> (length + 1));
	for (std::size_t k = 1; k < length; ++k)
		c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
	i += length;
	return c;
}

bool IsAscii(std::string_view text)
{
	return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary()
{
	for (auto &[key, font] : open)
		TTF_CloseFont(font);
}

std::string FontLibrary::FileFor(std::string_view font, bool bold, bool italic, int &synthetic, float &scale)
{
	synthetic = 0;
	scale = 1.0f;
	// Face reads this after an empty result to tell a role whose files are missing from an unknown
	// name, so it must speak of this lookup only.
	missingPackages.clear();
	std::string_view role = font.empty() ? std::string_view("body") : font;
	if (role.starts_with("Fonts/"))
		role.remove_prefix(6);
	const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
	const int wanted = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);

	// A font file shipped under the resource root.
	if (Resources::IsValidPath(font) && font.find('/') != std::string_view::npos)
		for (const char *extension : {".ttf", ".otf"})
			if (const std::filesystem::path file = Resources::Root() / (std::string(font) + extension); IsFile(file))
			{
				// One file serves all four styles here, so bold and italic are added by the
				// renderer.
				synthetic = wanted;
				return file.string();
			}

	if (const FontSet *set = Resources::Load<FontSet>(FontSet::PATH))
	{
		if (!set->roles.count(std::string(role)))
			return {};
		const FontSet::Face face = set->Resolve(std::string(role), STYLE_NAMES[style], Resources::Root() / "Fonts");
		if (face.file.empty())
		{
			std::string packages;
			if (const auto found = set->roles.find(std::string(role)); found != set->roles.end())
				for (const auto &[styleName, files] : found->second.styles)
					for (const std::string &file : files)
						if (const std::string package = set->PackageOf(file);
							!package.empty() && packages.find(package) == std::string::npos)
							packages += (packages.empty() ? "" : ", ") + package;
			missingPackages = packages;
			return {};
		}
		synthetic = face.synthetic ? wanted : 0;
		scale = face.scale;
		return face.file;
	}
	if (role == "body")
		return DEJAVU_BODY[style];
	return {};
}

const FontFace *FontLibrary::Face(std::string_view font, bool bold, bool italic)
{
	const auto key = std::make_tuple(std::string(font), bold, italic);
	if (auto found = faces.find(key); found != faces.end())
		return found->second.get();
	auto face = std::make_unique<FontFace>();
	face->file = FileFor(font, bold, italic, face->syntheticStyle, face->scale);
	if (face->file.empty() || !IsFile(face->file))
	{
		// An unknown name falls back to the body face; only a missing body face draws nothing.
		if (!font.empty() && font != "body")
		{
			// The message has to come before the body lookup below, because that lookup clears
			// missingPackages.
			if (reported.insert(std::string(font)).second)
			{
				if (missingPackages.empty())
					Debug::LogWarning("Font \"" + std::string(font) + "\" is unknown; drawn in the body font");
				else
					Debug::LogError("Font role \"" + std::string(font) + "\": no font file found (install " +
						missingPackages + "); drawn in the body font");
			}
			// An empty name never reaches this branch, so the recursion ends after one step.
			const FontFace *body = Face("", bold, italic);
			faces[key] = body ? std::make_unique<FontFace>(*body) : nullptr;
			return faces[key].get();
		}
		if (reported.insert(std::string(font)).second)
			Debug::LogError("Font role \"body\": no font file found; text is not drawn (install " +
				(missingPackages.empty() ? std::string("fonts-dejavu-core") : missingPackages) + ")");
		faces[key] = nullptr;
		return nullptr;
	}
	const FontFace *result = face.get();
	faces[key] = std::move(face);
	return result;
}

const FontFace *FontLibrary::Face(std::string_view font, bool bold, bool italic, std::string_view text)
{
	const FontFace *own = Face(font, bold, italic);
	// Every role draws ASCII; only other scripts may need another face.
	if (!own || IsAscii(text) || Covers(*own, text))
		return own;
	const FontFace *best = own;
	int bestMissing = -1;
	for (const std::unique_ptr<FontFace> &candidate : Alternatives(font, bold, italic))
	{
		TTF_Font *opened = Open(*candidate, REFERENCE_SIZE);
		if (!opened)
			continue;
		int missing = 0;
		for (std::size_t i = 0; i < text.size();)
			if (const Uint32 c = NextCodePoint(text, i); c != ' ' && !TTF_GlyphIsProvided32(opened, c))
				++missing;
		if (missing == 0)
			return candidate.get();
		// Strictly fewer, so among equals the earlier candidate stays: with 4, 2 and 2 characters
		// missing, the second wins.
		if (bestMissing < 0 || missing < bestMissing)
		{
			best = candidate.get();
			bestMissing = missing;
		}
	}
	return best;
}

bool FontLibrary::Covers(const FontFace &face, std::string_view text)
{
	TTF_Font *opened = Open(face, REFERENCE_SIZE);
	if (!opened)
		return false;
	// Everything up to the space character is passed over, so a line break does not count as a
	// missing glyph.
	for (std::size_t i = 0; i < text.size();)
		if (const Uint32 c = NextCodePoint(text, i); c > ' ' && !TTF_GlyphIsProvided32(opened, c))
			return false;
	return true;
}

const std::vector<std::unique_ptr<FontFace>> &FontLibrary::Alternatives(std::string_view font, bool bold, bool italic)
{
	const auto key = std::make_tuple(std::string(font), bold, italic);
	if (auto found = alternatives.find(key); found != alternatives.end())
		return found->second;
	// The entry exists from here on, so even an empty list is built once. A std::map keeps its
	// elements in place, so the reference stays good.
	std::vector<std::unique_ptr<FontFace>> &list = alternatives[key];
	const FontSet *set = Resources::Load<FontSet>(FontSet::PATH);
	if (!set)
		return list;
	std::string_view role = font.empty() ? std::string_view("body") : font;
	if (role.starts_with("Fonts/"))
		role.remove_prefix(6);
	const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
	const int wanted = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
	const FontFace *own = Face(font, bold, italic);
	const auto roleFound = set->roles.find(std::string(role));
	const float scale = roleFound != set->roles.end() ? roleFound->second.scale : 1.0f;
	const auto add = [&](const std::vector<std::string> &files, int synthetic)
	{
		for (const std::string &candidate : files)
		{
			std::filesystem::path path = candidate;
			if (path.is_relative())
				path = Resources::Root() / "Fonts" / path;
			const std::string file = path.string();
			if (!IsFile(path) || (own && own->file == file))
				continue;
			// The first entry for a file wins, so one listed for the exact style keeps its 0 flags
			// even if the regular list names it again.
			if (std::any_of(list.begin(), list.end(), [&](const auto &face) { return face->file == file; }))
				continue;
			list.push_back(std::make_unique<FontFace>(FontFace{file, synthetic, scale}));
		}
	};
	if (roleFound != set->roles.end())
	{
		const auto &styles = roleFound->second.styles;
		if (const auto styled = styles.find(STYLE_NAMES[style]); styled != styles.end())
			add(styled->second, 0);
		// Regular and fallback files get the asked style added by the renderer. When the regular
		// style itself is asked for, this list is a repeat and adds nothing.
		if (const auto regular = styles.find("regular"); regular != styles.end())
			add(regular->second, wanted);
	}
	add(set->fallback, wanted);
	return list;
}

TTF_Font *FontLibrary::Open(const FontFace &face, int pixelSize)
{
	pixelSize = std::clamp(pixelSize, 1, 1024);
	// The style flags are set on the opened font itself, so one file needs an entry per style. The
	// face's scale plays no part here and is left to the callers.
	const auto key = std::make_tuple(face.file, face.syntheticStyle, pixelSize);
	if (auto found = open.find(key); found != open.end())
		return found->second;
	TTF_Font *font = TTF_OpenFont(face.file.c_str(), pixelSize);
	if (!font)
	{
		if (reported.insert(face.file).second)
			Debug::LogError("Font " + face.file + ": " + TTF_GetError());
	}
	else
	{
		TTF_SetFontStyle(font, face.syntheticStyle);
		TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
		TTF_SetFontKerning(font, 1);
	}
	open[key] = font;
	return font;
}

float FontLibrary::Width(const FontFace &face, std::string_view text, float size)
{
	TTF_Font *font = Open(face, REFERENCE_SIZE);
	if (!font || text.empty())
		return 0.0f;
	int width = 0, height = 0;
	if (TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0)
		return 0.0f;
	// A text 128 wide at the reference 64, asked for at size 32 with scale 1.5, measures 128 * 32
	// * 1.5 / 64 = 96.
	return static_cast<float>(width) * size * face.scale / REFERENCE_SIZE;
}

float FontLibrary::LineHeight(const FontFace &face, float size)
{
	TTF_Font *font = Open(face, REFERENCE_SIZE);
	// Without a font the line still gets a height, so lines do not fall on top of each other.
	return font ? static_cast<float>(TTF_FontLineSkip(font)) * size * face.scale / REFERENCE_SIZE : size * 1.2f;
}

float FontLibrary::Ascent(const FontFace &face, float size)
{
	TTF_Font *font = Open(face, REFERENCE_SIZE);
	return font ? static_cast<float>(TTF_FontAscent(font)) * size * face.scale / REFERENCE_SIZE : size;
}

float FontLibrary::Height(const FontFace &face, float size)
{
	TTF_Font *font = Open(face, REFERENCE_SIZE);
	// The same 1.2 as in LineHeight, so the glyph height stays within the line when the font
	// cannot be opened.
	return font ? static_cast<float>(TTF_FontHeight(font)) * size * face.scale / REFERENCE_SIZE : size * 1.2f;
}

int FontLibrary::DrawnSize(float pixels)
{
	constexpr float EXACT_UP_TO = 28.0f, STEP = 1.06f;
	// Written as a negation so that NaN also gives 1, like zero and negative sizes.
	if (!(pixels > 1.0f))
		return 1;
	if (pixels <= EXACT_UP_TO)
		return static_cast<int>(std::lround(pixels));
	// Rounds to whole 6 % steps above 28: 41, 42 and 43 px all come to 7 steps and are drawn at
	// 42, while 44 takes 8 and gives 45. The cap below equals the largest size Open uses.
	const float steps = std::round(std::log(pixels / EXACT_UP_TO) / std::log(STEP));
	return std::min(1024, static_cast<int>(std::lround(EXACT_UP_TO * std::pow(STEP, steps))));
}

} // namespace Engine
