/*
 * Synthesises each instrument sample by sample into a new Signal. Tones with a moving pitch add a
 * small step to a running phase for each sample, which keeps the wave continuous while the
 * frequency changes; noise sounds shape random samples with filters and envelopes. Filters are
 * local to each call, so nothing carries over between sounds. The caller's Rng does advance, so
 * adding, removing or reordering draws changes that sound and the ones made after it with the same
 * generator.
 */
#include "tools/assets/Instruments.h"

#include "tools/assets/Biquad.h"

#include <algorithm>
#include <cmath>

namespace Rivo::Tools {

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Linear interpolation into already computed output; 0 before the start.
float ReadBack(const Signal &signal, double position)
{
	if (position < 0.0)
		return 0.0f;
	// Position 10.25 gives index 10 and fraction 0.25, so the result lies a quarter of the way
	// towards sample 11. The caller must keep the position inside the signal.
	const std::size_t i = static_cast<std::size_t>(position);
	const float frac = static_cast<float>(position - static_cast<double>(i));
	const float a = signal[i];
	const float b = i + 1 < signal.Size() ? signal[i + 1] : a;
	return a + (b - a) * frac;
}

} // namespace

float Instruments::NoteFrequency(int midiNote, float cents)
{
	// Note 69 is 440 Hz and twelve notes double it, so note 57 gives 220 Hz; 100 cents equal one
	// note.
	return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0 + cents / 1200.0));
}

// A Karplus-Strong string: one period of noise enters a loop that replays the output a period
// later, slightly quieter and duller on each pass.
Signal Instruments::PluckString(const Pluck &pluck, Rng &rng)
{
	Signal out(pluck.seconds);
	const double period = Signal::SAMPLE_RATE / static_cast<double>(pluck.frequency);
	const std::size_t burst = static_cast<std::size_t>(std::ceil(period));

	// The pluck: a burst of noise, softened by brightness, with the notch of the pluck point.
	std::vector<float> excitation(burst, 0.0f);
	float smooth = 0.0f;
	// Brightness 1 leaves the noise unsmoothed. The lower clamp keeps softness below 1, where no
	// noise would get through.
	const float softness = 1.0f - std::clamp(pluck.brightness, 0.05f, 1.0f);
	for (float &e : excitation)
	{
		smooth = smooth * softness + rng.Signed() * (1.0f - softness);
		e = smooth;
	}
	// At least 1, so that a sample is never subtracted from itself.
	const std::size_t notch = std::max<std::size_t>(1, static_cast<std::size_t>(pluck.position * period));
	// Running backwards subtracts values that are still untouched; running forwards would feed
	// changed samples into later ones.
	for (std::size_t i = excitation.size(); i-- > notch;)
		excitation[i] -= excitation[i - notch];
	// The loop keeps any offset of the burst for as long as the string rings: take it out.
	float mean = 0.0f;
	for (float e : excitation)
		mean += e / static_cast<float>(excitation.size());
	for (float &e : excitation)
		e -= mean;

	// The factor per pass that adds up to -60 dB after decay seconds. With 1.2 s at 220 Hz there
	// are 264 passes, so each keeps about 0.974; the averaging below takes more from the high
	// harmonics.
	const double loss = std::pow(10.0, -3.0 / (std::max(pluck.decay, 0.05f) * pluck.frequency));
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
		double semitones = 0.0;
		if (pluck.bend != 0.0f)
		{
			const double x = std::min(1.0, t / std::max(pluck.bendTime, 0.001));
			// Smoothstep eases the bend in and out: halfway through bendTime it has reached half
			// the bend, and afterwards x stays at 1 and holds the pitch.
			semitones = pluck.bend * x * x * (3.0 - 2.0 * x);
		}
		// Averaging two neighbouring reads adds half a sample of delay, so half a sample is taken
		// off to keep the string in tune.
		const double delay = period / std::pow(2.0, semitones / 12.0) - 0.5;
		const double back = static_cast<double>(n) - delay;
		const float feedback =
			static_cast<float>(loss * 0.5 * (ReadBack(out, back) + ReadBack(out, back - 1.0)));
		out[n] = (n < burst ? excitation[n] : 0.0f) + feedback;
	}

	if (pluck.body > 0.0f)
	{
		Signal body = out;
		Biquad low(Biquad::Kind::BandPass, 260.0, 2.5);
		Biquad high(Biquad::Kind::BandPass, 820.0, 3.0);
		// Both resonators listen to the dry string, which is changed only once the whole body
		// signal is ready.
		for (std::size_t i = 0; i < body.Size(); ++i)
			body[i] = low.Process(out[i]) + 0.6f * high.Process(out[i]);
		out.Mix(body, 0.0, pluck.body * 2.0f);
	}
	out.Fade(0.0, 0.01);
	return out;
}

