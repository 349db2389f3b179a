#pragma once

namespace Engine {

// The listener of the current world: its volume scales every source.
class AudioListener
{
public:
	static float volume();
	static void SetVolume(float value);
	static bool pause();
	static void SetPause(bool value);
};

} // namespace Engine
