#pragma once

#include <cstdint>

namespace Engine {

// Moves whenever the shape of the object tree may have changed: an object or component made
// dead, a component added, a game object made, shown or hidden, a parent, a child order or a
// transform replaced, a dead child unlinked. What is worked out from the tree alone (which canvas
// is a root, which children of a layout group are shown) is kept while it stands still; the
// frame's UI phases ask that every frame, and the tree changes in few of them.
class TreeEpoch
{
public:
	static std::uint64_t Now() { return value; }
	static void Moved() { ++value; }

private:
	inline static std::uint64_t value = 1;
};

} // namespace Engine
