#include "tools/assets/MusicDesigns.h"

#include "tools/assets/Instruments.h"
#include "tools/assets/SoundParts.h"

#include <array>
#include <string>

namespace Rivo::Tools {

namespace {

using I = Instruments;
using S = SoundParts;

// A loop being written: notes placed on a beat grid (with a little human looseness), then given
// a room and folded so the last bar rings into the first.
class Score
{
public:
	Score(double bpm, int bars, Rng &rng) : beat(60.0 / bpm), bars(bars), rng(rng) {}

	void At(double beats, const Signal &sound, float gain)
	{
		const double loose = beats > 0.0 ? rng.Signed() * 0.006 : 0.0;
		mix.Mix(sound, beats * beat + loose, gain * rng.Range(0.9f, 1.0f));
	}
	double Beat() const { return beat; }
	Rng &Random() { return rng; }

	Signal Finish(float wet, double tail)
	{
		Signal out = S::Room(mix, wet, tail);
		out.RemoveDc();
		out.FoldTail(Signal::FramesFor(bars * 4 * beat));
		out.Normalise(0.8f);
		return out;
	}

private:
	double beat;
	int bars;
	Rng &rng;
	Signal mix;
};

struct Note
{
	double beat;
	int degree;
	double beats;
};

void Melody(Score &score, int root, const std::array<int, 5> &scale, const std::vector<Note> &notes, float gain)
{
	for (const Note &note : notes)
		score.At(note.beat,
			S::Shakuhachi(S::Degree(root, scale, note.degree), note.beats * score.Beat() * 0.95, score.Random()),
			gain);
}

// Slow and wide: koto arpeggios over a low string, the flute above (the dark "in" mode on D).
Signal Title(Rng &rng)
{
	Score score(72.0, 8, rng);
	const int roots[] = {0, 0, -2, -1, 0, 0, 1, -1};
	const int arp[] = {0, 2, 3, 5, 4, 2, 3, 1};
	for (int bar = 0; bar < 8; ++bar)
	{
		score.At(bar * 4.0, S::Koto(S::Degree(50, S::IN_SCALE, roots[bar]), 3.5, rng, 3.0f, 0.4f), 0.6f);
		for (int k = 0; k < 8; ++k)
			score.At(bar * 4.0 + k * 0.5, S::Koto(S::Degree(62, S::IN_SCALE, roots[bar] + arp[k]), 1.8, rng, 1.6f, 0.45f),
				0.3f);
	}
	Melody(score, 62, S::IN_SCALE,
		{{0, 5, 3}, {3, 4, 1}, {4, 3, 2}, {6, 2, 2}, {8, 3, 3}, {11, 4, 1}, {12, 5, 4}, {16, 7, 3}, {19, 6, 1},
			{20, 5, 2}, {22, 4, 1}, {23, 3, 1}, {24, 2, 2}, {26, 1, 2}, {28, 0, 4}},
		0.4f);
	score.At(0.0, S::Bell(147.0f, 4.0, rng), 0.12f);
	score.At(16.0, S::Bell(147.0f, 4.0, rng), 0.12f);
	return score.Finish(0.32f, 2.5);
}

// The journey between nodes: an open "yo" mode on D, a light hand drum, a flute now and then.
Signal Map(Rng &rng)
{
	Score score(84.0, 8, rng);
	const int roots[] = {0, 2, -1, 1, 0, 2, 3, 1};
	const int arp[] = {0, 2, 4, 2, 5, 4, 2, 1};
	for (int bar = 0; bar < 8; ++bar)
	{
		score.At(bar * 4.0, S::Koto(S::Degree(50, S::YO_SCALE, roots[bar]), 2.5, rng, 2.2f, 0.45f), 0.55f);
		score.At(bar * 4.0 + 2.0, S::Koto(S::Degree(50, S::YO_SCALE, roots[bar] + 2), 2.0, rng, 2.0f, 0.45f), 0.4f);
		for (int k = 0; k < 8; ++k)
			score.At(bar * 4.0 + k * 0.5, S::Koto(S::Degree(62, S::YO_SCALE, roots[bar] + arp[k]), 1.4, rng, 1.2f, 0.55f),
				0.3f);
		score.At(bar * 4.0, S::Taiko(180.0f, rng, 0.1, 0.3f), 0.3f);
		score.At(bar * 4.0 + 2.5, S::Taiko(190.0f, rng, 0.08, 0.3f), 0.2f);
		score.At(bar * 4.0 + 3.0, S::TaikoRim(rng), 0.12f);
	}
	Melody(score, 62, S::YO_SCALE, {{8, 7, 2}, {10, 6, 2}, {12, 5, 4}, {24, 8, 2}, {26, 7, 1}, {27, 6, 1}, {28, 5, 4}},
		0.35f);
	return score.Finish(0.28f, 2.0);
}

// A fight: taiko patterns, a driving shamisen riff in the "in" mode on A, koto stabs and a flute line.
Signal Battle(Rng &rng)
{
	Score score(128.0, 8, rng);
	const int riffA[] = {0, 0, 2, 1, 0, 4, 3, 1};
	const int riffB[] = {0, 0, 2, 3, 4, 3, 2, 1};
	for (int bar = 0; bar < 8; ++bar)
	{
		const double b = bar * 4.0;
		score.At(b, S::Taiko(64.0f, rng, 0.4), 1.0f);
		score.At(b + 1.5, S::Taiko(72.0f, rng, 0.3), 0.6f);
		score.At(b + 2.0, S::TaikoRim(rng), 0.35f);
		score.At(b + 2.5, S::Taiko(70.0f, rng, 0.3), 0.5f);
		score.At(b + 3.0, S::Taiko(66.0f, rng, 0.35), 0.8f);
		if (bar % 4 == 3)
			for (int r = 1; r < 4; ++r)
				score.At(b + 3.0 + r * 0.25, S::Taiko(76.0f, rng, 0.2), 0.35f + 0.1f * r);
		else
			score.At(b + 3.5, S::Taiko(70.0f, rng, 0.3), 0.5f);
		const int *riff = bar % 2 == 0 ? riffA : riffB;
		const int lift = bar >= 6 ? 1 : 0;
		for (int k = 0; k < 8; ++k)
			score.At(b + k * 0.5, S::Shamisen(S::Degree(45, S::IN_SCALE, riff[k] + lift), 0.45, rng), 0.45f);
		if (bar % 2 == 0)
			for (int n = 0; n < 3; ++n)
				score.At(b + n * 0.04, S::Koto(S::Degree(57, S::IN_SCALE, 5 + 2 * n + lift), 1.2, rng, 1.0f, 0.7f), 0.3f);
	}
	Melody(score, 57, S::IN_SCALE,
		{{16, 5, 2}, {18, 7, 2}, {20, 8, 3}, {23, 7, 1}, {24, 6, 2}, {26, 5, 2}, {28, 4, 2}, {30, 5, 2}}, 0.35f);
	return score.Finish(0.2f, 1.5);
}

// The boss: a great drum on every half bar, a gong, a trembling koto a semitone apart, a wailing flute.
Signal Boss(Rng &rng)
{
	Score score(140.0, 8, rng);
	const int riff[] = {0, 0, 1, 0, 3, 2, 1, 0};
	for (int bar = 0; bar < 8; ++bar)
	{
		const double b = bar * 4.0;
		score.At(b, S::Taiko(45.0f, rng, 0.6, 0.5f), 1.0f);
		score.At(b + 2.0, S::Taiko(47.0f, rng, 0.55, 0.5f), 0.85f);
		score.At(b + 1.0, S::Taiko(72.0f, rng, 0.25), 0.5f);
		score.At(b + 3.0, S::Taiko(70.0f, rng, 0.25), 0.5f);
		score.At(b + 3.5, S::Taiko(74.0f, rng, 0.2), 0.45f);
		for (int k = 0; k < 4; ++k)
			score.At(b + k + 0.5, S::TaikoRim(rng), 0.2f);
		if (bar % 4 == 0)
			score.At(b, S::Gong(82.0f, 3.0, rng), 0.4f);
		const int base = bar < 4 ? 0 : 2;
		for (int k = 0; k < 16; ++k)
			score.At(b + k * 0.25, S::Koto(S::Degree(64, S::IN_SCALE, base + k % 2), 0.5, rng, 0.5f, 0.6f), 0.16f);
		for (int k = 0; k < 8; ++k)
			score.At(b + k * 0.5, S::Shamisen(S::Degree(40, S::IN_SCALE, riff[k] + (bar % 4 == 3 ? 1 : 0)), 0.4, rng),
				0.45f);
	}
	Melody(score, 52, S::IN_SCALE, {{8, 7, 4}, {12, 6, 2}, {14, 5, 2}, {24, 8, 4}, {28, 7, 2}, {30, 6, 2}}, 0.4f);
	return score.Finish(0.22f, 1.8);
}

// Rest and shop: slow koto and flute, no drums ("yo" mode on G).
Signal Rest(Rng &rng)
{
	Score score(64.0, 4, rng);
	const int roots[] = {0, -2, 1, 0};
	const int arp[] = {0, 2, 4, 5};
	for (int bar = 0; bar < 4; ++bar)
	{
		score.At(bar * 4.0, S::Koto(S::Degree(43, S::YO_SCALE, roots[bar]), 4.0, rng, 3.0f, 0.35f), 0.5f);
		for (int k = 0; k < 4; ++k)
			score.At(bar * 4.0 + k, S::Koto(S::Degree(55, S::YO_SCALE, roots[bar] + arp[k]), 2.5, rng, 2.2f, 0.4f), 0.35f);
	}
	Melody(score, 67, S::YO_SCALE, {{1, 2, 3}, {4, 1, 2}, {6, 0, 2}, {9, 2, 2}, {11, 3, 1}, {12, 4, 4}}, 0.3f);
	return score.Finish(0.35f, 2.5);
}

} // namespace

void MusicDesigns::AddTo(std::vector<SoundDesign> &designs)
{
	designs.push_back({"Music/title", Title});
	designs.push_back({"Music/map", Map});
	designs.push_back({"Music/battle", Battle});
	designs.push_back({"Music/boss", Boss});
	designs.push_back({"Music/rest", Rest});
}

} // namespace Rivo::Tools
