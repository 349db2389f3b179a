#include "engine/EventSystem.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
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

// An enclosing mask and whether the point lies inside it: the answer holds for every node under
// it on the same canvas plane, so it is worked out again only where a nested canvas moves the
// point, and only once a node under it has a target to test.
struct CastMask
{
	const RectTransform *rect;
	Vector2 point;
	bool inside;
	bool known;
};

// The canvas a node sorts and draws with, and the point on its plane.
struct CastPlane
{
	Engine::Canvas *canvas;
	CanvasKey key;
	Vector3 world;
};

// A shown object of a canvas tree that a cast has to look at: one with a graphic, a canvas, a
// mask or a canvas group (the others only count for the draw depth). Their components are the
// object's first live ones of each kind, as the walk's GetComponent calls give them.
struct CastNode
{
	GameObject *object;
	Engine::Canvas *canvas;
	const RectTransform *maskRect; // set when the object has a Mask or a RectMask2D
	const Mask *mask;
	const RectMask2D *rectMask;
	const CanvasGroup *group;
	std::uint32_t graphics;     // first of its graphics in CastTree::graphics
	std::uint32_t graphicCount;
	std::uint32_t end;          // one past the last node of its subtree
	int depth;                  // draw position within the root canvas
};

// The cast-relevant nodes of each root canvas in draw order, kept while the canvas trees stand
// still: which objects are shown, their order, parents and components only change with
// TreeEpoch::CanvasTreesNow, so a cast reads its ~40 nodes instead of every object of the tree
// (a battle shows and hides world objects often, its canvases' seldom); everything else a cast
// depends on (enabled flags, raycastTarget, groups' and canvases' fields, rectangles, positions,
// the camera) is public state read again at every cast.
class CastTree
{
public:
	struct Range
	{
		const Engine::Canvas *root;
		std::uint32_t begin, end;
	};

	// The nodes of a root canvas, worked out again once the tree changed.
	Range Of(Engine::Canvas &root)
	{
		if (epoch != TreeEpoch::CanvasTreesNow())
		{
			epoch = TreeEpoch::CanvasTreesNow();
			ranges.clear();
			nodes.clear();
			graphics.clear();
		}
		for (const Range &range : ranges)
			if (range.root == &root)
				return range;
		const auto begin = static_cast<std::uint32_t>(nodes.size());
		int depth = 0;
		Add(root.GetTransform(), depth, true);
		ranges.push_back({&root, begin, static_cast<std::uint32_t>(nodes.size())});
		return ranges.back();
	}

	std::vector<CastNode> nodes;
	std::vector<Graphic *> graphics;

private:
	// Same order, same skips and same depth numbers as a walk of the tree at a cast.
	void Add(Transform &node, int &depth, bool root)
	{
		GameObject &object = node.GetGameObject();
		if (!object.IsAlive() || !object.activeInHierarchy())
			return;
		++depth;
		CastNode entry{&object, nullptr, nullptr, nullptr, nullptr, nullptr,
			static_cast<std::uint32_t>(graphics.size()), 0, 0, depth};
		if (object.MayHaveKind(ComponentKind::Canvas))
			entry.canvas = object.GetComponent<Engine::Canvas>();
		if (object.MayHaveKind(ComponentKind::Mask) || object.MayHaveKind(ComponentKind::RectMask2D))
		{
			entry.mask = object.GetComponent<Mask>();
			entry.rectMask = object.GetComponent<RectMask2D>();
			if (entry.mask || entry.rectMask)
				entry.maskRect = RectTransform::Of(&node);
		}
		if (object.MayHaveKind(ComponentKind::CanvasGroup))
			entry.group = object.GetComponent<CanvasGroup>();
		if (object.MayHaveKind(ComponentKind::Graphic))
			for (std::size_t i = 0; i < object.ComponentCount(); ++i)
				if (Component *component = object.ComponentAt(i);
					component->IsKind(ComponentKind::Graphic) && component->IsAlive())
					graphics.push_back(static_cast<Graphic *>(component));
		entry.graphicCount = static_cast<std::uint32_t>(graphics.size()) - entry.graphics;
		const bool kept = root || entry.canvas || entry.maskRect || entry.group || entry.graphicCount;
		const std::size_t index = nodes.size();
		if (kept)
			nodes.push_back(entry);
		for (Transform *child : node.Children())
			Add(*child, depth, false);
		if (kept)
			nodes[index].end = static_cast<std::uint32_t>(nodes.size());
	}

	std::uint64_t epoch = 0;
	std::vector<Range> ranges;
};

// Casts over one root canvas's kept nodes in draw order, collecting the targets under the point.
class CastWalk
{
public:
	CastWalk(Vector2 screen, std::vector<Hit> &hits, std::vector<CastMask> &masks)
		: screen(screen), hits(hits), masks(masks)
	{
	}

