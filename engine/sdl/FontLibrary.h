#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// One font file in one style, as SDL_ttf draws it: syntheticStyle holds the TTF_STYLE_ flags
// the renderer adds when the file lacks the style; scale multiplies every size asked of it.
struct FontFace
{
	std::string file;
	int syntheticStyle = 0;
	float scale = 1.0f;
};

// The fonts of the window back end: resolves a text element's font name and style to a face,
// opens faces at pixel sizes (kept open), and gives the metrics layout and drawing share. Font
// names are roles of the font set resources/Fonts/fonts.json ("body", "title", ...; empty means
// "body", "Fonts/<role>" is accepted too) or resource paths of font files under resources/; an
// unknown name is reported once and drawn in the body face. Metrics come from the face opened at one
// reference size and scale linearly, so text laid out at any size (or in world units) measures
// the same as it draws. Main thread only.
class FontLibrary
{
public:
	FontLibrary();
	~FontLibrary();
	FontLibrary(const FontLibrary &) = delete;
	FontLibrary &operator=(const FontLibrary &) = delete;

	// The face for a font name and style; null (reported once per name) when no file exists.
	const FontFace *Face(std::string_view font, bool bold, bool italic);
	// The face that draws text: the name's own face when it has every character of text, else
	// the first further candidate of the role (its style, then its regular list), then of the
	// set's fallback list, that has them all (a Japanese text in a Latin role), else the one that
	// has the most. Layout and drawing both ask this, so a text measures as it draws.
	const FontFace *Face(std::string_view font, bool bold, bool italic, std::string_view text);
	// Whether the face has a glyph of its own for every character of text (spaces aside).
	bool Covers(const FontFace &face, std::string_view text);
	// The face open at a whole pixel size; null when the file cannot be opened.
	TTF_Font *Open(const FontFace &face, int pixelSize);

	// In units of size (an em of the face before its scale).
	float Width(const FontFace &face, std::string_view text, float size);
	float LineHeight(const FontFace &face, float size);
	float Ascent(const FontFace &face, float size);
	// Glyph height (ascent to descent), which is at most the line height.
	float Height(const FontFace &face, float size);

	// The size drawn for a requested pixel size: exact up to 28 px, then on steps of about 6 %, so
	// text that grows in a tween reuses a few sizes (drawn scaled by the small difference).
	static int DrawnSize(float pixels);

	// The size metrics are taken at.
	static constexpr int REFERENCE_SIZE = 64;

private:
	std::string FileFor(std::string_view font, bool bold, bool italic, int &synthetic, float &scale);
	// The faces a text may fall back to for the name and style, in order (made once).
	const std::vector<std::unique_ptr<FontFace>> &Alternatives(std::string_view font, bool bold, bool italic);

	std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FontFace>> faces;
	std::map<std::tuple<std::string, bool, bool>, std::vector<std::unique_ptr<FontFace>>> alternatives;
	std::map<std::tuple<std::string, int, int>, TTF_Font *> open; // (file, style, size)
	std::set<std::string> reported;
	std::string missingPackages; // of the last role found without files
};

} // namespace Engine
