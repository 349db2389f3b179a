/*
 * Plays one clip at a time on a skeleton and works out where its bones and skin parts lie. Advance
 * moves the track time and counts finished passes, and DispatchCompletions later reports them to
 * listeners. Pose turns the track time into bone matrices only when a reader such as PosedParts or
 * BoneToObject needs them. Methods that change the track, skin or followers clear poseValid so
 * that the next read poses again.
 */
#include "engine/SkeletonAnimation.h"

#include "engine/AnimationSystem.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Shape2D.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <cmath>

namespace Engine {

namespace {

// More completions than this in one frame are folded into one (a tiny clip at a huge step).
constexpr int MAX_COMPLETIONS_PER_ADVANCE = 64;

float AngleOf(const Affine2D &m)
{
	// A positive scale common to a and b cancels out, so it doesn't affect the angle.
	return std::atan2(m.b, m.a) * Mathf::RAD_TO_DEG;
}

} // namespace

void SkeletonAnimation::Awake()
{
	valid = skeletonData != nullptr;
	if (!valid)
		return;
	// An unknown name gives -1, which is raised to 0, the first skin. SkeletonData::Load leaves at
	// least one skin, so that index exists after a load.
	skin = initialSkinName.empty() ? 0 : std::max(skeletonData->FindSkin(initialSkinName), 0);
	if (!initialAnimation.empty())
		SetAnimation(initialAnimation, loop);
}

void SkeletonAnimation::OnEnable()
{
	Renderer::OnEnable();
	AnimationSystem::Of(World::Require()).Add(*this);
}

void SkeletonAnimation::OnDisable()
{
	Renderer::OnDisable();
	AnimationSystem::Of(World::Require()).Remove(*this);
}

bool SkeletonAnimation::SetSkin(std::string_view name)
{
	if (!valid)
		return false;
	const int found = skeletonData->FindSkin(name);
	if (found < 0)
		return false;
	skin = found;
	// The set-up pose: bones lose what followers and the animation did until the next pose.
	poseValid = false;
	return true;
}

std::string_view SkeletonAnimation::SkinName() const
{
	return valid ? std::string_view(skeletonData->skins[skin].name) : std::string_view();
}

void SkeletonAnimation::Start(int animation, bool loops)
{
	// The queue is left alone here; SetAnimation and Advance clear it themselves.
	current = animation;
	currentLoop = loops;
	trackTime = 0.0;
	poseValid = false;
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loops)
{
	// An unknown name returns before anything changes, so the playing clip and the queue both
	// survive a failed call.
	const int found = valid ? skeletonData->FindAnimation(name) : -1;
	if (found < 0)
		return false;
	Start(found, loops);
	queued = -1;
	return true;
}

bool SkeletonAnimation::AddAnimation(std::string_view name, bool loops)
{
	const int found = valid ? skeletonData->FindAnimation(name) : -1;
	if (found < 0)
		return false;
	if (current < 0)
		Start(found, loops);
	else
	{
		// There is a single queue slot, so a second call replaces the clip queued before.
		queued = found;
		queuedLoop = loops;
	}
	return true;
}

void SkeletonAnimation::ClearTrack()
{
	// Passes already counted by Advance remain pending and are still dispatched.
	current = queued = -1;
	trackTime = 0.0;
	poseValid = false;
}

std::string_view SkeletonAnimation::CurrentAnimation() const
{
	return current >= 0 ? std::string_view(skeletonData->animations[current].name) : std::string_view();
}

void SkeletonAnimation::Advance(double dt)
{
	// Passes from the previous advance that were not dispatched are dropped here.
	completions = 0;
	if (!valid || current < 0)
		return;
	const double length = skeletonData->animations[current].length;
	const double before = trackTime;
	trackTime += dt * timeScale;
	poseValid = false;
	// Counts the clip ends crossed: for length 1.5, going from 1.4 to 1.6 takes the floor from 0
	// to 1, one pass. The small term counts a time a rounding error short of an end as having
	// reached it, and using it on both sides keeps that end from counting twice.
	if (currentLoop)
		completions = static_cast<int>(std::floor(trackTime / length + 1e-9) - std::floor(before / length + 1e-9));
	else
		completions = before < length - 1e-9 && trackTime >= length - 1e-9 ? 1 : 0;
	completions = std::min(completions, MAX_COMPLETIONS_PER_ADVANCE);
	// Saved before Start replaces current, so the completion carries the name of the clip that
	// finished.
	completedAnimation = current;
	if (completions > 0 && queued >= 0)
	{
		// The queued clip begins at 0; time run past the old clip's end is not carried over.
		Start(queued, queuedLoop);
		queued = -1;
	}
}

void SkeletonAnimation::DispatchCompletions()
{
	// The count is cleared before any listener runs, and the name is copied so that it stays
	// usable whatever a listener does to this object.
	const int count = completions;
	completions = 0;
	if (count <= 0 || completedAnimation < 0)
		return;
	const std::string name = skeletonData->animations[completedAnimation].name;
	for (int i = 0; i < count && IsAlive(); ++i)
		onComplete.Invoke(name);
}

bool SkeletonAnimation::SetBoneFollower(std::string_view bone, Transform *follower)
{
	const int index = valid ? skeletonData->FindBone(bone) : -1;
	if (index < 0)
		return false;
	// Removing the old entry first keeps at most one follower per bone; with a null follower this
	// is the whole release.
	std::erase_if(followers, [index](const Follower &f) { return f.bone == index; });
	if (follower)
		followers.push_back({index, Ref<Transform>(follower)});
	poseValid = false;
	return true;
}

void SkeletonAnimation::Pose() const
{
	// Followers move on their own, so a pose with followers is worked out afresh at each read.
	if ((poseValid && followers.empty()) || !valid)
		return;
	const SkeletonClip *clip = current >= 0 ? &skeletonData->animations[current] : nullptr;
	float clipTime = 0.0f;
	// A loop wraps and a single pass holds its end: with length 1.5, a track time of 3.2 reads the
	// curves at 0.2 when looping and at 1.5 otherwise.
	if (clip)
		clipTime = static_cast<float>(currentLoop ? std::fmod(trackTime, static_cast<double>(clip->length))
												  : std::min(trackTime, static_cast<double>(clip->length)));
	const float objectAngle = GetTransform().EulerAngles().z;
	bonePose.resize(skeletonData->bones.size());
	for (std::size_t i = 0; i < skeletonData->bones.size(); ++i)
	{
		const SkeletonBone &bone = skeletonData->bones[i];
		Vector2 position = bone.position, scale = bone.scale;
		float rotation = bone.rotation;
		if (clip)
			for (const SkeletonTimeline &timeline : clip->timelines)
			{
				if (timeline.bone != static_cast<int>(i))
					continue;
				const float value = timeline.curve.Evaluate(clipTime);
				switch (timeline.property)
				{
				case BoneProperty::Rotation:
					rotation += value;
					break;
				case BoneProperty::X:
					position.x += value;
					break;
				case BoneProperty::Y:
					position.y += value;
					break;
				case BoneProperty::ScaleX:
					scale.x *= value;
					break;
				case BoneProperty::ScaleY:
					scale.y *= value;
					break;
				}
			}
		// The parent's matrix must already be computed in this pass. Load guarantees it by
		// accepting only parents defined earlier in the list.
		const Affine2D parent = bone.parent >= 0 ? bonePose[bone.parent] : Affine2D();
		for (const Follower &follower : followers)
			if (follower.bone == static_cast<int>(i))
				// The bone's angle in the object becomes the follower's world angle, while the
				// follower is shown (hiding the rig releases the bone).
				if (const Transform *transform = follower.transform.Get(); transform && transform->GetGameObject().activeInHierarchy())
					rotation = transform->EulerAngles().z - objectAngle - AngleOf(parent);
		bonePose[i] = parent * Affine2D::TRS(position, rotation, scale);
	}
	poseValid = true;
}

Affine2D SkeletonAnimation::BoneToObject(int bone) const
{
	// Pose sizes bonePose, so it must run before the range check. Without valid data the list
	// stays empty and the identity is returned.
	Pose();
	if (bone < 0 || bone >= static_cast<int>(bonePose.size()))
		return {};
	return bonePose[bone];
}

float SkeletonAnimation::BoneWorldRotation(std::string_view bone) const
{
	const int index = valid ? skeletonData->FindBone(bone) : -1;
	// An unknown bone gives the identity, so the result is the object's own angle.
	return GetTransform().EulerAngles().z + AngleOf(BoneToObject(index));
}

void SkeletonAnimation::PosedParts(std::vector<PosedPart> &out) const
{
	out.clear();
	if (!valid)
		return;
	Pose();
	// The entries point into skeletonData, so they must not be used after it is reloaded.
	for (const SkeletonPart &part : skeletonData->skins[skin].parts)
		out.push_back({&part, bonePose[part.bone] * Affine2D::TRS(part.position, part.rotation, part.scale)});
}

Rect SkeletonAnimation::Bounds() const
{
	std::vector<PosedPart> parts;
	PosedParts(parts);
	const Affine2D toWorld = Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
	bool any = false;
	Rect bounds;
	for (const PosedPart &posed : parts)
	{
		const Sprite *sprite = Resources::Load<Sprite>(posed.part->sprite);
		// A part whose sprite doesn't load still counts, as a 0.1-unit square centred on its own
		// origin.
		const Rect local = sprite ? sprite->LocalBounds() : Rect(-0.05f, -0.05f, 0.1f, 0.1f);
		const Rect part = Shape2D::Box(toWorld * posed.toObject, local.Size(), local.Center()).Bounds();
		// The first part replaces the default rectangle instead of joining it; otherwise the
		// bounds would stretch to the world origin.
		bounds = any ? Rect::MinMax({std::min(bounds.xMin(), part.xMin()), std::min(bounds.yMin(), part.yMin())},
						   {std::max(bounds.xMax(), part.xMax()), std::max(bounds.yMax(), part.yMax())})
					 : part;
		any = true;
	}
	if (!any)
	{
		const Vector3 p = GetTransform().Position();
		return {p.x, p.y, 0, 0};
	}
	return bounds;
}

} // namespace Engine
