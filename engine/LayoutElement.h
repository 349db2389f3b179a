#pragma once

#include "engine/Component.h"

namespace Engine {

// Overrides the sizes a layout group reads from an element; a negative value leaves the
// element's own. ignoreLayout takes it out of its parent's layout group.
class LayoutElement : public Component
{
public:
	static constexpr ComponentKind KIND = ComponentKind::LayoutElement;
	LayoutElement() { MarkKind(KIND); }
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
	static constexpr ComponentKind KIND = ComponentKind::ContentSizeFitter;
	ContentSizeFitter() { MarkKind(KIND); }
	FitMode horizontalFit = FitMode::Unconstrained;
	FitMode verticalFit = FitMode::Unconstrained;

protected:
	void OnEnable() override;
	void OnDisable() override;
};

} // namespace Engine
