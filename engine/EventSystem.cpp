#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CastTree.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/TreeEpoch.h"
#include "engine/UISystem.h"
#include "engine/World.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace Engine {

namespace {

void Call(PointerHandler &handler, PointerEvent event, PointerEventData &data)
{
	switch (event)
	{
	case POINTER_ENTER:
		handler.OnPointerEnter(data);
		break;
	case POINTER_EXIT:
		handler.OnPointerExit(data);
		break;
	case POINTER_DOWN:
		handler.OnPointerDown(data);
		break;
	case POINTER_UP:
		handler.OnPointerUp(data);
		break;
	case POINTER_CLICK:
		handler.OnPointerClick(data);
		break;
	case INITIALIZE_POTENTIAL_DRAG:
		handler.OnInitializePotentialDrag(data);
		break;
	case BEGIN_DRAG:
		handler.OnBeginDrag(data);
		break;
	case DRAG:
		handler.OnDrag(data);
		break;
	case END_DRAG:
		handler.OnEndDrag(data);
		break;
	case DROP:
		handler.OnDrop(data);
		break;
	case SCROLL:
		handler.OnScroll(data);
		break;
	case SELECT:
		handler.OnSelect(data);
		break;
	case DESELECT:
		handler.OnDeselect(data);
		break;
	case UPDATE_SELECTED:
		handler.OnUpdateSelected(data);
		break;
	}
}

bool Takes(const Component &component, PointerEvent event)
{
	const PointerHandler *handler = ComponentCast<const PointerHandler>(&component);
	return handler && component.isActiveAndEnabled() && (handler->PointerEvents() & event);
}

struct CanvasKey
{
	int overlay;
	int layer;
	int order;
	int index;
	bool operator<(const CanvasKey &o) const
	{
		if (overlay != o.overlay)
			return overlay < o.overlay;
		if (layer != o.layer)
			return layer < o.layer;
		if (order != o.order)
			return order < o.order;
		return index < o.index;
	}
};

struct Hit
{
	RaycastResult result;
	CanvasKey key;
};

// One cast over a root canvas's kept scopes and targets, collecting the targets under the point.
class CastWalk
{
public:
	CastWalk(Vector2 screen, std::vector<Hit> &hits) : screen(screen), hits(hits) {}

	void Canvas(Engine::Canvas &canvas, int index, const CastTree::Range &range)
	{
		this->index = index;
		// What each scope decides for its subtree, in the order of the scopes (outer ones first).
		const std::uint32_t scopeCount = static_cast<std::uint32_t>(range.scopes.size());
		states.resize(scopeCount);
		// Groups above the canvas count too.
		const Transform *above = canvas.GetTransform().Parent();
		const bool blocks = !above || CanvasGroup::BlocksRaycastsOf(above->GetGameObject());
		states[0] = {&canvas, canvas.ScreenToWorld(screen), NONE, -1, blocks, false, {}};
		for (std::uint32_t i = 1; i < scopeCount; ++i)
			Enter(range.scopes[i], i);
		for (const CastTree::Target &target : range.targets)
		{
			State &state = states[target.scope];
			// A kept target's graphic and object are alive and its object shown: a kill, a hide or
			// a show there moves the canvas trees' epoch, and the tree is mended before a cast.
			// Only the graphic's own enabled flag changes unannounced.
			if (!state.blocks || !target.graphic->raycastTarget || !target.graphic->enabled())
				continue;
			const Vector2 point = state.world.XY();
			if (state.inside < 0)
				state.inside = InsideMasks(range, state, point);
			if (state.inside && target.graphic->HitTest(point))
				hits.push_back({{target.object, target.graphic, state.canvas, target.depth, state.world}, Key(state)});
		}
	}

private:
	static constexpr std::uint32_t NONE = ~std::uint32_t(0);

	struct State
	{
		Engine::Canvas *canvas; // the canvas it sorts and draws with
		Vector3 world;          // the point on that canvas's plane
		std::uint32_t mask;     // the nearest scope at or above with an enabled mask, or NONE
		int inside;             // the point inside every enclosing mask (-1: not worked out yet)
		bool blocks;            // the groups at and above let casts hit (see BlocksRaycastsOf)
		bool keyed;
		CanvasKey key;
	};

