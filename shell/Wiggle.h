#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Rivo
{

// The idle sway of an object (the battle camera's): every frame, unless stopped, it drifts around
// the position it started at by smooth noise of the game time, up to half xScale and yScale.
class Wiggle : public Engine::Component
{
public:
	// Back to where it started.
	void SetOrigin();

	// Authored.
	float xScale = 0;
	float yScale = 0;
	float speed = 0;
	bool stop = false; // set and cleared from outside: attacks, panels, the deck views

	Engine::Vector3 origin;

protected:
	void Start() override;
	void Update() override;
};

} // namespace Rivo
