/*
 * Reads a skeleton from JSON into bones, skins and animations, turning bone names into list
 * indices. Bones load first because skin parts and timelines look them up. A faulty entry is
 * reported, then skipped or left with defaults, and loading goes on. After Load there is at least
 * one bone and one skin, so index 0 can serve as a default for both.
 */
#include "engine/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

template <class T>
int FindByName(const std::vector<T> &list, std::string_view name)
{
	// The first match wins, so a later skin or animation with a repeated name can't be found by
	// name.
	for (std::size_t i = 0; i < list.size(); ++i)
		if (list[i].name == name)
			return static_cast<int>(i);
	return -1;
}

bool Number(const nlohmann::json &value, float &out)
{
	// On failure out is untouched, so the field keeps its default.
	if (!value.is_number())
		return false;
	out = value.get<float>();
	return true;
}

// The placement keys bones and parts share; false when the key is not one of them.
bool ReadPlacement(const std::string &key, const nlohmann::json &value, Vector2 &position, float &rotation,
	Vector2 &scale, bool &ok)
{
	float *target = key == "x" ? &position.x
		: key == "y"		   ? &position.y
		: key == "rotation"	   ? &rotation
		: key == "scaleX"	   ? &scale.x
		: key == "scaleY"	   ? &scale.y
							   : nullptr;
	if (!target)
		return false;
	// The return value says whether the key was recognised, and ok whether its value was a number;
	// a wrong type therefore isn't also reported as an unknown field.
	ok = Number(value, *target);
	return true;
}

