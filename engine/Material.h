#pragma once

#include "engine/Color.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// A look for renderers: a shader name the window maps to an effect it can draw, and named float,
// colour and texture parameters ("_Dissolve", "_ColorOutline", "_MainTex"). Texture parameters
// hold resource paths of images. A renderer's own material is a copy, so changing it touches
// that renderer only. JSON form:
//     {"type": "Material", "shader": "Sprites/Outline", "floats": {"_Intensity": 0},
//      "colors": {"_ColorOutline": "#FFFFFFFF"}, "textures": {"_MainTex": "Art/Cards/Frame"}}
class Material : public Asset
{
public:
	static constexpr std::string_view TYPE = "Material";

	Material() = default;
	explicit Material(std::string shader) : shader(std::move(shader)) {}

	bool Load(const nlohmann::json &json, AssetReport &report);

	// Missing parameters read as 0, clear and empty.
	float GetFloat(std::string_view name) const;
	void SetFloat(std::string_view name, float value);
	Color GetColor(std::string_view name) const;
	void SetColor(std::string_view name, Color value);
	const std::string &GetTexture(std::string_view name) const;
	void SetTexture(std::string_view name, std::string resourcePath);
	bool HasProperty(std::string_view name) const;

	const std::vector<std::pair<std::string, float>> &Floats() const { return floats; }
	const std::vector<std::pair<std::string, Color>> &Colors() const { return colors; }
	const std::vector<std::pair<std::string, std::string>> &Textures() const { return textures; }
	// Bumped by every Set, so a back end can tell the look changed.
	std::uint32_t Version() const { return version; }

	std::string shader = "Sprites/Default";
	std::string name;

private:
	std::vector<std::pair<std::string, float>> floats;
	std::vector<std::pair<std::string, Color>> colors;
	std::vector<std::pair<std::string, std::string>> textures;
	std::uint32_t version = 0;
};

} // namespace Engine
