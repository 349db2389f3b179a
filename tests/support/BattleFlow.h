#pragma once

#include "support/HeadlessBattle.h"

#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class Button;
class GameObject;
class Text;
} // namespace Engine

namespace Rivo
{
class CardHook;
}

namespace Rivo::Testing
{

// A headless battle with what the battle flow needs besides the combatants: the pile anchors and
// the hand's anchor, the battle card template, the HUD's banner and end-turn control, and a run
// deck made from JSON cards. Piles, turns and banners then run as in the battle scene.
//
//     BattleFlow flow;
//     flow.SetDeck({R"({"cardName": "Strike", "cardCost": 1})"}, 10);
//     flow.Battle().StartAct();
class BattleFlow
{
public:
	BattleFlow();
	explicit BattleFlow(const HeadlessBattle::Options &options);

	// The run deck: copies of the cards, cycling through the list until count cards are made.
	void SetDeck(const std::vector<std::string> &cardJsons, int count);
	// The next battle: one group of enemies made from JSON definitions (each gets a test model
	// at "Models/Test/" + its enemyName unless it names its own), registered as "Battles/Test".
	void SetBattle(const std::vector<std::string> &enemyJsons);
	// A battle of one enemy that only ever announces a card doing nothing (a skill on itself).
	void SetIdleEnemy(int health = 40);

	HeadlessBattle &Headless() { return headless; }
	BattleManager &Battle() { return headless.Battle(); }
	ControllerHook &Player() { return headless.Player(); }
	void Step(int frames = 1) { headless.Step(frames); }
	void RunFor(float seconds) { headless.RunFor(seconds); }

	// What the banner shows now ("" while hidden).
	std::string Banner() const;
	bool EndTurnInteractable() const;
	// The names of the cards of a pile, in pile order.
	static std::vector<std::string> Names(const std::vector<Engine::Ref<CardHook>> &pile);

	Engine::GameObject *deckSpawn = nullptr;
	Engine::GameObject *discardPos = nullptr;
	Engine::GameObject *handAnchor = nullptr;

private:
	void Build();

	HeadlessBattle headless;
	Engine::Text *bannerText = nullptr;
	Engine::GameObject *bannerCanvas = nullptr;
	Engine::Button *endTurn = nullptr;
	int battles = 0;
};

} // namespace Rivo::Testing
