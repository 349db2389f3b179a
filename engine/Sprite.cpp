#include "engine/Sprite.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace Engine {

namespace {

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

} // namespace

bool Sprite::ReadImageSize(const std::filesystem::path &file, int &width, int &height)
{
	std::ifstream in(file, std::ios::binary);
	std::array<unsigned char, 24> header{};
	if (!in.read(reinterpret_cast<char *>(header.data()), header.size()))
		return false;
	static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	for (int i = 0; i < 8; ++i)
		if (header[i] != SIGNATURE[i])
			return false;
	if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
		return false;
	auto big = [&](int at) {
		return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
	};
	width = big(16);
	height = big(20);
	return width > 0 && height > 0;
}

std::unique_ptr<Asset> Sprite::LoadImage(const std::filesystem::path &file, AssetReport &report)
{
	int width = 0, height = 0;
	if (!ReadImageSize(file, width, height))
	{
		report.Bad("", "not a readable PNG image");
		return nullptr;
	}
	auto sprite = std::make_unique<Sprite>();
	sprite->textureSize = {static_cast<float>(width), static_cast<float>(height)};
	sprite->rect = Rect(0, 0, sprite->textureSize.x, sprite->textureSize.y);
	return sprite;
}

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
	if (Resources::IsValidPath(texture) && ReadImageSize(Resources::Root() / (texture + ".png"), width, height))
		textureSize = {static_cast<float>(width), static_cast<float>(height)};
	if (!hasRect)
	{
		if (textureSize == Vector2())
		{
			report.Bad("texture", "names no readable PNG image, and no rect is given");
			return false;
		}
		rect = Rect(0, 0, textureSize.x, textureSize.y);
	}
	return true;
}

Rect Sprite::LocalBounds() const
{
	const Vector2 size = WorldSize();
	return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

} // namespace Engine
