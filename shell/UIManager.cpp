/*
 * Drives the battle's head-up display: it lays out the scene, handles deck scrolling and card
 * taps, decides when the battle interface may show, and fills the relic bar, counters and debug
 * stats. Start chooses the mobile layout and records positions that later code relies on, such as
 * the scroll limits used by Update. Gating takes a snapshot in CurrentScreen and leaves the
 * decision to ScreenGate; SetUI then applies it. Most scene references are optional, so a missing
 * widget skips its own step and the rest goes on. Delayed work runs in routines that look their
 * objects up again after the wait.
 */
#include "shell/UIManager.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "combat/RelicVisualEffects.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Scrollbar.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Rivo
{

namespace
{

constexpr float UPPER_BAR_DELAY = 0.1f;
constexpr float SETTINGS_SCALE = 1.43f;
constexpr float TUTORIAL_SETTINGS_SCALE = 2;
constexpr float WHEEL_STEP = 10;
constexpr float DECK_PANEL_TRAVEL = 1000;
constexpr float CHEST_SECONDS = 3;
constexpr float RELIC_UPGRADE_SECONDS = 1.5f;
constexpr int MONEY_DRAW_END = 5; // TakeMoney draws 0..4
constexpr const char *FINAL_FRAME = "Final Frame";

void SetRays(const Engine::Ref<Engine::Image> &image, bool state)
{
	if (Engine::Image *picture = image.Get())
		picture->raycastTarget = state;
}

// Plays each effect with its texture taken from the picture of obj's image.
void PlayTextured(Engine::ParticleSystem *effect, Engine::GameObject *obj)
{
	if (!effect)
		return;
	// The texture is set before the effect is activated and played, so the new burst starts with
	// the right picture.
	RelicVisualEffects::TextureEffect(*effect, obj ? obj->GetComponentInChildren<Engine::Image>() : nullptr);
	effect->GetGameObject().SetActive(true);
	effect->Play();
}

} // namespace

// --- Set-up and the frame -------------------------------------------------------------------

void UIManager::Start()
{
	SessionManager &run = SessionManager::singleton();
	BattleManager *bm = BattleManager::singleton.Get();

	// 1-3. The mobile layout: upper bar, money, health, right icons and setting buttons.
	mobileDevice = true;
	StartRoutine(UpperBar());
	if (Engine::Text *money = mobileMoneyNumber.Get())
		money->SetText(CombatMath::Text(bm ? bm->gold : 0));
	Engine::SetActive(normalHealth, false);
	Engine::SetActive(mobileHealth, true);
	Engine::SetActive(rightIcons, false);
	Engine::SetActive(mobileRightIcons, true);
	Engine::SetActive(maskRoadLines, false);
	// The two sets are swapped only when both exist; a scene with just one of them keeps its
	// buttons as authored.
	if (normalSettingButtons.Get() && mobileSettingButtons.Get())
	{
		Engine::SetActive(normalSettingButtons, false);
		Engine::SetActive(mobileSettingButtons, true);
	}

	// 4. The settings grow for the mobile layout; the tutorial keeps its own settings button.
	if (Engine::RectTransform *settings = settingsTransform.Get())
		settings->SetLocalScale(Engine::Vector3(SETTINGS_SCALE, SETTINGS_SCALE, SETTINGS_SCALE));
	// This has to follow the general layout above, which has just shown mobileRightIcons.
	// ActivateMobileToggle checks the same flag, so the icons stay hidden through later calls to
	// it.
	if (run.loadTutorial)
	{
		Engine::SetActive(mobileRightIcons, false);
		if (Engine::GameObject *tutorial = settingsTutorial.Get())
			tutorial->GetTransform().SetLocalScale(
			    Engine::Vector3(TUTORIAL_SETTINGS_SCALE, TUTORIAL_SETTINGS_SCALE, TUTORIAL_SETTINGS_SCALE));
	}

	// 5-9.
	if (bm)
		if (const ControllerHook *player = bm->playerController.Get())
			mobileHealthNumber = CombatMath::Text(player->health) + "/" + CombatMath::Text(player->maxHealth);
	if (const Engine::GameObject *panel = generalDeckPanel.Get())
	{
		// The panel's authored height is the lower limit, so it must be read before Update scrolls
		// the panel. A panel at y 540 may move between 540 and 1540.
		const float y = panel->GetTransform().Position().y;
		cameraScrollLimit = {y, y + DECK_PANEL_TRAVEL};
	}
	if (bm)
		ui3D = bm->ui3D;
	// The badge's authored text becomes the starting value, so the label keeps its number until
	// something changes rExhaustText.
	if (const Engine::GameObject *badge = rhombusExhaust.Get())
		if (const Engine::Text *number = badge->GetComponentInChildren<Engine::Text>())
			rExhaustText = number->text();
	if (const Engine::Transform *parent = tooltipChParent.Get())
		originalPosTooltipCh = parent->Position();
	// Character 1 gets one frame and any other number the other, so exactly one of the two is
	// shown.
	Engine::SetActive(accursedFrame, run.selectedCharacter == 1);
	Engine::SetActive(huntressFrame, run.selectedCharacter != 1);
	mapMgn = run.mapMgn;
}

Engine::Routine UIManager::UpperBar()
{
	const std::string &name = SessionManager::singleton().currentPlayerName;
	// The name is written before the wait, so the bar already carries it when it appears.
	if (Engine::Text *label = playerName.Get())
		label->SetText(name.empty() ? RandomName() : name);
	co_await Engine::Wait(UPPER_BAR_DELAY);
	Engine::SetActive(finalUpperBar, true);
	Engine::SetActive(mobileUpperBar, true);
	Engine::SetActive(normalUpperBar, false);
}

void UIManager::Update()
{
	// This frame's input, looked up once.
	const Engine::InputSnapshot &input = Engine::Input::Snapshot();

	// 1. The wheel moves the general deck panel while a deck view is up.
	const float wheel = input.scroll.y;
	if (wheel != 0 && DeckViewShown())
		if (Engine::GameObject *panel = generalDeckPanel.Get())
		{
			Engine::Vector3 at = panel->GetTransform().Position();
			// A wheel step of 1 lowers y by 10 and a step of -1 raises it by 10. The clamp stops
			// at the limits: with a lower limit of 540, a panel at 545 goes to 540, not 535.
			at.y = std::clamp(at.y - WHEEL_STEP * wheel, cameraScrollLimit.x, cameraScrollLimit.y);
			panel->GetTransform().SetPosition(at);
		}

	// 2. A tap on a card of a deck view opens its zoom (one finger only, as most frames have none).
	if (input.touches.size() == 1)
		TouchZoom();
	else
		touchTracked = false;

	// 3. After an enemy turn the active relics stay locked for cdToRelics seconds.
	if (cdToActivateRelics)
	{
		// The time adds up over frames: with a lock of 1 second and frames of 0.4 seconds it
		// reaches 0.4, 0.8 and 1.2, and the relics are freed on the third frame.
		cdTime += Engine::Time::deltaTime();
		if (cdTime >= cdToRelics)
		{
			cdTime = 0;
			cdToActivateRelics = false;
			// The length returns to 1 second, so a longer lock set from outside holds for one lock
			// only.
			cdToRelics = 1;
		}
	}

	// 4. The merchant follows its anchor while the shop is open.
	if (!scene.empty() && Engine::SceneManager::IsSceneLoaded(scene))
		if (Engine::Transform *figure = seller.Get())
			if (const Engine::RectTransform *anchor = sellerPosition.Get())
				if (const Engine::Camera *camera = Engine::Camera::main())
				{
					// The anchor belongs to the interface, so its position is read as screen
					// pixels and converted through the camera. The depth that comes back is
					// replaced by 0 to keep the figure on the scene's plane.
					const Engine::Vector3 screen = anchor->GetTransform().Position();
					Engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
					world.z = 0;
					figure->SetPosition(world);
				}
}

bool UIManager::DeckViewShown() const
{
	return Engine::IsActiveInHierarchy(generalDeckPanel) || Engine::IsActiveInHierarchy(deck_discardPanel);
}

// Follows one finger over several frames: the start is stored when the touch begins, and the end
// is compared with it. A touch is considered only if its beginning was seen here while a deck view
// was up and the zoom closed.
void UIManager::TouchZoom()
{
	// The touch count first: it is all most frames need to look at.
	if (Engine::Input::touchCount() != 1 || !DeckViewShown() || Engine::IsActiveInHierarchy(zoomPanel))
	{
		// Tracking is dropped as soon as a condition fails, so lifting a finger that was down when
		// the view changed does not count as a tap.
		touchTracked = false;
		return;
	}
	const Engine::Touch touch = Engine::Input::GetTouch(0);
	if (touch.phase == Engine::TouchPhase::Began)
	{
		touchStart = touch.position;
		touchTracked = true;
		return;
	}
	// Only a touch that ends where it began opens the zoom, so a drag scrolls the list.
	if (touch.phase != Engine::TouchPhase::Ended || !touchTracked)
		return;
	touchTracked = false;
	const Engine::Vector2 moved = touch.position - touchStart;
	// Squared lengths are compared, which avoids a square root. With a slop of 12 the limit is
	// 144: a move of (8, 8) gives 128 and is a tap, while (9, 9) gives 162 and is a drag.
	if (moved.x * moved.x + moved.y * moved.y > TAP_SLOP * TAP_SLOP)
		return;
	// A hit may be a picture or text inside a card, so the card is looked for among its parents
	// too. Hits without a card are passed over, and the first card found ends the search.
	for (const Engine::RaycastResult &hit : Engine::EventSystem::RaycastUI(touch.position))
		if (CardHook *card = hit.gameObject ? hit.gameObject->GetComponentInParent<CardHook>() : nullptr)
		{
			Engine::Debug::Log("in zoom");
			// Once the panel is shown, the check at the top of this method ignores further touches
			// until the zoom closes.
			Engine::SetActive(zoomPanel, true);
			LoadCardZoom(*card);
			return;
		}
}

// --- Gating -----------------------------------------------------------------------------------

ScreenState UIManager::CurrentScreen() const
{
	const SessionManager &run = SessionManager::singleton();
	ScreenState state;
	// The map manager comes from the session here, not from the mapMgn copy kept by this class;
	// EvaluateOpenPanels replaces the two map fields for that reason.
	const MapManager *map = run.mapMgn.Get();
	state.mapManagerPresent = map != nullptr;
	state.mapShown = map && Engine::IsActiveInHierarchy(map->map);
	state.selectingBattle = run.selectingBattle;
	state.generalDeckPanel = Engine::IsActiveInHierarchy(generalDeckPanel);
	state.settingsPanel = Engine::IsActiveInHierarchy(settingsPanel);
	state.deckDiscardPanel = Engine::IsActiveInHierarchy(deck_discardPanel);
	state.restButtons = Engine::IsActiveInHierarchy(mobileRestButtons);
	state.restPanel = Engine::IsActiveInHierarchy(restPanel);
	state.treasurePanel = Engine::IsActiveInHierarchy(treasurePanel);
	state.eventPanel = Engine::IsActiveInHierarchy(eventPanel);
	// The shop and the rewards are scenes of their own, so being loaded is what counts as open for
	// them.
	state.shopLoaded = Engine::SceneManager::IsSceneLoaded("Shop");
	state.rewardsLoaded = Engine::SceneManager::IsSceneLoaded("Rewards");
	return state;
}

// Applies the gating rule once. Update does not call it, so the interface is only as current as
// the last call: call it again after opening or closing anything that CurrentScreen reads.
void UIManager::SetUI()
{
	const ScreenState state = CurrentScreen();
	Engine::Debug::Log(ScreenGate::Diagnostic(state));
	const bool tutorial = SessionManager::singleton().loadTutorial;
	if (ScreenGate::MayShowInterface(state))
	{
		Engine::SetActive(ui3D, true);
		Engine::SetActive(downBar, true);
		if (!tutorial)
			return;
		for (const Engine::Ref<Engine::Image> *lock : {&lockedButton, &padlockButton})
			if (Engine::Image *image = lock->Get())
				image->SetEnabled(true);
		for (Engine::Ref<Engine::GameObject> *remembered : {&currentGoal, &currentDialog})
		{
			// The reference is cleared after the panel is shown again. Otherwise a later call
			// would reopen a panel that the tutorial had closed in the meantime.
			Engine::SetActive(*remembered, true);
			*remembered = {};
		}
		return;
	}
	Engine::SetActive(ui3D, false);
	Engine::SetActive(downBar, false);
	if (!tutorial)
		return;
	for (const Engine::Ref<Engine::Image> *lock : {&lockedButton, &padlockButton})
		if (Engine::Image *image = lock->Get())
			image->SetEnabled(false);
	HideTutorialPanels(tutorialTextPanels, currentGoal);
	HideTutorialPanels(tutorialDialogPanels, currentDialog);
}

// SetUI can run several times while screens are up. On the second run the panel is already
// inactive and the search finds nothing, so clearing the reference there would lose the panel that
// has to come back.
void UIManager::HideTutorialPanels(std::vector<Engine::Ref<Engine::GameObject>> &panels,
                                   Engine::Ref<Engine::GameObject> &remembered)
{
	// The first shown panel is remembered; with none shown the earlier one stays remembered.
	for (const Engine::Ref<Engine::GameObject> &panel : panels)
		if (Engine::IsActiveInHierarchy(panel))
		{
			remembered = panel;
			break;
		}
	Engine::SetActive(remembered, false);
}

bool UIManager::IsThereAnActiveScreen() const
{
	return ScreenGate::IsThereAnActiveScreen(CurrentScreen());
}

bool UIManager::EvaluateOpenPanels()
{
	// The cached map manager is refreshed only when it reads as unset.
	if (!mapMgn.Get())
		mapMgn = SessionManager::singleton().mapMgn;
	// One snapshot supplies all the other fields; only the two about the map are read again,
	// through the cached manager.
	ScreenState state = CurrentScreen();
	const MapManager *map = mapMgn.Get();
	state.mapManagerPresent = map != nullptr;
	state.mapShown = map && Engine::IsActiveInHierarchy(map->map);
	return ScreenGate::EvaluateOpenPanels(state);
}

// --- Counters and small operations ------------------------------------------------------------

void UIManager::UpdateHealth(const std::string &health, const std::string &maxHealth)
{
	(mobileDevice ? mobileHealthNumber : healthNumber) = health + "/" + maxHealth;
}

void UIManager::SetDeckNumber(int number)
{
	Engine::Debug::Log("SetDeckNumber");
	cardsNumb = number;
	deckNumber = CombatMath::Text(number);
}

void UIManager::DecreaseDeckNumber(int value)
{
	Engine::Debug::Log("DecreaseDeckNumber");
	// The count is kept as a number beside its text so that it can be changed by a difference:
	// from 5, a value of 2 gives 3 and a value of -1 gives 6.
	cardsNumb -= value;
	deckNumber = CombatMath::Text(cardsNumb);
}

void UIManager::SetDiscardNumber(int number)
{
	discardNumber = CombatMath::Text(number);
}

void UIManager::ShowMaxCards(const std::string &mCards)
{
	// An absent value means there is no such label, so it must stay absent and is not created
	// here.
	if (maxCardsNumber)
		*maxCardsNumber = mCards;
}

void UIManager::ActivateText(Engine::Text *text, bool state)
{
	if (text)
		text->GetGameObject().SetActive(state);
}

void UIManager::SetDeckTopButton(bool state)
{
	// The wish is remembered even when the button's image is missing.
	deckTopButtonRays = state;
	SetRays(deckTopButton, state);
}

void UIManager::SetMapTopButton(bool state)
{
	SetRays(mapTopButton, state);
}

void UIManager::SetSettingsTopButton(bool state)
{
	SetRays(settingsTopButton, state);
}

void UIManager::ActivateTopBar()
{
	SetDeckTopButton(true);
	SetMapTopButton(true);
	SetSettingsTopButton(true);
}

void UIManager::HideButtons()
{
	for (const Engine::Ref<Engine::Image> *button : {&mapTopButton, &soulsTopButton, &corrupTopButton})
		if (Engine::Image *image = button->Get())
			image->GetGameObject().SetActive(false);
}

void UIManager::ActivateMobileToggle(bool state)
{
	// Start hides these icons for the tutorial, and this check keeps other callers from bringing
	// them back.
	if (!SessionManager::singleton().loadTutorial)
		Engine::SetActive(mobileRightIcons, state);
}

void UIManager::SetMap()
{
	const SessionManager &run = SessionManager::singleton();
	const bool shown = run.selectingBattle;
	// The map object is handled before the battle is looked up, so it follows the flag even when
	// there is no battle.
	if (const MapManager *map = run.mapMgn.Get())
		Engine::SetActive(map->map, shown);
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		return;
	Engine::SetActive(bm->mapCanvas, shown);
	// The endless legend is used only if the scene has one; an endless run without it falls back
	// to the ordinary legend.
	if (run.endlessMode && bm->mobileEndlessLegend.Get())
		Engine::SetActive(bm->mobileEndlessLegend, shown);
	else if (bm->mobileLegend.Get())
		Engine::SetActive(bm->mobileLegend, shown);
}

void UIManager::EvaluateSelectBattle()
{
	// This only shows the control; with the map open or no choice pending it is left as it is.
	if (SessionManager::singleton().selectingBattle && !Engine::IsActiveInHierarchy(canvasMap))
		Engine::SetActive(openMap, true);
}

void UIManager::SetFrame()
{
	const SessionManager &run = SessionManager::singleton();
	const int c = run.selectedCharacter;
	// Characters count from 1 and the lists from 0. Character 0 gives -1, which turns into a huge
	// unsigned index, so it fails both size checks and ends in the warning.
	const std::size_t index = static_cast<std::size_t>(c - 1);
	const Engine::Sprite *sprite = index < run.frameUnlocked.size() ? run.frameUnlocked[index] : nullptr;
	if (sprite)
	{
		const std::string &path = sprite->resourcePath;
		// Only the part after the last slash is compared: "Frames/Final Frame" gives "Final
		// Frame", and a path without a slash is compared whole.
		if (path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) == FINAL_FRAME)
		{
			Engine::SetActive(finalBar, true);
			if (BattleManager *bm = BattleManager::singleton.Get())
				if (Engine::Text *act = bm->actName.Get())
					act->SetText("");
		}
	}
	else if (index < characterFrames.size() && !characterFrames[index].allFrames.empty())
		sprite = characterFrames[index].allFrames.front();
	else
	{
		// With neither an unlocked nor a default frame, the method leaves before touching the
		// image, so the earlier picture stays.
		Engine::Debug::LogWarning("SetFrame: no frames for character " + std::to_string(c));
		return;
	}
	if (Engine::Image *image = frame.Get())
		image->sprite = sprite;
}

