// Makes the portrait frames from the installed game-icons set:
//     rivo_framegen --set icons.json --out resources/Frames --size 256
// writes resources/Frames/<Character>/<Frame>.png for every frame of FrameDesigns.

#include "tools/assets/FrameDesigns.h"
#include "tools/assets/GeneratedFolder.h"
#include "tools/assets/IconRaster.h"
#include "tools/assets/IconSet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

using Rivo::Tools::FrameDesigns;
using Rivo::Tools::GeneratedFolder;
using Rivo::Tools::IconRaster;
using Rivo::Tools::IconSet;

namespace {

const char *INTRO = R"(# Portrait frames (generated)

Made by `rivo_framegen` (tools/assets/FrameDesigns.cpp): one folder per character, one PNG per frame,
a ring in its material's colours with icons of the game-icons set (by Lorc, Delapouite and the other
contributors of game-icons.net, CC BY 3.0). The loadout offers every frame of a character's folder;
"Wood Accursed" and "Wood Huntress" are the frames a character starts with, the others are rewards.
Resource path: "Frames/<Character>/<Frame>". Do not edit: the build rewrites this folder.
)";

int Usage()
{
	std::fprintf(stderr, "usage: rivo_framegen --set ICONS_JSON --out DIR [--size PIXELS]\n");
	return 2;
}

} // namespace

int main(int argc, char **argv)
{
	std::map<std::string, std::string> options;
	for (int i = 1; i + 1 < argc; i += 2)
		options[argv[i]] = argv[i + 1];
	for (const auto &[key, value] : options)
		if (key != "--set" && key != "--out" && key != "--size")
			return Usage();
	if (argc % 2 == 0 || !options.count("--set") || !options.count("--out"))
		return Usage();
	const int size = options.count("--size") ? std::atoi(options["--size"].c_str()) : 256;

	IconSet set;
	std::string error;
	if (!set.Load(options["--set"], error))
	{
		std::fprintf(stderr, "error: %s (the set-up installs the icon set: npm ci --prefix tools --ignore-scripts)\n",
			error.c_str());
		return 1;
	}
	bool failed = false;
	GeneratedFolder pngs(options["--out"], "png");
	for (const FrameDesigns::Frame &frame : FrameDesigns::Frames())
	{
		const std::string svg = FrameDesigns::Svg(frame, set, size, error);
		const std::string png = svg.empty() ? std::string() : IconRaster::Png(svg, size, error);
		if (png.empty())
		{
			std::fprintf(stderr, "error: frame \"%s\": %s\n", frame.name.c_str(), error.c_str());
			failed = true;
			continue;
		}
		pngs.Put(frame.folder + "/" + frame.name + ".png", png);
	}
	pngs.Finish(INTRO);
	for (const std::string &problem : pngs.Errors())
	{
		std::fprintf(stderr, "error: %s\n", problem.c_str());
		failed = true;
	}
	std::printf("Frames: %zu in %s (%d changed)\n", FrameDesigns::Frames().size(), options["--out"].c_str(),
		pngs.Changed());
	return failed ? 1 : 0;
}
