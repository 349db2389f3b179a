/*
 * Runs the rewards screen after a battle: it rolls the gold, offers a relic and up to one card,
 * and closes once each offer is settled. The card list and the relic belong to the session; this
 * component keeps flags for what was taken, plus pendingCard for a card picked but not yet in the
 * deck. A pick travels from AddRewardFromUIIndex through a timed Add to AddReward. Gold, relic and
 * card each end in CheckForExistingRewards, which calls Continue when nothing is left.
 */
#include "run/RewardManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardMovement.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/ContentArt.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/NodeRules.h"
#include "run/NodeTexts.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float CARD_ADDED_DELAY = 1;
constexpr float MAIN_PANEL_DELAY = 0.8f;
constexpr float FLYING_CARD_LIFE = 2;
constexpr float FLYING_ART_SCALE = 0.3f;
constexpr float GOLD_ROW_FIRST = 0.1f;
constexpr float GOLD_ROW_SECOND = 0.4f;
constexpr float ROW_MOVE_RATE = 8; // the card row's slide lasts an eighth of a second
constexpr float WIDTH_WITH_RELIC = 990;

} // namespace

// Gives the session's own list, not a copy. A card view remembers its position in this list, so
// the order must hold until a pending card has been added.
std::vector<std::shared_ptr<CardBase>> &RewardManager::rewards() const
{
	return SessionManager::singleton().GetRewards();
}

RelicHolder *RewardManager::relicReward() const
{
	return SessionManager::singleton().GetRelicReward();
}

void RewardManager::Start()
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (bm)
		cameraUI = bm->cameraUI;
	// Offsets matched by position to the canvases below: the card choice (+5) draws above the
	// relics (+2), and both above the main canvas.
	const int orders[] = {0, 5, 2};
	const Engine::Ref<Engine::Canvas> *canvases[] = {&canvas, &canvasChoose, &canvasRelics};
	for (int i = 0; i < 3; ++i)
		if (Engine::Canvas *c = canvases[i]->Get())
		{
			c->renderCamera = cameraUI;
			c->overrideSorting = true;
			c->sortingOrder = baseSortingOrder + orders[i];
		}
	Engine::SetActive(mainPanel, true);
	AudioManager::AM().PostEventAtLocation("World_Map_PopUp_Play", GetGameObject());

	// Gold.
	const int g = GameRandom::Range(minGoldEarned, maxGoldEarned);
	if (bm)
		maxGoldProfitPerc = bm->maxGoldProfitPerc;
	// The battle's percentage has to be copied before this line, or the authored one would be
	// used. A roll of 20 at 150 percent gives 30 gold.
	goldValue = NodeRules::RewardGold(g, maxGoldProfitPerc);
	if (Engine::Text *text = goldText.Get())
		text->SetText(CombatMath::Text(goldValue) + " GOLD");
	if (bm && bm->noGoldReward)
		if (Engine::GameObject *row = goldUIContent.Get())
			if (Engine::Transform *parent = row->GetTransform().Parent())
				parent->GetGameObject().SetActive(false);

	// Relic.
	if (bm && bm->givesRelicReward)
	{
		// The battle's flag is cleared so the relic is offered once. This screen's own flag is set
		// further down only if a relic was really found; otherwise a null relic could not be taken
		// and would keep the screen from closing.
		currentRelicReward = relicReward();
		bm->givesRelicReward = false;
	}
	if (currentRelicReward)
	{
		Engine::SetActive(relicButton, true);
		givesRelicReward = true;
		// The relic row's view shows the relic as the row appears.
		if (Engine::GameObject *row = relicButton.Get())
			if (RelicUI *view = row->GetComponentInChildren<RelicUI>())
				LoadRelicInfo(*view);
	}

	if (Engine::Animator *animator = anim.Get())
		animator->SetTrigger("Open");
	if (bm)
		bm->CloseArrow();
	StartRoutine(SetButton());
	// CheckForExistingRewards repeats this test, which also covers a flag raised after the screen
	// has started.
	if (bm)
		if (const ControllerHook *player = bm->playerController.Get(); player && player->undoHuntingDemon)
			UndoHuntingDemon();
}

