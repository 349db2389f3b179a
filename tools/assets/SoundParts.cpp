/*
 * Sets up the shared instruments with fixed settings and layers some of them into richer voices.
 * Each voice returns a new Signal and draws its randomness from the caller's rng, so adding a
 * voice to a recipe can change the ones after it. Room and Finish take a signal by value and
 * return the processed copy. Room lengthens the signal and changes its level, so it belongs before
 * Finish, which sets the peak and the end.
 */
#include "tools/assets/SoundParts.h"

#include "tools/assets/Biquad.h"
#include "tools/assets/Reverb.h"

#include <cmath>

namespace Rivo::Tools {

int SoundParts::Degree(int root, const std::array<int, 5> &scale, int degree)
{
	// Rounds down for negative degrees too, which keeps step within 0 to 4. Degree -1 gives octave
	// -1 and step 4, so with IN_SCALE the note is root - 12 + 8; degree 5 gives root + 12.
	const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
	const int step = degree - octave * 5;
	return root + octave * 12 + scale[static_cast<std::size_t>(step)];
}

Signal SoundParts::Koto(int note, double seconds, Rng &rng, float decay, float brightness, float bend)
{
	Instruments::Pluck pluck;
	pluck.frequency = Instruments::NoteFrequency(note);
	pluck.seconds = seconds;
	pluck.decay = decay;
	pluck.brightness = brightness;
	pluck.bend = bend;
	pluck.position = 0.2f;
	pluck.body = 0.3f;
	return Instruments::PluckString(pluck, rng);
}

Signal SoundParts::Shamisen(int note, double seconds, Rng &rng, float bend)
{
	Instruments::Pluck pluck;
	pluck.frequency = Instruments::NoteFrequency(note);
	pluck.seconds = seconds;
	pluck.decay = 0.55f;
	pluck.brightness = 0.9f;
	pluck.position = 0.07f;
	pluck.bend = bend;
	pluck.bendTime = 0.06;
	pluck.body = 0.12f;
	// The skin-covered body and the plectrum's slap on it.
	Signal out = Instruments::PluckString(pluck, rng);
	Instruments::Drum slap;
	slap.frequency = 320.0f;
	slap.sweep = 0.5f;
	slap.decay = 0.015;
	slap.noise = 0.6f;
	slap.noiseDecay = 0.006;
	slap.noiseCutoff = 5000.0f;
	slap.seconds = 0.08;
	out.Mix(Instruments::StrikeDrum(slap, rng), 0.0, 0.25f);
	return out;
}

Signal SoundParts::Shakuhachi(int note, double seconds, Rng &rng, float slide)
{
	Instruments::Flute flute;
	flute.frequency = Instruments::NoteFrequency(note);
	flute.seconds = seconds;
	// Notes shorter than 0.6 s get a shorter attack, so it takes at most 30% of the note: 0.3 s
	// gives 0.09 s.
	flute.attack = std::min(0.18, seconds * 0.3);
	flute.release = 0.3;
	flute.breath = 0.15f;
	flute.vibrato = 0.2f;
	flute.slide = slide;
	return Instruments::BlowFlute(flute, rng);
}

Signal SoundParts::Taiko(float frequency, Rng &rng, double decay, float noise)
{
	Instruments::Drum drum;
	drum.frequency = frequency;
	drum.sweep = 0.8f;
	drum.sweepTime = 0.04;
	drum.decay = decay;
	drum.noise = noise;
	drum.noiseDecay = 0.012;
	drum.noiseCutoff = 1800.0f;
	// The length follows the decay, so a longer ring is not cut early: the default 0.4 asks for
	// 1.7 s.
	drum.seconds = decay * 4.0 + 0.1;
	return Instruments::StrikeDrum(drum, rng);
}

Signal SoundParts::TaikoRim(Rng &rng)
{
	return Instruments::StrikeMetal(
		1150.0f, {{1.0f, 1.0f, 0.025, 0.0f}, {2.3f, 0.5f, 0.012, 0.0f}, {3.9f, 0.3f, 0.008, 0.0f}}, 0.1, 0.0003, rng);
}

Signal SoundParts::WoodBlock(float frequency, Rng &rng)
{
	return Instruments::StrikeMetal(frequency,
		{{1.0f, 1.0f, 0.045, 0.0f}, {2.57f, 0.45f, 0.02, 0.0f}, {4.2f, 0.2f, 0.012, 0.0f}}, 0.2, 0.0005, rng);
}

Signal SoundParts::Bell(float frequency, double seconds, Rng &rng, double attack)
{
	return Instruments::StrikeMetal(frequency, Instruments::BellPartials(), seconds, attack, rng);
}

Signal SoundParts::Gong(float frequency, double seconds, Rng &rng)
{
	Signal out = Instruments::StrikeMetal(frequency, Instruments::GongPartials(), seconds, 0.01, rng);
	// The drum sounds at half the gong's frequency, an octave below, and at half gain, to give the
	// strike weight.
	out.Mix(Taiko(frequency * 0.5f, rng, 0.5, 0.1f), 0.0, 0.5f);
	return out;
}

Signal SoundParts::BladeRing(float frequency, double seconds, Rng &rng)
{
	return Instruments::StrikeMetal(frequency, Instruments::BladePartials(), seconds, 0.001, rng);
}

Signal SoundParts::Thud(float frequency, double decay, float noise, Rng &rng)
{
	Instruments::Drum drum;
	drum.frequency = frequency;
	drum.sweep = 2.0f;
	drum.sweepTime = 0.015;
	drum.decay = decay;
	drum.noise = noise;
	drum.noiseDecay = 0.025;
	drum.noiseCutoff = 2500.0f;
	drum.seconds = decay * 5.0 + 0.05;
	return Instruments::StrikeDrum(drum, rng);
}

Signal SoundParts::Coins(int count, double spread, Rng &rng)
{
	// Leaves 0.3 s, the length asked for each ping, after the latest possible start. A count of 0
	// or less returns plain silence of this length.
	Signal out(spread + 0.3);
	for (int i = 0; i < count; ++i)
	{
		const float frequency = rng.Range(2300.0f, 4200.0f);
		Signal ping = Instruments::StrikeMetal(frequency,
			{{1.0f, 1.0f, rng.Range(0.06f, 0.15f), 0.0f}, {2.08f, 0.4f, 0.05, 3.0f}, {2.9f, 0.25f, 0.04, 0.0f}}, 0.3,
			0.0005, rng);
		out.Mix(ping, rng.Uniform() * spread, rng.Range(0.4f, 1.0f));
	}
	return out;
}

Signal SoundParts::Footstep(Rng &rng)
{
	Signal out = Instruments::Crackle(0.12, 500.0f, 400.0f, 3500.0f, rng);
	out.Decay(0.03);
	// Levels the crackle after its decay, so the thud mixed in at 0.8 keeps the same balance
	// however loud the random grains came out.
	out.Normalise(0.6f);
	out.Mix(Thud(85.0f, 0.03, 0.4f, rng), 0.0, 0.8f);
	return out;
}

Signal SoundParts::Finish(Signal signal, float peak)
{
	// The order matters. An offset would distort the measured peak, and the fade-in can lower the
	// loudest sample, so both come before Normalise. TrimTail's threshold is relative to the new
	// peak, and the fade-out comes last because trimming moves the end. A silent signal is trimmed
	// to nothing.
	signal.RemoveDc();
	signal.Fade(0.001, 0.0);
	signal.Normalise(peak);
	// About -60 dB: below what the game's mix lets anyone hear.
	signal.TrimTail(peak * 0.001f);
	signal.Fade(0.0, 0.015);
	return signal;
}

Signal SoundParts::Room(Signal signal, float wet, double tailSeconds, float size)
{
	// The values fill Reverb::Settings by position: size, damping, wet, tailSeconds. Reordering
	// those fields would silently swap them.
	Reverb::Apply(signal, {size, 0.35f, wet, tailSeconds});
	return signal;
}

} // namespace Rivo::Tools
