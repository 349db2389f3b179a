#pragma once

#include "engine/Resources.h"

#include <string_view>
#include <vector>

namespace Rivo
{

class ContentReader;
class EffectHolder;

// The battle's list of status display definitions, addressed by position: "display position n"
// in the rules is entry n of this list. One asset, "Battle/GeneralEffects".
class GeneralEffects : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "GeneralEffects";
	static constexpr std::string_view PATH = "Battle/GeneralEffects";
	// The rules address positions 0 to 37.
	static constexpr int POSITIONS = 38;

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The definition at a position; null outside the list or for an unresolved entry.
	const EffectHolder *At(int position) const;

	std::vector<Engine::AssetRef<EffectHolder>> effects;
};

} // namespace Rivo
