/*
 * Drives the title screen: Start sets up the mobile layout and restores language, difficulty and
 * sound, and the button handlers lead on to a saved run, a new one, the tutorial or another scene.
 * Run data lives in the SessionManager singleton, while levelSelect and currentDifficultyLevel are
 * the title's own chosen and highest corruption level. Replacing a saved run has an order:
 * NewGameOptions works out the souls, SetNewGameCreated marks the choice, and newGame pays the
 * souls, drops the run and shows the unlocks.
 */
#include "shell/MainManager.h"

#include "audio/AudioManager.h"
#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "run/CustomeManager.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/SettingsManager.h"
#include "shell/UnlockTiles.h"

#include <algorithm>
#include <charconv>

namespace Rivo
{

namespace
{

// LocaleControl stores its index under the same key in the same decimal form, so the two must
// change together.
constexpr const char *LANG_KEY = "lang";
constexpr const char *ACCURSED_DECK = "Cards/Player Cards/1st Deck";
constexpr const char *HUNTRESS_DECK = "Cards/Player Cards/2nd Deck";
constexpr const char *BATTLE_SCENE = "Forest scene 1";
constexpr float SETTINGS_SCALE = 1.43f;
constexpr float TOGGLES_BACK_SECONDS = 0.5f;
constexpr int LAST_REGION = 4;
constexpr int ENDLESS_ACT = 6;
constexpr int CASTLE_ACT = 5;

std::string LevelText(int level)
{
	return "Level " + std::to_string(level);
}

} // namespace

void MainManager::Continue()
{
	SessionManager::singleton().Continue();
}

// Without a saved run nothing can be lost and the new game starts at once. Otherwise the panel
// shows what ending the run pays, and predictedSoul keeps that figure until newGame adds it.
void MainManager::NewGameOptions()
{
	SessionManager &run = SessionManager::singleton();
	if (!run.gameSaved)
	{
		newGame();
		return;
	}
	predictedSoul = run.PredictSouls();
	if (Engine::Text *label = predictedSouls.Get())
		label->SetText(std::to_string(predictedSoul));
	Engine::SetActive(newGamePanel, true);
}

// Only raises the flag. newGame reads it to choose the character who is credited and to decide
// whether unlocks are granted, so this has to come first.
void MainManager::SetNewGameCreated()
{
	newGameCreated = true;
	Engine::Debug::Log("New game over the saved run; character " + std::to_string(selectedCharacter));
}

void MainManager::newGame()
{
	SessionManager &run = SessionManager::singleton();
	// experiencePerLevel fixes the start of the unlock window: if it were 100, two achieved
	// unlocks would give 2 * 100 + 1 = 201, just past the second level.
	const FastLookUp &tuning = *FastLookUp::singleton();

	// 1. The new-game screen.
	Engine::SetActive(continueButton, false);
	Engine::SetActive(mobileContinueButton, false);
	Engine::SetActive(mainScreen, false);
	Engine::SetActive(nameCreation, true);

	// 2. Where this run's unlock window starts.
	lastExperience = CombatMath::Trunc(run.unlocksAchieved * static_cast<float>(tuning.experiencePerLevel) + 1);

	// 3. The dropped run's souls and experience go to the character who played it.
	const int character = newGameCreated ? SavedRunCharacter() : run.selectedCharacter;
	// The same amount counts twice, here as collected souls and below as the character's
	// experience, and both must be added before AbandonGame for the file to hold them.
	run.collectedSouls = CombatMath::Add(run.collectedSouls, predictedSoul);
	// A character of 0 would turn into a huge unsigned index, which the size test then rejects
	// like any number that is too high.
	const std::size_t index = static_cast<std::size_t>(character - 1);
	if (index < run.experience.size())
		run.experience[index] = std::clamp(CombatMath::Add(run.experience[index], predictedSoul), 0, tuning.maxExperience);
	// Zeroed so that another new game does not pay the same souls again.
	predictedSoul = 0;

	// 4. The saved run is dropped and the file written with the new totals.
	run.AbandonGame(nullptr);
	// Reset ahead of the unlock steps, because ShowUnlockScreen passes this flag on.
	run.levelUp = false;
	SessionManager::SetInitialValues(nullptr, &run.skin, 0);
	SessionManager::SetInitialValues(nullptr, &run.relic, 1);
	SessionManager::SetInitialValues(&run.skinNumber, nullptr, 0);

	// 5-6. The unlocks of the dropped run, once.
	path = character == 1 ? ACCURSED_DECK : HUNTRESS_DECK;
	// A new game that was not marked by SetNewGameCreated ends here, with path set but no unlocks
	// worked out.
	if (!newGameCreated)
		return;
	newGameCreated = false;
	// Relies on lastExperience, path and the raised experience from the steps above. The screen is
	// built last because it shows the run's unlocked relics and cards.
	UnlockItems(character);
	run.SetUnlocksAchieved(nullptr);
	ShowUnlockScreen();
}

void MainManager::SetCharacterName(const std::string &text)
{
	// Under two bytes the name is refused and the field returns to the last accepted one, without
	// notifying, so the correction is not taken for new input.
	if (text.size() < 2)
	{
		if (Engine::InputField *field = textField.Get())
			field->SetWithoutNotify(currentName);
		return;
	}
	currentName = text;
}

void MainManager::LoadCharacter(int character)
{
	SessionManager &run = SessionManager::singleton();
	selectedCharacter = character;
	run.selectedCharacter = character;
	run.SetUnlocksAchieved(nullptr);
	const std::string chosen = std::to_string(character);
	// A repeated pick still updates the run above; only the sound is held back.
	if (chosen == lastChar)
		return;
	lastChar = chosen;
	AudioManager::AM().PostEventAtLocation(SELECTION_SOUND, GetGameObject());
}

// Opens either the character choice or the loading screen, as loadTutorial says. No scene is
// loaded here: showing loadingScreen is the last step, after the tip and the picture are in place.
void MainManager::CheckForTutorial()
{
	SessionManager &run = SessionManager::singleton();
	if (!run.loadTutorial)
	{
		if (selectedCharacter == 1)
			Engine::SetActive(ch1Selector, true);
		else
			Engine::SetActive(ch2Selector, true);
		Engine::SetActive(chooseCharacter, true);
		SetInitialInfo(1);
		SetInitialInfo(2);
		if (CustomeManager *loadout = custome.Get())
			loadout->SetInitialRelic();
		return;
	}

	// The first launch goes into the tutorial battle through the loading screen.
	gameTips.clear();
	// The list is filled from empty on each call, so coming back does not double the tips, and it
	// holds clones rather than the loaded assets.
	for (const GameTips *tipAsset : Engine::Resources::LoadAll<GameTips>(std::string(GameTips::FOLDER)))
		gameTips.push_back(Engine::Resources::Clone(*tipAsset));
	run.currentPlayerName = currentName;
	run.actName = "Tutorial";
	run.currentAct = 0;
	Engine::SetActive(chooseCharacter, false);
	if (Engine::Text *label = tip.Get())
	{
		if (gameTips.empty())
			Engine::Debug::LogWarning("Title: no tips in \"Tips\"; the loading screen shows none");
		else
		{
			// The upper end of Range is left out, so five tips give an index from 0 to 4. An empty
			// list has no valid index and is dealt with first.
			const GameTips &shown = *gameTips[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(gameTips.size())))];
			label->SetText(LocalizationUtility::Localize(localization.Get(), shown.tipKey, shown.description));
		}
	}
	if (Engine::Image *image = loadingImage.Get())
	{
		// A language other than "es" or "en" keeps the picture the image already has.
		const std::string language = Engine::Localization::SelectedLocaleCode();
		if (language == "es")
			image->sprite = loadingEs;
		else if (language == "en")
			image->sprite = loadingEn;
	}
	Engine::SetActive(loadingScreen, true);
}

