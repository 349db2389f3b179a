// The title: its rules over values, and the title scene driven through its manager.
#include "support/SaveFiles.h"
#include "support/TempResourceRoot.h"
#include "support/UiTaps.h"

#include "audio/AudioManager.h"
#include "content/CardBase.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/CanvasGroup.h"
#include "engine/Dropdown.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/InputField.h"
#include "engine/Json.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "run/JsonFileReader.h"
#include "run/SessionManager.h"
#include "scenes/MainScene.h"
#include "shell/LoadingManager.h"
#include "shell/MainManager.h"
#include "shell/SettingsManager.h"
#include "shell/TitleRules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;

namespace
{

// The starting health of 80 is the base of the attribute texts expected below.
constexpr const char *TUNING = R"({"type": "FastLookUp", "startingPlayerHealth": 80, "experiencePerLevel": 500,
                                   "maxExperience": 50000})";

// A quiet log still records its entries: several tests count or search them through app.Log().
Engine::HeadlessApp::Options Quiet()
{
	Engine::HeadlessApp::Options options;
	options.quietLog = true;
	return options;
}

// The title scene over content written by the test, on a data folder holding the given save.
class Title
{
public:
	// Everything is written before Boot, so the title finds it when its scene loads. With
	// firstLaunch the save is left out altogether, which is not the same as an empty GameData
	// save.
	explicit Title(const GameData &save = GameData(), bool firstLaunch = false)
	{
		root.Write("FastLookUp.json", TUNING);
		// Each locale gets a single entry whose text is its own code. The order in Locales.json
		// matters more: the tests name a language by its index there, 0 for en, 1 for ja and 2 for
		// es.
		for (const char *code : {"en", "ja", "es"})
			root.Write(std::string("Localization/vandraLocalization/") + code + "/title.json",
			           std::string(R"({"type": "StringTable", "table": "vandraLocalization", "locale": ")") + code +
			               R"(", "entries": {"L_Ui_NewGame": ")" + code + R"("}})");
		root.Write("Localization/Locales.json",
		           R"({"type": "LocaleList", "locales": [{"code": "en"}, {"code": "ja"}, {"code": "es"}]})");
		// The selected locale outlives a scene, so a language chosen by an earlier test has to be
		// dropped here.
		Engine::Localization::Reset();
		if (!firstLaunch)
			Testing::WriteSave(save);
	}

	// Kept apart from the constructor so that a test can add content, preferences or session flags
	// that the title must see while it starts. Two frames pass before the manager is looked up.
	MainManager &Boot()
	{
		MainScene::Register();
		app.Boot(MainScene::NAME);
		app.Step(2);
		MainManager *title = Engine::GameObject::FindFirst<MainManager>();
		EXPECT_NE(title, nullptr);
		return *title;
	}

	// Members are built in this order and destroyed in reverse, so the app exists before the
	// resource root and is still there when the root goes away.
	Engine::HeadlessApp app{Quiet()};
	Testing::TempResourceRoot root;
};

std::vector<std::string> OptionTexts(const Engine::Dropdown &dropdown)
{
	std::vector<std::string> texts;
	for (const auto &option : dropdown.options())
		texts.push_back(option.text);
	return texts;
}

// The character counts from 1, while its experience is a position in the "first/second" text:
// character 2 owns the 1200 here.
GameData SavedRun(int character)
{
	GameData record;
	record.gameSaved = true;
	record.selectedCharacter = character;
	record.currentAct = 2;
	record.actName = "100/1200"; // experience of both characters
	record.collectedSouls = 50;
	record.upgradePossibility = 2;
	record.currentLevel = 3;
	return record;
}

} // namespace

TEST(TitleRules, CorruptionOptionsHaveTwoDigitsAtLeast)
{
	const std::pair<int, const char *> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {20, "20"}};
	for (const auto &[level, text] : cases)
		EXPECT_EQ(TitleRules::CorruptionOptionText(level), text) << level;
}