Signal Instruments::StrikeDrum(const Drum &drum, Rng &rng)
{
	Signal out(drum.seconds);
	Biquad skin(Biquad::Kind::LowPass, drum.noiseCutoff, 0.8);
	double phase = 0.0;
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
		// The defaults start at 70 * 2.5 = 175 Hz and settle towards 70 Hz.
		const double frequency = drum.frequency * (1.0 + drum.sweep * std::exp(-t / drum.sweepTime));
		phase += TWO_PI * frequency / Signal::SAMPLE_RATE;
		// The overtone shares the phase and so follows the sweep. Its ratio is not a whole number,
		// as on a real drumhead, and it dies away faster than the fundamental.
		const double body = std::sin(phase) * std::exp(-t / drum.decay) +
							0.35 * std::sin(1.59 * phase) * std::exp(-t / (drum.decay * 0.45));
		const double stick = skin.Process(rng.Signed()) * drum.noise * std::exp(-t / drum.noiseDecay);
		out[n] = static_cast<float>(body + stick);
	}
	out.Fade(0.001, 0.02);
	return out;
}

Signal Instruments::StrikeMetal(float frequency, const std::vector<Partial> &partials, double seconds,
	double attack, Rng &rng)
{
	Signal out(seconds);
	const double nyquist = Signal::SAMPLE_RATE * 0.45;
	for (const Partial &partial : partials)
	{
		// Detune is added in Hz after the ratio, so it shifts by the same amount at any base
		// frequency.
		const double f = frequency * partial.ratio + partial.detune;
		// A partial too close to half the sample rate would fold back as a false lower tone, so it
		// is dropped, before it draws a random number.
		if (f >= nyquist)
			continue;
		const double start = rng.Uniform() * TWO_PI;
		const double step = TWO_PI * f / Signal::SAMPLE_RATE;
		// Multiplying by this once per sample equals an exponential decay to 1/e after decay
		// seconds, without calling exp in the loop.
		const double fall = std::exp(-1.0 / (partial.decay * Signal::SAMPLE_RATE));
		double level = partial.level;
		for (std::size_t n = 0; n < out.Size(); ++n)
		{
			out[n] += static_cast<float>(std::sin(start + step * static_cast<double>(n)) * level);
			level *= fall;
		}
	}
	// A short tick of the striker so the onset reads as a hit, not a tone.
	Biquad tick(Biquad::Kind::HighPass, 2000.0);
	const std::size_t tickFrames = std::min(out.Size(), Signal::FramesFor(0.006));
	for (std::size_t n = 0; n < tickFrames; ++n)
		out[n] += tick.Process(rng.Signed()) * 0.3f * (1.0f - static_cast<float>(n) / tickFrames);
	out.Fade(attack, 0.02);
	return out;
}

std::vector<Instruments::Partial> Instruments::BellPartials()
{
	// Each entry is ratio, level, decay and detune. The first partial hums an octave below the
	// struck pitch and rings longest.
	return {{0.5f, 0.6f, 2.5, 0.7f}, {1.0f, 1.0f, 1.6, 0.0f}, {1.19f, 0.5f, 1.1, 0.4f}, {1.5f, 0.35f, 0.9, 0.0f},
		{2.0f, 0.45f, 0.7, 0.3f}, {2.74f, 0.25f, 0.45, 0.0f}, {3.76f, 0.15f, 0.3, 0.0f}};
}

