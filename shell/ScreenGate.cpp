/*
 * Answers the screen questions from a ScreenState alone, with no state kept between calls. Each
 * rule combines its own set of flags, so a new flag has to be added to every rule it should
 * affect. Diagnostic spells out the conditions as text.
 */
#include "shell/ScreenGate.h"

namespace Rivo::ScreenGate
{

namespace
{

// A missing map manager counts as a hidden map here, while EvaluateOpenPanels counts it as open.
bool MapHidden(const ScreenState &s)
{
	return !s.mapManagerPresent || !s.mapShown;
}

const char *Flag(bool permits)
{
	return permits ? "True" : "False";
}

} // namespace

bool MayShowInterface(const ScreenState &s)
{
	return MapHidden(s) && !s.selectingBattle && !s.generalDeckPanel && !s.settingsPanel && !s.deckDiscardPanel &&
	       !s.restButtons && !s.treasurePanel && !s.eventPanel && !s.shopLoaded && !s.rewardsLoaded;
}

bool IsThereAnActiveScreen(const ScreenState &s)
{
	return (s.mapManagerPresent && s.mapShown) || s.generalDeckPanel || s.settingsPanel || s.deckDiscardPanel;
}

bool EvaluateOpenPanels(const ScreenState &s)
{
	return !s.mapManagerPresent || s.mapShown || s.generalDeckPanel || s.settingsPanel || s.deckDiscardPanel ||
	       s.restButtons || s.treasurePanel || s.eventPanel;
}

std::string Diagnostic(const ScreenState &s)
{
	// The flags are negated so that True means "does not block": "selectingBattle: True" says no
	// node is being chosen. The rest entry reads restPanel, while MayShowInterface tests
	// restButtons.
	return std::string("mapDisabled: ") + Flag(MapHidden(s)) + " selectingBattle: " + Flag(!s.selectingBattle) +
	       " generalDeckPanel: " + Flag(!s.generalDeckPanel) + " settingsPanel : " + Flag(!s.settingsPanel) +
	       " deck_discardPanel: " + Flag(!s.deckDiscardPanel) + " restPanel: " + Flag(!s.restPanel) +
	       " treasurePanel: " + Flag(!s.treasurePanel) + " eventPanel: " + Flag(!s.eventPanel) +
	       " Shop: " + Flag(!s.shopLoaded) + " Rewards: " + Flag(!s.rewardsLoaded);
}

} // namespace Rivo::ScreenGate