// The button value is a signed step added to the level, and the result is held between 0 and the
// highest open level. From 5 a step of 1 with highest 5 stays at 5, and even a step of 7 gives 0
// when only level 0 is open.
TEST(TitleRules, ChangeLevelStaysInsideTheOpenLevels)
{
	struct Case
	{
		int level, button, highest, expected;
	};
	const Case cases[] = {{0, -1, 5, 0}, {3, -1, 5, 2}, {5, 1, 5, 5}, {3, 1, 5, 4}, {0, 7, 0, 0}};
	for (const Case &c : cases)
		EXPECT_EQ(TitleRules::ChangeLevel(c.level, c.button, c.highest), c.expected)
		    << c.level << " " << c.button << " " << c.highest;
}

// Each case gives the corruption rows, the health bonus and the chosen level, over a base health
// of 80. The health text reads current/maximum.
TEST(TitleRules, StartingAttributesByCorruptionEntry)
{
	struct Case
	{
		const char *name;
		// A row holds the level it starts at, the gold loss, the loss of maximum health and the
		// loss of current health. The row {2, 0, 10, 20} shows the last two apart: 80 - 20 over 80
		// - 10 gives "60/70".
		std::vector<CorruptionEffect> entries;
		int bonus, level;
		const char *gold, *health;
	};
	const Case cases[] = {
	    {"no entry", {}, 5, 3, "100", "80/80"},
	    {"fraction of the health", {{0, 0, 0.1f, 0.1f}}, 0, 0, "100", "72/72"},
	    {"absolute health", {{0, 0, 10, 10}}, 0, 0, "100", "70/70"},
	    {"gold fraction", {{0, 0.25f, 0, 0}}, 0, 0, "75", "80/80"},
	    {"gold percent", {{0, 25, 0, 0}}, 0, 0, "75", "80/80"},
	    {"one means everything", {{0, 1, 0, 1}}, 0, 0, "0", "0/80"},
	    {"entry above the level", {{4, 25, 10, 10}}, 0, 3, "100", "80/80"},
	    {"a later entry overwrites", {{0, 25, 0, 0}, {2, 0, 10, 20}}, 0, 3, "75", "60/70"},
	    {"the bonus only inside an entry", {{0, 0, 0, 0}}, 5, 0, "100", "85/85"},
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		const TitleRules::StartingAttributes shown = TitleRules::StartingAttributesAt(80, c.bonus, c.entries, c.level);
		EXPECT_EQ(shown.gold, c.gold);
		EXPECT_EQ(shown.health, c.health);
	}
}

// The owned tier is an index into the holder's tiers, and the bonus is the effect value of the
// card listed there. The third tier lists no card, to cover a tier that exists but gives nothing.
TEST(TitleRules, HealthBonusOfTheOwnedTier)
{
	Engine::HeadlessApp app(Quiet());
	Testing::TempResourceRoot root;
	root.Write("EffectCards/Improvements/Hp5.json", R"({"type": "CardBase", "cardName": "Hp5", "effects": [{"value": 5}]})");
	root.Write("EffectCards/Improvements/Hp10.json", R"({"type": "CardBase", "cardName": "Hp10", "effects": [{"value": 10}]})");
	root.Write("Improvements/+ 5hp.json",
	           R"({"type": "ImprovementHolder", "name": "+ 5hp", "tiers": [
	               {"improvements": ["EffectCards/Improvements/Hp5"]}, {"improvements": ["EffectCards/Improvements/Hp10"]},
	               {"improvements": []}]})");
	const ImprovementHolder *stored = Engine::Resources::Load<ImprovementHolder>("Improvements/+ 5hp");
	ASSERT_NE(stored, nullptr);
	// The loaded holder is const and shared through the resources, so the tier and the name are
	// changed on a clone.
	std::vector<std::shared_ptr<ImprovementHolder>> items = {Engine::Resources::Clone(*stored)};
	// Tier -1 means nothing owned, 0 and 1 give 5 and 10, 2 has an empty list and 3 lies past the
	// last tier. The last two must give 0 and not read out of bounds.
	const std::pair<int, int> tiers[] = {{-1, 0}, {0, 5}, {1, 10}, {2, 0}, {3, 0}};
	for (const auto &[tier, bonus] : tiers)
	{
		items[0]->actualTier = tier;
		EXPECT_EQ(TitleRules::HealthBonus(items), bonus) << tier;
	}
	// The holder is recognised by its name: tier 1 gave 10 a moment ago and gives 0 once the name
	// is another.
	items[0]->name = "+5% souls";
	items[0]->actualTier = 1;
	EXPECT_EQ(TitleRules::HealthBonus(items), 0);
}

