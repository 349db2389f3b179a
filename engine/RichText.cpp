/*
 * Turns rich-text markup into styled runs or plain text. Both entry points hand Scan two
 * callbacks, one for literal pieces and one for tags, so they agree on what counts as a tag.
 * ReadTag makes that decision for each bracketed stretch. While parsing, open colours and sizes
 * are kept as stacks and bold and italic as counters, so a closing tag undoes the latest one of
 * its own kind even when tags of different kinds overlap.
 */
#include "engine/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

// Tags of common text renderers that this toolkit does not style; they are dropped so that
// authored text never shows them.
constexpr std::array<std::string_view, 32> IGNORED_TAGS = {"u", "s", "sup", "sub", "align", "alpha", "font",
	"mark", "nobr", "lowercase", "uppercase", "smallcaps", "line-height", "line-indent", "cspace", "voffset",
	"indent", "link", "material", "pos", "space", "width", "margin", "rotate", "style", "gradient", "mspace",
	"sprite", "strikethrough", "underline", "allcaps", "font-weight"};

enum class TagKind
{
	None,
	Color,
	Bold,
	Italic,
	Size,
	LineBreak,
	Ignored,
};

// The value is a view into the scanned markup, so a Tag must not outlive that text.
struct Tag
{
	TagKind kind = TagKind::None;
	bool closing = false;
	std::string_view value;
};

std::string Lower(std::string_view text)
{
	std::string out(text);
	// The cast matters: tolower is undefined for a negative char, which bytes of non-ASCII text
	// can be.
	for (char &c : out)
		c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
	return out;
}

std::string_view Trim(std::string_view text)
{
	while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
		text.remove_prefix(1);
	while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
		text.remove_suffix(1);
	return text;
}

// Strips one matching pair of quotes and the spaces on both sides of it: `" red "` gives `red`. A
// lone or mismatched quote stays in the value.
std::string_view Unquote(std::string_view text)
{
	text = Trim(text);
	if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
		text = text.substr(1, text.size() - 2);
	return Trim(text);
}

// Reads the inside of <...>; kind None means it is not a tag and stays as text.
Tag ReadTag(std::string_view inside)
{
	Tag tag;
	std::string_view body = Trim(inside);
	if (body.empty())
		return tag;
	if (body.front() == '/')
	{
		tag.closing = true;
		body = Trim(body.substr(1));
	}
	// The closing test must come first: "</>" leaves body empty here, and front() needs at least
	// one character.
	if (!tag.closing && body.front() == '#')
	{
		// <#FF8000> is short for <color=#FF8000>.
		if (!Color::Parse(body))
			return tag;
		tag.kind = TagKind::Color;
		tag.value = body;
		return tag;
	}
	// With no '=' the position is npos and the name is the whole body.
	const std::size_t equals = body.find('=');
	const std::string name = Lower(Trim(body.substr(0, equals)));
	if (equals != std::string_view::npos)
		tag.value = Unquote(body.substr(equals + 1));
	if (name == "color" || name == "colour")
		tag.kind = TagKind::Color;
	else if (name == "b")
		tag.kind = TagKind::Bold;
	else if (name == "i")
		tag.kind = TagKind::Italic;
	else if (name == "size")
		tag.kind = TagKind::Size;
	else if (name == "br" && !tag.closing)
		tag.kind = TagKind::LineBreak;
	else if (std::find(IGNORED_TAGS.begin(), IGNORED_TAGS.end(), name) != IGNORED_TAGS.end())
		tag.kind = TagKind::Ignored;
	// An opening colour or size needs a value it can use; otherwise the tag is shown as text.
	if (!tag.closing && tag.kind == TagKind::Color && !Color::Parse(tag.value))
		tag.kind = TagKind::None;
	// Only an empty size is refused. <size=abc> still counts as a tag, and ReadSize gives it the
	// enclosing size, so its closing tag has an entry to pop.
	if (!tag.closing && tag.kind == TagKind::Size && tag.value.empty())
		tag.kind = TagKind::None;
	return tag;
}

