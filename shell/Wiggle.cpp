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
	Rest();
}

void Wiggle::SetStop(bool value)
{
	stop = value;
	Rest();
}

void Wiggle::SetSway(float x, float y)
{
	xScale = x;
	yScale = y;
	Rest();
}

void Wiggle::Rest()
{
	SetIdle(stop || (xScale == 0 && yScale == 0));
}

void Wiggle::Update()
{
	const float s = Engine::Time::time() * speed;
	const Engine::Vector3 at(origin.x + (Engine::Mathf::PerlinNoise(s, 0) - 0.5f) * xScale,
	                         origin.y + (Engine::Mathf::PerlinNoise(0, s) - 0.5f) * yScale, origin.z);
	// Written only on a change: a still sway leaves the camera's subtree as it is.
	if (GetTransform().Position() != at)
		GetTransform().SetPosition(at);
}

} // namespace Rivo
