#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <climits>

namespace Engine {

bool Physics2D::queriesHitTriggers = true;

namespace {

struct Candidate
{
	Collider2D *collider;
	SortKey key;
	RaycastHit2D hit;
};

// The collider's place in the draw order: its renderer's (or its nearest ancestor's), else the
// bottom, then the newer collider above.
SortKey KeyOf(const Collider2D &collider)
{
	SortKey key{INT_MIN, INT_MIN, collider.Stamp()};
	if (const Renderer *renderer = collider.GetGameObject().GetComponentInParent<Renderer>())
	{
		key.layer = renderer->SortingLayerValue();
		key.order = renderer->sortingOrder;
	}
	return key;
}

bool Topmost(const Candidate &a, const Candidate &b)
{
	return b.key < a.key;
}

// Calls test(collider) for every collider the mask and trigger setting let through.
template <class Test>
void Each(std::uint32_t layerMask, Test &&test)
{
	ComponentList<Collider2D> *colliders = ComponentList<Collider2D>::Find();
	if (!colliders)
		return;
	colliders->ForEach([&](Collider2D &collider) {
		if (!collider.isActiveAndEnabled())
			return;
		if (collider.isTrigger && !Physics2D::queriesHitTriggers)
			return;
		const int layer = collider.GetGameObject().layer();
		if (layer < 0 || layer > 31 || !(layerMask & (1u << layer)))
			return;
		test(collider);
	});
}

std::vector<Candidate> PointCandidates(Vector2 point, std::uint32_t layerMask)
{
	std::vector<Candidate> found;
	Each(layerMask, [&](Collider2D &collider) {
		if (collider.OverlapPoint(point))
			found.push_back({&collider, KeyOf(collider), {&collider, point, 0.0f}});
	});
	std::sort(found.begin(), found.end(), Topmost);
	return found;
}

std::vector<Candidate> RayCandidates(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask)
{
	if (direction.SqrMagnitude() == 0.0f)
		return PointCandidates(origin, layerMask);
	const Vector2 unit = direction.Normalized();
	std::vector<Candidate> found;
	Each(layerMask, [&](Collider2D &collider) {
		if (const auto hit = collider.WorldShape().Raycast(origin, unit, distance))
			found.push_back({&collider, KeyOf(collider), {&collider, hit->point, hit->distance}});
	});
	std::sort(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) {
		if (a.hit.distance != b.hit.distance)
			return a.hit.distance < b.hit.distance;
		return Topmost(a, b);
	});
	return found;
}

} // namespace

Transform *RaycastHit2D::transform() const
{
	return collider ? &collider->GetTransform() : nullptr;
}

Collider2D *Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask)
{
	// The common case wants one answer: keep the best without building a list.
	Collider2D *best = nullptr;
	SortKey bestKey;
	Each(layerMask, [&](Collider2D &collider) {
		if (!collider.OverlapPoint(point))
			return;
		const SortKey key = KeyOf(collider);
		if (!best || bestKey < key)
		{
			best = &collider;
			bestKey = key;
		}
	});
	return best;
}

std::vector<Collider2D *> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask)
{
	std::vector<Collider2D *> out;
	for (const Candidate &candidate : PointCandidates(point, layerMask))
		out.push_back(candidate.collider);
	return out;
}

std::vector<Collider2D *> Physics2D::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask)
{
	std::vector<Candidate> found;
	Each(layerMask, [&](Collider2D &collider) {
		if (collider.WorldShape().OverlapsCircle(center, radius))
			found.push_back({&collider, KeyOf(collider), {}});
	});
	std::sort(found.begin(), found.end(), Topmost);
	std::vector<Collider2D *> out;
	for (const Candidate &candidate : found)
		out.push_back(candidate.collider);
	return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask)
{
	// Called every frame by pointer handling: find the best hit without building a list.
	if (direction.SqrMagnitude() == 0.0f)
	{
		Collider2D *top = OverlapPoint(origin, layerMask);
		return top ? RaycastHit2D{top, origin, 0.0f} : RaycastHit2D();
	}
	const Vector2 unit = direction.Normalized();
	RaycastHit2D best;
	SortKey bestKey;
	Each(layerMask, [&](Collider2D &collider) {
		const auto hit = collider.WorldShape().Raycast(origin, unit, distance);
		if (!hit)
			return;
		const SortKey key = KeyOf(collider);
		if (!best || hit->distance < best.distance || (hit->distance == best.distance && bestKey < key))
		{
			best = {&collider, hit->point, hit->distance};
			bestKey = key;
		}
	});
	return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask)
{
	std::vector<RaycastHit2D> out;
	for (const Candidate &candidate : RayCandidates(origin, direction, distance, layerMask))
		out.push_back(candidate.hit);
	return out;
}

} // namespace Engine