void MainManager::LoadGameMap()
{
	SessionManager &run = SessionManager::singleton();
	// Name and level go to the run before the scene changes, because loading in Single mode takes
	// the title and its fields away.
	run.currentPlayerName = currentName;
	run.selectedLevel = levelSelect;
	const Engine::Template *fade = Engine::Resources::Load<Engine::Template>(TRANSITION);
	// A missing asset and an empty template are treated alike, so the lack of a fade does not keep
	// the player from the act screen.
	if (!fade || !fade->IsSet())
	{
		Engine::Debug::LogError(std::string("Title: no fade template \"") + TRANSITION + "\"; the act screen opens at once");
		Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
		return;
	}
	transition = Engine::Instantiate(*fade);
	StartRoutine(FadeIntoActs());
}

// Raises the cover's opacity from 0 to 1 over one second of summed frame times, about 50 frames at
// 0.02 s each, and only then asks for the act screen.
Engine::Routine MainManager::FadeIntoActs()
{
	if (Engine::GameObject *cover = transition.Get())
		cover->SetActive(true);
	float elapsed = 0;
	while (elapsed < 1)
	{
		elapsed += Engine::Time::deltaTime();
		// Looked up again on each pass, since the cover can vanish while the routine waits; the
		// clock runs on regardless and the scene still loads.
		if (Engine::GameObject *cover = transition.Get())
			if (Engine::CanvasGroup *group = cover->GetComponent<Engine::CanvasGroup>())
				group->alpha = std::min(elapsed, 1.0f);
		co_await Engine::NextFrame();
	}
	Engine::SceneManager::LoadSceneAsync("Acts", Engine::LoadSceneMode::Single);
}

