/*
 * Turns a JSON description of text roles into font file candidates and picks one that exists on
 * disk. Load fills the roles, the fallback list and the folder-to-package map, reporting bad
 * entries and carrying on. Resolve then reads those tables without changing them and checks the
 * disk on each call, so Load has to run first. PackageOf searches the same packages table by path
 * prefix.
 */
#include "engine/FontSet.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace Engine {

namespace {

const char *const STYLES[] = {"regular", "bold", "italic", "boldItalic"};

// Appends to out and stops at the first item that is not a string; texts read before it stay in
// out.
bool ReadTexts(const nlohmann::json &value, std::vector<std::string> &out)
{
	if (!value.is_array())
		return false;
	for (const nlohmann::json &item : value)
	{
		if (!item.is_string())
			return false;
		out.push_back(item.get<std::string>());
	}
	return true;
}

std::string FirstExisting(const std::vector<std::string> &candidates, const std::filesystem::path &fontsFolder)
{
	for (const std::string &candidate : candidates)
	{
		std::filesystem::path path = candidate;
		if (path.is_relative())
			path = fontsFolder / path;
		// With an error code the check does not throw: a path that cannot be examined counts as
		// absent and the next candidate is tried.
		std::error_code error;
		if (std::filesystem::is_regular_file(path, error))
			return path.string();
	}
	return {};
}

} // namespace

bool FontSet::Load(const nlohmann::json &json, AssetReport &report)
{
	for (const auto &[key, value] : json.items())
	{
		if (key == "type")
			continue;
		if (key == "fallback")
		{
			if (!ReadTexts(value, fallback))
				report.Bad(key, "expected a list of font files");
		}
		else if (key == "packages" && value.is_object())
		{
			for (const auto &[folder, package] : value.items())
				if (package.is_string())
					packages[folder] = package.get<std::string>();
				else
					report.Bad("packages." + folder, "expected a package name");
		}
		else if (key == "roles" && value.is_object())
		{
			for (const auto &[name, body] : value.items())
			{
				const std::string at = "roles." + name;
				if (!body.is_object())
				{
					report.Bad(at, "expected a record");
					continue;
				}
				Role &role = roles[name];
				for (const auto &[field, item] : body.items())
				{
					// Tested before styles is indexed below, so only the four known names can
					// create an entry there.
					const bool style = std::find(std::begin(STYLES), std::end(STYLES), field) != std::end(STYLES);
					if (field == "use" && item.is_string())
						role.use = item.get<std::string>();
					else if (field == "scale" && item.is_number() && item.get<float>() > 0.0f)
						role.scale = item.get<float>();
					else if (style && ReadTexts(item, role.styles[field]))
						continue;
					else if (style)
						report.Bad(at + "." + field, "expected a list of font files");
					else if (field == "use" || field == "scale")
						report.Bad(at + "." + field, field == "use" ? "expected a text" : "expected a number above 0");
					else
						report.Bad(at + "." + field, "unknown field");
				}
				if (role.styles["regular"].empty())
					report.Bad(at + ".regular", "missing");
			}
		}
		else
			report.Bad(key, key == "roles" || key == "packages" ? "expected a record" : "unknown field");
	}
	// Only a description without a single role fails the load; other problems are just reported.
	if (roles.empty())
	{
		report.Bad("roles", "missing");
		return false;
	}
	return true;
}

FontSet::Face FontSet::Resolve(const std::string &role, const std::string &style,
	const std::filesystem::path &fontsFolder) const
{
	Face face;
	const auto found = roles.find(role);
	if (found != roles.end())
	{
		face.scale = found->second.scale;
		if (const auto styled = found->second.styles.find(style); styled != found->second.styles.end())
			face.file = FirstExisting(styled->second, fontsFolder);
		if (face.file.empty())
		{
			if (const auto regular = found->second.styles.find("regular"); regular != found->second.styles.end())
				face.file = FirstExisting(regular->second, fontsFolder);
			// With no bold file found, "bold" takes the regular file and is marked synthetic;
			// "regular" never is.
			face.synthetic = style != "regular";
		}
	}
	// Also reached for an unknown role, whose scale stays 1; a known role keeps its own scale with
	// a fallback file.
	if (face.file.empty())
	{
		face.file = FirstExisting(fallback, fontsFolder);
		face.synthetic = style != "regular";
	}
	return face;
}

std::string FontSet::PackageOf(const std::string &file) const
{
	// Searching backwards from position 0 can match only at the start. Keys come in sorted order,
	// so of two nested folders the shorter one wins.
	for (const auto &[folder, package] : packages)
		if (file.rfind(folder, 0) == 0)
			return package;
	return {};
}

} // namespace Engine
