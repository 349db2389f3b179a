/*
 * Runs an enemy's scripted events as a small interpreter. CheckForEvents filters myEvents by
 * moment, condition card and tag, Fire walks the action list of each event that passes, and Run
 * hands every action to the method that carries it out. Those methods find their combatant by
 * searching up the hierarchy and the battle through its singleton, and do nothing when what they
 * need is missing. Actions share state through controllerToApply, summoned and putDiagonally, so
 * their order within a list matters. Some only start a routine, whose work may land after later
 * actions have run.
 */
#include "combat/CharacterEvent.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

// Events whose actions apply cards to their own enemy check again inside their own firing; a
// script that keeps doing so is cut here rather than recursing without end.
constexpr int MOST_NESTED_CHECKS = 8;
// The battle holds five enemies at most; a summon needs a free place among them.
constexpr std::size_t MOST_ENEMIES_FOR_SUMMON = 4;
constexpr float DELAYED_ACTION_SECONDS = 2;
constexpr float ADD_SPACING = 0.25f;
constexpr int MOST_SKELETON_COUNT = 4;

// A condition card matches the card applied itself or, for the battle's copies of a card (the run
// deck, upgrades made in battle), a copy of the same asset.
bool SameCard(const CardBase *condition, const CardBase *c)
{
	// A condition whose card no longer resolves arrives here as null and matches nothing, so its
	// event stays silent.
	if (!condition || !c)
		return false;
	if (condition == c)
		return true;
	// Cards without a path are told apart by address alone; without the empty test, any two of
	// them would count as the same card.
	return !condition->resourcePath.empty() && condition->resourcePath == c->resourcePath;
}

// Prefers the collider the combatant itself names and falls back to the first box found in the
// object. An object with neither has width 0, so it is still laid out, spaced by the gap and the
// first add's half width.
float ColliderWidth(const Engine::GameObject &object)
{
	const ControllerHook *combatant = object.GetComponentInChildren<ControllerHook>();
	const Engine::BoxCollider2D *box = combatant ? combatant->collider.Get() : nullptr;
	if (!box)
		box = object.GetComponentInChildren<Engine::BoxCollider2D>();
	return box ? box->bounds().width : 0;
}

} // namespace

CharacterEvent *CharacterEvent::ForModel(Engine::GameObject &model, const Characters &definition)
{
	// A component already on the model wins, and the definition's script is then not read at all.
	if (CharacterEvent *own = model.GetComponentInChildren<CharacterEvent>())
		return own;
	if (!definition.characterEvent)
		return nullptr;
	const CharacterEventScript &script = *definition.characterEvent;
	return &model.AddComponent<CharacterEvent>(
	    [&](CharacterEvent &events)
	    {
		    events.position = script.position;
		    // Copied by value because isTriggered is written into the entries; sharing the
		    // script's list would let one enemy use up another's events.
		    events.myEvents = script.myEvents;
		    events.unique = script.unique;
		    events.putDiagonally = script.putDiagonally;
	    });
}

void CharacterEvent::CheckForEvents(ControllerHook &h, WhenToCheck whenToCheck, const CardBase *c)
{
	// Depth counts the checks already running, so eight can be nested and a ninth returns here
	// without looking at any event.
	if (checkDepth >= MOST_NESTED_CHECKS)
	{
		if (!depthWarned)
			Engine::Debug::LogWarning("CharacterEvent: " + h.Name() + "'s events set off their own checks " +
			                          std::to_string(MOST_NESTED_CHECKS) + " deep; the deeper checks are skipped");
		depthWarned = true;
		return;
	}
	++checkDepth;
	// By index: a nested check may mark events of this list as fired meanwhile.
	for (std::size_t i = 0; i < myEvents.size(); ++i)
	{
		MyEvents &event = myEvents[i];
		if (event.isTriggered || event.whenToCheck != whenToCheck)
			continue;
		// An event with a condition card never fires at the moments that pass no card.
		if (event.conditionCard.IsSet() && !SameCard(event.conditionCard.Get(), c))
			continue;
		// The tag decides whether an event fires once or repeatedly. A continue inside the switch
		// moves on to the next event, while a break goes on to Fire.
		switch (event.tag)
		{
		case AttributeType::health:
			// Fires only strictly below the threshold: with targetValue 50, health 50 does not
			// fire and 49 does.
			if (h.health >= event.targetValue)
				continue;
			// Marked before it runs, so a check its own actions set off does not fire it again.
			event.isTriggered = true;
			break;
		// Fires once like the health tag, but at the first matching moment, whatever the health.
		case AttributeType::banCardType:
			event.isTriggered = true;
			break;
		// Repeats at every matching moment and leaves controllerToApply as it was.
		case AttributeType::summon:
		case AttributeType::leech:
			break;
		default:
			// Must be set before Fire, because DmgFromDeath and PercDmgFromDeath read it. Events
			// with the other tags leave it alone, so those actions would then act on the combatant
			// remembered from an earlier event.
			controllerToApply = h;
			break;
		}
		Fire(event);
	}
	--checkDepth;
	// Reset once the outermost check ends, so a runaway script logs one warning per outermost
	// check and not one per skipped check.
	if (checkDepth == 0)
		depthWarned = false;
}

