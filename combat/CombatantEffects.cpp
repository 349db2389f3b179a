/*
 * Places copies of effects and floating numbers on a combatant and animates the shader parameters
 * of its body over time. Spawn, InstantiateVfx and ShowHealNumber finish in one call and schedule
 * the removal of what they create, unless the caller asks to keep it. The routines suspend between
 * steps, and since the combatant may be gone when they resume, they look it up again through its
 * Ref before touching it. Flash and death dissolve write through SetBodyFloat, while Recreate
 * writes to mesh alone.
 */
#include "combat/CombatantEffects.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Quaternion.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"
#include "shell/FloatingDamageNumbers.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *DISSOLVE = "_Dissolve";
constexpr const char *INTENSITY = "_Intensity";
// Starting from 0, the flash takes about ten steps up, the hold, and about ten steps down: roughly
// a quarter of a second when frames are short enough to honour the waits.
constexpr float FLASH_STEP = 0.1f;
constexpr float FLASH_STEP_SECONDS = 0.01f;
constexpr float FLASH_HOLD_SECONDS = 0.05f;
constexpr float DISSOLVE_DEATH_EFFECT = 0.5f;
// An effect without particles of its own is removed after this long.
constexpr float EFFECT_SECONDS = 1;

// The shadow follows the dissolve only, so it fades with the body but does not light up with the
// flash. The string_view makes the comparison one of text; two const char pointers would compare
// addresses.
void SetBodyFloat(ControllerHook &c, const char *name, float value)
{
	if (Engine::SpriteRenderer *body = BodyRenderer(c))
		body->material().SetFloat(name, value);
	if (Engine::SpriteRenderer *shadow = c.shadowMat.Get(); shadow && name == std::string_view(DISSOLVE))
		shadow->material().SetFloat(name, value);
}

void Hide(const Engine::Ref<Engine::GameObject> &object)
{
	if (Engine::GameObject *o = object.Get())
		o->SetActive(false);
}

// Tries the given parent, then the first body, then the combatant itself, so a number has a parent
// even before a model exists.
Engine::Transform *NumberParent(ControllerHook &c, const Engine::Ref<Engine::Transform> &parent)
{
	if (Engine::Transform *p = parent.Get())
		return p;
	if (AnimatorHook *body = c.FirstHook())
		return &body->GetTransform();
	return &c.GetTransform();
}

} // namespace

Engine::GameObject *CombatantEffects::Spawn(const Engine::Template &effect, Engine::Transform *parent,
                                            Engine::Vector3 localPosition)
{
	if (!effect.IsSet())
		return nullptr;
	Engine::GameObject &copy = Engine::Instantiate(effect, parent);
	copy.GetTransform().SetLocalPosition(localPosition);
	// The removal is already scheduled when the pointer is returned, so a caller may adjust the
	// copy but must not keep the pointer beyond the effect's duration.
	Engine::Destroy(copy, ParticleDuration(copy));
	return &copy;
}

float CombatantEffects::ParticleDuration(const Engine::GameObject &copy)
{
	const Engine::ParticleSystem *particles = copy.GetComponentInChildren<Engine::ParticleSystem>();
	return particles ? particles->duration : EFFECT_SECONDS;
}

Engine::GameObject *CombatantEffects::InstantiateVfx(ControllerHook &self, const Engine::Template &vfx,
                                                     bool centerTheVfx, bool dontChangePosition, bool dontDestroy)
{
	if (!vfx.IsSet())
		return nullptr;
	AnimatorHook *body = self.FirstHook();
	Engine::Transform *parent = body ? &body->GetTransform() : &self.GetTransform();
	Engine::GameObject &copy =
	    Engine::Instantiate(vfx, Engine::Vector3(), Engine::Quaternion::Identity(), parent);
	Engine::Transform &t = copy.GetTransform();
	Engine::SpriteRenderer *renderer = BodyRenderer(self);
	// A body's own center anchor wins over centerTheVfx. Without one, centering uses half the
	// height of the picture: bounds 3 high put the copy at y = 1.5. Otherwise it sits at the
	// parent's origin.
	if (body && body->center)
		t.SetLocalPosition(body->center->LocalPosition());
	else if (centerTheVfx && renderer)
		t.SetLocalPosition(Engine::Vector3(0, renderer->Bounds().height / 2, 0));
	else
		t.SetLocalPosition(Engine::Vector3());
	// This replaces the placement chosen above: the copy moves under the renderer and to its
	// origin, even when the body has a center anchor.
	if (dontChangePosition && renderer)
	{
		t.SetParent(&renderer->GetTransform(), false);
		t.SetLocalPosition(Engine::Vector3());
	}
	if (!dontDestroy)
	{
		Engine::Destroy(copy, ParticleDuration(copy));
		return &copy;
	}
	// Kept effects of a status are found again by their names when the status ends.
	if (copy.name.find("Poison") != std::string::npos)
		self.actualPoisonVfx = copy;
	else if (copy.name.find("Bleeding") != std::string::npos)
		self.actualBleedingVfx = copy;
	return &copy;
}

Engine::Routine CombatantEffects::ShowFloatingNumber(Engine::Ref<ControllerHook> self, int v, bool itsCritic)
{
	co_await Engine::Wait(NUMBER_DELAY);
	// A full second has passed since the caller tested the template, so both the combatant and the
	// template are tested again.
	ControllerHook *c = self.Get();
	if (!c || !c->dmgNumberTemplate.IsSet())
		co_return;
	Engine::GameObject &copy = Engine::Instantiate(c->dmgNumberTemplate, NumberParent(*c, c->dmgNumberParent));
	// SetText takes the last side and returns the one to remember; it is stored in the combatant
	// because this copy is soon destroyed.
	if (FloatingDamageNumbers *number = copy.GetComponentInChildren<FloatingDamageNumbers>())
		c->lastSide = number->SetText(v, c->lastSide, itsCritic);
	Engine::Destroy(copy, NUMBER_SECONDS);
}

