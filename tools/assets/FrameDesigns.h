#pragma once

#include <string>
#include <vector>

namespace Rivo::Tools {

class IconSet;

// The portrait frames of the two characters: a ring in the colours of its material with icons of
// the set on it (the material's at the sides, the character's emblem below), open in the middle
// for the portrait. The loadout offers every frame of a character's folder; achievements reward
// the others by name.
class FrameDesigns
{
public:
	struct Frame
	{
		std::string folder;   // "Accursed" or "Huntress"
		std::string name;     // the file and sprite name, such as "Wood Accursed"
		std::string outer;    // ring colours, "#rrggbb"
		std::string inner;
		std::string trim;     // the thin lines and the icons
		std::string sideIcon; // the material's icon, left and right
		std::string emblem;   // the character's icon, at the bottom
	};

	static std::vector<Frame> Frames();
	// The frame as an SVG document of side size; empty with a reason in error when an icon is
	// not in the set.
	static std::string Svg(const Frame &frame, const IconSet &set, int size, std::string &error);
};

} // namespace Rivo::Tools
