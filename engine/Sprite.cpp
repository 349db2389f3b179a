/*
 * Builds sprites either from a whole image file or from a JSON description that cuts a part of
 * one. Both ways read only the head of the image to learn its size, trying PNG first and then SVG;
 * no pixels are decoded here. Load goes through the fields first and looks for the image
 * afterwards, because the texture path and the presence of a rect decide what is needed. The
 * finished rect, pivot and pixelsPerUnit then give the bounds in world units.
 */
#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace Engine {

namespace {

// The array must hold exactly count numbers: [0, 0, 64] is refused where four are expected.
bool ReadNumbers(const nlohmann::json &value, float *out, std::size_t count)
{
	if (!value.is_array() || value.size() != count)
		return false;
	for (std::size_t i = 0; i < count; ++i)
	{
		if (!value[i].is_number())
			return false;
		out[i] = value[i].get<float>();
	}
	return true;
}


// A PNG's size from its IHDR chunk, which the format puts first.
bool ReadPngSize(std::string_view head, int &width, int &height)
{
	static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	// 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height make
	// 24.
	if (head.size() < 24)
		return false;
	const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(head[at]); };
	for (std::size_t i = 0; i < 8; ++i)
		if (byte(i) != SIGNATURE[i])
			return false;
	if (head.substr(12, 4) != "IHDR")
		return false;
	// PNG stores integers with the high byte first: the bytes 0, 0, 2, 0 give 2 * 256 = 512.
	const auto big = [&](std::size_t at) {
		return static_cast<int>((byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3));
	};
	width = big(16);
	height = big(20);
	return width > 0 && height > 0;
}

// The value of an attribute inside one tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name)
{
	// Goes on to the next match when one is only part of a longer name: searching for "width"
	// passes over "stroke-width", since a '-' comes before it.
	for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1))
	{
		// A whole attribute name: preceded by a space, followed by '=' and a quote.
		if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1])))
			continue;
		std::size_t i = at + name.size();
		while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
			++i;
		if (i >= tag.size() || tag[i] != '=')
			continue;
		++i;
		while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
			++i;
		if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
			continue;
		// The value ends at the same kind of quote that opened it, so the other kind may appear
		// inside.
		const std::size_t end = tag.find(tag[i], i + 1);
		if (end == std::string_view::npos)
			return {};
		return tag.substr(i + 1, end - i - 1);
	}
	return {};
}

// A length in pixels ("512", "512px"); 0 for relative units the picture cannot size itself by.
float PixelLength(std::string_view text)
{
	float value = 0.0f;
	// from_chars ignores the locale, so '.' is the decimal point everywhere, and it stops at the
	// first character that is not part of the number.
	const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
	// Written as a negated test so that NaN is refused along with zero and negative lengths.
	if (error != std::errc() || !(value > 0.0f))
		return 0.0f;
	// What is left after the number is the unit: "100%" leaves "%" and gives 0, while "512px"
	// gives 512.
	const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
	return unit.empty() || unit == "px" ? value : 0.0f;
}

// An SVG's size from the width and height of its root element, else from its view box.
bool ReadSvgSize(std::string_view head, int &width, int &height)
{
	const std::size_t open = head.find("<svg");
	if (open == std::string_view::npos)
		return false;
	const std::size_t close = head.find('>', open);
	if (close == std::string_view::npos)
		return false;
	const std::string_view tag = head.substr(open, close - open);
	float w = PixelLength(Attribute(tag, "width")), h = PixelLength(Attribute(tag, "height"));
	// One unusable length sends both to the view box, so the two always come from the same source.
	// With width="512", height="100%" and viewBox="0 0 24 24" the size is 24 by 24, not 512 by 24.
	if (w <= 0.0f || h <= 0.0f)
	{
		std::string box(Attribute(tag, "viewBox"));
		// View box numbers may be separated by commas or spaces; after this the stream sees only
		// spaces.
		std::replace(box.begin(), box.end(), ',', ' ');
		std::istringstream numbers(box);
		// A stream takes the global locale by default, which might expect a decimal comma.
		numbers.imbue(std::locale::classic());
		float x = 0, y = 0;
		if (!(numbers >> x >> y >> w >> h))
			return false;
	}
	// Rounded to whole pixels, so a length below 0.5 becomes 0 and the picture is refused.
	width = static_cast<int>(std::lround(w));
	height = static_cast<int>(std::lround(h));
	return width > 0 && height > 0;
}

} // namespace

