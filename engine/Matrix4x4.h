/*
 * Builds, applies, combines and inverts affine transforms that act on column vectors. TRS puts
 * rotation and scale in the upper 3x3 and translation in the last column; the bottom row stays 0,
 * 0, 0, 1, which the point, vector and inverse methods rely on without reading it.
 */
#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

// An affine transform (rotation, scale and translation), row-major: m[row][column].
struct Matrix4x4
{
	float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

	static Matrix4x4 Identity() { return {}; }
	// Scales first, then rotates, then translates, which is why each column carries a single scale
	// factor. The quaternion must have unit length, as it is not normalised here.
	static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s)
	{
		const float x = r.x, y = r.y, z = r.z, w = r.w;
		Matrix4x4 out;
		out.m[0][0] = (1.0f - 2.0f * (y * y + z * z)) * s.x;
		out.m[0][1] = 2.0f * (x * y - w * z) * s.y;
		out.m[0][2] = 2.0f * (x * z + w * y) * s.z;
		out.m[1][0] = 2.0f * (x * y + w * z) * s.x;
		out.m[1][1] = (1.0f - 2.0f * (x * x + z * z)) * s.y;
		out.m[1][2] = 2.0f * (y * z - w * x) * s.z;
		out.m[2][0] = 2.0f * (x * z - w * y) * s.x;
		out.m[2][1] = 2.0f * (y * z + w * x) * s.y;
		out.m[2][2] = (1.0f - 2.0f * (x * x + y * y)) * s.z;
		out.m[0][3] = t.x;
		out.m[1][3] = t.y;
		out.m[2][3] = t.z;
		return out;
	}

	Vector3 MultiplyPoint(Vector3 p) const
	{
		return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
			m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
			m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
	}
	// Leaves out the translation column, for directions and offsets: a pure move by (5, 0, 0)
	// returns v unchanged.
	Vector3 MultiplyVector(Vector3 v) const
	{
		return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
			m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
	}
	// The right-hand matrix applies first: (A * B) takes a point through B, then A.
	Matrix4x4 operator*(const Matrix4x4 &o) const
	{
		Matrix4x4 out;
		for (int r = 0; r < 4; ++r)
			for (int c = 0; c < 4; ++c)
				out.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c] + m[r][3] * o.m[3][c];
		return out;
	}
	// Inverse of an affine matrix; a singular one (a zero scale) gives the identity.
	Matrix4x4 AffineInverse() const
	{
		const float a = m[0][0], b = m[0][1], c = m[0][2];
		const float d = m[1][0], e = m[1][1], f = m[1][2];
		const float g = m[2][0], h = m[2][1], i = m[2][2];
		const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
		if (det == 0.0f)
			return {};
		const float k = 1.0f / det;
		Matrix4x4 out;
		// The upper 3x3 becomes its adjugate divided by the determinant, so these terms are
		// already transposed.
		out.m[0][0] = (e * i - f * h) * k;
		out.m[0][1] = (c * h - b * i) * k;
		out.m[0][2] = (b * f - c * e) * k;
		out.m[1][0] = (f * g - d * i) * k;
		out.m[1][1] = (a * i - c * g) * k;
		out.m[1][2] = (c * d - a * f) * k;
		out.m[2][0] = (d * h - e * g) * k;
		out.m[2][1] = (b * g - a * h) * k;
		out.m[2][2] = (a * e - b * d) * k;
		// Undoing p' = L * p + t gives p = L⁻¹ * p' - L⁻¹ * t, so the finished 3x3 must be in
		// place first. Scale 2 with a move of 6 along x inverts to scale 0.5 with a move of -3.
		const Vector3 t(m[0][3], m[1][3], m[2][3]);
		const Vector3 it = out.MultiplyVector(t);
		out.m[0][3] = -it.x;
		out.m[1][3] = -it.y;
		out.m[2][3] = -it.z;
		return out;
	}
};

} // namespace Engine