Engine::Routine RewardManager::SetButton()
{
	co_await Engine::Wait(nextButtonTime);
	Engine::SetActive(nextButton, true);
}

void RewardManager::UndoHuntingDemon()
{
	BattleManager *bm = BattleManager::singleton.Get();
	ControllerHook *player = bm ? bm->playerController.Get() : nullptr;
	if (!player)
		return;
	// Cleared first, so the later test in CheckForExistingRewards does not undo the same effect
	// again.
	player->undoHuntingDemon = false;
	Engine::SetActive(player->enrageVfx, false);
	if (Engine::GameObject *light = bm->timeOfTheDay.Get())
		light->SetActive(true);
	else
		Engine::Debug::Log("timeOfTheDay is null");
	bm->timeOfTheDay.Reset();
	Engine::SetActive(bm->enrageVolume, false);
	player->doubleDamage = false;
}

void RewardManager::RandomRewards()
{
	const std::vector<std::shared_ptr<CardBase>> &pending = rewards();
	// Each slot is written, with null where no card came, so PositionRewardCards can skip the
	// gaps.
	for (std::size_t i = 0; i < displayedRewards.size(); ++i)
	{
		// Fewer cards than three are shown as they come.
		CardHook *view = i < pending.size() ? CreateRewardCard(pending[i], static_cast<int>(i)) : nullptr;
		displayedRewards[i] = view;
	}
	if (currentRelicReward)
		if (Engine::RectTransform *content = cardContent.Get())
			content->SetSizeDelta({WIDTH_WITH_RELIC, 0});
}

CardHook *RewardManager::CreateRewardCard(const std::shared_ptr<CardBase> &cardBase, int index)
{
	if (!cardBase || !rewardCardPrefab.IsSet())
		return nullptr;
	Engine::Transform *parent = rewardPanel.Get() ? &rewardPanel.Get()->GetTransform() : nullptr;
	Engine::GameObject &object = Engine::Instantiate(rewardCardPrefab, parent);
	object.SetActive(true);
	CardHook *view = object.GetComponentInChildren<CardHook>();
	UIRewards *ui = object.GetComponentInChildren<UIRewards>();
	if (!view || !ui)
		return nullptr;
	view->cardBase = cardBase;
	// The position in the session's reward list; AddRewardFromIndex uses it later to find the card
	// again.
	ui->index = index;
	LoadCard(*cardBase, *ui);
	object.name = cardBase->cardName;
	view->SetUIMaterial();
	view->SetTitleColor(*cardBase);
	const BattleManager *bm = BattleManager::singleton.Get();
	if (bm && bm->mobileDevice)
		Engine::SetActive(ui->zoomButton, true);
	return view;
}

void RewardManager::LoadCard(const CardBase &c, UIRewards &ui)
{
	LocalizationUtility *lookup = localization.Get();
	if (Engine::Text *label = ui.cardName.Get())
		label->SetText(LocalizationUtility::Localize(lookup, c.nameKey, c.cardName));
	if (Engine::Text *label = ui.cardCost.Get())
		label->SetText(CombatMath::Text(c.cardCost));
	if (Engine::Text *label = ui.cardDesc.Get())
		label->SetText(LoadDescription(c));
	const Attribute *type = c.cardType.Get();
	const std::string typeName = type ? std::string(type->Name()) : std::string();
	// The type's name serves as both the key and the English fallback; a card without a type skips
	// the lookup and shows an empty label.
	if (Engine::Text *label = ui.cardType.Get())
		label->SetText(typeName.empty() ? typeName : LocalizationUtility::Localize(lookup, typeName, typeName));
	if (Engine::Image *icon = ui.cardIcon.Get())
		icon->sprite = ContentArt::Sprite(c.cardIcon);
	if (Engine::Image *art = ui.card.Get())
		art->sprite = ContentArt::Sprite(c.sprite);
	ui.deckPosition = deckPosition;
}

