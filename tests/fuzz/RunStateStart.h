#pragma once

#include "engine/HeadlessApp.h"

#include <functional>
#include <memory>

namespace Rivo::Fuzzing
{

// The run state's start as the game does it, over files the target writes: a fresh world with the
// shipped content, the data folder emptied, the target's files written, then the run state made
// (it reads the save file and the profile). The world is made again now and then, so what the
// engine keeps per world stays small.
class RunStateStart
{
public:
	void Run(const std::function<void(const std::filesystem::path &dataFolder)> &writeFiles);

private:
	std::unique_ptr<Engine::HeadlessApp> app;
	int runs = 0;
};

} // namespace Rivo::Fuzzing
