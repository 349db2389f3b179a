// BattleManager: the node dispatch run on the run state, the rest and treasure screens, the battle
// of an "Unknown" node, and the gold and health changes every node screen uses.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "battle/DialogueManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/MapBattleGuide.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/MapManager.h"
#include "run/NodeRules.h"
#include "run/NodeTexts.h"
#include "run/SessionManager.h"
#include "run/TreasurePicker.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Rivo
{

namespace
{

// These delays pace a node visit. LoadAct waits one of the first two before it picks the node's
// screen, then waits NODE_FADE_OUT_DELAY before it starts the scene transition.
constexpr float NODE_DISPATCH_DELAY = 1;
constexpr float RANDOM_MODE_DISPATCH_DELAY = 0.01f;
constexpr float NODE_FADE_OUT_DELAY = 0.5f;
constexpr float REST_CLOSE_DELAY = 1.5f;
constexpr float TREASURE_OPEN_DELAY = 1;
// Compared with the current map point, so the last node counts as a boss node whatever battle id
// it carries.
constexpr const char *FINAL_NODE = "END";

void SetMapState(const char *value)
{
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Map", value);
}

// The player's figure in the battle world (its renderer's object).
Engine::GameObject *Figure(const ControllerHook &player)
{
	// Null when the renderer reference is empty, so callers test the result before they switch the
	// figure on or off.
	const Engine::SpriteRenderer *renderer = player.playerRenderer.Get();
	return renderer ? &renderer->GetGameObject() : nullptr;
}

bool Shown(const Engine::Ref<Engine::GameObject> &object)
{
	const Engine::GameObject *o = object.Get();
	return o && o->activeInHierarchy();
}

void SetInteractable(const Engine::Ref<Engine::Button> &button, bool state)
{
	if (Engine::Button *b = button.Get())
		b->SetInteractable(state);
}

} // namespace

// The dispatch runs as a coroutine and looks the singleton up again after both waits, because the
// manager held before a wait may no longer be the current one.
Engine::Routine BattleManager::LoadAct()
{
	SessionManager &run = SessionManager::singleton();
	if (BattleManager *bm = singleton.Get())
	{
		bm->actChiefInvoked = false;
		// A new visit: its way out has not acted yet, and nothing of the last node is pending.
		bm->nodeLeft = false;
		bm->ResetPendingAction();
		AudioManager &audio = AudioManager::AM();
		// The old map flags are cleared before the syncs are set up and before a branch below
		// raises the flag of the new node.
		audio.SetMapBooleansToFalse();
		audio.SetupGameSyncs(audio.currentScene, audio.currentMap);
		if (ControllerHook *player = bm->playerController.Get())
			Engine::SetActive(player->activeLifeBar, true);
		const std::string &id = run.currentBattle;
		if (run.currentMapPoint == FINAL_NODE || id == "Battles/5FinalBoss" || id == "Battles/5HuntressFinalBoss")
		{
			bm->activateBossMask = true;
			if (ActManager *act = bm->actTables.Get())
				act->isABoss = true;
		}
	}
	co_await Engine::Wait(run.random ? RANDOM_MODE_DISPATCH_DELAY : NODE_DISPATCH_DELAY);
	BattleManager *bm = singleton.Get();
	if (!bm)
		co_return;

	bm->LoadScenario();
	bm->LoadNonCombatUseRelic();

	// A local copy, so an "Unknown" node that turns into a treasure or a merchant leaves the run's
	// currentBattle as it was. A battle outcome is written back, since StartAct is called without
	// an id.
	std::string battleId = run.currentBattle;
	AudioManager &audio = AudioManager::AM();
	if (battleId == "Unknown")
	{
		audio.isUnknownMapActive = true;
		SetMapState("Unknown");
		const FastLookUp &tuning = *FastLookUp::singleton();
		// The upper bound is exclusive, as in the index draws elsewhere, so the roll lies between
		// 0 and 100.
		const int roll = GameRandom::Range(0, 101);
		switch (NodeRules::ResolveUnknown(roll, tuning.treasureProbability, tuning.merchantProbability,
		                                  tuning.enemyProbability))
		{
		case NodeRules::UnknownOutcome::treasure:
			battleId = "Treasure";
			break;
		case NodeRules::UnknownOutcome::merchant:
			battleId = "Merchant";
			break;
		case NodeRules::UnknownOutcome::battle:
			battleId = bm->SelectRandomBattle();
			run.currentBattle = battleId;
			break;
		// The id stays "Unknown", which leads to ActivateUnknown below unless the event list is
		// empty; in that case the node becomes a merchant.
		case NodeRules::UnknownOutcome::event:
			break;
		}
		if (battleId == "Unknown" && bm->events.empty())
			battleId = "Merchant";
	}

	if (battleId == "Merchant")
	{
		audio.isShopMapActive = true;
		SetMapState("Shop");
		bm->ActivateMerchant();
	}
	else if (battleId == "Rest")
	{
		audio.isRestMapActive = true;
		SetMapState("Rest");
		bm->ActivateRest();
	}
	else if (battleId == "Treasure")
	{
		audio.isTreasureMapActive = true;
		SetMapState("Treasure");
		bm->ActivateTreasure();
	}
	else if (battleId == "Unknown")
	{
		audio.isUnknownMapActive = true;
		SetMapState("Unknown");
		bm->ActivateUnknown();
	}
	else
		bm->StartAct();

	// Random runs end here and get no fade from this routine.
	if (run.random)
		co_return;
	co_await Engine::Wait(NODE_FADE_OUT_DELAY);
	if (BattleManager *still = singleton.Get())
		still->StartRoutine(still->SceneTransition(0, still->transition));
}

void BattleManager::LoadNonCombatUseRelic()
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// The loop stops at the first relic of this name, so a second copy has no effect here.
	// Returning straight after ApplyRelic also means the list is not walked further if that call
	// changes it.
	for (RelicHolder *relic : player->relics)
		if (relic && relic->name == "Jade Raven")
		{
			player->ApplyRelic(*relic, *this);
			return;
		}
}

