#include "support/CardPlayRig.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"

#include <gtest/gtest.h>

using namespace Rivo;
using namespace Rivo::Testing;

namespace
{

const char *STRIKE = R"({"cardName": "Strike", "cardCost": 1, "cardType": "Attributes/CardTypes/Attack",
	"targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 6}]})";

} // namespace

TEST(CardInput, Smoke)
{
	CardPlayRig rig;
	rig.Headless().UseStubKinds();
	rig.SetDeck({STRIKE}, 10);
	ControllerHook &enemy = rig.AddEnemy(40);
	rig.Start();
	BattleManager &bm = rig.Battle();
	ASSERT_EQ(bm.handCards.size(), 5u);
	const int ap = bm.actionPoints;
	rig.DragPlay(0, rig.PointOf(enemy));
	EXPECT_EQ(bm.actionPoints, ap - 1);
	EXPECT_EQ(bm.handCards.size(), 4u);
	EXPECT_EQ(bm.discardCards.size(), 1u);
	EXPECT_LT(enemy.health, 40);
}

TEST(CardInput, SmokeMouse)
{
	CardPlayRig rig;
	rig.Headless().UseStubKinds();
	rig.SetDeck({STRIKE}, 10);
	ControllerHook &enemy = rig.AddEnemy(40);
	rig.Start();
	BattleManager &bm = rig.Battle();
	const int ap = bm.actionPoints;
	rig.ClickPlay(2, rig.PointOf(enemy));
	EXPECT_FALSE(bm.touchInput);
	EXPECT_EQ(bm.actionPoints, ap - 1);
	EXPECT_EQ(bm.handCards.size(), 4u);
	EXPECT_EQ(enemy.health, 34);
}