void UIManager::SetCurrentCorruptionLevel()
{
	const int level = SessionManager::singleton().selectedLevel;
	if (Engine::Transform *markers = corruptionButton.Get())
	{
		// The level is the child's index, so level 0 lights the first marker. Only that marker is
		// switched on; the others keep their state.
		if (level >= 0 && static_cast<std::size_t>(level) < markers->ChildCount())
			markers->GetChild(static_cast<std::size_t>(level))->GetGameObject().SetActive(true);
		else
			Engine::Debug::LogWarning("SetCurrentCorruptionLevel: no marker for level " + std::to_string(level));
	}
	if (Engine::Text *label = corruptionText.Get())
		label->SetText(CombatMath::Text(level));
}

void UIManager::LoadSceneShop()
{
	// Update tests both this name and whether the scene is loaded, so the name may be set before
	// loading has finished.
	scene = "Shop";
}

RelicHolder *UIManager::relicReward() const
{
	return SessionManager::singleton().GetRelicReward();
}

void UIManager::TakeRelic()
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (RelicHolder *relic = relicReward())
			bm->AddRelic(relic);
}

void UIManager::TakeMoney()
{
	if (BattleManager *bm = BattleManager::singleton.Get())
		bm->SetGold(GameRandom::Range(0, MONEY_DRAW_END), false);
}

