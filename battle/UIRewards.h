#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class ControllerHook;
class LocalizationUtility;
class StoreManager;

// The card widget of the reward, shop and upgrade screens: its labels and pictures, the rarity
// title, a hover scale and the selection frame of the deck-edit panel. It sits on the same
// object as the CardHook of the card it shows; the screens fill it.
class UIRewards : public Engine::Component
{
public:
	// The card's description with its markup in the shop's form: baseDamage as passed, only '#A'
	// after '#', 'X' parts as plain text; the text of its key through the store's lookup.
	std::string LoadDescription(const CardBase &card, ControllerHook *target, bool baseDamage);
	// Hover: the widget grows by a tenth (the hover sound once), and back.
	void ScaleOn();
	void ScaleOff();
	// Rarity looks: the title bar picture and the name colour (common and starting, uncommon, rare).
	void SetMaterial(const CardBase &c);
	void SetTitleColor(const CardBase &c);

	// Authored (the widget template).
	Engine::Ref<StoreManager> store;               // the shop whose lookup the widget uses
	Engine::Ref<LocalizationUtility> localization; // that lookup (the shop sets both)
	Engine::Ref<Engine::Image> card;               // the art
	Engine::Ref<Engine::Text> cardName;
	Engine::Ref<Engine::Text> cardCost;
	Engine::Ref<Engine::Text> cardDesc;
	Engine::Ref<Engine::Text> cardType;
	Engine::Ref<Engine::Image> cardIcon;
	Engine::Ref<Engine::Transform> deckPosition; // where a chosen card flies to
	Engine::Ref<Engine::GameObject> frame;       // the selection frame
	Engine::Ref<Engine::Image> titleColor;
	std::vector<const Engine::Sprite *> frameColors; // common and starting, uncommon, rare
	Engine::Ref<Engine::GameObject> zoomButton;      // shown on mobile devices
	int index = 0;                                   // the widget's slot in the list shown

	bool hoverSoundHasTriggered = false;

protected:
	void Awake() override;

private:
	Engine::Ref<Engine::RectTransform> rt;
};

} // namespace Rivo
