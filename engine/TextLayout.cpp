#include "engine/TextLayout.h"

#include "engine/TextMeasure.h"

#include <algorithm>

namespace Engine {

namespace {

// A piece of one line: a word, a stretch of spaces or part of a split word, in one style.
struct Piece
{
	std::string_view text;
	const TextStyle *style = nullptr;
	float width = 0.0f;
	bool space = false;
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
		Add({word, &style, width, false});
	}

	void Spaces(std::string_view spaces, const TextStyle &style)
	{
		// Spaces at the start of a wrapped line are dropped; those after a line break are kept.
		if (wrapped && Current().pieces.empty())
			return;
		Add({spaces, &style, measure.Width(spaces, style, settings.font), true});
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
			Add({word.substr(start, end - start), &style, width, false});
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
				builder.Word(text.substr(i, j - i), run.style, inWord);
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
			if (!out.runs.empty() && out.runs.back().line == index && out.runs.back().style == *piece.style)
			{
				out.runs.back().text += piece.text;
				out.runs.back().box.width += piece.width;
			}
			else
				out.runs.push_back({std::string(piece.text), *piece.style, Rect(x, bottom, piece.width, line.height), index});
			x += piece.width;
		}
		top = bottom;
		++index;
	}
	out.size = {widest, total};
	out.lineCount = static_cast<int>(lines.size());
}

} // namespace Engine
