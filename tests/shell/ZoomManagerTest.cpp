// The card zoom's carousel, its tooltips and the arched card name.
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/CardInputLayout.h"
#include "shell/ArchedTitle.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

// A zoom panel of four slots over seven places 100 apart (the centre at 3), on the HUD.
struct Zoom
{
	// The battle member is declared first, so it is constructed before the panel is created and
	// destroyed after the other members.
	Zoom() : panel(Engine::GameObject::Create("Zoom Panel"))
	{
		for (int i = 0; i < ZoomManager::POSITIONS; ++i)
		{
			Engine::GameObject &place = Engine::GameObject::Create("Position " + std::to_string(i), panel);
			place.AddComponent<Engine::RectTransform>();
			// Place i stands at x = 100 * i, so the centre, place 3, is at 300. The position
			// checks in the tests rely on these numbers.
			place.GetTransform().SetPosition({100.0f * static_cast<float>(i), 0, 0});
			places[i] = &place;
		}
		std::array<Engine::GameObject *, ZoomManager::SLOTS> slots{};
		for (int i = 0; i < ZoomManager::SLOTS; ++i)
			slots[static_cast<std::size_t>(i)] = &Engine::Instantiate(CardInputLayout::Preview(), &panel.GetTransform());
		// The callback fills the references the manager works with. It captures the local slots by
		// reference, so it can only be used while this constructor runs.
		zoom = &panel.AddComponent<ZoomManager>(
		    [&](ZoomManager &z)
		    {
			    for (int i = 0; i < ZoomManager::POSITIONS; ++i)
				    z.cardPositions[static_cast<std::size_t>(i)] = *places[i]->GetComponent<Engine::RectTransform>();
			    for (int i = 0; i < ZoomManager::SLOTS; ++i)
				    z.cards[static_cast<std::size_t>(i)] = *slots[static_cast<std::size_t>(i)];
			    z.upgradeBoton = Engine::GameObject::Create("Upgrade Button");
			    // The upgraded card gets a view of its own outside the panel, so it takes none of
			    // the four carousel slots.
			    z.upgradedCardHook = *Engine::Instantiate(CardInputLayout::Preview()).GetComponent<CardHook>();
			    // Moves are kept short: the tests run 0.3 seconds after a tap and then expect the
			    // slots at rest.
			    z.moveSeconds = 0.1f;
		    });
		battle.Hud().zoomPanel = panel;
		battle.Hud().zoomMgn = *zoom;
	}
	// The place each slot stands at, -1 for a hidden slot.
	std::vector<int> Places() const
	{
		// A hidden slot may still hold a place from an earlier carousel. Reporting -1 keeps that
		// leftover out of the comparisons.
		std::vector<int> at;
		for (const auto &view : zoom->cardHooks)
			at.push_back(view->GetGameObject().activeSelf() ? view->zoomPosition : -1);
		return at;
	}
	// This asks the manager for its current card rather than looking for the slot at place 3, so
	// the tests check the card and the layout separately.
	std::string Centre() const { return zoom->currentCardBase ? zoom->currentCardBase->cardName : ""; }
	CardHook &Slot(int i) { return *zoom->cardHooks[static_cast<std::size_t>(i)]; }

	HeadlessBattle battle;
	Engine::GameObject &panel;
	Engine::GameObject *places[ZoomManager::POSITIONS] = {};
	ZoomManager *zoom = nullptr;
};

} // namespace

