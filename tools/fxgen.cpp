// Turns the effect designs of tools/effects.json into the game's visual effects:
//   - every texture into resources/Sprites/Effects/<name>.png: computed glows, rings, streaks,
//     smoke and the like, or an icon of the installed game-icons set, white for the game to tint;
//   - every effect into resources/VFX/.../<name>.json: its particle settings as an effect template,
//     once per act palette where the design asks.
//     rivo_fxgen --set icons.json --manifest effects.json --sprites resources/Sprites/Effects
//                --effects resources/VFX --size 256

#include "tools/assets/EffectManifest.h"
#include "tools/assets/EffectTextures.h"
#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/IconRaster.h"
#include "tools/assets/IconSet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using Rivo::Tools::EffectManifest;
using Rivo::Tools::EffectTextures;
using Rivo::Tools::GeneratedFolder;
using Rivo::Tools::IconRaster;
using Rivo::Tools::IconSet;

namespace {

const char *SPRITES_INTRO = R"(# Effect pictures (generated)

Made by `rivo_fxgen` from the "textures" of `tools/effects.json`: white shapes on a transparent
ground that the effects tint (the vignette is black). Computed ones are pure functions of their
settings; icon ones come from the game-icons set (game-icons.net by Lorc, Delapouite and the other
contributors, CC BY 3.0, https://creativecommons.org/licenses/by/3.0/). Do not edit: the build
rewrites this folder. Resource path: "Sprites/Effects/<name>".
)";

const char *EFFECTS_INTRO = R"(# Visual effects (generated)

Made by `rivo_fxgen` from the "effects" of `tools/effects.json`: effect templates (particle settings
and pictures, the engine's "EffectTemplate" form), the enemies' attack effects once per act colour
under `Attacks/Enemy/<colour>/`, in the order the battle reads them. Do not edit: the build rewrites
this folder; change the designs instead.
)";

int Usage()
{
	std::fprintf(stderr, "usage: rivo_fxgen --set ICONS_JSON --manifest EFFECTS_JSON --sprites DIR --effects DIR "
						 "[--size PIXELS]\n");
	return 2;
}

} // namespace

int main(int argc, char **argv)
{
	std::map<std::string, std::string> options;
	for (int i = 1; i + 1 < argc; i += 2)
		options[argv[i]] = argv[i + 1];
	for (const auto &[key, value] : options)
		if (key != "--set" && key != "--manifest" && key != "--sprites" && key != "--effects" && key != "--size")
			return Usage();
	if (argc % 2 == 0 || !options.count("--set") || !options.count("--manifest") || !options.count("--sprites") ||
		!options.count("--effects"))
		return Usage();
	const int size = options.count("--size") ? std::atoi(options["--size"].c_str()) : 256;
	if (size < 16 || size > 2048)
		return Usage();

	IconSet set;
	std::string error;
	if (!std::filesystem::exists(options["--set"]) || !set.Load(options["--set"], error))
	{
		std::fprintf(stderr,
			"error: the icon set is not installed or unreadable (%s). Run ./test.sh or ./play.sh, which install "
			"it, or: npm ci --prefix tools --ignore-scripts\n",
			options["--set"].c_str());
		return 1;
	}

	bool failed = false;
	EffectManifest manifest;
	manifest.Load(options["--manifest"]);
	for (const std::string &problem : manifest.Problems())
	{
		std::fprintf(stderr, "%s: %s\n", options["--manifest"].c_str(), problem.c_str());
		failed = true;
	}

	GeneratedFolder pictures(options["--sprites"], "png");
	for (const EffectManifest::Texture &texture : manifest.Textures())
	{
		std::string png;
		if (!texture.icon.empty())
		{
			const std::string svg = set.Svg(texture.icon, "#ffffff", error);
			png = svg.empty() ? std::string() : IconRaster::Png(svg, size, error);
		}
		else
			png = IconRaster::PngFromRgba(EffectTextures::Pixels(texture.design, size), size, size, error);
		if (png.empty())
		{
			std::fprintf(stderr, "%s: textures.%s: %s\n", options["--manifest"].c_str(), texture.name.c_str(),
				error.c_str());
			failed = true;
			continue;
		}
		pictures.Put(texture.name + ".png", png);
	}
	pictures.Finish(SPRITES_INTRO);

	GeneratedFolder effects(options["--effects"], "json");
	const std::string folder = std::filesystem::path(options["--effects"]).filename().string();
	for (const auto &[path, text] : manifest.Effects())
	{
		// Paths are resource paths; the folder's own name leads them.
		if (path.rfind(folder + "/", 0) != 0)
		{
			std::fprintf(stderr, "%s: effects.%s: not under %s/\n", options["--manifest"].c_str(), path.c_str(),
				folder.c_str());
			failed = true;
			continue;
		}
		effects.Put(path.substr(folder.size() + 1) + ".json", text);
	}
	effects.Finish(EFFECTS_INTRO);
	std::printf("Effects: %zu pictures (%d changed), %zu effects (%d changed)\n", manifest.Textures().size(),
		pictures.Changed(), manifest.Effects().size(), effects.Changed());
	for (const GeneratedFolder *generated : {&pictures, &effects})
		for (const std::string &problem : generated->Errors())
		{
			std::fprintf(stderr, "error: %s\n", problem.c_str());
			failed = true;
		}
	return failed ? 1 : 0;
}