void BattleManager::ActivateMerchant()
{
	Engine::SetActive(Merchant, true);
	// LoadScene is a routine and has to be started to run. SelectRandomEvent also ends here when
	// no event can be played, so this method has to work from both callers.
	StartRoutine(SessionManager::singleton().LoadScene("shop", 1, 0));
}

void BattleManager::ActivateRest()
{
	SessionManager &run = SessionManager::singleton();
	UIManager *hud = userInterface.Get();
	Engine::SetActive(Rest, true);
	// The mobile buttons belong to the HUD, so without a HUD even a mobile device gets restPanel.
	// CloseRest tests the same condition and therefore hides the set that was shown.
	if (mobileDevice && hud)
		Engine::SetActive(hud->mobileRestButtons, true);
	else
		Engine::SetActive(restPanel, true);

	// Character 1 reads skin slot 0 and the other case reads slot 1. For example, character 1 with
	// a nonzero number in slot 0 shows restHumanAccursed, and with 0 it shows restAccursed.
	if (run.selectedCharacter == 1)
		Engine::SetActive(run.SkinNumberOf(0) != 0 ? restHumanAccursed : restAccursed, true);
	else
		Engine::SetActive(run.SkinNumberOf(1) != 0 ? restSkinHuntress : restHuntress, true);

	// A card that can be upgraded without end is never marked upgraded, so it keeps this open.
	const std::vector<std::shared_ptr<CardBase>> &deck = run.GetDeck();
	SetInteractable(restUpgradeButton, std::any_of(deck.begin(), deck.end(),
	                                               [](const std::shared_ptr<CardBase> &c) { return c && !c->upgraded; }));
	ControllerHook *player = playerController.Get();
	// Healing is open unless the player exists and has forbiddenRestCure set.
	if (restHealButton.Get())
		SetInteractable(restHealButton, !(player && player->forbiddenRestCure));
	if (player)
	{
		// The rest scenery brings its own figure, so the battle figure and its life bar are hidden
		// until the node is left.
		if (Engine::GameObject *figure = Figure(*player))
			figure->SetActive(false);
		Engine::SetActive(player->activeLifeBar, false);
	}
	if (DialogueManager *dialogue = dialogueManager.Get())
		dialogue->SearchPlayerDialogue("Rest");
}

void BattleManager::RecoverHealth(int value)
{
	// The use of the node is recorded before the player is looked up, so it counts even when there
	// is nobody to heal.
	usedRestNode = true;
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) { profile.usedRestNode = true; });
	const ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// The value is a percentage of maximum health, not a number of points.
	SetHealth(CombatMath::PercentOf(player->maxHealth, value));
}

void BattleManager::CloseRestWithDelay()
{
	StartRoutine(CloseRestTimer());
}

Engine::Routine BattleManager::CloseRestTimer()
{
	// The screen may have been closed during this wait; CloseRest then finds it hidden and
	// returns.
	co_await Engine::Wait(REST_CLOSE_DELAY);
	CloseRest();
}

