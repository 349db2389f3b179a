#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// The pictures visual effects are drawn with, computed pixel by pixel: white shapes on a
// transparent ground (the effect tints them), each a pure function of its kind and settings:
//   glow      a round light fading from the middle (softness: the falloff power, 2 by default)
//   ring      a soft circle line at 0.8 of the radius (width: share of the radius, 0.1)
//   streak    a long thin light along x, for sparks stretched along their motion and trails
//   spark     a four-pointed star of light
//   shard     a thin diamond, for slivers and splinters
//   crescent  a sword stroke: an arc thick in the middle, thin at its tips
//   smoke     a soft cloud, its edge broken by noise (seed picks the cloud)
//   band      a line across the picture, bright along its middle (for line renderers)
//   vignette  black, light in the middle and dense towards the edges (a darkening backdrop)
//   arrow     an arrow pointing along x: shaft, head and fletching
class EffectTextures
{
public:
	struct Design
	{
		std::string kind;
		float softness = 2.0f;
		float width = 0.1f;
		int seed = 1;
	};

	static bool IsKnownKind(std::string_view kind);
	// size x size RGBA bytes, top row first.
	static std::vector<std::uint8_t> Pixels(const Design &design, int size);
};

} // namespace Rivo::Tools
