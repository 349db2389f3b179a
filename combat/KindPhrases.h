#pragma once

#include <memory>
#include <string>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;
struct EffectContext;

// The phrases the effect-kind handlers share: the damage of n with its console line, the counting
// rule of an announced attack, displays by position, the console line that some kinds write at
// once, the enemy look-ups and the copies of cards that kinds make. Self, owner and the battle
// are those of the effect context.
class KindPhrases
{
public:
	// The owner the line acts for; null, with one error line, when the card has none.
	static ControllerHook *Owner(EffectContext &context);
	// Damage of n: self.DamageCalculation(n, owner), and the damage text joins the console text
	// when the damage left is 1 or more. Returns that damage.
	static int DamageOf(EffectContext &context, ControllerHook &owner, int n);
	// The announced attack of self grows by v; v is counted as one more hit when it repeats the
	// hit counted so far, else it adds to it.
	static void VisualAttack(ControllerHook &self, int v);
	// Writes the console text so far and the line "owner did d to self with card" as one console
	// line at once, and empties the console text.
	static void WriteDidLine(EffectContext &context, ControllerHook &owner, int d);
	// Display position n of the battle's general list on who, with value and value text.
	static void DisplayPosition(ControllerHook &who, BattleManager &bm, int position, int value,
	                            const std::string &valueText = "");
	// An enemy of the battle at an index drawn uniformly; null when there is none.
	static ControllerHook *RandomEnemy(BattleManager &bm);
	// The sum of the truncated poison or bleeding amounts of the battle's enemies.
	static int EnemyPoison(BattleManager &bm);
	static int EnemyBleeding(BattleManager &bm);
	// A copy of a card that keeper holds for the rest of the battle (a card applied later, or one
	// whose lines a kind rewrites), so that whoever keeps a pointer to it may keep it.
	static CardBase &KeepCopy(ControllerHook &keeper, const CardBase &card);
	// The intent number of an enemy refreshed after its attack changed: the predicted damage of
	// its announced attack (with the repeat count) for an attack intent, a blank otherwise.
	static void RefreshIntentNumber(ControllerHook &enemy, BattleManager &bm);
	// who gains v strength with its Might display; the player's gain also counts as the battle's
	// Might for the achievements.
	static void GainMight(ControllerHook &who, BattleManager &bm, int v);
	// The chamber's bullets, times the overcharge's multiplier while the overcharge lasts.
	static int ChamberBullets(const BattleManager &bm);
	// Self spends the whole chamber: the bullets as they are before the bookkeeping, which runs on
	// self with owner (null: no burns or random hits); withCount adds them to self's count of
	// bullets spent in the battle.
	static void SpendChamber(EffectContext &context, ControllerHook *owner, bool withCount);
	static std::string Text(int value);
};

} // namespace Rivo
