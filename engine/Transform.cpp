#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TreeEpoch.h"
#include "engine/World.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Engine {

namespace {
float SafeDivide(float a, float b)
{
	return b == 0.0f ? 0.0f : a / b;
}

// The inverses of the last two parent matrices a world position was set under: tweens move many
// siblings (a hand of cards) each frame. Keyed by the matrix's bits, of which the inverse is a
// pure function, so no transform's identity or life is involved.
const Matrix4x4 &InverseOf(const Matrix4x4 &matrix)
{
	struct Kept
	{
		bool valid = false;
		Matrix4x4 of, inverse;
	};
	thread_local Kept kept[2];
	thread_local std::size_t next = 0;
	for (const Kept &k : kept)
		if (k.valid && std::memcmp(&k.of, &matrix, sizeof matrix) == 0)
			return k.inverse;
	Kept &made = kept[next];
	next = (next + 1) % std::size(kept);
	made.valid = true;
	made.of = matrix;
	made.inverse = matrix.AffineInverse();
	return made.inverse;
}
} // namespace

Transform::Transform() = default;

void Transform::SetLocalPosition(Vector3 value)
{
	localPosition = value;
	InvalidateWorld();
	Changed(Change::moved);
}

void Transform::SetLocalRotation(Quaternion value)
{
	localRotation = value;
	InvalidateWorld();
	Changed(Change::moved);
}

void Transform::SetLocalScale(Vector3 value)
{
	localScale = value;
	InvalidateWorld();
	Changed(Change::moved);
}

Vector3 Transform::Position() const
{
	if (!parent)
		return localPosition;
	// The parent's kept matrix read in place: asked far more often than anything moves.
	if (parent->worldStale)
		(void)parent->LocalToWorldMatrix();
	return parent->world.MultiplyPoint(localPosition);
}

void Transform::SetPosition(Vector3 world)
{
	if (!parent)
	{
		SetLocalPosition(world);
		return;
	}
	// parent->InverseTransformPoint(world), the parent's inverse kept.
	if (parent->worldStale)
		(void)parent->LocalToWorldMatrix();
	SetLocalPosition(InverseOf(parent->world).MultiplyPoint(world));
}

Quaternion Transform::Rotation() const
{
	if (rotationStale)
	{
		worldRotation = parent ? parent->Rotation() * localRotation : localRotation;
		rotationStale = false;
	}
	return worldRotation;
}

void Transform::SetRotation(Quaternion world)
{
	SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
	SetPosition(position);
	SetRotation(rotation);
}

Vector3 Transform::LossyScale() const
{
	return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

// A fresh matrix has a fresh parent (making one brings the parent up to date first, and a
// parent going stale takes its subtree with it): the stale part of the chain is the nodes from
// here up to the first fresh ancestor, made from the top down in place, without a call and a
// copy of every ancestor's matrix per node.
Matrix4x4 Transform::LocalToWorldMatrix() const
{
	if (worldStale)
	{
		constexpr std::size_t MOST = 16;
		const Transform *chain[MOST];
		std::size_t count = 0;
		for (const Transform *t = this; t && t->worldStale && count < MOST; t = t->parent)
			chain[count++] = t;
		// A deeper chain: its upper part first.
		if (const Transform *above = chain[count - 1]->parent; above && above->worldStale)
			above->LocalToWorldMatrix();
		while (count > 0)
		{
			const Transform &t = *chain[--count];
			const Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
			t.world = t.parent ? t.parent->world * local : local;
			t.worldStale = false;
		}
	}
	return world;
}

Transform &Transform::Root()
{
	Transform *t = this;
	while (t->parent)
		t = t->parent;
	return *t;
}

void Transform::SetParent(Transform *newParent, bool keepWorld)
{
	GameObject &object = GetGameObject();
	if (newParent == parent || !object.IsAlive())
		return;
	if (newParent && (newParent == this || newParent->IsChildOf(*this)))
	{
		Debug::LogError("Cannot parent " + object.name + " under its own subtree");
		return;
	}
	if (newParent && !newParent->GetGameObject().IsAlive())
	{
		Debug::LogError("Cannot parent " + object.name + " under a destroyed object");
		return;
	}

	const Vector3 worldPosition = Position();
	const Quaternion worldRotation = Rotation();
	const Vector3 worldScale = LossyScale();

	if (parent)
	{
		std::erase(parent->children, this);
		TreeEpoch::ShapeMovedAt(*parent);
	}
	parent = newParent;
	if (parent)
		parent->children.push_back(this);
	TreeEpoch::Moved();
	TreeEpoch::ShapeMovedAt(*this);
	InvalidateWorld();

	if (keepWorld)
	{
		if (parent)
		{
			const Vector3 parentScale = parent->LossyScale();
			localPosition = parent->InverseTransformPoint(worldPosition);
			localRotation = parent->Rotation().Inverse() * worldRotation;
			localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
				SafeDivide(worldScale.z, parentScale.z)};
		}
		else
		{
			localPosition = worldPosition;
			localRotation = worldRotation;
			localScale = worldScale;
		}
		InvalidateWorld();
	}

	World &world = World::Require();
	if (parent)
		world.SceneChanged(object, parent->GetGameObject().sceneHandle);
	world.ActivityChanged(object);
	Changed(Change::tree);
}

int Transform::GetSiblingIndex() const
{
	if (!parent)
	{
		// Roots are ordered by creation within their scene.
		int index = 0;
		for (GameObject *root : GetGameObject().GetScene().RootObjects())
		{
			if (root == &GetGameObject())
				return index;
			++index;
		}
		return 0;
	}
	const auto it = std::find(parent->children.begin(), parent->children.end(), this);
	return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index)
{
	if (!parent)
		return;
	auto &siblings = parent->children;
	std::erase(siblings, this);
	const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
	siblings.insert(siblings.begin() + clamped, this);
	TreeEpoch::Moved();
	TreeEpoch::ShapeMovedAt(*parent);
	parent->Changed(Change::tree);
}

void Transform::SetAsLastSibling()
{
	if (parent)
		SetSiblingIndex(static_cast<int>(parent->children.size()));
}

void Transform::DetachChildren()
{
	const ChildList detached = children;
	for (Transform *child : detached)
		child->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform &ancestor) const
{
	for (const Transform *t = this; t; t = t->parent)
		if (t == &ancestor)
			return true;
	return false;
}

Transform *Transform::Find(std::string_view path) const
{
	const Transform *at = this;
	while (!path.empty() && at)
	{
		const std::size_t slash = path.find('/');
		const std::string_view name = path.substr(0, slash);
		const Transform *next = nullptr;
		for (const Transform *child : at->children)
			if (child->GetGameObject().IsAlive() && child->GetGameObject().name == name)
			{
				next = child;
				break;
			}
		at = next;
		path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
	}
	return const_cast<Transform *>(at == this ? nullptr : at);
}

// A node whose matrix and rotation are both stale has a stale subtree: both are worked out from
// the parents down, so neither is ever fresh below a node where it is stale.
void Transform::InvalidateWorld()
{
	if (worldStale && rotationStale)
		return;
	if (!worldStale)
	{
		worldStale = true;
		++worldVersion;
		if (watched)
			++watchedWorldVersion;
	}
	rotationStale = true;
	for (Transform *child : children)
		child->InvalidateWorld();
}

void Transform::Changed(Change change)
{
	++version;
	if (localWatched)
	{
		localWatched = false;
		++watchedWorldVersion;
	}
	OnTransformChanged(change);
}

} // namespace Engine
