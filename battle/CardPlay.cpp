// The plays of a card by hand, and the small play operations of BattleManager that card effects
// and motions call (PlayerUsedACard, AddNegativeCard, PlayCard, GroupAttack).
#include "battle/CardPlay.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ArrowGenerator.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/CardEffect.h"
#include "content/EffectHolder.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cmath>

namespace Rivo
{

namespace
{

constexpr float DECK_SCALE = 0.2f;
constexpr int CRITICAL_AIM_DISPLAY = 6;
constexpr int STRENGTH_DISPLAY = 1;
constexpr int MAX_STRENGTH = 100;

// Both animations lead OnField into a player attack motion. OnEnemy compares with "attack" alone,
// so an "AOE Attack" card aimed at one enemy starts no motion there.
bool IsAttackAnimation(const std::string &animation)
{
	return animation == "attack" || animation == "AOE Attack";
}

// The player is passed along with the card in every application. With internal true the
// once-per-card bookkeeping is left to the caller, which then has to run OncePerCard itself, as
// the group play does.
void ApplyTo(BattleManager &bm, ControllerHook &target, const CardBase &card, bool internal)
{
	target.ApplyCard(&card, false, bm, bm.playerController.Get(), false, internal);
}

} // namespace

// Plays a card that needs no aimed target. The order matters: the counters first, then the effect
// chosen by target type, the attack or cast motion, the created cards, the cost, and last the
// discard. The player and the card's data must exist, since both are dereferenced unchecked.
void CardPlay::OnField(BattleManager &bm, CardHook &c)
{
	ControllerHook &player = *bm.playerController.Get();
	// A second owner of the card data, so d stays valid to the end of the play whatever happens to
	// the hook's own pointer.
	const std::shared_ptr<CardBase> keep = c.cardBase;
	const CardBase &d = *keep;
	CountAttack(bm, d);
	bm.lastCardUsed = c;
	bm.cardsPlayedThisTurn += 1;

	ControllerHook *randomTarget = nullptr;
	switch (d.targetType)
	{
	case TargetType::self:
		ApplyTo(bm, player, d, false);
		bm.PlayerUsedACard();
		ShowIndicator(&player, false);
		break;
	case TargetType::group_enemy:
	{
		player.groupAttackRelicTest = true;
		bm.numberOfCardsPlayed += 1;
		// The count leaves out the card being played: a hand list of 5 shows 4.
		if (UIManager *hud = bm.userInterface.Get())
			hud->ShowMaxCards(CombatMath::Text(static_cast<int>(bm.handCards.size()) - 1));
		// Internal applications, so the once-per-card steps follow below; a death shortens the list.
		for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0 && !bm.enemyControllers.empty();
		     --i)
		{
			if (ControllerHook *enemy = CombatantAt(bm.enemyControllers, i))
				ApplyTo(bm, *enemy, d, true);
			// Looked up again instead of reusing the pointer above, because a death during ApplyTo
			// may have moved another enemy, or none, to index i. ShowIndicator accepts null.
			ShowIndicator(CombatantAt(bm.enemyControllers, i), false);
			player.groupAttack = true;
		}
		OncePerCard(bm, d);
		break;
	}
	case TargetType::ran_enemy:
		if (!bm.enemyControllers.empty())
		{
			const int count = static_cast<int>(bm.enemyControllers.size());
			// The clamp keeps the index valid even if the roll returns its upper bound: with 3
			// enemies a 3 becomes 2.
			const int chosen = std::clamp(GameRandom::Range(0, count), 0, count - 1);
			for (int i = count - 1; i >= 0; --i)
				if (i != chosen)
					ShowIndicator(CombatantAt(bm.enemyControllers, i), false);
			randomTarget = CombatantAt(bm.enemyControllers, chosen);
			if (randomTarget)
			{
				ApplyTo(bm, *randomTarget, d, false);
				bm.PlayerUsedACard();
			}
		}
		break;
	case TargetType::all_hand_cards:
		// Walks a copy of the list, so the loop does not depend on the hand staying unchanged. The
		// played card is skipped and gives itself nothing.
		for (const auto &ref : std::vector<Engine::Ref<CardHook>>(bm.handCards))
			if (CardHook *other = ref.Get(); other && other != &c)
				GiveModifiers(d, *other);
		break;
	case TargetType::all_cards:
		// The same for the hand, draw and discard piles; exhausted cards get no modifiers.
		for (const auto *pile : {&bm.handCards, &bm.deckCards, &bm.discardCards})
			for (const auto &ref : std::vector<Engine::Ref<CardHook>>(*pile))
				if (CardHook *other = ref.Get(); other && other != &c)
					GiveModifiers(d, *other);
		break;
	default:
		break;
	}

