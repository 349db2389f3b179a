// BattleManager: the player's side of the turn loop (turn start, the deal's waits, turn end) and
// the lock of the end-turn control.
#include "battle/BattleManager.h"
#include "shell/TutorialManager.h"

#include "audio/AudioManager.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/CardEffect.h"
#include "content/EffectHolder.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float DEAL_SECONDS = 2;
constexpr float HIGHLIGHT_DELAY = 0.1f;
// How long EndTurnForPlayer keeps the end-turn button shut through LockButton.
constexpr float END_TURN_LOCK_SECONDS = 8.4f;

const Engine::Sprite *TurnSprite(const UIManager &hud, int index)
{
	const bool spanish = Engine::Localization::SelectedLocaleCode() == "es";
	const std::vector<const Engine::Sprite *> &list = spanish ? hud.turnSpritesEs : hud.turnSprites;
	// An index outside the list gives null instead of reading past it.
	return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// Weakness marked to end at this turn start.
void EndWeakness(ControllerHook &c)
{
	if (!c.removeWeaknessNextTurn)
		return;
	// The effect is hidden only if the status is really there, but the mark is cleared either way,
	// so it cannot end a later weakness early.
	if (c.statusEffects.Find(AttributeType::weakness))
	{
		c.weakness = 0;
		c.HideEffect("Impaired");
	}
	c.removeWeaknessNextTurn = false;
}

// These are the kinds InitTurn can light up. EndTurnForPlayer uses this list to take the highlight
// off again, so a kind added to the switch there must be added here too, or its cards stay lit.
bool IsConditionKind(AttributeType kind)
{
	return kind == AttributeType::anticipate_dmg || kind == AttributeType::repeatBelowPercentHealth ||
	       kind == AttributeType::dmgForBleeding || kind == AttributeType::dmgVarDepBullets;
}

// The index is tested against the current size before each call because f may remove enemies.
// Walking from the end keeps the lower positions valid when an entry goes.
template <class F> void ForEachEnemyLastToFirst(std::vector<Engine::Ref<ControllerHook>> &enemies, F &&f)
{
	for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
		if (i < static_cast<int>(enemies.size()))
			if (ControllerHook *enemy = enemies[static_cast<std::size_t>(i)].Get())
				f(*enemy);
}

} // namespace

