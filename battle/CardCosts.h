#pragma once

#include <string>

namespace Rivo
{

class BattleManager;
class CardBase;
class ControllerHook;

// Whether a hand card can be paid when the player presses on it. The payment itself and the
// cost rules of the hand are BattleManager's (CardCosts.cpp).
class CardCosts
{
public:
	enum class Refusal
	{
		none,
		maxCards,   // "You used the maximum number of cards allowed"
		health,     // "You dont have enough health to use this card"
		unplayable, // "This card is unplayable"
		bullets,    // "You don't have enough demonicBullets"
		points,     // "You don't have enough action points"
	};

	struct Verdict
	{
		bool pickedUp = false;
		Refusal refusal = Refusal::none; // none and not picked up: refused without a message
		int payWithHealth = -1;          // the health rate to pay with; -1 leaves it as it is
	};

	// The tests in their fixed order; the first that applies decides.
	static Verdict Affordability(const BattleManager &bm, const CardBase &card, const ControllerHook &player);
	// Affordability(...).pickedUp, the costs tested before the card's requirements: a player that
	// weighs the whole hand every frame (the test bot) mostly meets cards it cannot pay.
	static bool PickedUp(const BattleManager &bm, const CardBase &card, const ControllerHook &player);
	// The refusal's text: the localised text of its key when the HUD has its text lookup and the
	// key is set, else the English text.
	static std::string Message(const BattleManager &bm, Refusal refusal);
	static const char *EnglishText(Refusal refusal);
};

} // namespace Rivo
