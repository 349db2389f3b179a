/*
 * Deals damage to random enemies, to all enemies, to one burning target or to a parent, either at
 * once or from coroutines that wait first. A hit can kill, and a kill can shorten the enemy list
 * or destroy a combatant. The coroutines therefore hold Refs and, after a wait, ask again whether
 * the battle and the combatants they need are still there. IsGone is the shared test for that.
 */
#include "combat/TimedDamage.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/NegativeEffect.h"
#include "engine/Log.h"

#include <algorithm>
#include <vector>

namespace Rivo
{

namespace
{

// Gone for the timed rules: destroyed, or handed to the battle as dead.
bool IsGone(const ControllerHook *combatant)
{
	// The null test must come first. A combatant whose death was called counts as gone even while
	// its object still exists.
	return !combatant || combatant->deathCalled;
}

bool SameEntry(const NegativeEffect &a, const NegativeEffect &b)
{
	// Floats are compared exactly, which works because Burn looks for an entry equal to its own
	// copy, not for a recalculated one.
	return a.negativeEffectType == b.negativeEffectType && a.applicationCondition == b.applicationCondition &&
	       a.value == b.value && a.ticks == b.ticks && a.timebetween == b.timebetween &&
	       a.instant == b.instant && a.curable == b.curable;
}

} // namespace

void TimedDamage::RandomDamage(int value, BattleManager &bm, ControllerHook &enemy, ControllerHook &owner,
                               const CardBase *)
{
	enemy.DamageCalculation(value, owner, false);
	enemy.SetHealthBar();
	enemy.HealthCheck(bm);
	enemy.UpdateTexts();
	// Counted for each call, whatever the attack did to the health.
	enemy.demonicBulletOnEnemy += 1;
}

Engine::Routine TimedDamage::DamageWithDelay(Engine::Ref<ControllerHook> self, int times, int damageDone,
                                             Engine::Ref<BattleManager> bm, Engine::Ref<ControllerHook> owner,
                                             const CardBase *c, float timeBetween, int increase,
                                             bool dontHitThisEnemy)
{
	if (!bm)
		co_return;
	// Filled once: enemies that join during the waits are not hit. An enemy leaves the list after
	// its hit, so times 5 against 3 enemies ends after 3 hits.
	std::vector<Engine::Ref<ControllerHook>> candidates;
	for (const Engine::Ref<ControllerHook> &enemy : bm->enemyControllers)
		if (!(dontHitThisEnemy && enemy == self))
			candidates.push_back(enemy);

	int hits = 0;
	// With damageDone 3 and increase 2 the hits are 3, 6 and 12. With increase 0 the damage is 0
	// after the first hit and the loop ends.
	while (hits < times && damageDone != 0)
	{
		// Tested on every pass because the battle or the attacker may have gone during the wait,
		// and both are dereferenced for the hit.
		if (!bm || IsGone(owner.Get()))
			co_return;
		// An enemy that died during the wait is no longer a candidate.
		std::erase_if(candidates,
		              [](const Engine::Ref<ControllerHook> &enemy) { return IsGone(enemy.Get()); });
		if (candidates.empty())
			co_return;
		const int index = GameRandom::Range(0, static_cast<int>(candidates.size()));
		if (index < 0 || index >= static_cast<int>(candidates.size()))
		{
			Engine::Debug::LogError("DamageWithDelay: drawn index " + std::to_string(index) +
			                        " outside the enemies");
			co_return;
		}
		Engine::Ref<ControllerHook> target = candidates[static_cast<std::size_t>(index)];
		RandomDamage(damageDone, *bm, *target, *owner, c);
		++hits;
		damageDone = CombatMath::Mul(damageDone, increase);
		// Erases by the drawn index, so nothing else may change candidates between the draw and
		// this line.
		candidates.erase(candidates.begin() + index);
		co_await Engine::Wait(timeBetween);
	}
}

Engine::Routine TimedDamage::MakeExplosiveDamageWithDelay(Engine::Ref<ControllerHook> self, int value,
                                                          Engine::Ref<BattleManager> bm, float time)
{
	// The explosion is set off by a death: only a source that was alive when it started and died
	// during the wait cancels it.
	const bool sourceAlive = !IsGone(self.Get());
	// The state of the source has to be read before this wait; afterwards a death during the wait
	// could not be told from an earlier one.
	co_await Engine::Wait(time);
	if (!bm || (sourceAlive && IsGone(self.Get())))
		co_return;
	// Each hit may kill and shorten the list: indexes are checked against its current length.
	for (std::size_t i = bm->enemyControllers.size(); i-- > 0;)
	{
		// If the hit at index 3 of 4 removes two enemies, the size is 2: index 2 is skipped and
		// the loop goes on at 1.
		if (i >= bm->enemyControllers.size())
			continue;
		ControllerHook *enemy = bm->enemyControllers[i].Get();
		if (IsGone(enemy))
			continue;
		if (enemy->dontExplode)
			enemy->dontExplode = false;
		else
			enemy->DoDirectDamage(value, *bm);
	}
}

Engine::Routine TimedDamage::MakeDmgForDmgReceived(Engine::Ref<ControllerHook> self)
{
	co_await Engine::Wait(2);
	// Looked up after the wait, since the routine is handed no battle: it uses the one that exists
	// by then.
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm || IsGone(self.Get()))
		co_return;
	for (std::size_t i = bm->enemyControllers.size(); i-- > 0;)
	{
		if (i >= bm->enemyControllers.size())
			continue;
		ControllerHook *enemy = bm->enemyControllers[i].Get();
		// self is tested again for each enemy, because an earlier hit may have ended it and the
		// next step reads its dmgReceivedValue.
		if (IsGone(enemy) || IsGone(self.Get()))
			continue;
		enemy->DamageCalculation(self->dmgReceivedValue, *self, false);
		enemy->SetHealthBar();
		enemy->HealthCheck(*bm);
	}
}

