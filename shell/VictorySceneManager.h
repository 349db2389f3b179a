#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <vector>

namespace Engine
{
class GameObject;
class Image;
class Scrollbar;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class LocalizationUtility;
class UIResumeManager;

// The manager of the scene "Victory", after the castle's final boss: the character's portrait, the
// victory title in the player's language, the run's tally rows (played by its tally panel), an
// experience bar that fills row by row from the experience before the tally, then the relics and
// cards the run unlocked and a new corruption level. Its controls lead to the title, into endless
// mode and to the credits.
class VictorySceneManager : public Engine::Component
{
public:
	// The bar from lastExperience: the level, the experience within it and the fill.
	void SetLevel();
	// The tally rows from the run state's ten numbers (zeros for those it lacks).
	void CheckForSouls();
	// Adds a row's souls to the bar, then SetLevel (the tally panel, as each row lands).
	void SetSliderLevel(int row);
	// Fills and opens the unlock list.
	void ShowUnlockedCardsAndRelics();
	// The unlock list one step up (1) or down (any other), clamped to [0, 1].
	void SetUnlockedScrollBar(int direction);
	void TurnOffUnlockbuttons();
	// A new run reset, then after 1.2 s the title.
	void BackToMain();
	// A new run in endless mode.
	void LoadEndlessMode();
	// Endless mode with the character and the relics the final victory handed on.
	void LoadEndless();
	void LoadCreditsScene();

	// Authored.
	Engine::Ref<Engine::GameObject> accursed;
	Engine::Ref<Engine::GameObject> huntress;
	Engine::Ref<Engine::GameObject> accursedSkin;
	Engine::Ref<Engine::GameObject> huntressSkin;
	Engine::Ref<UIResumeManager> resume;
	Engine::Ref<Engine::GameObject> unlockPanel;
	Engine::Ref<Engine::Transform> unlockContent;
	Engine::Template cardTemplate;  // a card view
	Engine::Template relicTemplate; // a relic view
	Engine::Ref<Engine::GameObject> corruptionUnlocked;
	Engine::Ref<Engine::Text> corruptionNumUnlocked;
	Engine::Ref<Engine::Slider> expSlider;
	Engine::Ref<Engine::Text> levelText;
	Engine::Ref<Engine::Text> expText;
	Engine::Ref<LocalizationUtility> localization; // none: the texts stay untranslated
	Engine::Ref<Engine::Image> victoryImage;
	const Engine::Sprite *victoryEn = nullptr;
	const Engine::Sprite *victoryEs = nullptr;
	Engine::Ref<Engine::GameObject> continueButton; // shown once the tally has ended
	Engine::Ref<Engine::Scrollbar> unlockScrollbar;
	Engine::Ref<Engine::ScrollRect> unlockScrollRect;
	Engine::Ref<Engine::GameObject> previousButton;
	Engine::Ref<Engine::GameObject> nextButton;
	float amount = 0.3f; // scroll step

	// State.
	int lastExperience = 0; // what the bar shows
	std::vector<int> soulInfo;

protected:
	void Start() override;

private:
	Engine::Routine BackToMainLater();
};

} // namespace Rivo
