#pragma once

namespace Engine {

// Per-world state of an engine subsystem (input, UI events, animation, tweens, ...). A service is
// made on first use through World::Service<T>() with the world as its constructor's argument,
// where it registers the systems it runs in the frame phases; it is destroyed with the world,
// after the world's objects (their OnDestroy may still reach it), in reverse order of creation.
class WorldService
{
public:
	virtual ~WorldService() = default;
};

} // namespace Engine
