/*
 * Plays the motions of an attack as coroutines: a body slides to its target and back (AttackMove),
 * jumps there and back (PlayerAttackMove), or strikes from where it stands (StaticAttack). Each
 * motion takes its card as a CardPlay, a small copy made by Of, and passes the animation name to
 * PlayVfx, which picks delayed effect routines that run beside the motion. Damage itself is left
 * to HitReaction or the battle's group attack; the code here decides when it happens and what is
 * seen. Combatants and the battle travel as Refs, because either can be gone after a wait, so
 * pointers taken before a co_await have to be fetched or tested again after it.
 */
#include "combat/AttackMotion.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/CombatMath.h"
#include "combat/CombatantEffects.h"
#include "combat/ControllerHook.h"
#include "combat/DarkBG.h"
#include "combat/EffectsHandler.h"
#include "combat/HitReaction.h"
#include "combat/RangeAttackDirection.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/Wiggle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Rivo
{

namespace
{

constexpr float HIT_BLEND = 0.2f;
constexpr float MELEE_HIT_SECONDS = 0.5f;
constexpr float RANGE_MUZZLE_SECONDS = 1;
constexpr float RANGE_FLIGHT_SECONDS = 0.5f;
constexpr float MAGIC_HIT_SECONDS = 0.5f;
constexpr float BUFF_SECONDS = 0.4f;
constexpr float SHIELD_SECONDS = 0.5f;
constexpr float AOE_SECONDS = 5;
constexpr float MUZZLE_SECONDS = 3;
constexpr float CAMERA_SHAKE_SECONDS = 0.2f;
// The Huntress's volley comes in from beyond the left edge of the field.
constexpr Engine::Vector3 VOLLEY_START{-20, 0, 0};
// Turns the radians of atan2 into the degrees that Quaternion::Euler is given below.
constexpr double DEGREES_PER_RADIAN = 180.0 / 3.14159265358979323846;

bool SecondCharacter()
{
	return SessionManager::singleton().selectedCharacter == 2;
}

// Returns at once, without holding up the caller: the hiding runs as a routine of its own on the
// combatant. An unset object starts nothing.
void HideLater(ControllerHook &c, const Engine::Ref<Engine::GameObject> &object, float seconds)
{
	if (object)
		c.StartRoutine(c.DisableVfx(seconds, object));
}

// Falls back to the combatant's own transform when it has no body, so callers can use the result
// without a null test.
Engine::Transform *FirstBody(ControllerHook &c)
{
	AnimatorHook *body = c.FirstHook();
	return body ? &body->GetTransform() : &c.GetTransform();
}

// Returns a copy on purpose: the motions loop over it across co_await, and the copy stays valid in
// the coroutine even if the combatant's own list changes or the combatant goes away. The Refs
// inside can still become empty, so the loops test each body.
std::vector<Engine::Ref<AnimatorHook>> Bodies(const ControllerHook &c)
{
	return c.hooks;
}

// The sorting order a motion raised, put back when it ends.
struct RaisedOrder
{
	Engine::Ref<Engine::SpriteRenderer> renderer;
	int order = 0;

	void Raise(ControllerHook &c, int layer)
	{
		if (Engine::SpriteRenderer *r = BodyRenderer(c))
		{
			renderer = r;
			order = r->sortingOrder;
			// Two above the layer asked for: layer 5 draws the body at order 7.
			r->sortingOrder = layer + 2;
		}
	}
	// Can be called repeatedly, as the motions do once per body: it writes back the same saved
	// order each time. It does nothing when Raise found no renderer or the renderer is gone.
	void Restore()
	{
		if (Engine::SpriteRenderer *r = renderer.Get())
			r->sortingOrder = order;
	}
};

// The attacker's camera shake for a hit that lands.
void Shake(ControllerHook &attacker)
{
	if (CameraShake *shake = attacker.cameraShake.Get())
		shake->StartShake(CAMERA_SHAKE_SECONDS);
}

// The player shows a hit of an effect that flew to it: its bar and health text, the hit
// animation, the attacker's camera shake.
void PlayerReaction(ControllerHook &attacker, BattleManager &bm)
{
	ControllerHook *player = bm.playerController.Get();
	if (!player)
		return;
	// Only the display is refreshed here; the health values are read, not changed.
	player->SetHealthBar();
	bm.SetPlayerHealth(CombatMath::Text(player->health) + "/" + CombatMath::Text(player->maxHealth));
	if (AnimatorHook *body = player->FirstHook())
		body->PlayAnimation("get hit", HIT_BLEND);
	Shake(attacker);
}

// Shows an object and plays its particles from the start, also when it is still shown from the
// last time.
void ShowAndPlay(const Engine::Ref<Engine::GameObject> &object)
{
	Engine::GameObject *o = object.Get();
	if (!o)
		return;
	o->SetActive(true);
	for (Engine::ParticleSystem *particles : o->GetComponentsInChildren<Engine::ParticleSystem>())
		particles->Play();
}

void ResumeWiggle(ControllerHook &c)
{
	if (Wiggle *wiggle = c.wiggle.Get())
		wiggle->SetStop(false);
}

void Darken(ControllerHook &c, bool visible)
{
	if (DarkBG *dark = c.darkBG.Get())
		dark->DarknessSequence(visible);
}

// The Huntress's shot of a card played in place: the volley over every enemy, or an arrow from her
// bow aimed at the middle of the target.
void Shoot(ControllerHook &c, const AttackMotion::CardPlay &card, ControllerHook *target)
{
	// The card's animation name, not its target type, chooses between volley and arrow.
	if (card.onPlayAnim == "AOE Attack")
	{
		if (c.aoeProjectile.IsSet())
		{
			Engine::GameObject &volley = Engine::Instantiate(c.aoeProjectile, VOLLEY_START, Engine::Quaternion::Identity());
			Engine::Destroy(volley, CombatantEffects::ParticleDuration(volley));
		}
		return;
	}
	if (!c.characterProjectile.IsSet())
		return;
	// The arrow starts at the muzzle flash object, which stands for the bow, or at the first body
	// when there is none.
	const Engine::GameObject *bow = c.muzzleFlash.Get();
	const Engine::Vector3 from = bow ? bow->GetTransform().Position() : FirstBody(c)->Position();
	Engine::GameObject &arrow = Engine::Instantiate(c.characterProjectile, from, Engine::Quaternion::Identity());
	if (target)
	{
		RangeAttackDirection *direction = arrow.GetComponent<RangeAttackDirection>();
		if (!direction)
			direction = &arrow.AddComponent<RangeAttackDirection>();
		// Lifts the aim by half the collider's height above the target's position: a collider 3
		// units high gives an aim 1.5 higher. Without a collider the arrow goes to the position
		// itself.
		const float half = target->collider ? target->collider->bounds().height / 2 : 0;
		direction->SetAttackDirection(target->GetTransform().Position() + Engine::Vector3(0, half, 0));
	}
	Engine::Destroy(arrow, CombatantEffects::ParticleDuration(arrow));
}

// A hit effect placed on the player where enemy attacks land.
void HitOnPlayer(BattleManager &bm, Engine::Template ControllerHook::*effect, Engine::Vector3 ControllerHook::*at)
{
	// The two member pointers name fields of the player's controller, so both the effect and its
	// offset are read from the player who is hit, even for the final boss's attacks.
	ControllerHook *player = bm.playerController.Get();
	if (!player)
		return;
	Engine::Transform *parent = player->vfxParent ? player->vfxParent.Get() : FirstBody(*player);
	CombatantEffects::Spawn(player->*effect, parent, player->*at);
}

Engine::Routine LaunchMeleeAttack(Engine::Ref<ControllerHook> self, Engine::Ref<BattleManager> bm)
{
	// The routine runs beside the attacker's motion, so attacker or battle may vanish during this
	// wait; both are tested before use.
	co_await Engine::Wait(MELEE_HIT_SECONDS);
	if (!self || !bm)
		co_return;
	Shake(*self);
	HitOnPlayer(*bm, IsFinalBoss(*self) ? &ControllerHook::finalBossMeleeAttack : &ControllerHook::meleeEnemyHit,
	            &ControllerHook::meleeHitPos);
	if (ControllerHook *player = bm->playerController.Get())
		CombatantEffects::Spawn(player->damage, FirstBody(*player), Engine::Vector3());
}

// Timeline of a ranged enemy attack: the first range effect appears after 1 second, the second one
// with the player's reaction and hit effect after 1.5 seconds. A shorter range list only drops the
// effects it lacks; the reaction still comes.
Engine::Routine LaunchAttack(Engine::Ref<ControllerHook> self, Engine::Ref<BattleManager> bm)
{
	co_await Engine::Wait(RANGE_MUZZLE_SECONDS);
	if (!self || !bm)
		co_return;
	AnimatorHook *body = self->FirstHook();
	// A local position, because this effect is parented to the body. The projectile below has no
	// parent and needs the world position instead.
	const Engine::Vector3 exit = body && body->arrowExitPoint ? body->arrowExitPoint->LocalPosition() : Engine::Vector3();
	if (!self->range.empty())
		CombatantEffects::Spawn(self->range[0], FirstBody(*self), exit);
	co_await Engine::Wait(RANGE_FLIGHT_SECONDS);
	if (!self || !bm)
		co_return;
	if (self->range.size() > 1)
	{
		// Fetched again, since the body seen before the wait may be gone.
		body = self->FirstHook();
		const Engine::Vector3 from = body && body->arrowExitPoint ? body->arrowExitPoint->Position()
		                                                          : self->GetTransform().Position();
		if (Engine::GameObject *projectile = CombatantEffects::Spawn(self->range[1], nullptr, from))
			if (ControllerHook *player = bm->playerController.Get())
			{
				const Engine::Vector3 to = player->GetTransform().Position();
				// The projectile's rotation when its art points right: a player straight to the
				// left of the start gives 180 degrees, one straight above gives 90.
				const float angle = static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * DEGREES_PER_RADIAN);
				projectile->GetTransform().SetRotation(Engine::Quaternion::Euler(0, 0, angle));
			}
	}
	PlayerReaction(*self, *bm);
	HitOnPlayer(*bm, &ControllerHook::rangeEnemyHit, &ControllerHook::rangeHitPos);
}

Engine::Routine LaunchMagicAttack(Engine::Ref<ControllerHook> self, Engine::Ref<BattleManager> bm)
{
	// The hit effect and the player's reaction share this one delay; the final boss differs only
	// in which effect is placed.
	co_await Engine::Wait(MAGIC_HIT_SECONDS);
	if (!self || !bm)
		co_return;
	if (IsFinalBoss(*self))
		HitOnPlayer(*bm, &ControllerHook::finalBossmagicHit, &ControllerHook::magicHitPos);
	else
		HitOnPlayer(*bm, &ControllerHook::magicEnemyHit, &ControllerHook::magicHitPos);
	PlayerReaction(*self, *bm);
}

Engine::Routine LaunchBuffAttack(Engine::Ref<ControllerHook> self)
{
	co_await Engine::Wait(BUFF_SECONDS);
	if (!self)
		co_return;
	self->InstantiateVfx(self->buff);
	self->InstantiateVfx(self->waveBuff);
}

Engine::Routine LaunchShield(Engine::Ref<ControllerHook> self)
{
	co_await Engine::Wait(SHIELD_SECONDS);
	if (!self)
		co_return;
	// The shield sits on the body's centre marker if it has one, otherwise half the sprite's
	// height above the body's origin, otherwise at the default offset.
	AnimatorHook *body = self->FirstHook();
	Engine::Vector3 at;
	if (body && body->center)
		at = body->center->LocalPosition();
	else if (Engine::SpriteRenderer *r = BodyRenderer(*self))
		at = Engine::Vector3(0, r->Bounds().height / 2, 0);
	CombatantEffects::Spawn(self->shield, FirstBody(*self), at);
}

// Moves a body to a point, frame by frame at speed (1/speed seconds for the whole way). False when
// the body or its combatant is gone.
struct Approach
{
	Engine::Ref<ControllerHook> self;
	Engine::Ref<AnimatorHook> body;
	Engine::Vector3 start;
	Engine::Vector3 to;
	float t = 0;

	// One frame's step; true once the body arrived.
	bool Step(float speed)
	{
		// Progress is a fraction of the way, not a distance, so near and far targets take equally
		// long: speed 4 arrives in about 0.25 seconds. The clamp to 1 makes a long frame land
		// exactly on the goal. Time also counts when the body is gone, so the caller's loop still
		// ends; speed must be above zero for that.
		t += Engine::Time::deltaTime() * speed;
		if (AnimatorHook *b = body.Get())
			b->GetTransform().SetPosition(start + (to - start) * std::min(t, 1.0f));
		return t >= 1;
	}
};

} // namespace

