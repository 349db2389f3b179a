#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class LocalizedText;
class RectTransform;
} // namespace Engine

namespace Rivo
{

// Moves a screen element to its mobile layout when it starts: the element (original) takes the
// placement of a second rectangle (mobile), and the localised text of the same object its mobile
// key. Only the mobile layout runs, so this always applies.
class MobileModification : public Engine::Component
{
public:
	Engine::Ref<Engine::RectTransform> original;
	Engine::Ref<Engine::RectTransform> mobile;
	std::string mobileKey;
	Engine::Ref<Engine::LocalizedText> localizeStringEvent;
	bool mobileDevice = false;

protected:
	void Start() override;
};

} // namespace Rivo