void BattleManager::CloseRest()
{
	// A second close request finds the scenery hidden: it neither saves nor returns twice.
	if (!Shown(Rest))
		return;
	nodeLeft = true;
	ResetPendingAction();
	SaveGame();
	SessionManager::singleton().ActivateMap();
	Engine::SetActive(Rest, false);
	if (UIManager *hud = userInterface.Get(); mobileDevice && hud)
		Engine::SetActive(hud->mobileRestButtons, false);
	else
		Engine::SetActive(restPanel, false);
	// The four figures are hidden without working out which one was shown, so this stays right if
	// the character or skin reads differently by now.
	for (const Engine::Ref<Engine::GameObject> *figure : {&restAccursed, &restHumanAccursed, &restHuntress, &restSkinHuntress})
		Engine::SetActive(*figure, false);
	if (ControllerHook *player = playerController.Get())
	{
		if (Engine::GameObject *figure = Figure(*player))
			figure->SetActive(true);
		// The life bar stays off on the map; LoadAct switches it on for the next node.
		Engine::SetActive(player->activeLifeBar, false);
	}
}

void BattleManager::SaveGame()
{
	SessionManager::singleton().SetCheckPoint();
	// The member takes what Change returns, so the manager goes on with the updated profile and
	// not with its earlier copy.
	gameSessionInfo = GameSessionInfo::Change(
	    [this](GameSessionInfo &profile)
	    {
		    profile.gameTime = gameTime;
		    profile.usedRestNode = usedRestNode;
		    profile.usedRelics = usedRelics;
	    });
	if (Engine::Animator *saved = savedAnimator.Get())
		saved->SetTrigger("Appear");
}

void BattleManager::RestHealChosen()
{
	RecoverHealth(restHealPercent);
	// Both buttons go dead for the length of the close delay, so a second choice cannot be made
	// while the screen is still visible.
	SetInteractable(restHealButton, false);
	SetInteractable(restUpgradeButton, false);
	CloseRestWithDelay();
}

void BattleManager::RestUpgradeOpened()
{
	SelectUpgradeableCards();
	// The choices are locked while the card selection is open; RestUpgradeLeft works them out
	// again if the player backs out.
	SetInteractable(restHealButton, false);
	SetInteractable(restUpgradeButton, false);
}

void BattleManager::RestUpgradeLeft()
{
	if (!Shown(Rest))
		return;
	const ControllerHook *player = playerController.Get();
	// The same two conditions as in ActivateRest are evaluated afresh, so the buttons match the
	// deck and the player as they are now.
	SetInteractable(restHealButton, !(player && player->forbiddenRestCure));
	const std::vector<std::shared_ptr<CardBase>> &deck = SessionManager::singleton().GetDeck();
	SetInteractable(restUpgradeButton, std::any_of(deck.begin(), deck.end(),
	                                               [](const std::shared_ptr<CardBase> &c) { return c && !c->upgraded; }));
}

void BattleManager::ActivateTreasure()
{
	Engine::SetActive(Treasure, true);
	Engine::SetActive(treasurePanel, true);
	// The next chest starts shut, whatever the last one did.
	if (Engine::GameObject *scenery = Treasure.Get())
		if (TreasurePicker *chest = scenery->GetComponentInChildren<TreasurePicker>())
			chest->Rearm();
	// The opening animation is only scheduled here; the relic is chosen and its view filled
	// without waiting for it.
	StartRoutine(SetTrigger("Open", TREASURE_OPEN_DELAY));

	UIManager *hud = userInterface.Get();
	RelicHolder *relic = hud ? hud->SelectChestRewardRelic() : nullptr;
	// With no HUD or no relic left to offer, the golden relic steps in. The run keeps a copy of
	// it, so the chest does not hand out the shared original.
	if (!relic && goldenRelic)
		relic = SessionManager::singleton().KeepRelicCopy(*goldenRelic);
	if (hud)
	{
		hud->chestTaken = false;
		if (Engine::Button *take = hud->chestButton.Get())
		{
			take->GetGameObject().SetActive(true);
			take->SetInteractable(true);
		}
	}
	Engine::GameObject *canvas = treasureCanvas.Get();
	RelicUI *view = canvas ? canvas->GetComponentInChildren<RelicUI>() : nullptr;
	// The chest and its button are ready by this point, so a missing view or relic leaves just the
	// relic's description unfilled.
	if (!view || !relic)
		return;
	LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
	NodeTexts::ShowRelic(*view, *relic, lookup);
}

// The trigger is taken by value because the coroutine outlives the call that started it; a
// reference to the caller's temporary string would dangle after the wait.
Engine::Routine BattleManager::SetTrigger(std::string trigger, float time)
{
	co_await Engine::Wait(time);
	if (Engine::Animator *animator = treasureAnimator.Get())
		animator->SetTrigger(trigger);
}

RelicHolder *BattleManager::SelectChestRewardRelic()
{
	UIManager *hud = userInterface.Get();
	return hud ? hud->SelectChestRewardRelic() : nullptr;
}

