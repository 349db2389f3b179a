/*
 * Boots one battle per screen shape and walks the HUD's views over its first hand, taking a
 * picture of each. The take helper carries each view through the same steps: open it, let it
 * settle, shoot, close it, let the closing settle. The battle is not booted again between views,
 * so each close has to put the HUD back for the next one. What the views write into the run, the
 * HUD and the player stays for the later views of the same shape.
 */
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/HeadlessApp.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"
#include "shell/ZoomManager.h"
#include "support/ShotGame.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Rivo;

namespace
{

// Clones of the run's cards, made anew on each call, so a view given this list works on copies and
// not on the run's own card objects.
std::vector<std::shared_ptr<CardBase>> Deck()
{
	std::vector<std::shared_ptr<CardBase>> copies;
	for (const std::shared_ptr<CardBase> &card : SessionManager::singleton().GetDeck())
		copies.push_back(Engine::Resources::Clone(*card));
	return copies;
}

} // namespace

// The battle HUD's views over the first hand of a battle, at 16:9 and 4:3: the HUD itself, the
// pile, deck, upgrade and exchange views, both combatant tooltips, the corruption and upgrade
// tooltips, the zoom of a card with a related card, and the run-end unlock screen.
TEST(HudScreenshot, EveryViewOverTheFirstHand)
{
	for (const Testing::ScreenShape &size : Testing::SCREEN_SHAPES)
	{
		SCOPED_TRACE(size.suffix);
		Testing::ShotGame game;
		Engine::HeadlessApp &app = game.App();
		// The battle plays at the shape it is pictured at: the hand lays itself out for it.
		Engine::Screen::SetResolution(size.width, size.height, false);
		// Chosen before the boot, so the battle starts with this character already set in the run.
		SessionManager::singleton().selectedCharacter = 2;
		BattleManager &bm = *game.BootBattle();
		UIManager &hud = *bm.userInterface.Get();
		// A failed ASSERT inside open or close returns from that lambda alone: the picture is
		// still taken and the following views still run, with the failure recorded.
		auto take = [&](const std::string &name, const std::function<void()> &open, const std::function<void()> &close)
		{
			open();
			app.RunFor(0.4f);
			game.Shoot("hud-" + name, size);
			close();
			app.RunFor(0.2f);
		};
		take("1-battle", [] {}, [] {});
		take("2-draw-pile",
		     [&]
		     {
			     // The draw pile and the run deck list share this panel, so it is emptied before
			     // being filled.
			     hud.CleanCards();
			     Engine::SetActive(hud.deck_discardPanel, true);
			     hud.ShowCards(bm.deckCards, "Draw pile");
		     },
		     [&] { hud.ClosePilePanel(); });
		take("3-run-deck", [&] { ASSERT_TRUE(Testing::TapOn("Deck Top Button")); },
		     [&] { Engine::SetActive(hud.generalDeckPanel, false); });
		take("4-run-deck-list",
		     [&]
		     {
			     hud.CleanCards();
			     Engine::SetActive(hud.deck_discardPanel, true);
			     hud.ShowAllCards(Deck());
		     },
		     [&] { hud.ClosePilePanel(); });
		take("5-upgrade", [&] { hud.ShowUpgradableCards(Deck(), true, 0, 0, 0, false); },
		     [&] { Engine::SetActive(hud.upgradableCardPanel, false); });
		take("6-exchange",
		     [&]
		     {
			     std::vector<std::shared_ptr<CardBase>> three = Deck();
			     // Cuts the list to the three cards to be offered; a deck of fewer than three
			     // would be padded with null pointers.
			     three.resize(3);
			     hud.ShowExchangedCards(three);
		     },
		     [&]
		     {
			     Engine::SetActive(hud.exchangeCard, false);
			     // Hiding the panel leaves its cards in place, so they are cleared separately.
			     hud.CleanPanel(hud.exchangeContent.Get());
		     });
		// A finger held on a combatant opens its tooltip while it stays there.
		auto hold = [&](const ControllerHook *c)
		{
			const Engine::Camera *camera = Engine::Camera::main();
			// Aims one world unit above the combatant's own position, then converts that to the
			// screen point the finger needs.
			const Engine::Vector3 at = camera->WorldToScreenPoint(c->GetTransform().Position() + Engine::Vector3(0, 1, 0));
			// The hold outlasts the picture: 0.8 s here and 0.4 s in take put the shot at 1.2 s of
			// the 2 s. The 1.5 s run in close then passes the release, so the tooltip is gone
			// before the next view.
			Engine::Input::Headless().Hold({at.x, at.y}, 2.0f);
			app.RunFor(0.8f);
		};
		take("7-enemy-tooltip", [&] { hold(bm.enemyControllers.front().Get()); }, [&] { app.RunFor(1.5f); });
		take("8-player-tooltip",
		     [&]
		     {
			     // Two statuses of the player's own, as its status panel shows them.
			     ControllerHook &player = *bm.playerController.Get();
			     for (const char *name : {"Might", "Agility"})
			     {
				     // The statuses are not taken off again, so they stay with the player in the
				     // later views.
				     UIEffect &status = Engine::GameObject::Create(name).AddComponent<UIEffect>();
				     status.effectID = name;
				     status.effectInfo = std::string(name) + " lasts this battle.";
				     status.buffImage = "Icons/biceps";
				     player.negAndPosEffects.emplace_back(status);
			     }
			     hold(&player);
		     },
		     [&] { app.RunFor(1.5f); });
		// The same button opens and closes the tooltip, so the second tap is needed to clear it.
		take("9-souls-tooltip", [&] { ASSERT_TRUE(Testing::TapOn("Souls Top Button")); },
		     [&] { ASSERT_TRUE(Testing::TapOn("Souls Top Button")); });
		take("10-corruption-tooltip",
		     [&]
		     {
			     // The level is set before the HUD is told to refresh, and the tooltip is opened
			     // last.
			     SessionManager::singleton().selectedLevel = 3;
			     hud.SetCurrentCorruptionLevel();
			     ASSERT_TRUE(Testing::TapOn("Corruption Top Button"));
		     },
		     [&] { ASSERT_TRUE(Testing::TapOn("Corruption Top Button")); });
		take("11-zoom",
		     [&]
		     {
			     const CardBase *magazine = Engine::Resources::Load<CardBase>("Cards/Player Cards/2nd Deck/Infernal Magazine");
			     ASSERT_NE(magazine, nullptr);
			     Engine::SetActive(hud.zoomPanel, true);
			     hud.LoadCardZoom(*magazine);
		     },
		     [&] { hud.CloseCardZoom(); });
		take("12-unlocks",
		     [&]
		     {
			     SessionManager &run = SessionManager::singleton();
			     // Both lists are assigned, not appended to, so the view has exactly one relic and
			     // one card to show.
			     run.unlockedRelics = {run.KeepRelicCopy(*Engine::Resources::Load<RelicHolder>("Relics/Oni Doll"))};
			     run.unlockedCards = {Deck().front()};
			     run.levelUp = true;
			     // Set before SetLevel, so the level is worked out with this experience in place.
			     hud.lastExperience = 1234;
			     hud.SetLevel();
			     hud.ShowUnlockedCardsAndRelics();
		     },
		     [] {});
	}
}
