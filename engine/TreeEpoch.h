#pragma once

#include <array>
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

	// Stamps at and every object above it (GameObject::ShapeEpoch) with a fresh value: what lies
	// at or below them gained, lost or reordered a live object or component. Showing and hiding
	// does not call it: a collection below an object that takes hidden ones too is kept by the
	// object's stamp, while the whole tree's epoch moves with every change anywhere.
	static void ShapeMovedAt(const Transform &at);
	static std::uint64_t ShapeNow() { return shapeValue; }

	// Where each canvas-tree change after the canvas epoch since took place, oldest first, when all
	// of them were MovedAt changes at objects still alive and few enough to be remembered: a cast
	// then needs to look again only at those subtrees. False (having visited some or none) when
	// any was not: the trees must be worked out whole.
	template <class Visit>
	static bool ForEachCanvasMoveSince(std::uint64_t since, Visit &&visit)
	{
		if (since > canvasValue || canvasValue - since > CANVAS_MOVES)
			return false;
		for (std::uint64_t v = since + 1; v <= canvasValue; ++v)
		{
			const CanvasMove &move = canvasMoves[v % CANVAS_MOVES];
			const Transform *at = move.epoch == v ? LiveAt(move) : nullptr;
			if (!at)
				return false;
			visit(*at);
		}
		return true;
	}

private:
	struct CanvasMove
	{
		std::uint64_t epoch;
		const Transform *at;
		std::uint32_t handle, generation;
	};
	static constexpr std::uint64_t CANVAS_MOVES = 16;
	static const Transform *LiveAt(const CanvasMove &move);

	inline static std::uint64_t value = 1;
	inline static std::uint64_t canvasValue = 1;
	inline static std::uint64_t shapeValue = 1;
	// The last CANVAS_MOVES MovedAt changes that reached a canvas tree, by the epoch each made
	// (zeroed: epoch 0 is none's).
	inline static std::array<CanvasMove, CANVAS_MOVES> canvasMoves;
};

} // namespace Engine
