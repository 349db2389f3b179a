#pragma once

#include <cstdint>

namespace Engine {

class Transform;

// Moves whenever the shape of the object tree may have changed: an object or component made
// dead, a component added, a game object made, shown or hidden, a parent, a child order or a
// transform replaced, a dead child unlinked. What is worked out from the tree alone (which canvas
// is a root, which children of a layout group are shown) is kept while it stands still; the
// frame's UI phases ask that every frame, and the tree changes in few of them.
class TreeEpoch
{
public:
	static std::uint64_t Now() { return value; }
	static void Moved()
	{
		++value;
		++canvasValue;
	}
	// Moves only with the changes that can reach into a canvas's tree: UI casts keep the shape of
	// those trees by it, while objects outside them (cards, scenery) are shown and hidden often.
	static std::uint64_t CanvasTreesNow() { return canvasValue; }
	// A change that touches at and what is below it (at shown or hidden, given a component or a
	// child): it reaches a canvas's tree only when a canvas was ever added at it or above it.
	static void MovedAt(const Transform &at);
	// A change no canvas's tree holds (a kill outside them, the free of what is dead): what keeps
	// only canvas trees' shapes stands.
	static void MovedOutsideCanvases() { ++value; }

private:
	inline static std::uint64_t value = 1;
	inline static std::uint64_t canvasValue = 1;
};

} // namespace Engine
