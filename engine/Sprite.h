#pragma once

#include "engine/Rect.h"
#include "engine/Resources.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A picture cut from an image: the image's resource path, the rectangle in its pixels (y up from
// the bottom-left), the pivot (fractions of the rectangle) and how many pixels make a world unit.
// An image file (.png, or .svg drawn at its own width and height) loads as a sprite of the whole
// image with a centred pivot; a JSON asset
// cuts a part of one:
//     {"type": "Sprite", "texture": "Art/Sheet", "rect": [0, 0, 64, 64], "pivot": [0.5, 0],
//      "pixelsPerUnit": 100, "border": [4, 4, 4, 4]}
// (without "rect" it takes the whole image; border is left, bottom, right, top in pixels, for
// sliced images).
class Sprite : public Asset
{
public:
	static constexpr std::string_view TYPE = "Sprite";

	bool Load(const nlohmann::json &json, AssetReport &report);
	// The file loader for images: a sprite of the whole picture.
	static std::unique_ptr<Asset> LoadImage(const std::filesystem::path &file, AssetReport &report);
	// The size of a PNG image from its header, or of an SVG picture from its root element's width
	// and height (else its view box); false when the file is neither.
	static bool ReadImageSize(const std::filesystem::path &file, int &width, int &height);
	// The image file behind a resource path: .png when there is one, else .svg; empty when neither
	// exists or the path is refused.
	static std::filesystem::path FindImageFile(std::string_view path);

	// The image's resource path: its own path for a sprite loaded from the image itself.
	const std::string &TexturePath() const { return texture.empty() ? resourcePath : texture; }
	// Size in world units.
	Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
	// The rectangle in world units around the pivot, as drawn by an unscaled renderer.
	Rect LocalBounds() const;

	std::string texture;
	Rect rect;
	Vector2 pivot{0.5f, 0.5f};
	float pixelsPerUnit = 100.0f;
	Vector2 textureSize;
	float border[4] = {0, 0, 0, 0};
};

} // namespace Engine
