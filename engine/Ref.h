#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace Engine {

// A generation-checked weak handle to a game object or component: the only way a component keeps
// another object across frames. It reads empty once the target is destroyed (from the Destroy
// call on), whatever happened to the slot since. Get() gives a pointer valid for the current call.
template <class T>
class Ref
{
public:
	Ref() = default;
	Ref(std::nullptr_t) {}
	Ref(T *target) { Assign(target); }
	Ref(T &target) { Assign(&target); }
	template <class U>
		requires std::is_convertible_v<U *, T *>
	Ref(const Ref<U> &other)
	{
		Assign(other.Get());
	}

	T *Get() const { return ptr && Object::IsHandleLive(index, generation) ? ptr : nullptr; }
	explicit operator bool() const { return Get() != nullptr; }
	// Throws on an empty handle: the frame logs the fault and ends only the current hook.
	T *operator->() const { return &Checked(); }
	T &operator*() const { return Checked(); }
	void Reset() { *this = Ref(); }

	// The target as another type (dynamic_cast), empty when it is not one.
	template <class U>
	Ref<U> As() const
	{
		return Ref<U>(dynamic_cast<U *>(Get()));
	}

	// Two handles are equal when they name the same live target, or are both empty.
	template <class U>
	bool operator==(const Ref<U> &other) const
	{
		return static_cast<const void *>(Get()) == static_cast<const void *>(other.Get());
	}
	bool operator==(const T *other) const { return Get() == other; }
	bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
	void Assign(T *target)
	{
		if (!target)
			return;
		const Object *object = target;
		if (!object->IsAlive())
			return;
		ptr = target;
		index = object->HandleIndex();
		generation = object->HandleGeneration();
	}
	T &Checked() const
	{
		T *target = Get();
		if (!target)
			throw std::logic_error("use of an empty Ref");
		return *target;
	}

	T *ptr = nullptr;
	std::uint32_t index = 0;
	std::uint32_t generation = 0;
};

} // namespace Engine
