#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Animator;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Rivo
{

// One item on sale in the shop: a card or a relic, its price now, its badge and its highlight.
// index is its item's position in the shop's stock list of its kind.
class ItemUI : public Engine::Component
{
public:
	// Shows the price asked now.
	void SetCost(int value);
	// The discount badge with its percentage (hidden with a negative percent).
	void SetBadge(int percent);
	// The highlight of the selected item.
	void SetSelected(bool state);

	// Authored (the item template).
	Engine::Ref<Engine::Image> image;
	Engine::Ref<Engine::Text> costText;
	Engine::Ref<Engine::GameObject> discount; // its first child holds the percentage text
	Engine::Ref<Engine::Animator> anim;      // flag "Selected"
	Engine::Ref<Engine::GameObject> selected;
	Engine::Ref<Engine::GameObject> nonSelected;
	Engine::Ref<Engine::GameObject> parent; // the object that holds the view in its panel

	// The item shown.
	std::string name;
	std::string type; // "card" or "relic"
	std::string description;
	std::string relicStory;
	int index = 0;
	int cost = 0;
};

} // namespace Rivo