RelicHolder *UIManager::SelectChestRewardRelic()
{
	// The choice is stored because TakeChestRelic must hand over the very relic that was shown,
	// without asking for a reward a second time.
	chestReward = relicReward();
	// The golden relic is given as the run's own copy, so it can be held twice.
	if (!chestReward)
		if (const BattleManager *bm = BattleManager::singleton.Get(); bm && bm->goldenRelic)
			chestReward = SessionManager::singleton().KeepRelicCopy(*bm->goldenRelic);
	return chestReward;
}

// Needs SelectChestRewardRelic to have run first, as it gives whatever that method stored.
void UIManager::TakeChestRelic()
{
	// One relic per chest.
	if (chestTaken)
	{
		Engine::Debug::Log("TakeChestRelic: this chest's relic was taken already");
		return;
	}
	if (BattleManager *bm = BattleManager::singleton.Get())
		if (chestReward)
		{
			// The flag is set only when a relic is really handed over; without a battle or a
			// reward the chest still counts as untaken and a later call can succeed.
			chestTaken = true;
			bm->AddRelic(chestReward);
		}
}

void UIManager::ReactiveChestButton(Engine::Button *b)
{
	chestButton = b ? Engine::Ref<Engine::Button>(*b) : Engine::Ref<Engine::Button>();
}

