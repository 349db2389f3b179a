#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"
#include "shell/FloatingDamageNumbers.h"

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