	void Enter(const CastTree::Scope &scope, std::uint32_t i)
	{
		const State &outer = states[scope.outer];
		State state{outer.canvas, outer.world, outer.mask, -1, outer.blocks, false, {}};
		Engine::Canvas *own = scope.canvas;
		if (own && own != outer.canvas && own->isActiveAndEnabled() && own->overrideSorting)
		{
			state.canvas = own;
			state.world = own->ScreenToWorld(screen);
		}
		if (scope.maskRect && ((scope.mask && scope.mask->enabled()) || (scope.rectMask && scope.rectMask->enabled())))
			state.mask = i;
		if (const CanvasGroup *group = scope.group; group && group->enabled())
			state.blocks = group->blocksRaycasts && (group->ignoreParentGroups || outer.blocks);
		states[i] = state;
	}

	// Every enclosing mask holds the point, each tested in its own rectangle at the target's plane.
	bool InsideMasks(const CastTree::Range &range, const State &state, Vector2 point) const
	{
		for (std::uint32_t m = state.mask; m != NONE; m = states[range.scopes[m].outer].mask)
			if (!range.scopes[m].maskRect->ContainsWorldPoint(point))
				return false;
		return true;
	}

	// Worked out at the first hit on a plane: the sorting layer's value is a look-up by name.
	CanvasKey Key(State &state) const
	{
		if (!state.keyed)
		{
			const Engine::Canvas &canvas = *state.canvas;
			state.key = {canvas.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, canvas.SortingLayerValue(),
				canvas.sortingOrder, index};
			state.keyed = true;
		}
		return state.key;
	}

	Vector2 screen;
	std::vector<Hit> &hits;
	inline static std::vector<State> states;
	int index = 0;
};

} // namespace

EventSystem::EventSystem(World &world) : world(world), canvases(ComponentList<Canvas>::Of(world))
{
	systemId = world.AddSystem<&EventSystem::Process>(Phase::UIEvents, this);
}

EventSystem::~EventSystem()
{
	world.RemoveSystem(systemId);
}

EventSystem &EventSystem::Of(World &world)
{
	return world.Service<EventSystem>();
}

EventSystem &EventSystem::current()
{
	return Of(World::Require());
}

void EventSystem::RaycastUI(Vector2 screen, std::vector<RaycastResult> &out)
{
	out.clear();
	UISystem *ui = UISystem::Find();
	if (!ui)
		return;
	// Kept between casts: casts come every frame a finger is down. Nothing in a cast calls out,
	// so the storage is never in use twice.
	static std::vector<Hit> hits;
	static CastTree tree;
	hits.clear();
	int index = 0;
	ui->ForEachCanvas([&](Canvas &canvas) {
		if (canvas.isRootCanvas())
			CastWalk(screen, hits).Canvas(canvas, index, tree.Of(canvas));
		++index;
	});
	// Front to back: the canvas drawn last, then the element drawn last.
	std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
		if (a.key < b.key || b.key < a.key)
			return b.key < a.key;
		return a.result.depth > b.result.depth;
	});
	for (const Hit &hit : hits)
		out.push_back(hit.result);
}

std::vector<RaycastResult> EventSystem::RaycastUI(Vector2 screen)
{
	std::vector<RaycastResult> out;
	RaycastUI(screen, out);
	return out;
}

bool EventSystem::Execute(GameObject &object, PointerEvent event, PointerEventData &data)
{
	if (!object.IsAlive() || !object.activeInHierarchy())
		return false;
	bool any = false;
	// Copy: a handler may add or remove components.
	std::vector<Ref<Component>> takers;
	for (std::size_t i = 0; i < object.ComponentCount(); ++i)
		if (Component *component = object.ComponentAt(i); Takes(*component, event))
			takers.emplace_back(component);
	for (const Ref<Component> &taker : takers)
	{
		Component *component = taker.Get();
		if (!component || !Takes(*component, event))
			continue;
		any = true;
		try
		{
			Call(*ComponentCast<PointerHandler>(component), event, data);
		}
		catch (const std::exception &e)
		{
			Debug::LogError("Exception in a UI event handler on \"" + object.name + "\": " + e.what());
		}
	}
	return any;
}

GameObject *EventSystem::GetEventHandler(GameObject *object, PointerEvent event)
{
	for (Transform *t = object ? &object->GetTransform() : nullptr; t; t = t->Parent())
	{
		GameObject &candidate = t->GetGameObject();
		for (std::size_t i = 0; i < candidate.ComponentCount(); ++i)
			if (Takes(*candidate.ComponentAt(i), event))
				return &candidate;
	}
	return nullptr;
}