TEST(TitleRules, UnlockWindowIncludesBothEnds)
{
	EXPECT_TRUE(TitleRules::InUnlockWindow(1001, 1001, 2100));
	EXPECT_TRUE(TitleRules::InUnlockWindow(2100, 1001, 2100));
	EXPECT_FALSE(TitleRules::InUnlockWindow(1000, 1001, 2100));
	EXPECT_FALSE(TitleRules::InUnlockWindow(2101, 1001, 2100));
	// Zero is refused even when the window starts at 0, so the lower bound is not the only
	// condition.
	EXPECT_FALSE(TitleRules::InUnlockWindow(0, 0, 2100));
}

TEST(MainManager, CorruptionDropdownOffersEveryOpenLevel)
{
	// Twelve open levels cover the usual list, and zero covers the shortest one, which still
	// offers "00".
	for (const auto &[level, last] : {std::pair{12, "12"}, std::pair{0, "00"}})
	{
		GameData save;
		save.currentLevel = level;
		Title scene(save);
		MainManager &title = scene.Boot();
		const Engine::Dropdown &dropdown = *title.corruptionLevel.Get();
		const std::vector<std::string> texts = OptionTexts(dropdown);
		// Level 0 is an option too, so level 12 gives 13 entries, "00" to "12", and the highest
		// one is selected at the start.
		ASSERT_EQ(texts.size(), static_cast<std::size_t>(level + 1));
		EXPECT_EQ(texts.front(), "00");
		EXPECT_EQ(texts.back(), last);
		EXPECT_EQ(dropdown.value(), level);
		EXPECT_EQ(title.level->text(), "Level " + std::to_string(level));

		// A pick sets the level, its label and both characters' attributes (levels 6 and up lose
		// gold on the title's corruption rows).
		if (level == 12)
		{
			Engine::Dropdown &picker = *title.corruptionLevel.Get();
			picker.Set(6);
			EXPECT_EQ(title.levelSelect, 6);
			EXPECT_EQ(title.level->text(), "Level 6");
			// Level 6 turns the base 100 gold into 85 and the 80 health into 75. One label is read
			// from each character to show that both are refreshed.
			EXPECT_EQ(title.initialAttributes[1].goldText->text(), "85");
			EXPECT_EQ(title.initialAttributes[0].healthText->text(), "75/75");
			// Erasing the data rebuilds the list (back to level 0) without a second listener: one
			// more pick runs the handler once.
			title.CleanSaveData();
			EXPECT_EQ(OptionTexts(picker), (std::vector<std::string>{"00"}));
			// The list is down to "00", so there is nothing else to pick. The dropdown's options
			// and corruptionOptions run in parallel and both need the new entry before index 1 is
			// chosen.
			picker.AddOptions(std::vector<std::string>{"01"});
			title.corruptionOptions.push_back(1);
			picker.Set(1);
			// The count covers the whole life of the scene, so a handler subscribed twice would
			// push it past three.
			EXPECT_EQ(scene.app.Log().CountContaining("IN set corruption Pop up , total"), 3u);
		}
	}
}

// The default save has only level 0 open, so a step either way leaves the selection where it is.
TEST(MainManager, ChangeLevelAndTheLockedDifficulties)
{
	Title scene;
	MainManager &title = scene.Boot();
	EXPECT_EQ(title.levelSelect, 0);
	title.ChangeLevel(-1);
	title.ChangeLevel(1);
	EXPECT_EQ(title.levelSelect, 0);
	EXPECT_EQ(title.level->text(), "Level 0");
	title.ActivateDifficulty(false);
	EXPECT_EQ(title.levelDescrption->text(), MainManager::DIFFICULTY_LOCKED);
	EXPECT_TRUE(SessionManager::singleton().activateDifficulty);
}

