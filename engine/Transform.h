#pragma once

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy:
// a parent and ordered children. World values are computed from the chain of parents at the call.
// Destroyed children stay in the child list until the end of the frame.
class Transform : public Component
{
public:
	Transform();

	Vector3 LocalPosition() const { return localPosition; }
	void SetLocalPosition(Vector3 value);
	Quaternion LocalRotation() const { return localRotation; }
	void SetLocalRotation(Quaternion value);
	Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
	void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
	Vector3 LocalScale() const { return localScale; }
	void SetLocalScale(Vector3 value);

	Vector3 Position() const;
	void SetPosition(Vector3 world);
	Quaternion Rotation() const;
	void SetRotation(Quaternion world);
	Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
	void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
	void SetPositionAndRotation(Vector3 position, Quaternion rotation);
	// The world scale, exact without rotated non-uniform scales in the chain.
	Vector3 LossyScale() const;

	Matrix4x4 LocalToWorldMatrix() const;
	// The same, read in place: for a caller that wants a few of its numbers.
	const Matrix4x4 &WorldMatrix() const
	{
		if (worldStale)
			(void)LocalToWorldMatrix();
		return world;
	}
	Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().AffineInverse(); }
	Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
	Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
	Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
	void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

	Transform *Parent() const { return parent; }
	Transform &Root();
	// keepWorld: keep the world position, rotation and scale (else the local values stay).
	// The object moves to the new parent's scene; refusing a parent inside its own subtree.
	void SetParent(Transform *newParent, bool keepWorld = true);
	std::size_t ChildCount() const { return children.size(); }
	Transform *GetChild(std::size_t index) const { return index < children.size() ? children[index] : nullptr; }
	// From the object tree's free lists, as the objects themselves: a scene makes and frees a
	// child list for most of its objects.
	using ChildList = std::vector<Transform *, PoolAllocator<Transform *, ObjectPool>>;
	const ChildList &Children() const { return children; }
	int GetSiblingIndex() const;
	void SetSiblingIndex(int index);
	void SetAsFirstSibling() { SetSiblingIndex(0); }
	void SetAsLastSibling();
	// Unparents every child, keeping their world values.
	void DetachChildren();
	bool IsChildOf(const Transform &ancestor) const;
	// A descendant by a '/'-separated path of names ("Panel/Title"), hidden ones included.
	Transform *Find(std::string_view path) const;

	// Bumped on every change of this transform's local values or parent (layout and drawing caches).
	std::uint32_t Version() const { return version; }
	// Changes whenever the world matrix may have (this or an ancestor moved, or the parent
	// changed): what is worked out from the matrix can be kept while it stays the same.
	std::uint32_t WorldVersion() const
	{
		if (worldStale)
			LocalToWorldMatrix();
		return worldVersion;
	}
	// Marks the world matrix as one a world-wide cache depends on (collider shapes under point
	// queries): from now on WatchedWorldVersion() moves whenever it goes stale.
	void WatchWorld() { watched = true; }
	// Moves whenever the world matrix of a watched transform may have changed. A cache keyed on
	// it must read each watched transform's WorldVersion() when it is made (that keeps them fresh,
	// so their next change is seen).
	static std::uint64_t WatchedWorldVersion() { return watchedWorldVersion; }
	// Version() for a world-wide cache that keys on the local values and the parent's world
	// matrix instead of this one's (point queries over moving cards, whose own matrices nothing
	// else reads): the next change here then moves WatchedWorldVersion(), stale matrix or not.
	std::uint32_t WatchVersion()
	{
		localWatched = true;
		return version;
	}
	// Whether the world matrix is to be worked out again before it can be read.
	bool WorldStale() const { return worldStale; }

protected:
	// What changed: this transform's own position, rotation or scale, its place in the tree
	// (parent, sibling order), or its object became active in the hierarchy (nothing of the
	// transform itself changed then).
	enum class Change
	{
		moved,
		tree,
		shown,
	};
	// Called after the local values or the parent change; RectTransform uses it to mark layouts dirty.
	virtual void OnTransformChanged(Change) {}

private:
	friend class GameObject;
	friend class World;
	void Changed(Change change);
	// Marks the cached world matrix stale here and below (a stale node's subtree is stale too).
	void InvalidateWorld();

	Vector3 localPosition;
	Quaternion localRotation;
	Vector3 localScale = Vector3::One();
	Transform *parent = nullptr;
	ChildList children;
	std::uint32_t version = 0;
	// LocalToWorldMatrix, kept until this or an ancestor moves or the parent changes: queries
	// ask it of the same few hundred objects many times a frame.
	mutable Matrix4x4 world;
	mutable bool worldStale = true;
	// Rotation(), kept the same way.
	mutable Quaternion worldRotation;
	mutable bool rotationStale = true;
	std::uint32_t worldVersion = 0; // bumped each time the matrix goes stale
	bool watched = false;
	bool localWatched = false; // WatchVersion() was read since the last change
	static inline std::uint64_t watchedWorldVersion = 0;
};

} // namespace Engine