Engine::Routine TimedDamage::Burn(Engine::Ref<ControllerHook> self, NegativeEffect effect,
                                  Engine::Ref<ControllerHook> owner, Engine::Ref<BattleManager> bm)
{
	if (effect.negativeEffectType != NegativeEffectType::burn)
		co_return;
	co_await Engine::Wait(effect.timebetween);
	for (int tick = 0; tick < effect.ticks; ++tick)
	{
		if (!bm || IsGone(self.Get()) || IsGone(owner.Get()))
			co_return;
		self->DoDamage(effect.value, owner.Get(), false);
		self->HealthCheck(*bm);
		self->UpdateTexts();
		co_await Engine::Wait(effect.timebetween);
	}
	co_await Engine::Wait(0.1f);
	if (ControllerHook *target = self.Get())
	{
		auto &entries = target->negativeEffects;
		const auto found =
		    std::find_if(entries.begin(), entries.end(),
		                 [&](const NegativeEffect &entry) { return SameEntry(entry, effect); });
		// One entry is erased per routine, so of two equal burns the other stays listed until its
		// own routine ends.
		if (found != entries.end())
			entries.erase(found);
	}
}

void TimedDamage::Leech(ControllerHook &self)
{
	if (self.totalLeech <= 0)
		return;
	BattleManager *bm = BattleManager::singleton.Get();
	// When the owner no longer exists nobody is healed, but the damage below is still dealt.
	if (ControllerHook *healed = self.leechOwner.Get())
		self.HealCharacter(*healed, self.totalLeech);
	// A dodge charge cancels the damage but not the heal.
	self.DoDamage(self.totalLeech, nullptr, false);
	// The health check needs a battle; without one the damage stands and only the bar is redrawn.
	if (bm)
		self.HealthCheck(*bm);
	self.SetHealthBar();
}

void TimedDamage::DmgParentFromDeath(ControllerHook &self, int value)
{
	ControllerHook *parent = self.parentController.Get();
	// Without a living parent object the damage is passed on to nobody.
	if (!parent)
		return;
	parent->DoDamage(value, nullptr, false);
	parent->SetHealthBar();
}

} // namespace Rivo