	// The common end of a play on the field.
	bm.discard = true;
	bm.highlightCard = {};
	bm.returnOn = false;
	if (d.demonicBulletsCost >= 1)
		player.demonicBulletConsumed = CombatMath::Add(player.demonicBulletConsumed, d.demonicBulletsCost);
	if (IsAttackAnimation(d.onPlayAnim))
	{
		if (d.targetType == TargetType::ran_enemy && !d.meleeAttack && randomTarget)
			WalkingAttack(bm, *randomTarget, c);
		else
			AttackInPlace(bm, c);
		player.healthChecked = true;
	}
	else
	{
		// A group play has set this flag above. When no attack follows to use it, it is cleared
		// here, or it would leak into the next attack.
		player.groupAttack = false;
		if (d.onPlayAnim == "cast")
		{
			player.PlayVfx(d.onPlayAnim);
			for (const auto &hook : player.hooks)
				if (AnimatorHook *body = hook.Get())
					body->PlayAnimation(d.onPlayAnim, d.animBlendValue);
		}
	}
	if (const CardBase *added = d.addCardToPlayer.Get())
		bm.AddNegativeCard(*added, 0);
	// The index travels through AddNegativeCard to ShowCreatedCard, so three created cards get the
	// positions 0, 1 and 2. Here they join the discard pile, whereas OnCard and OnEnemy put the
	// same list into the draw pile.
	for (std::size_t i = 0; i < d.addCardsToPlayer.size(); ++i)
		if (const CardBase *added = d.addCardsToPlayer[i].Get())
			bm.AddNegativeCard(*added, static_cast<float>(i));
	bm.ApplyCost(c);
	// Vanish hides the card and marks it as played but moves it to no pile; DiscardCard still has
	// to run afterwards.
	if (d.exhaust)
		Vanish(c);
	// A card that casts itself when drawn is not discarded here.
	if (!d.selfCastOnDraw)
		bm.DiscardCard(c, true);
	bm.currentCard = {};
	if (bm.redrawAtTheEnd)
	{
		// Cleared before the routine starts, so one request gives one redraw.
		bm.redrawAtTheEnd = false;
		bm.StartRoutine(bm.RedrawHandWithDelay());
	}
}

// Plays card c onto another hand card k. The effect is the set of modifiers copied to k; no
// combatant has the card applied to it, and the player's body plays the card's animation without
// an attack motion.
void CardPlay::OnCard(BattleManager &bm, CardHook &c, CardHook &k)
{
	ControllerHook &player = *bm.playerController.Get();
	const std::shared_ptr<CardBase> keep = c.cardBase;
	// Not const as in the other two plays, because aimCards is written on the shared card data at
	// the end.
	CardBase &d = *keep;
	CountAttack(bm, d);
	bm.lastCardUsed = c;
	bm.cardsPlayedThisTurn += 1;
	GiveModifiers(d, k);
	bm.discard = true;
	bm.highlightCard = {};
	bm.returnOn = false;
	if (d.demonicBulletsCost > 0)
		player.demonicBulletConsumed = CombatMath::Add(player.demonicBulletConsumed, d.demonicBulletsCost);
	player.PlayVfx(d.onPlayAnim);
	for (const auto &hook : player.hooks)
		if (AnimatorHook *body = hook.Get())
			body->PlayAnimation(d.onPlayAnim, d.animBlendValue);
	AddCardsToDrawPileBottom(bm, d);
	bm.ApplyCost(c);
	if (d.exhaust)
		Vanish(c);
	bm.DiscardCard(c, true);
	d.aimCards = false;
	bm.currentCard = {};
}