// Sets up the player's turn in one pass: relics, action points, status tick, deal, then the
// enemies' start-of-turn values. It ends by starting InitTurn, which waits for the deal and opens
// input. BattleOver is asked again after the steps that can kill someone. The player must exist,
// as it is used without a check.
void BattleManager::StartNewTurn()
{
	// No turn outlives its battle.
	if (BattleOver())
		return;
	SessionManager &run = SessionManager::singleton();
	ControllerHook &player = *playerController.Get();
	UIManager *hud = userInterface.Get();

	if (run.loadTutorial && player.health == 1)
	{
		// The tutorial ends here: its end screen takes the input, the next deck is a real one.
		breakForTutorial = true;
		if (TutorialManager *tutorial = tutorialManager.Get())
			tutorial->activateEnd();
		run.SetDeck();
	}
	if (run.loadTutorial && turnNumber == 5)
		player.HealCharacter(player, 80);
	EndWeakness(player);
	ForEachEnemyLastToFirst(enemyControllers,
	                        [](ControllerHook &enemy)
	                        {
		                        EndWeakness(enemy);
		                        if (enemy.defenseForStolenGold)
			                        enemy.CalculateShield(enemy.lastStolenGold);
	                        });
	if (AnimatorHook *body = player.FirstHook())
		if (Engine::Animator *animator = body->anim.Get())
			animator->SetFloat("multiplier", animMultiplier);

	// Close input first: a tap during the deal would play a card that is still moving.
	standby = true;
	highlightCard = {};
	apText = "   /   ";

	// actionPoints still holds what was left of last turn, since it is only reassigned further
	// down; this must stay ahead of that. With 2 left over and a maximum of 3, the turn starts
	// with 5 before other bonuses. The very first turn has nothing to carry.
	if (player.carryUnusedAP && fightTurn != 0)
	{
		AnimateRelicPassiveUsage("Open Book");
		player.extraActionPoints = CombatMath::Add(player.extraActionPoints, actionPoints);
	}
	// Raised before the relics are activated, so the first-turn checks below compare with 1.
	fightTurn += 1;
	player.ActivateRelics(*this);
	if (fightTurn == 1 && player.randomlyStunEnemy && !enemyControllers.empty())
	{
		// The upper bound is exclusive, so the index always falls inside the list.
		const int index = Engine::Random::Range(0, static_cast<int>(enemyControllers.size()));
		if (ControllerHook *enemy = enemyControllers[static_cast<std::size_t>(index)].Get())
			player.StunEnemy(*enemy);
		AnimateRelicPassiveUsage("Magic Rope");
	}
	// Cards due this turn (the turn is cleared before the card acts, so it fires once).
	for (const auto &ref : std::vector<Engine::Ref<ControllerHook>>(enemyControllers))
		if (ControllerHook *enemy = ref.Get();
		    enemy && enemy->applyCardInTurn > 0 && enemy->applyCardInTurn == turnNumber && enemy->cardInTurn)
		{
			enemy->applyCardInTurn = 0;
			enemy->ApplyInternalCard(enemy->cardInTurn, *this, enemyControllers, nullptr, false);
		}
	if (BattleOver())
		return;
	LoadTurnPlayerDifficulty();

	// Action points.
	actionPoints = maxActionPoints + player.extraActionPoints + soulApBonus;
	if (fightTurn == 1 && player.guidingLamp)
	{
		AnimateRelicPassiveUsage("Guiding Lamp");
		actionPoints = CombatMath::Add(actionPoints, 2);
	}
	// With a limit of 0.5 and a maximum health of 75 the threshold is 37.5 cut to 37, so the bonus
	// comes at 37 health or less.
	if (player.apPerHealthLimit > 0 &&
	    player.health <= CombatMath::Trunc(player.apPerHealthLimit * static_cast<float>(player.maxHealth)))
	{
		actionPoints = CombatMath::Add(actionPoints, player.apPerHealth);
		AnimateRelicPassiveUsage("Howling Mask");
	}
	// Already added above. Clearing it makes each grant last one turn.
	player.extraActionPoints = 0;
	SetApInfo();

	// Only the latest ban of each card type stays.
	const Attribute *lastAttack = nullptr;
	const Attribute *lastSkill = nullptr;
	// Later entries overwrite earlier ones, so the last of each name wins. Bans with other names
	// are dropped when the list is rebuilt.
	for (const Attribute *banned : player.cantPlayType)
	{
		if (Attribute::IsNamed(banned, "Attack"))
			lastAttack = banned;
		else if (Attribute::IsNamed(banned, "Skill"))
			lastSkill = banned;
	}
	player.cantPlayType.clear();
	if (lastAttack)
		player.cantPlayType.push_back(lastAttack);
	if (lastSkill)
		player.cantPlayType.push_back(lastSkill);

	// The player's status tick; it may kill the player.
	player.InitTurn(*this);
	if (BattleOver())
		return;
	// Raised only after the status tick, so the cards due in applyCardInTurn were compared with
	// the number before this step. fightTurn went up earlier; the two counters are not
	// interchangeable within this method.
	turnNumber += 1;
	if (run.loadTutorial && turnNumber > 1)
		if (TutorialManager *tutorial = tutorialManager.Get())
			tutorial->LoadObjective(turnNumber);

	if (hud)
		StartRoutine(SetInfoText("PLAYER TURN", 0, TurnSprite(*hud, run.selectedCharacter == 1 ? 1 : 2)));
	consoleText("Turn " + CombatMath::Text(turnNumber));

	for (const auto *pile : {&handCards, &deckCards, &discardCards, &exhaustCards})
		for (const auto &ref : *pile)
			if (CardHook *card = ref.Get())
				card->ResetInitialLayers();

	// Cards kept from the last turn.
	for (const auto &ref : std::vector<Engine::Ref<CardHook>>(handCards))
	{
		CardHook *card = ref.Get();
		if (!card || !card->cardBase)
			continue;
		// Holding such a card costs the player health each turn. The loop walks a copy of the
		// hand, so a change to handCards during the damage cannot invalidate it.
		if (card->cardBase->retain && card->cardBase->dmgForRetain > 0)
			player.DoDirectDamage(card->cardBase->dmgForRetain, *this);
		if (card->cardBase->reduceCostStartTurn)
		{
			card->SetCost(-1, false);
			card->resetCardCost = true;
			if (card->cardBase->retain)
				card->actualRetainCost = card->cardBase->cardCost;
		}
	}
	if (BattleOver())
		return;

	// The turn's deal target counts the retained cards already in hand.
	const bool firstTurnBonus = fightTurn == 1 && soulCardForTurnBonus == 0;
	// numberOfCards is raised for this deal and lowered again in two places. With a base of 5, a
	// soul bonus of 1, 1 additional card and 2 retained, AddCardHands sees 9. The soul bonus comes
	// off right after it, leaving 8, and InitTurn takes off the other 3 to return to 5.
	if (firstTurnBonus)
		numberOfCards += soulCardsBonus;
	// Recounted from the hand each turn. InitTurn subtracts this same number after the deal, so it
	// must not change in between.
	retainedCards = 0;
	numberOfCards += additionalCardDealt;
	for (const auto &ref : handCards)
		if (const CardHook *card = ref.Get(); card && card->retained)
			++retainedCards;
	numberOfCards += retainedCards;
	AddCardHands();
	if (firstTurnBonus)
		numberOfCards -= soulCardsBonus;
	SetCostEqualToCurrentEnergy();
	SetCostVariesByBullets();
	if (doubleCostInHandCards)
	{
		StartRoutine(player.HandCostReductionWithDelay(*this, 0, player, 0.3f));
		doubleCostInHandCards = false;
	}
	// reset skips the layout for one turn only, as it is cleared just below.
	if (!reset)
		PositionHandCards(deckSpawn ? deckSpawn->Position() : Engine::Vector3(), true, true);
	reset = false;

	// The turn's count is added to the fight's total before the achievement check, and zeroed only
	// after it.
	cardsPlayedThisFight += cardsPlayedThisTurn;
	CheckForSpecificAchievements(AchievementType::cardsPlayed);
	cardsPlayedThisTurn = 0;
	// This turn's figures move to last turn's before they are zeroed. InitTurn reads
	// damageReceivedLastTurn to light anticipate_dmg cards.
	player.damageDealtLastTurn = player.damageDealtThisTurn;
	player.damageReceivedLastTurn = player.damageReceivedThisTurn;
	player.damageDealtThisTurn = 0;
	player.damageReceivedThisTurn = 0;
	player.demonicBulletConsumed = 0;
	player.damagePenalty = false;
	// Comes after ActivateRelics, so a counter a relic has already stored appears on its newly
	// made icon.
	SetRelicPanel(player.relics);

	for (int i = static_cast<int>(handCards.size()) - 1; i >= 0; --i)
	{
		CardHook *card = handCards[static_cast<std::size_t>(i)].Get();
		if (!card)
			continue;
		// A modifier may take itself out of the list while it ticks.
		const std::vector<std::shared_ptr<CardEffect>> effects = card->cardEffects;
		// The copied shared pointers also keep a modifier alive if it removes itself during its
		// own tick.
		for (auto it = effects.rbegin(); it != effects.rend(); ++it)
			(*it)->OnStartTick(*card);
		Engine::Vector3 p = card->GetTransform().Position();
		card->GetTransform().SetPosition(Engine::Vector3(p.x, p.y, 0));
	}

	if (player.hideApEffects)
	{
		// Counts turn starts: a value of 1 hides both displays now, 2 hides them next turn, and 0
		// hides them at once.
		if (player.hideNextTurn > 0)
			player.hideNextTurn -= 1;
		if (player.hideNextTurn == 0)
		{
			player.HideEffect("negativeAp");
			player.HideEffect("positiveAp");
			player.hideApEffects = false;
		}
	}

	ForEachEnemyLastToFirst(enemyControllers,
	                        [&](ControllerHook &enemy)
	                        {
		                        if (enemy.counterblock)
		                        {
			                        // Half the damage taken is turned into defense, rounded down:
			                        // 15 gives 7. It has to be read before damageReceivedThisTurn
			                        // is cleared at the end of this callback.
			                        enemy.defense = CombatMath::Add(enemy.defense, enemy.damageReceivedThisTurn / 2);
			                        enemy.dontRemoveDefense = true;
			                        enemy.DisplayGeneralEffect(*this, 20, 0);
			                        if (enemy.defense > 0)
				                        enemy.SetShield(true);
		                        }
		                        if (enemy.defenseExtended)
		                        {
			                        // The first turn start only sets turnPassed; the next one ends
			                        // the extended defense and releases the blocked card.
			                        if (!turnPassed)
				                        turnPassed = true;
			                        else
			                        {
				                        // The summoned allies get their 15 defense only if the
				                        // shield was not destroyed. The flag then returns to true,
				                        // ready for another use.
				                        if (enemy.undestroyedShield)
					                        for (const auto &added : enemy.summoned)
						                        if (ControllerHook *add = added.Get())
						                        {
							                        add->defense = CombatMath::Add(add->defense, 15);
							                        add->SetShield(true);
							                        add->dontRemoveDefense = true;
						                        }
				                        enemy.HideEffect("Special attack");
				                        enemy.defenseExtended = false;
				                        enemy.undestroyedShield = true;
				                        turnPassed = false;
				                        enemy.RemoveBlockedCard(enemy.lastBlockedCard);
			                        }
		                        }
		                        enemy.temp_strength = 0;
		                        enemy.temp_dexterity = 0;
		                        // strength is a float and is cut to a whole number for the test,
		                        // so 0.9 hides the display just as 0 does.
		                        if (static_cast<int>(enemy.strength) < 1)
			                        enemy.HideEffect("Might");
		                        else
			                        enemy.DisplayGeneralEffect(*this, 1, static_cast<int>(enemy.strength));
		                        if (enemy.dexterity < 1)
			                        enemy.HideEffect("Agility");
		                        else
			                        enemy.DisplayGeneralEffect(*this, 2, enemy.dexterity);
		                        enemy.damageReceivedLastTurn = enemy.damageReceivedThisTurn;
		                        enemy.damageReceivedThisTurn = 0;
	                        });
	// Walks a copy, so the list may change while effects are applied.
	for (const Engine::Ref<ControllerHook> &ref : std::vector<Engine::Ref<ControllerHook>>(enemyControllers))
		if (ControllerHook *enemy = ref.Get())
		{
			ApplyPermanentEffect(*enemy);
			LoadEnemyDifficulty(*enemy);
		}

	// Works between 25 and 80 percent of maximum health, and the bonus grows as health falls. With
	// 40 of 80 health it is (-50 + 80) * 0.6363636, about 19.1; at 80 percent it is 0. The test on
	// maxHealth also guards the division below.
	if (player.demonRelic && player.maxHealth > 0 && player.maxHealth * 25 / 100 <= player.health &&
	    player.health <= player.maxHealth * 80 / 100)
	{
		const float before = player.attackBonus3;
		player.attackBonus3 =
		    static_cast<float>(player.health * -100 / player.maxHealth + 80) * 0.6363636f;
		// Only the number shown is rounded down; attackBonus3 keeps its fraction.
		SetRelicInfo("Demonic Visage", CombatMath::Text(static_cast<int>(std::floor(player.attackBonus3))));
		if (player.attackBonus3 != before)
			AnimateRelicPassiveUsage("Demonic Visage");
	}
	for (const auto &ref : AllPlayableCards())
		if (CardHook *card = ref.Get())
			card->SetRequirementsMask();
	player.temp_strength = 0;
	if (player.strength <= 0)
		player.HideEffect("Might");

	// Delayed cargo refills the chamber on its turn.
	for (int i = static_cast<int>(player.totalRechargeTurns.size()) - 1; i >= 0; --i)
	{
		// Each entry is the fightTurn on which a refill falls due. The size is tested again
		// because the body erases entries.
		if (i >= static_cast<int>(player.totalRechargeTurns.size()) ||
		    player.totalRechargeTurns[static_cast<std::size_t>(i)] != fightTurn)
			continue;
		// Passes the number of empty places, so it must come before the refill: with 2 of 6 loaded
		// it is 4, and afterwards it would be 0.
		player.CheckCritForEmptyBulletsPos(static_cast<float>(maxDemonicAmmo - demonicBullets));
		// A ban on gaining bullets stops the refill, but the entry is still used up below.
		if (!disableBulletGain)
		{
			demonicBullets = maxDemonicAmmo;
			player.SetDemonicBar(*this, demonicBullets);
		}
		auto first = std::find(player.totalRechargeTurns.begin(), player.totalRechargeTurns.end(), fightTurn);
		if (first != player.totalRechargeTurns.end())
			player.totalRechargeTurns.erase(first);
		if (!player.totalRechargeTurns.empty())
		{
			// Shows the turns left until the nearest refill: on turn 5, with 7 and 9 still
			// waiting, it shows 2.
			const int next = *std::min_element(player.totalRechargeTurns.begin(), player.totalRechargeTurns.end());
			player.DisplayEffects("DelayedCargo", "positive", next - fightTurn, "", nullptr, "");
		}
		else
			player.HideDisplayEffect("DelayedCargo");
	}

	StartRoutine(InitTurn());
	AudioManager::AM().PostEventAtLocation("SFX_UI_Combat_PlayerTurn_Play", GetGameObject());
}

