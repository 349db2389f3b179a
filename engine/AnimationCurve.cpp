/*
 * Evaluates curves of time-sorted keys and builds them from code or from JSON. Evaluate folds a
 * time outside the keys back by the wrap mode, finds the two keys around it and blends them in
 * Hermite. The search is binary, so the constructor, AddKey and Load each have to leave the keys
 * in time order. Load also works out the tangents that the content leaves out.
 */
#include "engine/AnimationCurve.h"

#include "engine/Mathf.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

std::optional<WrapMode> ParseWrap(const std::string &name)
{
	if (name == "Clamp" || name == "ClampForever" || name == "Once" || name == "Default")
		return WrapMode::Clamp;
	if (name == "Loop")
		return WrapMode::Loop;
	if (name == "PingPong")
		return WrapMode::PingPong;
	return std::nullopt;
}

float Hermite(const Keyframe &a, const Keyframe &b, float time)
{
	const float span = b.time - a.time;
	if (span <= 0.0f)
		return b.value;
	// A step key (infinite tangent) holds its value until the next key.
	if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
		return a.value;
	// Tangents are slopes per unit of time, so the span scales them to s. For flat keys (0, 0) and
	// (2, 10) at time 0.5, s is 0.25, h01 is 0.15625 and the result is 1.5625.
	const double s = (time - a.time) / span;
	const double s2 = s * s, s3 = s2 * s;
	const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
	const double h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
	return static_cast<float>(h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys))
{
	// The parameter hides the member and is already moved from, hence this->. Keys at equal times
	// keep their given order, so at a time between the ends the curve jumps to the last of them.
	std::stable_sort(this->keys.begin(), this->keys.end(),
		[](const Keyframe &a, const Keyframe &b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
	return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
	// Equal times would divide by zero. With the same slope on both facing tangents the Hermite
	// blend becomes a straight line.
	const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
	return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
	return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const
{
	if (keys.empty())
		return 0.0f;
	if (keys.size() == 1)
		return keys.front().value;
	const float first = keys.front().time, last = keys.back().time;
	const float length = last - first;
	// For keys from 1 to 3 and time 4.5, Loop gives 2.5 and PingPong 1.5. Clamp leaves the time
	// outside, and the two end tests below answer it.
	if (length > 0.0f && (time < first || time > last))
	{
		const WrapMode mode = time < first ? preWrapMode : postWrapMode;
		if (mode == WrapMode::Loop)
			time = first + Mathf::Repeat(time - first, length);
		else if (mode == WrapMode::PingPong)
			time = first + Mathf::PingPong(time - first, length);
	}
	if (time <= first)
		return keys.front().value;
	if (time >= last)
		return keys.back().value;
	// The end tests leave first < time < last, so a later key exists and has one before it.
	const auto next = std::upper_bound(keys.begin(), keys.end(), time,
		[](float t, const Keyframe &key) { return t < key.time; });
	return Hermite(*(next - 1), *next, time);
}

void AnimationCurve::AddKey(const Keyframe &key)
{
	auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
		[](const Keyframe &k, float t) { return k.time < t; });
	// Of several keys at this time, only the first is replaced.
	if (at != keys.end() && at->time == key.time)
		*at = key;
	else
		keys.insert(at, key);
}

bool AnimationCurve::Load(const nlohmann::json &json, AssetReport &report, std::string_view field)
{
	// Wrap modes that the JSON does not name keep their current values. A bad mode or an unknown
	// field is reported and loading goes on; bad keys end it.
	keys.clear();
	const std::string name(field);
	const nlohmann::json *list = &json;
	if (json.is_object())
	{
		for (const auto &[key, value] : json.items())
		{
			if (key == "keys")
				list = &value;
			else if (key == "preWrapMode" || key == "postWrapMode")
			{
				const auto mode = value.is_string() ? ParseWrap(value.get<std::string>()) : std::nullopt;
				if (!mode)
					report.Bad(name + "." + key, "expected Clamp, Loop or PingPong");
				else
					(key == "preWrapMode" ? preWrapMode : postWrapMode) = *mode;
			}
			else
				report.Bad(name + "." + key, "unknown field");
		}
		if (list == &json)
		{
			report.Bad(name, "missing keys");
			return false;
		}
	}
	if (!list->is_array())
	{
		report.Bad(name, "expected a list of keys");
		return false;
	}

	// Zero is a valid tangent, so whether a key gave tangents is remembered apart, by index.
	std::vector<bool> hasTangents;
	for (const nlohmann::json &item : *list)
	{
		Keyframe key;
		bool tangents = false, ok = true;
		if (item.is_array() && (item.size() == 2 || item.size() == 4))
		{
			for (const nlohmann::json &n : item)
				ok = ok && n.is_number();
			if (ok)
			{
				key.time = item[0].get<float>();
				key.value = item[1].get<float>();
				if (item.size() == 4)
				{
					key.inTangent = item[2].get<float>();
					key.outTangent = item[3].get<float>();
					tangents = true;
				}
			}
		}
		else if (item.is_object())
		{
			ok = item.contains("time") && item.contains("value");
			for (const auto &[k, v] : item.items())
			{
				float *target = k == "time" ? &key.time
					: k == "value"			 ? &key.value
					: k == "inTangent"		 ? &key.inTangent
					: k == "outTangent"		 ? &key.outTangent
											 : nullptr;
				if (!target || !v.is_number())
				{
					ok = false;
					break;
				}
				*target = v.get<float>();
				// One tangent is enough to count as given; the other then stays 0.
				tangents = tangents || k == "inTangent" || k == "outTangent";
			}
		}
		else
			ok = false;
		if (!ok)
		{
			report.Bad(name, "a key must be [time, value], [time, value, in, out] or {time, value, ...}");
			keys.clear();
			return false;
		}
		keys.push_back(key);
		hasTangents.push_back(tangents);
	}

	// Sorting indices instead of keys lets the tangent flags follow their keys.
	std::vector<std::size_t> order(keys.size());
	for (std::size_t i = 0; i < order.size(); ++i)
		order[i] = i;
	std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a].time < keys[b].time; });
	std::vector<Keyframe> sorted;
	std::vector<bool> sortedTangents;
	for (std::size_t i : order)
	{
		sorted.push_back(keys[i]);
		sortedTangents.push_back(hasTangents[i]);
	}
	keys = std::move(sorted);

	// Keys without tangents take the slope through their neighbours (one-sided at the ends).
	for (std::size_t i = 0; i < keys.size(); ++i)
	{
		if (sortedTangents[i] || keys.size() < 2)
			continue;
		// Keys (0, 0), (1, 4) and (4, 6) get the slopes 4, 6 / 4 = 1.5 and 2 / 3. Only tangents
		// are written, so a slope set earlier does not affect a later one.
		const Keyframe &before = keys[i == 0 ? 0 : i - 1];
		const Keyframe &after = keys[i + 1 < keys.size() ? i + 1 : i];
		const float span = after.time - before.time;
		const float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
		keys[i].inTangent = keys[i].outTangent = slope;
	}
	return true;
}

} // namespace Engine
