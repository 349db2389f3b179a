#pragma once

#include "engine/Renderer.h"
#include "engine/Vector3.h"

#include <vector>

namespace Engine {

// A strip through points, its width and colour running from start to end.
class LineRenderer : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::Line; }
	Rect Bounds() const override;

	int positionCount() const { return static_cast<int>(positions.size()); }
	void SetPositionCount(int count);
	void SetPosition(int index, Vector3 position);
	Vector3 GetPosition(int index) const;
	void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
	const std::vector<Vector3> &Positions() const { return positions; }
	// The point in world space (positions are local unless useWorldSpace).
	Vector3 WorldPosition(int index) const;

	// Authored.
	bool useWorldSpace = true;
	bool loop = false;
	float startWidth = 0.1f;
	float endWidth = 0.1f;
	Color startColor = Color::White();
	Color endColor = Color::White();

private:
	std::vector<Vector3> positions;
};

} // namespace Engine
