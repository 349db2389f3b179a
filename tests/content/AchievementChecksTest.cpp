/*
 * Checks the rules that achievement files must meet and what happens at start to one that breaks
 * them. Every test writes a sound set of files into a temporary resource root, usually adds or
 * removes a file, and then reads the reported problems. Most tests call AchievementChecks directly
 * through Problems, while the last goes through ContentValidator and then loads the achievements
 * that remain. The temporary root has to be alive while the checks run, since they read the
 * resources from it.
 */
#include "content/AchievementChecks.h"
#include "content/ContentValidator.h"
#include "content/GameAchievements.h"
#include "engine/Resources.h"
#include "support/TempResourceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Rivo;
using Engine::Resources;

namespace
{

// The id and rarity are put between quotes, but entries goes in as it is and must already be a
// JSON array.
std::string Achievement(const std::string &id, const std::string &rarity, const std::string &entries)
{
	return R"({"type": "GameAchievements", "achievementId": ")" + id + R"(", "rarity": ")" + rarity +
	       R"(", "achievements": )" + entries + "}";
}

// A sound folder set: the compendium achievement, a frame to reward, one of each character.
void WriteAchievements(Testing::TempResourceRoot &root)
{
	// The frame has to exist because ACC_05 gives it as a reward; without the file the sound set
	// would itself report a problem.
	root.Write("Frames/Accursed/Ember Accursed.svg", R"(<svg width="160" height="160"/>)");
	root.Write("Achievements/General/GEN_14.json",
	           Achievement("GEN_14", "epic", R"([{"achievementType": "completeBattleLog"}])"));
	// defenseGained is accepted only as the first entry and only in the general folder, so this
	// file shows the allowed form that two of the fault cases depart from.
	root.Write("Achievements/General/GEN_10.json",
	           Achievement("GEN_10", "common", R"([{"achievementType": "defenseGained", "value": 40}])"));
	root.Write("Achievements/Accursed/ACC_05.json",
	           Achievement("ACC_05", "accursed",
	                       R"([{"achievementType": "level", "value": 5,
	                            "achievementReward": ["Frames/Accursed/Ember Accursed"]}])"));
	// The rarity for this folder is spelled "hauntress" in the data, unlike the folder name. The
	// second entry shows a qualifier, "fight", on a kind that reads one.
	root.Write("Achievements/Huntress/HUN_02.json",
	           Achievement("HUN_02", "hauntress",
	                       R"([{"achievementType": "finishABattle"},
	                           {"achievementType": "spentBullets", "value": 0, "description": "fight"}])"));
}

std::vector<ContentProblem> Problems()
{
	std::vector<ContentProblem> problems;
	AchievementChecks::Check(problems);
	return problems;
}

} // namespace

TEST(AchievementChecks, SoundAchievementsPass)
{
	Testing::TempResourceRoot root;
	WriteAchievements(root);
	// Each unexpected problem is printed in full, which tells more than a failed comparison of
	// counts.
	for (const ContentProblem &p : Problems())
		ADD_FAILURE() << p.ToString();
}

// Each rule on its own fixture: the one problem names the file and the field, and an achievement
// that could never unlock, or would unlock on a misread entry, is left out.
TEST(AchievementChecks, EachFaultIsReportedOnceAtItsField)
{
	struct Case
	{
		const char *name;
		// The path has no extension; ".json" is added both when writing the file and when
		// comparing the reported name.
		const char *path;
		std::string json;
		// The field is a path into the JSON with indexes from 0, so a fault in the second entry
		// reads "achievements[1].description". A fault of the list as a whole is reported on
		// "achievements" alone, even when it holds two unusable entries.
		const char *field;
		// A wrong rarity is reported but the achievement stays, since its entries can still be
		// evaluated. The other faults concern the entries or their rewards and cause it to be left
		// out.
		bool leaveOut;
	};
	const Case cases[] = {
	    {"a qualifier its kind does not read", "Achievements/Accursed/ACC_04",
	     Achievement("ACC_04", "accursed",
	                 R"([{"achievementType": "finishABattle"}, {"achievementType": "health", "value": 5,
	                      "description": "below"}])"),
	     "achievements[1].description", true},
	    {"a qualifier missing", "Achievements/Huntress/HUN_04",
	     Achievement("HUN_04", "hauntress", R"([{"achievementType": "cardsPlayed", "value": 8}])"),
	     "achievements[0].description", true},
	    {"no kind the game evaluates", "Achievements/General/GEN_20",
	     Achievement("GEN_20", "common", R"([{"achievementType": "dmgReceived"}, {"achievementType": "gold"}])"),
	     "achievements", true},
	    {"defenseGained not first", "Achievements/General/GEN_21",
	     Achievement("GEN_21", "common",
	                 R"([{"achievementType": "finishABattle"}, {"achievementType": "defenseGained", "value": 9}])"),
	     "achievements[1].achievementType", true},
	    {"defenseGained outside the general folder", "Achievements/Accursed/ACC_09",
	     Achievement("ACC_09", "accursed", R"([{"achievementType": "defenseGained", "value": 9}])"),
	     "achievements[0].achievementType", true},
	    {"a reward that is no frame", "Achievements/General/GEN_22",
	     Achievement("GEN_22", "common",
	                 R"([{"achievementType": "winAGame", "achievementReward": ["Frames/Accursed/Gold Accursed"]}])"),
	     "achievements[0].achievementReward[0]", true},
	    {"a reward picture outside the frames", "Achievements/General/GEN_23",
	     Achievement("GEN_23", "common",
	                 R"([{"achievementType": "winAGame", "achievementReward": ["Icons/Accursed/Ember Accursed"]}])"),
	     "achievements[0].achievementReward[0]", true},
	    {"a character rarity in the general folder", "Achievements/General/GEN_24",
	     Achievement("GEN_24", "accursed", R"([{"achievementType": "winAGame"}])"), "rarity", false},
	    {"the other character's rarity", "Achievements/Huntress/HUN_09",
	     Achievement("HUN_09", "accursed", R"([{"achievementType": "winAGame"}])"), "rarity", false},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		Testing::TempResourceRoot root;
		// The sound set reports nothing by itself, so the single problem can only come from the
		// file added next.
		WriteAchievements(root);
		root.Write(std::string(c.path) + ".json", c.json);
		const std::vector<ContentProblem> problems = Problems();
		// Exactly one problem is required before index 0 is read. The message guards against an
		// empty list, because it is built only on failure and the count may then be 0.
		ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.front().ToString());
		EXPECT_EQ(problems[0].file, std::string(c.path) + ".json");
		EXPECT_EQ(problems[0].field, c.field);
		EXPECT_EQ(problems[0].leaveOut, c.leaveOut);
	}
}