std::vector<Instruments::Partial> Instruments::GongPartials()
{
	return {{1.0f, 1.0f, 2.2, 0.9f}, {1.52f, 0.7f, 1.8, 0.0f}, {2.07f, 0.55f, 1.3, 0.6f}, {2.63f, 0.4f, 1.0, 0.0f},
		{3.2f, 0.3f, 0.8, 0.3f}, {4.1f, 0.22f, 0.55, 0.0f}, {5.3f, 0.12f, 0.35, 0.0f}};
}

std::vector<Instruments::Partial> Instruments::BladePartials()
{
	// These ratios are the bending modes of a free bar, which sound metallic because they are not
	// whole multiples.
	return {{1.0f, 1.0f, 0.5, 0.0f}, {2.76f, 0.6f, 0.35, 1.5f}, {5.40f, 0.35f, 0.22, 0.0f}, {8.93f, 0.2f, 0.12, 0.0f}};
}

Signal Instruments::BlowFlute(const Flute &flute, Rng &rng)
{
	// The release comes on top of seconds: the defaults give 1.25 s.
	const double length = flute.seconds + flute.release;
	Signal out(length);
	Biquad breathBand(Biquad::Kind::BandPass, flute.frequency * 2.0, 1.5);
	double phase = 0.0;
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
		double level = std::min(1.0, t / flute.attack);
		if (t > flute.seconds)
			level *= std::max(0.0, 1.0 - (t - flute.seconds) / flute.release);
		// Vibrato grows in after the attack, as a player would let it.
		const double vibratoDepth = flute.vibrato * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));
		const double slide = flute.slide * std::exp(-t / 0.08);
		// Vibrato depth is zero until 0.25 s and full from 0.65 s; the slide starts below the note
		// and shrinks to 1/e every 0.08 s.
		const double semitones = vibratoDepth * std::sin(TWO_PI * 5.2 * t) - slide;
		phase += TWO_PI * flute.frequency * std::pow(2.0, semitones / 12.0) / Signal::SAMPLE_RATE;
		const double tone = std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.04 * std::sin(3.0 * phase);
		const double breath = breathBand.Process(rng.Signed()) * flute.breath * 3.0 * (0.6 + 0.4 * level);
		out[n] = static_cast<float>((tone * 0.8 + breath) * level);
	}
	return out;
}

Signal Instruments::Speak(const Voice &voice, Rng &rng)
{
	Signal source(voice.seconds);
	double phase = 0.0;
	for (std::size_t n = 0; n < source.Size(); ++n)
	{
		const double x = static_cast<double>(n) / static_cast<double>(source.Size());
		const double pitch = voice.startPitch + (voice.endPitch - voice.startPitch) * x;
		phase += TWO_PI * pitch / Signal::SAMPLE_RATE;
		// Glottal buzz: harmonics falling as 1/k up to about 5 kHz.
		double buzz = 0.0;
		// A pitch of 180 Hz gets 27 harmonics; the minimum of 1 keeps a pitch above 5000 Hz
		// audible.
		const int harmonics = std::max(1, static_cast<int>(5000.0 / pitch));
		for (int k = 1; k <= harmonics; ++k)
			buzz += std::sin(k * phase) / k;
		source[n] = static_cast<float>(buzz * 0.5 + rng.Signed() * voice.rasp);
	}
	// The three formants filter the same source side by side and are summed, the higher ones more
	// quietly.
	Biquad f1(Biquad::Kind::BandPass, voice.f1, 5.0);
	Biquad f2(Biquad::Kind::BandPass, voice.f2, 7.0);
	Biquad f3(Biquad::Kind::BandPass, voice.f3, 9.0);
	Signal out = Signal::Frames(source.Size());
	for (std::size_t n = 0; n < source.Size(); ++n)
		out[n] = f1.Process(source[n]) + 0.55f * f2.Process(source[n]) + 0.25f * f3.Process(source[n]);
	out.Fade(0.015, voice.seconds * 0.45);
	// Levelling comes before saturation, so that drive does not depend on how much the formants
	// let through.
	out.Normalise(0.8f);
	out.Saturate(voice.drive);
	return out;
}

Signal Instruments::WhiteNoise(double seconds, Rng &rng)
{
	Signal out(seconds);
	for (std::size_t n = 0; n < out.Size(); ++n)
		out[n] = rng.Signed();
	return out;
}

