// BattleManager: the end of a battle: deaths reported by the combatants, the revival by "Oni Doll",
// victory with its hand-off to the run state and the profile, and defeat with its closing
// sequence.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/CombatantEffects.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "combat/Intents.h"
#include "content/Attribute.h"
#include "content/AttributeHolder.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/ProfileWriteBatch.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/RelicUI.h"
#include "shell/UIManager.h"
#include "combat/RageModeVolume.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Rivo
{

namespace
{

// Seconds from the victory to the reward hand-off in LoadRewards; a win that ends the run does not
// use it.
constexpr float REWARDS_DELAY = 3;
constexpr float DISSOLVE_DELAY = 1;
constexpr float DEATH_MASK_STEP_SECONDS = 0.05f;
constexpr float DEATH_MASK_SPEED = 2; // the growth takes half a second of frame time
constexpr float DEATH_MASK_SCALE = 18;
// Share of the stolen gold handed back when the thief dies: 33 stolen gives 26.4, passed on as 26.
constexpr float STOLEN_GOLD_BACK = 0.8f;
constexpr int FINAL_LEVEL = 5;
constexpr int MAX_CORRUPTION = 20;
constexpr int KILLED_ADDS_DISPLAY = 32;
constexpr float BACK_TO_TITLE_SECONDS = 1.2f;

// The enraged state of a revived player ends: its lighting goes back to the act's.
void EndEnragedState(BattleManager &bm, ControllerHook &player)
{
	// Both callers test this flag first, so clearing it makes the state end once per revival.
	player.undoHuntingDemon = false;
	Engine::SetActive(player.enrageVfx, false);
	if (Engine::GameObject *light = bm.timeOfTheDay.Get())
		light->SetActive(true);
	else
		Engine::Debug::Log("timeOfTheDay is null");
	// The revival stored the light it switched off here; once the light is back on, the reference
	// has no further use.
	bm.timeOfTheDay.Reset();
	Engine::SetActive(bm.enrageVolume, false);
}

// The hand's condition highlights once an enemy is gone.
void RefreshConditionHighlights(BattleManager &bm)
{
	auto anyEnemy = [&](auto &&test)
	{
		// Empty references are skipped and an empty list answers false, so the highlights that
		// depend on enemies go out with the last one.
		return std::any_of(bm.enemyControllers.begin(), bm.enemyControllers.end(),
		                   [&](const Engine::Ref<ControllerHook> &ref) { return ref && test(*ref.Get()); });
	};
	for (const Engine::Ref<CardHook> &ref : bm.handCards)
	{
		CardHook *card = ref.Get();
		if (!card || !card->cardBase)
			continue;
		// Effects without a condition leave the outline alone. Several condition lines on one card
		// share the same mask, so the last of them decides.
		for (const AttributeHolder &line : card->cardBase->effects)
		{
			bool lit = false;
			switch (line.attributeType)
			{
			case AttributeType::repeatBelowPercentHealth:
				// With maxHealth 80 and a value of 25 the limit is 20: an enemy at 20 lights the
				// card, one at 21 does not.
				lit = anyEnemy([&](const ControllerHook &e) { return e.maxHealth * line.value / 100 >= e.health; });
				break;
			case AttributeType::dmgForBleeding:
				lit = anyEnemy([](const ControllerHook &e) { return e.bleeding > 0; });
				break;
			case AttributeType::dmgVarDepBullets:
				lit = bm.demonicBullets == 1;
				break;
			default:
				continue;
			}
			if (lit)
				card->SetMask();
			else
				card->ResetMask();
		}
	}
}

} // namespace

// Handles one reported death. The player is either revived, which returns early, or defeated; an
// enemy is counted, takes its adds with it through recursion, leaves the enemy list and sets off
// its death effects. The common ending at the bottom also runs for each nested call, so EndMatch
// can be requested more than once and has to guard itself.
void BattleManager::CharacterDied(ControllerHook &p)
{
	Engine::Debug::Log("CharacterDied: " + p.Name());
	deathReports.emplace_back(p);
	ControllerHook *player = playerController.Get();
	UIManager *hud = userInterface.Get();

	if (&p == player)
	{
		// Runs before the revival is considered, so a revived player's kills are stored too.
		// RecordData empties its list of kills, so a later call does not count them again.
		RecordData();
		CheckForSpecificAchievements(AchievementType::dieInBattle);

		// "Oni Doll" catches the first death: half health and the enraged state for the act.
		if (p.huntingDemon)
		{
			AnimateRelicPassiveUsage("Oni Doll");
			stopByOnni = true;
			const auto doll = std::find_if(p.relics.begin(), p.relics.end(),
			                               [](const RelicHolder *r) { return r && r->name == "Oni Doll"; });
			if (doll != p.relics.end())
			{
				// The list holds pointers, so the relic outlives the erase while the iterator does
				// not; the reference is therefore taken first. RemoveRelic then runs with the
				// relic already off the list.
				RelicHolder &relic = **doll;
				p.relics.erase(doll);
				p.RemoveRelic(relic, *this);
			}
			Engine::SetActive(relicsTooltip, false);
			Engine::SetActive(mobileRelicsTooltip, false);
			if (RelicUI *icon = oniDollRelicUI.Get())
				MarkAsUsedRelic(*icon);
			// The first child of actManager is remembered so that EndEnragedState can switch the
			// same object on again.
			if (actManager && actManager->ChildCount() > 0)
				timeOfTheDay = actManager->GetChild(0)->GetGameObject();
			Engine::SetActive(p.enrageVfx, true);
			Engine::SetActive(timeOfTheDay, false);
			Engine::SetActive(enrageVolume, true);
			if (Engine::GameObject *volume = enrageVolume.Get())
				if (RageModeVolume *rage = volume->GetComponent<RageModeVolume>())
					rage->InitRageMode(true);
			p.health = p.maxHealth / 2;
			p.SetHealthBar();
			p.UpdateTexts();
			p.doubleDamage = true;
			// With this flag off, the next death goes on to the defeat below. undoHuntingDemon
			// marks the enraged state as one that EndMatch or the defeat has to end.
			p.huntingDemon = false;
			p.undoHuntingDemon = true;
			loadedOnni = true;
			stopByOnni = false;
			p.deathCalled = false;
			// The announced attacks are recalculated against the revived player. A count of 1 uses
			// the plain attack; any other count uses lastVisualAttack and shows the multiplier, so
			// a count of 3 appears as x3 beside the number.
			for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
			{
				ControllerHook *e = CombatantAt(enemyControllers, i);
				CharacterUI *bar = e ? e->barWidgets.Get() : nullptr;
				if (!bar)
					continue;
				// CombatantBarView draws a single space as no number.
				if (!Intents::IsAttackIntent(e->loadedCard))
					bar->nextActionValue = " ";
				else if (e->lastVisualAttackCounter == 1)
					bar->nextActionValue = CombatMath::Text(p.damageReceivedPrediction(e->attack, *e));
				else
				{
					bar->nextActionValue = CombatMath::Text(p.damageReceivedPrediction(e->lastVisualAttack, *e));
					bar->multiplierShown = true;
					bar->multiplierValue = CombatMath::Text(e->lastVisualAttackCounter);
				}
			}
			// This branch returns before the common ending, so a battle whose enemies are already
			// gone has to be ended here.
			if (enemyControllers.empty() && !summonedWaiting)
				EndMatch();
			return;
		}

		// Defeat: from here the battle can no longer be won.
		playerDefeated = true;
		AudioManager::AM().PostEventAtLocation("Play_Player_Death", p.GetGameObject());
		if (AnimatorHook *body = p.FirstHook())
			if (Engine::Animator *animator = body->anim.Get())
				animator->SetBool("dead", true);
		for (const Engine::Ref<ControllerHook> &ref : enemyControllers)
			if (ControllerHook *e = ref.Get())
				Engine::Destroy(e->GetGameObject());
		// Emptied at once so that nothing below reaches a destroyed enemy. The common ending then
		// finds no enemies, and playerDefeated, already set, makes EndMatch refuse a victory.
		enemyControllers.clear();
		if (hud)
		{
			Engine::SetActive(hud->buttons, false);
			Engine::SetActive(hud->downBar, false);
			Engine::SetActive(hud->ribbon, false);
		}
		Engine::SetActive(ui3D, false);
		// No turn, enemy turn, banner or draw goes on.
		StopAllRoutines();
		if (Engine::GameObject *shown = activeCardAnimation.Get())
			Engine::Destroy(*shown);
		if (p.undoHuntingDemon)
			EndEnragedState(*this, p);
		SessionManager &run = SessionManager::singleton();
		// The endless level is recorded before the mode is switched off. In a normal run
		// DeathRoutine starts only now because StopAllRoutines above would have ended it.
		if (run.endlessMode)
		{
			RecordEndlessLevel();
			run.endlessMode = false;
			Engine::SceneManager::LoadScene("Credits", Engine::LoadSceneMode::Single);
		}
		else
			StartRoutine(DeathRoutine());
		AnimatorHook *body = p.FirstHook();
		CombatantEffects::Spawn(p.death, body ? &body->GetTransform() : &p.GetTransform(), Engine::Vector3());
	}
	else
	{
		SessionManager &run = SessionManager::singleton();
		if (p.character)
			LogEnemyDefeat(p.character);
		if (p.lastStolenGold > 0)
			SetGold(CombatMath::Trunc(static_cast<float>(p.lastStolenGold) * STOLEN_GOLD_BACK), false);
		// A combatant without a character counts as common, so the boss branch below can use
		// p.character without testing it.
		const RankType rank = p.character ? p.character->rankType : RankType::common;
		// The bosses are stored by act minus one, so act 1 fills slot 0. Levels above 4 and acts
		// outside the list record nothing.
		if (rank == RankType::boss && run.currentLevel <= 4 && run.currentAct >= 1 &&
		    run.currentAct <= static_cast<int>(run.defeatedBosses.size()))
			run.defeatedBosses[static_cast<std::size_t>(run.currentAct - 1)] =
			    Engine::Resources::Load<Characters>(p.character->resourcePath);
		p.LeaveTargetingLayers();
		if (player)
			player->killedUnit += 1;
		p.CheckForEvent(WhenToCheck::onDeath);
		if (player && player->drawACard)
		{
			StartRoutine(DrawACardWithDelay(1, 1, true));
			AnimateRelicPassiveUsage("Crimson Slashers");
		}
		// Its adds die with it, reported directly.
		const std::vector<Engine::Ref<ControllerHook>> adds = p.summoned;
		// Walks a copy because the call for an add erases it from its parent's summoned list.
		// While p is still in the enemy list, the nested calls cannot take the battle as won; that
		// is why p is removed only after this loop.
		for (auto it = adds.rbegin(); it != adds.rend(); ++it)
			if (ControllerHook *add = it->Get())
			{
				add->health = 0;
				CharacterDied(*add);
			}
		RemoveEnemyController(p);
		// Both explosions come after the removal, so p is no longer listed when they go off. The
		// player's own effect and the dead enemy's are independent, and one death can trigger
		// both.
		if (player && player->explosiveEnemies)
		{
			player->MakeExplosiveDamage(player->explosiveValue, *this);
			AnimateRelicPassiveUsage("Bloodlust Veil");
		}
		if (player && p.explosiveEnemies)
			player->MakeExplosiveDamage(p.explosiveValue, *this);
		if (ControllerHook *parent = p.parentController.Get())
		{
			// For an add, the parent drops its reference and counts the death, whether the add was
			// killed alone or died with its parent.
			auto &siblings = parent->summoned;
			siblings.erase(std::remove(siblings.begin(), siblings.end(), Engine::Ref<ControllerHook>(p)), siblings.end());
			parent->addsDead += 1;
			if (parent->character && parent->character->trackInvoked)
				parent->DisplayGeneralEffect(*this, KILLED_ADDS_DISPLAY, parent->addsDead);
		}
		StartRoutine(p.SetDissolve());
		// Each rank raises a running total and an Aux counter, which EndMatch later adds to the
		// profile's totals. Final bosses share the Aux counter of the bosses.
		switch (rank)
		{
		case RankType::common:
			enemiesSlain += 1;
			cEnemiesKilledAux += 1;
			if (hud)
				hud->totalEnemies = CombatMath::Text(enemiesSlain);
			break;
		case RankType::elite:
			elitesSlain += 1;
			eEnemiesKilledAux += 1;
			if (hud)
				hud->totalElites = CombatMath::Text(elitesSlain);
			break;
		case RankType::boss:
			bossesSlain += 1;
			bEnemiesKilledAux += 1;
			if (hud)
				hud->totalBoss = CombatMath::Text(bossesSlain);
			break;
		case RankType::finalBoss:
			finalBossSlain += 1;
			bEnemiesKilledAux += 1;
			break;
		}
		// Has to follow the removal of p, or the dead enemy could still keep a card lit.
		RefreshConditionHighlights(*this);
	}

	// Common ending: the victory check, or a new layout that a scripted death asked for.
	player = playerController.Get();
	Engine::Debug::Log(std::string("EN CHARACTER DIE: ") + GetGameObject().name + " enemyControllers.Count: " +
	                   CombatMath::Text(static_cast<int>(enemyControllers.size())) +
	                   " playerController.health > 0: " + (player && player->health > 0 ? "True" : "False") +
	                   " summonedWaiting: " + (summonedWaiting ? "True" : "False"));
	// An empty list is not yet a victory while summonedWaiting is set.
	if (enemyControllers.empty() && player && player->health > 0 && !summonedWaiting)
		EndMatch();
	else if (reorganize)
	{
		// Cleared before the placement, so one request gives one new layout. The survivors, in
		// their present order, become the arrangement to place.
		reorganize = false;
		rearrangeEnemyControllers = enemyControllers;
		PlaceEnemies2();
		reorganizeForAttack = true;
		summoned.clear();
	}
}

// Closes a won battle in a fixed order: card costs are restored, rewards and health are handed to
// the run, the player's battle values are reset, the run ends or the rewards are scheduled,
// achievements are checked, and the battle counters are cleared last.
void BattleManager::EndMatch()
{
	if (!deactivateFightCamera)
		SetCamera(false);
	// A battle ends once; a defeated player wins nothing.
	if (endMatchCalled || playerDefeated)
		return;
	SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	UIManager *hud = userInterface.Get();
	if (!player)
		return;
	// The counters, statistics and achievements of the battle's end reach the store in one write.
	const ProfileWriteBatch profileWrites;

	// Taken now for the checks further down and zeroed with the other counters at the end.
	unusedAp = static_cast<float>(actionPoints);
	player->RemoveOnEndFight();
	// The bonus is zeroed once subtracted, so it cannot come off damageScale twice.
	if (player->increaseDamageForFight > 0)
	{
		player->damageScale -= player->increaseDamageForFight;
		player->increaseDamageForFight = 0;
	}
	apText = "   /   ";
	if (hud)
		hud->ShowMaxCards("0");

	// Costs changed for the battle are restored.
	for (const Engine::Ref<CardHook> &ref : handCards)
		if (CardHook *card = ref.Get(); card && card->resetCardCost)
		{
			card->ResetCost(false);
			card->resetCardCost = false;
		}
	const std::vector<Engine::Ref<CardHook>> playable = AllPlayableCards();
	for (const Engine::Ref<CardHook> &ref : playable)
		if (CardHook *card = ref.Get())
			card->ResetCost(false);
	// Exhausted cards are reset only when marked by resetNoblePipeValue.
	for (const Engine::Ref<CardHook> &ref : exhaustCards)
		if (CardHook *card = ref.Get(); card && card->resetNoblePipeValue)
			card->ResetCost(false);
	if (resetCardCostAtEndOfFight)
	{
		resetCardCostAtEndOfFight = false;
		for (const Engine::Ref<CardHook> &ref : playable)
			if (CardHook *card = ref.Get())
				card->ResetCost(false);
	}
	// From here on a repeated or nested call stops at the guard near the top.
	endMatchCalled = true;
	standby = true;

	// The hand-off: three reward cards and the player's health.
	rewardCards = SelectRewards(3);
	player->statusEffects.Remove(AttributeType::apForBattle);
	// Only raised here, so a relic reward granted earlier is kept even when this battle gives
	// none.
	if (battle && battle->givesRelicReward)
		givesRelicReward = true;
	// The no-gold mark holds for this battle only.
	noGoldReward = battle && battle->noGoldReward;
	// Emptied first so that no card of an earlier reward stays beside the new ones.
	run.CleanRewards();
	for (const auto &card : rewardCards)
		run.AddCardToSessionRewards(card);
	// Copied before ResetMatchInfo and ResetValues touch the player. After a revival this carries
	// the lowered health into the run.
	run.playerHealth = player->health;
	if (player->undoHuntingDemon)
		EndEnragedState(*this, *player);
	// Points from relics and points lent for the battle come off separately: a maximum of 5 with 1
	// of each ends at 3. The second amount is also cleared, so it is not taken again after the
	// next battle.
	maxActionPoints -= player->addPointsForRelics;
	player->ResetMatchInfo();
	payHealthNotMoney = false;
	playerMustDie = false;
	disableBulletGain = false;
	for (const Engine::Ref<ControllerHook> &ref : enemyControllers)
		if (ControllerHook *e = ref.Get())
		{
			e->strength = 0;
			e->HideEffect("Might");
		}
	if (player->decreaseApAtTheEnd > 0)
	{
		maxActionPoints -= player->decreaseApAtTheEnd;
		player->decreaseApAtTheEnd = 0;
	}
	player->ResetValues();
	if (hud)
		Engine::SetActive(hud->downBar, false);
	Engine::SetActive(ui3D, false);
	Engine::SetActive(arrow, false);
	center = false;
	arrowOn = false;
	completeNodes += 1;
	if (hud)
		hud->totalnodes = CombatMath::Text(completeNodes);
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "FightProgress", "Ended");
	isEnemyTurn = false;
	enemyTurn = false;

	// Winning at this node ends the run: the profile is updated and the ending canvas shown, and
	// no rewards are scheduled.
	if (run.currentLevel == FINAL_LEVEL && run.currentMapPoint == "ID08")
	{
		// The flag is up only during the call, so just this check sees a won run. bossFight and
		// finishABattle below are raised around their checks in the same way.
		winAGame = true;
		CheckForSouls();
		winAGame = false;
		// The level rises only if the run was played at the current difficultyLevel: with both at
		// 7 it becomes 8, while a run at 6 changes nothing. At 20 it stays and levelUp is false.
		if (run.selectedLevel == run.difficultyLevel)
		{
			if (run.difficultyLevel < MAX_CORRUPTION)
			{
				run.difficultyLevel = std::clamp(run.difficultyLevel + 1, 0, MAX_CORRUPTION);
				run.levelUp = true;
				CheckForSpecificAchievements(AchievementType::corruption);
			}
			else
				run.levelUp = false;
		}
		run.SetEndlessRelics(player->relics);
		run.AbandonGame(nullptr);
		Engine::SetActive(canvasEnding, true);
		const std::size_t index = static_cast<std::size_t>(std::max(run.selectedCharacter - 1, 0));
		gameSessionInfo = GameSessionInfo::Change([&](GameSessionInfo &profile) {
			// The list grows on demand: for index 2 and a list of one entry, two false entries are
			// added before the last is set.
			if (profile.eliminateShogun.size() <= index)
				profile.eliminateShogun.resize(index + 1, false);
			profile.eliminateShogun[index] = true;
		});
		CheckForSpecificAchievements(AchievementType::killBoss);
		Engine::Debug::Log("Paso Por aqui 22145");
		RecordData();
	}
	else
		StartRoutine(LoadRewards(REWARDS_DELAY));

	if (player->everyCard > 0)
		player->huntressGraspApplied = false;
	demonicBulletsMultiplier = 1;
	dbMultiplier = false;
	player->HideDisplayEffect("Hypercharged");
	vanishAndReplace = false;
	battleInitialized = false;
	if (run.endlessMode)
	{
		endlessLevel += 1;
		CheckForSpecificAchievements(AchievementType::endlessLevel);
	}
	Engine::Debug::Log("ENDMATCH : currentBattle" + run.currentBattle);
	if (run.currentBattle.find("Bosses") != std::string::npos || run.currentBattle.find("FinalBoss") != std::string::npos)
	{
		Engine::Debug::Log("Cards in hand: " + CombatMath::Text(static_cast<int>(handCards.size())));
		bossFight = true;
		CheckForSpecificAchievements(AchievementType::bossFight);
		bossFight = false;
	}
	finishABattle = true;
	CheckForSpecificAchievements(AchievementType::finishABattle);
	finishABattle = false;
	// The last turn's cards are added before the check, which would otherwise miss them.
	cardsPlayedThisFight += cardsPlayedThisTurn;
	CheckForSpecificAchievements(AchievementType::cardsPlayed);

	// Lifetime kill counters.
	cEnemiesKilledThisTurn += cEnemiesKilledAux;
	// The Aux counters are zeroed after being added, so the next battle brings only its own kills:
	// 40 and 3 become 43. The totals reach the profile before the kill achievements are checked.
	eEnemiesKilledThisTurn += eEnemiesKilledAux;
	bEnemiesKilledThisTurn += bEnemiesKilledAux;
	cEnemiesKilledAux = eEnemiesKilledAux = bEnemiesKilledAux = 0;
	gameSessionInfo = GameSessionInfo::Change([&](GameSessionInfo &profile) {
		profile.cEnemiesKilledThisTurn = cEnemiesKilledThisTurn;
		profile.eEnemiesKilledThisTurn = eEnemiesKilledThisTurn;
		profile.bEnemiesKilledThisTurn = bEnemiesKilledThisTurn;
		profile.spentGold = 0;
	});
	for (AchievementType type : {AchievementType::killXEnemies, AchievementType::killAllTheBosses,
	                             AchievementType::killAllTheElites, AchievementType::killBoss})
		CheckForSpecificAchievements(type);

	// Cleared only now because the achievement checks above run with the battle's final values.
	spentBullets = 0;
	dmgReceived = 0;
	mightInBattle = 0;
	cardsPlayedThisFight = 0;
	unusedAp = 0;
	player->usedDefenseCard = false;
	player->spentBulletsPerTurn = 0;
	player->costReductionPerturn = false;
	player->costRedPerturnValue = 0;
	if (const EffectHolder *shown = player->displayTurnEffect)
		player->HideDisplayEffect(shown->id);
}

