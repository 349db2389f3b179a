#pragma once

#include <string>

namespace Rivo
{

// What the battle HUD's screen gating looks at, read afresh for each decision.
struct ScreenState
{
	bool mapManagerPresent = false; // the run state's map manager, of a loaded map scene
	bool mapShown = false;          // its map object
	bool selectingBattle = false;   // the run is choosing a map node
	bool generalDeckPanel = false;
	bool settingsPanel = false;
	bool deckDiscardPanel = false;
	bool restButtons = false; // the rest screen's buttons
	bool restPanel = false;   // reported only
	bool treasurePanel = false;
	bool eventPanel = false;
	bool shopLoaded = false; // the scene "Shop" (any spelling of the name)
	bool rewardsLoaded = false;
};

// The HUD's three rules over that state.
namespace ScreenGate
{

// Whether the battle's 3D interface and the down bar may show: no map, no node choice, no overlay
// panel, no rest, treasure or event screen, neither the shop nor the rewards scene.
bool MayShowInterface(const ScreenState &state);
// Whether an overlay screen is up for the battle's pointer input: the map, the general deck
// panel, the settings or the pile panel. The node panels and scenes do not count.
bool IsThereAnActiveScreen(const ScreenState &state);
// Whether an overlay blocks the merchant: a missing map manager counts as open, as do the map,
// the panels and the rest, treasure and event screens. The node choice and the scenes do not count.
bool EvaluateOpenPanels(const ScreenState &state);
// The diagnostic line of a gating decision: each condition followed by "True" when it lets the
// interface show.
std::string Diagnostic(const ScreenState &state);

} // namespace ScreenGate

} // namespace Rivo
