#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CameraShake.h"
#include "combat/DarkBG.h"
#include "combat/EffectsHandler.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"
#include "shell/FloatingDamageNumbers.h"
#include "shell/OnAttack.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"
#include "shell/UIParticleMovement.h"
#include "shell/ShakeObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// Steps frame by frame until the predicate holds; the number of frames it took, or -1.
int FramesUntil(HeadlessBattle &battle, const std::function<bool()> &holds, int limit = 600)
{
	for (int frame = 1; frame <= limit; ++frame)
	{
		battle.Step();
		if (holds())
			return frame;
	}
	return -1;
}

// The number widgets over a combatant, oldest first.
std::vector<FloatingDamageNumbers *> Numbers(ControllerHook &c)
{
	return c.GetGameObject().GetComponentsInChildren<FloatingDamageNumbers>();
}

Engine::Template NumberTemplate()
{
	return Engine::Template("Number",
	                        [](Engine::GameObject &root)
	                        {
		                        Engine::TextRenderer &text = root.AddComponent<Engine::TextRenderer>();
		                        root.AddComponent<FloatingDamageNumbers>([&](FloatingDamageNumbers &n) { n.text = text; });
	                        });
}

} // namespace

// The hit reaction runs the target's health check 0.19 s after the hit moment of a player (on the
// 60 Hz clock: 0.1 s of the static attack, then 6 + 6 frames) and 1.09 s after an enemy's.
TEST(CombatPresentation, TheHitReactionChecksHealthAfterItsWaits)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	ControllerHook &other = battle.AddEnemy(20);
	ControllerHook &player = battle.Player();

	const CardBase &slash = battle.DefineCard(R"({"cardName": "Slash", "targetType": "enemy", "onPlayAnim": "attack"})");
	enemy.health = 0;
	bm.StartRoutine(player.StaticAttack(enemy, bm, &slash));
	EXPECT_EQ(FramesUntil(battle, [&] { return !bm.deathReports.empty(); }), 6 + 6 + 6);
	EXPECT_TRUE(player.attackDone);

	// An enemy's hit: the player's bar is redrawn a second later.
	player.health = 61;
	bm.StartRoutine(other.StaticAttack(player, bm, nullptr));
	EXPECT_EQ(FramesUntil(battle, [&] { return player.barWidgets->healthText == "61/80"; }), 6 + 6 + 60);
}

TEST(CombatPresentation, AGroupAttackChecksEveryEnemyAtOnce)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	for (int i = 0; i < 3; ++i)
		battle.AddEnemy(20).health = 0;
	bm.GroupAttack();
	EXPECT_EQ(bm.deathReports.size(), 3u);
	EXPECT_TRUE(bm.enemyControllers.empty());
}

// An enemy's melee motion: 0.3 s, then the approach at attackSpeed1 (1/12 s), the hit on arrival,
// the pause and the way back; the raised sorting order is put back.
TEST(CombatPresentation, TheEnemyWalksUpHitsAndWalksBack)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	Engine::SpriteRenderer &mesh = enemy.FirstHook()->GetGameObject().AddComponent<Engine::SpriteRenderer>();
	mesh.sortingOrder = 6;
	enemy.mesh = mesh;
	enemy.postAttackDelay = 0.5f;
	Engine::Transform &body = enemy.FirstHook()->GetTransform();
	body.SetPosition(Engine::Vector3(6, 0, 0));
	const Engine::Vector3 dest(-5, 0, 0);
	bm.StartRoutine(enemy.AttackMove(dest, dest, 6, battle.Player(), bm, nullptr));
	EXPECT_EQ(mesh.sortingOrder, 8);
	// 18 frames of dash delay, then 5 or 6 frames of approach (12 x 1/60 a frame).
	const int hit = FramesUntil(battle, [&] { return enemy.attackDone; });
	EXPECT_GE(hit, 18 + 5);
	EXPECT_LE(hit, 18 + 6);
	EXPECT_FLOAT_EQ(body.Position().x, -5);
	EXPECT_EQ(enemy.attackTarget.Get(), &battle.Player());
	battle.RunFor(0.5f + 0.2f);
	EXPECT_FLOAT_EQ(body.Position().x, 6);
	EXPECT_FALSE(enemy.attackDone);
	EXPECT_EQ(mesh.sortingOrder, 6);
}

