#include "engine/Collider2D.h"

#include "engine/Affine2D.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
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
	ShapeValuesChanged();
}

void Collider2D::OnDisable()
{
	ComponentList<Collider2D>::Of(World::Require()).Remove(this);
	ShapeValuesChanged();
}

const Shape2D &Collider2D::Shape() const
{
	Transform &transform = GetGameObject().GetTransform();
	const std::uint32_t worldVersion = transform.WorldVersion();
	const Vector2 extent = Extent();
	if (shapeCache && shapeCache->transform == &transform && shapeCache->worldVersion == worldVersion &&
		shapeCache->offset == offset && shapeCache->extent == extent)
		return shapeCache->shape;
	// Point queries keep answers while no collider's transform moves: they must hear of this one's.
	transform.WatchWorld();
	// Filled in place: moving cards make a new shape every frame.
	ShapeCache &cache = shapeCache ? *shapeCache : shapeCache.emplace(ShapeCache{});
	cache.transform = &transform;
	cache.worldVersion = worldVersion;
	cache.offset = offset;
	cache.extent = extent;
	cache.shape = MakeShape(Affine2D::FromMatrix(transform.LocalToWorldMatrix()));
	return cache.shape;
}

Shape2D BoxCollider2D::MakeShape(const Affine2D &toWorld) const
{
	return Shape2D::Box(toWorld, size, offset);
}

Shape2D CircleCollider2D::MakeShape(const Affine2D &toWorld) const
{
	const float scaleX = std::hypot(toWorld.a, toWorld.b), scaleY = std::hypot(toWorld.c, toWorld.d);
	return Shape2D::Circle(toWorld.Apply(offset), radius * std::max(scaleX, scaleY));
}

} // namespace Engine