GameObject *EventSystem::ExecuteHierarchy(GameObject *object, PointerEvent event, PointerEventData &data)
{
	GameObject *handler = GetEventHandler(object, event);
	if (handler)
		Execute(*handler, event, data);
	return handler;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
	for (const PointerEventData &data : pointers)
		if ((pointerId < 0 || data.pointerId == pointerId) && data.pointerEnter)
			return true;
	return false;
}

void EventSystem::SetSelectedGameObject(GameObject *object)
{
	if (selected.Get() == object)
		return;
	if (GameObject *old = selected.Get())
	{
		selected.Reset();
		Execute(*old, DESELECT, selectionData);
	}
	selected = Ref<GameObject>(object);
	if (object)
		Execute(*object, SELECT, selectionData);
}

bool EventSystem::WantsTextInput() const
{
	const GameObject *object = selected.Get();
	const InputField *field = object ? object->GetComponent<InputField>() : nullptr;
	return field && field->isFocused();
}

PointerEventData &EventSystem::Pointer(int id)
{
	for (PointerEventData &data : pointers)
		if (data.pointerId == id)
			return data;
	pointers.emplace_back();
	pointers.back().pointerId = id;
	return pointers.back();
}

void EventSystem::Cast(PointerEventData &data)
{
	RaycastUI(data.position, hits);
	data.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
}

void EventSystem::EnterAndExit(PointerEventData &data, GameObject *target)
{
	GameObject *previous = data.pointerEnter.Get();
	if (!target || !previous)
	{
		// Everything hovered is left.
		const std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
		data.hovered.clear();
		for (const Ref<GameObject> &object : hovered)
			if (GameObject *left = object.Get())
				Execute(*left, POINTER_EXIT, data);
		data.pointerEnter.Reset();
		if (!target)
			return;
		previous = nullptr;
	}
	if (previous == target)
		return;
	// Only the part of the chain below the common ancestor changes.
	const Transform *common = nullptr;
	if (previous)
		for (const Transform *t = &target->GetTransform(); t && !common; t = t->Parent())
			if (previous->GetTransform().IsChildOf(*t) || &previous->GetTransform() == t)
				common = t;
	if (previous)
		for (Transform *t = &previous->GetTransform(); t && t != common; t = t->Parent())
		{
			GameObject &left = t->GetGameObject();
			std::erase_if(data.hovered, [&](const Ref<GameObject> &h) { return h.Get() == &left || !h; });
			Execute(left, POINTER_EXIT, data);
		}
	data.pointerEnter = Ref<GameObject>(target);
	for (Transform *t = &target->GetTransform(); t && t != common; t = t->Parent())
	{
		GameObject &entered = t->GetGameObject();
		data.hovered.emplace_back(&entered);
		Execute(entered, POINTER_ENTER, data);
	}
}

void EventSystem::Began(PointerEventData &data)
{
	data.delta = {};
	data.pressPosition = data.position;
	data.eligibleForClick = true;
	data.dragging = false;
	Cast(data);
	data.pointerPressRaycast = data.pointerCurrentRaycast;
	GameObject *over = data.pointerCurrentRaycast.gameObject;
	EnterAndExit(data, over);

	// A press elsewhere than the selection drops it.
	if (GetEventHandler(over, SELECT) != selected.Get())
		SetSelectedGameObject(nullptr);
	GameObject *pressed = ExecuteHierarchy(over, POINTER_DOWN, data);
	if (!pressed)
		pressed = GetEventHandler(over, POINTER_CLICK);
	data.clickCount = 1;
	data.pointerPress = Ref<GameObject>(pressed);
	data.rawPointerPress = Ref<GameObject>(over);
	GameObject *drag = GetEventHandler(over, DRAG);
	data.pointerDrag = Ref<GameObject>(drag);
	if (drag)
		Execute(*drag, INITIALIZE_POTENTIAL_DRAG, data);
}

void EventSystem::Held(PointerEventData &data)
{
	Cast(data);
	EnterAndExit(data, data.pointerCurrentRaycast.gameObject);
	GameObject *drag = data.pointerDrag.Get();
	if (!drag)
		return;
	if (!data.dragging && (data.position - data.pressPosition).SqrMagnitude() >= dragThreshold * dragThreshold)
	{
		Execute(*drag, BEGIN_DRAG, data);
		data.dragging = true;
		// A drag that is not the pressed object's own ends the press: no click.
		if (GameObject *pressed = data.pointerPress.Get(); pressed && pressed != data.pointerDrag.Get())
		{
			Execute(*pressed, POINTER_UP, data);
			data.eligibleForClick = false;
			data.pointerPress.Reset();
			data.rawPointerPress.Reset();
		}
	}
	if (data.dragging && data.delta != Vector2() && data.pointerDrag)
		Execute(*data.pointerDrag.Get(), DRAG, data);
}