void CharacterEvent::Fire(MyEvents &event)
{
	// A copy: an action may not change the list, but the event may be reached again meanwhile.
	const std::vector<EventAction> actions = event.myEvent;
	for (const EventAction &action : actions)
		Run(action);
}

void CharacterEvent::Run(const EventAction &action)
{
	using K = EventActionKind;
	// Each kind reads only the argument field it needs, and the rest of the action is ignored. A
	// new kind needs a case here, as there is no default to catch it.
	switch (action.action)
	{
	case K::SetControllerHealth:
		SetControllerHealth(action.wholeNumber);
		break;
	case K::ReplaceAnimatorHook:
		ReplaceAnimatorHook();
		break;
	case K::RemoveMyController:
		RemoveMyController();
		break;
	case K::CreateSummonedByDeath:
		CreateSummonedByDeath(action.enemy.Get());
		break;
	case K::CreateEnemyController:
		CreateEnemyController(action.enemy.Get());
		break;
	case K::PutDiagonally:
		PutDiagonally();
		break;
	case K::RearrangeSummonedInDeath:
		RearrangeSummonedInDeath(action.number);
		break;
	case K::RearrangeSummoned:
		RearrangeSummoned(action.number);
		break;
	case K::CreateSummonedController:
		CreateSummonedController(action.enemy.Get());
		break;
	case K::SetSummonedEnemy:
		SetSummonedEnemy();
		break;
	case K::FixEnemyPlacement:
		FixEnemyPlacement();
		break;
	case K::FixEnemyPlacementWithDelay:
		FixEnemyPlacementWithDelay(action.number);
		break;
	case K::CheckForSummonedEnemies:
		CheckForSummonedEnemies();
		break;
	case K::ReplaceEnemies:
		ReplaceEnemies();
		break;
	case K::BanCardType:
		BanCardType(action.cardType.Get());
		break;
	case K::DmgFromDeath:
		DmgFromDeath(action.wholeNumber);
		break;
	case K::PercDmgFromDeath:
		PercDmgFromDeath(action.number);
		break;
	case K::Leech:
		Leech();
		break;
	case K::ReportDeath:
		ReportDeath(action.cardType.Get());
		break;
	case K::ReportSkeletonDeath:
		ReportSkeletonDeath();
		break;
	case K::ApplyCard:
		ApplyCard(action.card.Get());
		break;
	case K::ApplyCardOnInit:
		ApplyCardOnInit(action.card.Get());
		break;
	case K::AddToApplyCardsOnHit:
		AddToApplyCardsOnHit(action.card.Get());
		break;
	case K::SetAsExplosiveEnemy:
		SetAsExplosiveEnemy(action.wholeNumber);
		break;
	}
}

void CharacterEvent::SetControllerHealth(int value)
{
	if (ControllerHook *own = Own())
	{
		own->health = value;
		// Refreshed after the write, so that the bar can pick up the new health.
		own->SetHealthBar();
	}
}

void CharacterEvent::ReplaceAnimatorHook()
{
	Engine::Debug::Log("This is a replace animator hook event, do we actually use this?");
}

void CharacterEvent::RemoveMyController()
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (ControllerHook *own = Own(); own && bm)
		bm->RemoveEnemyController(*own);
}

void CharacterEvent::CreateSummonedByDeath(const Characters *id)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (ControllerHook *own = Own(); own && bm && id)
		bm->CreateEnemySummoned(*id, *own);
}

void CharacterEvent::CreateEnemyController(const Characters *id)
{
	// The null test has to be made here, since CreationRoutine dereferences id without testing it.
	if (!id || OwnIsRevivedBoss())
		return;
	StartRoutine(CreationRoutine(id));
}

Engine::Routine CharacterEvent::CreationRoutine(const Characters *id)
{
	BattleManager *bm = BattleManager::singleton.Get();
	ControllerHook *own = Own();
	if (!bm || !own)
		co_return;
	bm->summonedEnemy = true;
	bm->CreateEnemyController(*id, own->placePosition, true, false);
	// Done after the creation, so the new enemy already exists when the stats are inserted.
	if (UIManager *hud = bm->userInterface.Get())
		hud->InsertStats();
	co_await Engine::NextFrame();
}

void CharacterEvent::PutDiagonally()
{
	putDiagonally = true;
}

