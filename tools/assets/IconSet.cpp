/*
 * Turns single icons from an iconify JSON document into SVG text. Load passes the file's text to
 * Parse, which keeps the document and its default grid size for the lookups that follow. Svg and
 * PathElement both go through Checked, which finds the record, tests the fill and cuts out the
 * path data, so the only text copied from the set is path data that passed a character check. A
 * lookup needs a successful Parse first, because Find relies on the icons object being there.
 */
#include "tools/assets/IconSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Rivo::Tools {

namespace {

// The match is literal: a body with another attribute, another order or a second path is refused
// rather than interpreted.
const std::string_view BODY_START = "<path fill=\"currentColor\" d=\"";
const std::string_view BODY_END = "\"/>";

// Quotes, angle brackets and ampersands are not in the list, so accepted data can sit inside a d
// attribute without escaping.
bool IsPathDataChar(char c)
{
	static const std::string_view COMMANDS = "MmLlHhVvCcSsQqTtAaZz";
	return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == ' ' || c == 'e' ||
		   c == 'E' || COMMANDS.find(c) != std::string_view::npos;
}

// The path data of a body made of exactly one path filled with the current colour, or empty.
std::string_view PathData(std::string_view body)
{
	// Testing the length first keeps the two substr calls in range, stops start and end from
	// overlapping and refuses a path with no data.
	if (body.size() <= BODY_START.size() + BODY_END.size() || body.substr(0, BODY_START.size()) != BODY_START ||
		body.substr(body.size() - BODY_END.size()) != BODY_END)
		return {};
	std::string_view d = body.substr(BODY_START.size(), body.size() - BODY_START.size() - BODY_END.size());
	for (char c : d)
		if (!IsPathDataChar(c))
			return {};
	return d;
}

int IntField(const nlohmann::json &object, const char *key, int fallback)
{
	// A value of the wrong type, such as 16.5 or "16", counts as absent and gives the fallback.
	const auto it = object.find(key);
	return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

} // namespace

bool IconSet::Load(const std::filesystem::path &file, std::string &error)
{
	std::ifstream in(file, std::ios::binary);
	if (!in)
	{
		error = "cannot read " + file.string();
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	if (!Parse(text.str(), error))
	{
		error = file.string() + ": " + error;
		return false;
	}
	return true;
}

bool IconSet::Parse(std::string_view text, std::string &error)
{
	// With exceptions turned off, malformed text comes back as a discarded value. The previous
	// document is replaced even when parsing fails.
	data = nlohmann::json::parse(text, nullptr, false);
	if (data.is_discarded() || !data.is_object())
	{
		error = "not a JSON object";
		return false;
	}
	const auto icons = data.find("icons");
	if (icons == data.end() || !icons->is_object())
	{
		error = "no \"icons\" object";
		return false;
	}
	width = IntField(data, "width", 16);
	height = IntField(data, "height", 16);
	return true;
}

const nlohmann::json *IconSet::Find(std::string_view name) const
{
	if (!data.is_object())
		return nullptr;
	const nlohmann::json &icons = data["icons"];
	std::string key(name);
	// A real icon wins over an alias of the same name.
	if (const auto it = icons.find(key); it != icons.end() && it->is_object())
		return &*it;
	// A plain alias renames an icon; aliases that flip or rotate are not used by this set.
	const auto aliases = data.find("aliases");
	if (aliases == data.end() || !aliases->is_object())
		return nullptr;
	const auto alias = aliases->find(key);
	// An alias with any field besides parent is refused, since its extra transformation would
	// otherwise be lost silently.
	if (alias == aliases->end() || !alias->is_object() || alias->size() != 1 || !alias->contains("parent") ||
		!(*alias)["parent"].is_string())
		return nullptr;
	// The parent is sought among the icons only, so an alias of an alias is not followed.
	const auto parent = icons.find((*alias)["parent"].get<std::string>());
	return parent != icons.end() && parent->is_object() ? &*parent : nullptr;
}

const nlohmann::json *IconSet::Checked(std::string_view name, std::string_view fill, std::string_view &d,
	std::string &error) const
{
	const nlohmann::json *icon = Find(name);
	if (!icon)
	{
		error = "no icon named \"" + std::string(name) + "\" in the set";
		return nullptr;
	}
	if (!IsValidFill(fill))
	{
		error = "fill \"" + std::string(fill) + "\" is not #rrggbb";
		return nullptr;
	}
	const auto body = icon->find("body");
	// d views the string held inside data, which is why the body is taken by reference; d stays
	// valid only until data changes.
	d = body != icon->end() && body->is_string() ? PathData(body->get_ref<const std::string &>()) : std::string_view();
	if (d.empty())
	{
		error = "icon \"" + std::string(name) + "\" is not a single plain path";
		return nullptr;
	}
	return icon;
}

bool IconSet::Has(std::string_view name) const
{
	return Find(name) != nullptr;
}

std::string IconSet::Svg(std::string_view name, std::string_view fill, std::string &error) const
{
	std::string_view d;
	const nlohmann::json *icon = Checked(name, fill, d, error);
	if (!icon)
		return {};
	const int left = IntField(*icon, "left", 0);
	const int top = IntField(*icon, "top", 0);
	const int w = IntField(*icon, "width", width);
	const int h = IntField(*icon, "height", height);
	std::ostringstream svg;
	svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\" viewBox=\""
		<< left << ' ' << top << ' ' << w << ' ' << h << "\"><path fill=\"" << fill << "\" d=\"" << d
		<< "\"/></svg>\n";
	return svg.str();
}

std::string IconSet::PathElement(std::string_view name, std::string_view fill, double x, double y, double size,
	std::string &error) const
{
	std::string_view d;
	const nlohmann::json *icon = Checked(name, fill, d, error);
	if (!icon)
		return {};
	const int left = IntField(*icon, "left", 0);
	const int top = IntField(*icon, "top", 0);
	// Scaling by the longer side keeps the proportions. A 512 by 256 icon at size 64 gets scale
	// 0.125 and covers 64 by 32, starting at the top left corner.
	const int side = std::max(IntField(*icon, "width", width), IntField(*icon, "height", height));
	const double scale = size / std::max(side, 1);
	std::ostringstream element;
	// SVG applies the rightmost transform first: move the icon's own origin to zero, scale it,
	// then shift it to (x, y).
	element << "<path transform=\"translate(" << x << ' ' << y << ") scale(" << scale << ") translate(" << -left << ' '
			<< -top << ")\" fill=\"" << fill << "\" d=\"" << d << "\"/>";
	return element.str();
}

bool IconSet::IsValidName(std::string_view name)
{
	if (name.empty() || name.front() == '-' || name.back() == '-')
		return false;
	char previous = 0;
	for (char c : name)
	{
		// Remembering the previous character catches double hyphens, so "a--b" fails while "a-b"
		// passes.
		if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') || (c == '-' && previous == '-'))
			return false;
		previous = c;
	}
	return true;
}

bool IconSet::IsValidFill(std::string_view fill)
{
	// The length test comes first, so fill[0] exists; short forms such as "#fff" fail here.
	if (fill.size() != 7 || fill[0] != '#')
		return false;
	for (char c : fill.substr(1))
		if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
			return false;
	return true;
}

} // namespace Rivo::Tools
