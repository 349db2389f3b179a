/*
 * Reads a JSON manifest and turns it into a list of textures and a map from resource path to
 * finished template text. Load passes the file's text to Parse, which reads the textures first,
 * because Resolve later checks texture names against that list. Each effect then goes through
 * ReadEffect and Resolve, once per palette where its path holds the slot. Problems are collected
 * so that one run can report many, and Parse succeeds only if that list is empty. Results and
 * problems add up in the object, so each manifest needs a fresh one.
 */
#include "tools/assets/EffectManifest.h"

#include "tools/assets/IconSet.h"

#include <fstream>
#include <sstream>

namespace Rivo::Tools {

namespace {

constexpr const char *PALETTE_SLOT = "{palette}";
// Resolve counts from 0 at the effect's own record, so values up to 16 levels below it are
// accepted and the 17th is refused.
constexpr int MAX_DEPTH = 16;

bool IsHex(const std::string &text)
{
	return !text.empty() &&
		text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Names become file names: letters, digits, spaces and hyphens.
bool IsPlainName(const std::string &name)
{
	if (name.empty() || name.front() == ' ' || name.back() == ' ')
		return false;
	// isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
	// hence the cast.
	for (char c : name)
		if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-'))
			return false;
	return true;
}

// Accepts a relative path whose parts are joined by single slashes: "A//B" fails on its empty
// part, and ".." is refused so that a path cannot climb out of its folder. The last character is
// tested separately because getline yields no empty part after a final slash.
bool IsResourcePath(const std::string &path)
{
	if (path.empty() || path.front() == '/' || path.back() == '/')
		return false;
	std::stringstream parts(path);
	std::string part;
	while (std::getline(parts, part, '/'))
		if (part.empty() || part == "." || part == ".." ||
			part.find_first_of("\\:*?\"<>|") != std::string::npos)
			return false;
	return true;
}

} // namespace

bool EffectManifest::Load(const std::filesystem::path &file)
{
	std::ifstream in(file, std::ios::binary);
	if (!in)
	{
		problems.push_back("cannot read " + file.string());
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	return Parse(text.str());
}

bool EffectManifest::Parse(const std::string &text)
{
	// With exceptions turned off, malformed text comes back as a discarded value instead of a
	// throw.
	const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
	if (json.is_discarded() || !json.is_object())
	{
		problems.push_back("not a JSON record");
		return false;
	}
	for (const auto &[key, value] : json.items())
		if (key != "textures" && key != "palettes" && key != "effects" && key != "about")
			problems.push_back(key + ": unknown field");
	if (json.contains("textures"))
		ReadTextures(json["textures"]);
	const nlohmann::json palettes = json.value("palettes", nlohmann::json::object());
	if (!palettes.is_object())
		problems.push_back("palettes: expected a record");
	else
		for (const auto &[name, palette] : palettes.items())
			if (!IsPlainName(name) || !palette.is_object())
				problems.push_back("palettes." + name + ": expected a plain name and a record of colours");
	const nlohmann::json designs = json.value("effects", nlohmann::json::object());
	if (!designs.is_object())
	{
		problems.push_back("effects: expected a record");
		return false;
	}
	for (const auto &[path, design] : designs.items())
	{
		// Without the slot the effect gets no palette, so a "$" colour inside it is reported as a
		// problem.
		if (path.find(PALETTE_SLOT) == std::string::npos)
		{
			ReadEffect(path, design, nullptr, "");
			continue;
		}
		for (const auto &[name, palette] : palettes.items())
		{
			// With a palette named "Ember", "Hits/{palette} Slash" becomes "Hits/Ember Slash".
			std::string made = path;
			made.replace(made.find(PALETTE_SLOT), std::string(PALETTE_SLOT).size(), name);
			ReadEffect(made, design, &palette, name);
		}
	}
	return problems.empty();
}

void EffectManifest::ReadTextures(const nlohmann::json &json)
{
	if (!json.is_object())
	{
		problems.push_back("textures: expected a record");
		return;
	}
	for (const auto &[name, value] : json.items())
	{
		const std::string where = "textures." + name;
		if (!IsPlainName(name) || !value.is_object())
		{
			problems.push_back(where + ": expected a plain name and a record");
			continue;
		}
		Texture texture;
		texture.name = name;
		bool good = true;
		// A known key whose value has the wrong type falls through to the last branch, just as an
		// unknown key does.
		for (const auto &[key, item] : value.items())
		{
			if (key == "icon" && item.is_string() && IconSet::IsValidName(item.get<std::string>()))
				texture.icon = item.get<std::string>();
			else if (key == "kind" && item.is_string() && EffectTextures::IsKnownKind(item.get<std::string>()))
				texture.design.kind = item.get<std::string>();
			else if (key == "softness" && item.is_number())
				texture.design.softness = item.get<float>();
			else if (key == "width" && item.is_number())
				texture.design.width = item.get<float>();
			else if (key == "seed" && item.is_number_integer())
				texture.design.seed = item.get<int>();
			else
			{
				problems.push_back(where + "." + key + ": not a known setting or value");
				good = false;
			}
		}
		// The two tests are equal when both or neither of icon and kind are set; exactly one must
		// be.
		if (texture.icon.empty() == texture.design.kind.empty())
		{
			problems.push_back(where + ": give either a kind or an icon");
			good = false;
		}
		// A rejected texture stays out of the list, so an effect that names it is reported as
		// well.
		if (good)
			textures.push_back(texture);
	}
}

void EffectManifest::ReadEffect(const std::string &path, const nlohmann::json &design, const nlohmann::json *palette,
	const std::string &paletteName)
{
	const std::string where = "effects." + path;
	if (!IsResourcePath(path))
	{
		problems.push_back(where + ": not a resource path");
		return;
	}
	if (!design.is_object())
	{
		problems.push_back(where + ": expected a record");
		return;
	}
	// Resolve edits in place, so each palette needs its own copy of the design.
	nlohmann::json made = design;
	if (!Resolve(made, palette, where + (paletteName.empty() ? "" : " (" + paletteName + ")"), 0))
		return;
	// The type goes in first, so a "type" in the design itself replaces it.
	nlohmann::json out = {{"type", "EffectTemplate"}};
	for (const auto &[key, value] : made.items())
		out[key] = value;
	effects[path] = out.dump(1, '\t') + "\n";
}

bool EffectManifest::Resolve(nlohmann::json &value, const nlohmann::json *palette, const std::string &where, int depth)
{
	if (depth > MAX_DEPTH)
	{
		problems.push_back(where + ": nested too deep");
		return false;
	}
	bool good = true;
	if (value.is_object())
	{
		for (auto &[key, item] : value.items())
		{
			if (key == "texture" && item.is_string())
			{
				const std::string name = item.get<std::string>();
				const bool known = std::any_of(textures.begin(), textures.end(),
					[&](const Texture &t) { return t.name == name; });
				if (!known)
				{
					problems.push_back(where + ": unknown texture \"" + name + "\"");
					good = false;
				}
				item = std::string(TEXTURE_FOLDER) + name;
				continue;
			}
			// The call stands before the && so that it still runs after an earlier failure and the
			// remaining problems are reported too.
			good = Resolve(item, palette, where, depth + 1) && good;
		}
	}
	else if (value.is_array())
	{
		for (nlohmann::json &item : value)
			good = Resolve(item, palette, where, depth + 1) && good;
	}
	else if (value.is_string() && value.get<std::string>().rfind('$', 0) == 0)
	{
		// For "$light@80" the slot is "light" and the alpha "80", so a light of "#ffd27a" becomes
		// "#ffd27a80". Without "@" the alpha is FF, fully opaque.
		const std::string token = value.get<std::string>().substr(1);
		const std::size_t at = token.find('@');
		const std::string slot = token.substr(0, at);
		const std::string alpha = at == std::string::npos ? "FF" : token.substr(at + 1);
		const std::string colour =
			palette && palette->contains(slot) && (*palette)[slot].is_string() ? (*palette)[slot].get<std::string>() : "";
		// A missing palette, slot or string leaves colour empty, and the length test then stops
		// the condition before colour[0] is read.
		if (colour.size() != 7 || colour[0] != '#' || !IsHex(colour.substr(1)) || alpha.size() != 2 || !IsHex(alpha))
		{
			problems.push_back(where + ": \"$" + token + "\" names no colour of " +
				(palette ? std::string("the palette") : std::string("an effect without a palette")));
			return false;
		}
		value = colour + alpha;
	}
	return good;
}

} // namespace Rivo::Tools