void CharacterEvent::RearrangeSummonedInDeath(float time)
{
	BattleManager *bm = BattleManager::singleton.Get();
	ControllerHook *own = Own();
	if (!bm || !own)
		return;
	// Passes putDiagonally as it stands now, so a PutDiagonally action has to run before this one
	// to have an effect.
	bm->RearrangeSummoned(time, Engine::Ref<Engine::Transform>(own->GetTransform().Parent()), putDiagonally);
}

void CharacterEvent::RearrangeSummoned(float time)
{
	StartRoutine(ArrangeSummoned(time));
}

Engine::Routine CharacterEvent::ArrangeSummoned(float time)
{
	co_await Engine::Wait(time);
	// Looked up after the wait, since the combatant may have gone in the meantime.
	ControllerHook *own = Own();
	if (!own)
		co_return;
	std::vector<Engine::GameObject *> adds;
	// Adds destroyed since they were summoned resolve to null and are left out, so they leave no
	// gap in the row.
	for (const auto &ref : summoned)
		if (Engine::GameObject *add = ref.Get())
			adds.push_back(add);
	if (adds.empty())
	{
		Engine::Debug::LogWarning("RearrangeSummoned: " + own->Name() + " has no summoned adds to lay out");
		co_return;
	}
	Engine::Transform *parent = own->GetTransform().Parent();
	// The first add's width sets the step between every pair; each add adds half its own.
	const float first = ColliderWidth(*adds.front());
	// With widths 2, 1 and 1 the adds land at x = -1.25, 1 and 2.75: the start is -0.25 - 1, the
	// first step is 1 + 0.25 + 1 and the second is 1 + 0.25 + 0.5.
	float x = -ADD_SPACING - first / 2;
	for (Engine::GameObject *add : adds)
	{
		const float width = ColliderWidth(*add);
		Engine::Transform &t = add->GetTransform();
		// Parented first, because the local position that follows is measured from the new parent.
		t.SetParent(parent, true);
		t.SetLocalPosition(Engine::Vector3(x, 0, 0));
		Engine::Debug::Log("RearrangeSummoned: " + add->name + " offset " + CombatMath::Text(x) + " position " +
		                   CombatMath::Text(t.Position().x) + " first width " + CombatMath::Text(first) +
		                   " width " + CombatMath::Text(width));
		x = x + first / 2 + ADD_SPACING + width / 2;
	}
}

void CharacterEvent::CreateSummonedController(const Characters *id)
{
	BattleManager *bm = BattleManager::singleton.Get();
	ControllerHook *own = Own();
	if (!bm || !own || !id || own->bossRevived)
		return;
	// Looks through the combatant's own summoned list, which holds controllers, not this
	// component's list of the same name, which holds game objects. Models are compared by name, so
	// two definitions sharing a model count as the same add.
	if (unique && std::any_of(own->summoned.begin(), own->summoned.end(),
	                          [&](const Engine::Ref<ControllerHook> &ref)
	                          {
		                          const ControllerHook *add = ref.Get();
		                          return add && add->character && add->character->ModelName() == id->ModelName();
	                          }))
		return;
	// Refused, not queued, when the field is full.
	if (bm->enemyControllers.size() > MOST_ENEMIES_FOR_SUMMON)
		return;
	if (ControllerHook *add = bm->CreateSummonedEnemy(*id, *own))
	{
		// Clears out destroyed adds before appending, so the list does not grow over a long
		// battle. The order of the living ones is kept, and ArrangeSummoned places them in that
		// order.
		std::erase_if(summoned, [](const Engine::Ref<Engine::GameObject> &ref) { return !ref.Get(); });
		summoned.emplace_back(add->GetGameObject());
	}
}

void CharacterEvent::SetSummonedEnemy()
{
}

void CharacterEvent::FixEnemyPlacement()
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->reorganize = true;
}

void CharacterEvent::FixEnemyPlacementWithDelay(float time)
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->FixEnemyPlacementWithDelay(time);
}

void CharacterEvent::CheckForSummonedEnemies()
{
	Engine::Debug::Log("LALAMADO CHECK FOR SUMMONED");
	if (ControllerHook *own = Own(); own && !own->bossRevived)
		own->CheckForSummonedEnemies(false);
}

void CharacterEvent::ReplaceEnemies()
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (bm && !OwnIsRevivedBoss())
		bm->PlaceEnemies2();
	Engine::Debug::Log("Replace Enemies");
}

// Adds an entry on every call, even for a type already banned. ReportDeath is the counterpart that
// lifts a ban, but it works on the parent's list, not on own's.
void CharacterEvent::BanCardType(const Attribute *type)
{
	if (ControllerHook *own = Own(); own && type)
		own->cantPlayType.push_back(type);
}

