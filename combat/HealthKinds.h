#pragma once

namespace Rivo
{

struct EffectContext;

// The effect kinds that change health: healing (of the target, the weakest add, the player for
// the enemies' bleeding or poison), lifesteal, the leech drain's set-up, setting health, and
// raising the maximum health (whose "elites and bosses" option ends the whole card on any other
// target).
class HealthKinds
{
public:
	static void Heal(EffectContext &context);
	static void LifestealCaster(EffectContext &context);
	static void HealWeakestSummoned(EffectContext &context);
	static void Leech(EffectContext &context);
	static void SetHealth(EffectContext &context);
	static void HealthForBleeding(EffectContext &context);
	static void HealthForPoison(EffectContext &context);
	static void SetMaxHealth(EffectContext &context);
};

} // namespace Rivo
