/*
 * Reads a script of timed commands and hands them out as game time passes. Load parses the file
 * line by line, stops at the first bad line and sorts the commands by time; Due then walks the
 * sorted list with a cursor that only Load sets back.
 */
#include "engine/sdl/WindowScript.h"

#include <algorithm>
#include <fstream>
#include <locale>
#include <sstream>

namespace Engine {

bool WindowScript::Load(const std::filesystem::path &file, std::string &error)
{
	std::ifstream in(file);
	if (!in)
	{
		error = "cannot read " + file.string();
		return false;
	}
	// Done after the file has opened, so an unreadable file leaves the earlier commands and cursor
	// as they were.
	commands.clear();
	next = 0;
	std::string line;
	for (int number = 1; std::getline(in, line); ++number)
	{
		std::istringstream words(line);
		// Keeps the point as decimal mark whatever the program's locale, so 1.5 reads the same
		// everywhere.
		words.imbue(std::locale::classic());
		Command command;
		std::string kind;
		if (!(words >> command.time))
		{
			// The failed number leaves the stream in an error state, which must be cleared before
			// the line can be read again as a word.
			words.clear();
			std::string first;
			if (!(words >> first) || first[0] == '#')
				continue;
			error = file.string() + ":" + std::to_string(number) + ": expected a time in seconds";
			return false;
		}
		bool good = static_cast<bool>(words >> kind);
		if (kind == "click")
		{
			command.kind = Command::Kind::Click;
			good = good && static_cast<bool>(words >> command.x >> command.y);
		}
		else if (kind == "tap")
		{
			command.kind = Command::Kind::Tap;
			good = good && static_cast<bool>(words >> command.x >> command.y);
		}
		else if (kind == "drag")
		{
			command.kind = Command::Kind::Drag;
			good = good && static_cast<bool>(words >> command.x >> command.y >> command.toX >> command.toY >> command.seconds) &&
			       command.seconds >= 0;
		}
		else if (kind == "key")
		{
			command.kind = Command::Kind::Key;
			good = good && static_cast<bool>(words >> command.argument);
		}
		else if (kind == "type")
		{
			command.kind = Command::Kind::Text;
			// One text input event carries at most 31 bytes.
			good = good && static_cast<bool>(words >> command.argument) && command.argument.size() < 32;
		}
		else if (kind == "shot")
		{
			command.kind = Command::Kind::Shot;
			good = good && static_cast<bool>(words >> command.argument);
		}
		else if (kind == "quit")
			command.kind = Command::Kind::Quit;
		else
			good = false;
		if (!good)
		{
			error = file.string() + ":" + std::to_string(number) + ": expected click X Y, tap X Y, drag X1 Y1 X2 Y2 SECONDS, key NAME, type TEXT, shot FILE or quit";
			return false;
		}
		commands.push_back(command);
	}
	// Stable, so commands with equal times keep their file order.
	std::stable_sort(commands.begin(), commands.end(), [](const Command &a, const Command &b) { return a.time < b.time; });
	return true;
}

// After a long step several commands come back together: with times 1.0, 1.5 and 3.0, the first
// call at 2.0 returns two and leaves the cursor on the third.
std::vector<WindowScript::Command> WindowScript::Due(double seconds)
{
	std::vector<Command> due;
	while (next < commands.size() && commands[next].time <= seconds)
		due.push_back(commands[next++]);
	return due;
}

} // namespace Engine
