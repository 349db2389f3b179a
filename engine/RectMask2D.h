#pragma once

#include "engine/Component.h"

namespace Engine {

// Cuts its children to its rectangle, without needing an image.
class RectMask2D : public Component
{
public:
	RectMask2D() { MarkKind(ComponentKind::RectMask2D); }
};

} // namespace Engine
