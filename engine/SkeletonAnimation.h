#pragma once

#include "engine/Affine2D.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/SkeletonData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

// The stand-in for a skeletal animation runtime: a skeleton built from SkeletonData in Awake
// (so it is ready as soon as the object exists), skins switched by name, one track of named
// animations, and onComplete after every finished pass (each loop of a looping animation, the end
// of one that does not loop). It advances in the animation phase while its object is active. It
// is also the renderer of the model: sorting and a material instance, and posed parts for the
// back end to draw.
class SkeletonAnimation : public Renderer
{
public:
	RendererKind Kind() const override { return RendererKind::Skeleton; }
	Rect Bounds() const override;

	// Whether the skeleton exists (it has data and Awake ran).
	bool IsValid() const { return valid; }
	// Switches the skin and puts the bones back in the set-up pose; false for an unknown skin.
	bool SetSkin(std::string_view name);
	std::string_view SkinName() const;

	// Starts the animation now, from its beginning; false for an unknown one.
	bool SetAnimation(std::string_view name, bool loop);
	// Queued to start when the current animation next finishes a pass (at once when none plays).
	bool AddAnimation(std::string_view name, bool loop);
	void ClearTrack();
	std::string_view CurrentAnimation() const;
	// Seconds into the current animation (over all loops).
	float TrackTime() const { return static_cast<float>(trackTime); }
	bool CurrentLoops() const { return currentLoop; }

	// Makes a bone take a transform's world rotation (aiming an arm) while that transform's object
	// is shown; null releases it.
	bool SetBoneFollower(std::string_view bone, Transform *follower);
	// The bone's pose now, in the object's local space; -1-indexed bones give the identity.
	Affine2D BoneToObject(int bone) const;
	float BoneWorldRotation(std::string_view bone) const;

	struct PosedPart
	{
		const SkeletonPart *part;
		Affine2D toObject; // the part's placement in the object's local space
	};
	// The current skin's parts in draw order, posed (reuses out's storage).
	void PosedParts(std::vector<PosedPart> &out) const;

	// The animation phase: moves the track on and records completed passes.
	void Advance(double dt);
	// Fires the completions recorded by Advance (after every animator's events).
	void DispatchCompletions();

	// Called with the animation's name after every finished pass.
	Event<std::string_view> onComplete;

	// Authored.
	const SkeletonData *skeletonData = nullptr;
	std::string initialSkinName;
	std::string initialAnimation;
	bool loop = true;
	float timeScale = 1.0f;

protected:
	void Awake() override;
	void OnEnable() override;
	void OnDisable() override;

private:
	void Pose() const;
	void Start(int animation, bool loops);

	bool valid = false;
	int skin = 0;
	int current = -1;
	bool currentLoop = false;
	double trackTime = 0.0;
	int queued = -1;
	bool queuedLoop = false;
	int completions = 0;       // passes finished in the last advance
	int completedAnimation = -1;
	struct Follower
	{
		int bone;
		Ref<Transform> transform;
	};
	std::vector<Follower> followers;
	mutable std::vector<Affine2D> bonePose;
	mutable bool poseValid = false;
};

} // namespace Engine
