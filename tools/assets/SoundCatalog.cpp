/*
 * Collects the recipes of the three design groups once, on first use, and renders them to WAV
 * bytes. The list is constant afterwards, so pointers from Find stay valid.
 */
#include "tools/assets/SoundCatalog.h"

#include "tools/assets/AmbienceDesigns.h"
#include "tools/assets/EffectDesigns.h"
#include "tools/assets/MusicDesigns.h"
#include "tools/assets/Wav.h"

namespace Rivo::Tools {

const std::vector<SoundDesign> &SoundCatalog::All()
{
	static const std::vector<SoundDesign> designs = [] {
		std::vector<SoundDesign> all;
		EffectDesigns::AddTo(all);
		MusicDesigns::AddTo(all);
		AmbienceDesigns::AddTo(all);
		return all;
	}();
	return designs;
}

const SoundDesign *SoundCatalog::Find(std::string_view name)
{
	for (const SoundDesign &design : All())
		if (design.name == name)
			return &design;
	return nullptr;
}

std::string SoundCatalog::RenderWav(const SoundDesign &design)
{
	// A fresh generator per call keeps a sound independent of what was rendered before it;
	// renaming a design changes its seed.
	Rng rng(Rng::SeedFor(design.name));
	return Wav::Encode(design.render(rng).ToPcm16(), Signal::SAMPLE_RATE);
}

} // namespace Rivo::Tools
