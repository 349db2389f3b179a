#pragma once

#include "tools/assets/EffectTextures.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Rivo::Tools {

// tools/effects.json: the designs of the game's visual effects. Three records:
//   "textures": name -> {"kind": <an EffectTextures kind>, "softness", "width", "seed"} or
//               {"icon": <a game-icons name>}: the pictures, made into Sprites/Effects/<name>.png;
//   "palettes": name -> {"main": "#rrggbb", "light": ..., "dark": ...}: the colours of the acts;
//   "effects":  resource path -> effect template (the engine's EffectTemplate form). A path holding
//               "{palette}" is made once per palette, with "$main", "$light", "$dark" (optionally
//               "@" and two hexadecimal digits of alpha, "$light@80") standing for its colours.
//               Every "texture" names one of the textures above.
// The manifest is ours: each problem is reported and fails the build.
class EffectManifest
{
public:
	struct Texture
	{
		std::string name;
		std::string icon; // a game-icons name, or empty for a computed picture
		EffectTextures::Design design;
	};

	bool Load(const std::filesystem::path &file);
	bool Parse(const std::string &text);

	const std::vector<Texture> &Textures() const { return textures; }
	// Resource path -> the effect template's JSON text, palettes expanded.
	const std::map<std::string, std::string> &Effects() const { return effects; }
	const std::vector<std::string> &Problems() const { return problems; }

	static constexpr const char *TEXTURE_FOLDER = "Sprites/Effects/";

private:
	void ReadTextures(const nlohmann::json &json);
	void ReadEffect(const std::string &path, const nlohmann::json &design, const nlohmann::json *palette,
		const std::string &paletteName);
	// Replaces palette colours and texture names throughout value; false on a problem.
	bool Resolve(nlohmann::json &value, const nlohmann::json *palette, const std::string &where, int depth);

	std::vector<Texture> textures;
	std::map<std::string, std::string> effects;
	std::vector<std::string> problems;
};

} // namespace Rivo::Tools