void UIManager::ReactivateChest(Engine::BoxCollider2D *col)
{
	StartRoutine(ReactivateChestLater(col ? Engine::Ref<Engine::BoxCollider2D>(*col) : Engine::Ref<Engine::BoxCollider2D>()));
}

// The collider is passed by value as a reference object, so the routine owns it across the wait
// and can find out afterwards whether the collider still exists.
Engine::Routine UIManager::ReactivateChestLater(Engine::Ref<Engine::BoxCollider2D> col)
{
	co_await Engine::Wait(CHEST_SECONDS);
	if (Engine::BoxCollider2D *collider = col.Get())
		collider->SetEnabled(true);
	// The button is read after the wait, so one set by ReactiveChestButton during those 3 seconds
	// is the one that comes back.
	if (Engine::Button *button = chestButton.Get())
	{
		button->GetGameObject().SetActive(true);
		button->SetEnabled(true);
	}
}

void UIManager::SetUpgradeAnim(const std::string &animation)
{
	if (Engine::Animator *animator = popUpUpgradeAnim.Get())
		animator->SetTrigger(animation);
}

void UIManager::SetRelicUpgrade(const CardBase &oldCard, const CardBase &newCard)
{
	// Each view receives its own clone, so the pop-up does not share card objects with the caller.
	if (CardHook *view = normalRelicCard.Get())
		view->LoadCard(Engine::Resources::Clone(oldCard));
	if (CardHook *view = UpgradeRelicCard.Get())
		view->LoadCard(Engine::Resources::Clone(newCard));
	Engine::SetActive(relicUpgradePanel, true);
	ClosePanel(relicUpgradePanel.Get(), RELIC_UPGRADE_SECONDS);
}

