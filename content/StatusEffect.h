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

// A status: a template in a card's statusEffects, and a live entry in a combatant's status store
// (one entry per kind; the store copies the template's values into a new entry).
class StatusEffect
{
public:
	// A template whose kind cannot be read is reported and left out of its card.
	bool Read(ContentReader &reader);

	std::int32_t life = 3; // turns left; at 0 the entry is queued for removal
	bool isInfinite = false;
	bool ticksOnce = false;       // after its first tick the status pauses
	bool ticksPlayedTurn = false; // also ticks at once in the turn it is applied
	bool ticksPaused = false;     // neither ticks nor ages
	AttributeType attributeType = AttributeType::dmg_health;
	float value = 0;          // vulnerable, weakness and frail as fractions of 1; percentages 0..100
	float valueToCompare = 0; // a threshold or limit of the kinds that need one
	std::string description;
	Engine::AssetRef<Attribute> attribute;
	Engine::AssetRef<CardBase> card;
	Engine::AssetRef<EffectHolder> visualEffect;
	bool visualEffectForTurn = false;
	bool consoleTrack = false;
	bool additive = false; // live entries only: set when a further application stacks onto it
};

} // namespace Rivo
