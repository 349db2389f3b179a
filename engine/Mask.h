#pragma once

#include "engine/Component.h"

namespace Engine {

// Cuts its children's drawing and pointer hits to its rectangle (the shape of its image, for a
// back end that can stencil). With showMaskGraphic cleared its own image is not drawn.
class Mask : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::Mask;
	Mask() { MarkKind(KIND); }
	bool showMaskGraphic = true;
};

} // namespace Engine
