/*
 * Passes a click on to onClick only while the button is active, enabled and interactable.
 */
#include "engine/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData &)
{
	if (isActiveAndEnabled() && IsInteractable())
		onClick.Invoke();
}

} // namespace Engine