void UIManager::ClosePanel(Engine::GameObject *panel, float time)
{
	// The raw pointer is turned into a reference before the wait, since the panel may be destroyed
	// before the time is up.
	StartRoutine(ClosePanelLater(panel ? Engine::Ref<Engine::GameObject>(*panel) : Engine::Ref<Engine::GameObject>(), time));
}

Engine::Routine UIManager::ClosePanelLater(Engine::Ref<Engine::GameObject> panel, float time)
{
	co_await Engine::Wait(time);
	Engine::SetActive(panel, false);
}

void UIManager::SetObject(Engine::GameObject *go)
{
	// The object's own flag is flipped, not its visibility in the hierarchy, so the toggle also
	// works under a hidden parent.
	if (go)
		go->SetActive(!go->activeSelf());
}

void UIManager::SetConsoleState()
{
	SetObject(console.Get());
}

void UIManager::SetStatsState()
{
	SetObject(stats.Get());
}

std::string UIManager::RandomName() const
{
	if (textNames.empty())
		return std::string();
	// Picked by the run's seed rather than drawn: a draw here would shift every seeded battle.
	const unsigned seed = static_cast<unsigned>(SessionManager::singleton().seed);
	// The unsigned seed keeps the index in range: a seed of -1 becomes 4294967295, which with 4
	// names picks entry 3.
	return textNames[seed % textNames.size()];
}

