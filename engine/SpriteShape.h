#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine {

// A strip of a sprite along a spline (map roads): control points in the object's local space,
// each with a height that scales the strip's width there.
class SpriteShape : public Renderer
{
public:
	struct ControlPoint
	{
		Vector3 position;
		float height = 1.0f;
		Vector3 leftTangent;  // relative to the point; zero for a sharp corner
		Vector3 rightTangent;
	};

	RendererKind Kind() const override { return RendererKind::SpriteShape; }
	Rect Bounds() const override;

	// A point on the spline at t in 0..1 of the segment after control point index.
	Vector3 PointOnSegment(int index, float t) const;

	// Authored.
	std::vector<ControlPoint> points;
	bool isOpenEnded = true;
	const Sprite *edgeSprite = nullptr;
	const Sprite *fillSprite = nullptr; // closed shapes only
	float width = 1.0f;                 // world units at height 1
	Color color = Color::White();
};

} // namespace Engine
