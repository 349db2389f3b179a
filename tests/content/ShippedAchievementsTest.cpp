/*
 * Checks the shipped achievements: the ids in each folder, the match between id and file name, and
 * the texts and icon of each. The fixture points Resources at the source tree before a test and
 * resets it afterwards. Ids gathers what a folder holds and Numbered builds what it should hold,
 * so the first test compares lists; the second reads the string tables directly, without selecting
 * a locale.
 */
#include "content/ContentArt.h"
#include "content/GameAchievements.h"
#include "content/registerContentTypes.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Engine::Resources;

namespace
{

class ShippedAchievements : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RegisterContentTypes();
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
	}
	void TearDown() override { Resources::Reset(); }
};

std::vector<std::string> Ids(const char *folder)
{
	std::vector<std::string> ids;
	for (const GameAchievements *a : Resources::LoadAll<GameAchievements>(folder))
		ids.push_back(a->achievementId);
	return ids;
}

// Numbers below ten get a leading zero, so Numbered("GEN_", 14) runs from GEN_01 to GEN_14.
std::vector<std::string> Numbered(const std::string &prefix, int count)
{
	std::vector<std::string> ids;
	for (int i = 1; i <= count; ++i)
		ids.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
	return ids;
}

} // namespace

// Fourteen general achievements and eight of each character, each file named by its id.
TEST_F(ShippedAchievements, ThirtyAchievementsInTheirFolders)
{
	// Vectors compare element by element, so LoadAll has to return the ids in ascending order, not
	// just the right set.
	EXPECT_EQ(Ids("Achievements/General"), Numbered("GEN_", 14));
	EXPECT_EQ(Ids("Achievements/Accursed"), Numbered("ACC_", 8));
	EXPECT_EQ(Ids("Achievements/Huntress"), Numbered("HUN_", 8));
	for (const GameAchievements *a : Resources::LoadAll<GameAchievements>("Achievements"))
		EXPECT_EQ(a->resourcePath.substr(a->resourcePath.rfind('/') + 1), a->achievementId);
}

// Every title and description has a text in each language, and every icon is a picture of the set.
TEST_F(ShippedAchievements, EachHasItsTextsAndItsIcon)
{
	// Locale to the keys that have a text there. Empty entries are skipped, so a blank translation
	// counts as missing.
	std::map<std::string, std::set<std::string>> texts;
	for (const Engine::StringTable *table : Resources::LoadAll<Engine::StringTable>("Localization"))
		if (table->table == "vandraLocalization")
			for (const auto &[key, text] : table->entries)
				if (!text.empty())
					texts[table->locale].insert(key);
	const std::vector<GameAchievements *> all = Resources::LoadAll<GameAchievements>("Achievements");
	ASSERT_EQ(all.size(), 30u);
	for (const GameAchievements *a : all)
	{
		SCOPED_TRACE(a->achievementId);
		EXPECT_FALSE(a->achievementName.empty());
		EXPECT_FALSE(a->achievementDescrip.empty());
		EXPECT_TRUE(ContentArt::Resolves(a->icon)) << a->icon;
		EXPECT_TRUE(a->icon.starts_with("Sprites/Icons/Achievements/")) << a->icon;
		for (const char *locale : {"en", "ja", "es"})
			for (const std::string &key : {a->nameKey, a->descripKey, std::string("L_Ach_Banner_Head")})
				EXPECT_TRUE(texts[locale].count(key)) << locale << ": " << key;
	}
}
