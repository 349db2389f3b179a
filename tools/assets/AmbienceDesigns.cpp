/*
 * Builds six looping background beds and registers each as a name paired with a render function,
 * so the sound is made only when that function is called with an Rng. A bed starts from a
 * continuous layer such as wind, crackle or a drone, has sparser events mixed over it, and ends in
 * Loop, which trims it to the loop length. The layers share one Rng, so adding, removing or
 * reordering a draw changes what comes after it in that bed.
 */
#include "tools/assets/AmbienceDesigns.h"

#include "tools/assets/Biquad.h"
#include "tools/assets/Instruments.h"
#include "tools/assets/SoundParts.h"

#include <cmath>

namespace Rivo::Tools {

namespace {

using I = Instruments;
using S = SoundParts;

constexpr double LOOP_SECONDS = 10.0;
// Rendered this much longer, the extra is cross-faded into the start of the loop.
constexpr double OVERLAP_SECONDS = 1.5;
constexpr double RENDER_SECONDS = LOOP_SECONDS + OVERLAP_SECONDS;

Signal Loop(Signal bed)
{
	// Late events may ring past the render length, so the bed is first brought to exactly 11.5 s,
	// which is 10 s of loop plus the 1.5 s tail the cross-fade uses up.
	bed.Resize(Signal::FramesFor(RENDER_SECONDS));
	bed.RemoveDc();
	bed.CrossfadeLoop(Signal::FramesFor(LOOP_SECONDS));
	// Levelling comes last because both the DC removal and the cross-fade alter the peaks.
	bed.Normalise(0.6f);
	return bed;
}

// Events scattered over the loop (birds, frogs, chimes) at random times.
template <class Make>
void Scatter(Signal &bed, int count, Rng &rng, float gain, Make make)
{
	// Start times are scaled to 10.5 s, which leaves the latest event a second before the bed is
	// cut at 11.5 s.
	for (int i = 0; i < count; ++i)
		bed.Mix(make(rng), rng.Uniform() * (RENDER_SECONDS - 1.0), gain * rng.Range(0.5f, 1.0f));
}

Signal Bird(Rng &rng)
{
	Signal call;
	const float base = rng.Range(2400.0f, 3600.0f);
	const int notes = 2 + rng.Below(3);
	for (int n = 0; n < notes; ++n)
		call.Mix(I::Chirp(base, base * rng.Range(1.1f, 1.4f), 0.07, 0.05), n * 0.09, 1.0f);
	return call;
}

Signal Forest(Rng &rng)
{
	Signal bed = I::Wind(RENDER_SECONDS, 500.0f, 0.5f, 0.6f, rng);
	bed.Gain(0.5f);
	Signal leaves = I::Crackle(RENDER_SECONDS, 40.0f, 1500.0f, 6000.0f, rng);
	bed.Mix(leaves, 0.0, 0.5f);
	Scatter(bed, 9, rng, 0.15f, Bird);
	return Loop(bed);
}

Signal Swamp(Rng &rng)
{
	Signal bed = I::Wind(RENDER_SECONDS, 220.0f, 0.7f, 0.5f, rng);
	bed.Gain(0.6f);
	Scatter(bed, 7, rng, 0.35f, [](Rng &r) {
		// A frog: three throaty pulses.
		Signal croak;
		// One voice serves the three pulses. They start 0.13 s apart and last 0.09 s, so short
		// gaps keep the croak from becoming one long note.
		I::Voice voice;
		voice.startPitch = r.Range(150.0f, 200.0f);
		voice.endPitch = voice.startPitch * 0.9f;
		voice.seconds = 0.09;
		voice.f1 = 380.0f;
		voice.f2 = 1100.0f;
		voice.rasp = 0.4f;
		voice.drive = 2.5f;
		for (int n = 0; n < 3; ++n)
			croak.Mix(I::Speak(voice, r), n * 0.13, 1.0f);
		return croak;
	});
	Scatter(bed, 20, rng, 0.12f, [](Rng &r) {
		const float from = r.Range(180.0f, 320.0f);
		return I::Chirp(from, from * 2.5f, 0.07, 0.035);
	});
	return Loop(bed);
}

Signal Village(Rng &rng)
{
	Signal bed = I::Wind(RENDER_SECONDS, 700.0f, 0.6f, 0.7f, rng);
	bed.Gain(0.5f);
	Scatter(bed, 6, rng, 0.1f, [](Rng &r) {
		Signal chime;
		// The spacing is drawn anew per note, so the third chime (0.16 to 0.4 s) can overtake the
		// second (0.08 to 0.2 s).
		for (int n = 0; n < 3; ++n)
			chime.Mix(S::Bell(I::NoteFrequency(S::Degree(86, S::YO_SCALE, r.Below(6))), 1.5, r), n * r.Range(0.08f, 0.2f),
				0.6f);
		return chime;
	});
	return Loop(bed);
}

Signal Desert(Rng &rng)
{
	Signal bed = I::Wind(RENDER_SECONDS, 900.0f, 2.5f, 0.8f, rng);
	bed.Mix(I::Wind(RENDER_SECONDS, 3000.0f, 0.6f, 0.4f, rng), 0.0, 0.25f);
	// The bamboo water-scare of a dry garden, knocking once per loop.
	Signal knock = S::WoodBlock(380.0f, rng);
	knock.Mix(S::WoodBlock(390.0f, rng), 0.09, 0.4f);
	// At 6 s the knock is clear of the stretches that get blended, 0 to 1.5 s and 10 to 11.5 s, so
	// it is not doubled or faded.
	bed.Mix(S::Room(knock, 0.4f, 1.2), 6.0, 0.6f);
	return Loop(bed);
}

Signal Castle(Rng &rng)
{
	// A low drone of two close tones beating slowly, under distant drums and torches.
	Signal bed(RENDER_SECONDS);
	for (std::size_t n = 0; n < bed.Size(); ++n)
	{
		const double t = static_cast<double>(n) / Signal::SAMPLE_RATE;
		// Each tone completes whole cycles in the 10 s loop (550, 556 and 1103), so the tail meets
		// the start in phase. Other frequencies need the same property.
		bed[n] = static_cast<float>(0.4 * std::sin(6.283185307179586 * 55.0 * t) + 0.4 * std::sin(6.283185307179586 * 55.6 * t) +
									0.15 * std::sin(6.283185307179586 * 110.3 * t));
	}
	bed.Mix(I::Wind(RENDER_SECONDS, 300.0f, 0.8f, 0.5f, rng), 0.0, 0.5f);
	for (int i = 0; i < 3; ++i)
	{
		Signal drum = S::Taiko(55.0f, rng, 0.5, 0.2f);
		Biquad far(Biquad::Kind::LowPass, 400.0);
		far.Apply(drum);
		// Drums fall at 1.0, 4.3 and 7.6 s, leaving 3.4 s until the first one returns, close to
		// the 3.3 s between the others.
		bed.Mix(S::Room(drum, 0.5f, 1.5, 0.85f), 1.0 + 3.3 * i, 0.35f);
	}
	bed.Mix(I::Crackle(RENDER_SECONDS, 25.0f, 600.0f, 4000.0f, rng), 0.0, 0.4f);
	return Loop(bed);
}

Signal Campfire(Rng &rng)
{
	Signal bed = I::Crackle(RENDER_SECONDS, 70.0f, 500.0f, 5000.0f, rng);
	Signal roar = I::WhiteNoise(RENDER_SECONDS, rng);
	Biquad low(Biquad::Kind::LowPass, 300.0);
	low.Apply(roar);
	bed.Mix(roar, 0.0, 1.2f);
	Scatter(bed, 14, rng, 0.05f, [](Rng &r) {
		// A cricket: a quick train of high chirps.
		Signal cricket;
		const float pitch = r.Range(4200.0f, 4800.0f);
		for (int n = 0; n < 4; ++n)
			cricket.Mix(I::Chirp(pitch, pitch, 0.02, 0.02), n * 0.035, 1.0f);
		return cricket;
	});
	return Loop(bed);
}

} // namespace

void AmbienceDesigns::AddTo(std::vector<SoundDesign> &designs)
{
	designs.push_back({"Ambience/forest", Forest});
	designs.push_back({"Ambience/swamp", Swamp});
	designs.push_back({"Ambience/village", Village});
	designs.push_back({"Ambience/desert", Desert});
	designs.push_back({"Ambience/castle", Castle});
	designs.push_back({"Ambience/campfire", Campfire});
}

} // namespace Rivo::Tools
