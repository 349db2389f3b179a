/*
 * Gives the camera the viewport that SettingsRules::Letterbox returns for the screen's ratio and
 * targetAspect.
 */
#include "shell/ForceResolution.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "shell/SettingsRules.h"

#include <algorithm>

namespace Rivo
{

void ForceResolution::UpdateCameraViewport()
{
	Engine::Camera *camera = _camera.Get();
	if (!camera)
		return;
	// The height counts as at least 1, so a zero height cannot divide by zero.
	const float aspect = static_cast<float>(Engine::Screen::width()) / static_cast<float>(std::max(Engine::Screen::height(), 1));
	camera->viewportRect = SettingsRules::Letterbox(aspect, targetAspect);
}

} // namespace Rivo
