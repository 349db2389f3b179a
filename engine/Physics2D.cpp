#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/WorldService.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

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

bool InLayers(const Collider2D &collider, std::uint32_t layerMask)
{
	const int layer = collider.GetGameObject().layer();
	return layer >= 0 && layer <= 31 && (layerMask & (1u << layer));
}

// Whether a query with the mask and trigger setting takes the collider.
bool Takes(const Collider2D &collider, std::uint32_t layerMask)
{
	if (!collider.isActiveAndEnabled())
		return false;
	if (collider.isTrigger && !Physics2D::queriesHitTriggers)
		return false;
	return InLayers(collider, layerMask);
}

// Calls test(collider) for every collider the mask and trigger setting let through.
template <class Test>
void Each(std::uint32_t layerMask, Test &&test)
{
	ComponentList<Collider2D> *colliders = ComponentList<Collider2D>::Find();
	if (!colliders)
		return;
	colliders->ForEach([&](Collider2D &collider) {
		if (Takes(collider, layerMask))
			test(collider);
	});
}

// The enabled colliders whose shape holds a point, whatever their state, kept for the last two
// points asked: the battle asks the same pointer position with several masks every frame, and
// the pointer mostly rests. While no collider came or went and no shape value changed, only the
// colliders whose transform moved are tested again, and only once a query's mask holds their
// layer: cards fly through the deal and the enemy turn while only the combatants are asked for.
// Activity and trigger filters and the draw order are applied at each query.
struct PointMemo : WorldService
{
	explicit PointMemo(World &) {}

	struct Member
	{
		Collider2D *collider;
		const Transform *transform;
		std::uint32_t worldVersion;
		bool inside;
	};
	struct Entry
	{
		bool valid = false;
		Vector2 point;
		std::uint64_t valuesVersion = 0;
		std::uint64_t watchedVersion = 0;
		std::vector<Member> members;
		// Members not tested since their transform may have moved (their layer was outside every
		// mask asked since), and the layers they are on while no layer changed.
		std::vector<std::size_t> untested;
		std::uint32_t untestedLayers = 0;
		std::uint64_t layersVersion = 0;
		std::vector<Collider2D *> under;
	};
	Entry entries[2];
	std::size_t next = 0; // the entry a new point replaces

	static bool Same(Vector2 a, Vector2 b)
	{
		return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0;
	}

	// Whether the member holds the point, tested again only when its transform moved (reading
	// WorldVersion keeps the transform fresh, so its next move is heard).
	static void Refresh(Member &member, Vector2 point)
	{
		const Transform &transform = member.collider->GetTransform();
		const std::uint32_t worldVersion = transform.WorldVersion();
		if (member.transform == &transform && member.worldVersion == worldVersion)
			return;
		member.transform = &transform;
		member.worldVersion = worldVersion;
		member.inside = member.collider->OverlapPoint(point);
	}

	// Tests the untested members the mask may answer; true when any was.
	static bool TestUntested(Entry &entry, std::uint32_t layerMask)
	{
		const std::uint64_t layers = GameObject::LayersVersion();
		if (entry.layersVersion == layers && !(entry.untestedLayers & layerMask))
			return false;
		std::uint32_t left = 0;
		const auto kept = std::remove_if(entry.untested.begin(), entry.untested.end(), [&](std::size_t i) {
			Member &member = entry.members[i];
			const int layer = member.collider->GetGameObject().layer();
			const std::uint32_t bit = layer >= 0 && layer <= 31 ? 1u << layer : 0u;
			if (!(layerMask & bit))
			{
				left |= bit;
				return false;
			}
			Refresh(member, entry.point);
			return true;
		});
		entry.layersVersion = layers;
		entry.untestedLayers = left;
		if (kept == entry.untested.end())
			return false;
		entry.untested.erase(kept, entry.untested.end());
		return true;
	}

	// An untested member's answer may be old, but a query only takes colliders of its mask's
	// layers, and those were tested first.
	static void Collect(Entry &entry)
	{
		entry.under.clear();
		for (const Member &member : entry.members)
			if (member.inside)
				entry.under.push_back(member.collider);
	}

	const std::vector<Collider2D *> &Under(Vector2 point, std::uint32_t layerMask, ComponentList<Collider2D> &colliders)
	{
		const std::uint64_t watched = Transform::WatchedWorldVersion();
		const std::uint64_t values = Collider2D::ShapeValuesVersion();
		Entry *entry = nullptr;
		for (Entry &e : entries)
			if (e.valid && e.valuesVersion == values && Same(e.point, point))
				entry = &e;
		if (entry && entry->watchedVersion == watched)
		{
			// Nothing tested moved since; what was left untested may be asked for now.
			if (TestUntested(*entry, layerMask))
				Collect(*entry);
			return entry->under;
		}
		if (entry)
		{
			// Every member is tested again when asked for: those left untested before too.
			entry->untested.clear();
			for (std::size_t i = 0; i < entry->members.size(); ++i)
				entry->untested.push_back(i);
			entry->untestedLayers = Physics2D::ALL_LAYERS;
		}
		else
		{
			entry = &entries[next];
			next = (next + 1) % std::size(entries);
			entry->members.clear();
			entry->untested.clear();
			colliders.ForEach([&](Collider2D &collider) {
				entry->untested.push_back(entry->members.size());
				entry->members.push_back({&collider, nullptr, 0, false});
			});
			entry->untestedLayers = Physics2D::ALL_LAYERS;
			entry->point = point;
		}
		entry->valid = true;
		entry->valuesVersion = values;
		entry->watchedVersion = watched;
		TestUntested(*entry, layerMask);
		Collect(*entry);
		return entry->under;
	}
};

// Calls test(collider) for every collider at the point that the mask and trigger setting let
// through, in the colliders' order.
template <class Test>
void EachAt(Vector2 point, std::uint32_t layerMask, Test &&test)
{
	World *world = World::Current();
	ComponentList<Collider2D> *colliders = ComponentList<Collider2D>::Find();
	if (!world || !colliders)
		return;
	for (Collider2D *collider : world->Service<PointMemo>().Under(point, layerMask, *colliders))
		if (Takes(*collider, layerMask))
			test(*collider);
}

std::vector<Candidate> PointCandidates(Vector2 point, std::uint32_t layerMask)
{
	std::vector<Candidate> found;
	EachAt(point, layerMask, [&](Collider2D &collider) {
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
	// The common case wants one answer: keep the best without building a list. The draw order
	// (a walk up the tree) is worked out only where two colliders share the point.
	Collider2D *best = nullptr;
	SortKey bestKey;
	bool keyed = false;
	EachAt(point, layerMask, [&](Collider2D &collider) {
		if (!best)
		{
			best = &collider;
			return;
		}
		if (!keyed)
		{
			bestKey = KeyOf(*best);
			keyed = true;
		}
		const SortKey key = KeyOf(collider);
		if (bestKey < key)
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
