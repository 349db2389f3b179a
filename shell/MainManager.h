#pragma once

#include "content/GameTips.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "run/GameSessionInfo.h"
#include "shell/TitleRules.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Toggle;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class Characters;
class CustomeManager;
class LocaleControl;
class LocalizationUtility;
class RelicHolder;
class SettingsManager;

// The starting attributes of one character on the character panel.
struct InitialAttributes
{
	Engine::Ref<Engine::Text> healthText;
	Engine::Ref<Engine::Text> goldText;
	Engine::Ref<Engine::Text> relicText;
};

// The title scene "Main": the logo and the saved run, continue, a new game (a confirmation over a
// saved run, the name, the character with its starting attributes, the corruption level), the
// soul store and the compendium as scenes over the title, the settings, erasing the save data and
// quitting. A new run starts either as the tutorial battle (first launch, through the loading
// screen) or by a fade into the act screen. Registered in the run state as main.
class MainManager : public Engine::Component
{
public:
	static constexpr const char *TRANSITION = "sceneTransition";
	static constexpr const char *SELECTION_SOUND = "Character_Selection_Confirm_Play";
	static constexpr const char *DIFFICULTY_LOCKED = "You must win a game before unlocking the difficulties";

	// Title actions (bound to the title's controls).
	void Continue();
	// A new game: at once without a saved run; over one, its souls are predicted and the
	// confirmation shows.
	void NewGameOptions();
	// The player confirmed a new game over the saved run.
	void SetNewGameCreated();
	// The new-game screen; over a confirmed saved run also its souls, experience and unlocks.
	void newGame();
	// A name of fewer than 2 characters puts the previous one back.
	void SetCharacterName(const std::string &text);
	void LoadCharacter(int character);
	// The character panel, or in the tutorial the loading screen into the tutorial battle.
	void CheckForTutorial();
	// Starts the run: a fade of about a second, then the act screen.
	void LoadGameMap();
	void OpenSettings();
	void CloseSettings();
	// The soul store and the compendium, added over the title.
	void LoadUpgrades();
	void LoadBattleLog();
	// The title's screen and camera (the overlays hide them while open).
	void ShowMainScreen(bool state);
	void ChangeLevel(int button);
	void ChangeCorruptionLevel(int option);
	// A corruption dropdown pick: the level, its description and both characters' attributes.
	void OnDropdownValueChanged(int index);
	void ActivateDifficulty(bool state);
	// From the settings' language toggles: the last toggle that is on.
	void SetLocaleCall(bool state);
	// Selects the language of that index once the localisation is ready and stores it in "lang";
	// a change already running wins.
	void SetLocale(int id);
	void TurnOffUnlockbuttons();
	// The unlock list one step up (pos 1) or down.
	void SetUnlockedScrollBar(int pos);
	// Erases the save data and the progress it carried.
	void CleanSaveData();
	void QuitGame();
	// The endless mode from the title (bindable).
	void LoadEndlessMode();
	// Starting attributes of a character (1 or 2) at the selected level.
	void SetInitialInfo(int character);

	// Debug starters: a run at the fifth act with its bosses beaten, every battle a boss. Only
	// debug builds and tests bind them.
	void Act5();
	void AllBoss();

