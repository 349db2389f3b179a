#include "engine/Physics2D.h"

#include "engine/Collider2D.h"
#include "engine/ComponentList.h"
#include "engine/GameObject.h"
#include "engine/KeptService.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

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
// Members are grouped by layer (once for all points while no collider came or went and no layer
// changed), so a query walks the members of its own layers only. Activity and trigger filters
// and the draw order are applied at each query, whose answers do not depend on the members'
// order (draw order keys are unique).
struct PointMemo : KeptService<PointMemo>
{
	using KeptService::KeptService;

	// The collider's answer, kept while its transform's local values and its parent's world
	// matrix stay the same: all its world matrix is made from. A moving card far from the point is
	// then answered without making its own matrix.
	struct Member
	{
		Collider2D *collider;
		const Transform *transform;
		const Transform *parent;
		std::uint32_t version;       // the transform's
		std::uint32_t parentVersion; // the parent's world version
		bool inside;
	};
	// Members [begin, end) of the layout are on the layer of the bit.
	struct Run
	{
		std::uint32_t layerBit;
		std::uint32_t begin, end;
	};
	struct Entry
	{
		bool valid = false;
		Vector2 point;
		std::uint64_t valuesVersion = 0;
		std::uint64_t layersVersion = 0;
		std::uint64_t watchedVersion = 0;
		// Layers whose every member was tested since watchedVersion was read. The others' members
		// may have moved since their test; their transforms are then not watched, so their further
		// moves bump nothing, until a query with their layer tests them.
		std::uint32_t testedLayers = 0;
		std::vector<Member> members; // in the layout's order
		std::vector<Collider2D *> under;
	};
	// A collider's world shape as a test at any point last read it, with what its matrix was made
	// from then: while those stay the same, so does the shape (the values it is made from are the
	// layout's), and a new point is tested against it without asking the collider.
	struct Known
	{
		const Transform *transform = nullptr;
		const Transform *parent = nullptr;
		std::uint32_t version = 0;
		std::uint32_t parentVersion = 0;
		const Shape2D *shape = nullptr; // the collider's own kept shape
	};
	// The enabled colliders grouped by layer, as of the two versions.
	struct Layout
	{
		bool valid = false;
		std::uint64_t valuesVersion = 0;
		std::uint64_t layersVersion = 0;
		std::vector<Member> members; // untested
		std::vector<Known> known;    // in the members' order
		std::vector<Run> runs;
		std::vector<std::uint32_t> bits; // scratch: each collider's layer bit, in list order
	};
	Entry entries[2];
	std::size_t next = 0;    // the entry a new point replaces
	Entry *last = nullptr;   // the entry of the last query
	Layout layout;
	ComponentList<Collider2D> *colliders = nullptr;

	// The last query's answer when it stands for this one: the same point, nothing it depends on
	// changed and the mask's layers tested (most queries). Under would find the same entry (one
	// entry at most matches a point and the versions: a new one is made only when none does) and
	// return its list untouched.
	const std::vector<Collider2D *> *Kept(Vector2 point, std::uint32_t layerMask) const
	{
		const Entry *e = last;
		if (e && e->watchedVersion == Transform::WatchedWorldVersion() && !(layerMask & ~e->testedLayers) &&
			e->valuesVersion == Collider2D::ShapeValuesVersion() && e->layersVersion == GameObject::LayersVersion() &&
			Same(e->point, point))
			return &e->under;
		return nullptr;
	}

	static bool Same(Vector2 a, Vector2 b)
	{
		return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0;
	}

	static std::uint32_t LayerBit(const Collider2D &collider)
	{
		const int layer = collider.GetGameObject().layer();
		return layer >= 0 && layer <= 31 ? 1u << layer : 0u;
	}

	// Each layer's colliders in list order, the layers in the order of their bits. Colliders on
	// no layer a mask can name are left out: no query takes them.
	void MakeLayout(std::uint64_t values, std::uint64_t layers, ComponentList<Collider2D> &list)
	{
		layout.valid = true;
		layout.valuesVersion = values;
		layout.layersVersion = layers;
		layout.members.clear();
		layout.runs.clear();
		layout.bits.clear();
		std::uint32_t present = 0;
		list.ForEach([&](Collider2D &collider) {
			const std::uint32_t bit = LayerBit(collider);
			layout.members.push_back({&collider, nullptr, nullptr, 0, 0, false});
			layout.bits.push_back(bit);
			present |= bit;
		});
		const std::size_t count = layout.members.size();
		std::size_t placed = count;
		for (std::uint32_t left = present; left; left &= left - 1)
		{
			const std::uint32_t bit = left & (~left + 1);
			const auto begin = static_cast<std::uint32_t>(placed - count);
			for (std::size_t i = 0; i < count; ++i)
				if (layout.bits[i] == bit)
				{
					layout.members.push_back(layout.members[i]);
					++placed;
				}
			layout.runs.push_back({bit, begin, static_cast<std::uint32_t>(placed - count)});
		}
		layout.members.erase(layout.members.begin(), layout.members.begin() + static_cast<std::ptrdiff_t>(count));
		layout.known.assign(count, Known{});
	}