void EventSystem::Released(PointerEventData &data, bool canceled)
{
	Cast(data);
	GameObject *over = data.pointerCurrentRaycast.gameObject;
	if (GameObject *pressed = data.pointerPress.Get())
		Execute(*pressed, POINTER_UP, data);
	GameObject *clickHandler = GetEventHandler(over, POINTER_CLICK);
	GameObject *pressed = data.pointerPress.Get();
	if (!canceled && pressed && pressed == clickHandler && data.eligibleForClick)
		Execute(*pressed, POINTER_CLICK, data);
	else if (!canceled && data.dragging)
		ExecuteHierarchy(over, DROP, data);
	if (GameObject *drag = data.pointerDrag.Get(); drag && data.dragging)
		Execute(*drag, END_DRAG, data);
	data.pointerPress.Reset();
	data.rawPointerPress.Reset();
	data.pointerDrag.Reset();
	data.dragging = false;
	data.eligibleForClick = false;
	EnterAndExit(data, nullptr);
}

// Asked only by the frame, whose call it joins.
[[gnu::always_inline]] inline bool EventSystem::SelectionTakes(const GameObject &object, PointerEvent event)
{
	const SelectionHandlers &kept = selectionHandlers;
	if (kept.object != &object || kept.epoch != TreeEpoch::Now() || kept.components != object.ComponentCount())
		KeepSelectionHandlers(object);
	// What Takes asks of each, without the casts; Execute asks again before it sends.
	for (const auto &[component, handler] : kept.handlers)
		if (component->isActiveAndEnabled() && (handler->PointerEvents() & event))
			return true;
	return false;
}

void EventSystem::Process()
{
	// Nothing to do without UI.
	if (canvases.Size() == 0 && !selected && pointers.empty())
		return;
	const InputSnapshot &input = Input::Snapshot();
	// Most frames have no touch, no pointer left from one and no wheel: the frame's question is
	// the selection's, and the rest stays out of line.
	if (!input.touches.empty() || !pointers.empty())
		Touches(input);
	if (input.scroll != Vector2())
		Scroll(input);
	if (GameObject *object = selected.Get(); object && SelectionTakes(*object, UPDATE_SELECTED))
		Execute(*object, UPDATE_SELECTED, selectionData);
}

[[gnu::noinline]] void EventSystem::Touches(const InputSnapshot &input)
{
	for (const Touch &touch : input.touches)
	{
		PointerEventData &data = Pointer(touch.fingerId);
		data.delta = touch.position - data.position;
		data.position = touch.position;
		data.scrollDelta = {};
		switch (touch.phase)
		{
		case TouchPhase::Began:
			Began(data);
			break;
		case TouchPhase::Moved:
		case TouchPhase::Stationary:
			Held(data);
			break;
		case TouchPhase::Ended:
		case TouchPhase::Canceled:
			Released(data, touch.phase == TouchPhase::Canceled);
			break;
		}
	}
	std::erase_if(pointers, [&](const PointerEventData &data) {
		return std::none_of(input.touches.begin(), input.touches.end(), [&](const Touch &t) {
			return t.fingerId == data.pointerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
		});
	});
}

// The wheel scrolls what is under the mouse.
[[gnu::noinline]] void EventSystem::Scroll(const InputSnapshot &input)
{
	PointerEventData wheel;
	wheel.pointerId = -1;
	wheel.position = input.mousePresent ? input.mousePosition : input.pointer;
	wheel.scrollDelta = input.scroll;
	Cast(wheel);
	ExecuteHierarchy(wheel.pointerCurrentRaycast.gameObject, SCROLL, wheel);
}

[[gnu::noinline]] void EventSystem::KeepSelectionHandlers(const GameObject &object)
{
	SelectionHandlers &kept = selectionHandlers;
	kept.object = &object;
	kept.epoch = TreeEpoch::Now();
	kept.components = object.ComponentCount();
	kept.handlers.clear();
	for (std::size_t i = 0; i < object.ComponentCount(); ++i)
		if (const Component *component = object.ComponentAt(i); component->IsAlive())
			if (const PointerHandler *handler = ComponentCast<const PointerHandler>(component))
				kept.handlers.emplace_back(component, handler);
}

} // namespace Engine
