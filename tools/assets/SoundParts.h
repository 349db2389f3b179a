#pragma once

#include "tools/assets/Instruments.h"
#include "tools/assets/Rng.h"
#include "tools/assets/Signal.h"

#include <array>

namespace Rivo::Tools {

// Ready-made voices and finishing steps shared by the effect, music and ambience recipes, tuned
// once here so that every sound of the game comes from the same few instruments.
class SoundParts
{
public:
	// Japanese pentatonic scales as semitone steps: "in" (dark, the miyako-bushi mode) and
	// "yo" (open, folk).
	static constexpr std::array<int, 5> IN_SCALE = {0, 1, 5, 7, 8};
	static constexpr std::array<int, 5> YO_SCALE = {0, 2, 5, 7, 9};
	// The note of a scale degree (any integer; 5 is the octave) above root.
	static int Degree(int root, const std::array<int, 5> &scale, int degree);

	static Signal Koto(int note, double seconds, Rng &rng, float decay = 1.4f, float brightness = 0.55f,
		float bend = 0.0f);
	static Signal Shamisen(int note, double seconds, Rng &rng, float bend = 0.0f);
	static Signal Shakuhachi(int note, double seconds, Rng &rng, float slide = 0.6f);
	static Signal Taiko(float frequency, Rng &rng, double decay = 0.4, float noise = 0.35f);
	// The rim of the drum ("ka"): a dry wooden click.
	static Signal TaikoRim(Rng &rng);
	static Signal WoodBlock(float frequency, Rng &rng);
	static Signal Bell(float frequency, double seconds, Rng &rng, double attack = 0.002);
	static Signal Gong(float frequency, double seconds, Rng &rng);
	static Signal BladeRing(float frequency, double seconds, Rng &rng);
	static Signal Thud(float frequency, double decay, float noise, Rng &rng);
	// A small pile of coins or metal bits shaken: count pings within spread seconds.
	static Signal Coins(int count, double spread, Rng &rng);
	static Signal Footstep(Rng &rng);

	// Fades the ends and normalises: every effect leaves at the same peak; the banks set loudness.
	static Signal Finish(Signal signal, float peak = 0.89f);
	static Signal Room(Signal signal, float wet, double tailSeconds = 0.8, float size = 0.78f);
};

} // namespace Rivo::Tools