// Adds the logged kills to the profile, with the names of relics and deck cards it does not hold
// yet. The battle log achievement is checked after the write, so it sees the new entries.
void BattleManager::RecordData()
{
	gameSessionInfo = GameSessionInfo::Change([&](GameSessionInfo &profile) {
		for (const std::shared_ptr<Characters> &killed : enemiesKilledinFight)
		{
			if (!killed)
				continue;
			auto &names = profile.defeatedEnemies;
			auto &amounts = profile.defeatedEnemiesAmount;
			const auto found = std::find(names.begin(), names.end(), killed->enemyName);
			if (found != names.end())
			{
				// The amounts may be shorter than the names: for index 1 with one stored amount, a
				// zero is added first and then raised to 1.
				const std::size_t index = static_cast<std::size_t>(found - names.begin());
				if (amounts.size() <= index)
					amounts.resize(index + 1, 0);
				amounts[index] += 1;
			}
			else
			{
				names.push_back(killed->enemyName);
				// The name is already in, so the amounts are first matched to the names before it;
				// the appended 1 then lands at the new name's index.
				amounts.resize(names.size() - 1, 0);
				amounts.push_back(1);
				profile.newDeath.push_back(killed->enemyName);
			}
		}
		enemiesKilledinFight.clear();
		if (const ControllerHook *player = playerController.Get())
			for (const RelicHolder *relic : player->relics)
				if (relic && std::find(profile.acquiredRelics.begin(), profile.acquiredRelics.end(),
				                       relic->name) == profile.acquiredRelics.end())
					profile.acquiredRelics.push_back(relic->name);
		for (const auto &card : SessionManager::singleton().GetDeck())
			if (card && std::find(profile.acquiredcards.begin(), profile.acquiredcards.end(),
			                      card->cardName) == profile.acquiredcards.end())
				profile.acquiredcards.push_back(card->cardName);
	});
	CheckForSpecificAchievements(AchievementType::completeBattleLog);
}

