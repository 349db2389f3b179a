/*
 * Checks string lookup by table, key and selected language against small tables written to a
 * temporary resource root. The fixture writes the files, points Resources at them and then starts
 * an app, so a test begins with de, en and es known and the first one selected. Tests that write a
 * further file call Resources::Reset() before looking anything up, while tables added or removed
 * through Resources show up in the next app. Later tests cover the asynchronous start and a
 * component that follows language changes.
 */
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Localization.h"
#include "engine/LocalizedText.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/StringTable.h"
#include "engine/Time.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

using Strings = std::vector<std::string>;

// A resource root with two languages of one table (and a third language only in another table).
class LocalizationTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		root = Rivo::Testing::UniqueTempPath("rivo-l10n");
		std::filesystem::remove_all(root);
		Write("Localization/menus/en.json",
			R"({"type":"StringTable","table":"menus","locale":"en","entries":{"play":"Play","quit":"Quit"}})");
		Write("Localization/menus/es.json",
			R"({"type":"StringTable","table":"menus","locale":"es","entries":{"play":"Jugar"}})");
		Write("Localization/other/de.json",
			R"({"type":"StringTable","table":"other","locale":"de","entries":{"x":"X"}})");
		// Set before the app is built, so that it starts against the temporary tables and not the
		// project's own.
		Resources::SetRoot(root);
		app = std::make_unique<HeadlessApp>();
	}
	void TearDown() override
	{
		// The app goes first, while its root still exists; then the project's resources are put
		// back for later tests in the same process.
		app.reset();
		Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
		std::filesystem::remove_all(root);
	}
	void Write(const std::string &relative, const std::string &text)
	{
		// An ofstream does not create folders. The temporary stream closes at the end of its
		// statement, so the text is on disk when Write returns.
		std::filesystem::create_directories((root / relative).parent_path());
		std::ofstream(root / relative) << text;
	}

	std::filesystem::path root;
	std::unique_ptr<HeadlessApp> app;
};

TEST_F(LocalizationTest, LooksUpTheSelectedLanguageAndFallsBackToTheKey)
{
	const std::vector<Locale> &locales = Localization::Locales();
	// Languages are gathered across tables: de counts although just "other" has it.
	ASSERT_EQ(locales.size(), 3u);
	EXPECT_EQ(locales[0].code, "de"); // no locale list: byte order of the codes
	EXPECT_EQ(locales[1].code, "en");
	EXPECT_EQ(Localization::SelectedLocaleIndex(), 0);
	Localization::SelectLocale(1);
	EXPECT_EQ(Localization::GetString("menus", "play"), "Play");
	EXPECT_TRUE(Localization::SelectLocale("es"));
	EXPECT_EQ(Localization::GetString("menus", "play"), "Jugar");
	EXPECT_EQ(Localization::GetString("menus", "quit"), "quit");      // missing in this language
	EXPECT_EQ(Localization::GetString("nowhere", "title"), "title");  // missing table
	Localization::SelectLocale(7);                                    // ignored
	EXPECT_EQ(Localization::SelectedLocaleCode(), "es");
	EXPECT_FALSE(Localization::SelectLocale("fr"));
	// A missing entry, table, index or language is an ordinary outcome and logs no error.
	EXPECT_EQ(app->Log().Count(LogLevel::Error), 0u);
}

TEST_F(LocalizationTest, LocaleListAssetFixesTheOrder)
{
	Write("Localization/Locales.json",
		R"({"type":"LocaleList","locales":[{"code":"en","name":"English"},{"code":"es","name":"Español"}]})");
	Resources::Reset();
	const std::vector<Locale> &locales = Localization::Locales();
	// The list decides alone: de still has a table but is not listed, so two languages remain.
	ASSERT_EQ(locales.size(), 2u);
	EXPECT_EQ(locales[0].name, "English");
	EXPECT_EQ(locales[1].code, "es");
}

TEST_F(LocalizationTest, ATableSplitOverSeveralFilesReadsAsOne)
{
	// Both files define "play". Without the extension "en" sorts ahead of "en-more", so Play beats
	// Later; with it, '-' would sort before '.' and turn the order round.
	Write("Localization/menus/en-more.json",
		R"({"type":"StringTable","table":"menus","locale":"en","entries":{"options":"Options","play":"Later"}})");
	Resources::Reset();
	Localization::SelectLocale("en");
	EXPECT_EQ(Localization::GetString("menus", "options"), "Options");
	EXPECT_EQ(Localization::GetString("menus", "play"), "Play"); // the first file in path order wins
	EXPECT_EQ(Localization::GetString("menus", "quit"), "Quit");
	EXPECT_EQ(Localization::Locales().size(), 3u);
}