TEST(AchievementChecks, TheGeneralFolderHoldsExactlyOneCompendiumAchievement)
{
	{
		Testing::TempResourceRoot root;
		WriteAchievements(root);
		// Two such achievements are each valid alone, so the problem is placed on the folder and
		// not on either file.
		root.Write("Achievements/General/GEN_15.json",
		           Achievement("GEN_15", "epic", R"([{"achievementType": "completeBattleLog"}])"));
		const std::vector<ContentProblem> problems = Problems();
		ASSERT_EQ(problems.size(), 1u);
		EXPECT_EQ(problems[0].file, "Achievements/General");
	}
	{
		Testing::TempResourceRoot root;
		WriteAchievements(root);
		// Moving the compendium achievement to a character folder breaks two rules at once: the
		// file is in the wrong place and the general folder has none left.
		std::filesystem::remove(root.Path() / "Achievements/General/GEN_14.json");
		root.Write("Achievements/Accursed/ACC_10.json",
		           Achievement("ACC_10", "accursed", R"([{"achievementType": "completeBattleLog"}])"));
		std::vector<std::string> files;
		for (const ContentProblem &p : Problems())
			files.push_back(p.file);
		// The comparison includes the order, with the misplaced file ahead of the folder.
		EXPECT_EQ(files, (std::vector<std::string>{"Achievements/Accursed/ACC_10.json", "Achievements/General"}));
	}
}

// At start the faulty achievement is reported once and never loaded, so no battle holds it
// pending; the sound ones stay, and duplicate ids are reported by the validator.
TEST(AchievementChecks, AFaultyAchievementIsLeftOutAtStart)
{
	Testing::TempResourceRoot root;
	WriteAchievements(root);
	root.Write("Achievements/Accursed/ACC_04.json",
	           Achievement("ACC_04", "accursed", R"([{"achievementType": "health", "value": 5, "description": "x"}])"));
	// The file is named HUN_03 but holds the id ACC_05, which makes a duplicate across two
	// folders.
	root.Write("Achievements/Huntress/HUN_03.json",
	           Achievement("ACC_05", "hauntress", R"([{"achievementType": "poison", "value": 40}])"));
	// Validate only collects the problems, so the duplicate can be looked up by its id in the
	// reason. CheckAtStart comes afterwards and must run before the load below, as it is what
	// keeps ACC_04 out.
	const std::vector<ContentProblem> all = ContentValidator::Validate();
	const auto duplicate = std::find_if(all.begin(), all.end(), [](const ContentProblem &p)
	                                    { return p.reason.find("ACC_05") != std::string::npos; });
	EXPECT_NE(duplicate, all.end());
	ContentValidator::CheckAtStart();
	std::vector<std::string> accursed;
	for (const GameAchievements *a : Resources::LoadAll<GameAchievements>("Achievements/Accursed"))
		accursed.push_back(a->achievementId);
	// ACC_04 is gone because of its qualifier, while ACC_05 stays although another file repeats
	// its id.
	EXPECT_EQ(accursed, std::vector<std::string>{"ACC_05"});
}
