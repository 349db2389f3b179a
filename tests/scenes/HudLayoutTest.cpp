// The battle HUD's screens driven as a person does, by finger and by mouse, over the shipped battle.
#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Scrollbar.h"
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

#include <set>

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
TEST(HudLayout, AFullRelicBarWrapsOnTheScreenAndScrolls)
{
	const char *names[] = {"Wooden Shield", "Noble Pipe",     "Guardian Club", "Open Book",       "Guiding Lamp",
	                       "Crimson Slashers", "Apprentice Kunai", "Ivory Horn", "Jade Raven",     "Iron Tsuba",
	                       "Moon Hare Charm", "Pestilent Claw", "Divine Scroll", "Crystal Glaive", "Thunder Gong",
	                       "Mask of Rage",    "Golden Toad",    "Drum of Mounting War", "Stone of Stillness", "Guiding Lamp"};
	for (const auto [width, height] : {std::pair{1920, 1080}, std::pair{1600, 1200}})
	{
		SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
		Engine::HeadlessApp app(QuietOptions());
		Engine::Screen::SetResolution(width, height, false);
		BootBattle(app);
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
