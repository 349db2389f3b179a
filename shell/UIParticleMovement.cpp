/*
 * Steps an interface effect along its flight: each frame places it from the clock and then
 * advances the clock, so a flight's first frame sits on the start point.
 */
#include "shell/UIParticleMovement.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

#include <algorithm>

namespace Rivo
{

void UIParticleMovement::Start()
{
	elapsedTime = 0;
}

void UIParticleMovement::Update()
{
	if (!isMoving)
		return;
	if (elapsedTime < moveDuration)
	{
		const Engine::RectTransform *from = startPoint.Get();
		const Engine::RectTransform *to = endPoint.Get();
		if (from && to)
		{
			const float share = moveDuration > 0 ? std::clamp(elapsedTime / moveDuration, 0.0f, 1.0f) : 1.0f;
			const Engine::Vector3 a = from->Position(), b = to->Position();
			GetTransform().SetPosition(a + (b - a) * share);
		}
		// Advances even while an end point is missing, so the flight still ends.
		elapsedTime += Engine::Time::deltaTime();
		return;
	}
	isMoving = false;
	elapsedTime = 0;
	GetGameObject().SetActive(false);
}

} // namespace Rivo