TEST(CombatPresentation, DamageNumbersRiseASecondLaterOnAlternateSides)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(60);
	enemy.dmgNumberTemplate = NumberTemplate();
	enemy.ShowFloatingNumbers(5, false);
	battle.RunFor(0.5f);
	enemy.ShowFloatingNumbers(7, false);
	enemy.ShowFloatingNumbers(9, true);
	battle.RunFor(0.45f);
	EXPECT_TRUE(Numbers(enemy).empty());
	battle.RunFor(0.1f);
	ASSERT_EQ(Numbers(enemy).size(), 1u);
	const std::string first = Numbers(enemy)[0]->side;
	EXPECT_EQ(Numbers(enemy)[0]->shown, "5");
	battle.RunFor(0.5f);
	const std::vector<FloatingDamageNumbers *> shown = Numbers(enemy);
	ASSERT_EQ(shown.size(), 3u);
	EXPECT_EQ(shown[1]->shown, "7");
	EXPECT_NE(shown[1]->side, first);
	EXPECT_FALSE(shown[1]->side.empty());
	// A critical number keeps the side.
	EXPECT_EQ(shown[2]->side, "");
	EXPECT_EQ(enemy.lastSide, shown[1]->side);
	// Each stays 2 s.
	battle.RunFor(1.5f);
	EXPECT_EQ(Numbers(enemy).size(), 2u);
	battle.RunFor(0.6f);
	EXPECT_TRUE(Numbers(enemy).empty());
}

TEST(CombatPresentation, TheDeathDissolveEndsInAHiddenEnemy)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	Engine::SpriteRenderer &mesh = enemy.FirstHook()->GetGameObject().AddComponent<Engine::SpriteRenderer>();
	enemy.mesh = mesh;
	int deathEffects = 0;
	enemy.death = Engine::Template("Death", [&](Engine::GameObject &) { ++deathEffects; });
	bm.StartRoutine(enemy.SetDissolve());
	EXPECT_FLOAT_EQ(mesh.material().GetFloat("_Dissolve"), 0.99f);
	// 0.01 a frame: the death effect once the dissolve passes 0.5, hidden 0.05 s after it ends.
	const int half = FramesUntil(battle, [&] { return deathEffects > 0; });
	EXPECT_GE(half, 49);
	EXPECT_LE(half, 51);
	const int gone = FramesUntil(battle, [&] { return !enemy.GetGameObject().activeSelf(); });
	EXPECT_GE(half + gone, 100 + 3);
	EXPECT_LE(half + gone, 102 + 3);
	EXPECT_EQ(deathEffects, 1);
}

namespace
{

// The field's darkness and the jump's effects, as the battle scene gives them to the player.
struct DarkField
{
	explicit DarkField(ControllerHook &player)
	{
		Engine::GameObject &dark = Engine::GameObject::Create("Darkness");
		Engine::SpriteRenderer &sprite = dark.AddComponent<Engine::SpriteRenderer>(
		    [](Engine::SpriteRenderer &r) { r.color = Engine::Color(0, 0, 0, 0); });
		bg = &dark.AddComponent<DarkBG>([&](DarkBG &d) { d.darknessBG = sprite; });
		Engine::GameObject &dash = Engine::GameObject::Create("Dash Effects");
		Engine::GameObject &front = Engine::GameObject::Create("Front", dash);
		Engine::GameObject &back = Engine::GameObject::Create("Back", dash);
		front.SetActive(false);
		back.SetActive(false);
		EffectsHandler &handler = dash.AddComponent<EffectsHandler>(
		    [&](EffectsHandler &h)
		    {
			    h.frontalDash = front;
			    h.returnDash = back;
			    h.darkBG = *bg;
		    });
		player.darkBG = *bg;
		player.effectsHandler = handler;
		player.characterDash = front;
		player.characterReturnDash = back;
	}
	DarkBG *bg = nullptr;
};

} // namespace

