#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine {

// Runs its object back and forth between two points with chained tweens.
class DemoMover : public Component
{
public:
	int legs = 0; // finished runs

	// Authored.
	Vector3 from;
	Vector3 to;
	float legSeconds = 1.0f;

protected:
	void Awake() override;

private:
	void Leg(bool forward);
};

} // namespace Engine
