#pragma once

#include "engine/Resources.h"

#include <string>
#include <string_view>

namespace Rivo
{

class ContentReader;

// A named tag: card type ("Attack", "Skill"), player state, intent, enemy vulnerability, banned
// card type. Its asset name (the last part of its resource path) is its identity in name tests;
// lists of tags test membership by asset identity (SameTag).
class Attribute : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "Attribute";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The asset name: "Attack" for "Attributes/CardTypes/Attack".
	std::string_view Name() const;
	// Both the same tag asset (also when one is a copy of the other). Null is no tag.
	static bool SameTag(const Attribute *a, const Attribute *b);
	// Whether the tag's asset name is the text; false for no tag.
	static bool IsNamed(const Attribute *tag, std::string_view name);

	std::string nameKey;     // localisation key of the title (intent tooltip title)
	std::string description; // English description
	std::string descKey;     // localisation key of the description (intent tooltip text)
};

} // namespace Rivo
