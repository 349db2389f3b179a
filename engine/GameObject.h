#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

struct TemplateSource;
class Template;
class RectTransform;

// An object's tag. Assigning a different text moves Version(): Camera::main keeps its answer by it.
class TagText
{
public:
	TagText(std::string text) : text(std::move(text)) {}
	TagText(const TagText &) = default;
	TagText &operator=(const TagText &other) { return *this = other.text; }
	TagText &operator=(std::string next)
	{
		if (next != text)
		{
			text = std::move(next);
			++version;
		}
		return *this;
	}
	operator const std::string &() const { return text; }
	const std::string &Get() const { return text; }
	static std::uint64_t Version() { return version; }

private:
	std::string text;
	static inline std::uint64_t version = 0;
};

// A node of the scene tree: a name, an active flag, a layer, a Transform and components.
// It belongs to the scene of its root. Memory is owned by the world; game code holds Refs.
class GameObject : public Object
{
public:
	// Under a parent it joins the parent's scene; without one, the scene being built (inside a
	// scene builder) or else the active scene.
	static GameObject &Create(std::string name = "GameObject", Transform *parent = nullptr);
	static GameObject &Create(std::string name, GameObject &parent) { return Create(std::move(name), &parent.GetTransform()); }
	// A UI element: the same as Create then AddComponent<RectTransform>, without making and
	// dropping a plain Transform first.
	static RectTransform &CreateRect(std::string name, GameObject &parent);

	std::string name;
	TagText tag{"Untagged"};

	bool activeSelf() const { return isActiveSelf; }
	bool activeInHierarchy() const { return isActiveInHierarchy; }
	// OnEnable/OnDisable run inside the call for every object whose activeInHierarchy changes,
	// parents before children, in sibling order. Hiding never stops routines.
	void SetActive(bool value);
	int layer() const { return layerIndex; }
	void SetLayer(int value);
	// Moves whenever any object's layer changes (point queries keep answers by layer).
	static std::uint64_t LayersVersion() { return layersVersion; }
	Scene GetScene() const;
	Transform &GetTransform() const { return *transform; }

	// Awake and OnEnable run inside the call, except while a scene or template is being built:
	// then they run once the whole tree is built. The init overload sets authored values first.
	template <class T>
	T &AddComponent()
	{
		return AddComponent<T>([](T &) {});
	}
	template <class T, class Init>
	T &AddComponent(Init &&init);

	// First live component of type T (or derived), in component order.
	template <class T>
	T *GetComponent() const;
	template <class T>
	std::vector<T *> GetComponents() const;
	// Depth-first, self first, hidden objects included.
	template <class T>
	T *GetComponentInChildren() const;
	template <class T>
	std::vector<T *> GetComponentsInChildren() const;
	// The same into out, emptied first: a caller that asks again and again keeps its room.
	template <class T>
	void GetComponentsInChildren(std::vector<T *> &out) const;
	// Self first, then the ancestors.
	template <class T>
	T *GetComponentInParent() const;

	// False when no component of that kind was ever added; true says one may still be there.
	bool MayHaveKind(ComponentKind kind) const { return (kindsAdded & static_cast<std::uint16_t>(kind)) != 0; }

	// Differs from every earlier value once a live object or component at or below this object was
	// added, killed, reparented or reordered, or a transform replaced (TreeEpoch::ShapeMovedAt);
	// showing and hiding leave it. What is collected below the object, hidden ones included, is
	// kept by it.
	std::uint64_t ShapeEpoch() const { return shapeEpoch; }

	std::size_t ComponentCount() const { return components.size(); }
	Component *ComponentAt(std::size_t index) const { return components[index].get(); }

	// The template this object was instantiated from (its root), or null.
	const std::shared_ptr<const TemplateSource> &SourceTemplate() const { return sourceTemplate; }

	// The first live component of type T: persistent scene first, then loaded scenes in load order,
	// each in creation order of the objects. Hidden objects included.
	template <class T>
	static T *FindFirst();
	template <class T>
	static std::vector<T *> FindAll();
	// The first active live object with this name, in the same order.
	static GameObject *Find(std::string_view name);

	~GameObject() override;

private:
	friend class World;
	friend class Transform;
	friend class Template;
	friend class TreeEpoch;
	GameObject();

	Component &Attach(std::unique_ptr<Component> component);
	void FinishAttach(Component &component);
	Transform &ReplaceTransform(std::unique_ptr<Transform> replacement);
	// Visits live objects in find order until visit returns true.
	static void VisitInFindOrder(const std::function<bool(GameObject &)> &visit);
	// False when the object surely holds no T (T names an engine kind the object never got).
	template <class T>
	static bool MayHold(const GameObject &object);
	template <class T>
	static T *FirstIn(const GameObject &object);
	template <class T>
	void CollectInChildren(std::vector<T *> &out) const;
	// Adds this object's live T components to out, in order.
	template <class T>
	void AppendComponents(std::vector<T *> &out) const;

	std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>, ObjectPool>> components;
	Transform *transform = nullptr;
	std::shared_ptr<const TemplateSource> sourceTemplate;
	std::uint64_t creationIndex = 0;
	std::uint64_t shapeEpoch = 0;
	std::uint32_t buildMark = 0; // the last build pass whose walk passes this object
	int sceneHandle = 0;
	int layerIndex = 0;
	static inline std::uint64_t layersVersion = 0;
	std::uint16_t kindsAdded = 0;
	bool isActiveSelf = true;
	bool isActiveInHierarchy = true;
	bool finalized = false;
};