void UIManager::Blur(const std::vector<Engine::ParticleSystem *> &particles, Engine::GameObject *obj)
{
	for (Engine::ParticleSystem *effect : particles)
		PlayTextured(effect, obj);
}

void UIManager::RedBlur(Engine::GameObject *effect, Engine::GameObject *obj)
{
	// Counted before the check, so a call without an effect object counts as well.
	++redBlurs;
	if (effect)
		PlayTextured(effect->GetComponentInChildren<Engine::ParticleSystem>(), obj);
}

// --- Relic bar --------------------------------------------------------------------------------

RelicUI &UIManager::SetRelicIcon(RelicHolder &rh)
{
	// The desktop template is used only outside the mobile layout and only if it is set; otherwise
	// the mobile one serves both layouts.
	const Engine::Template &source = mobileDevice || !relicIcon.IsSet() ? mobileRelicIcon : relicIcon;
	Engine::Transform *panel = (mobileDevice ? mobileRelicIconsPanel : relicIconsPanel).Get();
	// With no template at all a bare object is created and the missing components are added below,
	// so the method can return a valid icon in either case.
	Engine::GameObject &object =
	    source.IsSet() ? Engine::Instantiate(source, panel) : Engine::GameObject::Create("Relic Icon", panel);
	object.name = rh.name;
	RelicUI *icon = object.GetComponent<RelicUI>();
	if (!icon)
		icon = &object.AddComponent<RelicUI>();
	icon->Load(rh);

	TooltipHook *tooltip = object.GetComponent<TooltipHook>();
	if (!tooltip)
		tooltip = &object.AddComponent<TooltipHook>();
	// The tooltip gets its icon and localization before SetInfo runs, and the icon has been loaded
	// by then. A localization already set on the template is kept.
	tooltip->relicUi = *icon;
	if (!tooltip->localization.Get())
		tooltip->localization = localization;
	tooltip->SetInfo();

	relicIcons.emplace_back(*icon);
	object.SetActive(true);
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		// The battle keeps one icon for each of these names, so adding a second copy of the relic
		// makes the newer icon the remembered one.
		if (rh.name == "Oni Doll")
			bm->oniDollRelicUI = *icon;
		else if (rh.name == "Golden Toad")
			bm->goldenToadRelicUI = *icon;
	}
	return *icon;
}

