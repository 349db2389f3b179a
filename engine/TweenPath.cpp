/*
 * Measures a path once, when it is made, so that points can be looked up by distance. The
 * constructor walks each segment in small steps and stores matching lists of samples and running
 * lengths; PointAt searches the lengths and interpolates between two neighbouring samples.
 */
#include "engine/TweenPath.h"

#include <algorithm>

namespace Engine {

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
	: points(std::move(points)), type(type), resolution(std::max(resolution, 1))
{
	// The parameter of the same name has been moved from, so the member must be named through
	// this. An empty path keeps both lists empty.
	if (this->points.empty())
		return;
	const int pieces = type == PathType::Linear ? 1 : this->resolution;
	samples.push_back(this->points.front());
	lengths.push_back(0.0f);
	for (std::size_t segment = 0; segment + 1 < this->points.size(); ++segment)
		for (int i = 1; i <= pieces; ++i)
		{
			// The last step has t = 1, so each segment ends on its own end point and the next one
			// measures from there.
			const Vector3 p = Sample(segment, i / static_cast<float>(pieces));
			lengths.push_back(lengths.back() + Vector3::Distance(samples.back(), p));
			samples.push_back(p);
		}
}

Vector3 TweenPath::Sample(std::size_t segment, float t) const
{
	const Vector3 &p1 = points[segment], &p2 = points[segment + 1];
	if (type == PathType::Linear)
		return Vector3::Lerp(p1, p2, t);
	// Catmull-Rom with the end points repeated, so the curve passes through every point.
	const Vector3 &p0 = points[segment == 0 ? 0 : segment - 1];
	// For points 0 to 3, segment 0 uses 0, 0, 1, 2 and segment 2 uses 1, 2, 3, 3.
	const Vector3 &p3 = points[std::min(segment + 2, points.size() - 1)];
	const float t2 = t * t, t3 = t2 * t;
	return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
			   (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
		0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const
{
	if (samples.empty())
		return {};
	if (fraction <= 0.0f || samples.size() == 1)
		return samples.front();
	if (fraction >= 1.0f)
		return samples.back();
	// With lengths 0, 3, 7 and fraction 0.5 the target is 3.5: the search stops at index 2, and t
	// = (3.5 - 3) / 4 = 0.125 between samples 1 and 2.
	const float target = fraction * lengths.back();
	const auto after = std::lower_bound(lengths.begin(), lengths.end(), target);
	const std::size_t i = static_cast<std::size_t>(after - lengths.begin());
	if (i == 0)
		return samples.front();
	const float span = lengths[i] - lengths[i - 1];
	const float t = span > 0.0f ? (target - lengths[i - 1]) / span : 0.0f;
	return Vector3::Lerp(samples[i - 1], samples[i], t);
}

} // namespace Engine
