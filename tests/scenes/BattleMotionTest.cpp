#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

constexpr float PILE_SCALE = 0.2f;

BotBattle::Options Battle()
{
	return {.seed = 1, .character = 1, .battleId = "Battles/1Medium3"};
}

} // namespace

// The first card the bot plays, frame by frame from its play to the discard pile: it only shrinks,
// from the size it was held at to the pile's size, in the discard state, whose face has no texts.
TEST(BattleMotion, APlayedCardShrinksOntoTheDiscardPileInTheDiscardState)
{
	BotBattle battle(Battle());
	ASSERT_TRUE(battle.Begin());
	Engine::HeadlessApp &app = battle.App();
	BattleManager &bm = *battle.Battle();
	ASSERT_TRUE(app.RunUntil([&] { return !bm.discardCards.empty(); }, 30));
	CardHook &card = *bm.discardCards.front().Get();
	Engine::Transform &t = card.GetTransform();
	const float held = t.LocalScale().x;
	ASSERT_GT(held, 1.0f);

	float last = held;
	int flying = 0;
	for (int frame = 0; frame < 60; ++frame)
	{
		app.Step();
		const float scale = t.LocalScale().x;
		EXPECT_LE(scale, last + 1e-4f) << "frame " << frame;
		EXPECT_EQ(card.State(), CardState::disc);
		last = scale;
		if (scale > PILE_SCALE + 0.05f)
			++flying;
		EXPECT_FALSE(card.cardInfo->activeInHierarchy()) << "frame " << frame;
	}
	EXPECT_GT(flying, 10);
	EXPECT_FLOAT_EQ(t.LocalScale().x, PILE_SCALE);
	const Engine::Vector3 anchor = bm.discardPos->Position();
	EXPECT_NEAR(t.Position().x, anchor.x, 1e-3f);
	EXPECT_NEAR(t.Position().y, anchor.y, 1e-3f);
	EXPECT_FALSE(card.cardInfo->activeInHierarchy());
}

// The player's health bar keeps its place under the body while the body dashes to the enemy and
// back.
TEST(BattleMotion, ThePlayersBarGoesAlongWithTheDashAttack)
{
	BotBattle battle(Battle());
	ASSERT_TRUE(battle.Begin());
	Engine::HeadlessApp &app = battle.App();
	ControllerHook &player = *battle.Battle()->playerController.Get();
	Engine::Transform &body = player.FirstHook()->GetTransform();
	Engine::Transform &bar = player.activeLifeBar->GetTransform();
	const Engine::Vector3 home = body.Position();
	const Engine::Vector3 under = bar.Position() - home;
	const float width = bar.LossyScale().x;

	ASSERT_TRUE(app.RunUntil([&] { return std::fabs(body.Position().x - home.x) > 1; }, 60));
	for (int frame = 0; frame < 30; ++frame)
	{
		const Engine::Vector3 offset = bar.Position() - body.Position();
		EXPECT_NEAR(offset.x, under.x, 1e-3f) << "frame " << frame;
		EXPECT_NEAR(offset.y, under.y, 1e-3f) << "frame " << frame;
		EXPECT_FLOAT_EQ(bar.LossyScale().x, width);
		app.Step();
	}
	ASSERT_TRUE(app.RunUntil([&] { return body.Position().x == home.x; }, 10));
	EXPECT_NEAR(bar.Position().x, home.x + under.x, 1e-3f);
	EXPECT_NEAR(bar.Position().y, home.y + under.y, 1e-3f);
}
