/*
 * Builds unlock screens from relics, cards and a level-up flag, then checks which objects
 * UnlockTiles::Build switched on and what its tiles say. Both tests work on bare objects that the
 * Screen fixture wires into the struct Build takes, so no scene file is needed. In each test the
 * app and the temporary resource root are declared before the Screen, so they outlive it.
 */
#include "support/TempResourceRoot.h"

#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "scenes/CardInputLayout.h"
#include "scenes/MainScene.h"
#include "shell/RelicUI.h"
#include "shell/UnlockTiles.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

// An unlock screen of plain objects, built from the shared tile templates.
struct Screen
{
	Screen()
	    : panel(Engine::GameObject::Create("Unlock Panel")), content(Engine::GameObject::Create("Content", panel)),
	      notice(Engine::GameObject::Create("Corruption Unlocked", content)),
	      previous(Engine::GameObject::Create("Previous", panel)), next(Engine::GameObject::Create("Next", panel)),
	      relicTile("Relic Tile", &MainScene::BuildRelicTile)
	{
		// All four start hidden, so any of them found active later was switched on by Build.
		for (Engine::GameObject *object : {&panel, &notice, &previous, &next})
			object->SetActive(false);
		parts.content = &content.GetTransform();
		parts.relicPrefab = &relicTile;
		parts.cardPrefab = &CardInputLayout::Preview();
		parts.corruptionUnlocked = &notice;
		parts.unlockPanel = &panel;
		parts.previousButton = &previous;
		parts.nextButton = &next;
	}
	// Members are initialised in this order, whatever the constructor's list says: content needs
	// panel as its parent, and notice needs content.
	Engine::GameObject &panel, &content, &notice, &previous, &next;
	Engine::Template relicTile;
	UnlockTiles::Screen parts;
};

// The raw pointers stay valid only while the caller keeps owned. Growing owned moves the shared
// pointers but not the relics, so pointers taken earlier still hold.
std::vector<RelicHolder *> Relics(std::vector<std::shared_ptr<RelicHolder>> &owned, int count)
{
	std::vector<RelicHolder *> relics;
	for (int i = 0; i < count; ++i)
	{
		owned.push_back(std::make_shared<RelicHolder>());
		owned.back()->name = "Relic " + std::to_string(i);
		owned.back()->relicDesc = "Passive.";
		relics.push_back(owned.back().get());
	}
	return relics;
}

} // namespace

TEST(UnlockTiles, PagingFromTheFourthTileWithTheCorruptionNoticeCounted)
{
	struct Case
	{
		const char *name;
		int relics, cards;
		bool levelUp;
		bool panel, paging;
	};
	const Case cases[] = {
	    {"nothing", 0, 0, false, false, false},
	    {"the notice alone", 0, 0, true, true, false},
	    {"three tiles", 2, 1, false, true, false},
	    {"three tiles and a new level", 2, 1, true, true, true},
	    {"four tiles", 1, 3, false, true, true},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::HeadlessApp app;
		Testing::TempResourceRoot root;
		Screen screen;
		std::vector<std::shared_ptr<RelicHolder>> owned;
		std::vector<std::shared_ptr<CardBase>> cards;
		for (int i = 0; i < c.cards; ++i)
		{
			cards.push_back(std::make_shared<CardBase>());
			cards.back()->cardName = "Card " + std::to_string(i);
		}
		// The count includes the notice: 2 relics, 1 card and a new level make 4 tiles, enough for
		// paging, while the same three without the level do not.
		const int tiles = UnlockTiles::Build(screen.parts, Relics(owned, c.relics), cards, c.levelUp);
		EXPECT_EQ(tiles, c.relics + c.cards + (c.levelUp ? 1 : 0));
		EXPECT_EQ(screen.panel.activeSelf(), c.panel);
		EXPECT_EQ(screen.notice.activeSelf(), c.levelUp);
		EXPECT_EQ(screen.previous.activeSelf(), c.paging);
		EXPECT_EQ(screen.next.activeSelf(), c.paging);
		// The extra 1 is the notice object, a child of content even while it is hidden.
		EXPECT_EQ(screen.content.GetTransform().ChildCount(), static_cast<std::size_t>(1 + c.relics + c.cards));
	}
}

TEST(UnlockTiles, RelicTileShowsItsActiveTextInBrown)
{
	Engine::HeadlessApp app;
	Testing::TempResourceRoot root;
	Screen screen;
	RelicHolder relic;
	relic.name = "Oni Doll";
	relic.relicDesc = "Gain 1 Might.";
	relic.activeRelicDesc = "Deal 5 damage.";
	RelicHolder quiet;
	quiet.name = "Stone";
	quiet.relicDesc = "Nothing happens.";
	UnlockTiles::Build(screen.parts, {&relic, &quiet}, {}, false);
	const Engine::Transform &content = screen.content.GetTransform();
	// The notice is child 0, so the relics follow at 1 and 2 in the order given.
	ASSERT_EQ(content.ChildCount(), 3u);
	const RelicUI *view = content.GetChild(1)->GetGameObject().GetComponent<RelicUI>();
	ASSERT_NE(view, nullptr);
	EXPECT_EQ(view->nameText->text(), "Oni Doll");
	EXPECT_EQ(view->description->text(), "Gain 1 Might.\n <color=#98660F>Active: </color>Deal 5 damage.");
	// Without an active text the description stands alone, with no line break or "Active:" label
	// after it.
	EXPECT_EQ(content.GetChild(2)->GetGameObject().GetComponent<RelicUI>()->description->text(), "Nothing happens.");
}
