#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Rivo
{

// Turns a ranged attack's effect about its z axis so that its back (its -x side) points at the
// target: the effect's particles fly along -x.
class RangeAttackDirection : public Engine::Component
{
public:
	void SetAttackDirection(Engine::Vector3 target);
};

} // namespace Rivo
