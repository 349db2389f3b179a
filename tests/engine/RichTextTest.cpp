#include "engine/RichText.h"
#include "engine/TextLayout.h"
#include "engine/TextMeasure.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

const TextStyle BASE{Color::White(), 20.0f, false, false};

TextStyle With(Color color, float size = 20.0f, bool bold = false, bool italic = false)
{
	return {color, size, bold, italic};
}

} // namespace

TEST(RichText, ParsesColourBoldItalicAndSizeIntoRuns)
{
	const auto runs = RichText::Parse("Deal <color=red>4</color> <b>big <i>hits</i></b> <size=30>now</size>", BASE);
	const std::vector<TextRun> expected = {
		{"Deal ", BASE},
		{"4", With(Color::Red())},
		{" ", BASE},
		{"big ", With(Color::White(), 20, true)},
		{"hits", With(Color::White(), 20, true, true)},
		{" ", BASE},
		{"now", With(Color::White(), 30)},
	};
	EXPECT_EQ(runs, expected);
}

TEST(RichText, ColourFormsAndNesting)
{
	struct Case
	{
		const char *markup;
		Color color;
	};
	const Case cases[] = {
		{"<color=#FF8000>x", Color(1, 128 / 255.0f, 0)},
		{"<color=\"yellow\">x", Color::Yellow()},
		{"<#00FF00>x", Color::Green()},
		{"<color=#F00>x", Color::Red()},
		{"<COLOR=RED>x", Color::Red()},
		{"<color=#00000080>x", Color(0, 0, 0, 128 / 255.0f)},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.markup);
		const auto runs = RichText::Parse(c.markup, BASE);
		ASSERT_EQ(runs.size(), 1u);
		EXPECT_EQ(runs[0].style.color, c.color);
	}
	// A closing tag returns to the enclosing colour, not to the base.
	const auto nested = RichText::Parse("<color=red>a<color=green>b</color>c</color>d", BASE);
	ASSERT_EQ(nested.size(), 4u);
	EXPECT_EQ(nested[2].style.color, Color::Red());
	EXPECT_EQ(nested[3].style.color, Color::White());
}

TEST(RichText, UnclosedAndStrayTagsAreTolerated)
{
	// An unclosed tag lasts to the end; a closing tag with nothing open is dropped.
	const auto runs = RichText::Parse("</color>a<color=green>b</b>c", BASE);
	ASSERT_EQ(runs.size(), 2u);
	EXPECT_EQ(runs[0], (TextRun{"a", BASE}));
	EXPECT_EQ(runs[1], (TextRun{"bc", With(Color::Green())}));
	EXPECT_EQ(RichText::PlainText("</color>a<color=green>b</b>c"), "abc");
}

TEST(RichText, PlainTextKeepsWhatIsNotATag)
{
	struct Case
	{
		const char *markup;
		const char *plain;
	};
	const Case cases[] = {
		{"plain words", "plain words"},
		{"a < b and c > d", "a < b and c > d"},
		{"<3 love", "<3 love"},
		{"hp <unknown> x", "hp <unknown> x"},
		{"<color=nothing>x</color>", "<color=nothing>x"},
		{"<u>under</u><align=center>mid", "undermid"},
		{"one<br>two", "one\ntwo"},
		{"open <b", "open <b"},
		{"<size=>x", "<size=>x"},
		{"", ""},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.markup);
		EXPECT_EQ(RichText::PlainText(c.markup), c.plain);
		std::string joined;
		for (const TextRun &run : RichText::Parse(c.markup, BASE))
			joined += run.text;
		EXPECT_EQ(joined, c.plain);
	}
}

TEST(RichText, SizeForms)
{
	struct Case
	{
		const char *markup;
		float size;
	};
	const Case cases[] = {{"<size=40>x", 40}, {"<size=150%>x", 30}, {"<size=+4>x", 24}, {"<size=-5>x", 15},
		{"<size=2em>x", 40}, {"<size=12px>x", 12}, {"<size=abc>x", 20}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.markup);
		const auto runs = RichText::Parse(c.markup, BASE);
		ASSERT_EQ(runs.size(), 1u);
		EXPECT_FLOAT_EQ(runs[0].style.size, c.size);
	}
}

