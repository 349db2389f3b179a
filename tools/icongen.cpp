// Turns the icon names of tools/icons.txt into SVG sprites, from the installed game-icons set.
//     rivo_icongen --set icons.json --manifest icons.txt --out resources/Icons

#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/IconManifest.h"
#include "tools/assets/IconSet.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using Rivo::Tools::GeneratedFolder;
using Rivo::Tools::IconManifest;
using Rivo::Tools::IconSet;

namespace {

const char *README_INTRO = R"(# Icons (generated)

Made by `rivo_icongen` from `tools/icons.txt` and the pinned `@iconify-json/game-icons` package
(installed into `tools/node_modules` by the set-up). Do not edit: the build rewrites this folder.

The icons are from game-icons.net by Lorc, Delapouite and the other contributors listed there,
under the Creative Commons Attribution 3.0 licence, CC BY 3.0
(https://creativecommons.org/licenses/by/3.0/).
Each file is one 512x512 SVG filled white (or the colour the manifest gives), so the game can tint it.
Resource path: "Icons/<name>".
)";

int Usage()
{
	std::fprintf(stderr, "usage: rivo_icongen --set ICONS_JSON --manifest ICONS_TXT --out DIR\n");
	return 2;
}

} // namespace

int main(int argc, char **argv)
{
	std::filesystem::path setFile, manifestFile, outDir;
	for (int i = 1; i + 1 < argc; i += 2)
	{
		if (!std::strcmp(argv[i], "--set"))
			setFile = argv[i + 1];
		else if (!std::strcmp(argv[i], "--manifest"))
			manifestFile = argv[i + 1];
		else if (!std::strcmp(argv[i], "--out"))
			outDir = argv[i + 1];
		else
			return Usage();
	}
	if (setFile.empty() || manifestFile.empty() || outDir.empty() || argc % 2 == 0)
		return Usage();

	IconSet set;
	std::string error;
	if (!std::filesystem::exists(setFile))
	{
		std::fprintf(stderr,
			"error: the icon set is not installed (%s is missing). Run ./test.sh or ./play.sh, which install it, "
			"or: npm ci --prefix tools\n",
			setFile.string().c_str());
		return 1;
	}
	if (!set.Load(setFile, error))
	{
		std::fprintf(stderr, "error: %s\n", error.c_str());
		return 1;
	}

	IconManifest manifest;
	manifest.Load(manifestFile);
	bool failed = false;
	for (const std::string &problem : manifest.Problems())
	{
		std::fprintf(stderr, "%s: %s\n", manifestFile.string().c_str(), problem.c_str());
		failed = true;
	}

	GeneratedFolder folder(outDir, "svg");
	for (const IconManifest::Entry &entry : manifest.Entries())
	{
		const std::string svg = set.Svg(entry.name, entry.fill, error);
		if (svg.empty())
		{
			std::fprintf(stderr, "%s: line %d: %s\n", manifestFile.string().c_str(), entry.line, error.c_str());
			failed = true;
			continue;
		}
		folder.Put(entry.name + ".svg", svg);
	}
	folder.Finish(README_INTRO);
	for (const std::string &problem : folder.Errors())
	{
		std::fprintf(stderr, "error: %s\n", problem.c_str());
		failed = true;
	}
	std::printf("Icons: %zu in %s (%d changed)\n", manifest.Entries().size(), outDir.string().c_str(),
		folder.Changed());
	return failed ? 1 : 0;
}