// Finishes the turn start over three waits: the hand count after the deal, then the highlights and
// the bracelet, then forced discards and the opening of input. The battle can end during a wait,
// so BattleOver is asked after each one.
Engine::Routine BattleManager::InitTurn()
{
	co_await Engine::Wait(DEAL_SECONDS);
	if (BattleOver())
		co_return;
	if (UIManager *hud = userInterface.Get())
		hud->ShowMaxCards(CombatMath::Text(static_cast<int>(handCards.size())));
	// Takes back the additional and retained cards that StartNewTurn added for this deal;
	// otherwise the target would grow every turn.
	numberOfCards -= additionalCardDealt + retainedCards;
	StartRoutine(ApplyImmediately());
	co_await Engine::Wait(HIGHLIGHT_DELAY);
	if (BattleOver())
		co_return;

	// Cards whose condition holds now light up.
	ControllerHook *player = playerController.Get();
	for (int i = static_cast<int>(handCards.size()) - 1; i >= 0; --i)
	{
		CardHook *card = handCards[static_cast<std::size_t>(i)].Get();
		if (!card || !card->cardBase)
			continue;
		Engine::Vector3 p = card->GetTransform().Position();
		card->GetTransform().SetPosition(Engine::Vector3(p.x, p.y, 0));
		// One line that holds is enough to light the card; the other lines cannot turn it off.
		for (const AttributeHolder &line : card->cardBase->effects)
		{
			bool lit = false;
			switch (line.attributeType)
			{
			case AttributeType::anticipate_dmg:
				lit = player->damageReceivedLastTurn > 0;
				break;
			// A single enemy low enough will do. With a value of 30 and 50 maximum health the
			// limit is 15, and exactly 15 health counts.
			case AttributeType::repeatBelowPercentHealth:
				for (const auto &ref : enemyControllers)
					if (const ControllerHook *e = ref.Get(); e && e->maxHealth * line.value / 100 >= e->health)
						lit = true;
				break;
			case AttributeType::dmgForBleeding:
				for (const auto &ref : enemyControllers)
					if (const ControllerHook *e = ref.Get(); e && e->bleeding > 0)
						lit = true;
				break;
			case AttributeType::dmgVarDepBullets:
				// Lights at exactly one bullet, not at zero.
				lit = demonicBullets == 1;
				break;
			default:
				break;
			}
			if (lit)
				card->SetMask();
		}
	}
	if (player->goldenBracelet)
	{
		AnimateRelicPassiveUsage("Golden Bracelet");
		for (const auto &ref : handCards)
			if (CardHook *card = ref.Get())
			{
				card->SetCost(0, true);
				card->resetCardCost = true;
			}
	}
	co_await Engine::Wait(timeToStartUsingCards);
	if (BattleOver())
		co_return;

	// Fetched again because time has passed since the pointer was taken.
	player = playerController.Get();
	// Stops early when the hand runs out. The count is zeroed afterwards, so discards that could
	// not be made do not carry over.
	for (int i = 0; i < player->discardCards && !handCards.empty(); ++i)
	{
		const int index = Engine::Random::Range(0, static_cast<int>(handCards.size()));
		if (CardHook *card = handCards[static_cast<std::size_t>(index)].Get())
			DiscardCard(*card, false);
	}
	player->discardCards = 0;
	// An effect draw still dealing opens input itself.
	if (!extraCards)
		standby = false;
}