Engine::Routine CombatantEffects::ShowShieldFloatingNumber(Engine::Ref<ControllerHook> self, int v)
{
	co_await Engine::Wait(NUMBER_DELAY);
	ControllerHook *c = self.Get();
	if (!c || !c->dmgShieldNumberTemplate.IsSet())
		co_return;
	Engine::GameObject &copy =
	    Engine::Instantiate(c->dmgShieldNumberTemplate, NumberParent(*c, c->dmgShieldNumberParent));
	if (FloatingDamageNumbers *number = copy.GetComponentInChildren<FloatingDamageNumbers>())
		number->SetShieldText(v);
	Engine::Destroy(copy, NUMBER_SECONDS);
}

void CombatantEffects::ShowHealNumber(ControllerHook &self, int v)
{
	if (!self.dmgNumberTemplate.IsSet())
		return;
	// Heal numbers share the damage template. The empty Ref makes NumberParent skip the damage
	// anchor and fall back to the body.
	Engine::GameObject &copy = Engine::Instantiate(self.dmgNumberTemplate, NumberParent(self, {}));
	if (FloatingDamageNumbers *number = copy.GetComponentInChildren<FloatingDamageNumbers>())
		number->SetHealthText(v);
	Engine::Destroy(copy, HEAL_NUMBER_SECONDS);
}

Engine::Routine CombatantEffects::SetIntensity(Engine::Ref<ControllerHook> self)
{
	if (!self || !self->mesh)
		co_return;
	// The written value stays within 0..1; the steps follow the rise and fall of the flash.
	float value = self->mesh->material().GetFloat(INTENSITY);
	// The flash starts from the brightness the material has now, so one begun during another does
	// not jump back to 0. The loop runs on the unclamped value: from 0.95 one step gives 1.05, 1
	// is written, and the fall starts from 1.05.
	while (value < 1)
	{
		value += FLASH_STEP;
		SetBodyFloat(*self, INTENSITY, std::min(value, 1.0f));
		co_await Engine::Wait(FLASH_STEP_SECONDS);
		if (!self || !self->mesh)
			co_return;
	}
	co_await Engine::Wait(FLASH_HOLD_SECONDS);
	while (self && self->mesh && value > 0)
	{
		value -= FLASH_STEP;
		SetBodyFloat(*self, INTENSITY, std::max(value, 0.0f));
		co_await Engine::Wait(FLASH_STEP_SECONDS);
	}
}

Engine::Routine CombatantEffects::SetDissolve(Engine::Ref<ControllerHook> self, Engine::Ref<BattleManager> bm)
{
	ControllerHook *c = self.Get();
	if (!c)
		co_return;
	Hide(c->fogMat);
	Hide(c->activeLifeBar);
	float dissolve = 1;
	SetBodyFloat(*c, DISSOLVE, dissolve);
	bool deathShown = false;
	// Falls from 1 by 0.01 a frame, so about a hundred frames, and its duration depends on the
	// frame rate. The last step goes below 0, where the max keeps the written value at 0.
	while (dissolve >= 0)
	{
		dissolve -= DISSOLVE_STEP;
		SetBodyFloat(*c, DISSOLVE, std::max(dissolve, 0.0f));
		// The value stays under 0.5 for the rest of the loop; the flag limits the death effect to
		// one copy.
		if (!deathShown && dissolve < DISSOLVE_DEATH_EFFECT)
		{
			deathShown = true;
			AnimatorHook *body = c->FirstHook();
			Spawn(c->death, body ? &body->GetTransform() : &c->GetTransform(), Engine::Vector3());
		}
		co_await Engine::NextFrame();
		c = self.Get();
		if (!c)
			co_return;
	}
	co_await Engine::Wait(DISSOLVE_END_WAIT);
	c = self.Get();
	if (!c)
		co_return;
	// The player's object stays active because it carries the ActivateHell routine. An enemy has
	// its routines stopped and its object switched off.
	if (c->isPlayer)
	{
		if (BattleManager *battle = bm.Get())
			c->StartRoutine(battle->ActivateHell());
		co_return;
	}
	c->StopAllRoutines();
	c->GetGameObject().SetActive(false);
}

Engine::Routine CombatantEffects::Recreate(Engine::Ref<ControllerHook> self)
{
	ControllerHook *c = self.Get();
	if (!c)
		co_return;
	// The body's appear effect.
	if (AnimatorHook *body = c->FirstHook())
	{
		Engine::Transform &t = body->GetTransform();
		// The appear effect is the second child of the body's third child. Both counts are tested
		// first, so a model built differently just goes without it.
		if (t.ChildCount() > 2 && t.GetChild(2)->ChildCount() > 1)
			t.GetChild(2)->GetChild(1)->GetGameObject().SetActive(true);
	}
	if (!c->mesh)
		co_return;
	// 0 is where SetDissolve ends, so the body starts fully dissolved and climbs the opposite way.
	float dissolve = 0;
	c->mesh->material().SetFloat(DISSOLVE, dissolve);
	while (dissolve < 1)
	{
		co_await Engine::Wait(RECREATE_SECONDS);
		if (!self || !self->mesh)
			co_return;
		dissolve += RECREATE_STEP;
		self->mesh->material().SetFloat(DISSOLVE, std::min(dissolve, 1.0f));
	}
}

} // namespace Rivo
