#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/Resources.h"
#include "engine/StringTable.h"
#include "shell/LocalizationUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The keys the game's code looks up by a fixed name.
const char *const FIXED_KEYS[] = {
    "L_TheAccursed", "L_TheHuntress", "CreatedCopycat", "EndlessMode", "Level", "TurnMissed", "DrawPile", "DiscardPile",
    "VanishPile", "RelicUsed", "Active", "Exit", "RelicNeeded", "Upgradecard", "SelectCard", "SkinName_01", "SkinName_03",
    "ErrorUpgrades1", "ErrorUpgrades2", "ErrorUpgrades3", "Common", "Elite", "Boss", "Attack", "Skill", "Status", "All"};

// Every language's keys and, per key, how many files of that language define it. An empty text
// counts: it shows nothing on purpose, where a missing one would show its key.
std::map<std::string, std::map<std::string, int>> TablesByLanguage()
{
	std::map<std::string, std::map<std::string, int>> keys;
	for (const Engine::StringTable *table : Engine::Resources::LoadAll<Engine::StringTable>("Localization"))
		if (table->table == Rivo::LocalizationUtility::TABLE)
			for (const auto &[key, text] : table->entries)
				++keys[table->locale][key];
	return keys;
}

// The "L_..." keys written in the game's sources, whole ("L_Ui_Close") or, marked by a trailing
// "+", as the start of a key the code completes ("L_Ui_CorruptionLevel_" + level).
std::set<std::string> KeysInSources()
{
	std::set<std::string> keys;
	const std::regex literal("\"(L_[A-Za-z0-9_]+)\"(\\)?\\s*\\+)?");
	for (const char *folder : {"app", "audio", "battle", "combat", "content", "run", "scenes", "shell"})
		for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
		{
			const std::string extension = entry.path().extension().string();
			if (extension != ".cpp" && extension != ".h")
				continue;
			std::ifstream in(entry.path());
			std::stringstream text;
			text << in.rdbuf();
			const std::string source = text.str();
			for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
				keys.insert((*it)[1].str() + ((*it)[2].matched ? "+" : ""));
		}
	return keys;
}

class TextTables : public testing::Test
{
protected:
	TextTables()
	{
		Engine::HeadlessApp::Options options;
		options.quietLog = true;
		app = std::make_unique<Engine::HeadlessApp>(options);
		Engine::Localization::Reset();
	}
	~TextTables() override { Engine::Localization::Reset(); }

	std::unique_ptr<Engine::HeadlessApp> app;
};

} // namespace

// Index 1 is the third language so the title's 0 ("en") and 2 ("es") and a stored "lang" keep
// their meaning.
TEST_F(TextTables, TheLanguagesAreEnglishJapaneseSpanishInThatOrder)
{
	std::vector<std::string> codes;
	for (const Engine::Locale &locale : Engine::Localization::Locales())
		codes.push_back(locale.code);
	EXPECT_EQ(codes, (std::vector<std::string>{"en", "ja", "es"}));
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "en");
}

// Each language is a full table: the same keys as English, each defined once (two files with one
// key would show whichever loads first), and every key the code names, so no text shows its key.
TEST_F(TextTables, EveryLanguageHasEveryKeyOnceAndEveryKeyTheCodeNames)
{
	const auto tables = TablesByLanguage();
	ASSERT_EQ(tables.size(), 3u);
	const std::map<std::string, int> &english = tables.at("en");
	ASSERT_GT(english.size(), 1000u);
	for (const auto &[language, keys] : tables)
	{
		SCOPED_TRACE(language);
		for (const auto &[key, files] : keys)
		{
			EXPECT_EQ(files, 1) << key << " is defined in " << files << " files";
			EXPECT_TRUE(english.count(key)) << key << " has no English text";
		}
		for (const auto &[key, files] : english)
			EXPECT_TRUE(keys.count(key)) << key << " is missing";
	}

	std::set<std::string> used = KeysInSources();
	ASSERT_GT(used.size(), 40u);
	used.insert(std::begin(FIXED_KEYS), std::end(FIXED_KEYS));
	for (const auto &[language, keys] : tables)
		for (const std::string &key : used)
		{
			if (key.back() != '+')
			{
				EXPECT_TRUE(keys.count(key)) << language << ": " << key;
				continue;
			}
			const std::string start = key.substr(0, key.size() - 1);
			const auto next = keys.lower_bound(start);
			EXPECT_TRUE(next != keys.end() && next->first.starts_with(start)) << language << ": no key starts with " << start;
		}
}
