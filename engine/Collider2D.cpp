#include "engine/Collider2D.h"

#include "engine/Affine2D.h"
#include "engine/ComponentList.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::uint64_t nextStamp = 0;

} // namespace

Collider2D::Collider2D() : stamp(++nextStamp) {}

void Collider2D::OnEnable()
{
	ComponentList<Collider2D>::Of(World::Require()).Add(this);
}

void Collider2D::OnDisable()
{
	ComponentList<Collider2D>::Of(World::Require()).Remove(this);
}

Shape2D BoxCollider2D::WorldShape() const
{
	return Shape2D::Box(Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix()), size, offset);
}

Shape2D CircleCollider2D::WorldShape() const
{
	const Affine2D toWorld = Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
	const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
	return Shape2D::Circle(toWorld.Apply(offset), radius * std::max(scaleX, scaleY));
}

} // namespace Engine
