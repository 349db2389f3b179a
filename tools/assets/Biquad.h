#pragma once

#include "tools/assets/Signal.h"

namespace Rivo::Tools {

// Second-order filter (the usual cookbook low-pass, high-pass and band-pass). The coefficients
// may be changed between samples to sweep a filter; the state is kept.
class Biquad
{
public:
	enum class Kind
	{
		LowPass,
		HighPass,
		BandPass, // unity gain at the centre
	};

	Biquad() = default;
	Biquad(Kind kind, double frequency, double q = 0.7071);

	void Set(Kind kind, double frequency, double q = 0.7071);
	float Process(float x);
	void Apply(Signal &signal);

private:
	double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
	double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

} // namespace Rivo::Tools