// Plays a card aimed at one enemy. Applying the card may kill e, so after ApplyTo the enemy is
// reached only through the weak reference. Counters that depend on the attack are stepped after
// the effect, and bullets for kills are paid out last.
void CardPlay::OnEnemy(BattleManager &bm, CardHook &c, ControllerHook &e)
{
	ControllerHook &player = *bm.playerController.Get();
	const std::shared_ptr<CardBase> keep = c.cardBase;
	const CardBase &d = *keep;
	// The enemy may die and be destroyed by what follows.
	const Engine::Ref<ControllerHook> enemy(e);
	// Set before the card is applied, so the cost is already known during ApplyTo; the consumed
	// total grows only afterwards.
	if (d.demonicBulletsCost >= 1)
		player.checkForDemonicCost = d.demonicBulletsCost;
	bm.cardsPlayedThisTurn += 1;
	CountAttack(bm, d);
	bm.lastCardUsed = c;
	ApplyTo(bm, e, d, false);
	bm.PlayerUsedACard();
	if (!d.exhaust)
		bm.discard = true;
	bm.highlightCard = {};
	if (d.demonicBulletsCost >= 1)
		player.demonicBulletConsumed = CombatMath::Add(player.demonicBulletConsumed, d.demonicBulletsCost);
	if (d.onPlayAnim == "attack")
	{
		CriticalCountDown(bm);
		// If the enemy is gone, only the walk is skipped. The countdowns and resets below still
		// run, as the attack has been spent either way.
		if (ControllerHook *still = enemy.Get())
			WalkingAttack(bm, *still, c);
		player.healthChecked = true;
		DoubleDamageCountDown(bm, false);
		// Reset before the descriptions are redrawn, so the hand texts are refreshed from the
		// values left after this attack.
		player.attackBonus1 = 0;
		RedrawDescriptions(bm);
	}
	else
		player.groupAttack = false;
	if (const CardBase *added = d.addCardToPlayer.Get())
		bm.AddNegativeCard(*added, 0);
	AddCardsToDrawPileBottom(bm, d);
	bm.ApplyCost(c);
	if (d.exhaust)
		Vanish(c);
	bm.DiscardCard(c, true);
	// The same closing steps as CloseArrow, plus a restart of the tooltip timer.
	Engine::SetActive(bm.arrow, false);
	bm.center = bm.arrowOn = false;
	bm.tooltipTimer = 0;
	BulletsForKills(bm);
}

// Copies are appended without looking for an equal one, so a modifier given twice is held twice.
// Empty references are skipped.
void CardPlay::GiveModifiers(const CardBase &card, CardHook &target)
{
	// Each card counts its own turns, so each gets its own copies; they tick at its turn starts.
	for (const auto &modifier : card.cardEffectsToAdd)
		if (const CardEffect *effect = modifier.Get())
			target.cardEffects.push_back(effect->CloneEffect());
}

// Null is accepted, so callers can pass a CombatantAt result straight in.
void CardPlay::ShowIndicator(ControllerHook *combatant, bool shown)
{
	if (combatant)
		Engine::SetActive(combatant->targetIndicator, shown);
}

void CardPlay::ShowEnemyIndicators(BattleManager &bm, bool shown)
{
	for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0; --i)
		ShowIndicator(CombatantAt(bm.enemyControllers, i), shown);
}

// GroupAttack calls this with a null target and attackOnAMember set, having stored the enemy in
// the attacker's attackTarget beforehand.
void CardPlay::Hit(BattleManager &bm, ControllerHook &attacker, ControllerHook *target, bool attackOnAMember)
{
	attacker.MakeAttack(bm, target, attackOnAMember);
}

