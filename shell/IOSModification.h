#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class LocalizedText;
class RectTransform;
class Transform;
} // namespace Engine

namespace Rivo
{

// An aspect-ratio test for very square screens (tablets). Nothing calls it: the layout is the same
// on every screen shape, and the scene keeps the references for a square layout it may want.
class IOSModification : public Engine::Component
{
public:
	// True when width / height lies strictly between 1 / squareThreshold and squareThreshold.
	bool CheckDeviceResolution() const;
	void SetMapAutosize() {}

	// Scene references no operation uses.
	Engine::Ref<Engine::RectTransform> original;
	Engine::Ref<Engine::RectTransform> iosMobile;
	Engine::Ref<Engine::Transform> originalTransform;
	Engine::Ref<Engine::Transform> iosMobileTransform;
	std::string mobileKey;
	Engine::Ref<Engine::LocalizedText> localizeStringEvent;
	bool ignoreMapAutosize = false;
	float limitsByPercentage = 0;
	float squareThreshold = 1.4f;
};

} // namespace Rivo
