#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine

namespace Rivo
{

// One option button of the event panel: the option's place in its event, and the tooltip of the
// relic it gives or needs.
class EventOptions : public Engine::Component
{
public:
	// Fills the tooltip: title, info and, when the tooltip has one, the icon. Nothing without one.
	void SetTooltip(const std::string &title, const std::string &info, const Engine::Sprite *sprite);
	// Shows or hides the tooltip, when the button has one.
	void SetTooltip(bool state);

	// Authored.
	Engine::Ref<Engine::GameObject> tooltipObj; // carries a TooltipHook

	int eventOptionNumber = 0;
	bool tooltip = false;
};

} // namespace Rivo
