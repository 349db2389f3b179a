#include "support/BattleFlow.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "scenes/BattleCardTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>

using namespace Rivo;
using Rivo::Testing::BattleFlow;

namespace
{

CardHook &MakeCard(BattleFlow &flow, const std::string &json)
{
	const CardBase &definition = flow.Headless().DefineCard(json);
	return *flow.Battle().CreateCard(definition);
}

std::vector<int> Orders(const CardHook &card)
{
	std::vector<int> orders;
	for (const auto *layer : card.ImageLayers())
		orders.push_back(layer->sortingOrder);
	for (const auto *layer : card.TextLayers())
		orders.push_back(layer->sortingOrder);
	return orders;
}

} // namespace

TEST(CardHook, LoadCardShowsTheDefinitionFaceDown)
{
	BattleFlow flow;
	CardHook &card = MakeCard(flow, R"({"cardName": "Crimson Cut", "cardCost": 2, "rarity": "rare",
		"cardDesc": "Deal /$6/ damage.", "cardType": "Attributes/CardTypes/Attack"})");
	EXPECT_EQ(card.cardName->text(), "Crimson Cut");
	EXPECT_EQ(card.cardCost->text(), "2");
	EXPECT_EQ(card.cardDesc->text(), "Deal 6 damage.");
	EXPECT_EQ(card.cardType->text(), "Attack");
	EXPECT_EQ(card.lastText, "Deal 6 damage.");
	EXPECT_EQ(card.oldCardCost, 2);
	EXPECT_EQ(card.actualRetainCost, 2);
	EXPECT_EQ(card.cardName->color, *Engine::Color::Parse("#FFAF53"));
	EXPECT_EQ(card.State(), CardState::deck);
	EXPECT_EQ(card.currentLocation, 0);
	EXPECT_FALSE(card.cardInfo->activeSelf());
	EXPECT_TRUE(card.collider);

	card.SetState(CardState::hand);
	EXPECT_EQ(card.currentLocation, 1);
	EXPECT_TRUE(card.cardInfo->activeSelf());
	EXPECT_EQ(card.renderer->GetTransform().LocalScale().x, 0.3f);
	// Its face hidden by a play, the next layout in the hand shows it again.
	card.cardInfo->SetActive(false);
	card.SetState(CardState::hand);
	EXPECT_TRUE(card.cardInfo->activeSelf());
	EXPECT_TRUE(card.cardName->isActiveAndEnabled());
	card.SetState(CardState::disc);
	EXPECT_FALSE(card.cardInfo->activeSelf());
	EXPECT_EQ(card.currentLocation, 1); // only the deck and hand states move it
	// Shown again from a shown state, the face's texts stay drawn; the deck hides them.
	for (CardState shown : {CardState::reward, CardState::hand, CardState::hand})
	{
		card.SetState(shown);
		EXPECT_TRUE(card.cardInfo->activeSelf());
		EXPECT_TRUE(card.cardDesc->isActiveAndEnabled());
	}
	card.SetState(CardState::deck);
	EXPECT_FALSE(card.cardInfo->activeSelf());
	EXPECT_FALSE(card.cardDesc->isActiveAndEnabled());

	// An unlimited-upgrade card shows its upgrade count.
	CardHook &grown = MakeCard(flow, R"({"cardName": "Blade", "unlimitedUpgrade": true, "actualUpgrade": 3})");
	EXPECT_EQ(grown.cardName->text(), "Blade 3");
}

// A card whose art path names no picture is shown with the missing-art stand-in, never blank.
TEST(CardHook, MissingArtShowsTheStandIn)
{
	BattleFlow flow;
	flow.Headless().UseShippedContent(); // where the stand-in picture is
	const Engine::Sprite *standIn = Engine::Resources::Load<Engine::Sprite>(ContentArt::MISSING);
	ASSERT_NE(standIn, nullptr);
	CardHook &card = MakeCard(flow, R"({"cardName": "Lost", "sprite": "Sprites/Icons/Cards/no-such-art"})");
	card.SetState(CardState::hand);
	EXPECT_EQ(card.renderer->sprite, standIn);
	CardHook &plain = MakeCard(flow, R"({"cardName": "Plain"})");
	plain.SetState(CardState::hand);
	EXPECT_EQ(plain.renderer->sprite, nullptr); // no art meant
}