void UIManager::RemoveRelicIcon(RelicHolder &rh)
{
	// Relics are matched by address, not by name, so two copies of one relic keep separate icons.
	// The search runs from the end, and entries whose icon is gone are skipped.
	for (auto it = relicIcons.rbegin(); it != relicIcons.rend(); ++it)
		if (RelicUI *icon = it->Get(); icon && icon->relicHolder == &rh)
		{
			Engine::Destroy(icon->GetGameObject());
			// erase needs a forward iterator, and a reverse iterator's base lies one element
			// further on. With three icons and a match on the last, it.base() is the end and
			// next(it).base() is entry 2.
			relicIcons.erase(std::next(it).base());
			return;
		}
}

void UIManager::SetScrollBar(float value)
{
	// The value is a step added to the present position: 0.9 plus 0.3 stops at 1.
	if (Engine::Scrollbar *bar = mobileRelicScrollbar.Get())
		bar->Set(std::clamp(bar->value() + value, 0.0f, 1.0f));
}

// --- Debug stats ------------------------------------------------------------------------------

void UIManager::AddStats(int count)
{
	// The loop includes count because column 0 is the player's: a count of 2 makes three columns,
	// with the enemies at 1 and 2. Columns are appended, so these indices hold only when the list
	// was empty before.
	for (int i = 0; i <= count; ++i)
	{
		InsertStats();
		statsText.back().statsText[0] = i == 0 ? "Player" : "Enemy" + CombatMath::Text(i);
		if (Engine::Text *label = statsText.back().labels[0].Get())
			label->SetText(statsText.back().statsText[0]);
	}
}

