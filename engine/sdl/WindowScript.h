#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Timed commands for a running window, so a script can drive the real game as a person would
// (through SDL's own event queue) and picture it. One command per line, at a game time in
// seconds from the start; blank lines and lines starting with '#' are skipped:
//     1.0 shot build/screenshots/before.png   the next drawn frame, as a PNG
//     1.5 click 640 360                       left button down and up at a window point (y down)
//     1.5 tap 640 360                         a finger down and up at a window point
//     1.5 drag 640 600 640 200 0.5            a finger from one point to the other over 0.5 s
//     1.6 key F11                             a key pressed and released (SDL key names)
//     1.7 type Kenji                          typed text, as a keyboard's text input (one word)
//     3.0 quit
class WindowScript
{
public:
	struct Command
	{
		enum class Kind
		{
			Click,
			Tap,
			Drag,
			Key,
			Text,
			Shot,
			Quit,
		};
		double time = 0.0;
		Kind kind = Kind::Quit;
		float x = 0.0f, y = 0.0f;
		float toX = 0.0f, toY = 0.0f; // a drag's end
		double seconds = 0.0;         // a drag's length
		std::string argument; // the key name, the typed text or the picture's file
	};

	// False with error naming the line when the file cannot be read or a line is not a command.
	bool Load(const std::filesystem::path &file, std::string &error);
	// The commands due by this time, each given once, in file order.
	std::vector<Command> Due(double seconds);
	bool Finished() const { return next >= commands.size(); }

private:
	std::vector<Command> commands;
	std::size_t next = 0;
};

} // namespace Engine
