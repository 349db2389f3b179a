/*
 * Turns the moment a blow lands into its visible result and the checks that follow. MakeAttack
 * either reacts at once or starts Attack, which waits, finds its combatants again and then calls
 * the same React, so both ways end in the same steps. React lowers no health itself;
 * TakeReflectedDamage is the one place here that deals a hit, through HitCharacter. Code after a
 * wait must fetch its pointers from the Refs again, since a combatant may be gone by then.
 */
#include "combat/HitReaction.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/CombatMath.h"
#include "combat/CombatantEffects.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "shell/AnimatorHook.h"
#include "shell/OnAttack.h"
#include "shell/ShakeObject.h"

namespace Rivo
{

namespace
{

constexpr float HIT_BLEND = 0.2f;
constexpr float RIG_RELEASE_SECONDS = 1;

// Every enemy, last to first, redraws its bar and checks its health; a death may shorten the list.
void CheckEveryEnemy(BattleManager &bm)
{
	for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0; --i)
	{
		// One death may remove several entries: if the check at index 2 of three enemies leaves
		// one, index 1 is skipped and index 0 is still visited. Going backwards, a removal at the
		// current index moves only enemies already checked.
		if (i >= static_cast<int>(bm.enemyControllers.size()))
			continue;
		if (ControllerHook *enemy = bm.enemyControllers[static_cast<std::size_t>(i)].Get())
		{
			enemy->SetHealthBar();
			enemy->HealthCheck(bm);
		}
	}
}

} // namespace

void HitReaction::MakeAttack(ControllerHook &attacker, BattleManager &bm, ControllerHook *specificTarget,
                             OnAttack *onAttack, bool attackOnAMember)
{
	attacker.attackDone = true;
	ControllerHook *t = specificTarget ? specificTarget : attacker.attackTarget.Get();
	if (t && !t->isPlayer)
		attacker.StartRoutine(CombatantEffects::SetIntensity(*t));
	if (attackOnAMember)
	{
		// A member of a group attack reacts at once, without the waits or the shake object.
		if (onAttack)
			onAttack->invoked = false;
		if (t)
			React(attacker, *t, bm);
	}
	else
		attacker.StartRoutine(Attack(attacker, bm,
		                             specificTarget ? Engine::Ref<ControllerHook>(*specificTarget)
		                                            : Engine::Ref<ControllerHook>(),
		                             specificTarget != nullptr,
		                             onAttack ? Engine::Ref<OnAttack>(*onAttack) : Engine::Ref<OnAttack>()));
	if (attacker.skeletonRig)
		attacker.StartRoutine(attacker.DisableVfx(RIG_RELEASE_SECONDS, attacker.skeletonRig));
}

// hasSpecificTarget is passed beside the Ref because an empty Ref alone could mean either that no
// target was named or that the named one is gone. In the second case the reaction ends instead of
// falling back to attackTarget.
Engine::Routine HitReaction::Attack(Engine::Ref<ControllerHook> attacker, Engine::Ref<BattleManager> bm,
                                    Engine::Ref<ControllerHook> specificTarget, bool hasSpecificTarget,
                                    Engine::Ref<OnAttack> onAttack)
{
	{
		// The player's health is tested only here, before the waits. The block keeps these raw
		// pointers from being used after them.
		BattleManager *battle = bm.Get();
		const ControllerHook *player = battle ? battle->playerController.Get() : nullptr;
		if (!player || player->health <= 0)
			co_return;
	}
	co_await Engine::Wait(REARM_SECONDS);
	ControllerHook *self = attacker.Get();
	if (!self)
		co_return;
	if (OnAttack *rig = onAttack.Get())
		rig->invoked = false;
	// The target is taken again: the attacker may have turned to another meanwhile.
	Engine::Ref<ControllerHook> target = hasSpecificTarget ? specificTarget : self->attackTarget;
	co_await Engine::Wait(self->isPlayer ? PLAYER_REACTION_SECONDS : ENEMY_REACTION_SECONDS);
	ControllerHook *t = target.Get();
	BattleManager *battle = bm.Get();
	self = attacker.Get();
	if (!t || !battle || !self)
		co_return;
	if (ShakeObject *shake = self->shakeObject.Get())
		shake->Shake();
	React(*self, *t, *battle);
}

Engine::Routine HitReaction::MakeAttackWithDelay(Engine::Ref<ControllerHook> attacker, float time,
                                                 Engine::Ref<BattleManager> bm)
{
	co_await Engine::Wait(time);
	ControllerHook *self = attacker.Get();
	BattleManager *battle = bm.Get();
	if (!self || !battle)
		co_return;
	// The reaction runs as its own routine, so the slash below is timed from the hit moment, not
	// from the end of the reaction.
	MakeAttack(*self, *battle, nullptr, nullptr, false);
	co_await Engine::Wait(CombatantEffects::SLASH_REPLAY_SECONDS);
	if (ControllerHook *still = attacker.Get())
		CombatantEffects::Spawn(still->slash, still->FirstHook() ? &still->FirstHook()->GetTransform() : nullptr,
		                        Engine::Vector3());
}

Engine::Routine HitReaction::HitCharacterWithDelay(Engine::Ref<ControllerHook> self, float time,
                                                   Engine::Ref<BattleManager> bm,
                                                   Engine::Ref<ControllerHook> targetController)
{
	// The reflected amount is read only after the wait. Of two pending calls the first takes all
	// of it and the second finds 0.
	co_await Engine::Wait(time);
	ControllerHook *c = self.Get();
	ControllerHook *hitter = targetController.Get();
	BattleManager *battle = bm.Get();
	if (c && hitter && battle)
		TakeReflectedDamage(*c, *hitter, *battle);
}

void HitReaction::TakeReflectedDamage(ControllerHook &self, ControllerHook &hitter, BattleManager &bm)
{
	if (self.reflectLastDamage <= 0)
		return;
	const int value = self.reflectLastDamage;
	// Zeroed before the hit, so a hit that leads back here does not return the same damage again.
	self.reflectLastDamage = 0;
	self.HitCharacter(self, value, bm, hitter, false);
}

void HitReaction::React(ControllerHook &attacker, ControllerHook &t, BattleManager &bm)
{
	// A target with no health left plays no hit animation and shakes nothing; its bar and death
	// check still run.
	if (t.health > 0)
	{
		const std::string state =
		    IsFinalBoss(t) ? "GET HIT PHASE " + CombatMath::Text(bm.finalBossPhase) : std::string("get hit");
		for (const Engine::Ref<AnimatorHook> &body : t.hooks)
			if (AnimatorHook *hook = body.Get())
			{
				hook->PlayAnimation(state, HIT_BLEND);
				if (CameraShake *shake = attacker.cameraShake.Get())
					shake->StartShake(CAMERA_SHAKE_SECONDS);
			}
	}
	t.SetHealthBar();
	if (!t.isPlayer)
		if (AnimatorHook *body = t.FirstHook())
		{
			// Lifts the particles by half the collider's height, so 1.5 for a height of 3; without
			// a collider they get no offset.
			const float height = t.collider ? t.collider->bounds().height : 0;
			CombatantEffects::Spawn(t.damage, &body->GetTransform(), Engine::Vector3(0, height / 2, 0));
		}
	// An enemy target is usually checked here and again in the sweep; deathCalled keeps its death
	// from being reported twice. The sweep also catches enemies whose health fell without being
	// this target.
	t.HealthCheck(bm);
	CheckEveryEnemy(bm);
}

} // namespace Rivo
