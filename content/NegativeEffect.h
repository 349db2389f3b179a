#pragma once

#include "content/ContentEnums.h"

#include <cstdint>

namespace Rivo
{

class ContentReader;

// A timed damage-over-time entry (only burn acts). Cards carry an authored list; the one that
// acts is the combatant's own.
class NegativeEffect
{
public:
	bool Read(ContentReader &reader);

	NegativeEffectType negativeEffectType = NegativeEffectType::burn;
	ConditionType applicationCondition = ConditionType::useOfDemonicBullets;
	std::int32_t value = 0; // damage per tick
	std::int32_t ticks = 0;
	float timebetween = 0; // seconds before the first tick and between ticks
	bool instant = false;
	bool curable = false;
	bool active = false;
	float effectTimer = 0;
};

} // namespace Rivo
