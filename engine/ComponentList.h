#pragma once

#include "engine/World.h"
#include "engine/WorldService.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// The enabled components of one kind in a world (cameras, colliders, animators, ...), in the order
// they were added. Components add themselves in OnEnable and remove themselves in OnDisable;
// walks skip components destroyed in between. Removal during a walk is safe.
template <class T>
class ComponentList : public WorldService
{
public:
	explicit ComponentList(World &) {}

	static ComponentList &Of(World &world) { return world.Service<ComponentList>(); }
	// Null when the current world has none yet (no component of the kind was ever enabled).
	static ComponentList *Find()
	{
		World *world = World::Current();
		return world ? world->FindService<ComponentList>() : nullptr;
	}

	void Add(T *item)
	{
		if constexpr (Slotted)
		{
			if (item->listSlot != NOT_LISTED)
				return;
			item->listSlot = items.size();
			items.push_back(item);
		}
		else if (std::find(items.begin(), items.end(), item) == items.end())
			items.push_back(item);
	}
	void Remove(T *item)
	{
		if constexpr (Slotted)
		{
			// Kinds that keep their place leave a hole, closed up in a batch: no search, no shifting.
			const std::size_t slot = item->listSlot;
			if (slot == NOT_LISTED)
				return;
			item->listSlot = NOT_LISTED;
			items[slot] = nullptr;
			holes = true;
			++holeCount;
			if (walking == 0 && holeCount * 2 > items.size())
				CloseHoles();
			return;
		}
		const auto found = std::find(items.begin(), items.end(), item);
		if (found == items.end())
			return;
		if (walking > 0)
		{
			*found = nullptr;
			holes = true;
		}
		else
			items.erase(found);
	}

	// Calls visit(T &) for each live item in order. Items added during the walk are left to the
	// next walk (the phase snapshot rule).
	template <class Visit>
	void ForEach(Visit &&visit)
	{
		++walking;
		const std::size_t count = items.size();
		for (std::size_t i = 0; i < count; ++i)
			if (T *item = items[i]; item && item->IsAlive())
				visit(*item);
		if (--walking == 0 && holes)
			CloseHoles();
	}
	std::size_t Size() const { return items.size() - holeCount; }

	static constexpr std::size_t NOT_LISTED = static_cast<std::size_t>(-1);

private:
	// A kind with a `listSlot` (its index here, NOT_LISTED when out) is found without a search.
	static constexpr bool Slotted = requires(T &t) { t.listSlot; };

	void CloseHoles()
	{
		std::erase(items, nullptr);
		if constexpr (Slotted)
			for (std::size_t i = 0; i < items.size(); ++i)
				items[i]->listSlot = i;
		holes = false;
		holeCount = 0;
	}

	std::vector<T *> items;
	int walking = 0;
	bool holes = false;
	std::size_t holeCount = 0;
};

} // namespace Engine