TEST(CardHook, CostChanges)
{
	struct Row
	{
		int cost;
		int change;
		bool replacement;
		int expected;
	};
	const Row rows[] = {{0, -1, false, 0}, {2, -1, false, 1}, {1, 5, true, 5}, {3, 2, false, 5}, {3, 0, true, 0}};
	BattleFlow flow;
	for (const Row &row : rows)
	{
		CardHook &card = MakeCard(flow, R"({"cardName": "C)" + std::to_string(row.cost) + std::to_string(row.change) +
		                                    R"(", "cardCost": )" + std::to_string(row.cost) + "}");
		card.SetCost(row.change, row.replacement);
		EXPECT_EQ(card.cardBase->cardCost, row.expected);
		EXPECT_EQ(card.cardCost->text(), std::to_string(row.expected));
		EXPECT_EQ(card.ShownCost(), row.expected);
		card.ResetCost(false);
		EXPECT_EQ(card.cardBase->cardCost, row.cost);
	}
	// The golden bracelet restores a retained card to its retained cost, any other to its print.
	CardHook &kept = MakeCard(flow, R"({"cardName": "Kept", "cardCost": 2, "retain": true})");
	kept.actualRetainCost = 1;
	kept.SetCost(0, true);
	kept.ResetCost(true);
	EXPECT_EQ(kept.cardBase->cardCost, 1);
	CardHook &plain = MakeCard(flow, R"({"cardName": "Plain", "cardCost": 2})");
	plain.actualRetainCost = 1;
	plain.ResetCost(true);
	EXPECT_EQ(plain.cardBase->cardCost, 2);
}

TEST(CardHook, HoverLiftsTheLayersOnce)
{
	BattleFlow flow;
	CardHook &card = MakeCard(flow, R"({"cardName": "Strike"})");
	const std::vector<int> initial = Orders(card);
	ASSERT_FALSE(initial.empty());
	card.ShiftLayers(100);
	card.OriginalLayers();
	const std::vector<int> laidOut = Orders(card);
	card.Highlight();
	card.Highlight();
	std::vector<int> lifted = laidOut;
	for (int &order : lifted)
		order += 100;
	EXPECT_EQ(Orders(card), lifted);
	card.UnHighlight();
	EXPECT_EQ(Orders(card), laidOut);
	card.UnHighlight();
	EXPECT_EQ(Orders(card), laidOut);
	card.ResetInitialLayers();
	EXPECT_EQ(Orders(card), initial);
	EXPECT_EQ(flow.Headless().Posted("Card_Hover_Play"), 1);
	EXPECT_EQ(flow.Headless().Posted("Card_Return_Play"), 2);
}

// The layer lists follow the card's tree after an earlier query: a layer added, one destroyed, one
// moved out, the container swapped.
TEST(CardHook, LayersFollowTheTreeBelowTheCard)
{
	BattleFlow flow;
	CardHook &card = MakeCard(flow, R"({"cardName": "Strike"})");
	const std::size_t images = card.ImageLayers().size(), texts = card.TextLayers().size();
	ASSERT_GT(images, 1u);
	ASSERT_GT(texts, 0u);

	Engine::GameObject &extra = Engine::GameObject::Create("Glow", *card.cardContainer);
	Engine::SpriteRenderer &glow = extra.AddComponent<Engine::SpriteRenderer>();
	ASSERT_EQ(card.ImageLayers().size(), images + 1);
	EXPECT_EQ(card.ImageLayers().back(), &glow);
	card.ShiftLayers(7);
	EXPECT_EQ(glow.sortingOrder, 7);

	Engine::SpriteRenderer *first = card.ImageLayers().front();
	first->GetTransform().SetParent(nullptr);
	EXPECT_EQ(card.ImageLayers().size(), images);
	Engine::Destroy(extra);
	EXPECT_EQ(card.ImageLayers().size(), images - 1);
	EXPECT_EQ(card.TextLayers().size(), texts);

	Engine::GameObject &other = Engine::GameObject::Create("Other");
	other.AddComponent<Engine::SpriteRenderer>();
	ASSERT_EQ(card.ImageLayers().size(), images - 1);
	card.cardContainer = other; // no change to the tree
	EXPECT_EQ(card.ImageLayers().size(), 1u);
	card.cardInfo = {};
	EXPECT_TRUE(card.TextLayers().empty());
}