// The saved run belongs to character 2 while the session starts on character 1, so the credit must
// follow the save and not the current selection. The 300 souls move the second experience from
// 1200 to 1500, and only content of that character needing an amount in that stretch may unlock.
TEST(MainManager, ANewGameOverASavedHuntressRunCreditsTheHuntressAfterAFreshLaunch)
{
	Title scene(SavedRun(2));
	// Bow at 1300 and Volley at 1400 lie between 1200 and 1500. Late at 1600 is still out of
	// reach, and Mask and Rend have fitting amounts but belong to the other character, by rarity
	// and by deck folder.
	scene.root.Write("Relics/Bow.json", R"({"type": "RelicHolder", "name": "Bow", "rarity": "hauntress", "experienceNeeded": 1300})");
	scene.root.Write("Relics/Mask.json", R"({"type": "RelicHolder", "name": "Mask", "rarity": "accursed", "experienceNeeded": 1300})");
	scene.root.Write("Relics/Late.json", R"({"type": "RelicHolder", "name": "Late", "rarity": "hauntress", "experienceNeeded": 1600})");
	scene.root.Write("Cards/Player Cards/2nd Deck/Volley.json", R"({"type": "CardBase", "cardName": "Volley", "experienceNeeded": 1400})");
	scene.root.Write("Cards/Player Cards/1st Deck/Rend.json", R"({"type": "CardBase", "cardName": "Rend", "experienceNeeded": 1400})");
	MainManager &title = scene.Boot();
	SessionManager &run = SessionManager::singleton();
	ASSERT_TRUE(run.gameSaved);
	EXPECT_EQ(run.selectedCharacter, 1); // nothing chose a character since the launch

	title.NewGameOptions();
	EXPECT_TRUE(title.newGamePanel->activeSelf());
	EXPECT_EQ(title.predictedSoul, 0); // the saved run has nothing to count
	title.predictedSoul = 300; // as if it had
	// SetNewGameCreated comes before newGame, which does the crediting and must leave both the
	// flag and predictedSoul cleared, so the same souls are not credited again.
	title.SetNewGameCreated();
	title.newGame();

	EXPECT_EQ(run.experience, (std::vector<int>{100, 1500}));
	// The same 300 is added to the souls as well: 50 + 300.
	EXPECT_EQ(run.collectedSouls, 350);
	EXPECT_EQ(title.predictedSoul, 0);
	EXPECT_FALSE(title.newGameCreated);
	EXPECT_EQ(title.path, "Cards/Player Cards/2nd Deck");
	ASSERT_EQ(run.unlockedRelics.size(), 1u);
	EXPECT_EQ(run.unlockedRelics[0]->name, "Bow");
	ASSERT_EQ(run.unlockedCards.size(), 1u);
	EXPECT_EQ(run.unlockedCards[0]->cardName, "Volley");
	EXPECT_TRUE(title.unlockPanel->activeSelf());
	EXPECT_FALSE(title.previousButton->activeSelf());
	EXPECT_TRUE(title.nameCreation->activeSelf());
	EXPECT_FALSE(title.mainScreen->activeSelf());

	// The run is dropped in the file with the credited souls and experience.
	GameData written;
	// The file is read back instead of the session, which shows that the credit was written out
	// and not just kept in memory.
	ASSERT_TRUE(Engine::Json::Read(Engine::Files::ReadAllText(JsonFileReader::SAVE_PATH).value_or(""), written));
	EXPECT_FALSE(written.gameSaved);
	EXPECT_EQ(written.collectedSouls, 350);
	EXPECT_EQ(written.actName, "100/1500");
}

// With no run to give up there is nothing to confirm or credit, so the question panel and the
// unlock panel are both skipped. The deck path is that of the default character 1.
TEST(MainManager, ANewGameWithoutASavedRunGoesStraightToTheName)
{
	Title scene;
	MainManager &title = scene.Boot();
	title.NewGameOptions();
	EXPECT_FALSE(title.newGamePanel->activeSelf());
	EXPECT_TRUE(title.nameCreation->activeSelf());
	EXPECT_FALSE(title.unlockPanel->activeSelf());
	EXPECT_EQ(title.path, "Cards/Player Cards/1st Deck");
}

// A good name goes in first, so a refusal shows as "Aki" staying in both the stored name and the
// text field. The empty name takes the same way out as the single letter.
TEST(MainManager, NamesShorterThanTwoCharactersAreRefused)
{
	Title scene;
	MainManager &title = scene.Boot();
	title.SetCharacterName("Aki");
	title.SetCharacterName("B");
	EXPECT_EQ(title.currentName, "Aki");
	EXPECT_EQ(title.textField->text(), "Aki");
	title.SetCharacterName("");
	EXPECT_EQ(title.currentName, "Aki");
}

