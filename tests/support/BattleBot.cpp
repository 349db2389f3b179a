#include "support/BattleBot.h"

#include "battle/BattleManager.h"
#include "battle/CardCosts.h"
#include "battle/CardHook.h"
#include "battle/CardInput.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Rivo::Testing
{

namespace
{

// Where a card that acts on the field is dropped: above the play line, clear of the combatants.
constexpr Engine::Vector3 FIELD_POINT{-3, 2.5f, 0};
constexpr float REST_TOLERANCE = 0.05f; // world units from its slot a resting card may be
constexpr int REST_WAIT_FRAMES = 180;

int Sum(const CardBase &card, AttributeType kind)
{
	int total = 0;
	for (const AttributeHolder &line : card.effects)
		if (line.attributeType == kind)
			total += line.value;
	return total;
}

bool IsAttackIntent(const CardBase *card)
{
	return card && !card->intent.empty() && Attribute::IsNamed(card->intent.front().Get(), "AttackIntent");
}

bool Alive(const ControllerHook *c)
{
	return c && c->health > 0 && !c->deathCalled;
}

// Value per action point; a free card is worth the most.
float PerPoint(int value, int cost)
{
	return cost <= 0 ? static_cast<float>(value) * 100 : static_cast<float>(value) / static_cast<float>(cost);
}

std::string Text(int value)
{
	return CombatMath::Text(value);
}

} // namespace

void BattleBot::Update()
{
	BattleManager *bm = battle.Get();
	if (!bm || bm->endMatchCalled || bm->playerDefeated || !bm->playerController)
	{
		lastPlayed = {};
		refused.clear();
		return;
	}
	const bool open =
	    !bm->standby && !bm->enemyTurn && !bm->isEnemyTurn && !bm->currentCard && Engine::Input::Headless().Idle();
	if (open)
		Act(*bm);
}

// Out of line: most frames the input is not open, and those then cost only the tests above.
[[gnu::noinline]] void BattleBot::Act(BattleManager &bm)
{
	// A card still on its way is not pressed yet; a hand that never comes to rest is played as it is.
	if (!HandAtRest(bm) && ++restlessFrames < REST_WAIT_FRAMES)
		return;
	restlessFrames = 0;
	if (refusedTurn != bm.fightTurn)
	{
		refused.clear();
		refusedTurn = bm.fightTurn;
	}
	// The last card dragged is still in the hand: the game refused it (or the drag took nothing).
	if (CardHook *card = lastPlayed.Get())
	{
		lastPlayed = {};
		for (const auto &ref : bm.handCards)
			if (ref.Get() == card && !card->playedCard)
			{
				refused.emplace_back(*card);
				log.push_back("T" + Text(bm.fightTurn) + " refused " + card->cardBase->cardName);
			}
	}
	// The last enemy is down: the battle ends by itself.
	if (std::none_of(bm.enemyControllers.begin(), bm.enemyControllers.end(),
	                 [](const Engine::Ref<ControllerHook> &ref) { return Alive(ref.Get()); }))
		return;
	const Choice choice = Decide(bm);
	if (choice.card)
		Play(bm, choice);
	else
		EndTurn(bm);
}

BattleBot::Choice BattleBot::Decide(BattleManager &bm)
{
	ControllerHook &player = *bm.playerController.Get();
	ControllerHook *weakest = nullptr;
	int living = 0;
	for (const auto &ref : bm.enemyControllers)
		if (ControllerHook *e = ref.Get(); Alive(e))
		{
			++living;
			if (!weakest || e->health < weakest->health)
				weakest = e;
		}

	Choice best;
	float bestBlock = 0;
	float bestDamage = 0;
	Choice blockChoice;
	Choice damageChoice;
	Choice loadChoice;
	const bool huntress = SessionManager::singleton().selectedCharacter == 2;
	for (const auto &ref : bm.handCards)
	{
		CardHook *card = ref.Get();
		if (!card || !card->cardBase || card->playedCard ||
		    std::any_of(refused.begin(), refused.end(), [&](const Engine::Ref<CardHook> &r) { return r.Get() == card; }))
			continue;
		const CardBase &c = *card->cardBase;
		const int cost = c.cardCost;
		const int block = Sum(c, AttributeType::defense);
		// Bleeding and poison are damage too, dealt over the next turns.
		int damage = Sum(c, AttributeType::dmg_health) + Sum(c, AttributeType::bleeding) + Sum(c, AttributeType::poison);
		const bool aimed = c.targetType == TargetType::enemy;
		if (c.targetType == TargetType::group_enemy)
			damage *= living;
		if (aimed && !weakest)
			continue;
		const bool betterBlock = block > 0 && c.targetType == TargetType::self && PerPoint(block, cost) > bestBlock;
		const bool betterDamage = damage > 0 && PerPoint(damage, cost) > bestDamage;
		// A free card that loads the chamber costs nothing, and bullets pay for other cards (only
		// the Huntress has a chamber).
		const bool loads =
		    !loadChoice.card && huntress && cost <= 0 && c.demonicBulletsCost < 0 && c.targetType == TargetType::self;
		// Whether the game lets it be picked up is asked only of a card that would be chosen.
		if (!(betterBlock || betterDamage || loads) || !CardCosts::PickedUp(bm, c, player))
			continue;
		if (betterBlock)
		{
			bestBlock = PerPoint(block, cost);
			blockChoice = {card, nullptr, "block", block};
		}
		if (betterDamage)
		{
			bestDamage = PerPoint(damage, cost);
			damageChoice = {card, aimed ? weakest : nullptr, "damage", damage};
		}
		if (loads)
			loadChoice = {card, nullptr, "load", -c.demonicBulletsCost};
	}
	// The announcement is worked out only when a block card could answer it (most frames the bot
	// waits for the end-turn control with nothing to play).
	if (blockChoice.card && Announced(bm) - player.defense > 0)
		return blockChoice;
	if (damageChoice.card)
		return damageChoice;
	if (loadChoice.card)
		return loadChoice;
	return best;
}

void BattleBot::Play(BattleManager &bm, const Choice &choice)
{
	CardHook &card = *choice.card;
	Engine::Vector3 to = FIELD_POINT;
	if (ControllerHook *target = choice.target)
	{
		to = target->GetTransform().Position();
		if (const Engine::BoxCollider2D *box = target->collider.Get())
			to = Engine::Vector3(box->bounds().Center().x, box->bounds().Center().y, 0);
	}
	const ControllerHook &player = *bm.playerController.Get();
	log.push_back("T" + Text(bm.fightTurn) + " AP " + Text(bm.actionPoints) + " HP " + Text(player.health) + " play " +
	              card.cardBase->cardName + " (" + choice.kind + " " + Text(choice.amount) + ")" +
	              (choice.target ? " on " + choice.target->Name() + " " + Text(choice.target->health) : std::string()));
	const Engine::Vector2 from = CardInput::ScreenPoint(card.unhighlight);
	if (mouse)
	{
		// A click takes the card up, the next one plays it where it points.
		Engine::Input::Headless().Click(from);
		Engine::Input::Headless().Wait(dragFrames);
		Engine::Input::Headless().Click(CardInput::ScreenPoint(to));
	}
	else
		Engine::Input::Headless().Drag(from, CardInput::ScreenPoint(to), dragFrames);
	lastPlayed = card;
	++cardsPlayed;
}

bool BattleBot::HandAtRest(const BattleManager &bm)
{
	const CardHook *raised = bm.highlightCard.Get();
	for (const auto &ref : bm.handCards)
		if (const CardHook *card = ref.Get(); card && card != raised)
		{
			const Engine::Vector3 at = card->GetTransform().Position();
			if (std::abs(at.x - card->unhighlight.x) > REST_TOLERANCE ||
			    std::abs(at.y - card->unhighlight.y) > REST_TOLERANCE)
				return false;
		}
	return true;
}

void BattleBot::EndTurn(BattleManager &bm)
{
	UIManager *hud = bm.userInterface.Get();
	Engine::Button *button = hud ? hud->endTurnButton.Get() : nullptr;
	// The control is locked for a while after every turn's end, and the player's last attack plays
	// out: wait for both, as a person would.
	if (button && !button->interactable())
		return;
	const ControllerHook &player = *bm.playerController.Get();
	// Only the dash motion clears the group mark; attacks made in place never set it back.
	if (player.groupAttack && !bm.disableAttackMove)
		return;
	if (const AnimatorHook *body = player.FirstHook())
	{
		const Engine::Vector3 at = body->GetTransform().Position();
		if (at.x != player.initialPosition.x || at.y != player.initialPosition.y)
			return;
	}
	std::string announced;
	for (const auto &ref : bm.enemyControllers)
		if (const ControllerHook *e = ref.Get(); Alive(e) && e->loadedCard)
			announced += " " + e->Name() + " " + Text(e->health) + " " + e->loadedCard->cardName;
	log.push_back("T" + Text(bm.fightTurn) + " end HP " + Text(player.health) + " block " + Text(player.defense) +
	              " vs" + announced);
	++turnsEnded;
	if (button)
	{
		if (mouse)
			Engine::Input::Headless().Click(button->GetTransform().Position().XY());
		else
			Engine::Input::Headless().Tap(button->GetTransform().Position().XY());
	}
	else
		bm.EndTurnForPlayer();
}

int BattleBot::Announced(BattleManager &bm)
{
	ControllerHook &player = *bm.playerController.Get();
	int total = 0;
	for (const auto &ref : bm.enemyControllers)
	{
		ControllerHook *e = ref.Get();
		if (!Alive(e) || !IsAttackIntent(e->loadedCard))
			continue;
		total += e->lastVisualAttackCounter <= 1
		             ? player.damageReceivedPrediction(e->attack, *e)
		             : player.damageReceivedPrediction(e->lastVisualAttack, *e) * e->lastVisualAttackCounter;
	}
	return total;
}

} // namespace Rivo::Testing