void MainManager::OpenSettings()
{
	Engine::SetActive(settingPanel, true);
	if (Engine::Dropdown *dropdown = localeDropdown.Get())
	{
		// The positions are fixed, 0 for "en" and 2 for "es", so the dropdown's entries must keep
		// that order. Another language leaves the shown entry alone.
		const std::string language = Engine::Localization::SelectedLocaleCode();
		if (language == "en")
			dropdown->SetWithoutNotify(0);
		else if (language == "es")
			dropdown->SetWithoutNotify(2);
	}
}

void MainManager::CloseSettings()
{
	Engine::SetActive(settingPanel, false);
}

void MainManager::LoadUpgrades()
{
	Engine::SceneManager::LoadSceneAsync("Upgrades", Engine::LoadSceneMode::Additive);
}

void MainManager::LoadBattleLog()
{
	Engine::SceneManager::LoadSceneAsync("Battle log", Engine::LoadSceneMode::Additive);
}

// Switches the title's panel, world objects and camera together. LoadUpgrades and LoadBattleLog
// add their scenes beside the title and do not hide it, so that takes a call to this.
void MainManager::ShowMainScreen(bool state)
{
	Engine::SetActive(mainScreen, state);
	Engine::SetActive(mainScreenWorld, state);
	Engine::SetActive(mainCamera, state);
}

void MainManager::ChangeLevel(int button)
{
	levelSelect = TitleRules::ChangeLevel(levelSelect, button, currentDifficultyLevel);
	if (Engine::Text *label = level.Get())
		label->SetText(LevelText(levelSelect));
}

// Takes the level as given and updates only its label, so the caller must pass a level that is
// open. The pop-up and the starting attributes follow only through OnDropdownValueChanged.
void MainManager::ChangeCorruptionLevel(int option)
{
	levelSelect = option;
	if (Engine::Text *label = level.Get())
		label->SetText(LevelText(option));
}

void MainManager::OnDropdownValueChanged(int index)
{
	if (index < 0 || index >= static_cast<int>(corruptionOptions.size()))
	{
		Engine::Debug::LogWarning("Title: corruption option " + std::to_string(index) + " does not exist");
		return;
	}
	// The list turns the option's position back into a level. levelSelect must be set before the
	// calls below, which work from it.
	levelSelect = corruptionOptions[static_cast<std::size_t>(index)];
	if (Engine::Text *label = level.Get())
		label->SetText(LevelText(levelSelect));
	ShowCorruptionPopUp();
	SetInitialInfo(1);
	SetInitialInfo(2);
}

