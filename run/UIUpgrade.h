#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class CardBase;
class CardHook;
class UIManager;
class UIRewards;

// The HUD's deck-edit panel: in upgrade mode a tap on a card opens a pop-up with the card before
// and after its upgrade, whose confirm upgrades it; in select mode taps select cards (a second
// tap deselects) until cardsToRemove are chosen, which then are removed, exchanged, sold or
// duplicated. A secondary press opens the card zoom. The HUD's ShowUpgradableCards opens it. A
// tap acts when the finger lifts where it went down, so a drag that scrolls the cards picks none.
class UIUpgrade : public Engine::Component
{
public:
	// The pop-up, made the first time.
	void ActivatePopup();
	// A card view of the pop-up: name (with the number of an unlimited upgrade), cost, the printed
	// description, icon and art.
	void LoadCard(const CardBase &c, UIRewards &ui, CardHook &ch);
	// Select mode complete; cb is the card tapped last.
	void RemoveCards(const CardBase &cb);
	void GetGold(const std::vector<Engine::Ref<CardHook>> &cards);
	// The pop-up's confirm.
	void UpgradeCard();
	// The pop-up left without an upgrade.
	void CloseUpgradePanel();
	void ClosePopUp(float time);
	Engine::Routine ClosePopUpWithDelay(float time);
	// The panel's back button: the panel closes without a pick.
	void Back();
	// The back button shows in upgrade mode (each opening).
	void Opened();

	// Authored.
	std::uint32_t upgradeLayer = 0;
	Engine::Ref<UIManager> uiManager;
	Engine::Ref<Engine::GameObject> popUpPanel;
	Engine::Template popUpPrefab; // child 0 the card before the upgrade, child 1 after (UIRewards views)
	Engine::Ref<Engine::GameObject> removeButton;
	Engine::Ref<Engine::GameObject> backButton;
	float tapSlop = 24; // screen pixels a press may travel and still pick (a longer one scrolls)

	// Mode, set by the HUD when the panel opens.
	bool isUpgrade = false;
	int cardsToRemove = 0;
	int cardsToExchange = 0;
	int duplicatingPerc = 0;
	bool getGold = false;

	// Selection state.
	Engine::Ref<UIRewards> normalCard;
	Engine::Ref<UIRewards> upgradeCard;
	int selectedCards = 0;
	std::vector<Engine::Ref<CardHook>> selected;
	Engine::Ref<CardHook> selectedCardToImprove;
	Engine::Ref<Engine::GameObject> popUp;
	bool activePopup = false;

protected:
	void Update() override;

private:
	// The card view under the pointer, on the panel's canvas.
	CardHook *CardUnderPointer() const;
	void Tapped(CardHook &target);
	void Picked(CardHook &target);
	void Close();

	Engine::Ref<CardHook> pressed; // the card a press began on
	Engine::Vector2 pressedAt;
};

} // namespace Rivo
