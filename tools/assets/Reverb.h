#pragma once

#include "tools/assets/Signal.h"

namespace Rivo::Tools {

// A small room/hall reverb (parallel damped combs into series all-passes) to give the plucked and
// struck sounds some air. Grows the signal by the tail it adds.
class Reverb
{
public:
	struct Settings
	{
		float size = 0.8f;    // comb feedback, below 1
		float damping = 0.3f; // 0 bright .. 1 dark
		float wet = 0.25f;
		double tailSeconds = 1.5;
	};

	static void Apply(Signal &signal, const Settings &settings);
};

} // namespace Rivo::Tools
