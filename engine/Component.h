#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// Engine classes that the UI walks look for on every object they pass. Each marks itself when it
// is made (and names its kind as KIND), so a walk, or GetComponent, tests a component or an
// object with a bit before any dynamic_cast.
enum class ComponentKind : std::uint16_t
{
	Graphic = 1 << 0,
	Canvas = 1 << 1,
	CanvasGroup = 1 << 2,
	Mask = 1 << 3,
	RectMask2D = 1 << 4,
	LayoutGroup = 1 << 5,
	LayoutElement = 1 << 6,
	ContentSizeFitter = 1 << 7,
	RectTransform = 1 << 8,
};

// Base of every behaviour attached to a game object. The world calls the hooks:
// Awake once after the object's tree is built (hidden objects included), OnEnable/OnDisable on
// every change of enabled or of the object's activeInHierarchy, Start once before the first
// Update of an active and enabled component, Update and LateUpdate every frame while active and
// enabled, OnDestroy at the end of the frame it was destroyed in. A hook that throws is logged
// and ends only that call.
class Component : public Object
{
public:
	GameObject &GetGameObject() const { return *gameObject; }
	Transform &GetTransform() const;

	bool enabled() const { return isEnabled; }
	// OnEnable/OnDisable run inside the call when the effective state changes.
	void SetEnabled(bool value);
	// Enabled, on an object active in the hierarchy, and not destroyed.
	bool isActiveAndEnabled() const { return IsAlive() && isEnabled && *objectActive; }
	// A component whose Update and LateUpdate have nothing to do until it is handed work says so:
	// while idle the frame skips both hooks, exactly as if they returned at once, and a component
	// woken in the middle of a walk still runs in it if the walk has not passed it yet.
	void SetIdle(bool value);
	bool Idle() const { return idle; }

	// Starts a routine owned by this component, whoever calls it; its first step runs before
	// this returns. On a destroyed component it does nothing and returns an empty handle.
	RoutineHandle StartRoutine(Routine routine);
	void StopRoutine(RoutineHandle handle);
	void StopAllRoutines();

	// The component's class name, for diagnostics.
	std::string TypeName() const;
	// Whether it is (derived from) that engine class.
	bool IsKind(ComponentKind kind) const { return (kinds & static_cast<std::uint16_t>(kind)) != 0; }

	// Defined in GameObject.h.
	template <class T>
	T *GetComponent() const;

	// A small number for the component's class, the same for every component of that class.
	std::uint32_t ClassSlot() const { return classSlot != 0 ? classSlot : NumberClass(); }

protected:
	Component() = default;
	void MarkKind(ComponentKind kind) { kinds |= static_cast<std::uint16_t>(kind); }

	virtual void Awake() {}
	virtual void OnEnable() {}
	virtual void Start() {}
	virtual void Update() {}
	virtual void LateUpdate() {}
	virtual void OnDisable() {}
	virtual void OnDestroy() {}
	virtual void OnApplicationFocus(bool /*hasFocus*/) {}
	virtual void OnApplicationPause(bool /*paused*/) {}

private:
	friend class World;
	friend class GameObject;
	friend class RoutineScheduler;

	std::uint32_t NumberClass() const;

	static constexpr bool DETACHED = false;
	GameObject *gameObject = nullptr;
	const bool *objectActive = &DETACHED; // the object's activeInHierarchy
	std::uint64_t creationIndex = 0;
	std::vector<RoutinePromise *> routines;
	bool isEnabled = true;
	bool awoken = false;
	bool started = false;
	bool hookEnabled = false;  // OnEnable ran without a matching OnDisable yet
	bool finalized = false;    // OnDisable/OnDestroy done; memory goes at the end of the frame
	bool awaitingEnable = false; // built in a scope whose Awake/OnEnable pass has not run yet
	bool isTransform = false;
	bool idle = false;
	std::uint16_t kinds = 0;
	mutable std::uint32_t classSlot = 0; // 0 until first asked for
	// Cleared when the class surely keeps the empty hook, so the frame's walks leave it out.
	bool hasStart = true;
	bool hasUpdate = true;
	bool hasLateUpdate = true;
	// Whether it sits in the world's Start, Update and LateUpdate lists.
	bool listed[3] = {false, false, false};
};

// The remembered answers of ComponentCast<T>, by class slot: a plain table that is never freed, so
// the hot path of every cast reads it without a guard and casts made while statics go still work.
template <class T>
struct ComponentCastTable
{
	static constexpr std::ptrdiff_t UNKNOWN = PTRDIFF_MIN;
	static constexpr std::ptrdiff_t NONE = PTRDIFF_MIN + 1;
	static inline std::ptrdiff_t *offsets = nullptr;
	static inline std::uint32_t size = 0;

	// The first cast of a class: grows the table and asks dynamic_cast once.
	[[gnu::noinline]] static std::ptrdiff_t Learn(Component *component, std::uint32_t slot)
	{
		if (slot >= size)
		{
			const std::uint32_t grown = slot + 1 > size * 2 ? slot + 1 : size * 2;
			auto *table = new std::ptrdiff_t[grown];
			for (std::uint32_t i = 0; i < grown; ++i)
				table[i] = i < size ? offsets[i] : UNKNOWN;
			delete[] offsets;
			offsets = table;
			size = grown;
		}
		std::ptrdiff_t &offset = offsets[slot];
		if (offset == UNKNOWN)
		{
			T *cast = dynamic_cast<T *>(component);
			offset = cast ? reinterpret_cast<char *>(cast) - reinterpret_cast<char *>(component) : NONE;
		}
		return offset;
	}
};

// dynamic_cast<T *>(component), with the answer remembered per class of component: GetComponent,
// the UI walks and the event dispatch ask the same question of the same few classes every frame,
// and a failing dynamic_cast walks the class tree comparing type names. A class's base lies at the
// same offset in every complete object of that class, so the offset is all there is to remember.
// Main thread only, like the rest of the object model.
template <class T>
T *ComponentCast(Component *component)
{
	using Target = std::remove_const_t<T>;
	if constexpr (std::is_base_of_v<Target, Component>)
		return component;
	else
	{
		using Table = ComponentCastTable<Target>;
		if (!component)
			return nullptr;
		const std::uint32_t slot = component->ClassSlot();
		std::ptrdiff_t offset = slot < Table::size ? Table::offsets[slot] : Table::UNKNOWN;
		if (offset == Table::UNKNOWN)
			offset = Table::Learn(component, slot);
		return offset == Table::NONE ? nullptr : reinterpret_cast<Target *>(reinterpret_cast<char *>(component) + offset);
	}
}

template <class T>
const T *ComponentCast(const Component *component)
{
	return ComponentCast<T>(const_cast<Component *>(component));
}

} // namespace Engine
