/*
 * Checks the name tables of the content enums in two complementary ways. A template helper walks
 * each enum from 0 up to an expected count and converts every value to its name and back. That
 * alone would still pass if names and values were reordered together, so a second test ties chosen
 * names and enumerators to literal numbers.
 */
#include "content/AchievementType.h"
#include "content/AttributeType.h"
#include "content/ContentEnums.h"
#include "content/Effects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Rivo;

namespace
{

// Every value's name reads back to the same value, by name and by number, and names are unique.
template <class E> void ExpectRoundTrip(int expectedCount)
{
	SCOPED_TRACE(std::string(EnumTypeName<E>()));
	// A wrong count ends only this helper call, so the enums listed after it in the test are still
	// checked.
	ASSERT_EQ(EnumCount<E>(), expectedCount);
	std::set<std::string_view> seen;
	for (int n = 0; n < expectedCount; ++n)
	{
		const E value = static_cast<E>(n);
		const std::string_view name = EnumName(value);
		ASSERT_FALSE(name.empty()) << n;
		EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
		// A failed lookup gives an empty optional, which compares unequal to any value, so it is
		// reported here without being dereferenced.
		EXPECT_EQ(EnumFromName<E>(name), value) << name;
		EXPECT_EQ(EnumFromNumber<E>(n), value) << n;
	}
	EXPECT_FALSE(EnumFromNumber<E>(expectedCount).has_value());
	EXPECT_FALSE(EnumFromNumber<E>(-1).has_value());
	EXPECT_FALSE(EnumFromName<E>("no such value").has_value());
	// One past the end yields an empty name, which is why the loop treats an empty name as a
	// missing entry.
	EXPECT_EQ(EnumName(static_cast<E>(expectedCount)), "");
}

} // namespace

TEST(EnumTables, RoundTripNamesAndNumbers)
{
	ExpectRoundTrip<AttributeType>(200);
	ExpectRoundTrip<Effects>(75);
	ExpectRoundTrip<AchievementType>(31);
	ExpectRoundTrip<TargetType>(11);
	ExpectRoundTrip<Rarity>(10);
	ExpectRoundTrip<RankType>(4);
	ExpectRoundTrip<AttackType>(4);
	ExpectRoundTrip<ShortAttributeType>(5);
	ExpectRoundTrip<WhenToCheck>(4);
	ExpectRoundTrip<VisualEffectType>(2);
	ExpectRoundTrip<NegativeEffectType>(1);
	ExpectRoundTrip<ConditionType>(1);
}

// Numbers are stored in content, so a few fixed points of each long table are pinned.
TEST(EnumTables, NumbersAreTheStoredOnes)
{
	struct Case
	{
		std::string_view name;
		int number;
	};
	// The last pin is the count less one: 199 of 200. Adding one name before "strength" and
	// dropping one after "leech" would keep the count but move "strength" to 15 and fail here.
	const Case attributes[] = {{"dmg_health", 0},
	                           {"none", 6},
	                           {"strength", 14},
	                           {"dmgPerDemonicUsed", 39},
	                           {"poison", 80},
	                           {"leech", 89},
	                           {"suicideStab", 100},
	                           {"temp_dexterity", 139},
	                           {"bleeding", 142},
	                           {"healthForBleeding", 150},
	                           {"defenseForStolenGold", 189},
	                           {"costReductionPerturn", 199}};
	for (const Case &c : attributes)
		EXPECT_EQ(EnumFromName<AttributeType>(c.name), static_cast<AttributeType>(c.number)) << c.name;
	// "dmg_health" is 43 here but 0 in AttributeType, so the template argument decides which
	// number a name gets.
	const Case effects[] = {{"dmgForhealth", 0}, {"huntingDemon", 7},         {"reduceCardCost", 25},
	                        {"dmg_health", 43},  {"executeBelowXHealth", 50}, {"dmgForVanishedCards", 72},
	                        {"retainShield", 74}};
	for (const Case &c : effects)
		EXPECT_EQ(EnumFromName<Effects>(c.name), static_cast<Effects>(c.number)) << c.name;
	const Case achievements[] = {
	    {"level", 0}, {"spentBullets", 8}, {"mightInBattle", 24}, {"completeBattleLog", 30}};
	for (const Case &c : achievements)
		EXPECT_EQ(EnumFromName<AchievementType>(c.name), static_cast<AchievementType>(c.number)) << c.name;
	EXPECT_EQ(static_cast<int>(TargetType::cardOwner), 10);
	EXPECT_EQ(static_cast<int>(Rarity::epic), 9);
	EXPECT_EQ(static_cast<int>(Rarity::hauntress), 5);
	EXPECT_EQ(static_cast<int>(RankType::finalBoss), 3);
	EXPECT_EQ(static_cast<int>(AttackType::mixedDamage), 3);
	EXPECT_EQ(EnumName(VisualEffectType::negative), "negative");
}
