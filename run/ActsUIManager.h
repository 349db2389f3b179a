#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Image;
class Scrollbar;
class Sprite;
class Text;
} // namespace Engine

namespace Rivo
{

class ActManager;
class ActUI;
class GameTips;
class LocalizationUtility;
class ScaleStatsHook;

// The act screen "Acts": the player taps one of the four regions not yet completed (or the
// castle once they are) to read its legend and hear its ambience, sees the corruption rays and
// the permanent effects of completed regions at the run's corruption level, and starts the act,
// which shows the loading screen with a random tip while the battle scene loads. The screen
// always uses its mobile layout.
class ActsUIManager : public Engine::Component
{
public:
	// The play button: starts the tapped region, or says why it cannot.
	void PlayOnMobile();
	// The legend of a region, unless an act is chosen already or that region is shown.
	void LoadLeyend(int faction, const std::string &name, const std::string &description, const std::string &title,
	                const std::string &fdescription, Engine::GameObject *regionIcon);
	// The legend shown while no region is tapped.
	void SetOriginalInfo();
	void LoadAct();
	void Loading();
	// The error box shows the message and hides itself after 1 s.
	void OpenErrorContainer(const std::string &info);
	void MoveScrollbar(float amount);
	void DeactivateCompletedActs();
	void ShowCorruptionRay();
	void LoadTips();
	void SetSelectedPlayer();
	void DomeExplosion();
	// Controls bound in the scene.
	void SetStandby(bool state);
	void ResetActMap();
	// The text of a key in the chosen language, or the English text without a lookup or key.
	std::string Text(const std::string &key, const std::string &english) const;

	// Authored: legend texts.
	Engine::Ref<Engine::Text> regionName;
	Engine::Ref<Engine::Text> regionDescription;
	Engine::Ref<Engine::Text> factionTitle;
	Engine::Ref<Engine::Text> factionDescription;
	Engine::Ref<Engine::Text> mobileFactionTitle;
	Engine::Ref<Engine::Text> mobileFactionDescription;
	std::string originalRegionName; // lookup keys of the texts shown while no region is tapped
	std::string originalRegionDesc;
	std::string originalFactionTitle;
	std::string originalFactionDesc;

	// Authored: region views, index act - 1.
	std::vector<Engine::Ref<Engine::Button>> buttons;
	std::vector<Engine::Ref<Engine::Image>> icons;
	std::vector<Engine::Ref<Engine::Image>> banners;
	std::vector<Engine::Ref<Engine::Image>> mobileIcons;
	std::vector<Engine::Ref<Engine::Image>> mobileBanners;

	// Authored: corruption display.
	std::vector<Engine::Ref<Engine::Animator>> corruptionRay;
	Engine::Ref<Engine::Animator> dome;
	Engine::Ref<Engine::Animator> destroyedDome;
	Engine::Ref<ActManager> actManager;
	Engine::Ref<Engine::GameObject> mobileEnemyBuffTitle;
	Engine::Ref<Engine::GameObject> mobileEnemyBuffsParent; // child act - 1: that region's slot
	std::vector<Engine::Ref<Engine::Text>> mobilePermanentBuffText;
	std::vector<Engine::Ref<Engine::Text>> mobilePermanentBuffNameText;

	// Authored: the scrolling description.
	Engine::Ref<Engine::Scrollbar> mobileScrollbar;
	float scrollTimeout = 6;

	// Authored: errors and their keys.
	Engine::Ref<Engine::GameObject> errorContainer;
	Engine::Ref<Engine::Text> errorText;
	std::string completedCampError;
	std::string selectCampError;
	std::string lastCampError;

	// Authored: loading.
	Engine::Ref<Engine::GameObject> loadingScreen;
	Engine::Ref<Engine::Text> tip;
	Engine::Ref<Engine::Image> loadingImage;
	const Engine::Sprite *loadingEn = nullptr;
	const Engine::Sprite *loadingEs = nullptr;
	std::vector<Engine::Ref<Engine::GameObject>> loadingCharacters; // index character - 1
	Engine::Ref<Engine::GameObject> mainScreenWorld;
	Engine::Ref<Engine::GameObject> canvas;

	// Authored: the rest.
	Engine::Ref<Engine::Animator> animator; // the act map's
	float mapStartTime = 1;
	Engine::Template transition;
	Engine::Ref<Engine::GameObject> theAccursed;
	Engine::Ref<Engine::GameObject> theHuntress;
	Engine::Ref<LocalizationUtility> localization; // may be absent
	Engine::Ref<ScaleStatsHook> hook;
	std::uint32_t actsLayer = 0;
	Engine::Ref<Engine::GameObject> tutorial;
	Engine::Ref<Engine::GameObject> mobileTutorial2;
	float timeForLoadTutorial = 2;
	Engine::Ref<Engine::GameObject> mobileDeviceButton;
	Engine::Ref<Engine::GameObject> mobileDark;
	Engine::Ref<Engine::GameObject> mobileFactions;
	Engine::Ref<Engine::GameObject> normalFactions;
	Engine::Ref<Engine::GameObject> normalAfflictionsTitle;
	Engine::Ref<Engine::GameObject> normalRegionTitle;
	Engine::Ref<Engine::GameObject> mobileCombatAfflictions;
	std::string CrimsonForest_NodeAMB = "CrimsonForest_NodeAMB";
	std::string RottenSwamp_NodeAMB = "RottenSwamp_NodeAMB";
	std::string OniNoTani_NodeAMB = "OniNoTani_NodeAMB";
	std::string ZenDesert_NodeAMB = "ZenDesert_NodeAMB";
	std::string KurohosiCastle_NodeAMB = "KurohosiCastle_NodeAMB";
	std::string CrimsonForest_NodeAMB_Stop = "CrimsonForest_NodeAMB_Stop";
	std::string RottenSwamp_NodeAMB_Stop = "RottenSwamp_NodeAMB_Stop";
	std::string OniNoTani_NodeAMB_Stop = "OniNoTani_NodeAMB_Stop";
	std::string ZenDesert_NodeAMB_Stop = "ZenDesert_NodeAMB_Stop";
	std::string KurohosiCastle_NodeAMB_Stop = "KurohosiCastle_NodeAMB_Stop";

	// State.
	std::string actualRegionName;
	Engine::Ref<Engine::Image> activeIcon;
	Engine::Ref<ActUI> mobileHitAct;
	bool selectedAct = false;
	bool moveScroll = false;
	bool breakForTutorial = false;
	bool mobileDevice = true;
	bool crimsonForestIsTriggered = false;
	bool rottenSwampIsTriggered = false;
	bool oniNoTaniIsTriggered = false;
	bool zenDesertIsTriggered = false;
	bool kurohosiCastleIsTriggered = false;
	std::vector<const GameTips *> gameTips;

protected:
	void Start() override;
	// Region picking.
	void Update() override;

private:
	Engine::Routine FadeIn(Engine::Ref<Engine::GameObject> fade);
	Engine::Routine OpenActMap();
	Engine::Routine ShowPermanentEffects();
	Engine::Routine RayDisappears(Engine::Ref<Engine::Animator> ray);
	Engine::Routine ScrollDelay();
	Engine::Routine HideErrorContainer();
	Engine::Routine Appear(Engine::Ref<Engine::Image> image, bool shown);
	void RestartScrollDelay();
	void RegionSound(const ActUI &act);

	Engine::RoutineHandle scrollDelay;
	Engine::RoutineHandle errorTimer;
	std::string playingAmbienceStop; // the stop event of the node ambience playing
};

} // namespace Rivo
