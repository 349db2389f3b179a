#pragma once

#include <functional>

namespace Rivo
{

class BattleManager;
class ControllerHook;
struct RelicContext;

// The phrases the relic-line handlers share: the enemies a line acts on, the block a line gives,
// the triggered card of a line with its requirement test, and the flash of the relic a line names.
class RelicPhrases
{
public:
	// Every enemy of the battle from the last to the first, over a copy of the list (a death
	// edits it); enemies destroyed meanwhile are skipped.
	static void ForEachEnemy(BattleManager &bm, const std::function<void(ControllerHook &)> &f);
	// The same in list order.
	static void ForEachEnemyInOrder(BattleManager &bm, const std::function<void(ControllerHook &)> &f);
	// Block of v: dexterity + v - nearest(v x frail), added to the shield without showing it.
	static void DefenceGain(ControllerHook &self, int v);
	// Whether the line's card may be played now by the battle's player (false without a card).
	static bool CardMeetsRequirements(RelicContext &context);
	// The line's card applied as a triggered card of the holder, routed by its target type.
	static void ApplyTriggered(RelicContext &context);
	// The relic the line's description names flashes; nothing for an empty description.
	static void FlashDescription(RelicContext &context);
	// The line's limit as a whole number (toward zero): a period, a count or a cost.
	static int Limit(const RelicContext &context);
	// A percentage as a fraction of 1.
	static float Fraction(int percent);
};

} // namespace Rivo