void BattleManager::CloseTreasure()
{
	if (nodeLeft)
	{
		Engine::Debug::Log("CloseTreasure: the node was left already");
		return;
	}
	// Set before the map is activated, so a further close request stops at the check above.
	nodeLeft = true;
	ResetPendingAction();
	SessionManager::singleton().ActivateMap();
	Engine::SetActive(Treasure, false);
	Engine::SetActive(treasurePanel, false);
	if (Engine::Animator *animator = treasureAnimator.Get())
	{
		animator->SetTrigger("Open");
		animator->Play("Closed", 0);
	}
}

std::string BattleManager::SelectRandomBattle()
{
	const SessionManager &run = SessionManager::singleton();
	const std::string prefix = "Battles/" + CombatMath::Text(run.currentAct);
	const std::optional<int> position = NodeRules::NodePosition(run.currentMapPoint);
	// Rolls run from 0 to 100: with a percentage of 20, the values 0 to 19 give an elite fight.
	// This comes before the position test, so a node without a position can still be an elite.
	if (GameRandom::Range(0, 101) < eliteFightPercentage)
		return prefix + "ElitesOnly";
	if (!position)
		return prefix;

	// The map's counts, else the content's table.
	const MapManager *map = run.mapMgn.Get();
	const std::vector<MapBattleGuide::BattleGuide> *guides = map && !map->battleGuide.empty() ? &map->battleGuide : nullptr;
	if (!guides)
		if (const MapBattleGuide *asset = Engine::Resources::Load<MapBattleGuide>(MapBattleGuide::PATH))
			guides = &asset->battleGuide;
	// Acts count from 1 and the table from 0, so act 1 reads entry 0. An act outside the table
	// falls back to the bare act prefix.
	const int entry = run.currentAct - 1;
	if (!guides || entry < 0 || entry >= static_cast<int>(guides->size()))
	{
		Engine::Debug::LogError("SelectRandomBattle: no battle counts for act " + CombatMath::Text(run.currentAct) +
		                        "; the node plays " + prefix);
		return prefix;
	}
	const MapBattleGuide::BattleGuide &guide = (*guides)[static_cast<std::size_t>(entry)];
	const NodeRules::BattleRange range = NodeRules::BattleRangeFor(*position, guide.easyBattles, guide.mediumBattles);
	// The lower bound is included and the upper one is not: 3 and 6 give 3, 4 or 5. An empty range
	// uses its lower bound without a draw. For act 2 and a draw of 4 the id is "Battles/2", the
	// pool name, then "4".
	const int k = range.lower < range.upper ? GameRandom::Range(range.lower, range.upper) : range.lower;
	return prefix + range.pool + CombatMath::Text(k);
}

void BattleManager::SetGold(int value, bool isStolen)
{
	// The value is a change, not a new total. The sum is made in 64 bits so it cannot overflow
	// before it is clamped: 50 gold with a change of -80 ends at 0.
	gold = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(gold) + value, 0,
	                                                 std::numeric_limits<int>::max()));
	UIManager *hud = userInterface.Get();
	if (hud)
		if (Engine::Text *label = (mobileDevice ? hud->mobileMoneyNumber : hud->moneyNumber).Get())
			label->SetText(CombatMath::Text(gold));
	Engine::GameObject *money = hud && hud->moneyAnim.Get() ? &hud->moneyAnim.Get()->GetGameObject() : nullptr;
	// A change of 0 takes the loss path below, with the red blur and nothing added to spentGold.
	if (value >= 1)
	{
		if (hud)
			hud->Blur(hud->moneyEffect, money);
		return;
	}
	if (hud)
		hud->RedBlur(hud->moneyRedEffect.Get() ? &hud->moneyRedEffect.Get()->GetGameObject() : nullptr, money);
	if (isStolen)
		return;
	// The loss asked for counts, even where the purse held less.
	const int lost = value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value;
	// The smallest int has no positive counterpart, hence the special case above. A loss of 80
	// from a purse of 50 adds 80 here, and the total stops at the largest int.
	spentGold = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(spentGold) + lost,
	                                                    std::numeric_limits<int>::max()));
	gameSessionInfo = GameSessionInfo::Change([this](GameSessionInfo &profile) { profile.spentGold = spentGold; });
}

void BattleManager::SetNodeHealth(int value)
{
	const ControllerHook *player = playerController.Get();
	// A loss at a node leaves at least 1 health. At 10 health a change of -25 becomes -9. At 0
	// health the inner minimum gives 0, so a loss is not turned into healing.
	if (player && value < 0)
		value = std::max(value, std::min(0, 1 - player->health));
	SetHealth(value);
}

} // namespace Rivo
