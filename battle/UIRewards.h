#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class ControllerHook;
class StoreManager;

// The card widget of the reward, shop, upgrade and deck screens: its labels and pictures, on the
// same object as the CardHook of the card it shows. The screens fill it (the HUD's LoadCard).
class UIRewards : public Engine::Component
{
public:
	// The card's description with its markup resolved, as the card view on the same object does
	// (the plain description without one).
	std::string LoadDescription(const CardBase &card, ControllerHook *target, bool baseDamage);

	// Authored (the widget template).
	Engine::Ref<Engine::Text> cardName;
	Engine::Ref<Engine::Text> cardCost;
	Engine::Ref<Engine::Text> cardDesc;
	Engine::Ref<Engine::Text> cardType;
	Engine::Ref<Engine::Image> cardIcon;
	Engine::Ref<Engine::Image> card;
	Engine::Ref<Engine::Transform> deckPosition;
	int index = 0;                             // position in the list shown
	Engine::Ref<Engine::GameObject> zoomButton; // shown on mobile
	Engine::Ref<Engine::GameObject> frame;      // the selection frame
	Engine::Ref<StoreManager> store;           // the shop whose lookup the widget uses
};

} // namespace Rivo
