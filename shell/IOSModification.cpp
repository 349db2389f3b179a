/*
 * Measures the screen's width over its height, lets SettingsRules judge it against squareThreshold
 * and logs the verdict.
 */
#include "shell/IOSModification.h"

#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Screen.h"
#include "shell/SettingsRules.h"

namespace Rivo
{

bool IOSModification::CheckDeviceResolution() const
{
	// Cast to float before dividing, so 1600 by 1200 gives 1.333 and not 1.
	const float r = static_cast<float>(Engine::Screen::width()) / static_cast<float>(std::max(Engine::Screen::height(), 1));
	Engine::Debug::Log(" squareThreshold: " + Engine::NumberText::Format(r));
	const bool square = SettingsRules::IsVerySquare(r, squareThreshold);
	Engine::Debug::Log(square ? "The device has a very square resolution" : "The device has a non-square resolution.");
	return square;
}

} // namespace Rivo