// The text is localized before the markup is resolved, so a translation may carry its own "/$N/"
// parts.
std::string RewardManager::LoadDescription(const CardBase &c)
{
	return NodeRules::RewardDescription(LocalizationUtility::Localize(localization.Get(), c.descripKey, c.cardDesc));
}

void RewardManager::OpenCardRewards(float time)
{
	// The panel and the delay are parameters, not captures: the lambda object is gone once this
	// statement ends, while a coroutine keeps copies of its parameters in its own frame.
	StartRoutine(
	    [](Engine::Ref<Engine::GameObject> panel, float seconds) -> Engine::Routine
	    {
		    co_await Engine::Wait(seconds);
		    Engine::SetActive(panel, true);
	    }(chooseCardReward, time));
}

void RewardManager::PositionRewardCards()
{
	const Engine::Transform *centre = rewardPos.Get();
	if (!centre)
		return;
	// The views are counted before any is placed, because the row is centred on the number that
	// exist.
	int n = 0;
	for (const Engine::Ref<CardHook> &ref : displayedRewards)
		n += ref.Get() ? 1 : 0;
	const Engine::Vector3 at = centre->Position();
	// The offset is in the row's own units; the world distance follows the screen's scale.
	const float d = rewardOffset * centre->LossyScale().x;
	int i = 0;
	for (const Engine::Ref<CardHook> &ref : displayedRewards)
		if (CardHook *view = ref.Get())
		{
			// Three cards land at -d, 0 and +d around the centre, two at -d/2 and +d/2. The index
			// i advances only for existing views, so a missing card leaves no hole.
			const float x = at.x + d * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
			StartRoutine(MoveCardTo(view->GetTransform(), x, at.y, at.z));
			++i;
		}
}

Engine::Routine RewardManager::MoveCardTo(Engine::Ref<Engine::Transform> obj, float x, float y, float z)
{
	AudioManager::AM().PostEventAtLocation("Rewards_Chosen_Card_Play", GetGameObject());
	Engine::Transform *start = obj.Get();
	if (!start)
		co_return;
	const Engine::Vector3 from = start->Position();
	const Engine::Vector3 to(x, y, z);
	float t = 0;
	while (t < 1)
	{
		co_await Engine::NextFrame();
		t += ROW_MOVE_RATE * Engine::Time::deltaTime();
		// The card may be destroyed during a wait, so the reference is resolved again after each
		// frame.
		Engine::Transform *moving = obj.Get();
		if (!moving)
			co_return;
		// t can step past 1 on the last frame; the cap makes the card stop exactly on its target.
		moving->SetPosition(from + (to - from) * std::min(t, 1.0f));
	}
}

// Remembers the last left or right press for AddRewardFromUIIndex, so it has to run before that
// handler. Other buttons leave the choice as it was.
void RewardManager::PointerPressed(int button)
{
	if (button == 1)
		rightMouse = true;
	else if (button == 0)
		rightMouse = false;
}

