/*
 * Keeps a flat record, in walk order, of each asked root canvas's shown objects, scopes and
 * graphics, and updates it when the canvas trees' epoch moves. Of first passes the moves since its
 * last epoch to Mend, which walks just the changed subtree again and splices the result in. If
 * those moves can't be replayed, it drops all ranges, and Walk rebuilds each one when it is next
 * asked for. The three arrays refer to one another by index, so a splice must also shift the
 * indexes that point behind it.
 */
#include "engine/CastTree.h"

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Mask.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/TreeEpoch.h"

#include <algorithm>

namespace Engine {

namespace {

std::uint32_t Count(std::size_t size)
{
	return static_cast<std::uint32_t>(size);
}

} // namespace

const CastTree::Range &CastTree::Of(Canvas &root)
{
	if (epoch != TreeEpoch::CanvasTreesNow())
	{
		// Each move goes to all kept ranges, not just the one asked for, because they share a
		// single epoch.
		const bool placed = TreeEpoch::ForEachCanvasMoveSince(epoch, [&](const Transform &at) {
			for (Range &range : ranges)
				if (range.root)
					Mend(range, at);
		});
		if (!placed)
			for (Range &range : ranges)
				range.root = nullptr;
		epoch = TreeEpoch::CanvasTreesNow();
	}
	Range *free = nullptr;
	for (Range &range : ranges)
	{
		if (range.root == &root)
			return range;
		if (!range.root && !free)
			free = &range;
	}
	if (!free)
		free = &ranges.emplace_back();
	Range &range = *free;
	range.root = &root;
	range.rootTransform = &root.GetTransform();
	range.nodes.clear();
	range.scopes.clear();
	range.targets.clear();
	// Scope 0 is an empty placeholder, so the root canvas's own scope lands at index 1 with outer
	// 0.
	range.scopes.push_back({});
	Walk(*range.rootTransform, NONE, 0, range, {0, 0, 0});
	return range;
}

void CastTree::Walk(const Transform &node, std::uint32_t parent, std::uint32_t outer, Range &out, const Base &base)
{
	GameObject &object = node.GetGameObject();
	if (!object.IsAlive() || !object.activeInHierarchy())
		return;
	// at is the place in out, index the place in the finished range. When mending at node 7, the
	// first node has at 0, index 7 and depth 8.
	const std::uint32_t at = Count(out.nodes.size());
	const std::uint32_t index = base.node + at;
	Scope scope{nullptr, nullptr, nullptr, nullptr, nullptr, outer};
	if (object.MayHaveKind(ComponentKind::Canvas))
		scope.canvas = object.GetComponent<Canvas>();
	if (object.MayHaveKind(ComponentKind::Mask) || object.MayHaveKind(ComponentKind::RectMask2D))
	{
		scope.mask = object.GetComponent<Mask>();
		scope.rectMask = object.GetComponent<RectMask2D>();
		if (scope.mask || scope.rectMask)
			scope.maskRect = RectTransform::Of(&node);
	}
	if (object.MayHaveKind(ComponentKind::CanvasGroup))
		scope.group = object.GetComponent<CanvasGroup>();
	// Taken before the push, so it names the object's own scope if it gets one, and otherwise the
	// place where the next scope will go.
	const std::uint32_t firstScope = base.scope + Count(out.scopes.size());
	std::uint32_t inner = outer;
	if (scope.canvas || scope.maskRect || scope.group)
	{
		inner = firstScope;
		out.scopes.push_back(scope);
	}
	out.nodes.push_back({&node, parent, 0, firstScope, base.target + Count(out.targets.size()), inner});
	if (object.MayHaveKind(ComponentKind::Graphic))
		for (std::size_t i = 0; i < object.ComponentCount(); ++i)
			if (Component *component = object.ComponentAt(i);
				component->IsKind(ComponentKind::Graphic) && component->IsAlive())
				out.targets.push_back({static_cast<Graphic *>(component), &object, static_cast<int>(index) + 1, inner});
	for (Transform *child : node.Children())
		Walk(*child, index, inner, out, base);
	// Known only once the children are walked; a leaf at index 7 ends at 8. The node is reached by
	// index because the pushes may have reallocated the array.
	out.nodes[at].end = base.node + Count(out.nodes.size());
}

void CastTree::Mend(Range &range, const Transform &at)
{
	// A change at or above the root may have made it no root, or killed its canvas: worked out
	// whole when next asked.
	for (const Transform *t = range.rootTransform; t; t = t->Parent())
		if (t == &at)
		{
			range.root = nullptr;
			return;
		}
	const Transform *parent = at.Parent();
	bool inside = false;
	for (const Transform *t = parent; t && !inside; t = t->Parent())
		inside = t == range.rootTransform;
	if (!inside)
		return;
	std::vector<Node> &nodes = range.nodes;
	std::uint32_t p = 0;
	while (p < nodes.size() && nodes[p].transform != parent)
		++p;
	// Under a hidden object: nothing there is walked, then or now (a change that showed the
	// hidden one mends its own subtree).
	if (p == nodes.size())
		return;
	// The shown children of the parent lie one after the other from p + 1, in their order.
	std::uint32_t pos = p + 1;
	// Steps over the subtrees of the siblings before at. Hidden siblings have no node and don't
	// advance pos.
	for (const Transform *child : parent->Children())
	{
		if (child == &at)
			break;
		if (pos < nodes[p].end && nodes[pos].transform == child)
			pos = nodes[pos].end;
	}
	// If at was shown before, pos to end holds its old nodes; otherwise the span is empty and pos
	// is the place to insert.
	const std::uint32_t end = pos < nodes[p].end && nodes[pos].transform == &at ? nodes[pos].end : pos;
	const auto scopeAt = [&](std::uint32_t i) { return i < nodes.size() ? nodes[i].firstScope : Count(range.scopes.size()); };
	const auto targetAt = [&](std::uint32_t i) { return i < nodes.size() ? nodes[i].firstTarget : Count(range.targets.size()); };
	const std::uint32_t scopesFrom = scopeAt(pos), scopesTo = scopeAt(end);
	const std::uint32_t targetsFrom = targetAt(pos), targetsTo = targetAt(end);

	scratch.nodes.clear();
	scratch.scopes.clear();
	scratch.targets.clear();
	// Walked with its final indexes as base, so the entries need no shifting afterwards. A hidden
	// object leaves scratch empty, which removes its old entries.
	Walk(at, p, nodes[p].inner, scratch, {pos, scopesFrom, targetsFrom});

	// Shown again as it was, or hidden before and after (most mends): the same room, nothing moves.
	if (scratch.nodes.size() == end - pos && scratch.scopes.size() == scopesTo - scopesFrom &&
		scratch.targets.size() == targetsTo - targetsFrom)
	{
		std::copy(scratch.nodes.begin(), scratch.nodes.end(), nodes.begin() + pos);
		std::copy(scratch.scopes.begin(), scratch.scopes.end(), range.scopes.begin() + scopesFrom);
		std::copy(scratch.targets.begin(), scratch.targets.end(), range.targets.begin() + targetsFrom);
		return;
	}
	// What follows the subtree moves by as many entries as it gained (unsigned arithmetic wraps
	// to the same sums for a loss).
	const std::uint32_t nodeShift = Count(scratch.nodes.size()) - (end - pos);
	const std::uint32_t scopeShift = Count(scratch.scopes.size()) - (scopesTo - scopesFrom);
	const std::uint32_t targetShift = Count(scratch.targets.size()) - (targetsTo - targetsFrom);
	// The ancestors start before the subtree and enclose it, so only their end moves. Growing from
	// 3 nodes to 5 adds 2; shrinking from 5 to 3 adds 2^32 - 2, which wraps to minus 2.
	for (std::uint32_t a = p; a != NONE; a = nodes[a].parent)
		nodes[a].end += nodeShift;
	for (std::uint32_t i = end; i < nodes.size(); ++i)
	{
		Node &node = nodes[i];
		// A parent in front of the subtree keeps its index; one behind it shifts. With end 8 and a
		// gain of 2, parent 0 stays and parent 9 becomes 11. Scope indexes below follow the same
		// rule.
		if (node.parent >= end && node.parent != NONE)
			node.parent += nodeShift;
		node.end += nodeShift;
		node.firstScope += scopeShift;
		node.firstTarget += targetShift;
		if (node.inner >= scopesTo)
			node.inner += scopeShift;
	}
	for (std::uint32_t i = scopesTo; i < range.scopes.size(); ++i)
		if (range.scopes[i].outer >= scopesTo)
			range.scopes[i].outer += scopeShift;
	for (std::uint32_t i = targetsTo; i < range.targets.size(); ++i)
	{
		Target &target = range.targets[i];
		// Depth is the node index plus 1, so it moves with the nodes; the cast turns a wrapped
		// loss into a negative number.
		target.depth += static_cast<int>(nodeShift);
		if (target.scope >= scopesTo)
			target.scope += scopeShift;
	}
	const auto splice = [](auto &into, std::uint32_t from, std::uint32_t to, const auto &with) {
		into.erase(into.begin() + from, into.begin() + to);
		into.insert(into.begin() + from, with.begin(), with.end());
	};
	// Spliced last, because the shifts above still address the entries by their old positions.
	splice(nodes, pos, end, scratch.nodes);
	splice(range.scopes, scopesFrom, scopesTo, scratch.scopes);
	splice(range.targets, targetsFrom, targetsTo, scratch.targets);
}

} // namespace Engine