// Copies what the motions need out of the card, so a coroutine holds no pointer to a card while it
// waits. A null card returns the defaults; known is set only past that check, and StaticAttack
// skips the player's whole attack without it.
AttackMotion::CardPlay AttackMotion::Of(const CardBase *card)
{
	CardPlay play;
	if (!card)
		return play;
	play.onPlayAnim = card->onPlayAnim;
	play.animBlendValue = card->animBlendValue;
	play.targetType = card->targetType;
	play.known = true;
	return play;
}

// Parameters are taken by value because the coroutine outlives the call that starts it. The bodies
// go one after another: each slides to dest and hits, and only when all have done so do they slide
// back.
Engine::Routine AttackMotion::AttackMove(Engine::Ref<ControllerHook> self, Engine::Vector3 dest, int layer,
                                         Engine::Ref<ControllerHook> targetController,
                                         Engine::Ref<BattleManager> bm, CardPlay card)
{
	ControllerHook *c = self.Get();
	if (!c)
		co_return;
	c->attackTarget = targetController;
	if (ControllerHook *target = targetController.Get())
		Engine::SetActive(target->targetIndicator, false);
	// Taken before anything moves; it is the one spot that all bodies return to below.
	if (AnimatorHook *first = c->FirstHook())
		c->initialPosition = first->GetTransform().Position();
	RaisedOrder raised;
	raised.Raise(*c, layer);
	co_await Engine::Wait(c->dashDelay);

	for (const Engine::Ref<AnimatorHook> &body : Bodies(*self))
	{
		if (!self)
			co_return;
		if (!body)
			continue;
		Approach approach{self, body, body->GetTransform().Position(), dest};
		while (!approach.Step(self->attackSpeed1))
		{
			// The combatant can be destroyed between frames, and the loop condition reads its
			// speed, so self is tested before the next step.
			co_await Engine::NextFrame();
			if (!self)
				co_return;
		}
		// The hit, on arrival.
		c = self.Get();
		BattleManager *battle = bm.Get();
		// The final boss has one attack state per phase, so phase 2 plays "ATACK PHASE 2". The
		// text is the state name handed to the animation, so its spelling matters. PlayVfx below
		// still gets the card's own name, which it matches against "attack" and "cast".
		const std::string state = IsFinalBoss(*c) && battle
		                              ? "ATACK PHASE " + CombatMath::Text(battle->finalBossPhase)
		                              : card.onPlayAnim;
		c->PlayAnimation(state, 0);
		HideLater(*c, c->characterDash, c->dashTimeout);
		PlayVfx(*c, card.onPlayAnim);
		if (battle)
			HitReaction::MakeAttack(*c, *battle, nullptr, nullptr, false);
		co_await Engine::Wait(c->postAttackDelay);
		if (!self)
			co_return;
		raised.Restore();
		Engine::SetActive(self->characterDash, false);
	}

	c = self.Get();
	Engine::SetActive(c->characterReturnDash, true);
	for (const Engine::Ref<AnimatorHook> &body : Bodies(*c))
	{
		if (!body)
			continue;
		// Starts from where the body stands now, so the way back is right wherever the attack left
		// it.
		Approach back{self, body, body->GetTransform().Position(), c->initialPosition};
		while (!back.Step(self->returnSpeed))
		{
			co_await Engine::NextFrame();
			if (!self)
				co_return;
		}
		c = self.Get();
	}
	if (!SecondCharacter())
		c->PlayAnimation("Idle", 0);
	c->attackDone = false;
	ResumeWiggle(*c);
	HideLater(*c, c->characterReturnDash, c->returnTimeout);
	// The player is the one this motion attacked, so reflected damage comes from there.
	if (BattleManager *battle = bm.Get())
		if (ControllerHook *player = battle->playerController.Get())
			HitReaction::TakeReflectedDamage(*c, *player, *battle);
}

