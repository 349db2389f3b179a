#pragma once

#include "content/AttributeType.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string>

namespace Rivo
{

class Attribute;
class CardBase;
class ContentReader;
class EffectHolder;

// One effect line of a card: a number, the effect kind and its options. Plain record held by
// value in a card's effects, so a copied card has its own lines.
class AttributeHolder
{
public:
	// A line whose number or kind cannot be read is reported and left out of its card.
	bool Read(ContentReader &reader);

	std::int32_t value = 0; // also stored on the target as its actualEffectValue once applied
	AttributeType attributeType = AttributeType::dmg_health;
	Engine::AssetRef<Attribute> cardToCheck;     // card-type or state tag some kinds count or test
	std::string description;                     // option keyword or display text, compared exactly
	Engine::AssetRef<CardBase> cardToApply;      // card some kinds apply, add or swap in
	Engine::AssetRef<EffectHolder> visualEffect; // display shown on the target after the line
	bool showEffectOnLoad =
	    false; // while only announced as an intent, kinds show their display only with this
	bool visualEffectForTurn = false; // the display is hidden again at the target's next turn start
};

} // namespace Rivo