	void Canvas(Engine::Canvas &canvas, int index, const CastTree &tree, CastTree::Range range)
	{
		masks.clear();
		scopes.clear();
		// Groups above the canvas count too.
		const Transform *above = canvas.GetTransform().Parent();
		const bool blocks = !above || CanvasGroup::BlocksRaycastsOf(above->GetGameObject());
		this->index = index;
		scopes.push_back({range.end, {&canvas, KeyOf(canvas, index), canvas.ScreenToWorld(screen)}, blocks, 0});
		for (std::uint32_t i = range.begin; i < range.end; ++i)
		{
			while (scopes.back().end <= i)
			{
				masks.resize(scopes.back().masks);
				scopes.pop_back();
			}
			Visit(tree, i);
		}
	}

private:
	// What a subtree's nodes inherit: the plane they cast on, whether the canvas groups above let
	// casts hit (see CanvasGroup::BlocksRaycastsOf), and how many masks enclosed it from above.
	struct Scope
	{
		std::uint32_t end;
		CastPlane plane;
		bool blocks;
		std::size_t masks;
	};

	static CanvasKey KeyOf(const Engine::Canvas &canvas, int index)
	{
		return {canvas.renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0, canvas.SortingLayerValue(),
			canvas.sortingOrder, index};
	}

	void Visit(const CastTree &tree, std::uint32_t i)
	{
		const CastNode &node = tree.nodes[i];
		const Scope &outer = scopes.back();
		const CastPlane *plane = &outer.plane;
		CastPlane nested;
		Engine::Canvas *own = node.canvas;
		if (own && own != plane->canvas && own->isActiveAndEnabled() && own->overrideSorting)
		{
			nested = {own, KeyOf(*own, index), own->ScreenToWorld(screen)};
			plane = &nested;
		}
		const Vector2 point = plane->world.XY();
		const std::size_t masksAbove = masks.size();
		if (node.maskRect && ((node.mask && node.mask->enabled()) || (node.rectMask && node.rectMask->enabled())))
			masks.push_back({node.maskRect, point, false, false});
		bool blocks = outer.blocks;
		if (const CanvasGroup *group = node.group; group && group->enabled())
			blocks = group->blocksRaycasts && (group->ignoreParentGroups || outer.blocks);
		if (blocks)
		{
			int insideMasks = -1; // not worked out yet
			for (std::uint32_t g = node.graphics; g < node.graphics + node.graphicCount; ++g)
			{
				Graphic *graphic = tree.graphics[g];
				if (!graphic->raycastTarget || !graphic->isActiveAndEnabled())
					continue;
				if (insideMasks < 0)
					insideMasks = InsideMasks(point);
				if (insideMasks && graphic->HitTest(point))
					hits.push_back({{node.object, graphic, plane->canvas, node.depth, plane->world}, plane->key});
			}
		}
		if (node.end > i + 1)
		{
			// Copied first: the plane may be the outer scope's, which the push can move.
			const Scope inner{node.end, *plane, blocks, masksAbove};
			scopes.push_back(inner);
		}
		else
			masks.resize(masksAbove);
	}

	bool InsideMasks(Vector2 point)
	{
		bool inside = true;
		for (CastMask &mask : masks)
		{
			if (!mask.known || mask.point != point)
				mask = {mask.rect, point, mask.rect->ContainsWorldPoint(point), true};
			inside = inside && mask.inside;
		}
		return inside;
	}

	Vector2 screen;
	std::vector<Hit> &hits;
	std::vector<CastMask> &masks;
	inline static std::vector<Scope> scopes;
	int index = 0;
};

} // namespace

EventSystem::EventSystem(World &world) : world(world)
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
	static std::vector<CastMask> masks;
	static CastTree tree;
	hits.clear();
	int index = 0;
	ui->ForEachCanvas([&](Canvas &canvas) {
		if (canvas.isRootCanvas())
			CastWalk(screen, hits, masks).Canvas(canvas, index, tree, tree.Of(canvas));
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

void EventSystem::Process()
{
	// Nothing to do without UI.
	const ComponentList<Canvas> *canvases = ComponentList<Canvas>::Find();
	if ((!canvases || canvases->Size() == 0) && !selected && pointers.empty())
		return;
	const InputSnapshot &input = Input::Snapshot();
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

	// The wheel scrolls what is under the mouse.
	if (input.scroll != Vector2())
	{
		PointerEventData wheel;
		wheel.pointerId = -1;
		wheel.position = input.mousePresent ? input.mousePosition : input.pointer;
		wheel.scrollDelta = input.scroll;
		Cast(wheel);
		ExecuteHierarchy(wheel.pointerCurrentRaycast.gameObject, SCROLL, wheel);
	}
	if (GameObject *object = selected.Get())
		Execute(*object, UPDATE_SELECTED, selectionData);
}

} // namespace Engine
