#pragma once

#include "tools/assets/SoundCatalog.h"

#include <vector>

namespace Rivo::Tools {

// Looping music tracks in a Japanese idiom: pentatonic koto and flute over taiko ("Music/...").
class MusicDesigns
{
public:
	static void AddTo(std::vector<SoundDesign> &designs);
};

} // namespace Rivo::Tools
