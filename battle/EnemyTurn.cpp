// BattleManager: the enemy turn. Each enemy, from the last to the first, plays its announced card
// with its motion, then every enemy announces its next card and the player's next turn begins.
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "combat/CharacterEvent.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/Intents.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Collider2D.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float NO_ENEMY_WAIT = 1;
constexpr float ENEMIES_PAUSE = 0.5f;
constexpr float REMOVAL_PAUSE = 0.5f;
constexpr float LOST_TURN_SECONDS = 2.5f;
constexpr float RELIC_LOCK_SECONDS = 2.5f;
constexpr std::size_t SUMMON_CARD_INDEX = 3; // the summon card's place in the first behaviour state

const Engine::Sprite *EnemyTurnSprite(const UIManager &hud)
{
	const SessionManager &run = SessionManager::singleton();
	const int act = run.currentAct;
	const int index = run.loadTutorial || run.endlessMode || act < 1 || act > 4 ? 4 : act - 1;
	const bool spanish = Engine::Localization::SelectedLocaleCode() == "es";
	const auto &list = spanish ? hud.enemyTurnSpritesEs : hud.enemyTurnSprites;
	return index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// The point in front of the player where an enemy's melee attack lands.
Engine::Vector3 InFrontOfPlayer(const ControllerHook &player, const ControllerHook &e)
{
	const AnimatorHook *body = player.FirstHook();
	const Engine::Vector3 p = body ? body->GetTransform().Position() : player.GetTransform().Position();
	const float width = player.collider ? player.collider->bounds().width : 0;
	return Engine::Vector3(p.x + 0.5f * width + e.attackOffset, p.y, p.z);
}

} // namespace

