#pragma once

#include "content/ContentEnums.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string_view>

namespace Rivo
{

class Attribute;
class ContentReader;

// An on-play trigger a card registers on a combatant: when that combatant plays a card of the
// hook's card type, the hook acts by its kind.
class OnPlayCardHook : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "OnPlayCardHook";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	Engine::AssetRef<Attribute> cardType; // the card type that sets it off
	ShortAttributeType attributeType = ShortAttributeType::player_dmg;
	std::int32_t value = 0;
};

} // namespace Rivo
