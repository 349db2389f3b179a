#include "engine/TextLayout.h"

#include "engine/TextMeasure.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Engine {

namespace {

// A piece of one line: a word, a stretch of spaces or part of a split word, in one style.
struct Piece
{
	std::string_view text;
	const TextStyle *style = nullptr;
	float width = 0.0f;
	bool space = false;
	std::uintptr_t face = 0;
};

struct Line
{
	std::vector<Piece> pieces;
	float width = 0.0f;         // without trailing spaces
	float height = 0.0f;
};

class LineBuilder
{
public:
	LineBuilder(const TextStyle &base, const TextLayoutSettings &settings, const TextMeasure &measure, float limit)
		: base(base), settings(settings), measure(measure), limit(limit)
	{
		lines.emplace_back();
	}

	void Word(std::string_view word, const TextStyle &style, bool joinsPrevious)
	{
		float width = measure.Width(word, style, settings.font);
		if (Wraps() && Current().width + PendingSpace() + width > limit && HasWord() && !joinsPrevious)
			Break();
		if (Wraps() && width > limit && Current().pieces.empty())
		{
			SplitWord(word, style);
			return;
		}
		Add({word, &style, width, false, measure.FaceOf(word, style, settings.font)});
	}

	void Spaces(std::string_view spaces, const TextStyle &style)
	{
		// Spaces at the start of a wrapped line are dropped; those after a line break are kept.
		if (wrapped && Current().pieces.empty())
			return;
		Add({spaces, &style, measure.Width(spaces, style, settings.font), true, measure.FaceOf(spaces, style, settings.font)});
	}

	void Break(bool explicitBreak = false)
	{
		Finish(Current());
		lines.emplace_back();
		wrapped = !explicitBreak;
	}

	std::vector<Line> &Lines()
	{
		Finish(Current());
		return lines;
	}

private:
	bool Wraps() const { return settings.wrap && limit > 0.0f; }
	Line &Current() { return lines.back(); }
	bool HasWord() const
	{
		for (const Piece &piece : lines.back().pieces)
			if (!piece.space)
				return true;
		return false;
	}
	float PendingSpace() const
	{
		float width = 0.0f;
		for (auto it = lines.back().pieces.rbegin(); it != lines.back().pieces.rend() && it->space; ++it)
			width += it->width;
		return width;
	}

	void Add(const Piece &piece)
	{
		Line &line = Current();
		if (!piece.space)
			line.width += PendingSpace() + piece.width;
		line.pieces.push_back(piece);
		line.height = std::max(line.height, measure.LineHeight(*piece.style, settings.font));
	}

	void SplitWord(std::string_view word, const TextStyle &style)
	{
		std::size_t start = 0;
		while (start < word.size())
		{
			// Take as many code points as fit, at least one.
			std::size_t end = start + TextMeasure::CodePointLength(word, start);
			float width = measure.Width(word.substr(start, end - start), style, settings.font);
			while (end < word.size())
			{
				const std::size_t next = end + TextMeasure::CodePointLength(word, end);
				const float nextWidth = measure.Width(word.substr(start, next - start), style, settings.font);
				if (nextWidth > limit)
					break;
				end = next;
				width = nextWidth;
			}
			if (!Current().pieces.empty())
				Break();
			const std::string_view part = word.substr(start, end - start);
			Add({part, &style, width, false, measure.FaceOf(part, style, settings.font)});
			start = end;
		}
	}

	void Finish(Line &line)
	{
		if (line.height <= 0.0f)
			line.height = measure.LineHeight(base, settings.font);
		// Trailing spaces take no room.
		while (!line.pieces.empty() && line.pieces.back().space)
			line.pieces.pop_back();
		line.height *= settings.lineSpacing;
	}

