#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Rivo
{
class BattleManager;
class CardHook;
class ControllerHook;
} // namespace Rivo

namespace Rivo::Testing
{

// A player for tests and benchmarks, not a game feature. As soon as the battle's card input is
// open and the hand rests on its slots it makes one decision, by simple rules: while the block it
// has is below the damage the enemies announce, it plays the block card with the most block per
// action point; otherwise the card with the most damage per action point (bleeding and poison count as
// damage), on the enemy with the least health (a card on the whole field goes to the field); then
// a free card that loads demonic bullets; when it can afford none of these it ends the turn. A
// card the game refuses (it is still in the hand when the input opens again) is left for the rest
// of the turn, so a refusal the bot did not foresee ends in a turn's end, never in a loop. It
// plays through the same input a person uses: once the hand's cards rest on their slots, a touch
// drag from the card's resting place to its target (Engine::Input::Headless()), and a tap on the HUD's end-turn control once the control is
// unlocked (without a control it calls EndTurnForPlayer). It draws nothing from the game's random
// generator, so a seeded battle replays the same.
//
//     GameObject::Create("Bot").AddComponent<BattleBot>([&](BattleBot &b) { b.battle = bm; });
class BattleBot : public Engine::Component
{
public:
	// Authored.
	Engine::Ref<BattleManager> battle;
	int dragFrames = 10;
	bool mouse = false; // clicks and left-button drags in place of a finger

	// One line per decision, per enemy action and per end of a turn, oldest first.
	std::vector<std::string> log;
	int cardsPlayed = 0;
	int turnsEnded = 0;

protected:
	void Update() override;

private:
	struct Choice
	{
		CardHook *card = nullptr;
		ControllerHook *target = nullptr; // null: the field
		// Why, for the log ("block 5"): made into text only for the card played.
		const char *kind = nullptr;
		int amount = 0;
	};
	// A frame whose input is open to the bot.
	void Act(BattleManager &bm);
	Choice Decide(BattleManager &bm);
	void Play(BattleManager &bm, const Choice &choice);
	void EndTurn(BattleManager &bm);
	// The damage the enemies announce against the player now.
	static int Announced(BattleManager &bm);

	// Whether every hand card but the raised one rests on its slot; a person presses a card where
	// it is, not where it is going.
	static bool HandAtRest(const BattleManager &bm);

	int restlessFrames = 0; // frames waited for the hand to come to rest
	// The last card dragged, and the cards the game refused this turn. Held as references: a card
	// of a battle that is over must never match a new card made where it was.
	Engine::Ref<CardHook> lastPlayed;
	std::vector<Engine::Ref<CardHook>> refused;
	int refusedTurn = 0;
};

} // namespace Rivo::Testing