// Closes the player's turn: per-turn values are cleared, the hand is discarded or retained, and
// then either the enemy turn starts or, on a missed turn, the next player turn. The clean-up of
// the enemies after that runs in both cases.
void BattleManager::EndTurnForPlayer()
{
	// Refused during the enemy turn and while input is closed for the turn's set-up.
	if (isEnemyTurn || enemyTurn || standby || BattleOver())
		return;
	SessionManager &run = SessionManager::singleton();
	ControllerHook &player = *playerController.Get();
	UIManager *hud = userInterface.Get();

	// Relics an enemy disabled for the turn come back, their icons usable again.
	for (RelicHolder *relic : player.relicsDisabled)
		if (relic)
		{
			// The relic and its icon each have their own disabled flag, so both are cleared; the
			// image must also take input again.
			relic->disabled = false;
			if (RelicUI *icon = FindRelicIcon(relic->name))
			{
				icon->disabled = false;
				if (Engine::Image *image = icon->image.Get())
					image->raycastTarget = true;
			}
		}
	player.relicsDisabled.clear();
	player.costReductionPerturn = false;
	player.costRedPerturnValue = 0;
	player.spentBulletsPerTurn = 0;
	if (run.loadTutorial)
		if (TutorialManager *tutorial = tutorialManager.Get())
			if (Engine::Animator *lock = tutorial->lockedEndTurn.Get())
				lock->Play("Appear");

	// Leaves before endTurnForPlayer is set and before the hand is touched, so no enemy turn is
	// started from here.
	if (playerMustDie)
	{
		player.health = 0;
		player.HealthCheckInController(*this);
		return;
	}
	// Pays out once and only with an empty chamber. While bullets remain the amount is kept for a
	// later turn.
	if (player.NoDemonBulletsShield > 0 && demonicBullets == 0)
	{
		player.SetDefense(player.NoDemonBulletsShield);
		player.NoDemonBulletsShield = 0;
		AnimateRelicPassiveUsage("Shield of the Unloaded");
	}
	if (const EffectHolder *shown = player.displayTurnEffect)
		player.HideDisplayEffect(shown->id);

	// Stays true until the last line of the method, so code called in between can tell that the
	// turn is ending.
	endTurnForPlayer = true;
	if (reorganizeForAttack)
	{
		ReorganizeForAttack();
		reorganizeForAttack = false;
	}

	// Taken before the discards. It holds references, not pointers, so each use checks that the
	// card still exists.
	const std::vector<Engine::Ref<CardHook>> playable = AllPlayableCards();
	for (const auto &ref : playable)
		if (CardHook *card = ref.Get())
			card->SetRequirementsMask();
	if (resetCardCostAtEnd)
	{
		resetCardCostAtEnd = false;
		for (const auto &ref : playable)
			if (CardHook *card = ref.Get())
				card->ResetCost(false);
	}
	for (auto it = playable.rbegin(); it != playable.rend(); ++it)
		if (CardHook *card = it->Get(); card && card->cardBase)
			for (const AttributeHolder &line : card->cardBase->effects)
				if (IsConditionKind(line.attributeType))
					card->ResetMask();

	// Vanish and replace: every card that does not stay vanishes for a copy of the replacement.
	if (vanishAndReplace && !handCards.empty())
	{
		int replaced = 0;
		// Cards are only marked and counted here; the discard loop below deals with them.
		// Replacements are added after the count, so they never raise it: 5 cards with 1 retained
		// give 4 replacements.
		for (int i = static_cast<int>(handCards.size()) - 1; i >= 0; --i)
			if (CardHook *card = handCards[static_cast<std::size_t>(i)].Get(); card && card->cardBase)
			{
				if (card->cardBase->retain)
					card->retained = true;
				else
				{
					card->temporaryVanish = true;
					++replaced;
				}
			}
		if (const CardBase *replacement = replacementCard)
			for (int i = 0; i < replaced; ++i)
				AddNegativeCard(*replacement, 0);
	}

	// The hand: retain cards stay, the rest is discarded.
	for (int i = static_cast<int>(handCards.size()) - 1; i >= 0; --i)
	{
		// A discard may shorten the hand by more than this card, so the index is tested again.
		if (i >= static_cast<int>(handCards.size()))
			continue;
		CardHook *card = handCards[static_cast<std::size_t>(i)].Get();
		if (!card || !card->cardBase)
			continue;
		// The retained mark set here is what StartNewTurn counts to enlarge the next deal.
		if (card->cardBase->retain)
			card->retained = true;
		else
			DiscardCard(*card, false);
	}
	int kept = 0;
	for (const auto &ref : handCards)
		if (const CardHook *card = ref.Get(); card && card->retained)
			++kept;
	if (hud)
		hud->ShowMaxCards(CombatMath::Text(kept));

	// From here a second call is refused at the top of the method.
	enemyTurn = true;
	if (player.shieldPerTurn > 0)
	{
		player.defense = CombatMath::Add(player.defense, player.shieldPerTurn);
		player.SetShield(true);
	}

	// The missed-turn roll is drawn at every end of turn.
	const int roll = Engine::Random::Range(0, 101);
	// The roll runs from 0 to 100, so a rate of 30 is met by 31 of 101 values. The test against 0
	// is needed because a roll of 0 would otherwise pass with no miss rate at all.
	if (missTurnRate != 0 && missTurnRate >= static_cast<float>(roll))
	{
		// Cleared because no enemy turn follows; left set, it would refuse the player's next end
		// of turn.
		enemyTurn = false;
		if (!enemyControllers.empty())
			if (ControllerHook *first = enemyControllers.front().Get())
				first->ShowBuffText(LocalizationUtility::Localize(hud ? hud->localization.Get() : nullptr,
				                                                  "TurnMissed", "Missed the turn"));
		// The next turn is set up here, before the bleeding and defense steps below run for the
		// enemies.
		StartNewTurn();
		missTurnRate = 0;
		if (!enemyControllers.empty())
			if (ControllerHook *first = enemyControllers.front().Get(); first && first->cleanUpAfterMiss)
			{
				first->HideEffect("blind");
				first->cleanUpAfterMiss = false;
			}
	}
	else
		StartRoutine(PlayEnemyTurn());

	// Bleeding hits the enemies; one may die and leave the list.
	for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
	{
		if (i >= static_cast<int>(enemyControllers.size()))
			continue;
		if (ControllerHook *enemy = enemyControllers[static_cast<std::size_t>(i)].Get(); enemy && enemy->activeBleeding)
			enemy->DoDirectDamage(static_cast<int>(enemy->bleeding), *this);
		// The damage above may have removed an enemy, so the slot is checked and read afresh.
		if (i < static_cast<int>(enemyControllers.size()))
			if (ControllerHook *enemy = enemyControllers[static_cast<std::size_t>(i)].Get();
			    enemy && enemy->cleanNegateAttacks)
			{
				enemy->negateAttacks = 0;
				enemy->HideEffect("Dodge");
			}
	}
	for (const auto &ref : std::vector<Engine::Ref<ControllerHook>>(enemyControllers))
		if (ControllerHook *enemy = ref.Get())
		{
			if (enemy->defense > 0)
				enemy->SetShield(false);
			// Saves the defense that was left before it is cleared on the next line.
			enemy->shieldRemaining = enemy->defense;
			enemy->defense = 0;
			if (enemy->absorbThePain)
			{
				// One strength for every full 10 damage taken, replacing the old value rather than
				// adding to it: 27 damage gives 2. Below 10 it gives 0, and absorbThePain stays on
				// for a later turn.
				enemy->strength = static_cast<float>(enemy->damageReceivedThisTurn / 10);
				if (enemy->damageReceivedThisTurn >= 10)
				{
					enemy->DisplayGeneralEffect(*this, 1, static_cast<int>(enemy->strength + enemy->temp_strength));
					enemy->absorbThePain = false;
				}
			}
		}
	payHealthNotMoney = false;
	player.poisonByAttack = nullptr;
	StartRoutine(LockButton(END_TURN_LOCK_SECONDS));
	player.HideTurnDisplays();
	for (const auto &ref : enemyControllers)
		if (ControllerHook *enemy = ref.Get())
			enemy->HideTurnDisplays();
	bulletsForTurn = 0;
	if (player.isHypercharged)
	{
		Engine::Debug::Log("es Hypercharged");
		player.isHypercharged = false;
		player.HideDisplayEffect("Hypercharged");
		if (dbMultiplier && dbMulForCard < 1)
			dbMultiplier = false;
	}
	endTurnForPlayer = false;
}

// Counts locks instead of storing a flag. With two locks of 8.4 seconds started 5 seconds apart,
// the first to end leaves the count at 1 and the button stays shut until 13.4 seconds. The count
// goes up before the wait, so an overlapping lock is seen at once.
Engine::Routine BattleManager::LockButton(float time)
{
	UIManager *hud = userInterface.Get();
	Engine::Button *button = hud ? hud->endTurnButton.Get() : nullptr;
	++lockedEndTurn;
	if (button)
		button->SetInteractable(false);
	co_await Engine::Wait(time);
	// Locks overlap: the control opens when the last one ends.
	lockedEndTurn = std::max(0, lockedEndTurn - 1);
	// The HUD and button are looked up again, since either may have gone during the wait.
	if (lockedEndTurn == 0)
		if (UIManager *still = userInterface.Get())
			if (Engine::Button *b = still->endTurnButton.Get())
				b->SetInteractable(true);
}

void BattleManager::ResetPlayerValues()
{
	if (ControllerHook *player = playerController.Get())
		player->ResetValues();
}

} // namespace Rivo
