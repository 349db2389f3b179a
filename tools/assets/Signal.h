#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Rivo::Tools {

// Mono audio at the generators' one sample rate, as floats around [-1, 1] while it is being made.
class Signal
{
public:
	static constexpr int SAMPLE_RATE = 22050;

	Signal() = default;
	explicit Signal(double seconds);
	static Signal Frames(std::size_t count);
	static std::size_t FramesFor(double seconds);

	std::size_t Size() const { return samples.size(); }
	double Seconds() const { return static_cast<double>(samples.size()) / SAMPLE_RATE; }
	float &operator[](std::size_t i) { return samples[i]; }
	float operator[](std::size_t i) const { return samples[i]; }
	const std::vector<float> &Samples() const { return samples; }

	// Adds other times gain from the given time on, growing this signal when other runs past its end.
	void Mix(const Signal &other, double atSeconds = 0.0, float gain = 1.0f);
	void Gain(float gain);
	// Linear ramps at both ends (seconds), so a clip never starts or stops with a click.
	void Fade(double inSeconds, double outSeconds);
	// Multiplies by exp(-t / timeConstant).
	void Decay(double timeConstant);
	// A gentle high-pass below hearing: no sound may push the speaker off centre.
	void RemoveDc();
	// tanh saturation: drive > 1 thickens drums and roars; the level is kept near the input's.
	void Saturate(float drive);
	void Resize(std::size_t count) { samples.resize(count, 0.0f); }
	// Drops the end once nothing louder than threshold follows (the silent part of a reverb tail).
	void TrimTail(float threshold);

	float Peak() const;
	// Scales so the loudest sample has this magnitude (silence stays silence).
	void Normalise(float peak);

	// Loop made of a sequence of notes: what rings on past loopFrames is added onto the start, so
	// the loop joins without a cut.
	void FoldTail(std::size_t loopFrames);
	// Loop made of a continuous texture: the part past loopFrames is cross-faded (equal power) into
	// the start.
	void CrossfadeLoop(std::size_t loopFrames);

	// 16-bit samples, clipped and rounded to nearest.
	std::vector<std::int16_t> ToPcm16() const;

private:
	std::vector<float> samples;
};

} // namespace Rivo::Tools
