#pragma once

#include "run/GameData.h"

namespace Rivo::Testing
{

// Writes a save record as the game would, into the current data folder.
void WriteSave(const GameData &record);
// A save file with no run in progress: the player has launched before, so neither the tutorial
// nor a continued run starts. Battle tests use it, since a fresh data folder is a first launch.
void SaveWithoutRun();

} // namespace Rivo::Testing
