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
	// Held still (attacks, panels, the deck views) or swaying again.
	void SetStop(bool value);
	bool Stopped() const { return stop; }
	// Authored: the sway's size (none by default: the object stays where it is).
	void SetSway(float x, float y);

	// Authored.
	float speed = 0;

	Engine::Vector3 origin;

protected:
	void Start() override;
	void Update() override;

private:
	// Idle while stopped or without a sway: set only through the setters, which say so.
	void Rest();
	bool stop = false;
	float xScale = 0;
	float yScale = 0;
};

} // namespace Rivo