TEST_F(LocalizationTest, StartupCompletesInTheRoutinePhaseOfTheFirstFrame)
{
	Strings log;
	class Host : public Component
	{
	};
	Host &host = GameObject::Create("Host").AddComponent<Host>();
	AsyncOperation op = Localization::Initialize();
	// A second call hands back the operation already under way instead of starting another.
	EXPECT_EQ(Localization::Initialize(), op);
	op.OnCompleted([&] { log.push_back("callback at " + std::to_string(Time::frameCount())); });
	// Kept in a named variable because a lambda coroutine reaches its captures through the lambda
	// object, which must outlive the routine.
	auto waiter = [&]() -> Routine {
		co_await op;
		log.push_back("routine at " + std::to_string(Time::frameCount()));
	};
	host.StartRoutine(waiter());
	EXPECT_FALSE(Localization::isDone());
	app->Step();
	EXPECT_TRUE(Localization::isDone());
	// Both are served in the same frame, the callback ahead of the waiting routine.
	EXPECT_EQ(log, (Strings{"callback at 1", "routine at 1"}));
}

TEST_F(LocalizationTest, LocalizedTextRefreshesOnKeyAndLanguageChanges)
{
	Localization::SelectLocale("en");
	Strings shown;
	GameObject &label = GameObject::Create("Label");
	LocalizedText &text = label.AddComponent<LocalizedText>([&](LocalizedText &t) {
		t.table = "menus";
		t.key = "play";
		t.onChanged = [&](const std::string &value) { shown.push_back(value); };
	});
	EXPECT_EQ(text.Value(), "Play");
	Localization::SelectLocale("es");
	text.SetKey("quit");
	label.SetActive(false);
	Localization::SelectLocale("en"); // hidden: refreshed when shown again
	label.SetActive(true);
	// Play comes from the start, Jugar from the switch to es, quit is the key itself since es
	// lacks it, and Quit appears once the label is shown again in en.
	EXPECT_EQ(shown, (Strings{"Play", "Jugar", "quit", "Quit"}));
	// No Step follows before the language changes, so the label must stop reporting right away.
	Destroy(label);
	Localization::SelectLocale("es");
	EXPECT_EQ(shown.size(), 4u);
}

// Each app starts on the first language, and reads the tables again only when the resources'
// answers changed since they were read (a table added or removed without a reset of the resources).
TEST_F(LocalizationTest, ANewAppStartsOnTheFirstLanguageAndSeesTablesChangedSinceTheLastRead)
{
	// The reset comes first so that the old app is gone before the new one is built; a plain
	// assignment would construct the second while the first still lives.
	const auto nextApp = [&] {
		app.reset();
		app = std::make_unique<HeadlessApp>();
	};
	EXPECT_TRUE(Localization::SelectLocale("es"));
	EXPECT_EQ(Localization::GetString("menus", "play"), "Jugar");
	nextApp();
	EXPECT_EQ(Localization::SelectedLocaleCode(), "de");
	EXPECT_TRUE(Localization::SelectLocale("es"));
	EXPECT_EQ(Localization::GetString("menus", "play"), "Jugar");

	auto french = std::make_unique<StringTable>();
	french->table = "menus";
	french->locale = "fr";
	french->entries["play"] = "Jouer";
	Resources::Add("Localization/menus/fr", std::move(french));
	nextApp();
	EXPECT_EQ(Localization::Locales().size(), 4u);
	EXPECT_TRUE(Localization::SelectLocale("fr"));
	EXPECT_EQ(Localization::GetString("menus", "play"), "Jouer");

	Resources::Remove("Localization/menus/fr");
	nextApp();
	EXPECT_FALSE(Localization::SelectLocale("fr"));
	EXPECT_EQ(Localization::Locales().size(), 3u);
	EXPECT_EQ(Localization::GetString("menus", "play"), "play"); // "de" selected: no such entry
}

} // namespace
