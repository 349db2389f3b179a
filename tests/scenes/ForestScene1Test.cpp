#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "content/CardBase.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "scenes/MapCopyPlaceholder.h"
#include "run/SessionManager.h"
#include "shell/SettingsManager.h"
#include "shell/UIManager.h"
#include "support/BattleScene.h"

#include <gtest/gtest.h>

using namespace Rivo;

namespace
{

std::string Banner(const UIManager &hud)
{
	const Engine::GameObject *canvas = hud.infoTextCanvas.Get();
	return canvas && canvas->activeInHierarchy() ? hud.infoText->text() : std::string();
}

float FadeAlpha(const BattleManager &bm)
{
	const Engine::GameObject *overlay = bm.transition.Get();
	if (!overlay || !overlay->activeInHierarchy())
		return 0;
	return overlay->GetComponent<Engine::CanvasGroup>()->alpha;
}

} // namespace

// The battle scene from its first frame to the first hand, with the shipped content.
TEST(ForestScene1, FromTheActBannerToTheFirstHand)
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	Engine::HeadlessApp app(options);
	Rivo::Testing::BootBattleScene(app);

	BattleManager *bm = BattleManager::singleton.Get();
	ASSERT_NE(bm, nullptr);
	UIManager &hud = *bm->userInterface.Get();
	EXPECT_EQ(bm->gold, 100);
	EXPECT_EQ(hud.enemyName, "The Accursed");
	EXPECT_FALSE(hud.downBar->activeSelf());
	// The act's content pools: own copies of the character's cards and of every relic.
	EXPECT_EQ(bm->rewards.size(), Engine::Resources::LoadAll<CardBase>("Cards/Player Cards/1st Deck").size());
	EXPECT_FALSE(bm->relicRewards.empty());
	EXPECT_NE(bm->rewards.front().get(), Engine::Resources::LoadAll<CardBase>("Cards/Player Cards/1st Deck").front());
	EXPECT_FALSE(bm->displayEffects.empty());
	EXPECT_EQ(bm->generalEffects.size(), 38u);

	app.RunFor(1.0f);
	EXPECT_EQ(Banner(hud), "ACT 1");
	app.RunFor(2.5f);
	EXPECT_EQ(Banner(hud), "");

	// The map is added after 4 s; its stand-in starts a battle behind the fade.
	app.RunFor(1.0f);
	EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded(MapCopyPlaceholder::NAME));
	EXPECT_GT(FadeAlpha(*bm), 0.2f);
	app.RunFor(1.0f);
	EXPECT_TRUE(bm->battleInitialized);
	EXPECT_TRUE(hud.downBar->activeSelf());
	EXPECT_EQ(bm->deckCards.size(), 10u);
	app.RunFor(0.5f);
	EXPECT_EQ(Banner(hud), "BATTLE BEGINS");
	app.RunFor(1.5f);
	EXPECT_EQ(FadeAlpha(*bm), 0);

	// The first hand: five face-up cards on the curve, then input opens.
	app.RunFor(5.0f);
	ASSERT_EQ(bm->handCards.size(), 5u);
	EXPECT_FALSE(bm->standby);
	const std::vector<Engine::Vector3> slots = bm->TakeCardPositions();
	for (std::size_t i = 0; i < 5; ++i)
	{
		CardHook &card = *bm->handCards[i].Get();
		EXPECT_EQ(card.State(), CardState::hand);
		EXPECT_NEAR(card.GetTransform().Position().x, slots[i].x, 1e-3f);
		EXPECT_EQ(card.cardName->text(), card.cardBase->cardName);
		EXPECT_EQ(card.cardCost->text(), std::to_string(card.cardBase->cardCost));
		EXPECT_FALSE(card.cardDesc->text().empty());
		EXPECT_EQ(card.cardDesc->text().find('/'), std::string::npos);
	}
	EXPECT_EQ(bm->apText, "3/3");
	EXPECT_EQ(hud.deckNumber, "5");
	EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
}

// The battle's settings are made when first opened: until then only their hidden canvas stands.
// Either way of opening them (the HUD's button, or showing the HUD's panel as the tutorial's
// button does) shows every control with the run's settings and gives the battle its manager;
// closing hides the canvas and lets the card input go on, and opening again remakes nothing.
TEST(ForestScene1, TheSettingsAreMadeWhenFirstOpened)
{
	for (const bool byHudButton : {true, false})
	{
		SCOPED_TRACE(byHudButton ? "the HUD's button" : "the HUD's panel shown");
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		Engine::HeadlessApp app(options);
		Rivo::Testing::BootBattleScene(app);

		BattleManager &bm = *BattleManager::singleton.Get();
		UIManager &hud = *bm.userInterface.Get();
		Engine::GameObject *canvas = hud.settingsPanel.Get();
		ASSERT_NE(canvas, nullptr);
		EXPECT_FALSE(canvas->activeInHierarchy());
		const Engine::Transform *frame = canvas->GetTransform().Find("Settings Panel/Frame");
		ASSERT_NE(frame, nullptr);
		EXPECT_EQ(frame->ChildCount(), 0u);
		EXPECT_EQ(bm.settingsManager.Get(), nullptr);

		const auto open = [&]
		{
			if (byHudButton)
				hud.settingsTopButton->GetGameObject().GetComponent<Engine::Button>()->onClick.Invoke();
			else
				hud.settingsPanel->SetActive(true);
		};
		open();
		EXPECT_TRUE(canvas->activeInHierarchy());
		EXPECT_EQ(bm.breakForSettings, byHudButton);
		SettingsManager *settings = bm.settingsManager.Get();
		ASSERT_NE(settings, nullptr);
		ASSERT_NE(settings->masterSound.Get(), nullptr);
		EXPECT_EQ(frame->Find("Sound Page/MasterVolumeSlider"), &settings->masterSound->GetTransform());
		EXPECT_TRUE(settings->masterSound->GetGameObject().activeInHierarchy());
		ASSERT_NE(settings->fightCamToggle.Get(), nullptr);
		EXPECT_EQ(settings->fightCamToggle->isOn(), SessionManager::singleton().deactivateFightCamera);
		EXPECT_EQ(settings->mode, SessionManager::singleton().mode);
		const std::size_t made = frame->ChildCount();
		EXPECT_GT(made, 10u);
		app.Step();
		EXPECT_FALSE(settings->skipTutorial->activeSelf()); // the run has no tutorial

		Engine::Transform *close = frame->Find("Close");
		ASSERT_NE(close, nullptr);
		close->GetGameObject().GetComponent<Engine::Button>()->onClick.Invoke();
		EXPECT_FALSE(canvas->activeInHierarchy());
		EXPECT_FALSE(bm.breakForSettings);
		open();
		EXPECT_TRUE(canvas->activeInHierarchy());
		EXPECT_EQ(frame->ChildCount(), made);
		EXPECT_EQ(bm.settingsManager.Get(), settings);
		EXPECT_EQ(app.Log().Count(Engine::LogLevel::Error), 0u);
	}
}
