#pragma once

#include "engine/Audio.h"
#include "engine/RecordingAudioEngine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Testing
{

inline Engine::RecordingAudioEngine &Recording()
{
	return *Engine::Audio::Recording();
}

// The recorded calls as lines, posts without their playing id (it grows across a test).
inline std::vector<std::string> CallLines()
{
	std::vector<std::string> lines = Recording().Lines();
	for (std::string &line : lines)
		if (line.starts_with("Post "))
			if (const std::size_t arrow = line.rfind(" -> "); arrow != std::string::npos)
				line.erase(arrow);
	return lines;
}

// The value a state group was last set to in the recorded calls, "" when never.
inline std::string LastState(std::string_view group)
{
	std::string value;
	for (const auto &call : Recording().CallsOf("SetState"))
		if (call.name == group)
			value = call.value;
	return value;
}

inline int PostsOf(std::string_view event)
{
	int count = 0;
	for (const auto &call : Recording().CallsOf("Post"))
		if (call.name == event)
			++count;
	return count;
}

} // namespace Rivo::Testing
