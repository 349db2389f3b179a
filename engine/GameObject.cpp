#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/TreeEpoch.h"
#include "engine/World.h"

namespace Engine {

GameObject::GameObject() = default;

GameObject::~GameObject() = default;

GameObject &GameObject::Create(std::string name, Transform *parent)
{
	return World::Require().CreateObject(std::move(name), parent, false);
}

RectTransform &GameObject::CreateRect(std::string name, GameObject &parent)
{
	return static_cast<RectTransform &>(
		World::Require().CreateObject(std::move(name), &parent.GetTransform(), true).GetTransform());
}

void TreeEpoch::MovedAt(const Transform &at)
{
	++value;
	// Kinds are only ever added, so an object that never had a canvas at it or above it lies in
	// no canvas's tree; anything below it that holds a canvas is under an object a cast never
	// reaches while it is hidden, and shown again it is as it was.
	for (const Transform *t = &at; t; t = t->Parent())
		if (t->GetGameObject().MayHaveKind(ComponentKind::Canvas))
		{
			++canvasValue;
			canvasMoves[canvasValue % CANVAS_MOVES] = {canvasValue, &at, at.HandleIndex(), at.HandleGeneration()};
			return;
		}
}

void TreeEpoch::ShapeMovedAt(const Transform &at)
{
	++shapeValue;
	for (const Transform *t = &at; t; t = t->Parent())
		t->GetGameObject().shapeEpoch = shapeValue;
}

const Transform *TreeEpoch::LiveAt(const CanvasMove &move)
{
	// Recorded for a dead object, or one killed since (its memory may have gone): no place to look.
	return Object::IsHandleLive(move.handle, move.generation) ? move.at : nullptr;
}

void GameObject::SetActive(bool value)
{
	if (isActiveSelf == value)
		return;
	isActiveSelf = value;
	TreeEpoch::MovedAt(*transform);
	if (IsAlive())
		World::Require().ActivityChanged(*this);
	else
		isActiveInHierarchy = value && (!transform->Parent() || transform->Parent()->GetGameObject().isActiveInHierarchy);
}

void GameObject::SetLayer(int value)
{
	if (value < 0 || value > 31)
	{
		Debug::LogError("A layer must be between 0 and 31: " + std::to_string(value));
		return;
	}
	if (layerIndex != value)
		++layersVersion;
	layerIndex = value;
}

Scene GameObject::GetScene() const
{
	return Scene(sceneHandle);
}

Component &GameObject::Attach(std::unique_ptr<Component> component)
{
	Component &added = *component;
	added.gameObject = this;
	added.objectActive = &isActiveInHierarchy;
	added.ClassSlot();
	kindsAdded |= added.kinds;
	components.push_back(std::move(component));
	TreeEpoch::MovedAt(*transform);
	TreeEpoch::ShapeMovedAt(*transform);
	World::Require().RegisterComponent(added);
	return added;
}

void GameObject::FinishAttach(Component &component)
{
	World::Require().AfterAttach(component);
}

// A specialised transform (RectTransform) takes the place of the plain one, with its values and links.
Transform &GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement)
{
	Transform &old = *transform;
	Transform &added = *replacement;
	// A cache that watched the old one's matrix must look again: the new one starts stale.
	old.InvalidateWorld();
	added.gameObject = this;
	added.objectActive = &isActiveInHierarchy;
	added.ClassSlot();
	kindsAdded |= added.kinds;
	added.isTransform = true;
	added.awoken = true;
	added.started = true;
	added.creationIndex = old.creationIndex;
	added.localPosition = old.localPosition;
	added.localRotation = old.localRotation;
	added.localScale = old.localScale;
	added.parent = old.parent;
	added.children = old.children;
	if (added.parent)
		for (Transform *&sibling : added.parent->children)
			if (sibling == &old)
				sibling = &added;
	// The new transform starts stale; its subtree must too.
	for (Transform *child : added.children)
	{
		child->parent = &added;
		child->InvalidateWorld();
	}
	// Rectangles kept below were placed in the old one.
	if (!added.children.empty())
		RectTransform::ForgetKeptRects();
	transform = &added;
	components[0] = std::move(replacement);
	TreeEpoch::Moved();
	TreeEpoch::ShapeMovedAt(added);
	if (!IsAlive())
		added.Kill();
	return added;
}

void GameObject::VisitInFindOrder(const std::function<bool(GameObject &)> &visit)
{
	World &world = World::Require();
	std::vector<int> order{world.PersistentScene().Handle()};
	for (const Scene &scene : world.LoadedScenes())
		order.push_back(scene.Handle());
	for (int handle : order)
		for (const auto &object : world.objects)
			if (object->sceneHandle == handle && object->IsAlive() && visit(*object))
				return;
}

GameObject *GameObject::Find(std::string_view name)
{
	GameObject *found = nullptr;
	VisitInFindOrder([&](GameObject &object) {
		if (object.activeInHierarchy() && object.name == name)
			found = &object;
		return found != nullptr;
	});
	return found;
}

} // namespace Engine
