#pragma once

#include "content/ContentEnums.h"
#include "content/MyEvents.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class Attribute;
class BattleManager;
class CardBase;
class Characters;
class ControllerHook;

// The scripted events of one enemy, on its model: the authored events (a moment, a firing tag, an
// optional condition card, a list of actions) and the actions they run: summoning adds, banning
// card types, draining health, delayed cards, the explosive mark, laying out adds, damaging a
// parent when an add dies. The combatant asks it to check a moment (its creation, its turn start,
// a card applied to it, its death); creating, placing and removing enemies is the battle's.
class CharacterEvent : public Engine::Component
{
public:
	// The component of a freshly built enemy model: the one it already carries, else one made from
	// the definition's script; null for an enemy without a script.
	static CharacterEvent *ForModel(Engine::GameObject &model, const Characters &definition);

	// Runs every event of myEvents, in order, that fires at this moment for h with card c (the card
	// being applied, null at the other moments).
	void CheckForEvents(ControllerHook &h, WhenToCheck whenToCheck, const CardBase *c);
	// Runs one authored action.
	void Run(const EventAction &action);

	// The actions. "Own" is the combatant this component belongs to.
	void SetControllerHealth(int value);
	void ReplaceAnimatorHook();
	void RemoveMyController();
	void CreateSummonedByDeath(const Characters *id);
	// A stunned enemy in own's list place, created one frame before the routine ends.
	void CreateEnemyController(const Characters *id);
	void PutDiagonally();
	void RearrangeSummonedInDeath(float time);
	// After time s lays summoned out beside own, by their colliders' widths.
	void RearrangeSummoned(float time);
	// Summons an add: refused for a revived boss, for a second add of the same model while
	// unique is set, and when the battle already holds five enemies.
	void CreateSummonedController(const Characters *id);
	void SetSummonedEnemy();
	void FixEnemyPlacement();
	void FixEnemyPlacementWithDelay(float time);
	void CheckForSummonedEnemies();
	void ReplaceEnemies();
	void BanCardType(const Attribute *type);
	// The parent of controllerToApply takes value damage (no death check); without a parent
	// nothing happens but one warning.
	void DmgFromDeath(int value);
	void PercDmgFromDeath(float value);
	void Leech();
	void ReportDeath(const Attribute *type);
	void ReportSkeletonDeath();
	void ApplyCard(const CardBase *c);
	// The delayed actions: 2 s after the call while a battle runs, else on the first frame that
	// finds the battle initialised.
	void ApplyCardOnInit(const CardBase *c);
	void AddToApplyCardsOnHit(const CardBase *c);
	void SetAsExplosiveEnemy(int value);

	// Authored (from the enemy's script).
	int position = 0;
	std::vector<MyEvents> myEvents; // own copies: each enemy fires its once-only events once
	bool unique = false;            // no second add of a model already among own's adds
	std::vector<Engine::Ref<Engine::GameObject>> summoned; // adds this script made, for RearrangeSummoned
	bool putDiagonally = false;

	// The combatant of the last event that fired with an ordinary tag; the death damage acts on
	// its parent.
	Engine::Ref<ControllerHook> controllerToApply;

private:
	ControllerHook *Own() const;
	bool OwnIsRevivedBoss() const;
	void Fire(MyEvents &event);
	Engine::Routine CreationRoutine(const Characters *id);
	Engine::Routine ArrangeSummoned(float time);
	// Waits as the delayed actions do; false when own is gone or dead by then.
	enum class Delayed
	{
		applyCard,
		addToApplyCardsOnHit,
		explosive,
	};
	Engine::Routine WithDelay(Delayed kind, const CardBase *c, int value);
	void ActDelayed(Delayed kind, const CardBase *c, int value);

	int checkDepth = 0; // nested checks running (an action can apply a card to its own enemy)
	bool depthWarned = false;
};

} // namespace Rivo