void MainManager::ActivateDifficulty(bool state)
{
	SessionManager &run = SessionManager::singleton();
	// At difficulty level 0 there is nothing to switch on: the locked text appears and
	// activateDifficulty keeps its value.
	if (run.difficultyLevel == 0)
	{
		if (Engine::Text *label = levelDescrption.Get())
			label->SetText(DIFFICULTY_LOCKED);
		return;
	}
	run.activateDifficulty = state;
}

// The argument is ignored and the toggles themselves are read, so it does not matter which one
// called. With none on, the language is 0.
void MainManager::SetLocaleCall(bool)
{
	// The toggles wait until the change is done; the last one on names the language.
	int id = 0;
	if (SettingsManager *settings = settingsManager.Get())
	{
		settings->DisableLanguageToggle(false);
		for (std::size_t i = 0; i < settings->languageToggle.size(); ++i)
			if (const Engine::Toggle *toggle = settings->languageToggle[i].Get(); toggle && toggle->isOn())
				id = static_cast<int>(i);
	}
	SetLocale(id);
}

void MainManager::SetLocale(int id)
{
	Engine::Debug::Log("in set locale: " + std::to_string(id));
	// A request during a running change is dropped, not queued. Toggles that SetLocaleCall has
	// just disabled come back when the running routine ends.
	if (active)
		return;
	active = true;
	StartRoutine(ChangeLocale(id));
}

Engine::Routine MainManager::ChangeLocale(int id)
{
	co_await Engine::WaitUntil([] { return Engine::Localization::isDone(); });
	if (id < 0 || id >= static_cast<int>(Engine::Localization::Locales().size()))
	{
		// The stored choice stays: another build may offer that language.
		Engine::Debug::LogWarning("Title: language " + std::to_string(id) + " is not available; the language stays");
		// This exit has to clear the flag and enable the toggles too; otherwise one refused
		// language would block every later change.
		active = false;
		if (SettingsManager *settings = settingsManager.Get())
			settings->DisableLanguageToggle(true);
		co_return;
	}
	Engine::Localization::SelectLocale(id);
	Engine::PlayerPrefs::SetString(LANG_KEY, std::to_string(id));
	Engine::PlayerPrefs::Save();
	// Cleared before the pause, so code may ask for another change during that half second while
	// the toggles are still off.
	active = false;
	co_await Engine::Wait(TOGGLES_BACK_SECONDS);
	if (SettingsManager *settings = settingsManager.Get())
		settings->DisableLanguageToggle(true);
}

void MainManager::TurnOffUnlockbuttons()
{
	UnlockTiles::HidePaging(previousButton.Get(), nextButton.Get());
}

void MainManager::SetUnlockedScrollBar(int pos)
{
	UnlockTiles::Scroll(unlockScrollbar.Get(), unlockScrollRect.Get(), pos, amount);
}

void MainManager::CleanSaveData()
{
	SessionManager &run = SessionManager::singleton();
	run.CleanGame();
	// The loop follows characterLevel, and the inner test allows for a shorter experience list.
	for (std::size_t i = 0; i < run.characterLevel.size(); ++i)
	{
		run.characterLevel[i] = 0;
		if (i < run.experience.size())
			run.experience[i] = 0;
	}
	run.unlocksAchieved = 0;
	// Read after CleanGame, so the title takes the level the cleaned run holds, and the options
	// are rebuilt from it.
	levelSelect = currentDifficultyLevel = run.difficultyLevel;
	BuildCorruptionOptions();
	// Nothing is left to continue.
	Engine::SetActive(mobileContinueButton, run.gameSaved);
	if (CustomeManager *loadout = custome.Get())
		loadout->SetCharacter(1);
}

void MainManager::QuitGame()
{
	SessionManager::singleton().QuitGame();
}

void MainManager::LoadEndlessMode()
{
	SessionManager &run = SessionManager::singleton();
	run.currentAct = ENDLESS_ACT;
	run.endlessMode = true;
	run.currentLevel = ENDLESS_ACT;
	Engine::SceneManager::LoadScene(BATTLE_SCENE, Engine::LoadSceneMode::Single);
}

