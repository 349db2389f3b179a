#include "battle/CardTargeting.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "battle/CardInput.h"
#include "battle/CardMovement.h"
#include "battle/CardPlay.h"
#include "combat/ArrowGenerator.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"

namespace Rivo
{

namespace
{

constexpr float HELD_Z = -1;       // a held card is drawn in front of the hand
constexpr float CARD_AIM_RISE = 5; // a card aimed at the hand waits this far above the centre

bool PlaysOnTheField(TargetType t)
{
	return t == TargetType::self || t == TargetType::group_enemy || t == TargetType::ran_enemy ||
	       t == TargetType::all_hand_cards || t == TargetType::all_cards;
}

void MoveInstantly(CardHook &card, Engine::Vector3 to)
{
	if (CardMovement *movement = card.cardMovement.Get())
		movement->MoveInstantly(to);
	else
		card.GetTransform().SetPosition(to);
}

void MoveTo(CardHook &card, Engine::Vector3 to)
{
	if (CardMovement *movement = card.cardMovement.Get())
		movement->MoveCard(to);
	else
		card.GetTransform().SetPosition(to);
}

void ShowDescription(CardHook &card, const std::string &text)
{
	if (Engine::TextRenderer *description = card.cardDesc.Get())
		description->SetText(text);
}

// The indicators of whom a field card would act on: the player for a card on itself, every enemy
// for a card on all of them or on a random one.
void FieldIndicators(BattleManager &bm, TargetType t, bool shown)
{
	if (t == TargetType::self)
		CardPlay::ShowIndicator(bm.playerController.Get(), shown);
	else if (t == TargetType::group_enemy || t == TargetType::ran_enemy)
		CardPlay::ShowEnemyIndicators(bm, shown);
}

bool ReleaseTest(const BattleManager &bm)
{
	return bm.touchInput ? !CardInput::FingerDown() : CardInput::LeftPressed(bm);
}

} // namespace

void BattleManager::TargetSelecting(Engine::Collider2D *hit)
{
	CardHook *c = currentCard.Get();
	ControllerHook *player = playerController.Get();
	if (!c || !c->cardBase || !player)
	{
		currentCard = {};
		return;
	}
	// The card's definition stays alive whatever the play does to the card.
	const std::shared_ptr<CardBase> keep = c->cardBase;
	CardBase &d = *keep;
	const TargetType t = d.targetType;

	// A guaranteed critical that has been spent ends.
	if (player->guaranteedCritical && player->setCritical)
		player->guaranteedCritical = player->setCritical = false;

	const Engine::Vector2 s = pointerScreen;
	const Engine::Vector3 w = CardInput::WorldPoint(s);
	const float line = limit ? limit->Position().y : 0.0f;
	auto overTheField = [&] { return c->GetTransform().Position().y >= line; };

	// The card follows the pointer while the pointer is on the screen.
	const bool inside = s.x > 0 && s.y > 0 && s.x < static_cast<float>(currentWidth) &&
	                    s.y < static_cast<float>(currentHeight);
	if (inside)
	{
		if (PlaysOnTheField(t))
		{
			MoveInstantly(*c, Engine::Vector3(w.x, w.y, HELD_Z));
			const bool over = overTheField();
			FieldIndicators(*this, t, over);
			if (over)
				returnOn = true;
		}
		else if (t == TargetType::enemy)
		{
			if (!overTheField() && !center && !arrowOn)
				MoveInstantly(*c, Engine::Vector3(w.x, w.y, HELD_Z));
			// Past the play line the card waits at the centre and the arrow takes over.
			if (overTheField() && !center)
			{
				MoveTo(*c, centralPoint);
				Engine::SetActive(arrow, true);
				center = arrowOn = true;
				AudioManager::AM().PostEventAtLocation("SFX_UI_Combat_Chain_Click_Play", GetGameObject());
			}
		}
		else if (t == TargetType::card)
		{
			if (!d.aimCards)
				MoveTo(*c, centralPoint + Engine::Vector3(0, CARD_AIM_RISE, 0));
			d.aimCards = true;
		}
	}

	const bool released = ReleaseTest(*this);
	if (Engine::GameObject *effect = onPickUpCardObj.Get())
	{
		effect->GetTransform().SetPosition(c->GetTransform().Position());
		effect->SetActive(true);
	}
	if (released)
	{
		if (PlaysOnTheField(t) && overTheField())
			CardPlay::OnField(*this, *c);
		else if (t == TargetType::card)
		{
			CardHook *k = CardInput::CardOf(hit);
			if (!hit)
			{
				CardTargeting::GoBack(*this, *c);
				d.aimCards = false;
			}
			else if (k && k != c)
				CardPlay::OnCard(*this, *c, *k);
			else if (k == c)
				d.aimCards = false;
		}
		else if (!arrowOn)
			CardTargeting::GoBack(*this, *c);
	}

	bool playTestHeld = false;
	if (arrowOn)
		if (CardTargeting::Aim(*this, *c, CardInput::CombatantOf(hit), hit != nullptr, playTestHeld))
			return;
	if (!playTestHeld)
		CardTargeting::Cancel(*this, currentCard.Get());
}

void CardTargeting::Outline(const BattleManager &bm, CardHook &card, const ControllerHook *enemy)
{
	if (!card.cardBase)
		return;
	for (const AttributeHolder &line : card.cardBase->effects)
	{
		bool on = false;
		switch (line.attributeType)
		{
		case AttributeType::repeatBelowPercentHealth:
		{
			auto below = [&](const ControllerHook &e) { return e.health <= CombatMath::PercentOf(e.maxHealth, line.value); };
			if (enemy)
				on = below(*enemy);
			else
				for (const auto &ref : bm.enemyControllers)
					if (const ControllerHook *e = ref.Get(); e && below(*e))
						on = true;
			break;
		}
		case AttributeType::dmgForBleeding:
			if (enemy)
				on = enemy->bleeding > 0;
			else
				for (const auto &ref : bm.enemyControllers)
					if (const ControllerHook *e = ref.Get(); e && e->bleeding > 0)
						on = true;
			break;
		case AttributeType::dmgVarDepBullets:
			on = bm.demonicBullets == 1;
			break;
		default:
			continue;
		}
		// A later line overrides an earlier one.
		if (on)
			card.SetMask();
		else
			card.ResetMask();
	}
}

void CardTargeting::GoBack(BattleManager &bm, CardHook &card)
{
	bm.StartRoutine(bm.MoveCardTo(card.GetTransform(), bm.cardStartPos, 0));
	bm.currentCard = {};
}

bool CardTargeting::Aim(BattleManager &bm, CardHook &card, ControllerHook *e, bool hitSomething,
                        bool &playTestHeld)
{
	ArrowGenerator *arrow = bm.arrowGen.Get();
	// The pointer back over the hand ends the aim, whatever it points at.
	const Engine::Vector3 w = CardInput::WorldPoint(bm.pointerScreen);
	if (bm.lowerLimit && w.y < bm.lowerLimit->Position().y)
	{
		GoBack(bm, card);
		Engine::SetActive(bm.arrow, false);
		bm.center = bm.arrowOn = false;
		return true;
	}
	if (e)
	{
		if (!e->isPlayer)
		{
			if (arrow)
				Engine::SetActive(arrow->arrowPointer, true);
			CardPlay::ShowEnemyIndicators(bm, false);
			CardPlay::ShowIndicator(e, true);
			if (arrow)
				arrow->SetImage(true);
			card.RefreshDescription(e);
			Outline(bm, card, e);
		}
		else if (arrow)
			Engine::SetActive(arrow->arrowPointer, false);
		// Desktop: a click (its press or its release); touch: the finger lifted.
		playTestHeld = bm.touchInput ? !CardInput::FingerDown()
		                             : CardInput::LeftPressed(bm) || CardInput::LeftReleased(bm);
		if (playTestHeld && !e->isPlayer)
		{
			CardPlay::OnEnemy(bm, card, *e);
			return true;
		}
		// Over the player the card stays aimed.
		return false;
	}
	if (!hitSomething)
	{
		if (arrow)
		{
			Engine::SetActive(arrow->arrowPointer, false);
			arrow->SetImage(false);
		}
		Outline(bm, card, nullptr);
		CardPlay::ShowEnemyIndicators(bm, false);
		if (!card.lastText.empty())
			ShowDescription(card, card.lastText);
	}
	return false;
}

void CardTargeting::Cancel(BattleManager &bm, CardHook *card)
{
	const bool cancel = bm.touchInput
	                        ? !CardInput::FingerDown()
	                        : CardInput::RightPressed(bm) || (bm.returnOn && bm.pointerScreen.y <= 0);
	if (!cancel)
		return;
	if (card)
	{
		GoBack(bm, *card);
		ShowDescription(*card, card->lastText);
		if (card->cardBase)
			card->cardBase->aimCards = false;
		Outline(bm, *card, nullptr);
	}
	// Nothing stays marked as a target of a card that is not held any more.
	CardPlay::ShowIndicator(bm.playerController.Get(), false);
	CardPlay::ShowEnemyIndicators(bm, false);
	bm.currentCard = {};
	Engine::SetActive(bm.arrow, false);
	bm.center = bm.arrowOn = bm.returnOn = false;
}

} // namespace Rivo
