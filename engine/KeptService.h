#pragma once

#include "engine/World.h"
#include "engine/WorldService.h"

namespace Engine {

// A world service asked for on every query of a frame: the one of the world last asked is kept,
// so the look-up is skipped while that world asks again. It forgets itself when it goes with its
// world, so a later world made at the same address never finds it.
template <class Derived>
class KeptService : public WorldService
{
public:
	explicit KeptService(World &owner) : owner(&owner) {}
	~KeptService() override
	{
		if (last == this)
			last = nullptr;
	}

	static Derived &Of(World &world)
	{
		if (!last || static_cast<KeptService *>(last)->owner != &world)
			last = &world.Service<Derived>();
		return *last;
	}

private:
	World *owner;
	inline static Derived *last = nullptr;
};

} // namespace Engine
