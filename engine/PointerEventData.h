#pragma once

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

// One UI element under a point, from a UI pointer cast.
struct RaycastResult
{
	GameObject *gameObject = nullptr; // valid for the current call only
	Graphic *graphic = nullptr;
	Canvas *canvas = nullptr;         // the canvas it sorts with
	int depth = 0;                    // draw position within its canvas (higher is in front)
	Vector3 worldPosition;            // where the point meets the canvas plane

	bool IsValid() const { return gameObject != nullptr; }
};

// The UI events a component may take, as bits.
enum PointerEvent : unsigned
{
	POINTER_ENTER = 1u << 0,
	POINTER_EXIT = 1u << 1,
	POINTER_DOWN = 1u << 2,
	POINTER_UP = 1u << 3,
	POINTER_CLICK = 1u << 4,
	INITIALIZE_POTENTIAL_DRAG = 1u << 5,
	BEGIN_DRAG = 1u << 6,
	DRAG = 1u << 7,
	END_DRAG = 1u << 8,
	DROP = 1u << 9,
	SCROLL = 1u << 10,
	SELECT = 1u << 11,
	DESELECT = 1u << 12,
	UPDATE_SELECTED = 1u << 13,
};

// What the event system knows about one pointer (a touch, the mouse as touch 0).
struct PointerEventData
{
	int pointerId = 0;
	Vector2 position;        // screen pixels
	Vector2 delta;           // since the last frame
	Vector2 pressPosition;
	Vector2 scrollDelta;
	int button = 0;
	int clickCount = 0;
	bool dragging = false;
	bool eligibleForClick = false;
	Ref<GameObject> pointerEnter;      // the element under the pointer
	Ref<GameObject> pointerPress;      // what took the press
	Ref<GameObject> rawPointerPress;   // what was under the pointer at the press
	Ref<GameObject> pointerDrag;       // what takes the drag
	std::vector<Ref<GameObject>> hovered;
	RaycastResult pointerCurrentRaycast;
	RaycastResult pointerPressRaycast;
};

// A component that takes UI events implements this alongside Component and says which events it
// takes; the event system calls it only for those.
class PointerHandler
{
public:
	virtual ~PointerHandler() = default;
	virtual unsigned PointerEvents() const = 0;

	virtual void OnPointerEnter(PointerEventData &) {}
	virtual void OnPointerExit(PointerEventData &) {}
	virtual void OnPointerDown(PointerEventData &) {}
	virtual void OnPointerUp(PointerEventData &) {}
	virtual void OnPointerClick(PointerEventData &) {}
	virtual void OnInitializePotentialDrag(PointerEventData &) {}
	virtual void OnBeginDrag(PointerEventData &) {}
	virtual void OnDrag(PointerEventData &) {}
	virtual void OnEndDrag(PointerEventData &) {}
	virtual void OnDrop(PointerEventData &) {}
	virtual void OnScroll(PointerEventData &) {}
	virtual void OnSelect(PointerEventData &) {}
	virtual void OnDeselect(PointerEventData &) {}
	virtual void OnUpdateSelected(PointerEventData &) {}
};

} // namespace Engine