	// Authored (scene references and data).
	Engine::Ref<Engine::GameObject> mainCamera;
	Engine::Ref<Engine::GameObject> errorPanel;
	Engine::Ref<Engine::GameObject> mainScreen;
	Engine::Ref<Engine::GameObject> mainScreenWorld;
	Engine::Ref<Engine::GameObject> settingPanel;
	Engine::Ref<Engine::RectTransform> settingsTransform;
	Engine::Ref<SettingsManager> settingsManager;
	Engine::Ref<Engine::GameObject> continueButton;
	Engine::Ref<Engine::Button> upgradeButton;
	Engine::Ref<Engine::GameObject> nameCreation;
	Engine::Ref<Engine::GameObject> logo;
	Engine::Ref<Engine::GameObject> saveInfo;
	Engine::Ref<Engine::Toggle> difficulty;
	Engine::Ref<Engine::Dropdown> corruptionLevel;
	Engine::Ref<Engine::Text> level;
	Engine::Ref<Engine::Text> levelDescrption;
	// State.
	int levelSelect = 1;
	int currentDifficultyLevel = 1;
	bool difficultyActivated = false;
	Engine::Ref<Engine::GameObject> transition; // the fade made by LoadGameMap
	int selectedCharacter = 1;
	// Authored.
	Engine::Ref<Engine::InputField> textField;
	std::string currentName;
	const Engine::Sprite *cursorTexture = nullptr;
	Engine::Vector2 hotSpot;
	bool activateAlllevels = false; // every corruption level open (scene data)
	Engine::Ref<LocalizationUtility> localization;
	Engine::Ref<Engine::Dropdown> localeDropdown;
	Engine::Ref<LocaleControl> localeControl;
	Engine::Ref<Engine::GameObject> newGamePanel; // the confirmation over a saved run
	Engine::Ref<Engine::Text> predictedSouls;
	std::vector<int> corruptionOptions; // the level of each dropdown option
	Engine::Ref<Engine::GameObject> loadingScreen;
	Engine::Ref<Engine::GameObject> ch1Selector;
	Engine::Ref<Engine::GameObject> ch2Selector;
	Engine::Ref<Engine::GameObject> chooseCharacter;
	Engine::Ref<Engine::Text> tip;
	Engine::Ref<Engine::Image> loadingImage;
	const Engine::Sprite *loadingEn = nullptr;
	const Engine::Sprite *loadingEs = nullptr;
	std::vector<std::shared_ptr<GameTips>> gameTips; // copies
	Engine::Ref<Engine::Transform> descriptions;         // one child per corruption level
	Engine::Ref<Engine::Transform> mobileCorruptionDesc; // likewise, in the mobile pop-up
	Engine::Ref<Engine::Animator> mobileAnimator;
	Engine::Ref<Engine::GameObject> unlockPanel;
	Engine::Ref<Engine::Transform> unlockContent;
	Engine::Template cardPrefab;
	Engine::Template relicPrefab;
	Engine::Ref<Engine::GameObject> corruptionUnlocked;
	Engine::Ref<CustomeManager> custome;
	std::vector<Engine::Ref<Engine::Image>> frames;
	std::vector<InitialAttributes> initialAttributes; // by character - 1
	std::vector<CorruptionEffect> corruptionEffect;
	Engine::Ref<Engine::Scrollbar> unlockScrollbar;
	Engine::Ref<Engine::ScrollRect> unlockScrollRect;
	Engine::Ref<Engine::GameObject> previousButton;
	Engine::Ref<Engine::GameObject> nextButton;
	Engine::Ref<Engine::GameObject> verifyButton;
	Engine::Ref<Engine::GameObject> normalPanel;
	Engine::Ref<Engine::GameObject> mobilePanel;
	Engine::Ref<Engine::GameObject> corruptionButton;
	Engine::Ref<Engine::GameObject> mobilecorruptionbutton;
	Engine::Ref<Engine::GameObject> normalVerifyButton;
	Engine::Ref<Engine::GameObject> mobileVerifyButton;
	Engine::Ref<Engine::GameObject> normalEraseButton;
	Engine::Ref<Engine::GameObject> mobileEraseButton;
	Engine::Ref<Engine::GameObject> mobileContinueButton;
	bool mobileDevice = false;
	Engine::Ref<Engine::Slider> masterSound;
	Engine::Ref<Engine::Slider> sfxVolume;
	Engine::Ref<Engine::Slider> musicVolume;
	Engine::Ref<Engine::Toggle> toggleMute;
	Engine::Ref<Engine::Toggle> deactivateFightCamera;
	// State.
	GameSessionInfo gameSessionInfo;
	const Characters *enemy = nullptr; // the boss of every slot the fifth-act starter fills
	int predictedSoul = 0;
	bool newGameCreated = false;
	std::string path;
	std::string currentChar = "none";
	std::string lastChar = "last";
	int lastExperience = 0;
	float amount = 0.3f; // unlock list scroll step
	bool active = false; // a language change is running

protected:
	void Start() override;

private:
	void BuildCorruptionOptions();
	void ShowCorruptionPopUp();
	void UnlockItems(int character);
	void ShowUnlockScreen();
	Engine::Routine ChangeLocale(int id);
	Engine::Routine FadeIntoActs();
	// The character of the saved run a confirmed new game replaces.
	int SavedRunCharacter() const;
	int dropdownSubscription = 0;
};

} // namespace Rivo
