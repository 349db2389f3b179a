#pragma once

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace Engine {

// Calls onClick when tapped (a touch that starts and ends on it) while interactable.
class Button : public Selectable
{
public:
	unsigned PointerEvents() const override { return Selectable::PointerEvents() | POINTER_CLICK; }
	void OnPointerClick(PointerEventData &data) override;

	Event<> onClick;
};

} // namespace Engine
