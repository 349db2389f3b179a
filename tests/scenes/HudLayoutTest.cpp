// The battle HUD's screens driven as a person does, by finger and by mouse, over the shipped battle.
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Camera.h"
#include "engine/HeadlessInput.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Scrollbar.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace Rivo;
using Rivo::Testing::ScreenCentre;

namespace
{

Engine::HeadlessApp::Options QuietOptions()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

// The shipped battle scene of a saved profile without a run, its first hand dealt.
void BootBattle(Engine::HeadlessApp &app)
{
	Rivo::Testing::SaveWithoutRun();
	RegisterContentTypes();
	ForestScene1::Register();
	MapCopyPlaceholder::Register();
	app.Boot(ForestScene1::NAME);
	app.RunFor(12);
}

// 16:9 and 4:3.
constexpr std::pair<int, int> SHAPES[] = {{1920, 1080}, {1600, 1200}};

void BootBattleAt(Engine::HeadlessApp &app, int width, int height)
{
	Engine::Screen::SetResolution(width, height, false);
	BootBattle(app);
}

} // namespace

TEST(HudLayout, TheDeckListScrollsByDragAndATapOpensTheZoom)
{
	for (bool finger : {true, false})
	{
		SCOPED_TRACE(finger ? "touch" : "mouse");
		Engine::HeadlessApp app(QuietOptions());
		BootBattle(app);
		UIManager &hud = *BattleManager::singleton->userInterface.Get();
		Engine::HeadlessInput &input = Engine::Input::Headless();

		// The deck button opens the run's deck; the other top buttons are under the panel.
		ASSERT_TRUE(finger ? Testing::TapOn("Deck Top Button") : Testing::ClickOn("Deck Top Button"));
		app.RunFor(0.3f);
		ASSERT_TRUE(Engine::IsActiveInHierarchy(hud.generalDeckPanel));
		Engine::Transform &list = *hud.generalDeckContent.Get();
		ASSERT_GE(list.ChildCount(), 10u);
		EXPECT_FALSE(Engine::IsActiveInHierarchy(hud.ui3D));

		// A drag up the list scrolls it and opens no zoom.
		const float before = list.Position().y;
		const Engine::Vector2 from = ScreenCentre(list.GetChild(0)->GetGameObject());
		input.Drag(from, from + Engine::Vector2(0, 300), 20);
		app.RunFor(0.6f);
		EXPECT_GT(list.Position().y, before + 100);
		EXPECT_FALSE(Engine::IsActiveInHierarchy(hud.zoomPanel));

		// A tap (or click) on a card zooms it; the close control closes the zoom.
		Engine::GameObject &card = list.GetChild(4)->GetGameObject(); // the second row, in view after the drag
		const Engine::Vector2 at = ScreenCentre(card);
		if (finger)
			input.Tap(at);
		else
			input.Click(at);
		app.RunFor(0.2f);
		ASSERT_TRUE(Engine::IsActiveInHierarchy(hud.zoomPanel));
		ASSERT_NE(hud.zoomMgn->currentCardBase, nullptr);
		EXPECT_EQ(hud.zoomMgn->currentCardBase->cardName, card.name);
		ASSERT_TRUE(finger ? Testing::TapOn("Close") : Testing::ClickOn("Close"));
		app.RunFor(0.3f);
		EXPECT_FALSE(Engine::IsActiveInHierarchy(hud.zoomPanel));
		EXPECT_TRUE(Engine::IsActiveInHierarchy(hud.generalDeckPanel));
	}
}