void MainManager::SetInitialInfo(int character)
{
	const std::size_t index = static_cast<std::size_t>(character - 1);
	// Characters count from 1 and the list from 0, so with two entries only 1 and 2 pass.
	if (character < 1 || index >= initialAttributes.size())
	{
		Engine::Debug::LogWarning("Title: no starting attributes for character " + std::to_string(character));
		return;
	}
	const SessionManager &run = SessionManager::singleton();
	// Worked out anew from the tuning, the upgrades and levelSelect on each call, so the texts are
	// out of date after a level change until this runs again.
	const TitleRules::StartingAttributes shown =
	    TitleRules::StartingAttributesAt(FastLookUp::singleton()->startingPlayerHealth,
	                                     TitleRules::HealthBonus(run.upgradeItems), corruptionEffect, levelSelect);
	const InitialAttributes &entry = initialAttributes[index];
	if (Engine::Text *label = entry.goldText.Get())
		label->SetText(shown.gold);
	if (Engine::Text *label = entry.healthText.Get())
		label->SetText(shown.health);
}

void MainManager::Act5()
{
	SessionManager &run = SessionManager::singleton();
	run.currentAct = CASTLE_ACT;
	run.currentLevel = CASTLE_ACT;
	// Appends acts 1 to 4 to whatever the list already holds.
	for (int act = 1; act <= LAST_REGION; ++act)
		run.completeActs.push_back(act);
	// Each slot gets the one enemy set on the title, whatever it held before.
	for (std::size_t slot = 0; slot < run.defeatedBosses.size(); ++slot)
		run.defeatedBosses[slot] = enemy;
	Engine::SceneManager::LoadScene(BATTLE_SCENE, Engine::LoadSceneMode::Single);
}

void MainManager::AllBoss()
{
	SessionManager::singleton().allBoss = true;
}