bool Sprite::ReadImageSize(const std::filesystem::path &file, int &width, int &height)
{
	std::ifstream in(file, std::ios::binary);
	// Only the first 4096 bytes are searched, so an SVG's root tag has to end within them.
	std::string head(4096, '\0');
	in.read(head.data(), static_cast<std::streamsize>(head.size()));
	// Trimmed to what was really read. A file that cannot be opened gives an empty head, which
	// both readers refuse.
	head.resize(static_cast<std::size_t>(in.gcount()));
	if (ReadPngSize(head, width, height) || ReadSvgSize(head, width, height))
		return true;
	// A reader that fails on a zero dimension has already written its results, so they are
	// cleared.
	width = height = 0;
	return false;
}

std::filesystem::path Sprite::FindImageFile(std::string_view path)
{
	if (!Resources::IsValidPath(path))
		return {};
	for (const char *extension : {".png", ".svg"})
	{
		std::filesystem::path file = Resources::Root() / (std::string(path) + extension);
		// With an error code, a missing or unreachable file counts as not found instead of
		// throwing.
		std::error_code error;
		if (std::filesystem::is_regular_file(file, error))
			return file;
	}
	return {};
}

std::unique_ptr<Asset> Sprite::LoadImage(const std::filesystem::path &file, AssetReport &report)
{
	int width = 0, height = 0;
	if (!ReadImageSize(file, width, height))
	{
		report.Bad("", "not a readable PNG or SVG image");
		return nullptr;
	}
	// texture stays empty here, which makes TexturePath fall back to the sprite's own resource
	// path.
	auto sprite = std::make_unique<Sprite>();
	sprite->textureSize = {static_cast<float>(width), static_cast<float>(height)};
	sprite->rect = Rect(0, 0, sprite->textureSize.x, sprite->textureSize.y);
	return sprite;
}

// A malformed or unknown field is reported and loading goes on; only a missing texture, or having
// neither a rect nor a readable image, makes it fail.
bool Sprite::Load(const nlohmann::json &json, AssetReport &report)
{
	bool hasRect = false;
	for (const auto &[key, value] : json.items())
	{
		if (key == "texture")
		{
			if (value.is_string())
				texture = value.get<std::string>();
			else
				report.Bad(key, "expected a resource path");
		}
		else if (key == "rect")
		{
			float numbers[4];
			// A refused rect counts as absent, so the whole image is used below if its size can be
			// read.
			hasRect = ReadNumbers(value, numbers, 4);
			if (hasRect)
				rect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
			else
				report.Bad(key, "expected [x, y, width, height]");
		}
		else if (key == "pivot")
		{
			float numbers[2];
			if (ReadNumbers(value, numbers, 2))
				pivot = {numbers[0], numbers[1]};
			else
				report.Bad(key, "expected [x, y]");
		}
		else if (key == "pixelsPerUnit")
		{
			if (value.is_number() && value.get<float>() > 0.0f)
				pixelsPerUnit = value.get<float>();
			else
				report.Bad(key, "expected a number above 0");
		}
		else if (key == "border")
		{
			if (!ReadNumbers(value, border, 4))
				report.Bad(key, "expected [left, bottom, right, top]");
		}
		else if (key != "type")
			report.Bad(key, "unknown field");
	}
	if (texture.empty())
	{
		report.Bad("texture", "missing");
		return false;
	}
	int width = 0, height = 0;
	// Tried even when a rect is given, to fill textureSize; in that case an unreadable image does
	// not fail the load.
	if (const std::filesystem::path file = FindImageFile(texture); !file.empty() && ReadImageSize(file, width, height))
		textureSize = {static_cast<float>(width), static_cast<float>(height)};
	if (!hasRect)
	{
		// Still at its default, so no image size was read and there is nothing to derive the rect
		// from.
		if (textureSize == Vector2())
		{
			report.Bad("texture", "names no readable PNG or SVG image, and no rect is given");
			return false;
		}
		rect = Rect(0, 0, textureSize.x, textureSize.y);
	}
	return true;
}

// Places the pivot at the origin: a 64 by 64 rect at 100 pixels per unit with pivot (0.5, 0) gives
// x -0.32, y 0 and a size of 0.64 each way.
Rect Sprite::LocalBounds() const
{
	const Vector2 size = WorldSize();
	return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace Engine