namespace
{

struct ScreenRect
{
	float left, bottom, right, top;
	bool Overlaps(const ScreenRect &o) const
	{
		return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
	}
};

ScreenRect RectOf(const Engine::GameObject &element)
{
	Engine::Vector3 corners[4];
	element.GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
	return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

} // namespace

// Twenty relics on the bar at both screen shapes: they wrap into rows that stay on the screen and
// clear of the act's title, two rows show, the scroll bar appears and a drag brings the last row
// into view; with a few relics the scroll bar is gone.
TEST(HudLayout, TheCardZoomIsMadeWhenFirstOpenedWithItsPlacesWhereTheScenesWouldBe)
{
	struct Case
	{
		const char *name;
		std::pair<int, int> built, opened;
	};
	const Case cases[] = {{"on the screen it was built on", {1920, 1080}, {1920, 1080}},
	                      {"after the screen changed while it was hidden", {1920, 1080}, {1600, 1200}}};
	const float xs[ZoomManager::POSITIONS] = {-740, -540, -340, 0, 340, 540, 740};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Engine::HeadlessApp app(QuietOptions());
		BootBattleAt(app, c.built.first, c.built.second);
		UIManager &hud = *BattleManager::singleton->userInterface.Get();
		ZoomManager &zoom = *hud.zoomMgn.Get();
		Engine::Transform &normal = zoom.normalPanel->GetTransform();
		EXPECT_EQ(normal.ChildCount(), 0u);
		EXPECT_EQ(zoom.cards[0].Get(), nullptr);
		Engine::Screen::SetResolution(c.opened.first, c.opened.second, false);
		app.RunFor(0.1f);

		// A card that makes another for the player: both stand on their places at once, as the
		// zoom reads the places before any layout pass.
		const std::vector<CardBase *> deck = Engine::Resources::LoadAll<CardBase>("Cards/Player Cards/1st Deck");
		ASSERT_GE(deck.size(), 2u);
		CardBase shown = *deck[0];
		shown.addCardToPlayer = Engine::AssetRef<CardBase>(deck[1]->resourcePath);
		Engine::SetActive(hud.zoomPanel, true);
		hud.LoadCardZoom(shown);
		const std::size_t made = normal.ChildCount();
		ASSERT_GT(made, 0u);
		const auto onPlace = [&](int slot, int place)
		{
			SCOPED_TRACE("slot " + std::to_string(slot));
			const Engine::GameObject *card = zoom.cards[static_cast<std::size_t>(slot)].Get();
			ASSERT_NE(card, nullptr);
			EXPECT_TRUE(card->activeInHierarchy());
			const Engine::Vector3 at = card->GetTransform().Position();
			const Engine::Vector3 want = zoom.cardPositions[static_cast<std::size_t>(place)]->GetTransform().Position();
			EXPECT_NEAR(at.x, want.x, 1e-3f);
			EXPECT_NEAR(at.y, want.y, 1e-3f);
		};
		// Every place at its offset in the fixed-size normal panel, whatever the canvas: where a
		// place made with the scene stands too.
		const auto placesAsAuthored = [&]
		{
			for (int i = 0; i < ZoomManager::POSITIONS; ++i)
			{
				const Engine::RectTransform *place = zoom.cardPositions[static_cast<std::size_t>(i)].Get();
				ASSERT_NE(place, nullptr);
				const Engine::Vector3 local = place->GetTransform().LocalPosition();
				EXPECT_EQ(local.x, xs[i]);
				EXPECT_EQ(local.y, i == ZoomManager::CENTRE ? 20.0f : -20.0f);
				const Engine::Vector3 world = place->GetTransform().Position();
				const Engine::Vector3 want = normal.TransformPoint(local);
				EXPECT_NEAR(world.x, want.x, 1e-3f);
				EXPECT_NEAR(world.y, want.y, 1e-3f);
			}
		};
		placesAsAuthored();
		onPlace(0, ZoomManager::CENTRE);
		onPlace(1, ZoomManager::CENTRE - 1);
		app.RunFor(0.1f); // a layout pass moves nothing
		placesAsAuthored();
		onPlace(0, ZoomManager::CENTRE);
		onPlace(1, ZoomManager::CENTRE - 1);

		// Closed and opened again, nothing more is made.
		hud.CloseCardZoom();
		app.RunFor(1);
		ASSERT_FALSE(Engine::IsActiveInHierarchy(hud.zoomPanel));
		Engine::SetActive(hud.zoomPanel, true);
		hud.LoadCardZoom(*deck[1]);
		EXPECT_EQ(normal.ChildCount(), made);
		ASSERT_NE(zoom.currentCardBase, nullptr);
		EXPECT_EQ(zoom.currentCardBase->cardName, deck[1]->cardName);
		onPlace(0, ZoomManager::CENTRE);
	}
}

