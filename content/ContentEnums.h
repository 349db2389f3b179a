#pragma once

#include "content/EnumTable.h"

#include <array>
#include <cstdint>
#include <string_view>

// The small enumerations of the content model. Their numbers are stored in content, so they are
// fixed.

namespace Rivo
{

// Whom a card is applied to.
enum class TargetType : std::int32_t
{
	self = 0,
	enemy = 1,
	group_enemy = 2,
	parent = 3,
	other_enemies = 4,
	ran_enemy = 5,
	card = 6,
	all_hand_cards = 7,
	all_cards = 8,
	all_characters = 9,
	cardOwner = 10,
};

template <> struct EnumNames<TargetType>
{
	static constexpr std::string_view typeName = "TargetType";
	static constexpr std::array<std::string_view, 11> names = {
	    "self", "enemy",          "group_enemy", "parent",         "other_enemies", "ran_enemy",
	    "card", "all_hand_cards", "all_cards",   "all_characters", "cardOwner"};
};

// Rarity of cards, relics and achievements (they share it).
enum class Rarity : std::int32_t
{
	common = 0,
	uncommon = 1,
	rare = 2,
	starting = 3,
	created = 4,
	hauntress = 5,
	accursed = 6,
	negative = 7,
	eventRelic = 8,
	epic = 9,
};

template <> struct EnumNames<Rarity>
{
	static constexpr std::string_view typeName = "Rarity";
	static constexpr std::array<std::string_view, 10> names = {
	    "common",    "uncommon", "rare",     "starting",   "created",
	    "hauntress", "accursed", "negative", "eventRelic", "epic"};
};

// Rank of an enemy.
enum class RankType : std::int32_t
{
	common = 0,
	elite = 1,
	boss = 2,
	finalBoss = 3,
};

template <> struct EnumNames<RankType>
{
	static constexpr std::string_view typeName = "RankType";
	static constexpr std::array<std::string_view, 4> names = {"common", "elite", "boss", "finalBoss"};
};

// How an enemy's attacks are shown.
enum class AttackType : std::int32_t
{
	magicRange = 0,
	damageRange = 1,
	melee = 2,
	mixedDamage = 3,
};

template <> struct EnumNames<AttackType>
{
	static constexpr std::string_view typeName = "AttackType";
	static constexpr std::array<std::string_view, 4> names = {"magicRange", "damageRange", "melee",
	                                                          "mixedDamage"};
};

// What an on-play hook does when it fires.
enum class ShortAttributeType : std::int32_t
{
	player_dmg = 0,
	strength = 1,
	thornmail = 2,
	enrage = 3,
	reflective_shield = 4,
};

template <> struct EnumNames<ShortAttributeType>
{
	static constexpr std::string_view typeName = "ShortAttributeType";
	static constexpr std::array<std::string_view, 5> names = {"player_dmg", "strength", "thornmail", "enrage",
	                                                          "reflective_shield"};
};

// The moment a scripted enemy event is checked.
enum class WhenToCheck : std::int32_t
{
	startOfTurn = 0,
	onApplyCard = 1,
	onDeath = 2,
	start = 3,
};

template <> struct EnumNames<WhenToCheck>
{
	static constexpr std::string_view typeName = "WhenToCheck";
	static constexpr std::array<std::string_view, 4> names = {"startOfTurn", "onApplyCard", "onDeath",
	                                                          "start"};
};

// Buff or debuff display; the names are also passed on as the display's type text.
enum class VisualEffectType : std::int32_t
{
	positive = 0,
	negative = 1,
};

template <> struct EnumNames<VisualEffectType>
{
	static constexpr std::string_view typeName = "VisualEffectType";
	static constexpr std::array<std::string_view, 2> names = {"positive", "negative"};
};

// Kind of a timed damage-over-time entry; only burn acts.
enum class NegativeEffectType : std::int32_t
{
	burn = 0,
};

template <> struct EnumNames<NegativeEffectType>
{
	static constexpr std::string_view typeName = "NegativeEffectType";
	static constexpr std::array<std::string_view, 1> names = {"burn"};
};

// When a timed damage-over-time entry fires.
enum class ConditionType : std::int32_t
{
	useOfDemonicBullets = 0,
};

template <> struct EnumNames<ConditionType>
{
	static constexpr std::string_view typeName = "ConditionType";
	static constexpr std::array<std::string_view, 1> names = {"useOfDemonicBullets"};
};

} // namespace Rivo