// The bodies jump instead of sliding: they are set on target after a short wait and set back on
// initialPosition the same way. That position is read but not set here, so it must be right before
// the motion starts. A group attack skips the dash lines and leaves the hits to the battle.
Engine::Routine AttackMotion::PlayerAttackMove(Engine::Ref<ControllerHook> self, Engine::Vector3 dest,
                                               Engine::Vector3 target, int layer,
                                               Engine::Ref<ControllerHook> targetController,
                                               Engine::Ref<BattleManager> bm, CardPlay card)
{
	ControllerHook *c = self.Get();
	if (!c)
		co_return;
	// Read once, so the whole motion keeps to one kind; the flag on the combatant is cleared at
	// the end for the next attack.
	const bool group = c->groupAttack;
	// dest serves only for this comparison; the body is placed on target. When the two are equal
	// there is no dash animation and no dash delay.
	const bool moves = dest.x != target.x || dest.y != target.y || dest.z != target.z;
	c->attackTarget = targetController;
	if (ControllerHook *t = targetController.Get())
		Engine::SetActive(t->targetIndicator, false);
	if (!group)
		if (EffectsHandler *effects = c->effectsHandler.Get())
			effects->SetFrontLines(target, c->initialPosition);
	RaisedOrder raised;
	raised.Raise(*c, layer);
	if (!group && moves)
	{
		c->PlayAnimation("Front Dash", card.animBlendValue);
		if (c->characterDash)
			if (EffectsHandler *effects = c->effectsHandler.Get())
				effects->EnableFrontEffect();
	}
	co_await Engine::Wait(moves ? c->dashDelay : 0.0f);

	for (const Engine::Ref<AnimatorHook> &body : Bodies(*self))
	{
		if (!group)
			if (EffectsHandler *effects = self->effectsHandler.Get())
				effects->SetReturnLines(self->initialPosition, target);
		co_await Engine::Wait(PLAYER_JUMP_SECONDS);
		if (!self)
			co_return;
		if (!body)
			continue;
		c = self.Get();
		body->GetTransform().SetPosition(target);
		c->PlayAnimation(card.onPlayAnim, 0);
		if (!group)
			HideLater(*c, c->characterDash, c->dashTimeout);
		else
		{
			Engine::Debug::Log("GroupAttack --------");
			co_await Engine::Wait(c->attackGroupDelay);
			if (!self)
				co_return;
			c = self.Get();
		}
		// The hit runs as its own routine, so its delay overlaps the wait after the attack below
		// instead of adding to it. Other animation names start no hit here.
		if (!group && card.onPlayAnim == "attack")
			c->StartRoutine(HitReaction::MakeAttackWithDelay(*c, PLAYER_HIT_DELAY, bm));
		if (card.targetType == TargetType::group_enemy)
			CombatantEffects::Spawn(c->aoe, FirstBody(*c), Engine::Vector3());
		if (group)
		{
			if (BattleManager *battle = bm.Get())
				battle->GroupAttack();
			co_await Engine::Wait(GROUP_ATTACK_PAUSE);
			if (!self)
				co_return;
			// Used at the end of this motion, where it delays the reflected damage.
			self->reflectDelay = GROUP_REFLECT_DELAY;
		}
		else
		{
			co_await Engine::Wait(c->postAttackDelay);
			if (!self)
				co_return;
		}
		raised.Restore();
		Engine::SetActive(self->characterDash, false);
	}

	c = self.Get();
	if (!group && c->characterReturnDash)
		if (EffectsHandler *effects = c->effectsHandler.Get())
			effects->EnableReturnEffect();
	for (const Engine::Ref<AnimatorHook> &body : Bodies(*c))
	{
		co_await Engine::Wait(PLAYER_JUMP_SECONDS);
		if (!self)
			co_return;
		c = self.Get();
		if (!body)
			continue;
		body->GetTransform().SetPosition(c->initialPosition);
		if (!SecondCharacter() && !group)
			c->PlayAnimation("Idle", 0);
		c->attackDone = false;
	}
	c = self.Get();
	ResumeWiggle(*c);
	if (!group)
		HideLater(*c, c->characterReturnDash, c->returnTimeout);
	c->groupAttack = false;
	// Reflected damage needs a target that still exists, since that target is passed on as the one
	// it comes from.
	if (c->reflectLastDamage > 0 && targetController)
		c->StartRoutine(HitReaction::HitCharacterWithDelay(*c, c->reflectDelay, bm, targetController));
}

