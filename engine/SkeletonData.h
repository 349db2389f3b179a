#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Resources.h"
#include "engine/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SkeletonBone
{
	std::string name;
	int parent = -1;     // index of the parent bone, -1 for a root
	Vector2 position;    // set-up pose, in the parent bone's space
	float rotation = 0;  // degrees
	Vector2 scale{1, 1};
};

// One picture of a skin, fixed to a bone.
struct SkeletonPart
{
	std::string slot;
	int bone = 0;
	std::string sprite;  // resource path of a sprite
	Vector2 position;    // in the bone's space
	float rotation = 0;
	Vector2 scale{1, 1};
	int order = 0;       // draw order among the skin's parts (lower first)
};

struct SkeletonSkin
{
	std::string name;
	std::vector<SkeletonPart> parts; // sorted by order
};

enum class BoneProperty
{
	Rotation,
	X,
	Y,
	ScaleX,
	ScaleY,
};

// A curve over the animation's time added to one bone property's set-up value (scales multiply).
struct SkeletonTimeline
{
	int bone = 0;
	BoneProperty property = BoneProperty::Rotation;
	AnimationCurve curve;
};

struct SkeletonClip
{
	std::string name;
	float length = 1.0f; // seconds
	std::vector<SkeletonTimeline> timelines;
};

// The content of a skeletal model for the SkeletonAnimation stand-in: bones, skins made of sprite
// parts on bones, and named animations with their lengths and bone curves. JSON form:
//     {"type": "SkeletonData",
//      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 0.3, "y": 1.2, "rotation": 0}],
//      "skins": [{"name": "default", "parts": [{"slot": "body", "bone": "root", "sprite": "Art/Body", "order": 0}]}],
//      "animations": [{"name": "idle", "length": 1.5,
//                      "timelines": [{"bone": "arm", "property": "rotation", "curve": [[0, 0], [0.75, 10], [1.5, 0]]}]}]}
class SkeletonData : public Asset
{
public:
	static constexpr std::string_view TYPE = "SkeletonData";

	bool Load(const nlohmann::json &json, AssetReport &report);

	// -1 when there is none of that name.
	int FindBone(std::string_view name) const;
	int FindSkin(std::string_view name) const;
	int FindAnimation(std::string_view name) const;

	std::vector<SkeletonBone> bones;
	std::vector<SkeletonSkin> skins;
	std::vector<SkeletonClip> animations;
};

} // namespace Engine