void RewardManager::AddRewardFromUIIndex(UIRewards &ui)
{
	CardHook *view = ui.GetGameObject().GetComponent<CardHook>();
	if (!view || !view->cardBase)
		return;
	// Zooming claims nothing, so it comes before the one-card test and still works after a card
	// was taken.
	if (rightMouse)
	{
		ActivateZoom(*view);
		return;
	}
	// One card per screen.
	if (cardWasTaken || pendingCard >= 0)
		return;
	select = ui.GetGameObject();
	// The picked card is created under rewardPanel, which is hidden a few lines below; moving it
	// to another holder first keeps it from disappearing with the panel.
	if (Engine::Transform *holder = selectCard.Get())
		ui.GetTransform().SetParent(holder, false);
	CardHook3D(*view->cardBase);
	AudioManager::AM().PostEventAtLocation("Card_Select_Play", GetGameObject());
	Engine::SetActive(CanvasChooseCard, false);
	Engine::SetActive(rewardPanel, false);
	// The picked card should not react to the pointer any more while it waits to be added.
	if (Engine::EventTrigger *events = ui.GetGameObject().GetComponent<Engine::EventTrigger>())
		events->SetEnabled(false);
	// Set before the timer starts: it blocks a second pick, and AddRewardFromIndex accepts only
	// the index stored here.
	pendingCard = ui.index;
	StartRoutine(Add(ui.index));
	// Needs CardHook3D to have run, which loads and activates the card that is moved here.
	Card3D();
}

void RewardManager::ActivateZoom(CardHook &ch)
{
	const BattleManager *bm = BattleManager::singleton.Get();
	UIManager *hud = bm ? bm->userInterface.Get() : nullptr;
	if (!hud)
		return;
	Engine::SetActive(hud->zoomPanel, true);
	hud->LoadCardZoom(ch);
}

void RewardManager::CardHook3D(const CardBase &cb)
{
	Engine::GameObject *card = reward3DCardPrefab.Get();
	CardHook *view = card ? card->GetComponent<CardHook>() : nullptr;
	if (!view)
		return;
	// The flying card gets its own clone, apart from the reward still waiting in the session's
	// list.
	view->LoadCard(Engine::Resources::Clone(cb));
	Set3DMaterial(*view);
	card->SetActive(true);
	const Engine::Transform::ChildList &children = card->GetTransform().Children();
	if (children.size() >= 2)
		children[1]->GetGameObject().SetActive(true);
	view->SetState(CardState::hand);
	if (Engine::SpriteRenderer *art = view->renderer.Get())
		art->GetTransform().SetLocalScale(Engine::Vector3(FLYING_ART_SCALE, FLYING_ART_SCALE, FLYING_ART_SCALE));
	// This destroys the referenced object itself, not an instance of it, which suffices because a
	// screen gives one card. Its two seconds outlast the one-second delay before the card is
	// added.
	Engine::Destroy(*card, FLYING_CARD_LIFE);
}

void RewardManager::Set3DMaterial(CardHook &ch)
{
	Engine::SpriteRenderer *frame = ch.frame.Get();
	if (!frame || !ch.cardBase)
		return;
	const Rarity rarity = ch.cardBase->rarity;
	// frameColors is read in the order common, uncommon, rare. Another rarity, such as starting,
	// gives -1 and keeps the frame it has.
	const int entry = rarity == Rarity::common ? 0 : (rarity == Rarity::uncommon ? 1 : (rarity == Rarity::rare ? 2 : -1));
	if (entry >= 0 && entry < static_cast<int>(ch.frameColors.size()))
		frame->sprite = ch.frameColors[static_cast<std::size_t>(entry)];
}

void RewardManager::Card3D()
{
	Engine::GameObject *card = reward3DCardPrefab.Get();
	CardMovement *movement = card ? card->GetComponent<CardMovement>() : nullptr;
	if (!movement)
		return;
	movement->RotateCard();
	movement->MoveCardToPresetPoint();
	movement->ScaleCard(movement->negativeScale);
}

Engine::Routine RewardManager::Add(int index)
{
	co_await Engine::Wait(CARD_ADDED_DELAY);
	AddRewardFromIndex(index);
}

void RewardManager::AddRewardFromIndex(int index)
{
	// Continue may have added the card already and reset pendingCard to -1; the timer's later call
	// then stops here, and the deck does not get the card twice.
	if (pendingCard != index)
		return;
	pendingCard = -1;
	const std::vector<std::shared_ptr<CardBase>> &pending = rewards();
	if (index >= 0 && index < static_cast<int>(pending.size()) && pending[static_cast<std::size_t>(index)])
		AddReward(*pending[static_cast<std::size_t>(index)]);
}

