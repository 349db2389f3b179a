/*
 * Turns a filter kind, frequency and q into coefficients divided through by a0, then runs them
 * sample by sample over the last two inputs and outputs.
 */
#include "tools/assets/Biquad.h"

#include <algorithm>
#include <cmath>

namespace Rivo::Tools {

Biquad::Biquad(Kind kind, double frequency, double q)
{
	Set(kind, frequency, q);
}

void Biquad::Set(Kind kind, double frequency, double q)
{
	const double nyquist = Signal::SAMPLE_RATE * 0.5;
	// Keeps w strictly between 0 and pi, so alpha stays positive and the filter stable.
	const double f = std::clamp(frequency, 10.0, nyquist * 0.95);
	const double w = 2.0 * 3.141592653589793 * f / Signal::SAMPLE_RATE;
	const double cosw = std::cos(w);
	const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
	const double a0 = 1.0 + alpha;
	switch (kind)
	{
	case Kind::LowPass:
		b0 = (1.0 - cosw) * 0.5;
		b1 = 1.0 - cosw;
		b2 = b0;
		break;
	case Kind::HighPass:
		b0 = (1.0 + cosw) * 0.5;
		b1 = -(1.0 + cosw);
		b2 = b0;
		break;
	case Kind::BandPass:
		b0 = alpha;
		b1 = 0.0;
		b2 = -alpha;
		break;
	}
	b0 /= a0;
	b1 /= a0;
	b2 /= a0;
	a1 = -2.0 * cosw / a0;
	a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float x)
{
	const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
	// Older samples shift first, or x2 and y2 would receive the new values.
	x2 = x1;
	x1 = x;
	y2 = y1;
	y1 = y;
	return static_cast<float>(y);
}

void Biquad::Apply(Signal &signal)
{
	for (std::size_t i = 0; i < signal.Size(); ++i)
		signal[i] = Process(signal[i]);
}

} // namespace Rivo::Tools