// The order matters: the difficulty is settled before the options are built from it, and the
// dropdown is first filled before its handler is subscribed, so that filling cannot reach
// OnDropdownValueChanged.
void MainManager::Start()
{
	SessionManager &run = SessionManager::singleton();

	// 1-3. The mobile layout, landscape.
	mobileDevice = true;
	Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
	// The store service never reports ready here.
	Engine::SetActive(verifyButton, false);
	if (Engine::RectTransform *settings = settingsTransform.Get())
		settings->SetLocalScale(Engine::Vector3(SETTINGS_SCALE, SETTINGS_SCALE, SETTINGS_SCALE));
	Engine::SetActive(normalVerifyButton, false);
	Engine::SetActive(normalEraseButton, false);
	Engine::SetActive(mobileVerifyButton, true);
	Engine::SetActive(mobileEraseButton, true);

	// 4. The stored language and the logo, unless back from a run.
	if (!run.backFromGame)
	{
		if (Engine::PlayerPrefs::HasKey(LANG_KEY))
		{
			const std::string stored = Engine::PlayerPrefs::GetString(LANG_KEY);
			int id = -1;
			const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), id);
			// The whole text has to be a number: "2" is accepted, while "2x" stops early and an
			// empty text is an error, and both leave the language as it is.
			if (error != std::errc() || end != stored.data() + stored.size())
				Engine::Debug::LogWarning("Title: the stored language \"" + stored + "\" is no language number; it is kept");
			else
			{
				// The range is not checked here, because ChangeLocale does so once the languages
				// are loaded.
				SetLocale(id);
				if (SettingsManager *settings = settingsManager.Get())
					settings->SetLanguageToggle(id);
			}
		}
		Engine::SetActive(logo, true);
		Engine::SetActive(saveInfo, true);
	}

	// 5-7. The tutorial keeps the soul store closed; the name entered so far.
	if (run.loadTutorial)
		if (Engine::Button *button = upgradeButton.Get())
		{
			button->SetInteractable(false);
			if (Engine::Animator *animator = button->GetGameObject().GetComponent<Engine::Animator>())
				animator->SetTrigger("Disabled");
		}
	// Written to the run itself and ahead of the copy into currentDifficultyLevel, so the options
	// then reach level 20.
	if (activateAlllevels)
		run.difficultyLevel = 20;
	if (Engine::InputField *field = textField.Get())
		currentName = field->text();
	run.currentPlayerName = currentName;

	// 8-10. The corruption levels open to the player.
	levelSelect = currentDifficultyLevel = run.difficultyLevel;
	// Needs both levels from the line above. As they are equal, the title opens on the highest
	// corruption level.
	BuildCorruptionOptions();
	if (Engine::Dropdown *dropdown = corruptionLevel.Get())
	{
		// The subscription may outlast the title, and through the reference a late change then
		// does nothing.
		const Engine::Ref<MainManager> self(*this);
		dropdownSubscription = dropdown->onValueChanged.Subscribe(
		    [self](int index)
		    {
			    if (MainManager *title = self.Get())
				    title->OnDropdownValueChanged(index);
		    });
	}
	if (Engine::Text *label = level.Get())
		label->SetText(LevelText(levelSelect));
	run.main = *this;

	// 11-12. The saved run, the profile and the loadout screen.
	if (run.gameSaved)
		Engine::SetActive(mobileContinueButton, true);
	gameSessionInfo = GameSessionInfo::LoadData();
	if (CustomeManager *loadout = custome.Get())
	{
		loadout->InitLastRelic();
		loadout->SetCharacter(1);
		loadout->LoadAllFrames();
	}

	// 13-14.
	ShowCorruptionPopUp();
	Engine::SetActive(normalPanel, false);
	Engine::SetActive(mobilePanel, true);
	Engine::SetActive(corruptionButton, false);
	Engine::SetActive(mobilecorruptionbutton, true);

	// 15. The stored sound settings, shown without notifying and handed to the audio once, so the
	// saved volumes sound from the start and nothing is written back.
	const GameSessionInfo &profile = run.gameSessionInfo;
	// Pairs each slider with its saved value, so the two loops below cover the same three; an
	// unset slider is skipped in both.
	const std::pair<Engine::Ref<Engine::Slider> *, float> sliders[] = {
	    {&masterSound, profile.masterSound}, {&sfxVolume, profile.sfxVolume}, {&musicVolume, profile.musicVolume}};
	for (const auto &[slider, value] : sliders)
		if (Engine::Slider *control = slider->Get())
			control->SetWithoutNotify(value);
	if (Engine::Toggle *toggle = toggleMute.Get())
		toggle->SetWithoutNotify(profile.mute);
	if (Engine::Toggle *toggle = deactivateFightCamera.Get())
		toggle->SetWithoutNotify(profile.deactivateFightCamera);
	// The run gets the saved values directly from the profile, so they hold even when a slider or
	// toggle is missing.
	run.masterSound = profile.masterSound;
	run.sfxVolume = profile.sfxVolume;
	run.musicVolume = profile.musicVolume;
	run.deactivateFightCamera = profile.deactivateFightCamera;
	AudioManager &audio = AudioManager::AM();
	// Called by hand because SetWithoutNotify raised no event, and only after every slider shows
	// its saved value.
	for (const auto &[slider, value] : sliders)
		if (const Engine::Slider *control = slider->Get())
			audio.VolumeSliderChange(*control);
	if (const Engine::Toggle *toggle = toggleMute.Get())
		audio.VolumeToggleChange(*toggle);
}

void MainManager::BuildCorruptionOptions()
{
	Engine::Dropdown *dropdown = corruptionLevel.Get();
	if (!dropdown)
		return;
	corruptionOptions.clear();
	std::vector<std::string> texts;
	// The upper end is included: a currentDifficultyLevel of 3 gives levels 0, 1, 2 and 3, four
	// options.
	for (int l = 0; l <= currentDifficultyLevel; ++l)
	{
		texts.push_back(TitleRules::CorruptionOptionText(l));
		corruptionOptions.push_back(l);
	}
	dropdown->ClearOptions();
	dropdown->AddOptions(texts);
	// levelSelect can serve as the position because level l stands at position l; a list starting
	// elsewhere would need a search here.
	dropdown->SetWithoutNotify(levelSelect);
}

