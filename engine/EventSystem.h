#pragma once

#include "engine/PointerEventData.h"
#include "engine/Ref.h"
#include "engine/WorldService.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Canvas;
class Component;
struct InputSnapshot;
class GameObject;
class World;
template <class T>
class ComponentList;

// The UI event system of one world. In its phase (after the input snapshot) it casts each touch
// against the UI once and sends enter and exit as the element under the finger changes, down
// at the touch's start, up at its end, a click when it ends over what took the press, and
// begin-drag, drag, end-drag and drop once it has moved past the drag threshold. Events go to
// the first object, from the hit element up its parents, with a component that takes them.
// The engine is a touch device: without a touch nothing is hovered.
class EventSystem : public WorldService
{
public:
	explicit EventSystem(World &world);
	~EventSystem() override;

	static EventSystem &Of(World &world);
	// The current world's event system (made on first use).
	static EventSystem &current();

	// The UI elements under a screen point, front to back, leaving out what is not a cast target
	// (raycastTarget cleared, under a canvas group that lets casts through, outside an enclosing
	// mask, hidden or disabled).
	static void RaycastUI(Vector2 screen, std::vector<RaycastResult> &out);
	static std::vector<RaycastResult> RaycastUI(Vector2 screen);

	// Whether a touch in progress is over a UI element (any touch, or the one with that id).
	bool IsPointerOverGameObject(int pointerId = -1) const;
	GameObject *currentSelectedGameObject() const { return selected.Get(); }
	// Sends deselect to the old and select to the new selection.
	void SetSelectedGameObject(GameObject *object);
	// Whether the selection wants typed text (a focused input field), for the window's text input.
	bool WantsTextInput() const;

	// Pixels a touch must move before a drag begins.
	float dragThreshold = 10.0f;

	// The event phase.
	void Process();

	// Sends an event to the components of object that take it; false when none does.
	static bool Execute(GameObject &object, PointerEvent event, PointerEventData &data);
	// The first object from object up its parents with a component that takes the event.
	static GameObject *GetEventHandler(GameObject *object, PointerEvent event);
	// Execute on GetEventHandler; returns the object that took it.
	static GameObject *ExecuteHierarchy(GameObject *object, PointerEvent event, PointerEventData &data);

private:
	PointerEventData &Pointer(int id);
	// The touches of the frame, and the wheel: out of line, as most frames have none.
	void Touches(const InputSnapshot &input);
	void Scroll(const InputSnapshot &input);
	void Began(PointerEventData &data);
	void Held(PointerEventData &data);
	void Released(PointerEventData &data, bool canceled);
	void EnterAndExit(PointerEventData &data, GameObject *target);
	void Cast(PointerEventData &data);

	World &world;
	// Made with the system, so it outlives it: asked every frame whether there is any UI.
	const ComponentList<Canvas> &canvases;
	int systemId = 0;
	std::vector<PointerEventData> pointers;
	std::vector<RaycastResult> hits;
	Ref<GameObject> selected;
	PointerEventData selectionData;
	// The selection's live event handlers, asked every frame for UPDATE_SELECTED. An object's
	// components only come (a component added) or go (made dead first) as the tree epoch moves,
	// and the count tells when the dead ones were freed.
	struct SelectionHandlers
	{
		const GameObject *object = nullptr;
		std::uint64_t epoch = 0;
		std::size_t components = 0;
		std::vector<std::pair<const Component *, const PointerHandler *>> handlers;
	};
	SelectionHandlers selectionHandlers;
	bool SelectionTakes(const GameObject &object, PointerEvent event);
	// Out of line: the frame's question is asked far more often than the handlers change.
	void KeepSelectionHandlers(const GameObject &object);
};

} // namespace Engine
