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

const Shape2D *Collider2D::CachedShape(Vector2 extent) const
{
	const Transform &transform = GetTransform();
	if (!shapeCache || shapeCache->transform != &transform || shapeCache->worldVersion != transform.WorldVersion() ||
		!(shapeCache->offset == offset) || !(shapeCache->extent == extent))
		return nullptr;
	return &shapeCache->shape;
}

const Shape2D &Collider2D::KeepShape(Vector2 extent, Shape2D shape) const
{
	const Transform &transform = GetTransform();
	shapeCache = ShapeCache{&transform, transform.WorldVersion(), offset, extent, std::move(shape)};
	return shapeCache->shape;
}

Shape2D BoxCollider2D::WorldShape() const
{
	if (const Shape2D *kept = CachedShape(size))
		return *kept;
	return KeepShape(size, Shape2D::Box(Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix()), size, offset));
}

Shape2D CircleCollider2D::WorldShape() const
{
	const Vector2 extent(radius, 0);
	if (const Shape2D *kept = CachedShape(extent))
		return *kept;
	const Affine2D toWorld = Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
	const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
	return KeepShape(extent, Shape2D::Circle(toWorld.Apply(offset), radius * std::max(scaleX, scaleY)));
}

} // namespace Engine
