#include "engine/demo/DemoMover.h"

#include "engine/Transform.h"
#include "engine/Tween.h"

namespace Engine {

void DemoMover::Awake()
{
	GetTransform().SetPosition(from);
	Leg(true);
}

// Each leg's completion starts the next, so the runs chain without drift.
void DemoMover::Leg(bool forward)
{
	Tween::Move(GetTransform(), forward ? to : from, legSeconds).SetEase(Ease::InOutSine).OnComplete([this, forward] {
		++legs;
		Leg(!forward);
	});
}

} // namespace Engine