// Both of the player's attacks darken the field for their length and leave it clear: the dash
// attack through the jump's effects, the attack in place at its start and after its second.
TEST(CombatPresentation, ThePlayersAttacksLeaveTheFieldClear)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(60);
	DarkField field(player);
	const CardBase &slash = battle.DefineCard(R"({"cardName": "Slash", "targetType": "enemy", "onPlayAnim": "attack"})");

	bm.StartRoutine(player.StaticAttack(enemy, bm, &slash));
	battle.RunFor(1.15f);
	EXPECT_GT(field.bg->Alpha(), 0.75f) << "dark for the attack";
	battle.RunFor(1.1f);
	EXPECT_EQ(field.bg->Alpha(), 0);

	const Engine::Vector3 home = player.FirstHook()->GetTransform().Position();
	bm.StartRoutine(player.PlayerAttackMove(Engine::Vector3(1, 0, 0), Engine::Vector3(2, 0, 0), 6, enemy, bm, &slash));
	battle.RunFor(1.0f);
	EXPECT_GT(field.bg->Alpha(), 0.5f);
	battle.RunFor(player.postAttackDelay + 3);
	EXPECT_EQ(player.FirstHook()->GetTransform().Position(), home);
	EXPECT_EQ(field.bg->Alpha(), 0);
}

// A summoned enemy materialises over 4 s: its appear effect shows and "_Dissolve" climbs by 0.05
// every 0.2 s to 1.
TEST(CombatPresentation, ASummonedEnemyAppearsOverFourSeconds)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	Engine::GameObject &body = enemy.FirstHook()->GetGameObject();
	Engine::SpriteRenderer &mesh = body.AddComponent<Engine::SpriteRenderer>();
	enemy.mesh = mesh;
	while (body.GetTransform().ChildCount() < 3)
		Engine::GameObject::Create("Part", body);
	Engine::Transform &effects = *body.GetTransform().GetChild(2);
	while (effects.ChildCount() < 2)
		Engine::GameObject::Create("Effect", effects.GetGameObject());
	Engine::GameObject &appear = effects.GetChild(1)->GetGameObject();
	appear.SetActive(false);

	bm.StartRoutine(enemy.Recreate());
	EXPECT_TRUE(appear.activeSelf());
	EXPECT_FLOAT_EQ(mesh.material().GetFloat("_Dissolve"), 0);
	battle.RunFor(1.02f);
	EXPECT_NEAR(mesh.material().GetFloat("_Dissolve"), 0.25f, 1e-4f);
	battle.RunFor(2.0f);
	EXPECT_NEAR(mesh.material().GetFloat("_Dissolve"), 0.75f, 1e-4f);
	battle.RunFor(1.1f);
	EXPECT_FLOAT_EQ(mesh.material().GetFloat("_Dissolve"), 1);
}

// The hit-timing component of an attack rig lands the hit on the first frame it shows and hides
// itself; it never does in a group attack or without attack motions, where it only clears the
// attacker's attackDone when made. Reached from the rig and from the motion alike, a lethal hit
// hands the death to the battle once; the reaction re-arms the rig.
TEST(CombatPresentation, TheAttackRigLandsTheHitOnce)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &enemy = battle.AddEnemy(20);
	ControllerHook &player = battle.Player();
	auto rig = [&](bool shown)
	{
		Engine::GameObject &object = Engine::GameObject::Create("Attack Rig");
		object.SetActive(false);
		OnAttack &onAttack = object.AddComponent<OnAttack>(
		    [&](OnAttack &o)
		    {
			    o.controller = enemy;
			    o.bm = bm;
		    });
		if (shown)
			object.SetActive(true);
		return &onAttack;
	};

	struct Case
	{
		const char *name;
		bool group;
		bool noMotions;
		bool hits;
	};
	for (const Case &c : {Case{"group", true, false, false}, Case{"no motions", false, true, false},
	                      Case{"single", false, false, true}})
	{
		SCOPED_TRACE(c.name);
		enemy.attackDone = true;
		enemy.attackTarget = player;
		enemy.groupAttack = c.group;
		bm.disableAttackMove = c.noMotions;
		OnAttack *onAttack = rig(false);
		EXPECT_FALSE(enemy.attackDone) << "cleared when made";
		onAttack->GetGameObject().SetActive(true);
		battle.Step();
		EXPECT_TRUE(onAttack->invoked);
		EXPECT_EQ(enemy.attackDone, c.hits);
		EXPECT_EQ(onAttack->GetGameObject().activeSelf(), !c.hits);
		if (c.hits)
		{
			// The reaction re-arms it 0.09 s later.
			battle.RunFor(0.1f);
			EXPECT_FALSE(onAttack->invoked);
		}
		battle.RunFor(1.5f);
	}
	enemy.groupAttack = false;
	bm.disableAttackMove = false;

	// The player's hit from its motion and from a rig on the same lethal blow: one death.
	player.attackTarget = enemy;
	enemy.health = 0;
	player.MakeAttack(bm, nullptr, false);
	Engine::GameObject &object = Engine::GameObject::Create("Player Rig");
	object.AddComponent<OnAttack>(
	    [&](OnAttack &o)
	    {
		    o.controller = player;
		    o.bm = bm;
	    });
	battle.RunFor(1.5f);
	EXPECT_EQ(bm.deathReports.size(), 1u);
}