	const TextStyle &base;
	const TextLayoutSettings &settings;
	const TextMeasure &measure;
	float limit;
	std::vector<Line> lines;
	bool wrapped = false;
};

bool IsSpace(char c)
{
	return c == ' ' || c == '\t';
}

std::uint32_t CodePointAt(std::string_view text, std::size_t i)
{
	const std::size_t length = TextMeasure::CodePointLength(text, i);
	const unsigned char lead = static_cast<unsigned char>(text[i]);
	std::uint32_t c = length == 1 ? lead : lead & (0xffu >> (length + 1));
	for (std::size_t k = 1; k < length; ++k)
		c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
	return c;
}

// Japanese (and Chinese) text has no spaces: a line may break between any two of its characters.
bool IsCjk(std::uint32_t c)
{
	return (c >= 0x3000 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

// Marks that never start a line (closing brackets, stops, small kana, the long vowel mark) and
// those that never end one (opening brackets).
bool NeverStartsLine(std::uint32_t c)
{
	static constexpr std::u32string_view marks = U"、。，．・：；？！ー）」』】〉》〕ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥々ゝゞヽヾ";
	return marks.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool NeverEndsLine(std::uint32_t c)
{
	static constexpr std::u32string_view marks = U"（「『【〈《〔";
	return marks.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// The next break inside a word at or after from (text.size() when none): before a CJK character
// or after one, unless a line must not start or end there.
std::size_t NextCjkBreak(std::string_view word, std::size_t from)
{
	if (from >= word.size())
		return word.size();
	std::uint32_t previous = CodePointAt(word, from);
	for (std::size_t i = from + TextMeasure::CodePointLength(word, from); i < word.size();
		i += TextMeasure::CodePointLength(word, i))
	{
		const std::uint32_t c = CodePointAt(word, i);
		if ((IsCjk(c) || IsCjk(previous)) && !NeverStartsLine(c) && !NeverEndsLine(previous))
			return i;
		previous = c;
	}
	return word.size();
}

} // namespace

void TextLayout::Build(const std::vector<TextRun> &runs, const TextStyle &base, const Rect &area,
	const TextLayoutSettings &settings, const TextMeasure &measure, TextLayoutResult &out)
{
	out.runs.clear();
	LineBuilder builder(base, settings, measure, area.width);

	// A word may continue across a style change ("<b>bo</b>ld"); it must not wrap in between.
	bool inWord = false;
	for (const TextRun &run : runs)
	{
		const std::string_view text = run.text;
		std::size_t i = 0;
		while (i < text.size())
		{
			if (text[i] == '\n')
			{
				builder.Break(true);
				inWord = false;
				++i;
				continue;
			}
			std::size_t j = i;
			const bool space = IsSpace(text[i]);
			while (j < text.size() && text[j] != '\n' && IsSpace(text[j]) == space)
				++j;
			if (space)
			{
				builder.Spaces(text.substr(i, j - i), run.style);
				inWord = false;
			}
			else
			{
				const std::string_view word = text.substr(i, j - i);
				for (std::size_t start = 0; start < word.size();)
				{
					const std::size_t end = NextCjkBreak(word, start);
					builder.Word(word.substr(start, end - start), run.style, inWord && start == 0);
					start = end;
				}
				inWord = true;
			}
			i = j;
		}
	}

	const std::vector<Line> &lines = builder.Lines();
	float total = 0.0f, widest = 0.0f;
	for (const Line &line : lines)
	{
		total += line.height;
		widest = std::max(widest, line.width);
	}
	float top = area.yMax();
	if (settings.verticalAlign == TextVerticalAlign::Middle)
		top = area.Center().y + total * 0.5f;
	else if (settings.verticalAlign == TextVerticalAlign::Bottom)
		top = area.yMin() + total;

	int index = 0;
	std::uintptr_t lastFace = 0;
	for (const Line &line : lines)
	{
		float x = area.xMin();
		if (settings.align == TextAlign::Center)
			x = area.Center().x - line.width * 0.5f;
		else if (settings.align == TextAlign::Right)
			x = area.xMax() - line.width;
		const float bottom = top - line.height;
		for (const Piece &piece : line.pieces)
		{
			// Neighbouring pieces of one style become one run.
			if (!out.runs.empty() && out.runs.back().line == index && out.runs.back().style == *piece.style &&
				lastFace == piece.face)
			{
				out.runs.back().text += piece.text;
				out.runs.back().box.width += piece.width;
			}
			else
				out.runs.push_back({std::string(piece.text), *piece.style, Rect(x, bottom, piece.width, line.height), index});
			lastFace = piece.face;
			x += piece.width;
		}
		top = bottom;
		++index;
	}
	out.size = {widest, total};
	out.lineCount = static_cast<int>(lines.size());
}

} // namespace Engine