TEST(TextLayout, HeadlessMetricMeasuresCodePoints)
{
	const TextMeasure &measure = TextMeasure::Current();
	EXPECT_FLOAT_EQ(measure.Width("abcd", BASE, ""), 40.0f);
	EXPECT_FLOAT_EQ(measure.Width("\xE4\xBE\x8D", BASE, ""), 10.0f); // one kanji is one code point
	EXPECT_FLOAT_EQ(measure.Width("ab", With(Color::White(), 20, true), ""), 22.0f);
	EXPECT_FLOAT_EQ(measure.LineHeight(BASE, ""), 24.0f);
}

TEST(TextLayout, WrapsAtSpacesAndAligns)
{
	TextLayoutResult out;
	TextLayoutSettings settings;
	settings.align = TextAlign::Center;
	// 10 units per code point: "one two" is 70 wide, so "three" goes to a second line.
	const Rect area(0, 0, 100, 100);
	TextLayout::Build(RichText::Parse("one two three", BASE), BASE, area, settings, TextMeasure::Current(), out);
	ASSERT_EQ(out.lineCount, 2);
	ASSERT_EQ(out.runs.size(), 2u);
	EXPECT_EQ(out.runs[0].text, "one two");
	EXPECT_EQ(out.runs[1].text, "three");
	EXPECT_FLOAT_EQ(out.runs[0].box.x, 15.0f);
	EXPECT_FLOAT_EQ(out.runs[0].box.yMax(), 100.0f);
	EXPECT_FLOAT_EQ(out.runs[1].box.x, 25.0f);
	EXPECT_FLOAT_EQ(out.runs[1].box.yMax(), 76.0f);
	EXPECT_EQ(out.size, Vector2(70, 48));

	// Without wrapping the line runs on; bottom alignment puts its base on the area's bottom.
	settings.wrap = false;
	settings.verticalAlign = TextVerticalAlign::Bottom;
	settings.align = TextAlign::Right;
	TextLayout::Build(RichText::Parse("one two three", BASE), BASE, area, settings, TextMeasure::Current(), out);
	ASSERT_EQ(out.lineCount, 1);
	EXPECT_FLOAT_EQ(out.runs[0].box.x, -30.0f);
	EXPECT_FLOAT_EQ(out.runs[0].box.y, 0.0f);
}

TEST(TextLayout, LineBreaksStylesAndLongWords)
{
	TextLayoutResult out;
	const Rect area(0, 0, 50, 0);
	// A styled piece inside a word keeps the word whole; a word wider than the area is split.
	TextLayout::Build(RichText::Parse("a <b>b</b>c\n\nabcdefgh", BASE), BASE, area, {}, TextMeasure::Current(), out);
	EXPECT_EQ(out.lineCount, 4);
	std::vector<std::string> texts;
	for (const PlacedRun &run : out.runs)
		texts.push_back(std::to_string(run.line) + ":" + run.text);
	EXPECT_EQ(texts, (std::vector<std::string>{"0:a ", "0:b", "0:c", "2:abcde", "3:fgh"}));
	EXPECT_FLOAT_EQ(out.runs[2].box.x, 31.0f); // after "a " (20) and a bold "b" (11)
}

// Japanese has no spaces: a line breaks between any two characters, except before a closing
// mark or a small kana and after an opening bracket; Latin words inside stay whole.
TEST(TextLayout, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks)
{
	TextLayoutResult out;
	const struct
	{
		const char *text;
		float width;
		std::vector<std::string> lines;
	} CASES[] = {
	    {"呪われし者の旅", 40, {"呪われし", "者の旅"}},
	    // "。" may not start a line: "す" goes down with it.
	    {"あいうす。", 40, {"あいう", "す。"}},
	    // "「" may not end a line.
	    {"あい「うえ」", 30, {"あい", "「う", "え」"}},
	    {"あいっす", 20, {"あ", "いっ", "す"}},
	    // A Latin word between Japanese characters is not split while it fits.
	    {"敵はDamage", 60, {"敵は", "Damage"}},
	};
	for (const auto &c : CASES)
	{
		SCOPED_TRACE(c.text);
		TextLayout::Build(RichText::Parse(c.text, BASE), BASE, Rect(0, 0, c.width, 0), {}, TextMeasure::Current(), out);
		std::vector<std::string> lines(static_cast<std::size_t>(out.lineCount));
		for (const PlacedRun &run : out.runs)
			lines[static_cast<std::size_t>(run.line)] += run.text;
		EXPECT_EQ(lines, c.lines);
	}
}