// "40" absolute, "150%" of the enclosing size, "+4" / "-4" relative to it; "em" counts as 100%.
float ReadSize(std::string_view value, float enclosing)
{
	value = Trim(value);
	bool percent = false, em = false;
	if (!value.empty() && value.back() == '%')
	{
		percent = true;
		value.remove_suffix(1);
	}
	else if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "em")
	{
		em = true;
		value.remove_suffix(2);
	}
	else if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px")
		value.remove_suffix(2);
	// The sign is noted before a '+' is cut off, because from_chars accepts a minus but no plus.
	// With 36 enclosing, "+4" gives 40 and "-4" is read as -4 and gives 32.
	const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
	if (!value.empty() && value.front() == '+')
		value.remove_prefix(1);
	float number = 0.0f;
	const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
	// The number must use up the whole value: "40pt" leaves "pt" over and falls back to the
	// enclosing size.
	if (error != std::errc() || end != value.data() + value.size())
		return enclosing;
	if (percent)
		return enclosing * number / 100.0f;
	if (em)
		return enclosing * number;
	if (relative)
		return enclosing + number;
	return number;
}

// Walks the markup, calling text(piece) for literal text and tag(tag) for each tag.
template <class OnText, class OnTag>
void Scan(std::string_view markup, OnText &&text, OnTag &&tag)
{
	std::size_t i = 0;
	while (i < markup.size())
	{
		const std::size_t open = markup.find('<', i);
		if (open == std::string_view::npos)
		{
			text(markup.substr(i));
			return;
		}
		if (open > i)
			text(markup.substr(i, open - i));
		const std::size_t close = markup.find('>', open + 1);
		const std::size_t nextOpen = markup.find('<', open + 1);
		// Only the '<' itself becomes text and scanning resumes right after it, so in "a < b <i>c"
		// the later <i> is still found.
		if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
		{
			text(markup.substr(open, 1));
			i = open + 1;
			continue;
		}
		const Tag found = ReadTag(markup.substr(open + 1, close - open - 1));
		if (found.kind == TagKind::None)
			text(markup.substr(open, close - open + 1));
		else
			tag(found);
		i = close + 1;
	}
}

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, const TextStyle &base)
{
	std::vector<TextRun> runs;
	std::vector<Color> colors;
	std::vector<float> sizes;
	int bold = base.bold ? 1 : 0;
	int italic = base.italic ? 1 : 0;

	// An empty stack means the base value applies.
	auto current = [&] {
		TextStyle style = base;
		if (!colors.empty())
			style.color = colors.back();
		if (!sizes.empty())
			style.size = sizes.back();
		style.bold = bold > 0;
		style.italic = italic > 0;
		return style;
	};
	auto append = [&](std::string_view piece) {
		if (piece.empty())
			return;
		const TextStyle style = current();
		// Joining equal styles keeps neighbouring runs different: "a<b></b>c" ends as the single
		// run "ac".
		if (!runs.empty() && runs.back().style == style)
			runs.back().text += piece;
		else
			runs.push_back({std::string(piece), style});
	};

	Scan(markup, append, [&](const Tag &tag) {
		switch (tag.kind)
		{
		// ReadTag lets an opening colour through only if it parses, so the dereference below has a
		// value.
		case TagKind::Color:
			if (tag.closing)
			{
				if (!colors.empty())
					colors.pop_back();
			}
			else
				colors.push_back(*Color::Parse(tag.value));
			break;
		// Relative sizes build on the innermost open one: two nested <size=50%> on a base of 36
		// give 18, then 9.
		case TagKind::Size:
			if (tag.closing)
			{
				if (!sizes.empty())
					sizes.pop_back();
			}
			else
				sizes.push_back(ReadSize(tag.value, current().size));
			break;
		case TagKind::Bold:
			// The count never drops below the base, so a stray </b> cannot switch off a bold base.
			// On a plain base, <b><b>x</b>y keeps y bold, as the count only falls from 2 to 1.
			bold = tag.closing ? std::max(bold - 1, base.bold ? 1 : 0) : bold + 1;
			break;
		case TagKind::Italic:
			italic = tag.closing ? std::max(italic - 1, base.italic ? 1 : 0) : italic + 1;
			break;
		case TagKind::LineBreak:
			// Going through append gives the break the current style and joins it to the run
			// before it when the styles match.
			append("\n");
			break;
		default:
			break;
		}
	});
	return runs;
}

std::string RichText::PlainText(std::string_view markup)
{
	std::string out;
	// The output never outgrows the markup, since even <br> shrinks to one character.
	out.reserve(markup.size());
	Scan(
		markup, [&](std::string_view piece) { out += piece; },
		[&](const Tag &tag) {
			if (tag.kind == TagKind::LineBreak)
				out += '\n';
		});
	return out;
}

} // namespace Engine
