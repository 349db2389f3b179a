#include "combat/RelicRules.h"

#include "battle/BattleManager.h"
#include "shell/TutorialManager.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "combat/RelicPhrases.h"
#include "content/RelicHolder.h"
#include "run/SessionManager.h"

#include <vector>

namespace Rivo
{

namespace
{

constexpr const char *MASK_OF_RAGE = "Mask of Rage";

void RunLines(ControllerHook &self, RelicHolder &rh, BattleManager &bm,
              std::vector<RelicHolder::RelicEffects> &lines, void (*role)(RelicContext &))
{
	for (RelicHolder::RelicEffects &line : lines)
	{
		RelicContext context{self, bm, rh, line};
		role(context);
	}
}

} // namespace

void RelicRules::AddRelic(ControllerHook &self, RelicHolder *relicReward, BattleManager &bm)
{
	if (!relicReward)
		return;
	if (!relicReward->dontAddItToTheObtainedRelics)
		self.relics.push_back(relicReward);
	if (relicReward->applyWhenObtaining)
		ApplyRelic(self, *relicReward, bm);
}

void RelicRules::ActivateRelics(ControllerHook &self, BattleManager &bm)
{
	// A line may take relics out of the list (a card that trades relics for damage).
	const std::vector<RelicHolder *> relics = self.relics;
	for (RelicHolder *relic : relics)
		if (relic && !relic->applied)
			ApplyRelic(self, *relic, bm);
}

void RelicRules::ApplyRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm)
{
	if (rh.disabled)
		return;
	RunLines(self, rh, bm, rh.relicEffects, &RelicEffectTable::Passive);
}

void RelicRules::RemoveRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm)
{
	RunLines(self, rh, bm, rh.relicEffects, &RelicEffectTable::Undo);
}

void RelicRules::ApplyActiveRelic(ControllerHook &self, RelicHolder &rh, BattleManager &bm)
{
	RunLines(self, rh, bm, rh.activeRelicEffects, &RelicEffectTable::Active);
	if (SessionManager::singleton().loadTutorial)
		if (TutorialManager *tutorial = bm.tutorialManager.Get())
			tutorial->CheckForTutorialObjective(nullptr, &rh);
}

void RelicRules::CheckForRelicsPassiveEffects(BattleManager &bm, ControllerHook *owner)
{
	// "Mask of Rage": every maskCardLimit-th card of a turn hits every enemy (a limit of -1 on
	// every card). The relic is in force while its limit is set: its once guard cardCountStarted
	// is cleared by the status tick at every turn start, after the relics ran, so it cannot tell.
	if (!owner || owner->maskCardLimit == 0 || owner->cardsUsedThisTurn == 0 ||
	    owner->cardsUsedThisTurn % owner->maskCardLimit != 0)
		return;
	if (owner->maskCardLimit >= 1)
		bm.SetRelicInfo(MASK_OF_RAGE, "0");
	bm.AnimateRelicPassiveUsage(MASK_OF_RAGE);
	const int damage = owner->maskDamageLimit;
	RelicPhrases::ForEachEnemy(bm, [&](ControllerHook &enemy) { enemy.DoDirectDamage(damage, bm); });
}

} // namespace Rivo
