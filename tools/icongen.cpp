// Turns icon names into sprites, from the installed game-icons set:
//   - every name of tools/icons.txt into resources/Icons/<name>.svg;
//   - every "Sprites/Icons/<Category>/<name>" the content names into
//     resources/Sprites/Icons/<Category>/<name>.png (the engine loads sprites from PNG images).
//     rivo_icongen --set icons.json --manifest icons.txt --out resources/Icons
//                  --scan resources --sprites resources/Sprites/Icons --size 256

#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/IconManifest.h"
#include "tools/assets/IconRaster.h"
#include "tools/assets/IconReferences.h"
#include "tools/assets/IconSet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

using Rivo::Tools::GeneratedFolder;
using Rivo::Tools::IconManifest;
using Rivo::Tools::IconRaster;
using Rivo::Tools::IconReferences;
using Rivo::Tools::IconSet;

namespace {

const char *CREDIT = R"(The icons are from game-icons.net by Lorc, Delapouite and the other contributors listed there,
under the Creative Commons Attribution 3.0 licence, CC BY 3.0
(https://creativecommons.org/licenses/by/3.0/), taken from the pinned `@iconify-json/game-icons`
package (installed into `tools/node_modules` by the set-up). Do not edit: the build rewrites this folder.
)";

const char *SVG_INTRO = R"(# Icons (generated)

Made by `rivo_icongen` from `tools/icons.txt`: one 512x512 SVG per name, filled white (or the colour
the manifest gives) so the game can tint it. Resource path: "Icons/<name>".
)";

const char *PNG_INTRO = R"(# Icon sprites (generated)

Made by `rivo_icongen` for every "Sprites/Icons/<Category>/<name>" that a JSON asset under
resources/ names: square white PNG images on a transparent ground, for the game to tint.
)";

int Usage()
{
	std::fprintf(stderr, "usage: rivo_icongen --set ICONS_JSON --manifest ICONS_TXT --out DIR "
						 "[--scan RESOURCES --sprites DIR --size PIXELS]\n");
	return 2;
}

} // namespace

int main(int argc, char **argv)
{
	std::map<std::string, std::string> options;
	for (int i = 1; i + 1 < argc; i += 2)
		options[argv[i]] = argv[i + 1];
	for (const auto &[key, value] : options)
		if (key != "--set" && key != "--manifest" && key != "--out" && key != "--scan" && key != "--sprites" &&
			key != "--size")
			return Usage();
	if (argc % 2 == 0 || !options.count("--set") || !options.count("--manifest") || !options.count("--out") ||
		options.count("--scan") != options.count("--sprites"))
		return Usage();
	const std::filesystem::path setFile = options["--set"];
	const int size = options.count("--size") ? std::atoi(options["--size"].c_str()) : 256;

	if (!std::filesystem::exists(setFile))
	{
		std::fprintf(stderr,
			"error: the icon set is not installed (%s is missing). Run ./test.sh or ./play.sh, which install it, "
			"or: npm ci --prefix tools --ignore-scripts\n",
			setFile.string().c_str());
		return 1;
	}
	IconSet set;
	std::string error;
	if (!set.Load(setFile, error))
	{
		std::fprintf(stderr, "error: %s\n", error.c_str());
		return 1;
	}

	// The manifest is ours: a bad line fails the build.
	bool failed = false;
	IconManifest manifest;
	manifest.Load(options["--manifest"]);
	for (const std::string &problem : manifest.Problems())
	{
		std::fprintf(stderr, "%s: %s\n", options["--manifest"].c_str(), problem.c_str());
		failed = true;
	}
	GeneratedFolder svgs(options["--out"], "svg");
	for (const IconManifest::Entry &entry : manifest.Entries())
	{
		const std::string svg = set.Svg(entry.name, entry.fill, error);
		if (svg.empty())
		{
			std::fprintf(stderr, "%s: line %d: %s\n", options["--manifest"].c_str(), entry.line, error.c_str());
			failed = true;
			continue;
		}
		svgs.Put(entry.name + ".svg", svg);
	}
	svgs.Finish(std::string(SVG_INTRO) + "\n" + CREDIT);
	std::printf("Icons: %zu in %s (%d changed)\n", manifest.Entries().size(), options["--out"].c_str(), svgs.Changed());

	// Content names are warned about and left out: the content tests report the missing sprite.
	std::size_t sprites = 0;
	GeneratedFolder pngs(options.count("--sprites") ? options["--sprites"] : "", "png");
	if (options.count("--scan"))
	{
		std::vector<std::string> problems;
		for (const IconReferences::Reference &reference : IconReferences::Scan(options["--scan"], problems))
		{
			const std::string svg = set.Svg(reference.name, IconManifest::DEFAULT_FILL, error);
			const std::string png = svg.empty() ? std::string() : IconRaster::Png(svg, size, error);
			if (png.empty())
			{
				problems.push_back(reference.firstUse + ": " + IconReferences::PREFIX + reference.category + "/" +
								   reference.name + ": " + error);
				continue;
			}
			pngs.Put(reference.category + "/" + reference.name + ".png", png);
			++sprites;
		}
		for (const std::string &problem : problems)
			std::fprintf(stderr, "warning: %s\n", problem.c_str());
		pngs.Finish(std::string(PNG_INTRO) + "\n" + CREDIT);
		std::printf("Icon sprites: %zu in %s (%d changed)\n", sprites, options["--sprites"].c_str(), pngs.Changed());
	}

	for (const GeneratedFolder *folder : {&svgs, &pngs})
		for (const std::string &problem : folder->Errors())
		{
			std::fprintf(stderr, "error: %s\n", problem.c_str());
			failed = true;
		}
	return failed ? 1 : 0;
}