TEST(ZoomManager, RelatedCardsStandLeftOfTheCentre)
{
	Zoom z;
	CardBase &plain = z.battle.DefineCard(R"({"cardName": "Strike"})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(plain));
	// Slot 0 takes the centre and the three unused slots are hidden. Strike names no improved
	// card, so the upgrade button stays off too.
	EXPECT_EQ(z.Places(), (std::vector<int>{3, -1, -1, -1}));
	EXPECT_FALSE(z.zoom->upgradeBoton->activeSelf());

	// A defined card is reached as "Cards/Test/" plus its name, which is how Forge below refers to
	// these three. They are defined before the zoom that needs them.
	z.battle.DefineCard(R"({"cardName": "Shard"})");
	z.battle.DefineCard(R"({"cardName": "Ember"})");
	z.battle.DefineCard(R"({"cardName": "Ash"})");
	CardBase &maker = z.battle.DefineCard(R"({"cardName": "Forge", "addCardToPlayer": "Cards/Test/Shard",
	    "addCardsToPlayer": ["Cards/Test/Ember", "Cards/Test/Ash"]})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(maker));
	// Slots fill in order and places run leftwards: Forge in slot 0 at place 3, then the single
	// added card, then the list in its own order, which puts Ash in slot 3 at place 0.
	EXPECT_EQ(z.Places(), (std::vector<int>{3, 2, 1, 0}));
	EXPECT_EQ(z.Slot(3).cardBase->cardName, "Ash");
	EXPECT_EQ(z.Slot(0).GetTransform().Position().x, 300);
	EXPECT_EQ(z.Slot(3).GetTransform().Position().x, 0);

	// The infernal bullet shown is the card of the last such line.
	CardBase &gun = z.battle.DefineCard(R"({"cardName": "Chamber", "effects": [
	    {"attributeType": "addInfernalBullet", "cardToApply": "Cards/Test/Ember"},
	    {"attributeType": "addInfernalBullet", "cardToApply": "Cards/Test/Ash"}]})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(gun));
	// Two bullet lines give only one related card, so only slot 1 joins the centre.
	EXPECT_EQ(z.Places(), (std::vector<int>{3, 2, -1, -1}));
	EXPECT_EQ(z.Slot(1).cardBase->cardName, "Ash");
	EXPECT_TRUE(z.battle.App().Log().Contains("CARD WITH AttributeType.addInfernalBullet:Ash"));

	// A card with more related cards than slots shows what fits, with one diagnostic.
	CardBase &crowd = z.battle.DefineCard(R"({"cardName": "Crowd", "addCardToPlayer": "Cards/Test/Shard",
	    "addCardsToPlayer": ["Cards/Test/Ember", "Cards/Test/Ash", "Cards/Test/Shard"]})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(crowd));
	EXPECT_EQ(z.Places(), (std::vector<int>{3, 2, 1, 0}));
	// Crowd needs five slots, one for itself and four for its related cards, so the last one is
	// left out. The log is not reset between loads, so a count of one also shows that Forge, which
	// fills the four slots exactly, reported nothing.
	EXPECT_EQ(z.battle.App().Log().CountContaining("no free slot"), 1u);
}

TEST(ZoomManager, TappingASideCardBringsItToTheCentre)
{
	Zoom z;
	z.battle.DefineCard(R"({"cardName": "Shard"})");
	z.battle.DefineCard(R"({"cardName": "Ember", "improvedCard": "Cards/Test/Shard"})");
	// This card has an improved card like Ember does, so the missing button checked further down
	// cannot come from a missing upgrade.
	z.battle.DefineCard(R"({"cardName": "Demonic Ammo", "improvedCard": "Cards/Test/Shard"})");
	CardBase &maker = z.battle.DefineCard(R"({"cardName": "Forge", "addCardToPlayer": "Cards/Test/Demonic Ammo",
	    "addCardsToPlayer": ["Cards/Test/Shard", "Cards/Test/Ember"]})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(maker));

	// The centre card: nothing moves.
	z.zoom->MoveCard(z.Slot(0));
	z.battle.RunFor(0.3f);
	EXPECT_EQ(z.Places(), (std::vector<int>{3, 2, 1, 0}));
	EXPECT_EQ(z.Centre(), "Forge");

	// The card at place 0 moves every slot three steps to the right.
	z.zoom->MoveCard(z.Slot(3));
	z.battle.RunFor(0.3f);
	// The distance is the centre minus the tapped card's place, 3 - 0 = 3, added to every slot: 3,
	// 2, 1, 0 becomes 6, 5, 4, 3. This is the farthest move four slots can make, and it uses the
	// last of the seven places.
	EXPECT_EQ(z.Places(), (std::vector<int>{6, 5, 4, 3}));
	EXPECT_EQ(z.Centre(), "Ember");
	EXPECT_NEAR(z.Slot(3).GetTransform().Position().x, 300, 1e-3);
	EXPECT_TRUE(z.zoom->upgradeBoton->activeSelf());

	// Back one step to "Demonic Ammo", which never shows its upgrade.
	z.zoom->MoveCard(z.Slot(1));
	z.battle.RunFor(0.3f);
	// Slot 1 stood at place 5, so the distance is 3 - 5 = -2 and every slot moves two places left:
	// 6, 5, 4, 3 becomes 4, 3, 2, 1.
	EXPECT_EQ(z.Places(), (std::vector<int>{4, 3, 2, 1}));
	EXPECT_EQ(z.Centre(), "Demonic Ammo");
	EXPECT_FALSE(z.zoom->upgradeBoton->activeSelf());

	// After the zoom closes and opens on a plain card, a slot of the old carousel changes nothing;
	// the new card stands in the centre from fresh places.
	z.panel.SetActive(true);
	z.zoom->ClearTitle();
	CardBase &plain = z.battle.DefineCard(R"({"cardName": "Strike"})");
	z.zoom->LoadCardZoom(Engine::Resources::Clone(plain));
	// Slot 2 showed a card of the previous carousel but is hidden now that Strike has no related
	// cards. The tap must neither shift slot 0 nor replace the current card.
	z.zoom->MoveCard(z.Slot(2));
	z.battle.RunFor(0.3f);
	EXPECT_EQ(z.Places(), (std::vector<int>{3, -1, -1, -1}));
	EXPECT_EQ(z.Centre(), "Strike");
	EXPECT_NEAR(z.Slot(0).GetTransform().Position().x, 300, 1e-3);
}

