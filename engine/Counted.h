#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine
{

// The change count of a record whose drawn fields are Counted, and the components that draw them:
// a drawer compares the count with the one it last drew, and may sleep (Component::SetIdle) after
// drawing, since every change wakes the drawers that watch the count.
class ChangeCount
{
public:
	ChangeCount() = default;
	ChangeCount(const ChangeCount &) = delete;
	ChangeCount &operator=(const ChangeCount &) = delete;

	std::uint64_t Value() const { return value; }
	void Moved()
	{
		++value;
		for (const Ref<Component> &drawer : drawers)
			if (Component *component = drawer.Get())
				component->SetIdle(false);
	}
	// Wakes drawer at each later change (once, however often it asks).
	void Watch(Component &drawer)
	{
		if (std::find(drawers.begin(), drawers.end(), &drawer) != drawers.end())
			return;
		std::erase_if(drawers, [](const Ref<Component> &ref) { return !ref; });
		drawers.emplace_back(drawer);
	}

private:
	std::uint64_t value = 0;
	std::vector<Ref<Component>> drawers;
};

// A field whose writes move a change count its owner keeps for all such fields. A write that
// leaves the value as it was does not count. Reads give the value itself; there is no writable
// access but assignment.
template <class T>
class Counted
{
public:
	explicit Counted(ChangeCount &changes, T initial = T()) : value(std::move(initial)), changes(&changes) {}
	// Bound to its owner's count: copying would count into the wrong owner.
	Counted(const Counted &) = delete;
	Counted &operator=(const Counted &) = delete;

	template <class V>
	Counted &operator=(V &&next)
	{
		if (!(value == next))
		{
			value = std::forward<V>(next);
			changes->Moved();
		}
		return *this;
	}
	void clear() { *this = T(); }

	const T &Get() const { return value; }
	operator const T &() const { return value; }
	bool empty() const { return value.empty(); }

	template <class U>
	friend bool operator==(const Counted &counted, const U &other)
	{
		return counted.value == other;
	}
	template <class Stream>
	friend Stream &operator<<(Stream &out, const Counted &counted)
	{
		out << counted.value;
		return out;
	}

private:
	T value;
	ChangeCount *changes;
};

} // namespace Engine
