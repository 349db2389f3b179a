#pragma once

#include "content/GameAchievements.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "run/GameSessionInfo.h"
#include "shell/BattleLogRules.h"

#include <string>
#include <vector>

namespace Engine
{
class Button;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class Characters;
class LocalizationUtility;
class RelicHolder;
class RelicUI;

// One slot of the compendium's grids: a card, an enemy or an achievement. No behaviour of its own.
class BattleLogItem : public Engine::Component
{
public:
	Engine::Ref<Engine::Image> itemImage;
	Engine::Ref<Engine::GameObject> cardObject; // what shows a known entry
	const CardBase *card = nullptr;
	Engine::Ref<Engine::Transform> rarity; // card slots: children 0..2 the rarity marks; achievements: tinted
	const Characters *enemy = nullptr;
	Engine::Ref<Engine::Text> enemyNum;
	Engine::Ref<Engine::GameObject> newItem;
	GameAchievements achievement; // a copy
	Engine::Ref<Engine::GameObject> hidden;
	Engine::Ref<Engine::GameObject> progressBar;
	Engine::Ref<Engine::Image> slider;
	Engine::Ref<Engine::Text> total;
	Engine::Ref<Engine::Text> advance;
};

// The compendium "Battle log": the relic book, the card library of a character, the bestiary by
// act and the achievements, matched against the profile read when it opens. Looking at a newly
// defeated enemy clears its "new" mark; closing writes those clearings into the stored profile.
class BattleLog : public Engine::Component
{
public:
	void UnloadBattleLog();
	// Writes the cleared "new" marks and shows the title's main screen again.
	void ShowMainScreen();

	void ShowSelectedRelic(RelicUI &rui);

	void SetCharacterCards(int character);
	void SetRarity(int filter);
	void SetCost(int value);
	void SetType(int filter);
	void PreviousCardButton();
	void NextCardButton();
	void ShowinfoCard(BattleLogItem &item);

	void SetCurrentAct(int act);
	void SetEnemyType(int filter);
	void PreviousEnemyButton();
	void NextEnemyButton();
	void ShowInfoEnemy(BattleLogItem &item);
	void ActivateTooltipComponents();
	void SetButtonPosition(int buttonPos);
	void SetButtonOrgPosition(int buttonPos);
	void RotateArrow(int id);

	void ShowAchievement(int tab);
	void ShowAchievementInfo(BattleLogItem &item);
	static int GetRarityIndex(Rarity rarity) { return BattleLogRules::GetRarityIndex(rarity); }

	// The compendium's card description (its printed numbers).
	std::string Description(const CardBase &card);

	// Relic book.
	Engine::Ref<Engine::Transform> relicContent;
	Engine::Template relicTemplate; // carries a RelicUI
	Engine::Ref<Engine::Text> relicName, relicDescp, relicNumber;
	std::vector<const RelicHolder *> relicRewards;

	// Bestiary.
	std::vector<Engine::Ref<Engine::RectTransform>> bestiaryButtons;
	Engine::Ref<Engine::Transform> enemyContent;
	std::vector<Engine::Ref<BattleLogItem>> enemySlot;
	Engine::Ref<Engine::Text> enemyName, enemyNum, enemyEntry;
	Engine::Ref<Engine::Transform> enemyGraphic;
	int enemiesPerPage = 15;
	Engine::Ref<Engine::GameObject> unknownEnemySign;
	Engine::Ref<Engine::Text> enemiesKilled, enemyAct, enemyType, enemyHealth, enemyDescription;
	Engine::Ref<Engine::Image> enemyActImg;
	std::vector<const Engine::Sprite *> actImage; // one per act
	std::vector<Engine::Ref<Engine::GameObject>> tooltipObjects;
	Engine::Ref<Engine::GameObject> unknownTooltip;
	std::vector<const Characters *> acts[5];
	std::vector<const Characters *> currentEnemiesList;
	int actualEnemyPage = 1;
	int currentAct = 1;
	bool commonEnemy = false, elite = false, boss = false;

	// Card library.
	Engine::Ref<Engine::Dropdown> cardCostBox;
	Engine::Ref<Engine::Transform> cardContent;
	std::vector<Engine::Ref<BattleLogItem>> cardSlot;
	Engine::Ref<Engine::Text> characterName, cardName, cardCost, cardDescp;
	Engine::Ref<Engine::Image> cardImage;
	Engine::Ref<RelicUI> artCard;
	Engine::Ref<Engine::Transform> pages;
	Engine::Template leftPageTurn, rightPageTurn;
	Engine::Ref<Engine::Button> leftButton, rightButton;
	Engine::Ref<Engine::GameObject> selectedCard, noCardselected;
	int cardsPerPage = 9;
	Engine::Ref<Engine::Text> cardEntry;
	std::vector<Engine::Ref<Engine::GameObject>> cardType; // Skill, Attack, Status, none
	std::vector<const CardBase *> rewards;
	std::vector<const CardBase *> currentFilteredList;
	std::vector<std::string> cardFilterOptions;
	int selectedChar = 1;
	int actualCardPage = 1;
	BattleLogRules::CardFilters filters;

	// Achievements.
	Engine::Ref<Engine::Transform> achievementContent;
	Engine::Template achievementTemplate; // carries a BattleLogItem
	Engine::Ref<Engine::Text> achievProgress, achievTotal, percentage, currentCharacter, title, desc;
	Engine::Ref<Engine::Transform> achievementRewards;
	Engine::Template rewardTemplate; // carries an Image
	std::vector<Engine::Color> rarityColors;
	Engine::Color hidenColor{0.3f, 0.3f, 0.3f, 1};
	std::vector<GameAchievements> huntressAchievements, accursedAchievements, generalAchievements;
	int shownTab = 0;

	// Shared.
	Engine::Ref<Engine::RectTransform> arrow;
	float rotationSpeed = 2;
	Engine::Ref<LocalizationUtility> localization;
	Engine::Ref<Engine::GameObject> normalPanel, mobilePanel, enemiesFilter, filterCards;
	bool mobileDevice = false;
	GameSessionInfo gameSessionInfo;
	std::vector<std::string> lookedAt; // the "new" marks cleared while open
	std::vector<Engine::Ref<Engine::GameObject>> ObjectsTohide, ObjectsToShow;

protected:
	void Start() override;

private:
	void LoadCards();
	void ShowCards(int page);
	void FilterCards();
	void ShowEnemies(int page);
	void FilterEnemies();
	void LoadAchievements();
	const std::vector<GameAchievements> &TabList(int tab) const;
	std::string Lookup(const std::string &key, const std::string &fallback);
	Engine::Routine TurnPage(int step, Engine::GameObject *animation);
	Engine::Routine TurnArrow(float target);

	Engine::RoutineHandle arrowTurn;
	bool turning = false;
};

} // namespace Rivo
