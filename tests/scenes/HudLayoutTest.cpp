// The battle HUD's screens driven as a person does, by finger and by mouse, over the shipped battle.
#include "battle/BattleManager.h"
#include "content/CardBase.h"
#include "content/registerContentTypes.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"
#include "support/SaveFiles.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

using namespace Rivo;
using Rivo::Testing::ScreenCentre;

TEST(HudLayout, TheDeckListScrollsByDragAndATapOpensTheZoom)
{
	for (bool finger : {true, false})
	{
		SCOPED_TRACE(finger ? "touch" : "mouse");
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::SaveWithoutRun();
		RegisterContentTypes();
		ForestScene1::Register();
		MapCopyPlaceholder::Register();
		app.Boot(ForestScene1::NAME);
		app.RunFor(12);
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
