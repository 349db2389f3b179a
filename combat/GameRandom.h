#pragma once

#include "engine/WorldService.h"

#include <deque>

namespace Engine
{
class World;
}

namespace Rivo
{

// The random draws of the combat rules. They come from the engine's one global generator, so a
// seeded battle replays exactly; a test may script the next draws of the current world instead
// (crit rolls that land exactly on the rate, a chosen enemy), and the generator serves again once
// the script runs out.
class GameRandom
{
public:
	// In [0, 1], both ends included.
	static float value();
	// [a, b) when b > a (an index for a list of b - a entries), as the engine's generator.
	static int Range(int a, int b);
	// Both ends included.
	static float Range(float a, float b);

	// Scripted draws of one world, made on first use. Each kind has its own queue.
	class Script : public Engine::WorldService
	{
	public:
		explicit Script(Engine::World &) {}

		std::deque<float> values; // served by value() and Range(float, float) as the fraction
		std::deque<int> ranges;   // served by Range(int, int) as the result itself
	};
	// The current world's script (made when missing).
	static Script &ScriptOfCurrentWorld();
};

} // namespace Rivo
