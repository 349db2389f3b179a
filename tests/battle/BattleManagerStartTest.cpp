/*
 * Checks what a battle sets up when it starts and how its timed effects run frame by frame. Each
 * test builds its own BattleFlow, takes the battle manager from it and arranges deck, assets or
 * fields before StartAct, SetMode or a routine uses them. Step then moves time on at sixty frames
 * to the second, so waits can be pinned to a frame. The act, battle id and speed mode are shared
 * through the SessionManager singleton.
 */
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/BattleHolder.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

const std::string STRIKE = R"({"cardName": "Strike", "cardCost": 1})";

} // namespace

TEST(BattleManagerStart, BattleDefinitionAndItsFallback)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	flow.SetDeck({STRIKE}, 5);
	// The references are kept so the checks can compare addresses: bm.battle has to point at the
	// very asset defined here, not at an equal copy.
	const BattleHolder &easy = flow.Headless().Define<BattleHolder>("Battles/1Easy2", "{}");
	const BattleHolder &medium = flow.Headless().Define<BattleHolder>("Battles/1Medium1", "{}");
	SessionManager &run = SessionManager::singleton();
	run.currentAct = 1;

	run.currentBattle = "Battles/1Easy2";
	bm.StartAct();
	EXPECT_EQ(bm.battle, &easy);
	// An empty id repeats the earlier battle; a path with no asset falls back to the act's first
	// medium battle.
	run.currentBattle.clear();
	bm.StartAct();
	EXPECT_EQ(bm.battle, &easy);
	run.currentBattle = "Battles/Nowhere";
	bm.StartAct();
	EXPECT_EQ(bm.battle, &medium);
}

TEST(BattleManagerStart, StartActResetsWhatTheLastBattleLeft)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	flow.SetDeck({STRIKE}, 5);
	bm.CreateDeckCards();
	CardHook &card = *bm.deckCards.front().Get();
	// Holding this reference does not keep the card alive. It turns false once the card is gone,
	// which the last check of the test relies on.
	const Engine::Ref<CardHook> earlier(card);
	// Apart from turnNumber, the fields below get values other than those expected after StartAct,
	// so a forgotten reset fails the test.
	bm.currentCard = card;
	bm.highlightCard = card;
	bm.cardstoDiscard = true;
	bm.tempCardsToDiscard.emplace_back(card);
	bm.NumbCardstoDiscard = 2;
	bm.center = true;
	bm.arrowOn = true;
	bm.returnOn = true;
	bm.discard = true;
	bm.endMatchCalled = true;
	bm.enemyTurn = true;
	bm.isEnemyTurn = true;
	bm.fightTurn = 7;
	bm.turnNumber = 7;
	bm.demonicBullets = 3;
	bm.cardsPlayedThisTurn = 4;

	bm.StartAct();
	EXPECT_FALSE(bm.currentCard);
	EXPECT_FALSE(bm.highlightCard);
	EXPECT_FALSE(bm.cardstoDiscard);
	EXPECT_TRUE(bm.tempCardsToDiscard.empty());
	EXPECT_EQ(bm.NumbCardstoDiscard, 0);
	EXPECT_FALSE(bm.center);
	EXPECT_FALSE(bm.arrowOn);
	EXPECT_FALSE(bm.returnOn);
	EXPECT_FALSE(bm.discard);
	EXPECT_FALSE(bm.endMatchCalled);
	EXPECT_FALSE(bm.enemyTurn);
	EXPECT_FALSE(bm.isEnemyTurn);
	EXPECT_TRUE(bm.battleInitialized);
	EXPECT_EQ(bm.fightTurn, 0);
	EXPECT_EQ(bm.turnNumber, 7); // counts across the battles of the act
	EXPECT_EQ(bm.demonicBullets, 0);
	EXPECT_EQ(bm.cardsPlayedThisTurn, 0);
	// The cards of the earlier battle were replaced, not added to.
	flow.Step();
	EXPECT_EQ(bm.deckCards.size(), 5u);
	EXPECT_FALSE(earlier);
}

