/*
 * Finds the icon references in a tree of JSON files. Scan lists the files, and Collect parses each
 * one and lets Walk search its values for strings with the reference prefix. Well-formed
 * references are gathered and malformed ones become problems; Scan then keeps one reference per
 * category and name.
 */
#include "tools/assets/IconReferences.h"

#include "tools/assets/IconSet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Rivo::Tools {

namespace {

// ASCII letters only, the first a capital: "Relics" passes, "relics" and "Relics2" do not.
bool IsCategory(const std::string &text)
{
	if (text.empty() || text[0] < 'A' || text[0] > 'Z')
		return false;
	return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void Walk(const nlohmann::json &value, const std::string &file, std::vector<IconReferences::Reference> &found,
	std::vector<std::string> &problems)
{
	if (value.is_object() || value.is_array())
	{
		// Iterating an object yields its values, so a key that looks like a reference is not
		// examined.
		for (const nlohmann::json &item : value)
			Walk(item, file, found, problems);
		return;
	}
	if (!value.is_string())
		return;
	const std::string &text = value.get_ref<const std::string &>();
	const std::string prefix = IconReferences::PREFIX;
	// Searching backwards from position 0 can match only at the very start of the text.
	if (text.rfind(prefix, 0) != 0)
		return;
	const std::string rest = text.substr(prefix.size());
	// "Relics/fire" splits into "Relics" and "fire". Without a slash both parts stay empty and the
	// check below refuses them.
	const std::size_t slash = rest.find('/');
	const std::string category = slash == std::string::npos ? "" : rest.substr(0, slash);
	const std::string name = slash == std::string::npos ? "" : rest.substr(slash + 1);
	if (!IsCategory(category) || !IconSet::IsValidName(name))
		problems.push_back(file + ": \"" + text + "\" is not " + prefix + "<Category>/<icon name>");
	else
		found.push_back({category, name, file});
}

} // namespace

void IconReferences::Collect(const std::string &jsonText, const std::string &file, std::vector<Reference> &found,
	std::vector<std::string> &problems)
{
	// A malformed asset is the content check's to report; it names no icons here.
	const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
	if (!json.is_discarded())
		Walk(json, file, found, problems);
}

std::vector<IconReferences::Reference> IconReferences::Scan(const std::filesystem::path &root,
	std::vector<std::string> &problems)
{
	std::vector<std::filesystem::path> files;
	std::error_code error;
	for (auto it = std::filesystem::recursive_directory_iterator(root, error);
		 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
		if (it->is_regular_file() && it->path().extension() == ".json")
			files.push_back(it->path());
	// Directory order is unspecified; sorting makes the file kept for a repeated icon the same on
	// each run.
	std::sort(files.begin(), files.end());

	std::vector<Reference> all;
	for (const std::filesystem::path &file : files)
	{
		std::ifstream in(file, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		Collect(text.str(), std::filesystem::relative(file, root).generic_string(), all, problems);
	}
	std::map<std::pair<std::string, std::string>, Reference> unique;
	// try_emplace keeps the first reference for a key and leaves a later one unmoved, so the file
	// named is the first in path order.
	for (Reference &reference : all)
		unique.try_emplace({reference.category, reference.name}, std::move(reference));
	// The map is ordered by category and then by name, and the result takes over that order.
	std::vector<Reference> sorted;
	for (auto &[key, reference] : unique)
		sorted.push_back(std::move(reference));
	return sorted;
}

} // namespace Rivo::Tools