// Attacks without moving the body. Enemies play their effects and hit; the player also gets the
// darkened field, aiming and a shot or an effect on the body. Both end with reflected damage.
Engine::Routine AttackMotion::StaticAttack(Engine::Ref<ControllerHook> self, Engine::Ref<ControllerHook> targetController,
                                           Engine::Ref<BattleManager> bm, CardPlay card)
{
	if (!self)
		co_return;
	self->attackTarget = targetController;
	co_await Engine::Wait(STATIC_HIT_SECONDS);
	// Fetched only after the wait; with the attacker or the battle gone, no hit is made.
	ControllerHook *c = self.Get();
	BattleManager *battle = bm.Get();
	if (!c || !battle)
		co_return;
	if (!c->isPlayer)
	{
		PlayVfx(*c, card.onPlayAnim);
		HitReaction::MakeAttack(*c, *battle, nullptr, nullptr, false);
	}
	else if (card.known)
	{
		// The field darkens for the attack (the sense of the two darkness calls as the dash
		// attack's: false brings the darkness, true takes it away).
		Darken(*c, false);
		if (SecondCharacter())
			Shoot(*c, card, targetController.Get());
		// The effect on the attacker and the animation; the Huntress shoots in place of both.
		const Engine::Template *effect = card.targetType == TargetType::self
		                                     ? &c->buff
		                                     : (card.targetType == TargetType::group_enemy ? &c->aoe : nullptr);
		// Only the animation is renamed: PlayVfx further down still receives the card's own name.
		std::string animation = card.onPlayAnim;
		if (animation == "attack" && !SecondCharacter())
			animation = "attack 2";
		if (c->leftArm && card.targetType != TargetType::group_enemy && targetController &&
		    card.onPlayAnim != "AOE Attack")
			Aim(*c, targetController->GetTransform().Position(), "singleTarget");
		if (SecondCharacter())
		{
			if (card.targetType == TargetType::group_enemy)
			{
				if (c->aoe.IsSet())
				{
					Engine::GameObject &area = Engine::Instantiate(c->aoe, FirstBody(*c));
					Engine::Destroy(area, AOE_SECONDS);
				}
			}
			else if (c->muzzleFlash)
			{
				ShowAndPlay(c->muzzleFlash);
				HideLater(*c, c->muzzleFlash, MUZZLE_SECONDS);
			}
			// Cleared so that the shared spawn below does not add a buff or area effect to what
			// was just shown.
			effect = nullptr;
		}
		if (!animation.empty())
			c->PlayAnimation(animation, 0);
		if (effect)
			CombatantEffects::Spawn(*effect, FirstBody(*c), Engine::Vector3());
		if (!card.onPlayAnim.empty())
			PlayVfx(*c, card.onPlayAnim);
		HitReaction::MakeAttack(*c, *battle, nullptr, nullptr, false);
		// These cards can hit enemies other than the target, so each enemy's bar and health are
		// checked. Walking backwards and testing the index again allows for a list that shrinks
		// during HealthCheck: if three enemies become one at index 2, index 1 is skipped and index
		// 0 is still checked.
		if (card.targetType == TargetType::ran_enemy || card.targetType == TargetType::group_enemy)
			for (int i = static_cast<int>(battle->enemyControllers.size()) - 1; i >= 0; --i)
			{
				if (i >= static_cast<int>(battle->enemyControllers.size()))
					continue;
				if (ControllerHook *enemy = battle->enemyControllers[static_cast<std::size_t>(i)].Get())
				{
					enemy->SetHealthBar();
					enemy->HealthCheck(*battle);
				}
			}
	}
	// Damage reflected at the attacker comes back from the one it hit.
	if (ControllerHook *hitter = c->isPlayer ? targetController.Get() : battle->playerController.Get())
		HitReaction::TakeReflectedDamage(*c, *hitter, *battle);
	if (c->isPlayer)
	{
		co_await Engine::Wait(DARKNESS_SECONDS);
		// Lifts the darkness only for a known card, the same condition under which it was brought
		// on.
		if (ControllerHook *still = self.Get(); still && card.known)
			Darken(*still, true);
	}
}

