/*
 * Stores a material's parameters in three lists of name and value pairs, one per type, searched
 * from the front by Find and written by Put. Load fills them from JSON and the setters change them
 * later; both go through Put, so a name occurs once per list and keeps its first position.
 */
#include "engine/Material.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// The pointer leads into the list itself, so it holds only until the list next grows; callers here
// read it at once.
template <class T>
const T *Find(const std::vector<std::pair<std::string, T>> &list, std::string_view name)
{
	for (const auto &[key, value] : list)
		if (key == name)
			return &value;
	return nullptr;
}

template <class T>
void Put(std::vector<std::pair<std::string, T>> &list, std::string_view name, T value)
{
	for (auto &[key, existing] : list)
		if (key == name)
		{
			existing = std::move(value);
			return;
		}
	list.emplace_back(std::string(name), std::move(value));
}

} // namespace

// Bad or unknown fields are reported and skipped while the rest still load, so the result is true
// even then. The version is left as it was.
bool Material::Load(const nlohmann::json &json, AssetReport &report)
{
	for (const auto &[key, value] : json.items())
	{
		if (key == "shader")
		{
			if (value.is_string())
				shader = value.get<std::string>();
			else
				report.Bad("shader", "expected a name");
		}
		else if (key == "floats" || key == "colors" || key == "textures")
		{
			if (!value.is_object())
			{
				report.Bad(key, "expected a record of parameters");
				continue;
			}
			for (const auto &[parameter, item] : value.items())
			{
				// Names the exact entry in a report: a string under floats for _Intensity is
				// reported as "floats._Intensity".
				const std::string field = key + "." + parameter;
				if (key == "floats" && item.is_number())
					Put(floats, parameter, item.get<float>());
				else if (key == "colors" && item.is_string() && Color::Parse(item.get<std::string>()))
					Put(colors, parameter, *Color::Parse(item.get<std::string>()));
				else if (key == "textures" && item.is_string())
					Put(textures, parameter, item.get<std::string>());
				else
					report.Bad(field, key == "floats" ? "expected a number" : key == "colors" ? "expected a colour" : "expected a resource path");
			}
		}
		else if (key != "type")
			report.Bad(key, "unknown field");
	}
	return true;
}

float Material::GetFloat(std::string_view name) const
{
	const float *found = Find(floats, name);
	return found ? *found : 0.0f;
}

void Material::SetFloat(std::string_view name, float value)
{
	Put(floats, name, value);
	// Counts calls, not differences: setting the value already held also raises the version.
	++version;
}

Color Material::GetColor(std::string_view name) const
{
	const Color *found = Find(colors, name);
	return found ? *found : Color::Clear();
}

void Material::SetColor(std::string_view name, Color value)
{
	Put(colors, name, value);
	++version;
}

const std::string &Material::GetTexture(std::string_view name) const
{
	// The getter returns a reference, so the empty result must outlive the call.
	static const std::string NONE;
	const std::string *found = Find(textures, name);
	return found ? *found : NONE;
}

void Material::SetTexture(std::string_view name, std::string resourcePath)
{
	Put(textures, name, std::move(resourcePath));
	++version;
}

bool Material::HasProperty(std::string_view name) const
{
	// Tells a parameter stored as 0 from a missing one, which GetFloat reads alike.
	return Find(floats, name) || Find(colors, name) || Find(textures, name);
}

} // namespace Engine