void CharacterEvent::DmgFromDeath(int value)
{
	ControllerHook *add = controllerToApply.Get();
	if (!add || !add->parentController.Get())
	{
		Engine::Debug::LogWarning("DmgFromDeath: no summoned add with a parent fired this event; nothing is damaged");
		return;
	}
	add->DmgParentFromDeath(value);
}

void CharacterEvent::PercDmgFromDeath(float value)
{
	ControllerHook *add = controllerToApply.Get();
	ControllerHook *parent = add ? add->parentController.Get() : nullptr;
	if (!parent)
	{
		Engine::Debug::LogWarning("PercDmgFromDeath: no summoned add with a parent fired this event; nothing is damaged");
		return;
	}
	// value is a fraction of the parent's maximum health, not of what it has left, and the result
	// is cut toward zero: 90 * 0.25 = 22.5 deals 22.
	add->DmgParentFromDeath(CombatMath::Trunc(static_cast<float>(parent->maxHealth) * value));
}

void CharacterEvent::Leech()
{
	if (ControllerHook *own = Own())
		own->Leech();
}

void CharacterEvent::ReportDeath(const Attribute *type)
{
	// std::erase removes every equal entry, so one report lifts a type that was banned several
	// times.
	if (ControllerHook *own = Own())
		if (ControllerHook *parent = own->parentController.Get())
			std::erase(parent->cantPlayType, type);
}

void CharacterEvent::ReportSkeletonDeath()
{
	// The counter stays within 0 to 4: 3 becomes 2, 0 stays 0, and 6 drops straight to 4.
	if (ControllerHook *own = Own())
		if (ControllerHook *parent = own->parentController.Get())
			parent->summonCounter = std::clamp(parent->summonCounter - 1, 0, MOST_SKELETON_COUNT);
}

void CharacterEvent::ApplyCard(const CardBase *c)
{
	BattleManager *bm = BattleManager::singleton.Get();
	// Applied without an owner and routed over the battle's enemy list. The card can reach this
	// enemy again and set off another check, which is what the depth limit in CheckForEvents is
	// for.
	if (ControllerHook *own = Own(); own && bm && c)
		own->ApplyInternalCard(c, *bm, bm->enemyControllers, nullptr, false);
}

void CharacterEvent::ApplyCardOnInit(const CardBase *c)
{
	if (c)
		StartRoutine(WithDelay(Delayed::applyCard, c, 0));
}

void CharacterEvent::AddToApplyCardsOnHit(const CardBase *c)
{
	if (c)
		StartRoutine(WithDelay(Delayed::addToApplyCardsOnHit, c, 0));
}

void CharacterEvent::SetAsExplosiveEnemy(int value)
{
	StartRoutine(WithDelay(Delayed::explosive, nullptr, value));
}

// Shared by the three delayed actions. kind selects both the log line and the final act, and c and
// value are passed through untouched for ActDelayed to use.
Engine::Routine CharacterEvent::WithDelay(Delayed kind, const CardBase *c, int value)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (bm && bm->battleInitialized)
		co_await Engine::Wait(DELAYED_ACTION_SECONDS);
	else
	{
		// Indexed by the numeric value of Delayed, so the lines must stay in the order of that
		// enum.
		static constexpr const char *LINES[] = {"IN WHILE ApplyCardWithDelay", "IN WHILE AddToApplyCardsOnHitWithDelay",
		                                        "IN WHILE SetAsExplosiveEnemyWithDelay"};
		for (;;)
		{
			Engine::Debug::Log(LINES[static_cast<int>(kind)]);
			// Read again on every pass, because the battle may appear, be replaced or vanish
			// between frames. Without one the action is dropped.
			bm = BattleManager::singleton.Get();
			if (!bm)
				co_return;
			if (bm->battleInitialized)
				break;
			co_await Engine::NextFrame();
		}
	}
	ActDelayed(kind, c, value);
}

void CharacterEvent::ActDelayed(Delayed kind, const CardBase *c, int value)
{
	ControllerHook *own = Own();
	// An enemy that died meanwhile takes no part any more.
	if (!own || own->deathCalled)
		return;
	switch (kind)
	{
	case Delayed::applyCard:
		ApplyCard(c);
		break;
	case Delayed::addToApplyCardsOnHit:
		own->applyCardsOnHit.push_back(c);
		break;
	case Delayed::explosive:
		own->explosiveEnemies = true;
		own->explosiveValue = value;
		own->ShowEffects("bomb", "positive", 1, "This enemy will explode when it dies", nullptr);
		break;
	}
}

ControllerHook *CharacterEvent::Own() const
{
	return GetGameObject().GetComponentInParent<ControllerHook>();
}

bool CharacterEvent::OwnIsRevivedBoss() const
{
	const ControllerHook *own = Own();
	return own && own->bossRevived;
}

} // namespace Rivo
