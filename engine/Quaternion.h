/*
 * Builds, combines, reads back and blends rotations stored as four floats. Euler composes three
 * AngleAxis turns with the quaternion product, and EulerAngles undoes that order from entries of
 * the matching rotation matrix. The vector product and EulerAngles assume unit length, which
 * nothing here enforces on the four-float constructor.
 */
#pragma once

#include "engine/Mathf.h"
#include "engine/Vector3.h"

#include <cmath>

namespace Engine {

// A rotation. Euler angles are in degrees, applied z first, then x, then y, and read back in
// [0, 360); a 2D rotation is Euler(0, 0, angle).
struct Quaternion
{
	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
	float w = 1.0f;

	constexpr Quaternion() = default;
	constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

	static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

	static Quaternion AngleAxis(float degrees, Vector3 axis)
	{
		const Vector3 n = axis.Normalized();
		const float half = degrees * Mathf::DEG_TO_RAD * 0.5f;
		const float s = std::sin(half);
		return {n.x * s, n.y * s, n.z * s, std::cos(half)};
	}
	static Quaternion Euler(float ex, float ey, float ez)
	{
		// The rightmost factor acts first, so swapping factors changes the result and breaks
		// EulerAngles, which relies on this order.
		return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
	}
	static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

	Vector3 EulerAngles() const
	{
		const float m12 = 2.0f * (y * z - w * x);
		const float m02 = 2.0f * (x * z + w * y);
		const float m22 = 1.0f - 2.0f * (x * x + y * y);
		const float m10 = 2.0f * (x * y + w * z);
		const float m11 = 1.0f - 2.0f * (x * x + z * z);
		float ex, ey, ez;
		if (std::fabs(m12) < 0.99999f)
		{
			// asin keeps x within -90 to 90 degrees before wrapping, so other inputs return as an
			// equivalent triple: Euler(100, 0, 0) reads back as about (80, 180, 180).
			ex = std::asin(-m12);
			ey = std::atan2(m02, m22);
			ez = std::atan2(m10, m11);
		}
		else
		{
			// Looking straight up or down: fold the roll into the yaw.
			const float m00 = 1.0f - 2.0f * (y * y + z * z);
			const float m20 = 2.0f * (x * z - w * y);
			ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
			// Only the yaw and roll combined can be recovered here: Euler(90, 50, 20) reads back
			// as (90, 30, 0).
			ey = std::atan2(-m20, m00);
			ez = 0.0f;
		}
		return {Wrap(ex * Mathf::RAD_TO_DEG), Wrap(ey * Mathf::RAD_TO_DEG), Wrap(ez * Mathf::RAD_TO_DEG)};
	}

	Quaternion Inverse() const
	{
		// Dividing the conjugate by the squared length gives a true inverse even when the length
		// is not 1.
		const float n = x * x + y * y + z * z + w * w;
		if (n <= 0.0f)
			return Identity();
		return {-x / n, -y / n, -z / n, w / n};
	}
	Quaternion Normalized() const
	{
		const float n = std::sqrt(x * x + y * y + z * z + w * w);
		return n > 0.0f ? Quaternion(x / n, y / n, z / n, w / n) : Identity();
	}
	static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
	static float Angle(Quaternion a, Quaternion b)
	{
		// q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
		// pushing acos out of its domain.
		const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
		return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::RAD_TO_DEG;
	}
	// Spherical interpolation along the shorter arc.
	static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t)
	{
		float d = Dot(a, b);
		if (d < 0.0f)
		{
			// Negating b keeps its rotation but makes the blend take the shorter way round.
			b = {-b.x, -b.y, -b.z, -b.w};
			d = -d;
		}
		// Near-equal rotations make the sine below almost zero, so they are blended linearly and
		// renormalised instead of divided by it.
		if (d > 0.9995f)
			return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
				a.w + (b.w - a.w) * t)
				.Normalized();
		const float theta = std::acos(d);
		const float s = std::sin(theta);
		const float wa = std::sin((1.0f - t) * theta) / s;
		const float wb = std::sin(t * theta) / s;
		return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
	}

	Quaternion operator*(Quaternion o) const
	{
		return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
			w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
	}
	Vector3 operator*(Vector3 v) const
	{
		// v' = v + 2w(q x v) + 2 q x (q x v)
		const Vector3 q(x, y, z);
		const Vector3 t = Vector3::Cross(q, v) * 2.0f;
		return v + t * w + Vector3::Cross(q, t);
	}
	constexpr bool operator==(const Quaternion &) const = default;

private:
	static float Wrap(float degrees)
	{
		// fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below.
		float d = std::fmod(degrees, 360.0f);
		if (d < 0.0f)
			d += 360.0f;
		// Values a hair under 360 read as 0, so Euler(0, 0, 0) round-trips exactly.
		return d >= 359.9999f ? 0.0f : d;
	}
};

} // namespace Engine
