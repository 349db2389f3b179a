#pragma once

#include "engine/Vector2.h"

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
} // namespace Engine

namespace Rivo
{

class CardHook;

// The card view of the node screens (deck-edit and exchange views, the upgrade pop-up, the
// rewards): a face-up UI card with a CardHook and a UIRewards, its selection frame, its zoom
// button and a pointer box on the node pickers' layer. The reward variant also takes taps as a
// button for the rewards screen. The size of the HUD's deck card, 400 x 562 canvas units.
class NodeCardTemplate
{
public:
	static constexpr std::string_view CARD = "Templates/Node Card";
	static constexpr std::string_view REWARD_CARD = "Templates/Reward Card";
	// The layer of the pointer boxes of the node pickers (cards and relics).
	static constexpr int PICK_LAYER = 14;
	static constexpr float WIDTH = 400;
	static constexpr float HEIGHT = 562;

	static const Engine::Template &Card();
	static const Engine::Template &RewardCard();
	// Builds a card view under root (root becomes the card).
	static void Build(Engine::GameObject &root, bool rewardButton);
	// A plate inside a card frame's name ribbon that the card's rarity picks (the view's
	// titleColor): the ribbon's own dark under the light common and uncommon names, light under
	// the dark rare name. It goes beside the card's texts, just under them.
	static void NamePlate(Engine::GameObject &texts, Engine::Vector2 position, Engine::Vector2 size, CardHook &view);
};

} // namespace Rivo