	// Whether the member holds the point, tested again only when its transform or its parent
	// moved (reading their versions this way makes their next moves heard); true when that
	// changed.
	static bool Refresh(Member &member, Known &known, Vector2 point)
	{
		Transform &transform = member.collider->GetGameObject().GetTransform(); // inline, same one
		Transform *parent = transform.Parent();
		const std::uint32_t version = transform.WatchVersion();
		std::uint32_t parentVersion = 0;
		if (parent)
		{
			parentVersion = parent->WorldVersion();
			parent->WatchWorld();
		}
		if (member.transform == &transform && member.version == version && member.parent == parent &&
			member.parentVersion == parentVersion)
			return false;
		const bool tested = member.transform == &transform;
		member.transform = &transform;
		member.parent = parent;
		member.version = version;
		member.parentVersion = parentVersion;
		// Unmoved since its shape was read (a new point, mostly): tested against that shape. A
		// collider that moved since it was tested here (a card on its way) is judged without its
		// matrix where it can be. Otherwise the shape is read: it is kept while nothing moves.
		bool inside = false;
		if (known.shape && known.transform == &transform && known.version == version && known.parent == parent &&
			known.parentVersion == parentVersion)
			inside = known.shape->Contains(point);
		else if (!tested || !transform.WorldStale() || !member.collider->SurelyMisses(point))
		{
			const Shape2D &shape = member.collider->Shape();
			known = {&transform, parent, version, parentVersion, &shape};
			inside = shape.Contains(point);
		}
		if (inside == member.inside)
			return false;
		member.inside = inside;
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

	[[gnu::noinline]] const std::vector<Collider2D *> &Under(Vector2 point, std::uint32_t layerMask,
		ComponentList<Collider2D> &list)
	{
		const std::uint64_t watched = Transform::WatchedWorldVersion();
		const std::uint64_t values = Collider2D::ShapeValuesVersion();
		const std::uint64_t layers = GameObject::LayersVersion();
		Entry *entry = nullptr;
		// A member may have come into a tested layer from one left untested: a layer change
		// starts the point afresh (they are rare).
		for (Entry &e : entries)
			if (e.valid && e.valuesVersion == values && e.layersVersion == layers && Same(e.point, point))
				entry = &e;
		if (!entry)
		{
			if (!layout.valid || layout.valuesVersion != values || layout.layersVersion != layers)
				MakeLayout(values, layers, list);
			entry = &entries[next];
			next = (next + 1) % std::size(entries);
			entry->members = layout.members;
			entry->under.clear();
			entry->valid = true;
			entry->point = point;
			entry->valuesVersion = values;
			entry->layersVersion = layers;
			entry->watchedVersion = watched;
			entry->testedLayers = 0;
		}
		else if (entry->watchedVersion != watched)
		{
			entry->watchedVersion = watched;
			entry->testedLayers = 0;
		}
		last = entry;
		const std::uint32_t untested = layerMask & ~entry->testedLayers;
		if (!untested)
			return entry->under;
		bool changed = false;
		// The entry's versions are the layout's: an entry is only found with the current ones,
		// and the layout is made again only for an entry made after it.
		Member *members = entry->members.data();
		Known *known = layout.known.data();
		for (const Run &run : layout.runs)
			if (run.layerBit & untested)
				for (std::uint32_t i = run.begin; i < run.end; ++i)
					changed |= Refresh(members[i], known[i], point);
		entry->testedLayers |= untested;
		if (changed)
			Collect(*entry);
		return entry->under;
	}
};

// Calls test(collider) for every collider at the point that the mask and trigger setting let
// through.
template <class Test>
void EachAt(Vector2 point, std::uint32_t layerMask, Test &&test)
{
	World *world = World::Current();
	if (!world)
		return;
	PointMemo &memo = PointMemo::Of(*world);
	const std::vector<Collider2D *> *under = memo.Kept(point, layerMask);
	if (!under)
	{
		// The world's list of colliders lives as long as the world once made: looked up until then.
		if (!memo.colliders)
			memo.colliders = world->FindService<ComponentList<Collider2D>>();
		if (!memo.colliders)
			return;
		under = &memo.Under(point, layerMask, *memo.colliders);
	}
	for (Collider2D *collider : *under)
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

std::size_t Physics2D::OverlapPointCount(Vector2 point, std::uint32_t layerMask)
{
	std::size_t count = 0;
	EachAt(point, layerMask, [&](Collider2D &) { ++count; });
	return count;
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