namespace Detail {

// Which frame hooks T declares itself (through any class between it and Component). A hook
// named through a class derived from T resolves to the nearest declaration; when that is
// Component's own, T surely keeps the empty one. A hook this cannot see (private, overloaded)
// counts as declared.
template <class T>
struct FrameHookProbe : T
{
	static constexpr bool DeclaresStart()
	{
		if constexpr (requires { &FrameHookProbe::Start; })
			return !std::is_same_v<decltype(&FrameHookProbe::Start), void (Component::*)()>;
		else
			return true;
	}
	static constexpr bool DeclaresUpdate()
	{
		if constexpr (requires { &FrameHookProbe::Update; })
			return !std::is_same_v<decltype(&FrameHookProbe::Update), void (Component::*)()>;
		else
			return true;
	}
	static constexpr bool DeclaresLateUpdate()
	{
		if constexpr (requires { &FrameHookProbe::LateUpdate; })
			return !std::is_same_v<decltype(&FrameHookProbe::LateUpdate), void (Component::*)()>;
		else
			return true;
	}
};

} // namespace Detail

template <class T, class Init>
T &GameObject::AddComponent(Init &&init)
{
	static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
	if constexpr (std::is_base_of_v<Transform, T>)
	{
		T &added = static_cast<T &>(ReplaceTransform(std::make_unique<T>()));
		init(added);
		return added;
	}
	else
	{
		std::unique_ptr<Component> made = std::make_unique<T>();
		// Every component made here is exactly a T: its class number is asked for once per class.
		static const std::uint32_t slot = made->ClassSlot();
		made->classSlot = slot;
		if constexpr (!std::is_final_v<T>)
		{
			made->hasStart = Detail::FrameHookProbe<T>::DeclaresStart();
			made->hasUpdate = Detail::FrameHookProbe<T>::DeclaresUpdate();
			made->hasLateUpdate = Detail::FrameHookProbe<T>::DeclaresLateUpdate();
		}
		T &added = static_cast<T &>(Attach(std::move(made)));
		init(added);
		FinishAttach(added);
		return added;
	}
}

template <class T>
bool GameObject::MayHold(const GameObject &object)
{
	if constexpr (requires { T::KIND; })
		return object.MayHaveKind(T::KIND);
	else
		return true;
}

template <class T>
T *GameObject::FirstIn(const GameObject &object)
{
	if (!MayHold<T>(object))
		return nullptr;
	for (const auto &component : object.components)
		if (component->IsAlive())
			if (T *match = ComponentCast<T>(component.get()))
				return match;
	return nullptr;
}

template <class T>
T *GameObject::GetComponent() const
{
	return FirstIn<T>(*this);
}

template <class T>
std::vector<T *> GameObject::GetComponents() const
{
	std::vector<T *> out;
	AppendComponents(out);
	return out;
}

template <class T>
void GameObject::AppendComponents(std::vector<T *> &out) const
{
	if (!MayHold<T>(*this))
		return;
	for (const auto &component : components)
		if (component->IsAlive())
			if (T *match = ComponentCast<T>(component.get()))
				out.push_back(match);
}

template <class T>
T *GameObject::GetComponentInChildren() const
{
	if (!IsAlive())
		return nullptr;
	if (T *own = FirstIn<T>(*this))
		return own;
	for (Transform *child : transform->Children())
		if (T *found = child->GetGameObject().GetComponentInChildren<T>())
			return found;
	return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T *> &out) const
{
	if (!IsAlive())
		return;
	AppendComponents(out);
	for (Transform *child : transform->Children())
		child->GetGameObject().CollectInChildren(out);
}

template <class T>
std::vector<T *> GameObject::GetComponentsInChildren() const
{
	std::vector<T *> out;
	CollectInChildren(out);
	return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T *> &out) const
{
	out.clear();
	CollectInChildren(out);
}

template <class T>
T *GameObject::GetComponentInParent() const
{
	for (const Transform *t = transform; t; t = t->Parent())
		if (t->GetGameObject().IsAlive())
			if (T *found = FirstIn<T>(t->GetGameObject()))
				return found;
	return nullptr;
}

template <class T>
T *GameObject::FindFirst()
{
	T *found = nullptr;
	VisitInFindOrder([&found](GameObject &object) {
		found = FirstIn<T>(object);
		return found != nullptr;
	});
	return found;
}

template <class T>
std::vector<T *> GameObject::FindAll()
{
	std::vector<T *> out;
	VisitInFindOrder([&out](GameObject &object) {
		object.AppendComponents(out);
		return false;
	});
	return out;
}

template <class T>
T *Component::GetComponent() const
{
	return gameObject->GetComponent<T>();
}

// For optional references: a missing object is left as it is, and reads as inactive.
inline void SetActive(const Ref<GameObject> &object, bool value)
{
	if (GameObject *o = object.Get())
		o->SetActive(value);
}

inline bool IsActiveInHierarchy(const Ref<GameObject> &object)
{
	const GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

} // namespace Engine
