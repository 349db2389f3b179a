#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"
#include "engine/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

// The characters of text the face has no glyph for, for the failure message.
std::string Missing(Engine::FontLibrary &fonts, const Engine::FontFace &face, const std::string &text)
{
	std::string missing;
	TTF_Font *font = fonts.Open(face, Engine::FontLibrary::REFERENCE_SIZE);
	for (std::size_t i = 0; i < text.size();)
	{
		const unsigned char lead = static_cast<unsigned char>(text[i]);
		const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
		Uint32 c = length == 1 ? lead : lead & (0xff >> (length + 1));
		for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
			c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
		if (font && c > ' ' && !TTF_GlyphIsProvided32(font, c))
			missing += text.substr(i, length);
		i += length;
	}
	return missing;
}

// Every string the game shows is drawn by a face that has each of its characters: the entries of
// the string table in every language, in each readable font role, and the language names of the
// picker (shown in their own script whatever the language).
TEST(ShownTextGlyphs, EveryTextHasAFaceWithAllItsCharacters)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
	{
		Engine::FontLibrary fonts;
		int checked = 0;
		const auto check = [&](const std::string &text, const std::string &where)
		{
			for (const char *role : {"body", "heading", "title", "number"})
				for (const bool bold : {false, true})
				{
					const Engine::FontFace *face = fonts.Face(role, bold, false, text);
					ASSERT_NE(face, nullptr) << role;
					EXPECT_TRUE(fonts.Covers(*face, text))
					    << where << " in " << role << (bold ? " bold" : "") << " (" << face->file << "): " << text
					    << "\nmissing: " << Missing(fonts, *face, text);
				}
			++checked;
		};
		for (const Engine::StringTable *table : Engine::Resources::LoadAll<Engine::StringTable>("Localization"))
			for (const auto &[key, text] : table->entries)
				check(text, table->locale + " " + key);
		Engine::Localization::Reset();
		for (const Engine::Locale &locale : Engine::Localization::Locales())
			check(locale.name, "language " + locale.code);
		EXPECT_GT(checked, 3000);
	}
	TTF_Quit();
}

} // namespace
