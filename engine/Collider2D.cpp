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

namespace {

float SquaredNorm(const Affine2D &m)
{
	return m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
}

// A bound on the square of the farthest a shape reaches from the origin: its offset's length
// plus reach around the offset, squared ((x + y)² <= 2x² + 2y²).
float SquaredReach(Vector2 offset, float aroundSquared)
{
	const float offsetSquared = offset.SqrMagnitude();
	return offsetSquared == 0.0f ? aroundSquared : 2.0f * (offsetSquared + aroundSquared);
}

} // namespace

bool Collider2D::SurelyMisses(Vector2 point) const
{
	const Transform &transform = GetGameObject().GetTransform();
	const Quaternion q = transform.LocalRotation();
	// Turned about z only: the local plane maps onto the parent's, as Matrix4x4::TRS has it.
	if (q.x != 0.0f || q.y != 0.0f)
		return false;
	const Vector3 scale = transform.LocalScale();
	const Vector3 position = transform.LocalPosition();
	const float cosine = 1.0f - 2.0f * q.z * q.z, sine = 2.0f * q.w * q.z;
	Affine2D toWorld{cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
	if (const Transform *parent = transform.Parent())
	{
		const Matrix4x4 &above = parent->WorldMatrix();
		const Vector3 origin = above.MultiplyPoint(position);
		toWorld = Affine2D{above.m[0][0], above.m[1][0], above.m[0][1], above.m[1][1], 0, 0} * toWorld;
		toWorld.tx = origin.x;
		toWorld.ty = origin.y;
	}
	const float around = SquaredAround(toWorld);
	if (!(around >= 0.0f))
		return false;
	// |L·v| <= |L|·|v| with |L| the Frobenius norm of the linear part.
	const float reach = SquaredNorm(toWorld) * SquaredReach(offset, around);
	// Outside (1.01·√reach + slack)², far wider than the rounding of either way of working the
	// shape out: 1.05·reach + 36·slack² is at least that.
	const Vector2 origin(toWorld.tx, toWorld.ty);
	const float slack = 1e-3f + 1e-5f * (std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(point.x) + std::fabs(point.y));
	// Not finite anywhere: the comparison is false.
	return (point - origin).SqrMagnitude() > 1.05f * reach + 36.0f * slack * slack;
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

float BoxCollider2D::SquaredAround(const Affine2D &toWorld) const
{
	const Vector2 extent = size;
	const float area = std::fabs(toWorld.Determinant() * extent.x * extent.y);
	const float spread = (toWorld.a * toWorld.a + toWorld.b * toWorld.b) * extent.x * extent.x +
		(toWorld.c * toWorld.c + toWorld.d * toWorld.d) * extent.y * extent.y;
	// A box squashed thin (or to nothing) is inverted with large rounding: left to the shape.
	if (!(area >= 1e-12f) || !(spread <= 8.0f * area))
		return -1.0f;
	// Half the diagonal, with Shape2D's edge slack.
	return 0.2500101f * extent.SqrMagnitude();
}

float CircleCollider2D::SquaredAround(const Affine2D &) const
{
	// The radius grows with the longer axis, no more than the norm.
	const float r = radius;
	return r * r;
}

} // namespace Engine