// Holds one entry per definition, compared by pointer, so several kills of one shared definition
// raise its stored amount by one at the next RecordData.
void BattleManager::LogEnemyDefeat(const std::shared_ptr<Characters> &c)
{
	if (std::find(enemiesKilledinFight.begin(), enemiesKilledinFight.end(), c) == enemiesKilledinFight.end())
		enemiesKilledinFight.push_back(c);
}

namespace
{

// The cards are world objects under the canvas: a panel's dimmer over the ended battle (the
// defeat tally, the rewards) alone leaves the hand and the piles showing through it.
void HideCards(BattleManager &bm)
{
	// The cards are deactivated, not destroyed; LoadRewards still starts ResetDeck after this.
	for (const auto *pile : {&bm.deckCards, &bm.handCards, &bm.discardCards, &bm.exhaustCards})
		for (const auto &card : *pile)
			if (CardHook *hidden = card.Get())
				hidden->GetGameObject().SetActive(false);
}

} // namespace

Engine::Routine BattleManager::DeathRoutine()
{
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
	co_await Engine::Wait(DISSOLVE_DELAY);
	// Looked up after the wait, since the player object may be gone by then.
	if (ControllerHook *player = playerController.Get())
		StartRoutine(player->SetDissolve());
}

// Shows the defeat screen: the run is closed, the tally panel opens over hidden cards, and the
// death mask grows until it covers the scene. Scenery is switched off in two parts, before and
// after the growth.
Engine::Routine BattleManager::ActivateHell()
{
	// Tests the squared length, so a mask scaled down to practically nothing counts as not shown.
	const bool bossMasked = maskBoss && maskBoss->LocalScale().SqrMagnitude() >= 1e-10f;
	// The boss location stays in view around the growing death mask.
	if (bossMasked && actManager && actManager->ChildCount() == 4)
		for (Engine::SpriteRenderer *sprite : actManager->GetChild(3)->GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
			sprite->maskInteraction = Engine::MaskInteraction::VisibleOutsideMask;
	// Comes before AbandonGame, the same order as in the final victory.
	CheckForSouls();
	SessionManager::singleton().AbandonGame(this);
	if (Engine::Transform *mask = maskBoss.Get())
		mask->GetGameObject().SetActive(false);
	if (UIManager *hud = userInterface.Get())
	{
		// The defeat title is artwork; Spanish has its own.
		if (Engine::Localization::SelectedLocaleCode() == "es" && hud->deadImage && hud->deathTitleEs)
			hud->deadImage->sprite = hud->deathTitleEs;
		Engine::SetActive(hud->deadPlayerPanel, true);
	}
	HideCards(*this);
	Engine::SetActive(jigoku, true);

	// The death mask grows over the scene.
	Engine::Transform *mask = deathMask.Get();
	const Engine::Vector3 start = mask ? mask->LocalScale() : Engine::Vector3();
	const Engine::Vector3 target(DEATH_MASK_SCALE, DEATH_MASK_SCALE, DEATH_MASK_SCALE);
	if (ControllerHook *player = playerController.Get())
		Engine::SetActive(player->activeLifeBar, false);
	// Hides the parent, and with it every position placed under it.
	if (!enemyPositions.empty() && enemyPositions.front() && enemyPositions.front()->Parent())
		enemyPositions.front()->Parent()->GetGameObject().SetActive(false);
	if (Engine::Transform *scenery = actManager.Get())
		for (std::size_t i = 0; i < 2 && i < scenery->ChildCount(); ++i)
			scenery->GetChild(i)->GetGameObject().SetActive(false);
	if (Engine::GameObject *hell = jigoku.Get(); hell && hell->GetTransform().ChildCount() > 0)
		hell->GetTransform().GetChild(0)->GetGameObject().SetActive(true);
	float t = 0;
	while (t < 1)
	{
		// Each step adds twice the frame time but then waits 0.05 seconds: at a frame time of 0.02
		// a step adds 0.04, so the growth takes about 25 steps. The clamp stops the last step from
		// overshooting the full scale.
		t += DEATH_MASK_SPEED * Engine::Time::deltaTime();
		if (Engine::Transform *grown = deathMask.Get())
			grown->SetLocalScale(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
		co_await Engine::Wait(DEATH_MASK_STEP_SECONDS);
	}
	// The third child stays visible during the growth and goes only once the mask has reached full
	// size.
	if (Engine::Transform *scenery = actManager.Get(); scenery && scenery->ChildCount() > 2)
		scenery->GetChild(2)->GetGameObject().SetActive(false);
}

// Started by EndMatch with its delay, which leaves the field in view before the cards vanish. The
// arrow and its flags are cleared again because they may have changed during the wait.
Engine::Routine BattleManager::LoadRewards(float time)
{
	co_await Engine::Wait(time);
	HideCards(*this);
	StartRoutine(ResetDeck());
	Engine::SetActive(arrow, false);
	center = false;
	arrowOn = false;
	SessionManager::singleton().LoadRewards();
}

void BattleManager::Restart()
{
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
	SessionManager::singleton().Restart();
}

void BattleManager::RestartGame()
{
	AudioManager::AM().SetGameSync(AudioManager::GameSyncType::State, "Health", "Death");
	SessionManager::singleton().RestartGame();
}

void BattleManager::BackToMain()
{
	SessionManager &run = SessionManager::singleton();
	// Must run while endlessMode is still set, as the flag is cleared just below.
	if (run.endlessMode)
		RecordEndlessLevel();
	run.backFromGame = true;
	run.endlessMode = false;
	run.RestartGame();
	SceneTransitionCaller(1);
	// The lambda captures nothing because its closure is a temporary, gone before the wait ends;
	// the session is reached through its singleton instead.
	StartRoutine(
	    []() -> Engine::Routine
	    {
		    co_await Engine::Wait(BACK_TO_TITLE_SECONDS);
		    SessionManager::singleton().BackToMain();
	    }());
}

// Keeps the best level per character: a stored 12 stays when this run reached 9. A selected
// character of 0 uses the first slot, and missing slots are filled with 0.
void BattleManager::RecordEndlessLevel()
{
	const std::size_t index = static_cast<std::size_t>(std::max(SessionManager::singleton().selectedCharacter - 1, 0));
	gameSessionInfo = GameSessionInfo::Change(
	    [&](GameSessionInfo &profile)
	    {
		    if (profile.endlessMaxLevel.size() <= index)
			    profile.endlessMaxLevel.resize(index + 1, 0);
		    profile.endlessMaxLevel[index] = std::max(profile.endlessMaxLevel[index], endlessLevel);
	    });
}

} // namespace Rivo