TEST(ZoomManager, TooltipAreasShowTheirPanelsAndTheCentreCardsKeywords)
{
	Zoom z;
	ZoomManager &zoom = *z.zoom;
	std::vector<Engine::GameObject *> panels;
	// The order of this list fixes the indexes used below: 0 cost, 1 might, 2 vanish, 3 created, 4
	// stacking bullet, 5 blind.
	for (Engine::Ref<Engine::GameObject> *field : {&zoom.costTooltip, &zoom.might, &zoom.vanish, &zoom.created, &zoom.stackingBullet, &zoom.blind})
	{
		Engine::GameObject &panel = Engine::GameObject::Create("Panel", z.panel);
		// Hidden at first, so a panel seen active later was opened by the manager's own update.
		panel.SetActive(false);
		*field = panel;
		panels.push_back(&panel);
	}
	Engine::Text &createdText = panels[3]->AddComponent<Engine::Text>();
	zoom.createdText = createdText;
	z.battle.DefineCard(R"({"cardName": "Spark", "vanish": true, "created": true, "createdText": "Made by Forge",
	    "stackingBullet": true})");
	CardBase &forge = z.battle.DefineCard(R"({"cardName": "Forge", "might": true, "addCardToPlayer": "Cards/Test/Spark"})");
	zoom.LoadCardZoom(Engine::Resources::Clone(forge));
	// Spark goes to the centre, and the keywords must follow it. No longer run follows this tap:
	// the two steps below are all the time the change gets.
	zoom.MoveCard(z.Slot(1));

	// An area titled "Keyword" under the pointer shows the centre card's keywords, the created
	// card's text included; elsewhere every panel hides.
	Engine::GameObject &area = Engine::GameObject::Create("Keyword Area", z.panel);
	// The layer must match the bit set in zoomLayer below, 1 << 12, for the manager to find this
	// area under the pointer.
	area.SetLayer(12);
	area.GetTransform().SetPosition({500, 500, 0});
	// Placed at 500, 500, the box reaches from 450 to 550 on both axes, so the later pointer
	// position of 900, 900 is well outside it.
	area.AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {100, 100}; });
	area.AddComponent<TooltipHook>([](TooltipHook &hook) { hook.title = "Keyword"; });
	zoom.zoomLayer = 1u << 12;
	Engine::Input::Headless().MoveMouse({500, 500});
	z.battle.Step(2);
	EXPECT_FALSE(panels[1]->activeSelf()); // Forge's might: not the centre card any more
	EXPECT_TRUE(panels[2]->activeSelf());
	EXPECT_TRUE(panels[3]->activeSelf());
	EXPECT_TRUE(panels[4]->activeSelf());
	// Neither card has this keyword, so its panel must stay hidden while the others open.
	EXPECT_FALSE(panels[5]->activeSelf());
	EXPECT_EQ(createdText.text(), "Made by Forge");
	// Only the title changes and the pointer stays where it is, so the manager has to read the
	// title again on the next step and close the keyword panels it had opened.
	area.GetComponent<TooltipHook>()->title = "Cost";
	z.battle.Step();
	EXPECT_TRUE(panels[0]->activeSelf());
	EXPECT_FALSE(panels[2]->activeSelf());
	Engine::Input::Headless().MoveMouse({900, 900});
	z.battle.Step();
	for (Engine::GameObject *panel : panels)
		EXPECT_FALSE(panel->activeSelf());
}