// Runs at the start of each of the three plays, before any effect. The relic shows progress within
// its cycle: with everyXCard at 3, the seventh attack shows 7 % 3 = 1. The test for at least 1
// also keeps the modulo from dividing by zero.
void CardPlay::CountAttack(BattleManager &bm, const CardBase &card)
{
	if (card.IsType("Attack"))
	{
		bm.usedAttackCard = true;
		bm.attackCardsPlayed += 1;
	}
	if (ControllerHook *player = bm.playerController.Get(); player && player->everyXCard >= 1)
		bm.SetRelicInfo("Huntress Crown", CombatMath::Text(bm.attackCardsPlayed % player->everyXCard));
}

// The bookkeeping a group play does once, after its internal applications to the enemies. Doing it
// per enemy would count one card several times.
void CardPlay::OncePerCard(BattleManager &bm, const CardBase &card)
{
	ControllerHook &player = *bm.playerController.Get();
	bm.PlayerUsedACard();
	BulletsForKills(bm);
	if (card.IsType("Skill"))
		player.skillsUsedThisTurn += 1;
	if (player.strengthForCard)
	{
		bool hidden = false;
		if (card.IsType("Attack"))
		{
			// Takes back the strength gathered by non-attack cards. From strength 2, three such
			// cards give 5 with 3 accumulated; the next attack leaves 5 - 3 = 2 and resets the
			// accumulation. The clamp below keeps the result within 0 and MAX_STRENGTH, also when
			// strength was lowered in between.
			const float x = player.strength - static_cast<float>(player.accumulatedStrength);
			player.strength = x < 0 ? 0 : (x > MAX_STRENGTH ? MAX_STRENGTH : x);
			player.accumulatedStrength = 0;
			if (player.strength <= 0)
			{
				player.HideEffect("Might");
				hidden = true;
			}
		}
		else
		{
			player.strength += 1;
			player.accumulatedStrength += 1;
		}
		// Skipped after HideEffect, as drawing the value would bring the hidden effect back. The
		// sum is cut to a whole number: 2.5 + 1 shows 3.
		if (!hidden)
			player.DisplayGeneralEffect(bm, STRENGTH_DISPLAY,
			                            static_cast<int>(player.strength + player.temp_strength));
	}
	if (card.IsType("Attack"))
		CriticalCountDown(bm);
	player.groupAttackRelicTest = false;
	player.cardsUsedThisTurn += 1;
	// Shows the position in the cycle: with a limit of 4, the sixth card shows 2. A limit of 0
	// must not reach the modulo.
	if (player.maskCardLimit > 0)
		bm.SetRelicInfo("Mask of Rage", CombatMath::Text(player.cardsUsedThisTurn % player.maskCardLimit));
	player.cardsUsedThisTurnForHealth += 1;
	if (player.healthFromUsedCards)
		bm.SetRelicInfo("Divine Scroll", CombatMath::Text(player.cardsUsedThisTurnForHealth));
	player.cardsUsedThisTurnForDefense += 1;
	if (player.defenseFromUsedCards)
		bm.SetRelicInfo("Ivory Horn", CombatMath::Text(player.cardsUsedThisTurnForDefense));
	DoubleDamageCountDown(bm, true);
	player.attackBonus1 = 0;
	RedrawDescriptions(bm);
}

// Moves the bullets earned by deaths into the battle's total and empties the tally, so a second
// call pays nothing. While bullet gain is disabled the tally is left as it is.
void CardPlay::BulletsForKills(BattleManager &bm)
{
	ControllerHook *player = bm.playerController.Get();
	if (!player || player->bulletsForDeath <= 0 || bm.disableBulletGain)
		return;
	bm.demonicBullets = CombatMath::Add(bm.demonicBullets, player->bulletsForDeath);
	player->SetDemonicBar(bm, bm.demonicBullets);
	player->bulletsForDeath = 0;
}

