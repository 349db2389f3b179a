#include "shell/Wiggle.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Rivo
{

void Wiggle::SetOrigin()
{
	GetTransform().SetPosition(origin);
}

void Wiggle::Start()
{
	origin = GetTransform().Position();
}

void Wiggle::Update()
{
	if (stop)
		return;
	const float s = Engine::Time::time() * speed;
	GetTransform().SetPosition(Engine::Vector3(origin.x + (Engine::Mathf::PerlinNoise(s, 0) - 0.5f) * xScale,
	                                           origin.y + (Engine::Mathf::PerlinNoise(0, s) - 0.5f) * yScale,
	                                           origin.z));
}

} // namespace Rivo