TEST(MainManager, ChoosingTheSameCharacterTwiceSoundsOnce)
{
	Title scene;
	MainManager &title = scene.Boot();
	SessionManager &run = SessionManager::singleton();
	title.LoadCharacter(2);
	title.LoadCharacter(2);
	title.LoadCharacter(1);
	EXPECT_EQ(run.selectedCharacter, 1);
	// lastChar keeps the last choice as text and moves along with the session's selection.
	EXPECT_EQ(title.lastChar, "1");
}

// The preference holds a locale index as text. "7" is past the three locales and "es" is not a
// number: both leave English selected with one warning, and the stored text is not overwritten.
TEST(MainManager, AStoredLanguageIsRestoredAndABadOneIsKeptAside)
{
	struct Case
	{
		const char *stored;
		const char *language;
		std::size_t warnings;
	};
	const Case cases[] = {{"2", "es", 0}, {"1", "ja", 0}, {"7", "en", 1}, {"es", "en", 1}};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.stored);
		Title scene;
		// Set before Boot, because the title reads the preference while it starts.
		Engine::PlayerPrefs::SetString("lang", c.stored);
		MainManager &title = scene.Boot();
		// The locale change runs over some frames, so its result and the cleared active flag are
		// checked after a short wait.
		scene.app.RunFor(0.2f);
		EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), c.language);
		EXPECT_EQ(Engine::PlayerPrefs::GetString("lang"), c.stored);
		EXPECT_EQ(scene.app.Log().Count(Engine::LogLevel::Warning), c.warnings);
		EXPECT_TRUE(title.logo->activeSelf());
		EXPECT_FALSE(title.active);
		// The settings show the restored language's toggle on, and only that one.
		title.OpenSettings();
		const std::vector<Engine::Ref<Engine::Toggle>> &toggles = title.settingsManager->languageToggle;
		ASSERT_EQ(toggles.size(), 3u);
		// Toggle i stands for locale i, so the two lists must keep the same order.
		for (std::size_t i = 0; i < toggles.size(); ++i)
			EXPECT_EQ(toggles[i]->isOn(), Engine::Localization::Locales()[i].code == c.language) << i;
	}
}

// The first call sets active and holds it until its change is done. The second call arrives in
// that time and is dropped, not queued, so index 2 is both the selected and the stored language.
TEST(MainManager, ALanguageChangeRunningDropsTheNextAndStoresItsChoice)
{
	Title scene;
	MainManager &title = scene.Boot();
	title.SetLocale(2);
	title.SetLocale(1);
	EXPECT_TRUE(title.active);
	scene.app.RunFor(0.1f);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "es");
	EXPECT_EQ(Engine::PlayerPrefs::GetString("lang"), "2");
	EXPECT_FALSE(title.active);
}

// The stored "2" would give Spanish on a normal launch. With backFromGame set before Boot the
// preference is not applied, and the language already selected, English, stays.
TEST(MainManager, BackFromARunKeepsTheLanguageAndSkipsTheLogo)
{
	Title scene;
	Engine::PlayerPrefs::SetString("lang", "2");
	SessionManager::singleton().backFromGame = true;
	MainManager &title = scene.Boot();
	scene.app.RunFor(0.2f);
	EXPECT_EQ(Engine::Localization::SelectedLocaleCode(), "en");
	EXPECT_FALSE(title.logo->activeSelf());
}

// Filling the sliders must not run their change handlers into the profile. A volume of 0 is used
// because it is a real setting that must not be taken for a missing one.
TEST(MainManager, StoredSoundSettingsShowWithoutWritingBack)
{
	Title scene;
	GameSessionInfo profile;
	profile.masterSound = 0.25f;
	profile.musicVolume = 0;
	profile.mute = true;
	GameSessionInfo::SaveData(profile);
	MainManager &title = scene.Boot();
	EXPECT_FLOAT_EQ(title.masterSound->value(), 0.25f);
	EXPECT_FLOAT_EQ(title.musicVolume->value(), 0);
	EXPECT_TRUE(title.toggleMute->isOn());
	const SessionManager &run = SessionManager::singleton();
	EXPECT_FLOAT_EQ(run.masterSound, 0.25f);
	EXPECT_FLOAT_EQ(run.musicVolume, 0);
	// The audio has them once, muted.
	EXPECT_FLOAT_EQ(AudioManager::AM().MasterVolumeValue, 0.25f);
	// Muting is a state of its own: the master volume keeps its 0.25 beneath it.
	EXPECT_TRUE(AudioManager::AM().muteIsEnabled);
	const GameSessionInfo stored = GameSessionInfo::LoadData();
	EXPECT_FLOAT_EQ(stored.masterSound, 0.25f);
	EXPECT_FLOAT_EQ(stored.musicVolume, 0);
}

