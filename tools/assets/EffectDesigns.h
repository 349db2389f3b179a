#pragma once

#include "tools/assets/SoundCatalog.h"

#include <vector>

namespace Rivo::Tools {

// Short sound effects: interface, cards, combat, map and rewards ("SFX/...").
class EffectDesigns
{
public:
	static void AddTo(std::vector<SoundDesign> &designs);
};

} // namespace Rivo::Tools