Signal Instruments::Whoosh(double seconds, float fromHz, float toHz, float q, double peakAt, Rng &rng)
{
	Signal out(seconds);
	Biquad band;
	// Keeps both divisions in the envelope away from zero.
	const double peak = std::clamp(peakAt, 0.01, 0.99);
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		const double x = static_cast<double>(n) / static_cast<double>(out.Size());
		// Retuning every 16 samples saves work, and sample 0 is included, so the filter is set
		// before its first use. From 200 to 3200 Hz the halfway point is 800 Hz; both ends must be
		// positive.
		if (n % 16 == 0)
			band.Set(Biquad::Kind::BandPass, fromHz * std::pow(toHz / fromHz, x), q);
		const double shape = x < peak ? x / peak : (1.0 - x) / (1.0 - peak);
		out[n] = band.Process(rng.Signed()) * static_cast<float>(shape * shape);
	}
	return out;
}

Signal Instruments::Crackle(double seconds, float density, float lowHz, float highHz, Rng &rng)
{
	Signal out(seconds);
	// The count is truncated, so density 3 over 0.25 s gives no clicks.
	const int count = static_cast<int>(density * seconds);
	for (int c = 0; c < count; ++c)
	{
		const std::size_t at = static_cast<std::size_t>(rng.Uniform() * static_cast<float>(out.Size()));
		// Cubing makes most clicks faint and a few loud: 0.5 becomes 0.125.
		const float level = std::pow(rng.Uniform(), 3.0f);
		const std::size_t length = Signal::FramesFor(rng.Range(0.001f, 0.005f));
		for (std::size_t i = 0; i < length && at + i < out.Size(); ++i)
			out[at + i] += rng.Signed() * level * (1.0f - static_cast<float>(i) / length);
	}
	// The names are the band's edges: the lower edge needs the high-pass, the upper one the
	// low-pass.
	Biquad low(Biquad::Kind::HighPass, lowHz);
	Biquad high(Biquad::Kind::LowPass, highHz);
	for (std::size_t n = 0; n < out.Size(); ++n)
		out[n] = high.Process(low.Process(out[n]));
	return out;
}

Signal Instruments::Chirp(float fromHz, float toHz, double seconds, double decay)
{
	Signal out(seconds);
	double phase = 0.0;
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		const double x = static_cast<double>(n) / static_cast<double>(out.Size());
		const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
		// Equal times cover equal musical intervals, which needs both frequencies to be positive.
		phase += TWO_PI * fromHz * std::pow(toHz / fromHz, x) / Signal::SAMPLE_RATE;
		out[n] = static_cast<float>(std::sin(phase) * std::exp(-t / decay));
	}
	out.Fade(0.003, 0.01);
	return out;
}

Signal Instruments::Wind(double seconds, float centreHz, float q, float gust, Rng &rng)
{
	Signal out(seconds);
	Biquad band;
	// Two slow random walks: one moves the pitch of the wind, one its strength.
	double pitchWalk = 0.0, levelWalk = 0.0, pitchTarget = 0.0, levelTarget = 0.0;
	const std::size_t retarget = Signal::FramesFor(0.7);
	for (std::size_t n = 0; n < out.Size(); ++n)
	{
		if (n % retarget == 0)
		{
			pitchTarget = rng.Signed();
			levelTarget = rng.Signed();
		}
		// Each sample closes a tiny part of the gap, so a new target never causes a jump; about
		// 63% is covered after 12500 samples.
		pitchWalk += (pitchTarget - pitchWalk) * 0.00008;
		levelWalk += (levelTarget - levelWalk) * 0.00008;
		if (n % 16 == 0)
			band.Set(Biquad::Kind::BandPass, centreHz * std::pow(2.0, pitchWalk * 0.6), q);
		// The floor stops a strong gust from driving the gain below zero, where the noise would
		// grow loud again with its sign flipped.
		const double level = std::max(0.05, 1.0 + gust * levelWalk);
		out[n] = static_cast<float>(band.Process(rng.Signed()) * level);
	}
	return out;
}

} // namespace Rivo::Tools
