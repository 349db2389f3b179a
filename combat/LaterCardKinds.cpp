/*
 * Handles effect lines that apply another card, either at once through ApplyInternalCard or later
 * by storing the card and its trigger on self. ApplyCardWithCondition does the arming: it writes
 * the fields for a health share, a turn, a hit or a passive fight rule, and the card itself is not
 * applied there. The remaining handlers set battle or character state, or start a routine that
 * changes the on-hit cards.
 */
#include "combat/LaterCardKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Log.h"

#include <string>

namespace Rivo
{

namespace
{

using Say = KindPhrases;

constexpr int CRITICAL_AIM_DISPLAY = 6;
constexpr float PASSIVE_FIGHT_VARIATION = 10;

// The cast comes before the division so the share survives: 25 gives 0.25, where whole numbers
// would give 0.
float Fraction(int percent)
{
	return static_cast<float>(percent) / 100;
}

// An attack card the player applies through a line counts towards its guaranteed critical hits,
// as a played attack does.
void CountCriticalAim(EffectContext &context, ControllerHook &owner, const CardBase &applied)
{
	// Enemies' cards, cards without a type, cards aimed at their owner and cards that are not
	// attacks leave the count alone.
	if (!(context.bm.playerController == &owner) || !applied.cardType.Get() ||
	    applied.targetType == TargetType::cardOwner || !applied.IsType("Attack"))
		return;
	// The count stops at 0 and goes down even when guaranteedCritical is off; that flag only
	// decides whether the display and setCritical follow.
	if (owner.guaranteedCritDmgNumber >= 1)
		owner.guaranteedCritDmgNumber -= 1;
	if (!owner.guaranteedCritical)
		return;
	// Going from 2 to 1 shows the 1 that remains. Going from 1 to 0 sets setCritical and hides the
	// effect.
	if (owner.guaranteedCritDmgNumber == 0)
	{
		owner.setCritical = true;
		owner.HideEffect("Critical aim");
	}
	else
		Say::DisplayPosition(owner, context.bm, CRITICAL_AIM_DISPLAY, owner.guaranteedCritDmgNumber);
}

} // namespace

void LaterCardKinds::FinishedCombo(EffectContext &context)
{
	context.bm.finishedCombo = true;
}

void LaterCardKinds::ApplyCard(EffectContext &context)
{
	// An announced intent applies only the cards marked -1 at once.
	if (context.isShow && context.line.value != -1)
		return;
	const CardBase *applied = context.line.cardToApply.Get();
	ControllerHook *owner = context.owner;
	// The call is made before the null checks, which guard only the log line and the critical
	// count below.
	context.self.ApplyInternalCard(applied, context.bm, context.bm.enemyControllers, owner, true);
	if (!applied || !owner)
		return;
	const std::string ownerName = owner->character ? owner->character->enemyName : owner->Name();
	Engine::Debug::Log("OWNER APPLY CARD: " + ownerName + "CARD: " + applied->cardName);
	CountCriticalAim(context, *owner, *applied);
}

void LaterCardKinds::ActionByIntention(EffectContext &context)
{
	ControllerHook &self = context.self;
	const CardBase *loaded = self.loadedCard;
	// Only the first intent of the loaded card is compared, and a card without intents applies
	// nothing.
	if (!loaded || loaded->intent.empty() || loaded->intent.front().Get() != context.line.cardToCheck.Get())
		return;
	self.ApplyInternalCard(context.line.cardToApply.Get(), context.bm, context.bm.enemyControllers,
	                       context.bm.playerController.Get(), false);
}

// The condition's name selects which trigger is armed. Arming the same trigger again replaces its
// card and threshold, because each has one slot on self.
void LaterCardKinds::ApplyCardWithCondition(EffectContext &context)
{
	ControllerHook &self = context.self;
	const Attribute *condition = context.line.cardToCheck.Get();
	const CardBase *card = context.line.cardToApply.Get();
	const std::string &desc = context.line.description;
	const int v = context.line.value;
	if (Attribute::IsNamed(condition, "Health"))
	{
		// A value of 50 becomes 0.5. With "use healthVariation" the percentage comes from self and
		// the line's value is ignored.
		self.applyCardForHealth = Fraction(desc == "use healthVariation" ? self.healthVariation : v);
		Engine::Debug::Log("EN: applyCardForHealth : " + CombatMath::Text(self.applyCardForHealth));
		self.cardForHealth = card;
	}
	if (Attribute::IsNamed(condition, "Turns"))
	{
		// "Next" counts from the current turn: in turn 3 a value of 2 stores turn 5. Otherwise the
		// value itself is the turn.
		self.applyCardInTurn = desc == "Next" ? context.bm.turnNumber + v : v;
		self.cardInTurn = card;
	}
	if (Attribute::IsNamed(condition, "On hit"))
	{
		self.applyCardOnHit = true;
		self.cardOnHit = card;
	}
	if (Attribute::IsNamed(condition, "PassiveFight1"))
	{
		self.applyCardForPassiveFight1 = Fraction(v);
		self.cardForPassiveFight1 = card;
		self.passiveVariationFight1 = PASSIVE_FIGHT_VARIATION;
	}
	// One flag on self serves whichever condition was armed, and this code only ever turns it on.
	if (desc == "repeat")
		self.repeatConditionalCard = true;
}

void LaterCardKinds::ChangeApplyCardsOnHit(EffectContext &context)
{
	ControllerHook &self = context.self;
	self.StartRoutine(self.ChangeApplyCardsOnHit(context.line.cardToApply.Get(), &context.card, context.bm));
}

void LaterCardKinds::ChangeState(EffectContext &context)
{
	if (context.isShow)
		return;
	// The owner's own copy of its definition: the ability rotation moves to state v.
	if (ControllerHook *owner = context.owner; owner && owner->character)
		owner->character->stateIndex = context.line.value;
	// The state moves on the owner, but the request for a new attack goes to self, even when there
	// is no owner.
	if (context.line.description == "load new attack")
		context.self.loadNewAttack = true;
}

} // namespace Rivo