// Without a save the session asks for the tutorial, and CheckForTutorial then starts the loading
// screen. A stub scene stands under the battle scene's name, and a single tip makes the shown text
// predictable.
TEST(MainManager, TheFirstLaunchGoesThroughTheLoadingScreenIntoTheBattleScene)
{
	Title scene(GameData(), true);
	scene.root.Write("Tips/Tip 01.json", R"({"type": "GameTips", "title": "Block", "description": "Block wears off."})");
	Engine::SceneManager::RegisterScene("Forest Scene 1", [] { Engine::GameObject::Create("Battle"); });
	MainManager &title = scene.Boot();
	ASSERT_TRUE(SessionManager::singleton().loadTutorial);
	title.CheckForTutorial();
	EXPECT_TRUE(title.loadingScreen->activeSelf());
	EXPECT_EQ(title.tip->text(), "Block wears off.");
	EXPECT_EQ(SessionManager::singleton().actName, "Tutorial");

	// 3 s, then the battle scene is added and the title goes.
	scene.app.RunFor(LoadingManager::WAIT_SECONDS - 0.1f);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Forest Scene 1"));
	ASSERT_TRUE(scene.app.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Forest Scene 1"); }, 0.3f));
	ASSERT_TRUE(scene.app.RunUntil([] { return !Engine::SceneManager::IsSceneLoaded("Main"); }, 0.2f));
	EXPECT_TRUE(scene.app.Log().Contains("BLOA ACTS"));
}

// Half a second in, the overlay's alpha should be near one half, which fits an even fade of about
// a second. The Acts scene may load only once the fade is over, so it is absent here and due
// within another 0.6 s.
TEST(MainManager, TheFadeIntoTheActsLastsAboutASecond)
{
	Title scene;
	Engine::SceneManager::RegisterScene("Acts", [] { Engine::GameObject::Create("Act Screen"); });
	MainManager &title = scene.Boot();
	title.levelSelect = 0;
	title.currentName = "Aki";
	title.LoadGameMap();
	EXPECT_EQ(SessionManager::singleton().currentPlayerName, "Aki");
	ASSERT_NE(title.transition.Get(), nullptr);
	scene.app.RunFor(0.5f);
	const float half = title.transition->GetComponent<Engine::CanvasGroup>()->alpha;
	EXPECT_GT(half, 0.45f);
	EXPECT_LT(half, 0.6f);
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Acts"));
	ASSERT_TRUE(scene.app.RunUntil([] { return Engine::SceneManager::IsSceneLoaded("Acts"); }, 0.6f));
	// The Acts scene takes the title's place at once, with no wait for the title to unload.
	EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Main"));
}

// The saved run makes the continue button visible first, so its hiding is a real change. The
// session and the widgets are both checked, because erasing has to update the running title as
// well as the data.
TEST(MainManager, ErasingTheDataDropsTheRunAndTheProgress)
{
	Title scene(SavedRun(1));
	MainManager &title = scene.Boot();
	SessionManager &run = SessionManager::singleton();
	EXPECT_TRUE(title.mobileContinueButton->activeSelf());
	title.CleanSaveData();
	EXPECT_FALSE(run.gameSaved);
	EXPECT_EQ(run.experience, (std::vector<int>{0, 0}));
	EXPECT_EQ(run.unlocksAchieved, 0);
	EXPECT_FALSE(title.mobileContinueButton->activeSelf());
	// The rebuilt list follows the session's difficulty level, again with one entry more than the
	// level for "00".
	EXPECT_EQ(OptionTexts(*title.corruptionLevel.Get()).size(), static_cast<std::size_t>(run.difficultyLevel + 1));
}
