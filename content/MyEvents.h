#pragma once

#include "content/AttributeType.h"
#include "content/ContentEnums.h"
#include "content/EnumTable.h"
#include "engine/Resources.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Rivo
{

class Attribute;
class CardBase;
class Characters;
class ContentReader;

// The operations a scripted event of an enemy can run, by the name the enemy asset writes.
enum class EventActionKind : std::int32_t
{
	SetControllerHealth,
	ReplaceAnimatorHook,
	RemoveMyController,
	CreateSummonedByDeath,
	CreateEnemyController,
	PutDiagonally,
	RearrangeSummonedInDeath,
	RearrangeSummoned,
	CreateSummonedController,
	SetSummonedEnemy,
	FixEnemyPlacement,
	FixEnemyPlacementWithDelay,
	CheckForSummonedEnemies,
	ReplaceEnemies,
	BanCardType,
	DmgFromDeath,
	PercDmgFromDeath,
	Leech,
	ReportDeath,
	ReportSkeletonDeath,
	ApplyCard,
	ApplyCardOnInit,
	AddToApplyCardsOnHit,
	SetAsExplosiveEnemy,
};

template <> struct EnumNames<EventActionKind>
{
	static constexpr std::string_view typeName = "EventActionKind";
	static constexpr std::array<std::string_view, 24> names = {
	    "SetControllerHealth",      "ReplaceAnimatorHook",     "RemoveMyController",
	    "CreateSummonedByDeath",    "CreateEnemyController",   "PutDiagonally",
	    "RearrangeSummonedInDeath", "RearrangeSummoned",       "CreateSummonedController",
	    "SetSummonedEnemy",         "FixEnemyPlacement",       "FixEnemyPlacementWithDelay",
	    "CheckForSummonedEnemies",  "ReplaceEnemies",          "BanCardType",
	    "DmgFromDeath",             "PercDmgFromDeath",        "Leech",
	    "ReportDeath",              "ReportSkeletonDeath",     "ApplyCard",
	    "ApplyCardOnInit",          "AddToApplyCardsOnHit",    "SetAsExplosiveEnemy",
	};
};

// What an action's one argument is: nothing, a whole number, a number, or a resource path to an
// enemy, a card type tag or a card.
enum class EventArgument : std::int32_t
{
	none,
	wholeNumber,
	number,
	enemy,
	cardType,
	card,
};

EventArgument ArgumentOf(EventActionKind action);
// How an argument kind reads in a diagnostic ("a whole number", "an enemy path" ...).
std::string_view DescribeArgument(EventArgument argument);

// One entry of an event's action list: {"action": "BanCardType", "argument": "Attributes/CardTypes/Skill"}.
// The action decides the argument's kind; an action without one takes no "argument".
class EventAction
{
public:
	// Reports an unknown action or an argument of the wrong kind (once, naming the entry) and marks
	// the reader failed, so the enemy that holds it is left out.
	bool Read(ContentReader &reader);

	EventActionKind action = EventActionKind::SetSummonedEnemy;
	std::int32_t wholeNumber = 0;
	float number = 0;
	Engine::AssetRef<Characters> enemy;
	Engine::AssetRef<Attribute> cardType;
	Engine::AssetRef<CardBase> card;
};

// One scripted event: when it is checked, what makes it fire and what it runs.
class MyEvents
{
public:
	bool Read(ContentReader &reader);

	bool isTriggered = false; // fired once; only the tags that fire once set it
	WhenToCheck whenToCheck = WhenToCheck::startOfTurn;
	std::vector<EventAction> myEvent; // run in order
	std::int32_t targetValue = 0;     // health threshold of the tag health
	AttributeType tag = AttributeType::none;
	Engine::AssetRef<CardBase> conditionCard; // when set, only a check with this card fires it
};

// The authored values of an enemy's scripted-event component.
class CharacterEventScript
{
public:
	// False (the enemy is left out) when any event or action of the script is unusable.
	bool Read(ContentReader &reader);

	std::int32_t position = 0;
	bool unique = false;
	bool putDiagonally = false;
	std::vector<MyEvents> myEvents; // checked in this order
};

} // namespace Rivo