// Each change below the card, made after an earlier answer, reads in the next answer as a fresh
// collection would; changes that leave the layers (hidden, the card moved) leave them too.
TEST(CardHook, LayerListsAfterEachChangeReadAsFreshOnes)
{
	struct Case
	{
		const char *name;
		std::function<void(CardHook &)> change;
	};
	const std::vector<Case> cases{
		{"sprite made deep below", [](CardHook &card) {
			 Engine::GameObject &holder = Engine::GameObject::Create("Holder", *card.cardContainer);
			 Engine::GameObject::Create("Deep", holder).AddComponent<Engine::SpriteRenderer>();
		 }},
		{"text added to a layer", [](CardHook &card) {
			 card.ImageLayers().front()->GetGameObject().AddComponent<Engine::TextRenderer>();
		 }},
		{"sprite destroyed", [](CardHook &card) { Engine::Destroy(*card.ImageLayers().back()); }},
		{"text object destroyed", [](CardHook &card) { Engine::Destroy(card.TextLayers().front()->GetGameObject()); }},
		{"layer put first", [](CardHook &card) { card.ImageLayers().back()->GetTransform().SetSiblingIndex(0); }},
		{"text moved under the images", [](CardHook &card) {
			 card.TextLayers().back()->GetTransform().SetParent(&card.cardContainer->GetTransform());
		 }},
		{"layer hidden", [](CardHook &card) { card.ImageLayers().back()->GetGameObject().SetActive(false); }},
		{"card moved", [](CardHook &card) { card.GetTransform().SetParent(nullptr); }},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		BattleFlow flow;
		CardHook &card = MakeCard(flow, R"({"cardName": "Strike"})");
		ASSERT_GT(card.ImageLayers().size(), 1u);
		ASSERT_GT(card.TextLayers().size(), 0u);
		c.change(card);
		EXPECT_EQ(card.ImageLayers(), card.cardContainer->GetComponentsInChildren<Engine::SpriteRenderer>());
		EXPECT_EQ(card.TextLayers(), card.cardInfo->GetComponentsInChildren<Engine::TextRenderer>());
	}
}

TEST(CardHook, RequirementOutline)
{
	BattleFlow flow;
	BattleManager &bm = flow.Battle();
	CardHook &card = MakeCard(flow, R"({"cardName": "Chamber", "demonicChamberCondition": 2})");
	Engine::Material &material = card.frame->material();
	const Engine::Color resting = card.originalColor;
	EXPECT_FALSE(card.requirementsMaskActivated);
	bm.demonicBullets = 2;
	card.SetRequirementsMask();
	EXPECT_TRUE(card.requirementsMaskActivated);
	EXPECT_EQ(card.frame->material().GetColor(CardHook::OUTLINE), CardHook::OUTLINE_MET);
	bm.demonicBullets = 1;
	card.SetRequirementsMask();
	EXPECT_FALSE(card.requirementsMaskActivated);
	EXPECT_EQ(card.frame->material().GetColor(CardHook::OUTLINE), resting);
	(void)material;

	// A card without requirements never lights up.
	CardHook &plain = MakeCard(flow, R"({"cardName": "Plain"})");
	plain.SetRequirementsMask();
	EXPECT_FALSE(plain.requirementsMaskActivated);
}

// A plain card and its tweens, with the length of its moves.
struct MovingCard
{
	BattleFlow flow;
	CardHook &card = MakeCard(flow, R"({"cardName": "Strike"})");
	CardMovement &movement = *card.cardMovement.Get();
	const float seconds = movement.movement.duration;
};