Engine::Routine BattleManager::PlayEnemyTurn()
{
	if (UIManager *hud = userInterface.Get())
		StartRoutine(SetInfoText("ENEMY TURN", SessionManager::singleton().currentAct, EnemyTurnSprite(*hud)));
	isEnemyTurn = true;
	AudioManager::AM().PostEventAtLocation("SFX_UI_Combat_EnemyTurn_Play", GetGameObject());
	co_await Engine::Wait(enemyTimeout);
	if (playerDefeated)
		co_return;
	// A battle already won replays only the closing camera clip here.
	if (enemyControllers.empty())
	{
		co_await Engine::Wait(NO_ENEMY_WAIT);
		EndMatch();
		co_return;
	}
	co_await Engine::Wait(ENEMIES_PAUSE);

	// Each enemy acts, from the last to the first; the list may shrink or be laid out anew meanwhile,
	// so every index is checked against it when it is read.
	const int k = static_cast<int>(enemyControllers.size()) - 1;
	for (int i = k; i >= 0; --i)
	{
		if (endMatchCalled || playerDefeated)
			co_return;
		ControllerHook *e = CombatantAt(enemyControllers, i);
		if (!e)
			continue;
		Engine::Ref<ControllerHook> acting(*e);

		if (e->checkForPreparationState)
		{
			if (e->preparationStateValue != 0)
				e->preparationStateValue -= 1;
			if (e->preparationStateValue == 0)
			{
				if (e->defense <= 0)
					e->paralyzedEnemy = true;
				e->checkForPreparationState = false;
			}
		}
		// A stunned enemy only lets its poison and bleeding tick, and takes no wait.
		if (e->paralyzedEnemy)
		{
			e->StatusEffectsInParalysis();
			if (e->summonParalysis)
			{
				if (e->loadedCard && e->loadedCard->targetType == TargetType::self)
					e->ApplyCard(e->loadedCard, false, *this, e, false, false);
				e->summonParalysis = false;
			}
			e->paralyzedEnemy = false;
			e->moreDmgForLessHealth = false;
			continue;
		}
		e->InitTurn(*this);
		if (!acting)
			continue;
		if (e->health < 1)
		{
			// Killed by its own tick: no action and no wait.
			e->HealthCheckInController(*this);
			continue;
		}
		const CardBase *card = e->loadedCard;
		if (!card)
			continue; // announced nothing: it may play none of its cards

		// Animation and sound.
		const bool finalBoss = IsFinalBoss(*e);
		if (finalBoss)
		{
			if (card->onPlayAnim == "attack")
				e->PlayAnimation("ATACK PHASE " + CombatMath::Text(finalBossPhase), card->animBlendValue);
			else if (card->onPlayAnim == "cast")
				e->PlayAnimation("BUFF PHASE " + CombatMath::Text(finalBossPhase), card->animBlendValue);
		}
		else
			e->PlayAnimation(card->onPlayAnim, card->animBlendValue);
		if (!card->CharaAnimAudio.empty())
			AudioManager::AM().PostEventAtLocation(card->CharaAnimAudio, GetGameObject());
		if (card->removeWhenPlayed)
			if (CharacterState *state = e->character ? e->character->currentState() : nullptr)
			{
				auto &cards = state->abilityCards;
				cards.erase(std::remove_if(cards.begin(), cards.end(),
				                           [&](const Engine::AssetRef<CardBase> &c) { return c.Get() == card; }),
				            cards.end());
			}

		// The card, by its target type.
		ControllerHook *player = playerController.Get();
		switch (card->targetType)
		{
		case TargetType::self:
			e->ApplyCard(card, false, *this, e, false, false);
			break;
		case TargetType::enemy:
			if (player)
				player->ApplyCard(card, false, *this, e, false, false);
			break;
		case TargetType::group_enemy:
			for (int j = k; j >= 0; --j)
				if (ControllerHook *target = CombatantAt(enemyControllers, j); target && acting)
					target->ApplyCard(card, false, *this, acting.Get(), false, false);
			break;
		case TargetType::parent:
			if (ControllerHook *parent = e->parentController.Get())
				parent->ApplyCard(card, false, *this, e, false, false);
			break;
		case TargetType::other_enemies:
			if (enemyControllers.size() >= 2)
			{
				for (int j = k; j >= 0; --j)
					if (ControllerHook *target = CombatantAt(enemyControllers, j); target && acting && target != acting.Get())
						target->ApplyCard(card, false, *this, acting.Get(), false, false);
			}
			else
				e->ApplyCard(card, false, *this, e, false, false);
			break;
		case TargetType::all_characters:
			if (player)
				player->HitAll(card, *this, e);
			break;
		default:
			break;
		}
		if (!acting)
			continue;

		// The motion, whose hit moment shows the hit and checks the player's health.
		player = playerController.Get();
		if (card->onPlayAnim == "attack" && card->meleeAttack && player)
		{
			if (disableAttackMove)
				StartRoutine(e->StaticAttack(*player, *this, card));
			else
			{
				if (!e->mesh)
					e->mesh = e->playerRenderer;
				const int layer = e->mesh ? e->mesh->sortingOrder : 0;
				const Engine::Vector3 q = InFrontOfPlayer(*player, *e);
				StartRoutine(e->AttackMove(q, q, layer, *player, *this, card));
			}
		}
		else
			e->PlayVfx(card->onPlayAnim);

		if (const CardBase *added = card->addCardToPlayer.Get())
			AddNegativeCard(*added, 0);
		for (std::size_t j = 0; j < card->addCardsToPlayer.size(); ++j)
			if (const CardBase *added = card->addCardsToPlayer[j].Get())
				AddNegativeCard(*added, static_cast<float>(j));

		co_await Engine::Wait(enemyAttacksDelay);
		if (ControllerHook *still = acting.Get())
			still->moreDmgForLessHealth = false;
	}
	if (endMatchCalled || playerDefeated)
		co_return;

	// Enemies marked to die leave the battle.
	for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
		if (ControllerHook *e = CombatantAt(enemyControllers, i); e && e->characterMustDie)
		{
			e->GetGameObject().SetActive(false);
			enemyControllers.erase(enemyControllers.begin() + i);
		}
	co_await Engine::Wait(REMOVAL_PAUSE);
	if (endMatchCalled || playerDefeated)
		co_return;

	// Blocks fall and every enemy announces its next card.
	for (const Engine::Ref<ControllerHook> &ref : std::vector<Engine::Ref<ControllerHook>>(enemyControllers))
	{
		ControllerHook *e = ref.Get();
		if (!e)
			continue;
		CharacterUI *bar = e->barWidgets.Get();
		if (bar)
		{
			bar->nextActionPoisonShown = false;
			bar->nextActionPoisonValue.clear();
			e->poisonIntentAmount = 0;
		}
		e->attack = 0;
		if (e->dontRemoveDefense)
		{
			e->dontRemoveDefense = false;
			e->shieldRemaining = e->defense;
		}
		else
		{
			if (e->defense >= 1)
				e->SetShield(false);
			e->shieldRemaining = e->defense;
			e->defense = 0;
			e->UpdateTexts();
		}

		if (const CardBase *kept = e->loadCardOnUnbrokenShield2)
		{
			e->loadCardOnUnbrokenShield2 = nullptr;
			Intents::Announce(*e, *this, kept);
			continue;
		}
		e->reduceDamagePerc = 0;
		if (e->character && e->character->ModelName() == "Glade Warlord")
			e->HideEffect("Reduce dmg on hit");
		if (bar)
			bar->multiplierShown = false;
		const CardBase *c = Intents::DrawAbility(*e);
		if (e->posStun)
		{
			c = e->loadCardOnBrokenShield;
			e->LoadCardOnUnbrokenShield();
		}
		else
			e->brokenShieldDoubleDamage = 1;
		if (e->applySummonCard)
		{
			if (CharacterEvent *events = e->characterEvent.Get())
				events->unique = true;
			c = e->StateAbilityCard(0, SUMMON_CARD_INDEX, "Summon card");
		}
		e->lastVisualAttack = -1;
		e->lastVisualAttackCounter = 1;
		Intents::Announce(*e, *this, c);
	}

	// The player's block falls, or part of it stays.
	if (ControllerHook *player = playerController.Get())
	{
		if (retainShield)
		{
			player->defense = CombatMath::Trunc(shieldPercRetained * static_cast<float>(player->defense));
			if (player->defense >= 1)
				player->SetShield(true);
		}
		else
		{
			if (player->defense >= 1)
				player->SetShield(false);
			player->defense = 0;
		}
		player->UpdateTexts();
	}

	// Adds summoned during the turn join the enemy list.
	enemyTurn = false;
	for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
		if (ControllerHook *e = CombatantAt(enemyControllers, i))
		{
			if (e->addToSummonedList > 0)
				rearrange = true;
			e->CheckForSummonedEnemies(true);
		}
	if (rearrange)
	{
		rearrange = false;
		PlaceEnemies2();
		ReorganizeForAttack();
	}

	// A player brought to 0 by a hit that reported nothing dies here, where the next turn's status
	// tick would report it: no further turn begins.
	if (ControllerHook *player = playerController.Get(); player && player->health <= 0)
	{
		player->HealthCheck(*this);
		// A revival lets the battle go on.
		if (playerDefeated || endMatchCalled || !playerController || playerController->health <= 0)
		{
			isEnemyTurn = false;
			co_return;
		}
	}
	if (playerLosesTurn)
	{
		playerLosesTurn = false;
		StartRoutine(PlayerLostTurn());
	}
	else
		StartNewTurn();
	isEnemyTurn = false;
	if (UIManager *hud = userInterface.Get())
	{
		hud->cdToRelics = RELIC_LOCK_SECONDS;
		hud->cdToActivateRelics = true;
	}
}

Engine::Routine BattleManager::PlayerLostTurn()
{
	co_await Engine::Wait(LOST_TURN_SECONDS);
	if (!BattleOver())
		StartRoutine(PlayEnemyTurn());
}

void BattleManager::RecalculateDamageprediction(ControllerHook &enemy)
{
	CharacterUI *bar = enemy.barWidgets.Get();
	ControllerHook *player = playerController.Get();
	if (!bar || !player)
		return;
	if (!Intents::IsAttackIntent(enemy.loadedCard))
	{
		bar->nextActionValue = enemy.actualEffectValue == 0 ? std::string() : CombatMath::Text(enemy.actualEffectValue);
		return;
	}
	if (enemy.lastVisualAttackCounter == 1)
	{
		bar->nextActionValue = CombatMath::Text(player->damageReceivedPrediction(enemy.attack, enemy));
		return;
	}
	bar->nextActionValue = CombatMath::Text(player->damageReceivedPrediction(enemy.lastVisualAttack, enemy));
	bar->multiplierShown = true;
	bar->multiplierValue = CombatMath::Text(enemy.lastVisualAttackCounter);
}

} // namespace Rivo
