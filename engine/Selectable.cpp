/*
 * Keeps the pointer, press, selection and interactable flags of a UI control and turns them into
 * one state shown on its target graphic. The event handlers change a flag and call Refresh, which
 * asks CurrentState for the state and writes a tint or a sprite. Awake has to run before a sprite
 * swap, since it picks the graphic and records the sprite to go back to.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"

namespace Engine {

void Selectable::SetInteractable(bool value)
{
	isInteractable = value;
	Refresh();
}

bool Selectable::IsInteractable() const
{
	return isInteractable && CanvasGroup::InteractableOf(GetGameObject());
}

Selectable::State Selectable::CurrentState() const
{
	// The order sets the priority: a lock hides every other state, and selection wins over
	// hovering. A press dragged off the control stops showing as pressed, and shows again if the
	// pointer returns before release.
	if (!IsInteractable())
		return State::Disabled;
	if (pointerDown && pointerInside)
		return State::Pressed;
	if (hasSelection)
		return State::Selected;
	if (pointerInside)
		return State::Highlighted;
	return State::Normal;
}

unsigned Selectable::PointerEvents() const
{
	return POINTER_ENTER | POINTER_EXIT | POINTER_DOWN | POINTER_UP | SELECT | DESELECT;
}

void Selectable::OnPointerEnter(PointerEventData &)
{
	pointerInside = true;
	Refresh();
}

void Selectable::OnPointerExit(PointerEventData &)
{
	pointerInside = false;
	Refresh();
}

void Selectable::OnPointerDown(PointerEventData &)
{
	if (!IsInteractable())
		return;
	pointerDown = true;
	EventSystem::current().SetSelectedGameObject(&GetGameObject());
	Refresh();
}

void Selectable::OnPointerUp(PointerEventData &)
{
	pointerDown = false;
	Refresh();
}

void Selectable::OnSelect(PointerEventData &)
{
	hasSelection = true;
	Refresh();
}

void Selectable::OnDeselect(PointerEventData &)
{
	hasSelection = false;
	Refresh();
}

void Selectable::Awake()
{
	// Without a target the control's own image shows its state.
	if (!targetGraphic)
		targetGraphic = Ref<Graphic>(GetGameObject().GetComponent<Graphic>());
	if (const Image *image = dynamic_cast<const Image *>(targetGraphic.Get()))
		normalSprite = image->sprite;
}

void Selectable::OnEnable()
{
	Refresh();
}

void Selectable::OnDisable()
{
	// The selection flag is kept; only the pointer flags are dropped.
	pointerInside = pointerDown = false;
	Refresh();
}

void Selectable::Refresh()
{
	Graphic *graphic = targetGraphic.Get();
	if (!graphic)
		return;
	const State state = CurrentState();
	if (transition == SelectableTransition::ColorTint)
	{
		Color tint = colors.normalColor;
		switch (state)
		{
		case State::Highlighted:
			tint = colors.highlightedColor;
			break;
		case State::Pressed:
			tint = colors.pressedColor;
			break;
		case State::Selected:
			tint = colors.selectedColor;
			break;
		case State::Disabled:
			tint = colors.disabledColor;
			break;
		case State::Normal:
			break;
		}
		// The multiplier scales the colour channels only, so alpha stays as authored.
		graphic->SetTint({tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier,
			tint.b * colors.colorMultiplier, tint.a});
	}
	else if (transition == SelectableTransition::SpriteSwap)
		if (Image *image = dynamic_cast<Image *>(graphic))
		{
			// Selected and Normal have no sprite of their own, and an unset one also falls back to
			// normalSprite.
			const Sprite *sprite = state == State::Highlighted ? highlightedSprite
				: state == State::Pressed						? pressedSprite
				: state == State::Disabled						? disabledSprite
																: nullptr;
			image->sprite = sprite ? sprite : normalSprite;
		}
}

} // namespace Engine