std::string Text(const nlohmann::json &item, const char *key)
{
	// A missing key and a value that is not a string both read as empty text.
	const auto found = item.find(key);
	return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

int SkeletonData::FindBone(std::string_view name) const
{
	return FindByName(bones, name);
}

int SkeletonData::FindSkin(std::string_view name) const
{
	return FindByName(skins, name);
}

int SkeletonData::FindAnimation(std::string_view name) const
{
	return FindByName(animations, name);
}

bool SkeletonData::Load(const nlohmann::json &json, AssetReport &report)
{
	// A repeated load replaces everything, which invalidates pointers and views into the old
	// lists.
	bones.clear();
	skins.clear();
	animations.clear();
	const auto list = [&](const char *key) -> const nlohmann::json * {
		const auto found = json.find(key);
		// An absent list is allowed and passes silently; one of the wrong type is reported. Both
		// then count as empty.
		if (found == json.end())
			return nullptr;
		if (!found->is_array())
		{
			report.Bad(key, "expected a list");
			return nullptr;
		}
		return &*found;
	};
	for (const auto &[key, value] : json.items())
		if (key != "type" && key != "bones" && key != "skins" && key != "animations")
			report.Bad(key, "unknown field");

	// Bones, parents first.
	if (const nlohmann::json *items = list("bones"))
		for (std::size_t i = 0; i < items->size(); ++i)
		{
			const nlohmann::json &item = (*items)[i];
			const std::string field = "bones[" + std::to_string(i) + "]";
			SkeletonBone bone;
			bone.name = item.is_object() ? Text(item, "name") : std::string();
			// An item that isn't an object has no name and stops here, before its fields are
			// walked. Skipped bones also mean that a position in the JSON, used in reports, can
			// differ from the bone's index.
			if (bone.name.empty() || FindBone(bone.name) >= 0)
			{
				report.Bad(field + ".name", bone.name.empty() ? "missing" : "duplicate bone " + bone.name);
				continue;
			}
			for (const auto &[key, value] : item.items())
			{
				bool ok = true;
				// Only bones already stored can match, and this one is stored after the loop, so a
				// bone can't name itself or a later one. That keeps each parent's index below its
				// child's, the order SkeletonAnimation::Pose needs. A failed lookup leaves -1,
				// making the bone a root.
				if (key == "parent")
					ok = value.is_string() && (bone.parent = FindBone(value.get<std::string>())) >= 0;
				else if (!ReadPlacement(key, value, bone.position, bone.rotation, bone.scale, ok) && key != "name")
					report.Bad(field + "." + key, "unknown field");
				if (!ok)
					report.Bad(field + "." + key, key == "parent" ? "names no bone defined before it" : "expected a number");
			}
			bones.push_back(std::move(bone));
		}
	// Parts that name no bone go to index 0, so the list must not stay empty.
	if (bones.empty())
	{
		SkeletonBone root;
		root.name = "root";
		bones.push_back(root);
	}

	if (const nlohmann::json *items = list("skins"))
		for (std::size_t i = 0; i < items->size(); ++i)
		{
			const nlohmann::json &item = (*items)[i];
			const std::string field = "skins[" + std::to_string(i) + "]";
			SkeletonSkin skin;
			skin.name = item.is_object() ? Text(item, "name") : std::string();
			if (skin.name.empty())
			{
				report.Bad(field + ".name", "missing");
				continue;
			}
			const auto parts = item.find("parts");
			if (parts != item.end() && parts->is_array())
				for (std::size_t p = 0; p < parts->size(); ++p)
				{
					const nlohmann::json &partItem = (*parts)[p];
					const std::string partField = field + ".parts[" + std::to_string(p) + "]";
					SkeletonPart part;
					if (!partItem.is_object())
					{
						report.Bad(partField, "expected a record");
						continue;
					}
					part.slot = Text(partItem, "slot");
					part.sprite = Text(partItem, "sprite");
					const std::string boneName = Text(partItem, "bone");
					// No bone name means the first bone, but a name that isn't found drops the
					// part.
					part.bone = boneName.empty() ? 0 : FindBone(boneName);
					if (part.bone < 0)
					{
						report.Bad(partField + ".bone", "names no bone");
						continue;
					}
					for (const auto &[key, value] : partItem.items())
					{
						bool ok = true;
						if (key == "order")
							ok = value.is_number_integer() && ((part.order = value.get<int>()), true);
						else if (!ReadPlacement(key, value, part.position, part.rotation, part.scale, ok) &&
							key != "slot" && key != "sprite" && key != "bone")
							report.Bad(partField + "." + key, "unknown field");
						if (!ok)
							report.Bad(partField + "." + key, "expected a number");
					}
					skin.parts.push_back(std::move(part));
				}
			else if (parts != item.end())
				report.Bad(field + ".parts", "expected a list");
			// Stability keeps file order among equals: A, B and C with orders 1, 0 and 1 become B,
			// A, C.
			std::stable_sort(skin.parts.begin(), skin.parts.end(),
				[](const SkeletonPart &a, const SkeletonPart &b) { return a.order < b.order; });
			skins.push_back(std::move(skin));
		}
	// Gives SkeletonAnimation a skin at index 0 even when the JSON has none; it draws no parts.
	if (skins.empty())
	{
		SkeletonSkin fallback;
		fallback.name = "default";
		skins.push_back(fallback);
	}

	if (const nlohmann::json *items = list("animations"))
		for (std::size_t i = 0; i < items->size(); ++i)
		{
			const nlohmann::json &item = (*items)[i];
			const std::string field = "animations[" + std::to_string(i) + "]";
			SkeletonClip clip;
			clip.name = item.is_object() ? Text(item, "name") : std::string();
			if (clip.name.empty())
			{
				report.Bad(field + ".name", "missing");
				continue;
			}
			// Number may already have stored a value such as -2, so the length is set back to 1.
			// It must stay above 0 because SkeletonAnimation divides the track time by it.
			if (const auto length = item.find("length"); length != item.end() && (!Number(*length, clip.length) || clip.length <= 0))
			{
				report.Bad(field + ".length", "expected a number above 0");
				clip.length = 1.0f;
			}
			if (const auto timelines = item.find("timelines"); timelines != item.end() && timelines->is_array())
				for (std::size_t t = 0; t < timelines->size(); ++t)
				{
					const nlohmann::json &entry = (*timelines)[t];
					const std::string timelineField = field + ".timelines[" + std::to_string(t) + "]";
					SkeletonTimeline timeline;
					// Unlike a skin part, a timeline gets no default bone; -1 makes the check
					// below reject it.
					timeline.bone = entry.is_object() ? FindBone(Text(entry, "bone")) : -1;
					const std::string property = entry.is_object() ? Text(entry, "property") : std::string();
					static const std::pair<const char *, BoneProperty> PROPERTIES[] = {{"rotation", BoneProperty::Rotation},
						{"x", BoneProperty::X}, {"y", BoneProperty::Y}, {"scaleX", BoneProperty::ScaleX},
						{"scaleY", BoneProperty::ScaleY}};
					bool known = false;
					for (const auto &[name, value] : PROPERTIES)
						if (property == name)
						{
							timeline.property = value;
							known = true;
						}
					// Checking for the curve key here matters, since reading a missing key from a
					// const JSON object below would be undefined.
					if (timeline.bone < 0 || !known || !entry.contains("curve"))
					{
						report.Bad(timelineField, "expected a bone, a property (rotation, x, y, scaleX, scaleY) and a curve");
						continue;
					}
					// A curve that fails to load drops only its own timeline; the clip is still
					// stored with the others.
					if (timeline.curve.Load(entry["curve"], report, timelineField + ".curve"))
						clip.timelines.push_back(std::move(timeline));
				}
			animations.push_back(std::move(clip));
		}
	// Reported problems don't turn this into a failure; they reach the caller only through the
	// report.
	return true;
}

} // namespace Engine