// The reaction of a hit that lands: the attacker's camera shakes for each body of a living target
// (also for a member of a group attack), not for a target already dead; the attacker's shake
// object shakes with the timed reaction only.
TEST(CombatPresentation, AHitShakesTheAttackersCamera)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(20);
	Engine::GameObject &camera = Engine::GameObject::Create("Camera");
	CameraShake &shake = camera.AddComponent<CameraShake>();
	Engine::GameObject &punch = Engine::GameObject::Create("Punch");
	ShakeObject &shakeObject = punch.AddComponent<ShakeObject>();
	player.cameraShake = shake;
	player.shakeObject = shakeObject;
	player.attackTarget = enemy;

	player.MakeAttack(bm, nullptr, false);
	battle.RunFor(0.15f);
	EXPECT_EQ(shake.shakeDuration, 0) << "not before the reaction";
	battle.RunFor(0.06f);
	EXPECT_GT(shake.shakeDuration, 0);
	EXPECT_TRUE(shakeObject.IsShaking());
	battle.RunFor(1);

	shakeObject.ResetShake();
	player.MakeAttack(bm, &enemy, true);
	EXPECT_FLOAT_EQ(shake.shakeDuration, 0.2f) << "a group member reacts at once";
	EXPECT_FALSE(shakeObject.IsShaking());
	battle.RunFor(1);

	enemy.health = 0;
	player.MakeAttack(bm, &enemy, true);
	EXPECT_EQ(shake.shakeDuration, 0) << "a dead target shakes nothing";
}

// An effect placed on a combatant goes under its first body: at its centre point, else half the
// body's height up (or at its feet), or onto its picture; it goes after its particle duration,
// unless kept: a kept poison or bleeding effect is found by its name.
TEST(CombatPresentation, EffectsArePlacedOnTheFirstBody)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(20);
	Engine::GameObject &body = enemy.FirstHook()->GetGameObject();
	Engine::GameObject &picture = Engine::GameObject::Create("Picture", body);
	auto sprite = std::make_unique<Engine::Sprite>();
	sprite->rect = Engine::Rect(0, 0, 100, 300); // 1 x 3 units
	Engine::SpriteRenderer &renderer = picture.AddComponent<Engine::SpriteRenderer>([&](Engine::SpriteRenderer &r) { r.sprite = sprite.get(); });
	enemy.mesh = renderer;
	auto effect = [](const char *name)
	{
		return Engine::Template(name,
		                        [](Engine::GameObject &root)
		                        {
			                        root.AddComponent<Engine::ParticleSystem>(
			                            [](Engine::ParticleSystem &p) { p.duration = 0.5f; });
		                        });
	};

	std::vector<Engine::Ref<Engine::GameObject>> sparks;
	Engine::GameObject *centred = enemy.InstantiateVfx(effect("Spark"), true, false, false);
	ASSERT_NE(centred, nullptr);
	sparks.emplace_back(*centred);
	EXPECT_EQ(centred->GetTransform().Parent(), &body.GetTransform());
	EXPECT_NEAR(centred->GetTransform().LocalPosition().y, renderer.Bounds().height / 2, 1e-4f);
	Engine::GameObject *feet = enemy.InstantiateVfx(effect("Spark"), false, false, false);
	sparks.emplace_back(*feet);
	EXPECT_EQ(feet->GetTransform().LocalPosition(), Engine::Vector3());
	Engine::GameObject *onPicture = enemy.InstantiateVfx(effect("Spark"), true, true, false);
	sparks.emplace_back(*onPicture);
	EXPECT_EQ(onPicture->GetTransform().Parent(), &picture.GetTransform());
	Engine::GameObject &center = Engine::GameObject::Create("Center", body);
	center.GetTransform().SetLocalPosition(Engine::Vector3(0.2f, 0.7f, 0));
	enemy.FirstHook()->center = center.GetTransform();
	Engine::GameObject *atCentre = enemy.InstantiateVfx(effect("Spark"), true, false, false);
	sparks.emplace_back(*atCentre);
	EXPECT_EQ(atCentre->GetTransform().LocalPosition(), Engine::Vector3(0.2f, 0.7f, 0));
	battle.RunFor(0.6f);
	for (const auto &spark : sparks)
		EXPECT_FALSE(spark) << "gone after its particle duration";

	Engine::GameObject *poison = enemy.InstantiateVfx(effect("Green Poison Cloud"), false, false, true);
	Engine::GameObject *bleeding = enemy.InstantiateVfx(effect("Bleeding Drops"), false, false, true);
	Engine::GameObject *other = enemy.InstantiateVfx(effect("Aura"), false, false, true);
	battle.RunFor(1);
	EXPECT_EQ(enemy.actualPoisonVfx.Get(), poison);
	EXPECT_EQ(enemy.actualBleedingVfx.Get(), bleeding);
	EXPECT_TRUE(other->IsAlive());
	EXPECT_EQ(enemy.InstantiateVfx(Engine::Template(), true, false, false), nullptr);
}

