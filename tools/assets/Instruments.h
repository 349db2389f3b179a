#pragma once

#include "tools/assets/Rng.h"
#include "tools/assets/Signal.h"

#include <vector>

namespace Rivo::Tools {

// The synthesised instruments every sound and track is built from: plucked strings (koto,
// shamisen), drums (taiko), struck metal (bells, gongs, blades), a breathy flute (shakuhachi), a
// formant voice, and noise shapes (whooshes, crackle, rustle). Each returns a fresh signal.
class Instruments
{
public:
	struct Pluck
	{
		float frequency = 220.0f;
		double seconds = 1.5;
		float decay = 1.2f;      // seconds for the string to fall by 60 dB
		float brightness = 0.6f; // 0 dull .. 1 bright attack
		float position = 0.18f;  // pluck point along the string (0..0.5): lower is more nasal
		float bend = 0.0f;       // pitch bend reached at bendTime, in semitones (the koto's pressed string)
		double bendTime = 0.15;
		float body = 0.25f;      // wooden body resonance mixed in
	};
	static Signal PluckString(const Pluck &pluck, Rng &rng);

	struct Drum
	{
		float frequency = 70.0f;  // settled pitch of the head
		float sweep = 1.5f;       // extra pitch at the strike, as a multiple
		double sweepTime = 0.03;
		double decay = 0.35;      // time constant of the body
		float noise = 0.3f;       // level of the stick on the skin
		double noiseDecay = 0.02;
		float noiseCutoff = 3000.0f;
		double seconds = 1.2;
	};
	static Signal StrikeDrum(const Drum &drum, Rng &rng);

	struct Partial
	{
		float ratio = 1.0f;
		float level = 1.0f;
		double decay = 1.0;   // time constant
		float detune = 0.0f;  // beating, in Hz
	};
	// Inharmonic struck metal: bells, gongs, blades, coins.
	static Signal StrikeMetal(float frequency, const std::vector<Partial> &partials, double seconds,
		double attack, Rng &rng);
	static std::vector<Partial> BellPartials();
	static std::vector<Partial> GongPartials();
	static std::vector<Partial> BladePartials();

	struct Flute
	{
		float frequency = 440.0f;
		double seconds = 1.0;
		double attack = 0.12;
		double release = 0.25;
		float breath = 0.18f;
		float vibrato = 0.25f; // semitones
		float slide = 0.0f;    // semitones approached from below at the start
	};
	static Signal BlowFlute(const Flute &flute, Rng &rng);

	struct Voice
	{
		float startPitch = 180.0f;
		float endPitch = 140.0f;
		double seconds = 0.3;
		// Formant centres of the vowel (Hz); defaults make an "a".
		float f1 = 800.0f, f2 = 1150.0f, f3 = 2900.0f;
		float rasp = 0.15f;  // noise in the voice
		float drive = 1.5f;  // saturation
	};
	static Signal Speak(const Voice &voice, Rng &rng);

	static Signal WhiteNoise(double seconds, Rng &rng);
	// Band-passed noise whose centre glides from fromHz to toHz (exponentially), with a bell-shaped
	// level peaking at peakAt (0..1 of the length).
	static Signal Whoosh(double seconds, float fromHz, float toHz, float q, double peakAt, Rng &rng);
	// Random clicks (fire, crackle, rustle); density in clicks per second.
	static Signal Crackle(double seconds, float density, float lowHz, float highHz, Rng &rng);
	// A sine gliding from fromHz to toHz with an exponential decay (birds, bubbles, zaps).
	static Signal Chirp(float fromHz, float toHz, double seconds, double decay);
	// Slowly moving filtered noise: wind, surf, drone air. gust sets how much the level wanders.
	static Signal Wind(double seconds, float centreHz, float q, float gust, Rng &rng);

	static float NoteFrequency(int midiNote, float cents = 0.0f);
};

} // namespace Rivo::Tools
