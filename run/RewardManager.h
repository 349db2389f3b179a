#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardHook;
class LocalizationUtility;
class RelicHolder;
class RelicUI;
class UIRewards;

// The scene "Rewards", added after a won battle: gold, at most one relic and one card out of the
// three the battle drew. Once every reward offered is done (a skipped card counts), or on the
// continue control shown after nextButtonTime, the battle is recorded in the profile and the run
// returns to the map.
class RewardManager : public Engine::Component
{
public:
	// The pending reward cards and a fresh relic draw of the run state.
	std::vector<std::shared_ptr<CardBase>> &rewards() const;
	RelicHolder *relicReward() const;
	Engine::Routine SetButton();
	// Ends the player's "hunting demon" state.
	void UndoHuntingDemon();

	// The card choice.
	void RandomRewards();
	CardHook *CreateRewardCard(const std::shared_ptr<CardBase> &cardBase, int index);
	void LoadCard(const CardBase &c, UIRewards &ui);
	std::string LoadDescription(const CardBase &c);
	void OpenCardRewards(float time);
	void PositionRewardCards();
	Engine::Routine MoveCardTo(Engine::Ref<Engine::Transform> obj, float x, float y, float z);
	// The button of the press on a card view: a secondary press asks for the card zoom.
	void PointerPressed(int button);
	void AddRewardFromUIIndex(UIRewards &ui);
	void ActivateZoom(CardHook &ch);
	void CardHook3D(const CardBase &cb);
	void Set3DMaterial(CardHook &ch);
	void Card3D();
	Engine::Routine Add(int index);
	void AddRewardFromIndex(int index);
	void AddReward(const CardBase &b);
	Engine::Routine ActivateMain();
	// The card reward taken as skipped; nothing continues by itself.
	void SkippedCard();

	// Gold and relic.
	void TakeMoney();
	void CloseGoldButton();
	Engine::Routine CloseGold();
	void TakeRelic();
	void LoadRelicInfo(RelicUI &relicUi);

	// Completion.
	void CheckForExistingRewards();
	// Records the battle and returns to the map, once.
	void Continue();

	// Authored.
	Engine::Template rewardCardPrefab;                 // a card view: CardHook and UIRewards
	Engine::Ref<Engine::GameObject> reward3DCardPrefab; // the card that flies to the deck
	Engine::Ref<Engine::GameObject> chooseCardReward;
	Engine::Ref<Engine::Text> goldText;
	Engine::Ref<Engine::GameObject> goldUIContent;
	Engine::Ref<Engine::Image> goldImage;
	int minGoldEarned = 10;
	int maxGoldEarned = 20; // excluded
	Engine::Ref<Engine::GameObject> relicButton;
	Engine::Ref<Engine::Transform> rewardPos;
	Engine::Ref<Engine::Transform> selectCard;
	Engine::Ref<Engine::Transform> deckPosition;
	float rewardOffset = 400;
	Engine::Ref<Engine::Canvas> canvas;
	Engine::Ref<Engine::Canvas> canvasChoose;
	Engine::Ref<Engine::Canvas> canvasRelics;
	Engine::Ref<Engine::GameObject> rewardPanel;
	Engine::Ref<Engine::GameObject> CanvasChooseCard;
	Engine::Ref<Engine::GameObject> mainPanel;
	Engine::Ref<Engine::RectTransform> cardContent;
	Engine::Ref<Engine::Animator> anim;
	Engine::Ref<Engine::GameObject> claimYourRewards;
	Engine::Ref<Engine::GameObject> rewardsClaimed;
	Engine::Ref<Engine::GameObject> takeGoldVfx;
	Engine::Ref<Engine::GameObject> nextButton;
	float nextButtonTime = 3;
	Engine::Ref<LocalizationUtility> localization;
	int baseSortingOrder = 500; // the canvases sort at this plus their own order, over the battle's HUD

	// State.
	std::array<Engine::Ref<CardHook>, 3> displayedRewards;
	Engine::Ref<Engine::GameObject> select;
	int maxGoldProfitPerc = 100;
	int goldValue = 0;
	RelicHolder *currentRelicReward = nullptr;
	Engine::Ref<Engine::Camera> cameraUI;
	bool goldWasTaken = false;
	bool relicdWasTaken = false;
	bool cardWasTaken = false;
	bool givesRelicReward = false;
	bool rightMouse = false;

protected:
	void Start() override;

private:
	int pendingCard = -1; // the card chosen, until it reaches the deck
	bool continued = false;
};

} // namespace Rivo
