#pragma once

#include "engine/HeadlessApp.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Rivo
{
class BattleManager;
class SessionManager;
} // namespace Rivo

namespace Rivo::Testing
{

// The battle scene "Forest Scene 1" of a fresh run with the shipped content and every scene of the
// game registered, headless and seeded, waiting on its map (a stand-in that presses nothing): a
// test enters the nodes it wants as the map would, taps the screens' controls and counts the
// returns to the map.
//
//     NodeVisit visit;
//     visit.Enter("Rest", "ID03");
//     visit.App().RunFor(1.1f);
//     visit.Tap("Heal");
class NodeVisit
{
public:
	struct Options
	{
		int seed = 1;
		int character = 1;
		// Runs once the engine exists, before the scene is built (a screenshot maker, content).
		std::function<void()> beforeBoot;
		// Runs after the scene started, before the map waits (the run's deck, gold, relics).
		std::function<void(BattleManager &)> prepare;
	};

	NodeVisit();
	explicit NodeVisit(const Options &options);
	~NodeVisit();
	NodeVisit(const NodeVisit &) = delete;
	NodeVisit &operator=(const NodeVisit &) = delete;

	// Enters a node as a tap on the map does (the map must accept a choice).
	void Enter(const std::string &battleId, const std::string &nodeId);
	// Taps the centre of the shown object of that name (a finger); false when none is shown.
	bool Tap(std::string_view name);
	// How often the run returned to the map (the map opened to a choice) since the scene started.
	int MapReturns() const { return returns; }
	bool MapWaiting() const;

	BattleManager &Battle();
	SessionManager &Run();
	Engine::HeadlessApp &App() { return *app; }
	void RunFor(float seconds);

private:
	std::unique_ptr<Engine::HeadlessApp> app;
	int returns = 0;
	bool waiting = false;
	int subscription = 0;
};

} // namespace Rivo::Testing
