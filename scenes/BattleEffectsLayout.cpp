/*
 * Sets up the battle's camera rig and effect objects and hands them to the battle, the HUD and the
 * two characters. BuildCamera comes first, because Build finds the sway, punch and shake by
 * walking up from the camera it returns. Build makes the scene-wide darkness and rage lighting,
 * dresses both characters through DressCharacter, and adds the dash effects only when the Accursed
 * is played. BuildRefundFlight is separate and needs just the battle, the HUD, a canvas and the
 * points object. Looks that exist once are built hidden or transparent here, while the other
 * effects are passed on as templates.
 */
#include "scenes/BattleEffectsLayout.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/ControllerHook.h"
#include "combat/DarkBG.h"
#include "combat/EffectsHandler.h"
#include "combat/RageModeVolume.h"
#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/PostProcessVolume.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "scenes/PresentationTemplates.h"
#include "run/SessionManager.h"
#include "scenes/SceneParts.h"
#include "shell/AnimatorHook.h"
#include "shell/ShakeObject.h"
#include "shell/UIManager.h"
#include "shell/UIParticleMovement.h"
#include "shell/Wiggle.h"

namespace Rivo
{

namespace
{

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using SceneParts::SpriteAt;

constexpr Vector3 CAMERA_POSITION{0, 0, -10};
constexpr float CAMERA_SIZE = 8;
// The idle sway is still: a drifting camera redraws and presents every frame of a battle that
// waits for the player (well over a core with software drawing, against a few percent when
// still). The rig keeps the sway so the motions, panels and deck views can start and stop it.
constexpr float SWAY_X = 0.0f;
constexpr float SWAY_Y = 0.0f;
constexpr float SWAY_SPEED = 0.25f;
// The hit punch: a kick of the view that settles within a pass.
constexpr float PUNCH_SPEED = 8;
constexpr int PUNCH_PASSES = 1;
constexpr float SHAKE_MAGNITUDE = 0.12f;
// The darkness covers the whole field with room for the sway and the shake.
constexpr Vector3 DARKNESS_SCALE{12.5f, 7.4f, 1};
constexpr int DARKNESS_ORDER = 0;
constexpr int LINE_ORDER = 31;
// The rage lighting fades in over a second.
constexpr float RAGE_SECONDS = 1;
constexpr int AFTERIMAGES = 3;
constexpr float AFTERIMAGE_SPACING = 1.4f;
constexpr float DASH_LINES_SECONDS = 0.35f;
// The refunded points cross the HUD in well under a second.
constexpr float REFUND_FLIGHT_SECONDS = 0.6f;
constexpr const char *REFUND_FLIGHT_EFFECT = "VFX/UI/Action Point Flight";
// Effect anchors on a character's model (its picture is centred on the model).
constexpr Vector3 TEXT_ANCHOR{0, 1.4f, 0};
constexpr Vector3 BOW{1.1f, 0.3f, 0};
constexpr Vector3 MELEE_HIT{0.4f, 0.2f, 0};
constexpr Vector3 RANGE_HIT{0.2f, 0.6f, 0};
constexpr Vector3 MAGIC_HIT{0, 0.3f, 0};

// A damped swing that starts and ends at zero, so the view comes back to rest. Kick(0.14) goes to
// 0.14 at 18% of the pass, to -0.084 at 42%, to 0.035 at 70%, then to 0. A negative size mirrors
// the swing.
Engine::AnimationCurve Kick(float size)
{
	return Engine::AnimationCurve({{0, 0}, {0.18f, size}, {0.42f, -size * 0.6f}, {0.7f, size * 0.25f}, {1, 0}});
}

// Makes one line of the dash streak without points; only widths and colours differ between the
// lines. They are in local space, so their points equal world points only while the parents stay
// unmoved at the origin.
Engine::LineRenderer &DashLine(GameObject &parent, const char *name, float start, float end, Color from, Color to)
{
	GameObject &object = GameObject::Create(name, parent);
	Engine::LineRenderer &line = object.AddComponent<Engine::LineRenderer>(
	    [&](Engine::LineRenderer &l)
	    {
		    l.useWorldSpace = false;
		    l.startWidth = start;
		    l.endWidth = end;
		    l.startColor = from;
		    l.endColor = to;
		    l.sortingOrder = LINE_ORDER;
	    });
	Engine::Material &look = line.material();
	look.shader = "Sprites/Additive";
	look.SetTexture("_MainTex", "Sprites/Effects/Band");
	return line;
}

// The transform that effects hang from: the object with the AnimatorHook, or the controller's own
// when there is none, so that callers get a parent in either case.
Engine::Transform &Model(ControllerHook &c)
{
	AnimatorHook *body = c.GetGameObject().GetComponentInChildren<AnimatorHook>();
	return body ? body->GetTransform() : c.GetTransform();
}

// Makes an empty child as a named place on its parent. The position is local, so the anchor
// follows the parent when it moves.
Engine::Transform &Anchor(Engine::Transform &parent, const char *name, Vector3 at)
{
	GameObject &anchor = GameObject::Create(name, parent.GetGameObject());
	anchor.GetTransform().SetLocalPosition(at);
	return anchor.GetTransform();
}

// The dash effects of the player's jump, at the world's origin so its lines take world points.
EffectsHandler &BuildDashEffects(ControllerHook &accursed, DarkBG &darkness)
{
	GameObject &root = GameObject::Create("Dash Effects");
	GameObject &lines = GameObject::Create("Dash Lines", root);
	Engine::LineRenderer &glow =
	    DashLine(lines, "Glow", 0.9f, 0.35f, Color(0.91f, 0.25f, 0.18f, 0.55f), Color(0.43f, 0.06f, 0.07f, 0.2f));
	Engine::LineRenderer &core =
	    DashLine(lines, "Core", 0.22f, 0.08f, Color(1, 0.9f, 0.85f, 1), Color(1, 0.42f, 0.29f, 0.6f));
	lines.SetActive(false);

	// The two dash effects hang from the model and travel with the player. The two bursts hang
	// from the unmoved root, so the jump does not drag them along.
	Engine::Transform &model = Model(accursed);
	GameObject *front = PresentationTemplates::HiddenEffect("VFX/Player/Front Dash", model, "Front Dash");
	GameObject *back = PresentationTemplates::HiddenEffect("VFX/Player/Return Dash", model, "Return Dash");
	GameObject *arrival = PresentationTemplates::HiddenEffect("VFX/Player/Teleport Burst", root.GetTransform(), "Arrival");
	GameObject *homecoming =
	    PresentationTemplates::HiddenEffect("VFX/Player/Teleport Burst", root.GetTransform(), "Homecoming");

	// The afterimages left on the way back: ghosts of the player's picture.
	GameObject &framesBack = GameObject::Create("Afterimages", root);
	GameObject &frames = GameObject::Create("Frames", framesBack);
	const Engine::SpriteRenderer *picture = BodyRenderer(accursed);
	// An effect that cannot be made is skipped, so there may be fewer than three frames under the
	// parent.
	for (int k = 0; k < AFTERIMAGES; ++k)
		if (GameObject *frame = PresentationTemplates::HiddenEffect("VFX/Player/Afterimage", frames.GetTransform(),
		                                                             "Frame"))
		{
			frame->SetActive(true);
			for (Engine::ParticleSystem *ghost : frame->GetComponentsInChildren<Engine::ParticleSystem>())
			{
				ghost->playOnAwake = false;
				// Each ghost takes the texture the player shows at build time. Without a body
				// renderer or sprite it keeps the texture of the effect itself.
				if (picture && picture->sprite)
					ghost->material().SetTexture("_MainTex", picture->sprite->TexturePath());
			}
		}

	EffectsHandler &handler = root.AddComponent<EffectsHandler>(
	    [&](EffectsHandler &h)
	    {
		    h.returnLineRenderers = {glow, core};
		    h.returnLinesStatic = lines;
		    // HiddenEffect can give null, and a null must not be dereferenced; the matching field
		    // is then left unset.
		    if (front)
			    h.frontalDash = *front;
		    if (back)
			    h.returnDash = *back;
		    // Mind the numbering: the burst on arrival is teleportExplosion2, and the one on
		    // coming home is teleportExplosion.
		    if (arrival)
			    h.teleportExplosion2 = *arrival;
		    if (homecoming)
			    h.teleportExplosion = *homecoming;
		    h.framesBack = framesBack;
		    h.framesOffset = AFTERIMAGE_SPACING;
		    h.returnDisableTime = DASH_LINES_SECONDS;
		    h.darkBG = darkness;
	    });
	// The controller is given the same two dash objects as the handler, not a second pair.
	if (front)
		accursed.characterDash = *front;
	if (back)
		accursed.characterReturnDash = *back;
	return handler;
}

} // namespace

// Nests three objects, rig, punch and camera, with one motion component on each. As each has a
// transform of its own, sway, punch and shake can add up without overwriting one another.
GameObject &BattleEffectsLayout::BuildCamera()
{
	GameObject &rig = GameObject::Create("Camera Rig");
	// Only the rig carries the camera's position; the punch and the camera below it keep their
	// local zero.
	rig.GetTransform().SetPosition(CAMERA_POSITION);
	rig.AddComponent<Wiggle>(
	    [](Wiggle &w)
	    {
		    w.SetSway(SWAY_X, SWAY_Y);
		    w.speed = SWAY_SPEED;
	    });
	GameObject &punch = GameObject::Create("Camera Punch", rig);
	punch.AddComponent<ShakeObject>(
	    [](ShakeObject &s)
	    {
		    s.speed = PUNCH_SPEED;
		    s.iterations = PUNCH_PASSES;
		    s.usePosition = true;
		    // The view is thrown along positive x and, a little less, along negative y at the same
		    // moment, which makes one diagonal kick.
		    s.axes.push_back({1, Kick(0.14f), ShakeAxis::myAxis::x});
		    s.axes.push_back({1, Kick(-0.09f), ShakeAxis::myAxis::y});
	    });
	GameObject &camera = GameObject::Create("Main Camera", punch);
	camera.tag = "MainCamera";
	camera.AddComponent<Engine::Camera>(
	    [](Engine::Camera &c)
	    {
		    c.orthographicSize = CAMERA_SIZE;
		    c.backgroundColor = *Color::Parse("#0D0708");
	    });
	camera.AddComponent<CameraShake>([](CameraShake &s) { s.shakeMagnitude = SHAKE_MAGNITUDE; });
	return camera;
}

// Hands the scene-wide effects to the battle and the characters. The darkness is made first
// because the dash effects and both characters receive it. The camera must sit in BuildCamera's
// nesting; a motion that is not found there is skipped and its fields stay unset.
void BattleEffectsLayout::Build(BattleManager &bm, ControllerHook &accursed, ControllerHook &huntress,
                                GameObject &camera)
{
	// The darkness behind an attack, between the backdrop and the combatants (the hand stays
	// bright over it).
	GameObject &darknessObject = GameObject::Create("Darkness");
	darknessObject.GetTransform().SetLocalScale(DARKNESS_SCALE);
	Engine::SpriteRenderer &darknessSprite = darknessObject.AddComponent<Engine::SpriteRenderer>(
	    [](Engine::SpriteRenderer &r)
	    {
		    r.sprite = SpriteAt("Sprites/Effects/Vignette");
		    // Alpha 0 keeps the vignette invisible at the start, although its object is active;
		    // DarkBG receives the renderer to work on.
		    r.color = Color(1, 1, 1, 0);
		    r.sortingOrder = DARKNESS_ORDER;
	    });
	DarkBG &darkness = darknessObject.AddComponent<DarkBG>([&](DarkBG &d) { d.darknessBG = darknessSprite; });

	// The rage lighting of a player revived by "Oni Doll", shown while it lasts.
	GameObject &rage = GameObject::Create("Enrage Volume");
	Engine::PostProcessVolume &volume = rage.AddComponent<Engine::PostProcessVolume>(
	    [](Engine::PostProcessVolume &v)
	    {
		    v.profile = "rage";
		    // The volume starts without weight and, below, inactive, so the rage profile does not
		    // touch the picture until both change.
		    v.weight = 0;
		    v.priority = 10;
	    });
	rage.AddComponent<RageModeVolume>(
	    [&](RageModeVolume &r)
	    {
		    r._volume = volume;
		    r.effectTime = RAGE_SECONDS;
	    });
	rage.SetActive(false);
	bm.enrageVolume = rage;

	// Only the Accursed jumps to its target; the run's character is the one the battle shows.
	const bool huntressPlays = SessionManager::singleton().selectedCharacter == 2;
	// Both characters are dressed whichever is played. With selectedCharacter 2 the Huntress gets
	// plays = true and the Accursed false; any other value makes the Accursed the one who plays.
	DressCharacter(accursed, false, !huntressPlays);
	DressCharacter(huntress, true, huntressPlays);
	// In a Huntress run no dash effects are built, and this function leaves the Accursed's
	// effectsHandler as it was.
	if (!huntressPlays)
		accursed.effectsHandler = BuildDashEffects(accursed, darkness);
	GameObject *cameraObject = &camera;
	CameraShake *shake = cameraObject ? cameraObject->GetComponent<CameraShake>() : nullptr;
	// The punch is looked for on the camera's direct parent only, while the sway below is searched
	// for further up. An object put between punch and camera would break this lookup but not that
	// one.
	ShakeObject *punch =
	    cameraObject && cameraObject->GetTransform().Parent()
	        ? cameraObject->GetTransform().Parent()->GetGameObject().GetComponent<ShakeObject>()
	        : nullptr;
	Wiggle *sway = cameraObject ? cameraObject->GetComponentInParent<Wiggle>() : nullptr;
	if (sway)
		bm.wiggle = *sway;
	// Both characters share the one camera rig and the one darkness, whichever of them plays.
	for (ControllerHook *c : {&accursed, &huntress})
	{
		if (shake)
			c->cameraShake = *shake;
		if (punch)
			c->shakeObject = *punch;
		if (sway)
			c->wiggle = *sway;
		c->darkBG = darkness;
	}

	// What statuses look like on a combatant.
	bm.poisonVfx = PresentationTemplates::At("VFX/Player/Poison");
	bm.bleedingVfx = PresentationTemplates::At("VFX/Player/Bleeding");
	bm.dodgeEffectVfx = PresentationTemplates::At("VFX/Player/Dodge");
}

// Builds the flight object and gives the battle and the HUD its two ends: the object to launch and
// the transform it is to reach.
void BattleEffectsLayout::BuildRefundFlight(BattleManager &bm, UIManager &hud, GameObject &canvas,
                                            GameObject &actionPoints)
{
	hud.pointsTransform = actionPoints.GetTransform();
	GameObject &flight = GameObject::Create("Return AP Vfx", canvas);
	// Anchors and pivot are centred and the size is zero, so the object is a point and its
	// position is where the effect appears.
	flight.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
	// If the effect is not registered the flight stays empty, but it is still built and handed
	// over, so returnApVfx is set either way.
	if (const Engine::Template *effect = Engine::Resources::Load<Engine::Template>(REFUND_FLIGHT_EFFECT))
		Engine::Instantiate(*effect, &flight.GetTransform());
	flight.AddComponent<UIParticleMovement>([](UIParticleMovement &m) { m.moveDuration = REFUND_FLIGHT_SECONDS; });
	flight.SetActive(false);
	bm.returnApVfx = flight;
}

// Gives one character its anchors and effects. huntress picks the set of attack effects, while
// plays decides whether the effects that live on the model are made at all. The shared part comes
// first, and the Accursed's branch returns before the Huntress's shots.
void BattleEffectsLayout::DressCharacter(ControllerHook &c, bool huntress, bool plays)
{
	Engine::Transform &model = Model(c);
	// Model may have fallen back to the controller's transform, which need not have an
	// AnimatorHook, so the centre is set only where one exists.
	if (AnimatorHook *body = model.GetGameObject().GetComponent<AnimatorHook>())
		body->center = Anchor(model, "Center", Vector3());
	PresentationTemplates::GiveStatusLooks(c, Anchor(model, "Status Texts", TEXT_ANCHOR));
	c.vfxParent = Anchor(model, "Hit Anchor", Vector3());
	c.meleeHitPos = MELEE_HIT;
	c.rangeHitPos = RANGE_HIT;
	c.magicHitPos = MAGIC_HIT;
	c.buff = PresentationTemplates::At("VFX/Player/Buff");
	c.shield = PresentationTemplates::At("VFX/Player/Shield");
	c.death = PresentationTemplates::At("VFX/Player/Death");
	c.damage = PresentationTemplates::At("VFX/Player/Hit");
	c.cureTemplate = PresentationTemplates::At("VFX/Player/Cure");
	c.brokenShield = PresentationTemplates::At("VFX/Player/Broken Shield");
	// When plays is false the conditional yields null without calling HiddenEffect, so no hidden
	// object is created for the character left out.
	if (GameObject *rage = plays ? PresentationTemplates::HiddenEffect("VFX/Player/Enrage", model, "Enraged") : nullptr)
		c.enrageVfx = *rage;
	if (!huntress)
	{
		c.slash = PresentationTemplates::At("VFX/Player/Slash");
		c.aoe = PresentationTemplates::At("VFX/Player/Aoe");
		return;
	}
	// Both characters have an area effect, but not the same one. Arrow and volley go only to the
	// Huntress, as the slash goes only to the Accursed.
	c.aoe = PresentationTemplates::At("VFX/Player/Huntress Aoe");
	c.characterProjectile = PresentationTemplates::At("VFX/Player/Arrow");
	c.aoeProjectile = PresentationTemplates::At("VFX/Player/Arrow Volley");
	if (GameObject *flash = plays ? PresentationTemplates::HiddenEffect("VFX/Player/Muzzle Flash", model, "Bow") : nullptr)
	{
		// The flash is a child of the model, so the bow's offset is relative to it: 1.1 to the
		// side and 0.3 up.
		flash->GetTransform().SetLocalPosition(BOW);
		c.muzzleFlash = *flash;
	}
}

} // namespace Rivo
