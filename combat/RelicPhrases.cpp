/*
 * Holds the small steps that relic handlers share: walking the enemies, giving block, testing and
 * applying a line's card, flashing a relic and converting a line's numbers. Both enemy walks use a
 * copy of the list, so enemies added during the walk are not visited.
 */
#include "combat/RelicPhrases.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "content/CardBase.h"

#include <vector>

namespace Rivo
{

void RelicPhrases::ForEachEnemy(BattleManager &bm, const std::function<void(ControllerHook &)> &f)
{
	const std::vector<Engine::Ref<ControllerHook>> enemies = bm.enemyControllers;
	for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
		if (ControllerHook *enemy = it->Get())
			f(*enemy);
}

void RelicPhrases::ForEachEnemyInOrder(BattleManager &bm, const std::function<void(ControllerHook &)> &f)
{
	const std::vector<Engine::Ref<ControllerHook>> enemies = bm.enemyControllers;
	for (const auto &ref : enemies)
		if (ControllerHook *enemy = ref.Get())
			f(*enemy);
}

// Frail cuts only v, not dexterity: with dexterity 2, v 10 and frail 0.3 the gain is 12 - 3 = 9,
// and a defense of 5 becomes 14.
void RelicPhrases::DefenceGain(ControllerHook &self, int v)
{
	self.defense = CombatMath::Add(self.defense, CombatMath::Sub(CombatMath::Add(self.dexterity, v), CombatMath::Rnd(static_cast<float>(v) * self.frail)));
}

bool RelicPhrases::CardMeetsRequirements(RelicContext &context)
{
	const CardBase *card = context.line.card.Get();
	return card && context.bm.PlayerMeetsRequirements(*card);
}

// Does not test the requirements; a caller that needs them met must ask CardMeetsRequirements
// first. Without a card nothing happens.
void RelicPhrases::ApplyTriggered(RelicContext &context)
{
	if (const CardBase *card = context.line.card.Get())
		context.self.ApplyInternalCard(card, context.bm, context.bm.enemyControllers, nullptr, false);
}

void RelicPhrases::FlashDescription(RelicContext &context)
{
	if (!context.line.description.empty())
		context.bm.AnimateRelicPassiveUsage(context.line.description);
}

int RelicPhrases::Limit(const RelicContext &context)
{
	return CombatMath::Trunc(context.line.limit);
}

float RelicPhrases::Fraction(int percent)
{
	return static_cast<float>(percent) / 100;
}

} // namespace Rivo
