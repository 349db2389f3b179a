/*
 * Enabling or disabling the fitter marks its own rectangle dirty, if it has one.
 */
#include "engine/LayoutElement.h"

#include "engine/RectTransform.h"

namespace Engine {

void ContentSizeFitter::OnEnable()
{
	if (const RectTransform *rect = RectTransform::Of(&GetTransform()))
		rect->MarkDirty();
}

void ContentSizeFitter::OnDisable()
{
	OnEnable();
}

} // namespace Engine