// Chooses effects by who attacks and by animation name. For an enemy's "attack" the character's
// attack type selects the routine; for the player "attack" adds nothing here, as only "cast" and
// "shield" are handled.
void AttackMotion::PlayVfx(ControllerHook &self, const std::string &onPlayAnim)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!self.isPlayer)
	{
		if (onPlayAnim == "attack" && self.character)
			switch (self.character->attackType)
			{
			case AttackType::magicRange:
				if (!self.sorcery.empty())
					self.InstantiateVfx(self.sorcery[0]);
				if (bm)
					self.StartRoutine(LaunchMagicAttack(self, *bm));
				break;
			case AttackType::damageRange:
				if (bm)
					self.StartRoutine(LaunchAttack(self, *bm));
				break;
			case AttackType::melee:
				if (bm)
					self.StartRoutine(LaunchMeleeAttack(self, *bm));
				break;
			case AttackType::mixedDamage:
				break;
			}
		else if (onPlayAnim == "cast")
			self.StartRoutine(self.castType == "shield" ? LaunchShield(self) : LaunchBuffAttack(self));
		return;
	}
	if (onPlayAnim == "cast")
	{
		// The player's buff appears at once, while an enemy's waits in LaunchBuffAttack and comes
		// with a wave effect.
		if (self.castType == "shield")
			self.StartRoutine(LaunchShield(self));
		else
			self.InstantiateVfx(self.buff);
	}
	else if (onPlayAnim == "shield")
		self.StartRoutine(LaunchShield(self));
}

void AttackMotion::Aim(ControllerHook &self, Engine::Vector3 targetPosition, const std::string &attackType)
{
	Engine::SetActive(self.skeletonRig, true);
	auto turn = [&](Engine::Transform *arm)
	{
		if (!arm)
			return;
		const Engine::Vector3 p = arm->Position();
		// Worked out per arm from its own position, so two arms aim at the same point with
		// different angles. A target 3 right and 3 up of the arm gives 45 degrees.
		const float angle =
		    static_cast<float>(std::atan2(targetPosition.y - p.y, targetPosition.x - p.x) * DEGREES_PER_RADIAN);
		arm->SetRotation(Engine::Quaternion::Euler(0, 0, angle));
	};
	turn(self.rightArm.Get());
	// "singleTarget", which StaticAttack passes, turns the right arm alone; other values turn
	// both.
	if (attackType != "singleTarget")
		turn(self.leftArm.Get());
}

} // namespace Rivo
