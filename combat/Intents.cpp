/*
 * Turns an enemy's next card into what the player sees above it. DrawAbility picks a card,
 * Announce hands it to the card application, and SetIntent and ShowIntentNumber fill the icon,
 * text and number widgets. The position of a tag name in one table selects both the text and the
 * icon. The counts gathered on the enemy while its card is applied must be complete before
 * ShowIntentNumber, which uses them up for an attack.
 */
#include "combat/Intents.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentReader.h"
#include "shell/LocalizationUtility.h"

#include <algorithm>
#include <array>

namespace Rivo
{

namespace
{

// One row per intent kind. A row's position is also its index into intentIcons, so inserting or
// moving a row shifts the icons of the rows after it unless that list changes too.
struct IntentKind
{
	std::string_view tag;
	std::string_view text;
};

// In the order of the combatant's intentIcons.
constexpr std::array<IntentKind, 10> KINDS = {{
    {"AttackIntent", "This enemy intends to attack"},
    {"BuffIntent", "This enemy intends to use a buff"},
    {"DebuffIntent", "This enemy intends to inflict a negative effect on you"},
    {"BlockIntent", "This enemy intends to increase its defence"},
    {"UnknownIntent", "This enemy intend to perform an unknown action"},
    {"Cowardly", "This enemy intends to escape"},
    {"Sleeping", "This enemy is asleep. It will do nothing on its turn"},
    {"Stunned", "This enemy is stunned. It will do nothing on its turn"},
    {"CureIntent", "This enemy tries to heal itself and heal all its adds"},
    {"PoisonIntent", "This enemy's attacks will poison you"},
}};

const Attribute *FirstTag(const CardBase &c)
{
	return c.intent.empty() ? nullptr : c.intent.front().Get();
}

bool HasTag(const CardBase &c, std::string_view name)
{
	// Looks through all tags, while FirstTag decides the main intent; this is how an attack that
	// also poisons is recognised.
	return std::any_of(c.intent.begin(), c.intent.end(),
	                   [&](const Engine::AssetRef<Attribute> &tag) { return Attribute::IsNamed(tag.Get(), name); });
}

bool Banned(const ControllerHook &enemy, const CardBase &card)
{
	return std::any_of(enemy.cantPlayType.begin(), enemy.cantPlayType.end(),
	                   [&](const Attribute *banned) { return Attribute::SameTag(banned, card.cardType.Get()); });
}

} // namespace

int Intents::IconIndex(std::string_view tagName)
{
	for (std::size_t i = 0; i < KINDS.size(); ++i)
		if (KINDS[i].tag == tagName)
			return static_cast<int>(i);
	return -1;
}

std::string_view Intents::Text(std::string_view tagName)
{
	const int index = IconIndex(tagName);
	return index < 0 ? std::string_view() : KINDS[static_cast<std::size_t>(index)].text;
}

void Intents::SetIntent(ControllerHook &self, const CardBase *c)
{
	// Cleared first, so a null card or an unknown tag leaves no text from the previous intent.
	self.nextActionText.clear();
	const Attribute *tag = c ? FirstTag(*c) : nullptr;
	const int index = tag ? IconIndex(tag->Name()) : -1;
	if (index < 0)
		return;
	self.nextActionText = std::string(KINDS[static_cast<std::size_t>(index)].text);
	// A short icon list still gives the text: with four icons, "Sleeping" at index 6 sets its
	// sentence and leaves the widget's icon alone.
	if (index >= static_cast<int>(self.intentIcons.size()))
		return;
	if (CharacterUI *bar = self.barWidgets.Get())
	{
		bar->nextActionIcon = self.intentIcons[static_cast<std::size_t>(index)];
		bar->nextActionShown = true;
	}
}

bool Intents::IsAttackIntent(const CardBase *c)
{
	return c && !c->intent.empty() && Attribute::IsNamed(c->intent.front().Get(), "AttackIntent");
}

void Intents::ShowIntentNumber(ControllerHook &self, BattleManager &bm, const CardBase &c)
{
	CharacterUI *bar = self.barWidgets.Get();
	if (!bar)
		return;
	const Attribute *first = FirstTag(c);
	if (Attribute::IsNamed(first, "AttackIntent"))
	{
		if (ControllerHook *player = bm.playerController.Get())
			bar->nextActionValue = CombatMath::Text(player->damageReceivedPrediction(self.visualAttack, self));
		// A single hit shows no count; a counter of 3 shows "3".
		if (self.visualAttackCounter >= 2)
		{
			bar->multiplierValue = CombatMath::Text(self.visualAttackCounter);
			bar->multiplierShown = true;
		}
		else
			bar->multiplierValue.clear();
		// The counts are moved, not copied: -1 and 1 are the empty values the next card starts
		// from. A second call without a new count would therefore predict from -1.
		self.lastVisualAttack = self.visualAttack;
		self.lastVisualAttackCounter = self.visualAttackCounter;
		self.visualAttack = -1;
		self.visualAttackCounter = 1;
		// Here the main number is already taken by the damage, so poison gets its own widget. A
		// card whose first tag is the poison one uses the main number instead.
		if (HasTag(c, "PoisonIntent"))
		{
			bar->nextActionPoisonShown = true;
			bar->nextActionPoisonValue = CombatMath::Text(CombatMath::Trunc(self.poisonIntentAmount));
		}
	}
	else if (Attribute::IsNamed(first, "PoisonIntent"))
		bar->nextActionValue = CombatMath::Text(CombatMath::Trunc(self.poisonIntentAmount));
	else
		bar->nextActionValue = " ";
}

const CardBase *Intents::DrawAbility(ControllerHook &enemy)
{
	Characters *definition = enemy.character.get();
	CharacterState *state = definition ? definition->currentState() : nullptr;
	if (!state)
		return nullptr;
	// Whether any card may be played at all decides whether a draw can end.
	const bool playable = std::any_of(state->abilityCards.begin(), state->abilityCards.end(),
	                                  [&](const Engine::AssetRef<CardBase> &card)
	                                  { return card.Get() && !Banned(enemy, *card.Get()); });
	// Guards the loop below, which has no other way out when each card is banned or its slot is
	// empty.
	if (!playable)
		return nullptr;
	const auto drawIndex = [](int count) { return GameRandom::Range(0, count); };
	const CardBase *card = definition->GetAbilityToPlay(drawIndex);
	while (!card || Banned(enemy, *card))
		card = definition->GetAbilityToPlay(drawIndex);
	return card;
}

void Intents::Announce(ControllerHook &enemy, BattleManager &bm, const CardBase *c)
{
	if (c)
	{
		// The enemy is passed as its own target, and the true asks for the announcement instead of
		// the card's real effects.
		enemy.ApplyCard(c, true, bm, &enemy, false, false);
		return;
	}
	// With no loaded card, IntentTooltip also finds no tag to take texts from.
	enemy.loadedCard = nullptr;
	enemy.nextActionText.clear();
	if (CharacterUI *bar = enemy.barWidgets.Get())
	{
		bar->nextActionShown = false;
		bar->nextActionValue = " ";
		bar->multiplierShown = false;
		bar->multiplierValue.clear();
	}
}

void Intents::ResetNumbers(ControllerHook &enemy)
{
	// visualAttack and visualAttackCounter are left alone, since ShowIntentNumber resets them once
	// an attack is shown. The main number also stays until the next announcement overwrites it.
	enemy.attack = 0;
	enemy.poisonIntentAmount = 0;
	enemy.lastVisualAttack = -1;
	enemy.lastVisualAttackCounter = 1;
	if (CharacterUI *bar = enemy.barWidgets.Get())
	{
		bar->nextActionPoisonShown = false;
		bar->nextActionPoisonValue.clear();
		bar->multiplierShown = false;
	}
}

Intents::Tooltip Intents::IntentTooltip(const ControllerHook &enemy, LocalizationUtility *lookup)
{
	Tooltip tooltip;
	const CharacterUI *bar = enemy.barWidgets.Get();
	if (bar && !bar->nextActionIcon.empty())
		tooltip.title = std::string(AssetNameOf(bar->nextActionIcon.Get()));
	tooltip.info = enemy.nextActionText;
	if (const Attribute *tag = enemy.loadedCard ? FirstTag(*enemy.loadedCard) : nullptr)
	{
		// The value set above is passed as the fallback, so a tag without a usable translation
		// keeps the sprite name or the English sentence.
		tooltip.title = LocalizationUtility::Localize(lookup, tag->nameKey, tooltip.title);
		tooltip.info = LocalizationUtility::Localize(lookup, tag->descKey, tooltip.info);
	}
	return tooltip;
}

} // namespace Rivo
