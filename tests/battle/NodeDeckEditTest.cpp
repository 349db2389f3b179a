// The two in-battle upgrades of a hand card: the battle upgrade's text prints its growth as the
// number it is, and a temporary upgrade of a card without an upgraded version leaves it alone.
#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/HeadlessApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

CardHook &FirstDrawn(BattleFlow &flow, const std::string &card)
{
	flow.SetDeck({card}, 1);
	flow.Battle().CreateDeckCards();
	flow.Step();
	return *flow.Battle().deckCards.front().Get();
}

} // namespace

TEST(NodeDeckEdit, TheBattleUpgradePrintsItsGrowthAsTheNumberItIs)
{
	const std::vector<std::pair<const char *, const char *>> rows = {
	    {"3.5", "Deal /$9/ Damage.Increase the damage dealt by this card by 3.5 this fight"},
	    {"3", "Deal /$9/ Damage.Increase the damage dealt by this card by 3 this fight"},
	};
	for (const auto &[growth, text] : rows)
	{
		SCOPED_TRACE(growth);
		BattleFlow flow;
		CardHook &card = FirstDrawn(flow, std::string(R"({"cardName": "Wrath", "battleUpgrade": true, "initialValues": [)") + growth +
		                                      R"(], "effects": [{"attributeType": "dmg_health", "value": 6}]})");
		flow.Battle().BattleUpgrade(card);
		EXPECT_EQ(card.cardBase->effects[0].value, 9);
		EXPECT_EQ(card.cardBase->cardDesc, text);
	}
}

TEST(NodeDeckEdit, ATemporaryUpgradeWithoutAnUpgradedVersionLeavesTheCardAsItIs)
{
	BattleFlow flow;
	CardHook &card = FirstDrawn(flow, R"({"cardName": "Plain", "cardCost": 1})");
	const auto before = card.cardBase;
	flow.Battle().TemporaryUpgrade(card);
	EXPECT_EQ(card.cardBase, before);
	EXPECT_FALSE(card.cardBase->temporaryUpgraded);
	EXPECT_TRUE(flow.Battle().revertUpgrade.empty());
	EXPECT_TRUE(flow.Headless().Log().Contains("Plain has no upgraded version"));
}
