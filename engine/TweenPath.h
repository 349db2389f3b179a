#pragma once

#include "engine/Vector3.h"

#include <vector>

namespace Engine {

enum class PathType
{
	Linear,     // straight segments between the points
	CatmullRom, // a smooth curve through the points
};

// How a path tween may turn the object to face along the path; this engine moves along paths
// without turning, so the mode is kept for content only.
enum class PathMode
{
	Ignore,
	Full3D,
	TopDown2D,
	Sidescroller2D,
};

// A path through points, walked at constant speed: PointAt(f) is the point at fraction f of the
// path's length. A curve is measured in resolution pieces per segment.
class TweenPath
{
public:
	TweenPath() = default;
	TweenPath(std::vector<Vector3> points, PathType type, int resolution);

	Vector3 PointAt(float fraction) const;
	float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
	const std::vector<Vector3> &Points() const { return points; }

private:
	Vector3 Sample(std::size_t segment, float t) const;

	std::vector<Vector3> points;
	PathType type = PathType::Linear;
	int resolution = 10;
	std::vector<Vector3> samples; // along the whole path, first to last point
	std::vector<float> lengths;   // distance walked at each sample
};

} // namespace Engine
