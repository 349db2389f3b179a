#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

const std::string STRIKE = R"({"cardName": "Strike", "cardCost": 1, "cardDesc": "Deal /$6/ damage."})";

// Frames of the 60 Hz step: every wait of the turn loop is a whole number of them, except the
// deal's 0.54 s (32.4 frames, so the 33rd).
constexpr int BANNER_DELAY = 12;   // 0.2 s
constexpr int BANNER_SHOWN = 180;  // 3 s
constexpr int DEAL_WAIT = 120;     // 2 s
constexpr int HIGHLIGHTS = 6;      // 0.1 s
constexpr int INPUT_WAIT = 30;     // 0.5 s
constexpr int FIRST_DEAL = 33;     // 0.54 s
constexpr int NEXT_DEAL = 12;      // 0.2 s
constexpr int INPUT_OPENS = DEAL_WAIT + HIGHLIGHTS + INPUT_WAIT;

// The enemy turn against one enemy that acts: the banner's wait, the pause, its action's wait and
// the pause after the last enemy (normal mode).
constexpr float ENEMY_TURN_SECONDS = 1 + 0.5f + 1.5f + 0.5f;

// A battle with a 10-card deck against an idle enemy started; returns the frame StartAct ran in.
int Start(BattleFlow &flow)
{
	flow.SetDeck({STRIKE}, 10);
	flow.SetIdleEnemy();
	flow.Step();
	flow.Battle().StartAct();
	return Engine::Time::frameCount();
}

void StepTo(BattleFlow &flow, int frame)
{
	const int now = Engine::Time::frameCount();
	ASSERT_GE(frame, now);
	flow.Step(frame - now);
}

} // namespace

TEST(TurnLoop, BattleStartTimeline)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const int start = Start(flow);
	EXPECT_TRUE(bm.battleInitialized);
	EXPECT_TRUE(bm.standby);
	EXPECT_FALSE(flow.EndTurnInteractable());
	EXPECT_EQ(bm.deckCards.size(), 10u);

	// "BATTLE BEGINS" 0.4 s in, for 3 s.
	const int battleBegins = start + 2 * BANNER_DELAY;
	StepTo(flow, battleBegins - 1);
	EXPECT_EQ(flow.Banner(), "");
	flow.Step();
	EXPECT_EQ(flow.Banner(), "BATTLE BEGINS");
	EXPECT_EQ(flow.Headless().Posted("Battle_Map_BeginBattle_Play", bm.GetGameObject()), 1);

	// The first player turn 3.2 s in.
	const int firstTurn = start + BANNER_DELAY + BANNER_SHOWN;
	StepTo(flow, firstTurn - 1);
	EXPECT_EQ(bm.fightTurn, 0);
	flow.Step();
	EXPECT_EQ(bm.fightTurn, 1);
	EXPECT_EQ(bm.turnNumber, 1);
	EXPECT_EQ(bm.actionPoints, 3);
	EXPECT_EQ(bm.apText, "3/3");
	EXPECT_EQ(bm.handCards.size(), 5u);
	EXPECT_TRUE(bm.standby);
	EXPECT_EQ(bm.consoleLines.back(), "Turn 1");

	// "BATTLE BEGINS" ends and "PLAYER TURN" begins in the same frame: the earlier wait resumes
	// first, so the canvas is hidden, then shown with the new text.
	const int meeting = battleBegins + BANNER_SHOWN;
	ASSERT_EQ(meeting, firstTurn + BANNER_DELAY);
	StepTo(flow, meeting - 1);
	EXPECT_EQ(flow.Banner(), "BATTLE BEGINS");
	flow.Step();
	EXPECT_EQ(flow.Banner(), "PLAYER TURN");

	// The end-turn control unlocks 6 s after the start.
	StepTo(flow, start + 359);
	EXPECT_FALSE(flow.EndTurnInteractable());
	flow.Step();
	EXPECT_TRUE(flow.EndTurnInteractable());
	StepTo(flow, meeting + BANNER_SHOWN - 1);
	EXPECT_EQ(flow.Banner(), "PLAYER TURN");
	flow.Step();
	EXPECT_EQ(flow.Banner(), "");
}

