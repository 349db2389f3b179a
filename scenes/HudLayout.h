#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
} // namespace Engine

namespace Rivo
{

class LocalizationUtility;
class UIManager;

// The battle HUD's screens and their authored values, under the 1920 x 1080 HUD canvas: the top
// buttons (deck, settings, souls, corruption, beside the map's), the portrait frame and the gold,
// the pile panel and the general deck panel with their card lists, the upgrade and exchange views,
// the pop-up of a card that arrived upgraded, the combatant tooltips with their columns, the
// corruption and upgrade tooltips, a small settings panel, the run-end unlock screen with the
// experience bar, and the card zoom with its carousel and keyword tooltips.
class HudLayout
{
public:
	static constexpr std::string_view DECK_CARD = "Templates/Deck Card";

	// Builds it all and hands the references to the HUD.
	static void Build(Engine::GameObject &canvas, UIManager &hud, LocalizationUtility &localization);
	// The card of the deck views: a face-up card that a tap zooms (registered on first use).
	static const Engine::Template &DeckCard();
	static void BuildDeckCard(Engine::GameObject &root);
};

} // namespace Rivo