// Steps the guaranteed criticals by one attack. From 2, the first call shows 1; the second reaches
// 0, sets setCritical and hides the effect. A count already at 0 goes straight to that ending, and
// a negative count is shown unchanged.
void CardPlay::CriticalCountDown(BattleManager &bm)
{
	ControllerHook &player = *bm.playerController.Get();
	if (!player.guaranteedCritical)
		return;
	if (player.guaranteedCritDmgNumber > 0)
		player.guaranteedCritDmgNumber -= 1;
	if (player.guaranteedCritDmgNumber != 0)
		player.DisplayGeneralEffect(bm, CRITICAL_AIM_DISPLAY, player.guaranteedCritDmgNumber);
	else
	{
		player.setCritical = true;
		player.HideEffect("Critical aim");
	}
}

// Steps the attacks left for the damage multiplier. From 3, two calls leave 2 and then 1, and the
// third ends the effect with the multiplier back at 1. A count of 0 goes to -1 instead of ending,
// which the group play displays as "--".
void CardPlay::DoubleDamageCountDown(BattleManager &bm, bool dashesForMinusOne)
{
	ControllerHook &player = *bm.playerController.Get();
	if (!player.dmgMulActive)
		return;
	if (player.dmgMulNumbAttacks == 1)
	{
		player.dmgMultiplier = 1;
		player.HideDisplayEffect("Double Damage");
		player.dmgMulNumbAttacks = 0;
		player.dmgMulActive = false;
		return;
	}
	player.dmgMulNumbAttacks -= 1;
	// The count has already gone down, so it stays correct even when there is no such effect to
	// display.
	if (const EffectHolder *shown = bm.FindDisplayEffect("Double Damage"))
	{
		const std::string text = dashesForMinusOne && player.dmgMulNumbAttacks == -1 ? "--" : "";
		player.DisplayEffects(shown->id, std::string(shown->TypeText()), player.dmgMulNumbAttacks, "",
		                      nullptr, text);
	}
}

void CardPlay::RedrawDescriptions(BattleManager &bm)
{
	for (const auto &ref : bm.handCards)
		if (CardHook *card = ref.Get())
			card->RefreshDescription();
}

void CardPlay::Vanish(CardHook &card)
{
	if (card.exhaustVfx.IsSet())
	{
		Engine::Transform &t = card.GetTransform();
		Engine::GameObject &vfx = Engine::Instantiate(card.exhaustVfx, t.Position(), t.Rotation());
		vfx.SetActive(true);
		const Engine::ParticleSystem *particles = vfx.GetComponentInChildren<Engine::ParticleSystem>();
		// The effect is an object of its own and must be removed separately: after its particle
		// duration, or after one second if it has no particle system.
		Engine::Destroy(vfx, particles ? particles->duration : 1.0f);
	}
	// Only these parts are hidden. The card object stays alive, because the callers still hand it
	// to DiscardCard.
	Engine::SetActive(card.cardContainer, false);
	Engine::SetActive(card.cardInfo, false);
	card.playedCard = true;
}

// Creates each listed card and appends it to the draw pile, updating the shown count after each
// one. Empty references are skipped.
void CardPlay::AddCardsToDrawPileBottom(BattleManager &bm, const CardBase &card)
{
	for (const auto &ref : card.addCardsToPlayer)
	{
		const CardBase *added = ref.Get();
		if (!added)
			continue;
		CardHook *made = bm.CreateCard(*added);
		Engine::Transform &t = made->GetTransform();
		t.SetParent(bm.deckSpawn.Get(), true);
		made->SetState(CardState::deck);
		// Set after parenting, because a local scale is relative to the parent.
		t.SetLocalScale(Engine::Vector3(DECK_SCALE, DECK_SCALE, DECK_SCALE));
		if (const Engine::Transform *spawn = bm.deckSpawn.Get())
			t.SetPosition(spawn->Position());
		bm.deckCards.emplace_back(*made);
		if (UIManager *hud = bm.userInterface.Get())
			hud->SetDeckNumber(static_cast<int>(bm.deckCards.size()));
	}
}

