/*
 * Writes an option's title, text and icon into the tooltip found under tooltipObj, and shows or
 * hides that tooltip in a separate step.
 */
#include "shell/EventOptions.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/TooltipHook.h"

namespace Rivo
{

void EventOptions::SetTooltip(const std::string &title, const std::string &info, const Engine::Sprite *sprite)
{
	Engine::GameObject *object = tooltipObj.Get();
	TooltipHook *hook = object ? object->GetComponentInChildren<TooltipHook>() : nullptr;
	if (!hook)
		return;
	hook->SetInfo(title, info);
	if (Engine::Text *label = hook->titleText.Get())
		label->SetText(title);
	if (Engine::Text *label = hook->infoText.Get())
		label->SetText(info);
	if (Engine::Image *icon = hook->icon.Get())
		icon->sprite = sprite;
}

void EventOptions::SetTooltip(bool state)
{
	// The flag decides, not the reference: with tooltip false even a request to hide is ignored
	// and the object keeps its state.
	if (tooltip)
		Engine::SetActive(tooltipObj, state);
}

} // namespace Rivo