// The vanish refund's points fly from the relic's icon to the action points and count only when
// they land; with no flight, or no icon to start from, they count at once.
TEST(CombatPresentation, TheRefundedPointsCountWhenTheirFlightLands)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	UIManager &hud = battle.Hud();
	battle.Player().apForExhaust = 1;
	bm.actionPoints = 1;
	auto rect = [](const char *name, Engine::Vector3 at) -> Engine::GameObject &
	{
		Engine::GameObject &made = Engine::GameObject::Create(name);
		made.AddComponent<Engine::RectTransform>();
		made.GetTransform().SetPosition(at);
		return made;
	};
	Engine::GameObject &points = rect("Action Points", Engine::Vector3(0, 0, 0));
	hud.pointsTransform = points.GetTransform();

	bm.StartRoutine(bm.ReturnApByRelic());
	battle.Step();
	EXPECT_EQ(bm.actionPoints, 2) << "no flight: at once";

	Engine::GameObject &flight = rect("Return AP Vfx", Engine::Vector3(50, 50, 0));
	UIParticleMovement &mover = flight.AddComponent<UIParticleMovement>([](UIParticleMovement &m) { m.moveDuration = 0.6f; });
	flight.SetActive(false);
	bm.returnApVfx = flight;
	bm.StartRoutine(bm.ReturnApByRelic());
	battle.Step();
	EXPECT_EQ(bm.actionPoints, 3) << "no icon to start from: at once";
	EXPECT_FALSE(flight.activeSelf());

	Engine::GameObject &icon = rect("Azure Talisman", Engine::Vector3(100, 200, 0));
	icon.AddComponent<RelicUI>().name = "Azure Talisman";
	hud.relicIcons.push_back(*icon.GetComponent<RelicUI>());
	bm.StartRoutine(bm.ReturnApByRelic());
	battle.RunFor(0.3f);
	EXPECT_EQ(bm.actionPoints, 3) << "still in flight";
	EXPECT_TRUE(flight.activeSelf());
	EXPECT_TRUE(mover.isMoving);
	const Engine::Vector3 midway = flight.GetTransform().Position();
	EXPECT_NEAR(midway.x, 50, 10);
	EXPECT_NEAR(midway.y, 100, 20);
	battle.RunFor(0.4f);
	EXPECT_EQ(bm.actionPoints, 4);
	EXPECT_FALSE(flight.activeSelf()) << "hidden when it lands";
	EXPECT_FALSE(mover.isMoving);
}