TEST(TurnLoop, TheHandIsDealtSlotBySlotAndInputOpens)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const int start = Start(flow);
	const int turn = start + BANNER_DELAY + BANNER_SHOWN;
	StepTo(flow, turn);
	UIManager &hud = flow.Headless().Hud();
	ASSERT_EQ(bm.handCards.size(), 5u);
	EXPECT_EQ(hud.deckNumber, "10");
	const std::vector<Engine::Vector3> slots = bm.TakeCardPositions();
	const Engine::Vector3 deck = flow.deckSpawn->GetTransform().Position();
	for (const auto &ref : bm.handCards)
	{
		EXPECT_EQ(ref->State(), CardState::hand);
		EXPECT_NEAR(ref->GetTransform().Position().x, deck.x, 1e-4f);
	}

	// Card i leaves the draw pile 0.54 s + i x 0.2 s after the turn start; the counter follows.
	for (int i = 0; i < 5; ++i)
	{
		SCOPED_TRACE(i);
		const int deal = turn + FIRST_DEAL + i * NEXT_DEAL;
		StepTo(flow, deal - 1);
		EXPECT_EQ(hud.deckNumber, std::to_string(10 - i));
		flow.Step();
		EXPECT_EQ(hud.deckNumber, std::to_string(9 - i));
		flow.Step();
		const Engine::Vector3 moving = bm.handCards[static_cast<std::size_t>(i)]->GetTransform().Position();
		EXPECT_GT(moving.x, deck.x);
		if (i + 1 < 5)
		{
			EXPECT_NEAR(bm.handCards[static_cast<std::size_t>(i + 1)]->GetTransform().Position().x, deck.x, 1e-4f);
		}
	}
	EXPECT_EQ(flow.Headless().Posted("Card_Deal_Play"), 5);

	// Input opens on the frame 2.6 s after the turn start; the cards sit on their slots, tilted.
	StepTo(flow, turn + INPUT_OPENS - 1);
	EXPECT_TRUE(bm.standby);
	EXPECT_EQ(hud.maxCardsNumber.value_or("absent"), "absent");
	flow.Step();
	EXPECT_FALSE(bm.standby);
	for (std::size_t i = 0; i < 5; ++i)
	{
		const Engine::Transform &t = bm.handCards[i]->GetTransform();
		EXPECT_NEAR(t.Position().x, slots[i].x, 1e-4f);
		EXPECT_NEAR(t.Position().y, slots[i].y, 1e-4f);
		EXPECT_NEAR(bm.handCards[i]->lastRotation.z, BattleManager::CardTilt(static_cast<int>(i), 5), 1e-4f);
	}
}

TEST(TurnLoop, RepeatedTurnsRefillTheActionPoints)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const int start = Start(flow);
	StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + INPUT_OPENS);
	ASSERT_FALSE(bm.standby);
	for (int turn = 2; turn <= 4; ++turn)
	{
		SCOPED_TRACE(turn);
		bm.actionPoints = 1;
		bm.EndTurnForPlayer();
		EXPECT_TRUE(bm.enemyTurn);
		EXPECT_TRUE(bm.isEnemyTurn);
		// The whole hand went to the discard pile.
		EXPECT_TRUE(bm.handCards.empty());
		EXPECT_FALSE(flow.EndTurnInteractable());
		// The enemy turn hands back 3.5 s later (normal mode, one enemy acting).
		flow.RunFor(ENEMY_TURN_SECONDS);
		EXPECT_FALSE(bm.enemyTurn);
		EXPECT_EQ(bm.fightTurn, turn);

		EXPECT_EQ(bm.actionPoints, 3);
		// A turn whose draw pile ran out deals after the 0.5 s reshuffle.
		flow.RunFor(2.7f);
		EXPECT_EQ(bm.handCards.size(), 5u);
		EXPECT_FALSE(bm.standby);
	}
	EXPECT_EQ(bm.turnNumber, 4);
	EXPECT_EQ(bm.handCards.size() + bm.deckCards.size() + bm.discardCards.size(), 10u);
}

