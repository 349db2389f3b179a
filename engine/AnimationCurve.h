#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class AssetReport;

// One key of a curve: the value at a time, with the slopes on its two sides.
struct Keyframe
{
	float time = 0.0f;
	float value = 0.0f;
	float inTangent = 0.0f;
	float outTangent = 0.0f;

	bool operator==(const Keyframe &) const = default;
};

// What a curve does outside its first and last key.
enum class WrapMode
{
	Clamp,    // holds the end value
	Loop,     // repeats from the first key
	PingPong, // runs back and forth
};

// A value over time made of Hermite segments between keys (shakes, parallax offsets, custom
// eases). An empty curve evaluates to 0, a single key to its value everywhere.
class AnimationCurve
{
public:
	AnimationCurve() = default;
	explicit AnimationCurve(std::vector<Keyframe> keys);

	static AnimationCurve Constant(float timeStart, float timeEnd, float value);
	static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
	// Flat at both ends.
	static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

	float Evaluate(float time) const;

	// Keys stay sorted by time; a key at the time of an existing one replaces it.
	void AddKey(const Keyframe &key);
	const std::vector<Keyframe> &Keys() const { return keys; }
	WrapMode preWrapMode = WrapMode::Clamp;
	WrapMode postWrapMode = WrapMode::Clamp;

	// From content: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...],
	// "preWrapMode": "Clamp", "postWrapMode": "Loop"}; a key may also be [time, value] or
	// [time, value, inTangent, outTangent]. A key given without tangents gets the slope through
	// its neighbours. Problems are reported under field; a bad curve is left empty.
	bool Load(const nlohmann::json &json, AssetReport &report, std::string_view field);

	bool operator==(const AnimationCurve &) const = default;

private:
	std::vector<Keyframe> keys;
};

} // namespace Engine
