#include "tools/assets/FrameDesigns.h"

#include "tools/assets/IconSet.h"

#include <sstream>

namespace Rivo::Tools {

namespace {

struct Material
{
	const char *name;
	const char *outer, *inner, *trim, *sideIcon;
};

// The five materials; "Final Frame" is one frame shared by both characters.
const Material MATERIALS[] = {
	{"Wood", "#8a5a33", "#3b2412", "#d8b07a", "maple-leaf"},
	{"Bone", "#e8dcc0", "#9c8f76", "#4a3f30", "skull-crossed-bones"},
	{"Ember", "#e0642a", "#5a1408", "#ffd27a", "fire"},
	{"Lacquer", "#b3121c", "#2a0508", "#e8c66a", "cherry"},
	{"Final", "#1a1a1f", "#5b0f1a", "#e8c66a", "crowned-skull"},
};

struct Character
{
	const char *folder, *emblem;
};
const Character CHARACTERS[] = {{"Accursed", "oni"}, {"Huntress", "fox-head"}};

} // namespace

std::vector<FrameDesigns::Frame> FrameDesigns::Frames()
{
	std::vector<Frame> frames;
	for (const Character &character : CHARACTERS)
		for (const Material &material : MATERIALS)
		{
			const std::string name = std::string(material.name) == "Final"
										 ? "Final Frame"
										 : std::string(material.name) + " " + character.folder;
			frames.push_back({character.folder, name, material.outer, material.inner, material.trim,
				material.sideIcon, character.emblem});
		}
	return frames;
}

std::string FrameDesigns::Svg(const Frame &frame, const IconSet &set, int size, std::string &error)
{
	// Drawn on a 512 grid: a ring of radius 200 and width 40, thin trims either side of it, the
	// material's icon on the ring at the left and the right, the emblem on a disc at the bottom.
	std::ostringstream svg;
	svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
		<< "\" viewBox=\"0 0 512 512\"><defs><linearGradient id=\"m\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
		<< "<stop offset=\"0\" stop-color=\"" << frame.outer << "\"/><stop offset=\"1\" stop-color=\"" << frame.inner
		<< "\"/></linearGradient></defs>"
		<< "<circle cx=\"256\" cy=\"256\" r=\"200\" fill=\"none\" stroke=\"url(#m)\" stroke-width=\"40\"/>"
		<< "<circle cx=\"256\" cy=\"256\" r=\"178\" fill=\"none\" stroke=\"" << frame.trim << "\" stroke-width=\"5\"/>"
		<< "<circle cx=\"256\" cy=\"256\" r=\"222\" fill=\"none\" stroke=\"" << frame.trim << "\" stroke-width=\"4\"/>"
		<< "<circle cx=\"256\" cy=\"448\" r=\"50\" fill=\"" << frame.inner << "\" stroke=\"" << frame.trim
		<< "\" stroke-width=\"5\"/>";
	for (const double x : {20.0, 412.0})
	{
		const std::string side = set.PathElement(frame.sideIcon, frame.trim, x, 206, 80, error);
		if (side.empty())
			return {};
		svg << side;
	}
	const std::string emblem = set.PathElement(frame.emblem, frame.trim, 220, 412, 72, error);
	if (emblem.empty())
		return {};
	svg << emblem << "</svg>\n";
	return svg.str();
}

} // namespace Rivo::Tools
