#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"

namespace Engine {

class Graphic;
class Sprite;

// How a selectable shows its state on its target graphic.
enum class SelectableTransition
{
	None,
	ColorTint,
	SpriteSwap,
};

struct ColorBlock
{
	Color normalColor = Color::White();
	Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
	Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
	Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
	Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
	float colorMultiplier = 1.0f;
};

// Base of the UI controls: interactable or not (a canvas group may lock a whole panel), and a
// state (normal, highlighted while a finger is over it, pressed, selected, disabled) shown on
// its target graphic. Controls are Component → Selectable → the control.
class Selectable : public Component, public PointerHandler
{
public:
	enum class State
	{
		Normal,
		Highlighted,
		Pressed,
		Selected,
		Disabled,
	};

	bool interactable() const { return isInteractable; }
	void SetInteractable(bool value);
	// Interactable itself and not locked by a canvas group.
	bool IsInteractable() const;
	State CurrentState() const;

	unsigned PointerEvents() const override;
	void OnPointerEnter(PointerEventData &data) override;
	void OnPointerExit(PointerEventData &data) override;
	void OnPointerDown(PointerEventData &data) override;
	void OnPointerUp(PointerEventData &data) override;
	void OnSelect(PointerEventData &data) override;
	void OnDeselect(PointerEventData &data) override;

	// Authored.
	SelectableTransition transition = SelectableTransition::ColorTint;
	Ref<Graphic> targetGraphic;
	ColorBlock colors;
	const Sprite *highlightedSprite = nullptr;
	const Sprite *pressedSprite = nullptr;
	const Sprite *disabledSprite = nullptr;

protected:
	Selectable() = default;
	void Awake() override;
	void OnEnable() override;
	void OnDisable() override;
	// Shows the current state on the target graphic.
	void Refresh();

private:
	bool isInteractable = true;
	bool pointerInside = false;
	bool pointerDown = false;
	bool hasSelection = false;
	const Sprite *normalSprite = nullptr;
};

} // namespace Engine
