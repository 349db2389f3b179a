#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
class Toggle;
class Transform;
} // namespace Engine

namespace Rivo
{

class LocalizationUtility;
class MainManager;
class RelicHolder;
class RelicUI;
class SessionManager;

// The loadout screen of the title: per character the starting relic among the character's own
// relics (each unlocked by experience), the skin and the portrait frame, with the level, the
// experience bar and the shogun medal. Confirming hands the choice to the run state, which the
// next run reads.
class CustomeManager : public Engine::Component
{
public:
	// One character's part of the screen.
	struct CharacterInfo
	{
		Engine::Ref<Engine::Image> relicImage;
		const RelicHolder *initialRelic = nullptr;
		Engine::Ref<Engine::Text> relicName;
		Engine::Ref<Engine::Text> skinName;
		Engine::Ref<Engine::Transform> relicContent;
		Engine::Template relicTemplate;
		std::vector<Engine::Ref<Engine::GameObject>> buttons;
		// The portrait per skin index; 1 is the second skin's picture when unlocked, 3 when locked.
		std::vector<const Engine::Sprite *> images;
		std::vector<Engine::Ref<Engine::Toggle>> skinsButtons;
		std::string skinUnlockText;
		std::vector<Engine::Ref<RelicUI>> relicUI;
		std::shared_ptr<RelicHolder> selectedRelic;
		std::string selectedSkin = "Normal";
		int skinIndex = 0;
		Engine::Ref<Engine::Image> experienceFill;
		Engine::Ref<Engine::Text> experienceNumber;
		Engine::Ref<Engine::Text> currentLevel;
		Engine::Ref<Engine::GameObject> shogunMedal;
		Engine::Ref<Engine::GameObject> shogunShadow;
		Engine::Ref<Engine::Transform> frameContent;
		Engine::Template frameTemplate;
		Engine::Ref<Engine::Image> selectedFrame;
		// The texts the relic views write their relic to, and the portrait that follows the skin.
		Engine::Ref<Engine::Text> relicDetailName;
		Engine::Ref<Engine::Text> relicDetail;
		Engine::Ref<Engine::Image> portrait;
		// Kept here: the relic copies the views show, and the frame views.
		std::vector<std::shared_ptr<RelicHolder>> relicCopies;
		std::vector<Engine::Ref<RelicUI>> frameUI;
	};

	CustomeManager();

	// Called by the title.
	void InitLastRelic();
	void SetCharacter(int character);
	void LoadAllFrames();
	void SetInitialRelic();

	// Bound to controls.
	void SetRelic(RelicUI &view);
	void SetSkin(const std::string &skin);
	void SetIntSkin(int index);
	void SetSkinName(const std::string &key);
	void ConfirmLoadOut();
	void CancelLoadOut();
	void ClearRelicSelection();
	void SetFrame(RelicUI &view);
	void ShowSkinPopUp(Engine::Toggle &toggle);
	void HideSkinPopUp(Engine::Toggle &toggle);
	void ShowRelicPopUp(RelicUI &view);
	void HideRelicPopUp(RelicUI &view);

	// The skin toggles' locks from the corruption level and the endless best.
	void SetCharacterSkin();

	// The run state, the title and the text lookup.
	SessionManager *session = nullptr;
	Engine::Ref<MainManager> main;
	Engine::Ref<LocalizationUtility> localization;
	// Authored.
	Engine::Ref<Engine::Text> skinPopUpText;
	Engine::Ref<Engine::Animator> skinPopUpAnim;
	Engine::Ref<Engine::Text> relicPopUpText;
	std::string relicUnlockKey;
	Engine::Ref<Engine::Animator> relicPopUpAnim;
	float relicPopUpOffset = 50;
	std::vector<CharacterInfo> characterInfo;
	int experiencePerLevel = 500;
	int characterSelected = 1;
	Engine::Ref<Engine::GameObject> loadoutAccursed;
	Engine::Ref<Engine::GameObject> loadoutHuntress;
	bool mobileDevice = true;
	// State.
	std::vector<const Engine::Sprite *> accursedFrames;
	std::vector<const Engine::Sprite *> huntressFrames;
	std::vector<Engine::Ref<RelicUI>> lastRelic;
	std::vector<int> lastRelicIndex;
	Engine::Ref<RelicUI> actualRui;
	std::string skinPopUpShown;  // the pop-up texts while they show
	std::string relicPopUpShown;

protected:
	void Start() override;

private:
	void SetCharacterRelics();
	void BuildFrames(int character);
	CharacterInfo *Info(int character);
	std::string Localized(const std::string &key, const std::string &plain) const;
	std::string RelicTitle(const RelicHolder &relic) const;
};

} // namespace Rivo
