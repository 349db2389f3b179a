#pragma once

#include <string_view>

namespace Engine
{
class Sprite;
}

namespace Rivo
{

// The pictures content assets name by sprite path. A path that names no picture shows a clear
// "missing art" stand-in rather than nothing, so broken art is seen, not mistaken for a design;
// the content check at start-up has reported the path with its file and field.
class ContentArt
{
public:
	// A magenta broken tablet of the icon set, unlike any real picture.
	static constexpr std::string_view MISSING = "Icons/broken-tablet";

	// The sprite at the path; the stand-in when the path is set but names no picture; null for an
	// empty path (no picture meant).
	static const Engine::Sprite *Sprite(std::string_view path);
	// Whether the path names a loadable picture.
	static bool Resolves(std::string_view path);
};

} // namespace Rivo