TEST(CardMovement, DealAndDiscardTweens)
{
	MovingCard moving;
	auto &[flow, card, movement, seconds] = moving;
	ASSERT_GT(seconds, 0);
	EXPECT_EQ(movement.movementTime, seconds);

	movement.DeckToHand({3, -4, 0});
	EXPECT_EQ(flow.Headless().Posted("Card_Deal_Play", card.GetGameObject()), 1);
	flow.RunFor(seconds + 0.05f);
	EXPECT_EQ(card.GetTransform().Position(), Engine::Vector3(3, -4, 0));
	// Its arrival is reported where a log takes the lines.
	EXPECT_TRUE(flow.Headless().Log().Contains("Llegσ a la posiciσn final: (3.000000, -4.000000, 0.000000)"));
	EXPECT_EQ(card.GetTransform().LocalScale(), movement.positiveScale.finalPosition);

	movement.HandToDiscard(card.GetTransform().LocalPosition(), {12, -6, 0});
	flow.RunFor(std::max(seconds, movement.rotate.duration) + 0.05f);
	EXPECT_EQ(card.GetTransform().Position(), Engine::Vector3(12, -6, 0));
	EXPECT_EQ(card.GetTransform().LocalScale(), movement.negativeScale.finalPosition);

	// The held card follows the pointer at once; its sound plays once per move.
	movement.MoveInstantly({1, 1, 0});
	movement.MoveInstantly({2, 1, 0});
	EXPECT_EQ(card.GetTransform().Position(), Engine::Vector3(2, 1, 0));
	EXPECT_EQ(flow.Headless().Posted("Card_Select_Play"), 1);
}

// A move that replaces one under way reports only its own end, once; the report's second line
// names the card and where it stands locally.
TEST(CardMovement, ArrivalReportNamesTheLatestMove)
{
	MovingCard moving;
	auto &[flow, card, movement, seconds] = moving;
	ASSERT_GT(seconds, 0);
	Engine::LogCapture &log = flow.Headless().Log();

	movement.MoveCard({5, 1, 0});
	flow.RunFor(seconds / 4);
	movement.MoveCard({-2, 7, 0});
	flow.RunFor(seconds + 0.05f);
	EXPECT_EQ(log.CountContaining("Llegσ a la posiciσn final: (5.000000, 1.000000, 0.000000)"), 0u);
	EXPECT_EQ(log.CountContaining("Llegσ a la posiciσn final: (-2.000000, 7.000000, 0.000000)"), 1u);
	EXPECT_EQ(log.CountContaining("Carta: " + card.GetGameObject().name + "Pos:" +
	              CardMovement::PositionText(card.GetTransform().LocalPosition())),
	    1u);

	// A later move of another kind ends the report's move too: the next report is the next move's.
	movement.MoveCard({9, 9, 0});
	movement.MoveInstantly({4, 4, 0});
	movement.MoveCard({6, -3, 0});
	flow.RunFor(seconds + 0.05f);
	EXPECT_EQ(log.CountContaining("posiciσn final: (9.000000"), 0u);
	EXPECT_EQ(log.CountContaining("posiciσn final: (6.000000, -3.000000, 0.000000)"), 1u);
}

// The report's numbers read as "%f" prints them: rounding at the sixth decimal (ties to even: k/128
// lies exactly half-way), signs of values that round to zero, the extremes, and a sweep over many
// magnitudes.
TEST(CardMovement, PositionTextPrintsAsPrintf)
{
	auto printed = [](float v)
	{
		char text[128];
		std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
		return std::string(text);
	};
	std::vector<float> values = {0.0f, -0.0f, 1.0f / 128, 3.0f / 128, -5.0f / 128, 1e-7f, -1e-7f, 4.9999e-7f, 5.0001e-7f,
		0.1f, -2.5f, 123456.789f, 999999.9f, 1e9f, -3e14f, 1e15f, 3e38f, std::numeric_limits<float>::denorm_min(),
		std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
	std::mt19937 random(31);
	std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
	for (int i = 0; i < 4000; ++i)
		values.push_back(unit(random) * std::pow(10.0f, static_cast<float>(i % 16 - 6)));
	for (float v : values)
		EXPECT_EQ(CardMovement::PositionText({v, -v, 0.5f}), "(" + printed(v) + ", " + printed(-v) + ", 0.500000)") << v;
}