void MainManager::ShowCorruptionPopUp()
{
	Engine::Debug::Log("IN set corruption Pop up");
	// The mobile list is preferred, and the other one stands in when it is not set.
	Engine::Transform *list = mobileCorruptionDesc.Get() ? mobileCorruptionDesc.Get() : descriptions.Get();
	if (!list)
		return;
	const std::size_t count = list->ChildCount();
	Engine::Debug::Log("IN set corruption Pop up , total: " + std::to_string(count));
	// Hiding all of them first leaves at most one description visible, whichever level was shown
	// before.
	for (Engine::Transform *child : list->Children())
		child->GetGameObject().SetActive(false);
	// A child's position is the level it describes, so level 3 needs at least four children;
	// otherwise all stay hidden.
	if (levelSelect >= 0 && static_cast<std::size_t>(levelSelect) < count)
		list->GetChild(static_cast<std::size_t>(levelSelect))->GetGameObject().SetActive(true);
	else
		Engine::Debug::LogWarning("Title: no corruption description for level " + std::to_string(levelSelect));
	Engine::Debug::Log("levelSelected" + std::to_string(count));
	Engine::Animator *animator = mobileAnimator.Get();
	Engine::Transform *popUp = mobileCorruptionDesc.Get() ? mobileCorruptionDesc->Parent() : nullptr;
	if (!animator || !popUp)
		return;
	// An x scale of exactly 0 means the pop-up is closed. Each call therefore plays the opposite
	// of the present state, opening a closed pop-up and closing an open one.
	animator->Play(popUp->LocalScale().x == 0 ? "dialog appears" : "dialog Dissappears");
}

void MainManager::UnlockItems(int character)
{
	SessionManager &run = SessionManager::singleton();
	const std::size_t index = static_cast<std::size_t>(character - 1);
	// A character without an entry counts as having no experience.
	const int experience = index < run.experience.size() ? run.experience[index] : 0;
	const Rarity rarity = character == 2 ? Rarity::hauntress : Rarity::accursed;

	// Relics travel as plain pointers to the copies KeepRelicCopy returns, while the cards below
	// are clones held by shared pointers.
	std::vector<RelicHolder *> relics;
	for (const RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		if (relic->rarity == rarity && TitleRules::InUnlockWindow(relic->experienceNeeded, lastExperience, experience))
			relics.push_back(run.KeepRelicCopy(*relic));
	run.UnlockCharacterRelic(relics);

	std::vector<std::shared_ptr<CardBase>> cards;
	// No rarity test is needed here, since newGame has already set path to this character's deck
	// folder.
	for (const CardBase *card : Engine::Resources::LoadAll<CardBase>(path))
		if (TitleRules::InUnlockWindow(card->experienceNeeded, lastExperience, experience))
			cards.push_back(Engine::Resources::Clone(*card));
	run.UnlockCharacterCard(cards);
}

// Reads the unlocked lists and levelUp from the run, so it belongs after UnlockItems.
void MainManager::ShowUnlockScreen()
{
	const SessionManager &run = SessionManager::singleton();
	UnlockTiles::Build(UnlockTiles::ScreenOf(*this, relicPrefab, cardPrefab), run.unlockedRelics, run.unlockedCards, run.levelUp);
}

// Gives 1 or 2 whatever the sources hold: a stored 0 or 3 is passed over, and the last line turns
// everything but 2 into 1. newGame can therefore use the result less one as an index.
int MainManager::SavedRunCharacter() const
{
	const SessionManager &run = SessionManager::singleton();
	// Saved in this session, or read from the file at start-up.
	if (run.savedCharacter == 1 || run.savedCharacter == 2)
		return run.savedCharacter;
	// The loaded data may be absent, so it is tested before its character is read.
	if (run.save.loadDataPlayer && (run.save.loadDataPlayer->selectedCharacter == 1 || run.save.loadDataPlayer->selectedCharacter == 2))
		return run.save.loadDataPlayer->selectedCharacter;
	return run.selectedCharacter == 2 ? 2 : 1;
}

} // namespace Rivo
