#pragma once

#include "engine/HeadlessApp.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Rivo::Testing
{

// One launch of the whole game, headless, from its title, on a data folder that outlives it (a
// second launch on the folder is the game started again). It notes every scene load and unload,
// puts the test bot into every battle scene and shortens the act to two battles and its last node.
class RunLaunch
{
public:
	// beforeBoot runs once the engine exists and before the title is built (a screenshot maker
	// must exist by then). A first launch finds no save file, so the title starts the tutorial.
	RunLaunch(const std::filesystem::path &folder, std::vector<std::string> &scenes,
	          const std::function<void()> &beforeBoot = {}, bool firstLaunch = false);
	~RunLaunch();
	RunLaunch(const RunLaunch &) = delete;
	RunLaunch &operator=(const RunLaunch &) = delete;

	// Taps the active button showing that label, as a finger would; a missing one fails the test.
	void Tap(const std::string &label);
	// On the act screen: taps the region of that internal name on the map, then its play button.
	void EnterRegion(const std::string &region);
	// From the title: a new game, the name as it stands, the character shown with that name and the
	// start of the run (the fade into the act screen follows).
	void NewGame(const std::string &character);
	// Runs until the battle scene's next battle has begun and is won, and its rewards are shown.
	bool WinBattle();
	void TakeReward(int index);
	bool RunUntil(const std::function<bool()> &condition, float seconds);
	void RunFor(float seconds);
	Engine::HeadlessApp &App() { return *app; }

private:
	std::vector<std::string> &scenes;
	std::unique_ptr<Engine::HeadlessApp> app;
	std::vector<std::string> names; // the scenes loaded now, in load order
	int loaded = 0;
	int unloaded = 0;
};

} // namespace Rivo::Testing
