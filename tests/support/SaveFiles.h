#pragma once

#include "run/GameData.h"
#include "run/GameSessionInfo.h"

namespace Rivo::Testing
{

// Writes a save record as the game would, into the current data folder.
void WriteSave(const GameData &record);
// A save file with no run in progress: the player has launched before, so neither the tutorial
// nor a continued run starts. Battle tests use it, since a fresh data folder is a first launch.
void SaveWithoutRun();
// A profile that has found every relic, card and enemy of the loaded content (each enemy slain
// three times), so every compendium view has something to show.
GameSessionInfo SeenEverything();

// While it lives no file may grow past a few bytes, as on a full disk: every write fails part-way.
// One test process at a time (the limit is the process's).
class FullDisk
{
public:
	FullDisk();
	~FullDisk();
	FullDisk(const FullDisk &) = delete;
	FullDisk &operator=(const FullDisk &) = delete;

private:
	unsigned long long previousLimit = 0;
	void (*previousHandler)(int) = nullptr;
};

} // namespace Rivo::Testing
