#pragma once

#include "engine/Component.h"

namespace Engine {

// Overrides the sizes a layout group reads from an element; a negative value leaves the
// element's own. ignoreLayout takes it out of its parent's layout group.
class LayoutElement : public Component
{
public:
	LayoutElement() { MarkKind(ComponentKind::LayoutElement); }
	bool ignoreLayout = false;
	float minWidth = -1.0f;
	float minHeight = -1.0f;
	float preferredWidth = -1.0f;
	float preferredHeight = -1.0f;
	float flexibleWidth = -1.0f;
	float flexibleHeight = -1.0f;
};

enum class FitMode
{
	Unconstrained,
	MinSize,
	PreferredSize,
};

// Sizes its rectangle to what its content asks for (a text, an image, a layout group).
class ContentSizeFitter : public Component
{
public:
	ContentSizeFitter() { MarkKind(ComponentKind::ContentSizeFitter); }
	FitMode horizontalFit = FitMode::Unconstrained;
	FitMode verticalFit = FitMode::Unconstrained;

protected:
	void OnEnable() override;
	void OnDisable() override;
};

} // namespace Engine