TEST(HudLayout, AFullRelicBarWrapsOnTheScreenAndScrolls)
{
	const char *names[] = {"Wooden Shield", "Noble Pipe",     "Guardian Club", "Open Book",       "Guiding Lamp",
	                       "Crimson Slashers", "Apprentice Kunai", "Ivory Horn", "Jade Raven",     "Iron Tsuba",
	                       "Moon Hare Charm", "Pestilent Claw", "Divine Scroll", "Crystal Glaive", "Thunder Gong",
	                       "Mask of Rage",    "Golden Toad",    "Drum of Mounting War", "Stone of Stillness", "Guiding Lamp"};
	for (const auto &[width, height] : SHAPES)
	{
		SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
		Engine::HeadlessApp app(QuietOptions());
		BootBattleAt(app, width, height);
		BattleManager &bm = *BattleManager::singleton.Get();
		UIManager &hud = *bm.userInterface.Get();
		bm.actName->SetText("Zevozeze Razado"); // the longest act name
		for (const char *name : names)
		{
			RelicHolder *relic = Engine::Resources::Load<RelicHolder>(std::string("Relics/") + name);
			ASSERT_NE(relic, nullptr) << name;
			hud.SetRelicIcon(*relic);
		}
		app.Step(2);
		ASSERT_GE(hud.relicIcons.size(), 20u);
		const ScreenRect view = RectOf(hud.mobileRelicIconsPanel->Parent()->GetGameObject());
		// The act title's letters, about its centre.
		const Engine::Text &act = *bm.actName.Get();
		const ScreenRect area = RectOf(act.GetGameObject());
		const float scale = (area.right - area.left) / act.GetGameObject().GetComponent<Engine::RectTransform>()->Size().x;
		const float half = act.PreferredSize().x * scale / 2;
		const float middle = (area.left + area.right) / 2;
		const ScreenRect title{middle - half, area.bottom, middle + half, area.top};
		std::set<int> rows, shownRows;
		for (const Engine::Ref<RelicUI> &icon : hud.relicIcons)
		{
			const ScreenRect r = RectOf(icon->GetGameObject());
			EXPECT_GE(r.left, 0);
			EXPECT_LE(r.right, static_cast<float>(width));
			EXPECT_FALSE(r.Overlaps(title)) << icon->GetGameObject().name;
			rows.insert(static_cast<int>(r.top));
			if (r.top <= view.top && r.bottom >= view.bottom)
				shownRows.insert(static_cast<int>(r.top));
		}
		EXPECT_GE(rows.size(), 3u);
		EXPECT_EQ(shownRows.size(), 2u);
		ASSERT_NE(hud.mobileRelicScrollbar.Get(), nullptr);
		EXPECT_TRUE(hud.mobileRelicScrollbar->GetGameObject().activeSelf());

		// A drag up the bar brings the last relic into view.
		const Engine::GameObject &last = hud.relicIcons.back()->GetGameObject();
		EXPECT_LT(RectOf(last).bottom, view.bottom);
		const Engine::Vector2 from = ScreenCentre(hud.relicIcons.front()->GetGameObject());
		Engine::Input::Headless().Drag(from, from + Engine::Vector2(0, 400), 20);
		app.RunFor(0.6f);
		EXPECT_GE(RectOf(last).bottom, view.bottom - 1);

		while (hud.relicIcons.size() > 3)
			hud.RemoveRelicIcon(*hud.relicIcons.back()->relicHolder);
		app.Step(2);
		EXPECT_FALSE(hud.mobileRelicScrollbar->GetGameObject().activeSelf());
	}
}