TEST(TurnLoop, AMissedTurnStartsTheNextPlayerTurnAtOnce)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const int start = Start(flow);
	StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + INPUT_OPENS);
	bm.missTurnRate = 100;
	bm.actionPoints = 0;
	bm.EndTurnForPlayer();
	EXPECT_EQ(bm.fightTurn, 2);
	EXPECT_FALSE(bm.enemyTurn);
	EXPECT_FALSE(bm.isEnemyTurn);
	EXPECT_EQ(bm.actionPoints, 3);
	EXPECT_EQ(bm.missTurnRate, 0);
	EXPECT_TRUE(bm.standby);
	EXPECT_EQ(bm.consoleLines.back(), "Turn 2");
	// "PLAYER TURN" again 0.2 s later; the end-turn control stays locked 8.4 s.
	flow.Step(BANNER_DELAY);
	EXPECT_EQ(flow.Banner(), "PLAYER TURN");
	flow.RunFor(8.1f);
	EXPECT_FALSE(flow.EndTurnInteractable());
	flow.RunFor(0.15f);
	EXPECT_TRUE(flow.EndTurnInteractable());
}

TEST(TurnLoop, MissedTurnRollTable)
{
	// A rate of 0 never misses although the roll is drawn; 100 always does.
	for (float rate : {0.0f, 100.0f})
	{
		SCOPED_TRACE(rate);
		BattleFlow flow;
		BattleManager &bm = flow.Battle();
		const int start = Start(flow);
		StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + INPUT_OPENS);
		bm.missTurnRate = rate;
		bm.EndTurnForPlayer();
		EXPECT_EQ(bm.isEnemyTurn, rate == 0);
	}
}

TEST(TurnLoop, EndTurnIsRefusedWhileInputIsClosedOrDuringTheEnemyTurn)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const int start = Start(flow);
	StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + 10);
	ASSERT_TRUE(bm.standby);
	bm.EndTurnForPlayer();
	EXPECT_FALSE(bm.enemyTurn);
	EXPECT_EQ(bm.handCards.size(), 5u);

	StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + INPUT_OPENS);
	bm.EndTurnForPlayer();
	ASSERT_TRUE(bm.isEnemyTurn);
	const int discarded = static_cast<int>(bm.discardCards.size());
	bm.EndTurnForPlayer();
	EXPECT_EQ(static_cast<int>(bm.discardCards.size()), discarded);
	EXPECT_EQ(bm.fightTurn, 1);
}

TEST(TurnLoop, OverlappingLocksAddUp)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	flow.Step();
	bm.StartRoutine(bm.LockButton(1.0f));
	flow.RunFor(0.5f);
	bm.StartRoutine(bm.LockButton(1.0f));
	flow.RunFor(0.6f);
	// The first lock ended; the second still holds.
	EXPECT_FALSE(flow.EndTurnInteractable());
	flow.RunFor(0.5f);
	EXPECT_TRUE(flow.EndTurnInteractable());
}

