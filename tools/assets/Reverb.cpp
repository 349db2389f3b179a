/*
 * Adds a room to a signal in place, in the Schroeder manner: parallel feedback combs make the
 * repeating echoes, then allpasses in series thicken them. The delay lines are local to the call,
 * so no echo passes from one sound to the next.
 */
#include "tools/assets/Reverb.h"

#include <array>
#include <vector>

namespace Rivo::Tools {

namespace {

// Delay lengths in samples at 22050 Hz, mutually prime so the echoes do not line up.
constexpr std::array<std::size_t, 4> COMBS = {743, 809, 877, 947};
constexpr std::array<std::size_t, 2> ALLPASSES = {277, 113};

} // namespace

void Reverb::Apply(Signal &signal, const Settings &settings)
{
	const std::size_t dryFrames = signal.Size();
	// Lengthening before the loop gives the echoes room to ring on after the sound ends.
	signal.Resize(dryFrames + Signal::FramesFor(settings.tailSeconds));

	std::array<std::vector<float>, COMBS.size()> combs;
	std::array<std::size_t, COMBS.size()> combAt{};
	std::array<float, COMBS.size()> combLow{};
	for (std::size_t c = 0; c < COMBS.size(); ++c)
		combs[c].assign(COMBS[c], 0.0f);
	std::array<std::vector<float>, ALLPASSES.size()> allpasses;
	std::array<std::size_t, ALLPASSES.size()> allpassAt{};
	for (std::size_t a = 0; a < ALLPASSES.size(); ++a)
		allpasses[a].assign(ALLPASSES[a], 0.0f);

	for (std::size_t i = 0; i < signal.Size(); ++i)
	{
		// A quarter, to balance the sum of four combs.
		const float in = signal[i] * 0.25f;
		float out = 0.0f;
		for (std::size_t c = 0; c < COMBS.size(); ++c)
		{
			float &slot = combs[c][combAt[c]];
			const float delayed = slot;
			combLow[c] = delayed * (1.0f - settings.damping) + combLow[c] * settings.damping;
			// The size setting is the loop gain, so it must stay below 1 for the echoes to die
			// away.
			slot = in + combLow[c] * settings.size;
			combAt[c] = (combAt[c] + 1) % COMBS[c];
			out += delayed;
		}
		for (std::size_t a = 0; a < ALLPASSES.size(); ++a)
		{
			float &slot = allpasses[a][allpassAt[a]];
			const float delayed = slot;
			slot = out + delayed * 0.5f;
			out = delayed - out * 0.5f;
			allpassAt[a] = (allpassAt[a] + 1) % ALLPASSES[a];
		}
		signal[i] += out * settings.wet;
	}
}

} // namespace Rivo::Tools
