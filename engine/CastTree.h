#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class RectMask2D;
class RectTransform;
class Transform;

// What a UI cast has to look at in one root canvas's tree, in draw order, kept while the canvas
// trees stand still: which objects are shown, their order, parents and components only change
// with TreeEpoch::CanvasTreesNow (a battle shows and hides world objects often, its canvases'
// seldom). Shown objects with a nested canvas, a mask or a canvas group are scopes: what they
// decide holds for their whole subtree. Every graphic of a shown object is a target, tied to the
// nearest scope at or above it and numbered with the draw depth a walk of the tree gives it.
// Everything else a cast depends on (enabled flags, raycastTarget, the groups' and canvases'
// fields, rectangles, positions, the camera) is read again at every cast.
//
// A change made at one object (shown or hidden, given a component or a child) is mended by
// walking that object's subtree again: a battle shows and hides its targeting arrow and info panel
// under the HUD canvas many times, and the rest of that canvas stays as it was.
class CastTree
{
public:
	static constexpr std::uint32_t NONE = ~std::uint32_t(0);

	struct Scope
	{
		Canvas *canvas; // the object's first live ones, as GetComponent gives them
		const RectTransform *maskRect; // set when the object has a Mask or a RectMask2D
		const Mask *mask;
		const RectMask2D *rectMask;
		const CanvasGroup *group;
		std::uint32_t outer; // the scope above (0: the root canvas's own, worked out per cast)
		bool operator==(const Scope &) const = default;
	};
	struct Target
	{
		Graphic *graphic;
		GameObject *object;
		int depth; // the object's place among the shown objects of the walk, from 1
		std::uint32_t scope;
		bool operator==(const Target &) const = default;
	};
	// A shown object, in walk order: where its subtree ends among the nodes, and where its scopes
	// and targets begin.
	struct Node
	{
		const Transform *transform;
		std::uint32_t parent; // NONE for the root
		std::uint32_t end;
		std::uint32_t firstScope, firstTarget;
		std::uint32_t inner; // the scope its targets are tied to
		bool operator==(const Node &) const = default;
	};
	struct Range
	{
		const Canvas *root = nullptr; // null: a free slot
		const Transform *rootTransform = nullptr;
		std::vector<Node> nodes;
		std::vector<Scope> scopes; // index 0 is the state the root starts from
		std::vector<Target> targets;
		bool operator==(const Range &) const = default;
	};

	// The scopes and targets of a root canvas, as a walk of its tree gives them now. Valid until
	// the next call.
	const Range &Of(Canvas &root);

private:
	struct Base
	{
		std::uint32_t node, scope, target;
	};
	// Same order, same skips and same depth numbers as a walk of the tree at a cast, appended to
	// out as if out began at base.
	static void Walk(const Transform &node, std::uint32_t parent, std::uint32_t outer, Range &out, const Base &base);
	// Walks the subtree of at again where it lies in range (a range at or under at is dropped).
	void Mend(Range &range, const Transform &at);

	std::uint64_t epoch = 0;
	std::vector<Range> ranges;
	Range scratch;
};

} // namespace Engine
