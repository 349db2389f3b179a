#pragma once

#include "engine/Vector3.h"

namespace Rivo
{

class BattleManager;

// The battle scene's boss introduction and defeat scenery: the boss mask, whose enter events
// play its oni mask over the field as a boss fight begins; the death mask, which grows from the
// fallen player over the whole view; and the underworld (jigoku) it reveals, drawn only inside
// that mask, with its flames shown once the mask grows and the fallen character chained in it
// (one part per character and skin, the battle shows the run's own).
class DefeatScenery
{
public:
	static void Build(BattleManager &bm, Engine::Vector3 playerPosition);
};

} // namespace Rivo