void RewardManager::AddReward(const CardBase &b)
{
	SessionManager &run = SessionManager::singleton();
	run.GetDeck();
	run.AddCardToSessionDeck(b);
	cardWasTaken = true;
	// The main panel returns 0.8 seconds after the card is added, about 1.8 seconds after the
	// pick, and only then is the closing test made.
	StartRoutine(ActivateMain());
}

Engine::Routine RewardManager::ActivateMain()
{
	co_await Engine::Wait(MAIN_PANEL_DELAY);
	Engine::SetActive(mainPanel, true);
	CheckForExistingRewards();
}

// Skipping sets the same flag as taking a card: it blocks a later pick and counts as settled. The
// closing test is not run here, so the screen stays until another step runs it or Continue is
// called.
void RewardManager::SkippedCard()
{
	cardWasTaken = true;
}

void RewardManager::TakeMoney()
{
	if (goldWasTaken)
		return;
	// Set before paying, so a second tap adds nothing. The closing test follows from CloseGold,
	// not from here.
	goldWasTaken = true;
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SetGold(goldValue, false);
}

void RewardManager::CloseGoldButton()
{
	Engine::SetActive(takeGoldVfx, true);
	StartRoutine(CloseGold());
}

Engine::Routine RewardManager::CloseGold()
{
	co_await Engine::Wait(GOLD_ROW_FIRST);
	Engine::SetActive(goldUIContent, false);
	if (Engine::Image *image = goldImage.Get())
		image->SetEnabled(false);
	// Counted from the end of the first wait, so the rest of the row goes half a second after the
	// button was pressed.
	co_await Engine::Wait(GOLD_ROW_SECOND);
	if (Engine::Text *text = goldText.Get())
		if (Engine::Transform *parent = text->GetTransform().Parent())
			parent->GetGameObject().SetActive(false);
	Engine::SetActive(takeGoldVfx, false);
	if (Engine::Image *image = goldImage.Get())
		image->GetGameObject().SetActive(false);
	CheckForExistingRewards();
}

void RewardManager::TakeRelic()
{
	if (relicdWasTaken || !currentRelicReward)
		return;
	// Marked before the relic is handed over, so a repeated tap cannot add it twice.
	relicdWasTaken = true;
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->AddRelic(currentRelicReward);
	CheckForExistingRewards();
}

void RewardManager::LoadRelicInfo(RelicUI &relicUi)
{
	if (!currentRelicReward)
		return;
	NodeTexts::ShowRelic(relicUi, *currentRelicReward, localization.Get());
}

void RewardManager::CheckForExistingRewards()
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (bm)
		if (const ControllerHook *player = bm->playerController.Get(); player && player->undoHuntingDemon)
			UndoHuntingDemon();
	const bool noGold = bm && bm->noGoldReward;
	// Offers may be settled in any order. With no relic on offer, taken gold and a skipped card
	// are enough; under noGoldReward the gold counts as settled from the start.
	if ((noGold || goldWasTaken) && (!givesRelicReward || relicdWasTaken) && cardWasTaken)
	{
		Engine::SetActive(claimYourRewards, false);
		Continue();
	}
}

void RewardManager::Continue()
{
	// Several routines can pass the closing test: adding a pending card below starts ActivateMain,
	// which may lead back here. The flag lets the closing steps run once.
	if (continued)
		return;
	continued = true;
	// A card still in flight reaches the deck first.
	if (pendingCard >= 0)
		AddRewardFromIndex(pendingCard);
	// Comes after the pending card is added, so the session deck already holds it when the
	// battle's data is recorded.
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->RecordData();
	Engine::SetActive(claimYourRewards, true);
	Engine::SetActive(rewardsClaimed, false);
	SessionManager::singleton().UnloadReward();
}

} // namespace Rivo
