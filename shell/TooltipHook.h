#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class ControllerHook;
class LocalizationUtility;
class RelicUI;

// The texts a tooltip source carries (relic icons, combatant tooltip entries, permanent effects,
// the zoom's tooltip areas) and where its tooltip goes. When it is made it takes the combatant and
// the text lookup found on its own object.
class TooltipHook : public Engine::Component
{
public:
	// The relic tooltip from the relic view on the object: its name and passive text (localised
	// when the hook has a lookup and the relic a key), then its active text in yellow.
	void SetInfo();
	// Sets both texts directly.
	void SetInfo(const std::string &newTitle, const std::string &newInfo);
	// A combatant tooltip entry: the labels show the texts; the icon shows the sprite, or is off.
	void SetCharacterInfo(const std::string &cTitle, const std::string &cInfo, const Engine::Sprite *cSprite);
	// A permanent effect: the description, and the title when one is given.
	void SetDescription(const std::string &description, const std::string &nTitle);

	std::string title;
	std::string info;
	std::string titleKey; // localisation keys of the texts; may be empty
	std::string infoKey;
	// Authored.
	Engine::Ref<Engine::Text> titleText;
	Engine::Ref<Engine::Text> infoText;
	Engine::Ref<Engine::Image> icon;
	Engine::Ref<ControllerHook> controller;
	Engine::Ref<Engine::Transform> presetPosition; // where the tooltip goes; none: next to the element
	Engine::Ref<RelicUI> relicUi;
	Engine::Ref<LocalizationUtility> localization;

protected:
	void Awake() override;
};

} // namespace Rivo
