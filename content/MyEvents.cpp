#include "content/MyEvents.h"

#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentReader.h"

#include <string>

namespace Rivo
{

namespace
{

constexpr std::string_view ARGUMENT = "argument";

} // namespace

EventArgument ArgumentOf(EventActionKind action)
{
	using K = EventActionKind;
	switch (action)
	{
	case K::SetControllerHealth:
	case K::DmgFromDeath:
	case K::SetAsExplosiveEnemy:
		return EventArgument::wholeNumber;
	case K::RearrangeSummonedInDeath:
	case K::RearrangeSummoned:
	case K::FixEnemyPlacementWithDelay:
	case K::PercDmgFromDeath:
		return EventArgument::number;
	case K::CreateSummonedByDeath:
	case K::CreateEnemyController:
	case K::CreateSummonedController:
		return EventArgument::enemy;
	case K::BanCardType:
	case K::ReportDeath:
		return EventArgument::cardType;
	case K::ApplyCard:
	case K::ApplyCardOnInit:
	case K::AddToApplyCardsOnHit:
		return EventArgument::card;
	// The animated body the replacement would take is part of a model, not of the data: the action
	// only says it ran.
	case K::ReplaceAnimatorHook:
	case K::RemoveMyController:
	case K::PutDiagonally:
	case K::SetSummonedEnemy:
	case K::FixEnemyPlacement:
	case K::CheckForSummonedEnemies:
	case K::ReplaceEnemies:
	case K::Leech:
	case K::ReportSkeletonDeath:
		return EventArgument::none;
	}
	return EventArgument::none;
}

std::string_view DescribeArgument(EventArgument argument)
{
	switch (argument)
	{
	case EventArgument::none:
		return "no argument";
	case EventArgument::wholeNumber:
		return "a whole number";
	case EventArgument::number:
		return "a number";
	case EventArgument::enemy:
		return "the resource path of an enemy";
	case EventArgument::cardType:
		return "the resource path of a card type tag";
	case EventArgument::card:
		return "the resource path of a card";
	}
	return "no argument";
}

bool EventAction::Read(ContentReader &reader)
{
	std::string name;
	if (!reader.Has("action"))
	{
		reader.Bad("action", "missing: every entry names the action it runs");
		reader.Skip(ARGUMENT);
		return true;
	}
	if (!reader.Read("action", name))
	{
		reader.Skip(ARGUMENT);
		return true;
	}
	const auto kind = EnumFromName<EventActionKind>(name);
	if (!kind)
	{
		reader.Bad("action", "unknown action \"" + name + "\"");
		reader.Skip(ARGUMENT);
		return true;
	}
	action = *kind;
	const EventArgument expected = ArgumentOf(action);
	const std::string expects = name + " takes " + std::string(DescribeArgument(expected));
	if (expected == EventArgument::none)
	{
		if (reader.Has(ARGUMENT))
		{
			reader.Bad(ARGUMENT, expects);
			reader.Skip(ARGUMENT);
		}
		return true;
	}
	if (!reader.Has(ARGUMENT))
	{
		reader.Bad(ARGUMENT, "missing: " + expects);
		return true;
	}
	// The kind of value is checked here, so the report says what the action wanted; whether a
	// path names an asset of the right type is the validator's check.
	switch (expected)
	{
	case EventArgument::wholeNumber:
		reader.Read(ARGUMENT, wholeNumber);
		break;
	case EventArgument::number:
		reader.Read(ARGUMENT, number);
		break;
	case EventArgument::enemy:
		if (reader.Read(ARGUMENT, enemy) && !enemy.IsSet())
			reader.Bad(ARGUMENT, "empty: " + expects);
		break;
	case EventArgument::cardType:
		if (reader.Read(ARGUMENT, cardType) && !cardType.IsSet())
			reader.Bad(ARGUMENT, "empty: " + expects);
		break;
	case EventArgument::card:
		if (reader.Read(ARGUMENT, card) && !card.IsSet())
			reader.Bad(ARGUMENT, "empty: " + expects);
		break;
	case EventArgument::none:
		break;
	}
	return true;
}

bool MyEvents::Read(ContentReader &reader)
{
	reader.Read("whenToCheck", whenToCheck);
	reader.Read("myEvent", myEvent);
	reader.Read("targetValue", targetValue);
	reader.Read("tag", tag);
	reader.Read("conditionCard", conditionCard);
	return true;
}

bool CharacterEventScript::Read(ContentReader &reader)
{
	reader.Read("position", position);
	reader.Read("unique", unique);
	reader.Read("putDiagonally", putDiagonally);
	reader.Read("myEvents", myEvents);
	// An event that lost an action, a moment or a tag would fire differently from what was
	// written: the enemy is left out rather than played with half a script.
	return !reader.HasFailed();
}

} // namespace Rivo