// Sends the player to the enemy's left edge. The enemy's position is taken as its middle: at x = 5
// with a box 2 wide scaled by 1.5, the width is 3, and an attackOffset of 1 gives 5 - 1.5 - 1 =
// 2.5. Without a box the width is 0 and only the offset separates them.
void CardPlay::WalkingAttack(BattleManager &bm, ControllerHook &enemy, const CardHook &card)
{
	ControllerHook &player = *bm.playerController.Get();
	const Engine::Vector3 at = enemy.GetTransform().Position();
	float width = 0;
	// The absolute value keeps the width positive for a model mirrored by a negative x scale.
	if (const Engine::BoxCollider2D *box =
	        enemy.GetGameObject().GetComponentInChildren<Engine::BoxCollider2D>())
		width = box->size.Get().x * std::fabs(box->GetTransform().LossyScale().x);
	// Half a cell left of the grid's start, on the enemy's row.
	const Engine::Vector3 dest(bm.gridStartingPoint.x - 0.5f * bm.gridSize.x, at.y, 0);
	const Engine::Vector3 target(at.x - 0.5f * width - player.attackOffset, at.y, at.z);
	PlayerMotion(dest, target, enemy.modelSortingLayer, enemy, bm, card.cardBase);
}

// Both motion points are the same spot, walkingDistance to the right of the player's body: from x
// = -4 with a distance of 1, that is -3. The player stands in as the target controller, since
// PlayerMotion does nothing without one.
void CardPlay::AttackInPlace(BattleManager &bm, const CardHook &card)
{
	ControllerHook &player = *bm.playerController.Get();
	Engine::Vector3 q;
	if (AnimatorHook *body = player.FirstHook())
	{
		const Engine::Vector3 p = body->GetTransform().Position();
		q = Engine::Vector3(p.x + player.walkingDistance, p.y, 0);
	}
	int layer = 0;
	if (const Engine::SpriteRenderer *renderer =
	        player.GetGameObject().GetComponentInChildren<Engine::SpriteRenderer>())
		layer = renderer->sortingOrder;
	PlayerMotion(q, q, layer, player, bm, card.cardBase);
}

// Starts the attack as a routine on the battle manager and returns at once. If the player or the
// target no longer exists, no motion starts.
void CardPlay::PlayerMotion(Engine::Vector3 dest, Engine::Vector3 target, int layer,
                            Engine::Ref<ControllerHook> targetController, BattleManager &bm,
                            std::shared_ptr<const CardBase> card)
{
	ControllerHook *player = bm.playerController.Get();
	ControllerHook *onto = targetController.Get();
	if (!player || !onto)
		return;
	// Attack moves off (the Huntress, the fastest speed mode): the attack in place. It takes no
	// group flag, and none may outlive it into the next attack.
	if (bm.disableAttackMove)
	{
		player->groupAttack = false;
		bm.StartRoutine(player->StaticAttack(*onto, bm, card.get()));
	}
	else
		bm.StartRoutine(player->PlayerAttackMove(dest, target, layer, *onto, bm, card.get()));
}

void BattleManager::PlayerUsedACard()
{
	AudioManager::AM().PostEventAtLocation("Card_Discard_Play", GetGameObject());
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// Two passes: every enemy takes the damage before any health check runs, so a death cannot
	// keep another enemy from being hit. Both go backwards, so a removal does not shift the
	// entries still to come.
	if (player->dmgGroupForCard)
	{
		for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = CombatantAt(enemyControllers, i))
				enemy->DoDirectDamage(player->dmgGroupValue, *this);
		for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = CombatantAt(enemyControllers, i))
				enemy->HealthCheckInController(*this);
	}
	// The limit stops at 0 and does not go negative.
	if (player->limitedcards && player->limitPlayableCards > 0)
		player->limitPlayableCards -= 1;
}