TEST(TurnLoop, NoTurnOutlivesItsBattle)
{
	// The end of the match: the enemy turn hands over no further player turn and nothing reopens
	// input.
	{
		BattleFlow flow;
		BattleManager &bm = flow.Battle();
		const int start = Start(flow);
		StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + INPUT_OPENS);
		bm.EndTurnForPlayer();
		bm.endMatchCalled = true;
		bm.standby = true;
		flow.RunFor(6.0f);
		EXPECT_EQ(bm.fightTurn, 1);
		EXPECT_TRUE(bm.standby);
		bm.StartNewTurn();
		EXPECT_EQ(bm.fightTurn, 1);
		bm.StartRoutine(bm.DrawACardWithDelay(2, 0.1f, false));
		flow.RunFor(2.0f);
		EXPECT_TRUE(bm.standby);
	}
	// The player dies during the deal's waits: input stays closed.
	{
		BattleFlow flow;
		BattleManager &bm = flow.Battle();
		const int start = Start(flow);
		StepTo(flow, start + BANNER_DELAY + BANNER_SHOWN + 30);
		flow.Player().health = 0;
		flow.RunFor(3.0f);
		EXPECT_TRUE(bm.standby);
	}
	// A retained card's damage kills the player inside the turn start: it stops there.
	{
		BattleFlow flow;
		BattleManager &bm = flow.Battle();
		flow.SetDeck({R"({"cardName": "Burden", "retain": true, "dmgForRetain": 90})"}, 6);
		flow.SetIdleEnemy();
		flow.Step();
		bm.StartAct();
		flow.RunFor(3.3f);
		ASSERT_EQ(bm.fightTurn, 1);
		flow.RunFor(2.7f);
		ASSERT_FALSE(bm.standby);
		bm.EndTurnForPlayer();
		flow.RunFor(ENEMY_TURN_SECONDS);
		EXPECT_EQ(flow.Player().health, 0);
		EXPECT_EQ(bm.fightTurn, 2);
		EXPECT_EQ(bm.turnNumber, 2);
		EXPECT_EQ(bm.handCards.size(), 5u); // stopped before the draw
		flow.RunFor(3.0f);
		EXPECT_TRUE(bm.standby);
	}
}

TEST(TurnLoop, RetainedCardsStayAndDoNotReduceTheDraw)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	flow.SetDeck({R"({"cardName": "Hold", "retain": true})", STRIKE}, 12);
	flow.SetIdleEnemy();
	flow.Step();
	bm.StartAct();
	flow.RunFor(3.2f + 2.7f);
	ASSERT_FALSE(bm.standby);
	int kept = 0;
	for (const auto &ref : bm.handCards)
		kept += ref->cardBase->retain ? 1 : 0;
	bm.EndTurnForPlayer();
	EXPECT_EQ(static_cast<int>(bm.handCards.size()), kept);
	flow.RunFor(ENEMY_TURN_SECONDS);
	EXPECT_EQ(static_cast<int>(bm.handCards.size()), std::min(10, kept + 5));
	EXPECT_EQ(bm.retainedCards, kept);
	flow.RunFor(2.7f);
	EXPECT_EQ(bm.numberOfCards, 5);
}

// Vanish and replace: at the turn's end every hand card that does not hold vanishes, and a copy
// of the replacement card goes to the discard pile for each.
TEST(TurnLoop, VanishAndReplaceLeavesAReplacementForEachVanishedCard)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	const CardBase &ash = flow.Headless().DefineCard(R"({"cardName": "Ash", "rarity": "created"})");
	flow.SetDeck({R"({"cardName": "Hold", "retain": true})", STRIKE, R"({"cardName": "Cut"})"}, 3);
	flow.SetIdleEnemy();
	flow.Step();
	bm.StartAct();
	flow.RunFor(3.2f + 2.7f);
	ASSERT_EQ(bm.handCards.size(), 3u);
	bm.vanishAndReplace = true;
	bm.replacementCard = &ash;
	bm.EndTurnForPlayer();
	EXPECT_EQ(BattleFlow::Names(bm.handCards), std::vector<std::string>{"Hold"});
	std::vector<std::string> vanished = BattleFlow::Names(bm.exhaustCards);
	std::sort(vanished.begin(), vanished.end());
	EXPECT_EQ(vanished, (std::vector<std::string>{"Cut", "Strike"}));
	EXPECT_EQ(BattleFlow::Names(bm.discardCards), (std::vector<std::string>{"Ash", "Ash"}));
}