TEST(BattleManagerStart, SpeedModes)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	ControllerHook &player = flow.Player();
	const float speed = player.attackSpeed1;
	player.orgAttackSpeed1 = speed;
	// 3 matches neither the normal delay (1.45) nor the fast one (0.725), so the later checks can
	// pass only if SetMode writes the field.
	player.postAttackDelay = 3;

	struct Row
	{
		int mode;
		int actual;
		float timeout;
		float delay;
		bool inPlace;
		float multiplier;
	};
	// The order of the rows matters, as one manager runs through them all. The repeated 1 must
	// leave the multiplier at 2 rather than double it again, and 5 comes after 0, so it has to
	// keep the values of mode 0.
	const Row rows[] = {
	    {1, 1, 0.6f, 1.0f, false, 2},   {1, 1, 0.6f, 1.0f, false, 2}, // the same mode changes nothing
	    {2, 2, 0.3f, 0.5f, true, 2},    {0, 0, 1.0f, 1.5f, false, 1},
	    {5, 0, 1.0f, 1.5f, false, 1}, // any other value changes nothing
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.mode);
		bm.SetMode(row.mode);
		EXPECT_EQ(bm.actualMode, row.actual);
		EXPECT_EQ(SessionManager::singleton().mode, row.actual);
		EXPECT_FLOAT_EQ(bm.enemyTimeout, row.timeout);
		EXPECT_FLOAT_EQ(bm.enemyAttacksDelay, row.delay);
		EXPECT_EQ(bm.disableAttackMove, row.inPlace);
		EXPECT_FLOAT_EQ(bm.animMultiplier, row.multiplier);
	}
	// Back in normal mode the authored speeds and delay return.
	EXPECT_FLOAT_EQ(player.attackSpeed1, speed);
	EXPECT_FLOAT_EQ(player.postAttackDelay, 1.45f);
	// Fast mode doubles the speeds of the combatants present and halves the player's delay.
	bm.SetMode(1);
	EXPECT_FLOAT_EQ(player.attackSpeed1, 2 * speed);
	EXPECT_FLOAT_EQ(player.postAttackDelay, 0.725f);
}

TEST(BattleManagerStart, FadeTakesOneSecondOfFrameTimePlusAFrame)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	Engine::GameObject &overlay = Engine::GameObject::Create("Fade");
	overlay.AddComponent<Engine::RectTransform>();
	Engine::CanvasGroup &group = overlay.AddComponent<Engine::CanvasGroup>();
	overlay.SetActive(false);
	bm.transition = overlay;

	// The call itself takes the first step of the fade, so alpha is above zero before any frame
	// has run.
	bm.SceneTransitionCaller(1);
	EXPECT_TRUE(overlay.activeSelf());
	const float first = group.alpha;
	EXPECT_GT(first, 0);
	flow.Step(30);
	EXPECT_NEAR(group.alpha, first + 30.0f / 60, 1e-3f);
	flow.Step(30);
	// The first step plus sixty frames would pass 1, so the exact comparison also shows that alpha
	// is capped.
	EXPECT_EQ(group.alpha, 1);
	flow.Step(2);
	EXPECT_TRUE(overlay.activeSelf()); // fading in keeps the cover up

	bm.SceneTransitionCaller(0);
	// The first step inside the call and 59 frames make up the full second. The overlay is
	// transparent by then but is switched off one frame later.
	flow.Step(59);
	EXPECT_TRUE(overlay.activeSelf());
	EXPECT_EQ(group.alpha, 0);
	flow.Step();
	EXPECT_FALSE(overlay.activeSelf());
}

TEST(BattleManagerStart, BannerWaitsLongerAfterARevival)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	bm.loadedOnni = true;
	bm.StartRoutine(bm.SetInfoText("PLAYER TURN", 0, nullptr));
	// With loadedOnni set, the banner is still empty after 71 frames and appears on the 72nd, 1.2
	// seconds in. The flag is used up during the wait, so it delays one banner only.
	flow.Step(60 + 11);
	EXPECT_EQ(flow.Banner(), "");
	EXPECT_FALSE(bm.loadedOnni);
	flow.Step();
	EXPECT_EQ(flow.Banner(), "PLAYER TURN");
	flow.Step(180);
	EXPECT_EQ(flow.Banner(), "");
}

TEST(BattleManagerStart, CentralPointLiesAboveTheRotationCentre)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	Engine::GameObject &centre = Engine::GameObject::Create("Rotation Center");
	centre.GetTransform().SetPosition({1.5f, -9, 0});
	bm.RotationCenter = centre.GetTransform();
	flow.SetDeck({STRIKE}, 3);
	bm.StartAct();
	EXPECT_NEAR(bm.centralPoint.x, 1.5f, 1e-5f);
	// The height is the centre's y plus fixed offsets: -9 + 6 + 1.1 = -1.9. RotationCenter must be
	// set before StartAct, which works the point out.
	EXPECT_FLOAT_EQ(bm.centralPoint.y, -9 + 6 + 1.1f);
	EXPECT_EQ(bm.centralPoint.z, 0);
}
