#pragma once

#include "tools/assets/SoundCatalog.h"

#include <vector>

namespace Rivo::Tools {

// Looping ambience beds for the regions and the rest camp ("Ambience/...").
class AmbienceDesigns
{
public:
	static void AddTo(std::vector<SoundDesign> &designs);
};

} // namespace Rivo::Tools