namespace
{

// The box on the screen of a world rectangle's corners.
ScreenRect OnScreen(const Engine::Camera &camera, const Engine::Rect &world)
{
	const Engine::Vector3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0});
	const Engine::Vector3 high = camera.WorldToScreenPoint({world.xMin() + world.width, world.yMin() + world.height, 0});
	return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

bool Inside(const ScreenRect &inner, const ScreenRect &outer)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom && inner.top <= outer.top;
}

} // namespace

// The first hand at both screen shapes: the draw and discard badges are opaque over the piles'
// cards resting under them (nothing of a card shows through), and the action-point orb stays clear
// of the hand's first card.
TEST(HudLayout, TheBadgesHideTheirPilesAndTheHandClearsTheActionPoints)
{
	for (const auto &[width, height] : SHAPES)
	{
		SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
		Engine::HeadlessApp app(QuietOptions());
		BootBattleAt(app, width, height);
		BattleManager &bm = *BattleManager::singleton.Get();
		const Engine::Camera &camera = *Engine::Camera::main();
		const ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};

		for (const auto &[badgeName, anchor] : {std::pair{"Draw Pile", bm.deckSpawn.Get()}, std::pair{"Discard Pile", bm.discardPos.Get()}})
		{
			SCOPED_TRACE(badgeName);
			const Engine::GameObject *badge = Engine::GameObject::Find(badgeName);
			ASSERT_NE(badge, nullptr);
			const Engine::Transform *backing = badge->GetTransform().Find("Backing");
			ASSERT_NE(backing, nullptr);
			const Engine::Image &cover = *backing->GetGameObject().GetComponent<Engine::Image>();
			EXPECT_NE(cover.sprite, nullptr);
			EXPECT_EQ(cover.color.a, 1.0f);
			const ScreenRect hidden = RectOf(backing->GetGameObject());
			ASSERT_NE(anchor, nullptr);
			const Engine::Vector3 at = camera.WorldToScreenPoint(anchor->Position());
			if (at.x >= 0 && at.x <= static_cast<float>(width))
			{
				EXPECT_TRUE(Inside({at.x, at.y, at.x, at.y}, hidden)) << at.x << "," << at.y;
			}
		}
		// Every card of the draw pile that the screen shows lies under its badge's backing.
		ASSERT_FALSE(bm.deckCards.empty());
		const ScreenRect drawBacking = RectOf(Engine::GameObject::Find("Draw Pile")->GetTransform().Find("Backing")->GetGameObject());
		int inView = 0;
		for (const Engine::Ref<CardHook> &card : bm.deckCards)
			for (const Engine::SpriteRenderer *picture : card->GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
			{
				if (!picture->GetGameObject().activeInHierarchy() || !picture->sprite)
					continue;
				const ScreenRect box = OnScreen(camera, picture->Bounds());
				if (!box.Overlaps(screen))
					continue;
				++inView;
				EXPECT_TRUE(Inside(box, drawBacking)) << picture->GetGameObject().name;
			}
		// At 16:9 the pile is on the screen, under its badge; at 4:3 it is off the left edge.
		EXPECT_EQ(inView > 0, width == 1920);

		// The orb, a disc, and the hand's leftmost card, in the card frame's own space.
		const ScreenRect orb = RectOf(*Engine::GameObject::Find("Action Points"));
		ASSERT_FALSE(bm.handCards.empty());
		const CardHook *first = bm.handCards.front().Get();
		for (const Engine::Ref<CardHook> &card : bm.handCards)
			if (card->GetTransform().Position().x < first->GetTransform().Position().x)
				first = card.Get();
		const Engine::Vector3 centre =
		    camera.ScreenToWorldPoint({(orb.left + orb.right) / 2, (orb.bottom + orb.top) / 2, 0});
		const float pixelsPerUnit = static_cast<float>(height) / (2 * camera.orthographicSize);
		// The frame and the cost badge on its corner.
		for (const char *part : {"Container/Frame", "Container/Cost Orb"})
		{
			const Engine::Transform *object = first->GetTransform().Find(part);
			ASSERT_NE(object, nullptr) << part;
			const Engine::SpriteRenderer &picture = *object->GetGameObject().GetComponent<Engine::SpriteRenderer>();
			ASSERT_NE(picture.sprite, nullptr);
			const float radius = (orb.right - orb.left) / 2 / pixelsPerUnit / object->LossyScale().x;
			const Engine::Vector3 local = object->InverseTransformPoint(centre);
			const Engine::Rect box = picture.sprite->LocalBounds();
			const float dx = std::max({box.xMin() - local.x, 0.0f, local.x - (box.xMin() + box.width)});
			const float dy = std::max({box.yMin() - local.y, 0.0f, local.y - (box.yMin() + box.height)});
			EXPECT_GE(std::hypot(dx, dy), radius) << "the orb reaches over the first card's " << part;
		}
	}
}

