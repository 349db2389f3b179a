/*
 * Builds and edits a mono clip held as one vector of floats. Times in seconds become frame counts
 * through FramesFor, and most edits change the samples in place. Mix can lengthen the clip, while
 * TrimTail and the two loop methods can shorten it. ToPcm16 leaves the floats alone and clips only
 * in its own copy, so values beyond 1 survive until then.
 */
#include "tools/assets/Signal.h"

#include <algorithm>
#include <cmath>

namespace Rivo::Tools {

Signal::Signal(double seconds) : samples(FramesFor(seconds), 0.0f) {}

Signal Signal::Frames(std::size_t count)
{
	Signal signal;
	signal.samples.assign(count, 0.0f);
	return signal;
}

std::size_t Signal::FramesFor(double seconds)
{
	// 0.5 s gives 11025 frames. Zero or negative times give 0, so Mix with a negative start places
	// the sound at the beginning.
	return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

void Signal::Mix(const Signal &other, double atSeconds, float gain)
{
	const std::size_t start = FramesFor(atSeconds);
	if (start + other.Size() > samples.size())
		samples.resize(start + other.Size(), 0.0f);
	for (std::size_t i = 0; i < other.Size(); ++i)
		samples[start + i] += other.samples[i] * gain;
}

void Signal::Gain(float gain)
{
	for (float &s : samples)
		s *= gain;
}

void Signal::Fade(double inSeconds, double outSeconds)
{
	const std::size_t in = std::min(FramesFor(inSeconds), samples.size());
	for (std::size_t i = 0; i < in; ++i)
		samples[i] *= static_cast<float>(i) / static_cast<float>(in);
	const std::size_t out = std::min(FramesFor(outSeconds), samples.size());
	// Counts back from the end, so the very last sample is scaled by 0. An empty clip or a zero
	// length skips the loop and its division.
	for (std::size_t i = 0; i < out; ++i)
		samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Signal::Decay(double timeConstant)
{
	// The factor for one sample: multiplied up over timeConstant seconds it reaches exp(-1), about
	// 0.37.
	const double step = std::exp(-1.0 / (timeConstant * SAMPLE_RATE));
	double level = 1.0;
	for (float &s : samples)
	{
		s = static_cast<float>(s * level);
		level *= step;
	}
}

void Signal::RemoveDc()
{
	// One-pole high-pass at about 20 Hz.
	const float keep = 0.9943f;
	float previousIn = 0.0f, previousOut = 0.0f;
	for (float &s : samples)
	{
		// The raw input must be kept before s is overwritten, since the next step subtracts it.
		const float out = s - previousIn + keep * previousOut;
		previousIn = s;
		previousOut = out;
		s = out;
	}
}

void Signal::Saturate(float drive)
{
	// Scales the curve so that an input of 1 still comes out as 1; drive must not be 0.
	const float norm = 1.0f / std::tanh(drive);
	for (float &s : samples)
		s = std::tanh(s * drive) * norm;
}

void Signal::TrimTail(float threshold)
{
	std::size_t end = samples.size();
	while (end > 0 && std::fabs(samples[end - 1]) < threshold)
		--end;
	samples.resize(end);
}

float Signal::Peak() const
{
	float peak = 0.0f;
	for (float s : samples)
		peak = std::max(peak, std::fabs(s));
	return peak;
}

void Signal::Normalise(float peak)
{
	const float current = Peak();
	if (current > 0.0f)
		Gain(peak / current);
}

void Signal::FoldTail(std::size_t loopFrames)
{
	if (samples.size() <= loopFrames || loopFrames == 0)
	{
		samples.resize(loopFrames, 0.0f);
		return;
	}
	// With loopFrames 4, sample 9 is added to sample 1. Targets stay below loopFrames, so no
	// sample still to be folded is changed.
	for (std::size_t i = loopFrames; i < samples.size(); ++i)
		samples[i % loopFrames] += samples[i];
	samples.resize(loopFrames);
}

void Signal::CrossfadeLoop(std::size_t loopFrames)
{
	if (samples.size() <= loopFrames || loopFrames == 0)
	{
		samples.resize(loopFrames, 0.0f);
		return;
	}
	const std::size_t fade = std::min(samples.size() - loopFrames, loopFrames);
	for (std::size_t i = 0; i < fade; ++i)
	{
		// The start is nearly all sample loopFrames, which follows the last one kept, so the
		// loop's seam runs on as in the original texture. The squares of sine and cosine add up to
		// 1, which holds the power level.
		const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
		const double angle = t * 1.5707963267948966;
		samples[i] = static_cast<float>(samples[i] * std::sin(angle) + samples[loopFrames + i] * std::cos(angle));
	}
	samples.resize(loopFrames);
}

std::vector<std::int16_t> Signal::ToPcm16() const
{
	std::vector<std::int16_t> pcm(samples.size());
	for (std::size_t i = 0; i < samples.size(); ++i)
	{
		const float clipped = std::clamp(samples[i], -1.0f, 1.0f);
		pcm[i] = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
	}
	return pcm;
}

} // namespace Rivo::Tools