TEST(ArchedTitle, LettersSpreadOnAnArcWhoseMiddleIsTheOrigin)
{
	HeadlessBattle battle;
	// Each spacing is a total spread in degrees divided by the number of characters: 50 / 11 is
	// about 4.55, 25 / 6 about 4.17 and 16 / 5 exactly 3.2. The three names cover three different
	// spreads.
	const std::pair<const char *, float> names[] = {{"Crimson Cut", 50.0f / 11}, {"Parry!", 25.0f / 6}, {"Slash", 16.0f / 5}};
	for (const auto &[name, spacing] : names)
	{
		SCOPED_TRACE(name);
		Engine::GameObject &object = Engine::GameObject::Create("Name");
		object.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 60});
		Engine::Text &label = object.AddComponent<Engine::Text>();
		label.SetText(name);
		ArchedTitle &arch = object.AddComponent<ArchedTitle>([](ArchedTitle &a) { a.radius = 100; });
		arch.CreateArchedTitle(label);
		const int n = static_cast<int>(std::string(name).size());
		// The label's own text is emptied because the child letters replace it; otherwise the name
		// would show twice.
		EXPECT_EQ(label.text(), "");
		EXPECT_FLOAT_EQ(arch.angleBetweenCharacters, spacing);
		// The space in "Crimson Cut" gets a child too, which makes 11 rather than 10.
		ASSERT_EQ(object.GetTransform().ChildCount(), static_cast<std::size_t>(n));
		// Letters read left to right: the last letter comes first, on the right.
		const Engine::Transform &first = *object.GetTransform().GetChild(0);
		EXPECT_EQ(first.GetGameObject().name, "Character0");
		EXPECT_EQ(first.GetGameObject().GetComponent<Engine::Text>()->text(), std::string(1, name[n - 1]));
		EXPECT_GT(first.LocalPosition().x, 0);
		// Neighbours stand the spacing apart on the circle, and the name's middle is the origin.
		const Engine::Vector3 a = object.GetTransform().GetChild(0)->LocalPosition();
		const Engine::Vector3 b = object.GetTransform().GetChild(1)->LocalPosition();
		// Turns the straight distance between two letters back into an angle: a chord is 2 *
		// radius * sin(angle / 2). At radius 100, a spacing of 3.2 degrees gives a chord of about
		// 5.58.
		const float angle = 2 * std::asin((b - a).Magnitude() / 2 / 100) * 180 / 3.14159265f;
		EXPECT_NEAR(angle, spacing, 1e-3);
		Engine::Vector3 middle;
		for (const Engine::Transform *letter : object.GetTransform().Children())
			middle = middle + letter->LocalPosition();
		// A mean x of zero shows that the letters spread evenly to both sides. Only x is averaged,
		// since the curve pulls y the same way on both sides.
		EXPECT_NEAR(middle.x / static_cast<float>(n), 0, 1e-3);
		// With an even count no letter is exactly in the middle: for six letters, index 3 is half
		// a spacing off, about 2.08 degrees, which shifts its height by only about 0.07. The limit
		// of 1 leaves room for that.
		EXPECT_LE(std::fabs(object.GetTransform().GetChild(static_cast<std::size_t>(n / 2))->LocalPosition().y), 1.0f);
	}
	Engine::GameObject &empty = Engine::GameObject::Create("Empty");
	empty.AddComponent<Engine::RectTransform>();
	Engine::Text &label = empty.AddComponent<Engine::Text>();
	// The text was never set, so there are no letters to place and the call must leave the object
	// without children.
	empty.AddComponent<ArchedTitle>().CreateArchedTitle(label);
	EXPECT_EQ(empty.GetTransform().ChildCount(), 0u);
}
