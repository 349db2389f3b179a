#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine
{
class Camera;
}

namespace Rivo
{

// Fits a camera's view to 4:3 with bars: above and below on a narrower screen, left and right on a
// wider one. Nothing calls it: the screens lay themselves out for any shape.
class ForceResolution : public Engine::Component
{
public:
	void UpdateCameraViewport();

	float targetAspect = 1.3333334f;
	int targetWidth = 1600;
	int targetHeight = 1200;
	float squareThreshold = 1.2f;
	Engine::Ref<Engine::Camera> _camera;
};

} // namespace Rivo