// Creates a card from c and files it in the discard pile, or in the exhaust pile when its data
// carries sendToVanish. pos is only passed on to ShowCreatedCard.
void BattleManager::AddNegativeCard(const CardBase &c, float pos)
{
	CardHook *card = CreateCard(c);
	Engine::Transform &t = card->GetTransform();
	t.SetParent(deckSpawn.Get(), true);
	card->SetState(CardState::disc);
	t.SetLocalScale(Engine::Vector3(DECK_SCALE, DECK_SCALE, DECK_SCALE));
	if (const Engine::Transform *spawn = deckSpawn.Get())
		t.SetPosition(spawn->Position());
	if (card->cardBase && card->cardBase->sendToVanish)
	{
		// The mark is used up by this filing, so it does not send the card to the exhaust pile
		// again later.
		card->cardBase->sendToVanish = false;
		exhaustCards.emplace_back(*card);
		if (UIManager *hud = userInterface.Get())
		{
			Engine::SetActive(hud->rhombusExhaust, true);
			hud->rExhaustText = CombatMath::Text(static_cast<int>(exhaustCards.size()));
		}
	}
	else
		discardCards.emplace_back(*card);
	StartRoutine(ShowCreatedCard(card->cardBase, pos));
	consoleText("\n<color=yellow>" + card->GetGameObject().name +
	            "</color> has been added to your discard pile.");
}

// Plays a card outside the three hand plays: no cost is applied and no played-card counter moves.
// The created cards and a copy of the card itself are filed first, then the effect is applied. If
// the target is gone by then, the effect is dropped but the cards remain.
void BattleManager::PlayCard(ControllerHook &target, CardHook &card)
{
	const std::shared_ptr<CardBase> keep = card.cardBase;
	if (!keep)
		return;
	CardBase &d = *keep;
	// The target may die and be destroyed while the created cards are made.
	const Engine::Ref<ControllerHook> onto(target);
	// Has to be set before AddNegativeCard(d, 0), which makes the copy from this data and reads
	// the mark from it.
	if (d.exhaust)
		d.sendToVanish = true;
	if (const CardBase *added = d.addCardToPlayer.Get())
		AddNegativeCard(*added, 0);
	for (std::size_t i = 0; i < d.addCardsToPlayer.size(); ++i)
		if (const CardBase *added = d.addCardsToPlayer[i].Get())
			AddNegativeCard(*added, static_cast<float>(i));
	AddNegativeCard(d, 0);
	// The card handed in keeps the mark no longer: only its copy went to the vanish pile.
	d.sendToVanish = false;
	if (ControllerHook *still = onto.Get())
		still->ApplyInternalCard(&d, *this, enemyControllers, playerController.Get(), false);
}

// Lets the player hit the enemies one after another, from the last to the first. The list is
// looked up afresh at each step, because a hit may remove enemies.
void BattleManager::GroupAttack()
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	for (int i = static_cast<int>(enemyControllers.size()) - 1; i >= 0 && !enemyControllers.empty(); --i)
	{
		ControllerHook *enemy = CombatantAt(enemyControllers, i);
		if (!enemy)
			continue;
		// Reset for each enemy, so the end of one hit does not count as the end of the next. The
		// target is stored here because Hit is given null.
		player->attackDone = false;
		player->attackTarget = *enemy;
		CardPlay::Hit(*this, *player, nullptr, true);
	}
}

void BattleManager::ArrowSelectingTarget(bool state)
{
	if (ArrowGenerator *generator = arrowGen.Get())
		generator->SetImage(state);
}

// Closes the arrow only; the held card and the tooltip timer are left alone.
void BattleManager::CloseArrow()
{
	Engine::SetActive(arrow, false);
	center = false;
	arrowOn = false;
}

// Sets the tutorial's pause, not the standby field that closes input during the deal and the enemy
// turn.
void BattleManager::SetStandby(bool state)
{
	breakForTutorial = state;
}

// Kept apart from the tutorial's pause, so closing the settings does not end a tutorial pause that
// is still on.
void BattleManager::SetSettingsStandby(bool state)
{
	breakForSettings = state;
}

} // namespace Rivo
