#pragma once

#include "tools/assets/Rng.h"
#include "tools/assets/Signal.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo::Tools {

// One sound the game uses, with the recipe that synthesises it.
struct SoundDesign
{
	std::string name; // under resources/Sounds/, without extension: "SFX/card_deal_1"
	std::function<Signal(Rng &)> render;
};

// Every sound file of the game (effects, music loops, ambience loops). A sound is rendered from its
// recipe with a random sequence seeded by its name, so the same build always makes the same bytes.
class SoundCatalog
{
public:
	static const std::vector<SoundDesign> &All();
	static const SoundDesign *Find(std::string_view name);
	// The finished file: mono 16-bit WAV at the generators' sample rate.
	static std::string RenderWav(const SoundDesign &design);
};

} // namespace Rivo::Tools
