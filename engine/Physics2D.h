#pragma once

#include "engine/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class Collider2D;
class Transform;

struct RaycastHit2D
{
	Collider2D *collider = nullptr; // valid for the current call only
	Vector2 point;
	float distance = 0.0f;

	explicit operator bool() const { return collider != nullptr; }
	Transform *transform() const;
};

// Point and ray queries against the enabled 2D colliders on active objects of the current world,
// filtered by the layer mask of their objects. They read transforms as they are at the call.
//
// Where colliders overlap, the topmost comes first: the one whose draw order is higher, the draw
// order being the sorting layer and order of the renderer on the collider's object, else on its
// nearest ancestor with one (with none at all: below everything), and between equals the newer
// collider.
class Physics2D
{
public:
	static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
	// Every layer but "Ignore Raycast": what queries test when no mask is given.
	static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);

	static Collider2D *OverlapPoint(Vector2 point, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
	// Topmost first.
	static std::vector<Collider2D *> OverlapPointAll(Vector2 point, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
	// How many colliders OverlapPointAll would answer, without the list or the draw order.
	static std::size_t OverlapPointCount(Vector2 point, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
	// Every collider touching the circle, topmost first.
	static std::vector<Collider2D *> OverlapCircleAll(Vector2 center, float radius,
		std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
	// The nearest hit along the direction within distance; an origin inside a collider hits it
	// at distance 0; a zero direction is a point query at the origin. Ties go to the topmost.
	static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
		float distance = std::numeric_limits<float>::infinity(), std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
	// Every hit, nearest first (ties topmost first).
	static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
		float distance = std::numeric_limits<float>::infinity(), std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);

	// Trigger colliders answer queries unless this is cleared.
	static bool queriesHitTriggers;
};

} // namespace Engine
