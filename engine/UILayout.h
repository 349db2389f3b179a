#pragma once

#include "engine/LayoutSolver.h"

namespace Engine {

class RectTransform;

// Lays out UI trees: each rectangle is placed by its anchors in its parent, content size fitters
// size their rectangles to their content, and layout groups place their children (widths first,
// then heights, which may depend on the widths of wrapped texts). The layout phase rebuilds the
// canvases changed since the last frame; ForceRebuild lays out a subtree at once.
class UILayout
{
public:
	static void ForceRebuild(RectTransform &rect);
	// The min, preferred and flexible size of an element along an axis (0 x, 1 y): the largest
	// that its image, text or layout group asks for, unless a LayoutElement overrides it.
	static LayoutSizes SizesOf(const RectTransform &rect, int axis);
};

} // namespace Engine
