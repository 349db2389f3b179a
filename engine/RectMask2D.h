#pragma once

#include "engine/Component.h"

namespace Engine {

// Cuts its children to its rectangle, without needing an image.
class RectMask2D : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::RectMask2D;
	RectMask2D() { MarkKind(KIND); }
};

} // namespace Engine
