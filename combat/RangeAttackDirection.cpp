#include "combat/RangeAttackDirection.h"

#include "engine/Quaternion.h"
#include "engine/Transform.h"

#include <cmath>

namespace Rivo
{

void RangeAttackDirection::SetAttackDirection(Engine::Vector3 target)
{
	Engine::Transform &t = GetTransform();
	const Engine::Vector3 delta = target - t.Position();
	const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
	const Engine::Vector3 d = length < 0.00001f ? Engine::Vector3() : delta * (1 / length);
	// 0 - v keeps a zero direction at angle 0 (a negated zero would read as -180).
	const float angle = std::atan2(0.0f - d.y, 0.0f - d.x) * 180.0f / 3.14159265358979f;
	t.SetRotation(Engine::Quaternion::Euler(0, 0, angle));
}

} // namespace Rivo