void UIManager::InsertStats()
{
	StatsText column;
	column.statsText[0] = "Spawn Enemy";
	if (statsColumn.IsSet())
	{
		Engine::GameObject &object = Engine::Instantiate(statsColumn, statsParent.Get());
		statsObjects.emplace_back(object);
		// Child i of the template becomes cell i, so the order of its children must match the cell
		// order in ShowStats. A child without a text leaves that label unset.
		for (int i = 0; i < StatsText::CELLS; ++i)
			if (Engine::Transform *child = object.GetTransform().GetChild(static_cast<std::size_t>(i)))
				if (Engine::Text *label = child->GetGameObject().GetComponent<Engine::Text>())
					column.labels[static_cast<std::size_t>(i)] = *label;
		if (Engine::Text *label = column.labels[0].Get())
			label->SetText(column.statsText[0]);
	}
	// The column is stored even without a template, so the texts can be filled and indexed when
	// nothing is drawn.
	statsText.push_back(column);
}

void UIManager::ShowStats(const ControllerHook &ch, int index)
{
	if (index < 0 || index >= static_cast<int>(statsText.size()))
	{
		Engine::Debug::LogError("ShowStats: no stats column " + CombatMath::Text(index));
		return;
	}
	StatsText &column = statsText[static_cast<std::size_t>(index)];
	// The positions match the cells below. Cells 0, 2 and 6 have no number and hold a constant 0,
	// so they never cause a redraw; the name is compared separately.
	const std::array<float, StatsText::CELLS> values = {
	    0, static_cast<float>(ch.health), 0, static_cast<float>(ch.defense), ch.vulnerable, ch.weakness, 0,
	    ch.dmgMultiplier, ch.defenseMultiplier, static_cast<float>(ch.criticalMultiplier), ch.criticalRate,
	    ch.strength, static_cast<float>(ch.dexterity), ch.lifesteal};
	const std::string_view name = ch.character ? ch.character->ModelName() : std::string_view();
	// Values equal bit for bit make the same texts (a NaN included), and the common case of a
	// resting column costs one block compare; equal values with other bits (a zero's sign) were
	// not shown again either.
	if (column.shown && name == column.shownName &&
	    (std::memcmp(values.data(), column.shownValues.data(), sizeof values) == 0 || values == column.shownValues))
		return;
	// The flag makes the first call draw: without it, a new column with all zeros and an empty
	// name would pass for one already shown.
	column.shown = true;
	column.shownValues = values;
	column.shownName = name;
	std::array<std::string, StatsText::CELLS> &cells = column.statsText;
	cells[0] = std::string(name);
	cells[1] = CombatMath::Text(ch.health);
	cells[3] = CombatMath::Text(ch.defense);
	cells[4] = CombatMath::Text(ch.vulnerable);
	cells[5] = CombatMath::Text(ch.weakness);
	cells[6].clear();
	cells[7] = CombatMath::Text(ch.dmgMultiplier);
	cells[8] = CombatMath::Text(ch.defenseMultiplier);
	cells[9] = CombatMath::Text(ch.criticalMultiplier);
	cells[10] = CombatMath::Text(ch.criticalRate);
	cells[11] = CombatMath::Text(ch.strength);
	cells[12] = CombatMath::Text(ch.dexterity);
	cells[13] = CombatMath::Text(ch.lifesteal);
	// Cell 2 is skipped, so its label keeps the text it was authored with, while cell 6 is written
	// as empty.
	for (int i = 0; i < StatsText::CELLS; ++i)
		if (i != 2)
			if (Engine::Text *label = column.labels[static_cast<std::size_t>(i)].Get())
				label->SetText(cells[static_cast<std::size_t>(i)]);
}

void UIManager::ResetStats()
{
	// All children of the parent are destroyed, including any that InsertStats did not create.
	// Afterwards ShowStats logs an error for every index until columns are added again.
	if (const Engine::Transform *parent = statsParent.Get())
		for (Engine::Transform *child : parent->Children())
			Engine::Destroy(child->GetGameObject());
	statsObjects.clear();
	statsText.clear();
}

} // namespace Rivo