// The player panel at both screen shapes: the player's own name is its top line, inside it and
// clear of the character's name, the health and the portrait, whichever name the run gave; the
// battle console and the map button sit below the panel.
TEST(HudLayout, ThePlayersNameIsInsideThePlayerPanel)
{
	for (const auto &[width, height] : SHAPES)
	{
		SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
		Engine::HeadlessApp app(QuietOptions());
		BootBattleAt(app, width, height);
		UIManager &hud = *BattleManager::singleton->userInterface.Get();
		const Engine::GameObject &panel = *Engine::GameObject::Find("Player Panel");
		const ScreenRect box = RectOf(panel);
		EXPECT_LE(box.top, static_cast<float>(height));
		Engine::Text &name = *hud.playerName.Get();
		const ScreenRect line = RectOf(name.GetGameObject());
		EXPECT_TRUE(Inside(line, box));
		for (const char *part : {"Name", "Health", "Portrait"})
		{
			const Engine::Transform *other = panel.GetTransform().Find(part);
			ASSERT_NE(other, nullptr) << part;
			EXPECT_FALSE(line.Overlaps(RectOf(other->GetGameObject()))) << part;
		}
		const float scale = (line.right - line.left) / name.GetGameObject().GetComponent<Engine::RectTransform>()->Size().x;
		for (const std::string &given : hud.textNames)
		{
			name.SetText(given);
			EXPECT_LE(name.PreferredSize().x * scale, line.right - line.left) << given;
		}
		// The widest health and gold stay apart and clear of the portrait ring.
		const Engine::Transform *healthArea = panel.GetTransform().Find("Health");
		const Engine::Transform *coin = panel.GetTransform().Find("Gold/Coin");
		const Engine::Transform *ring = panel.GetTransform().Find("Portrait/Frame");
		ASSERT_NE(healthArea, nullptr);
		ASSERT_NE(coin, nullptr);
		ASSERT_NE(ring, nullptr);
		Engine::Text &health = *healthArea->GetChild(0)->GetGameObject().GetComponent<Engine::Text>();
		health.SetText("999/999");
		EXPECT_LT(RectOf(health.GetGameObject()).left + health.PreferredSize().x * scale, RectOf(coin->GetGameObject()).left);
		Engine::Text &gold = *hud.moneyNumber.Get();
		gold.SetText("9999");
		EXPECT_LE(RectOf(gold.GetGameObject()).left + gold.PreferredSize().x * scale, RectOf(ring->GetGameObject()).left);
		for (const char *below : {"Battle Console", "Map Button"})
		{
			const Engine::GameObject *other = Engine::GameObject::Find(below);
			ASSERT_NE(other, nullptr) << below;
			EXPECT_LE(RectOf(*other).top, box.bottom) << below;
		}
	}
}
