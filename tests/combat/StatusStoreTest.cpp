#include "combat/StatusStore.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Rivo;
using Kind = AttributeType;

TEST(StatusStore, WalksInInsertionOrderAndReusesTheSlotFreedLast)
{
	StatusStore store;
	for (Kind kind : {Kind::vulnerable, Kind::weakness, Kind::frail, Kind::poison})
		store.Add(kind);
	EXPECT_EQ(store.Kinds(),
	          (std::vector<Kind>{Kind::vulnerable, Kind::weakness, Kind::frail, Kind::poison}));

	EXPECT_TRUE(store.Remove(Kind::weakness));
	EXPECT_TRUE(store.Remove(Kind::vulnerable));
	EXPECT_FALSE(store.Remove(Kind::bleeding));
	EXPECT_EQ(store.Count(), 2u);
	// The slot freed last (vulnerable's) is taken first, then weakness's, then the end.
	store.Add(Kind::strength);
	store.Add(Kind::dexterity);
	store.Add(Kind::bleeding);
	EXPECT_EQ(store.Kinds(), (std::vector<Kind>{Kind::strength, Kind::dexterity, Kind::frail, Kind::poison,
	                                            Kind::bleeding}));
}

TEST(StatusStore, OneEntryPerKindSharedWithWhoeverKeepsIt)
{
	StatusStore store;
	StatusEffect &poison = store.Add(Kind::poison);
	poison.life = 2;
	EXPECT_EQ(&store.Add(Kind::poison), &poison); // adding a present kind gives the entry back
	EXPECT_EQ(poison.attributeType, Kind::poison);
	EXPECT_TRUE(store.Holds(poison));

	const StatusStore::Entry kept = store.Get(Kind::poison);
	store.Remove(Kind::poison);
	EXPECT_FALSE(store.Holds(*kept));
	EXPECT_EQ(kept->life, 2); // the queue and the cleanse records still read it
	EXPECT_EQ(store.Find(Kind::poison), nullptr);

	store.Add(Kind::frail);
	const std::vector<StatusStore::Entry> snapshot = store.Snapshot();
	store.Clear();
	EXPECT_TRUE(store.Empty());
	EXPECT_EQ(snapshot.size(), 1u);
}
