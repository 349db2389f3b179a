#pragma once

#include "engine/Component.h"
#include "engine/Counted.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "run/ActManager.h"
#include "shell/ScreenGate.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class BoxCollider2D;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardHook;
class ControllerHook;
class ImprovementHolder;
class LocalizationUtility;
class MapManager;
class PopUps;
class RelicHolder;
class RelicUI;
class TooltipHook;
class UIRewards;
class UIUpgrade;
class ZoomManager;

// The portrait frame of one character: its frame image and the sprites it can show.
struct CharacterFrames
{
	std::string character;
	Engine::Ref<Engine::Image> characterFrame;
	std::vector<const Engine::Sprite *> characterImages;
	std::vector<const Engine::Sprite *> allFrames; // entry 0 is the default frame
};

// The text cells of one debug stats column.
struct StatsText
{
	static constexpr int CELLS = 14;
	std::array<std::string, CELLS> statsText;
	std::array<Engine::Ref<Engine::Text>, CELLS> labels; // the column's child labels, when it has them
	// The values last shown: a battle shows its player's stats every frame, and formatting them
	// again while nothing changed was a good share of a headless frame.
	std::array<float, CELLS> shownValues{};
	std::string shownName;
	bool shown = false;
};

// The head-up display of the battle scene "Forest Scene 1", reached as
// BattleManager::singleton->userInterface: the upper bar, top buttons, relic bar, down bar with the
// pile counters and the end-turn control, the info banner, the deck views, the upgrade and exchange
// views, the combatant and corruption tooltips, the node panels, the death panel, the card zoom and
// the run-end unlock screen. Its gating rule decides when the battle's 3D interface and the down
// bar may show. It always runs in its mobile layout.
class UIManager : public Engine::Component
{
public:
	// === Gating (UIManager.cpp)

	// Shows the 3D interface and the down bar when no map, node choice, overlay, node screen, shop
	// or rewards is up, and hides them otherwise (with the tutorial's panels).
	void SetUI();
	bool IsThereAnActiveScreen() const;
	bool EvaluateOpenPanels();
	// What the gating rule reads now.
	ScreenState CurrentScreen() const;

	// === Counters and small operations (UIManager.cpp)

	// Health label: health + "/" + maxHealth (the mobile label on mobile devices).
	void UpdateHealth(const std::string &health, const std::string &maxHealth);
	void SetDeckNumber(int number);
	// Lowers the shown draw-pile count by value; a negative value raises it.
	void DecreaseDeckNumber(int value);
	void SetDiscardNumber(int number);
	// Writes the hand-size text when the HUD has that label.
	void ShowMaxCards(const std::string &mCards);
	void ActivateText(Engine::Text *text, bool state);
	// Whether the top buttons' pictures take taps.
	void SetDeckTopButton(bool state);
	void SetMapTopButton(bool state);
	void SetSettingsTopButton(bool state);
	// The deck, map and settings buttons take taps again (when a map starts).
	void ActivateTopBar();
	// Hides the map, souls and corruption buttons (the tutorial).
	void HideButtons();
	void ActivateMobileToggle(bool state);
	// The map and its canvas follow selectingBattle, with the legend of the mode.
	void SetMap();
	void EvaluateSelectBattle();
	// The portrait frame: the character's unlocked frame, else its default one; "Final Frame" also
	// shows the final bar and empties the act title.
	void SetFrame();
	// The marker and number of the run's corruption level.
	void SetCurrentCorruptionLevel();
	void LoadSceneShop();
	RelicHolder *relicReward() const;
	void TakeRelic();
	// Gold from 0 to 4.
	void TakeMoney();
	RelicHolder *SelectChestRewardRelic();
	void TakeChestRelic();
	void ReactiveChestButton(Engine::Button *b);
	// After 3 s the chest takes taps again.
	void ReactivateChest(Engine::BoxCollider2D *col);
	void SetUpgradeAnim(const std::string &animation);
	// The pop-up of a card that arrived upgraded: both versions, for 1.5 s.
	void SetRelicUpgrade(const CardBase &oldCard, const CardBase &newCard);
	void ClosePanel(Engine::GameObject *panel, float time);
	void SetObject(Engine::GameObject *go);
	void SetConsoleState();
	void SetStatsState();
	// A name of textNames for a player who gave none (the same for a run).
	std::string RandomName() const;
	// Particle flashes textured with the picture of obj's image (gold, health and deck changes).
	void Blur(const std::vector<Engine::ParticleSystem *> &particles, Engine::GameObject *obj);
	void RedBlur(Engine::GameObject *effect, Engine::GameObject *obj);

	// Relic bar: an icon for rh, appended to relicIcons and shown ("Oni Doll" and "Golden Toad"
	// are remembered by the battle); removal drops the last icon of that relic and its entry.
	RelicUI &SetRelicIcon(RelicHolder &rh);
	void RemoveRelicIcon(RelicHolder &rh);
	// Relic bar scroll by value, clamped to [0, 1].
	void SetScrollBar(float value);

	// Debug stats: one column for the player and one per enemy, 14 cells each.
	void AddStats(int count);
	void InsertStats();
	void ShowStats(const ControllerHook &ch, int index);
	void ResetStats();

	// === Deck views (UIManagerPanels.cpp)

	// Fills a card view: name (with the upgrade number of an unlimited card), rarity colour, cost,
	// description, type, icon and art.
	void LoadCard(const CardBase &c, UIRewards *ui, CardHook &ch, bool baseDamage);
	// The pile panel: a preview of each card under the title (the caller cleans it first).
	void ShowCards(const std::vector<Engine::Ref<CardHook>> &cards, const std::string &title);
	// The deck view of card definitions, rows of five 350 high.
	void ShowAllCards(const std::vector<std::shared_ptr<CardBase>> &cards);
	// The general deck panel, filled once per battle scene.
	void DeckOfCards();
	// Empties the pile panel's list.
	void CleanCards();
	// Closes the pile panel (its close control).
	void ClosePilePanel();
	// The upgrade or selection view of the rest, the events and the shop.
	void ShowUpgradableCards(const std::vector<std::shared_ptr<CardBase>> &cards, bool upgrade, int value,
	                         int valueExchange, int duplicatingPerc, bool getGold);
	void CleanPanel(Engine::Transform *panel);
	void RemoveFromUpgradeableCards(const CardHook &ch);
	// Leaves the panel's upgrade mode, whatever state says.
	void SetIsUpgrade(bool state);
	void SetStopWiggle(bool state);
	void ShowExchangedCards(const std::vector<std::shared_ptr<CardBase>> &cards);

	// === Card zoom (UIManagerPanels.cpp)

	void LoadCardZoom(CardHook &ch);
	void LoadCardZoom(const CardBase &cb);
	// A tap on a card of a deck view: the zoom opens on it while it is closed.
	void ShowMobileZoom(CardHook *ch);
	void CloseCardZoom();

	// === Tooltips (UIManagerTooltips.cpp)

	// With a combatant: its tooltip (columns of name, intent and status entries) beside it; without
	// one, the tooltip closes.
	void SetCharacterTooltip(ControllerHook *c);
	// The permanent corruption effects of the completed regions, from the act tables.
	void ShowPermanentEffects();
	// The same for the completed regions' effect cards, in completion order.
	void ShowPermanentEffects(const std::vector<ActManager::CompletedRegionEffects> &regions);
	void SetPEffectsTooltip(TooltipHook &th);
	void SetUpgradesTooltip(const ImprovementHolder &ih);

	// === Run-end unlock screen (UIManagerUnlocks.cpp)

	// The experience bar from lastExperience.
	void SetLevel();
	// Counts the run's experience up step by step, then shows the unlocks.
	Engine::Routine SetExpLevel();
	// The unlocked cards and relics, once per battle scene.
	void ShowUnlockedCardsAndRelics();
	void TurnOffUnlockbuttons();
	void SetUnlockedScrollBar(int pos);
	void GoBackToMain();
	void LoadEndless();

	// === Authored (scene references)

	// Upper bar.
	Engine::Ref<Engine::GameObject> finalUpperBar;
	Engine::Ref<Engine::GameObject> rightIcons;
	Engine::Ref<Engine::Text> playerName;
	Engine::Ref<Engine::Text> moneyNumber;
	Engine::Ref<Engine::GameObject> health_Money;
	Engine::Ref<Engine::Animator> healthAnimator;
	std::vector<Engine::ParticleSystem *> healthEffect;
	Engine::Ref<Engine::GameObject> healthRedEffect;
	Engine::Ref<Engine::GameObject> healthAnim; // the health widget's object
	Engine::Ref<Engine::Animator> moneyAnim;
	std::vector<Engine::ParticleSystem *> moneyEffect;
	Engine::Ref<Engine::ParticleSystem> moneyRedEffect;
	std::vector<Engine::ParticleSystem *> deckEffect;
	Engine::Ref<Engine::ParticleSystem> deckRedEffect;
	float offSet = 100;
	std::vector<std::string> textNames; // names for a player who gave none
	Engine::Ref<Engine::Transform> upperDeckButtonPosition;
	float limit = 0;
	// Frames.
	std::vector<CharacterFrames> characterFrames; // by character - 1
	Engine::Ref<Engine::GameObject> normalBar;
	Engine::Ref<Engine::GameObject> finalBar;
	Engine::Ref<Engine::Text> barTitle;
	Engine::Ref<Engine::GameObject> accursedFrame;
	Engine::Ref<Engine::GameObject> huntressFrame;
	Engine::Ref<Engine::Image> frame;
	// Top buttons.
	Engine::Ref<Engine::Image> deckTopButton;
	Engine::Ref<Engine::Image> mapTopButton;
	Engine::Ref<Engine::Image> settingsTopButton;
	Engine::Ref<Engine::Image> soulsTopButton;
	Engine::Ref<Engine::Image> corrupTopButton;
	Engine::Ref<Engine::GameObject> settingsTutorial;
	// Relic bar (the desktop one is not used).
	Engine::Template relicIcon;
	Engine::Ref<Engine::Transform> relicIconsPanel;
	Engine::Ref<Engine::Scrollbar> relicScrollbar;
	// Down bar.
	Engine::Ref<Engine::GameObject> downBar;
	Engine::Ref<Engine::GameObject> rhombusExhaust; // vanish-pile counter badge
	Engine::Ref<Engine::Button> endTurnButton;
	Engine::Ref<Engine::Transform> pointsTransform; // the action points, where refunds fly to
	// Tutorial.
	Engine::Ref<Engine::Image> lockedButton;
	Engine::Ref<Engine::Image> padlockButton;
	std::vector<Engine::Ref<Engine::GameObject>> tutorialTextPanels;
	std::vector<Engine::Ref<Engine::GameObject>> tutorialDialogPanels;
	// Info banner. Sprite lists: act banners by act - 1; turn banners 0 battle begins, 1 player
	// turn of character 1, 2 of character 2; enemy-turn banners 0 to 3 for acts 1 to 4, 4 for the
	// tutorial, endless mode and act 5. The "Es" lists serve the language "es".
	Engine::Ref<Engine::GameObject> infoTextCanvas;
	Engine::Ref<Engine::Text> infoText;
	Engine::Ref<Engine::Image> infoImage;
	Engine::Ref<PopUps> infoTextPopUp;
	// Deck views.
	Engine::Ref<Engine::GameObject> generalDeckPanel;
	Engine::Ref<Engine::Transform> generalDeckContent;
	Engine::Ref<Engine::GameObject> deck_discardPanel;
	Engine::Ref<Engine::Transform> deck_discardContent;
	Engine::Ref<Engine::Text> deck_discardTitle;
	Engine::Template cardHookPreview;
	Engine::Ref<Engine::GameObject> normalGeneralPanel;
	Engine::Ref<Engine::GameObject> mobileGeneralPanel;
	Engine::Ref<Engine::Transform> mobileDeck_discardContent;
	Engine::Ref<Engine::GameObject> background;
	// Panels.
	Engine::Ref<Engine::GameObject> settingsPanel;
	Engine::Ref<Engine::GameObject> canvasMap;
	// Upgrade views.
	Engine::Template upgradableCardHook;
	Engine::Ref<Engine::GameObject> upgradableCardPanel;
	Engine::Ref<Engine::GameObject> upMobileCardPanel;
	Engine::Ref<Engine::GameObject> upPcCardPanel;
	Engine::Ref<Engine::Text> upgradableTitle;
	Engine::Ref<Engine::Transform> upgradableCardContent;
	Engine::Ref<Engine::Transform> upMobileCardContent;
	Engine::Ref<Engine::Animator> popUpUpgradeAnim;
	Engine::Ref<CardHook> normalRelicCard;
	Engine::Ref<CardHook> UpgradeRelicCard;
	Engine::Ref<Engine::GameObject> relicUpgradePanel;
	Engine::Ref<Engine::GameObject> exchangeCard;
	Engine::Ref<Engine::Transform> exchangeContent;
	Engine::Ref<Engine::Transform> relicPanel;
	Engine::Ref<Engine::Transform> relicContent;
	Engine::Template relicPrefab;
	Engine::Ref<UIUpgrade> uiUpgrade; // the upgrade panel's selection state
	// Tooltips.
	Engine::Ref<Engine::Transform> tooltipChParent;
	Engine::Template tooltipChPrefab;
	Engine::Ref<Engine::Transform> enemyTooltip;
	Engine::Template enemyVertical;
	Engine::Ref<Engine::Transform> characterTooltip;
	Engine::Template characterVertical;
	Engine::Ref<Engine::Transform> permanentEffectsPanel;
	Engine::Ref<Engine::GameObject> permanentEffectTooltip;
	Engine::Ref<Engine::Transform> upgradesTooltip;
	Engine::Ref<Engine::Transform> mobileUpgradesTooltip;
	Engine::Template upgradesPrefab;
	// Node panels.
	Engine::Ref<Engine::GameObject> restPanel;
	Engine::Ref<Engine::GameObject> treasurePanel;
	Engine::Ref<Engine::GameObject> eventPanel;
	Engine::Ref<Engine::GameObject> deadPlayerPanel; // the defeat panel with the end-of-run summary
	Engine::Ref<Engine::Image> deadImage;
	Engine::Ref<Engine::GameObject> exitButton;
	// Zoom: while zoomPanel is shown the battle's card input waits.
	Engine::Ref<Engine::GameObject> zoomPanel;
	Engine::Ref<ZoomManager> zoomMgn;
	// Banners.
	std::vector<const Engine::Sprite *> actSprites;
	std::vector<const Engine::Sprite *> turnSprites;
	std::vector<const Engine::Sprite *> enemyTurnSprites;
	std::vector<const Engine::Sprite *> actSpritesEs;
	std::vector<const Engine::Sprite *> turnSpritesEs;
	std::vector<const Engine::Sprite *> enemyTurnSpritesEs;
	const Engine::Sprite *deathTitleEs = nullptr;
	// Merchant.
	Engine::Ref<Engine::RectTransform> sellerPosition;
	Engine::Ref<Engine::Transform> seller;
	Engine::Ref<Engine::GameObject> shopkepper;
	// Unlock screen and the run's tally.
	Engine::Ref<Engine::GameObject> unlockPanel;
	Engine::Ref<Engine::Transform> unlockContent;
	Engine::Template cardPrefab;
	Engine::Template uRelicPrefab;
	Engine::Ref<Engine::GameObject> corruptionUnlocked;
	Engine::Ref<Engine::Scrollbar> unlockScrollbar;
	Engine::Ref<Engine::ScrollRect> unlockScrollRect;
	Engine::Ref<Engine::GameObject> previousButton;
	Engine::Ref<Engine::GameObject> nextButton;
	Engine::Ref<Engine::Slider> expSlider;
	Engine::Ref<Engine::Text> levelText;
	Engine::Ref<Engine::Text> expText;
	Engine::Ref<Engine::Transform> corruptionButton; // one child per corruption level
	Engine::Ref<Engine::Text> corruptionText;
	// Misc.
	Engine::Ref<LocalizationUtility> localization; // may be absent: the English texts are shown
	Engine::Ref<Engine::Animator> achievementsAnim;
	Engine::Ref<Engine::Text> achievementTitle;
	Engine::Ref<Engine::GameObject> mobileUpperBar;
	Engine::Ref<Engine::GameObject> normalUpperBar;
	Engine::Ref<Engine::GameObject> mobileRightIcons;
	Engine::Ref<Engine::Text> mobileMoneyNumber;
	Engine::Ref<Engine::GameObject> normalHealth;
	Engine::Ref<Engine::GameObject> mobileHealth;
	Engine::Template mobileRelicIcon;
	Engine::Ref<Engine::Transform> mobileRelicIconsPanel;
	Engine::Ref<Engine::Scrollbar> mobileRelicScrollbar;
	Engine::Ref<Engine::ScrollRect> mobileRelicScrollRect;
	Engine::Ref<Engine::RectTransform> settingsTransform;
	Engine::Ref<Engine::GameObject> normalSettingButtons;
	Engine::Ref<Engine::GameObject> mobileSettingButtons;
	Engine::Ref<Engine::GameObject> openMap;
	Engine::Ref<Engine::GameObject> maskRoadLines;
	Engine::Ref<Engine::GameObject> mobileRestButtons;
	Engine::Ref<Engine::GameObject> console;
	Engine::Ref<Engine::GameObject> stats;
	Engine::Ref<Engine::Transform> statsParent;
	Engine::Template statsColumn;
	Engine::Ref<Engine::GameObject> buttons; // HUD parts hidden at a defeat, with downBar
	Engine::Ref<Engine::GameObject> ribbon;
	Engine::Ref<Engine::GameObject> ui3D;

	// === State

	// What the labels show (the battle's HUD view draws them into the scene's widgets; labelChanges
	// moves with each change of a counted one, and of the kind of device).
	Engine::ChangeCount labelChanges;
	Engine::Counted<std::string> enemyName{labelChanges}; // the name label, which shows the player character's name
	Engine::Counted<std::string> healthNumber{labelChanges};
	Engine::Counted<std::string> mobileHealthNumber{labelChanges};
	Engine::Counted<std::string> deckNumber{labelChanges};
	Engine::Counted<std::string> discardNumber{labelChanges};
	Engine::Counted<std::string> rExhaustText{labelChanges}; // the vanish badge's number
	std::optional<std::string> maxCardsNumber;               // absent: the HUD has no hand-size label
	// The labels of the end-of-run tally: souls, completed nodes, enemies, elites and bosses slain.
	Engine::Counted<std::string> totalSouls{labelChanges};
	std::string totalnodes;
	std::string totalEnemies;
	std::string totalElites;
	std::string totalBoss;
	std::string tooltipText;   // what the combatant tooltip shows, line by line
	std::string pileTitleText; // the pile panel's title
	int redBlurs = 0;          // red health flashes played
	bool deckTopButtonRays = true;
	Engine::Counted<bool> mobileDevice{labelChanges};
	Engine::Vector2 cameraScrollLimit; // lowest and highest y of the general deck panel
	std::string scene;                 // "Shop" while the merchant is open
	// Active relics are locked while cdToActivateRelics is set, for cdToRelics seconds.
	bool cdToActivateRelics = false;
	float cdTime = 0;
	float cdToRelics = 1;
	int cardsNumb = 0; // shown draw-pile count
	std::vector<Engine::Ref<Engine::GameObject>> statsObjects;
	std::vector<StatsText> statsText;
	std::vector<std::shared_ptr<CardBase>> sessionDeck;
	bool loaded = false; // the general deck panel was filled
	std::vector<Engine::Ref<RelicUI>> relicIcons; // in the order the relics were added
	bool isSelectingBattle = false;
	Engine::Ref<Engine::GameObject> currentGoal; // tutorial panels hidden by the gating, to show again
	Engine::Ref<Engine::GameObject> currentDialog;
	RelicHolder *chestReward = nullptr;
	bool chestTaken = false; // the chest's relic was given in this visit
	Engine::Ref<Engine::Button> chestButton;
	Engine::Vector3 originalPosTooltipCh;
	bool activeChTooltip = false;
	Engine::Vector3 tooltipOffset{-150, 0, 0}; // not read
	std::vector<Engine::Ref<Engine::GameObject>> verticals;
	bool showUnlockedCalled = false;
	float amount = 0.3f; // unlock list scroll step
	int lastExperience = 0;
	std::vector<int> soulInfo;
	Engine::Ref<MapManager> mapMgn;

	// A touch that ends this near its start is a tap (pixels); a longer one scrolls.
	static constexpr float TAP_SLOP = 12;

protected:
	void Start() override;
	void Update() override;

private:
	Engine::Routine UpperBar();
	Engine::Routine ClosePanelLater(Engine::Ref<Engine::GameObject> panel, float time);
	Engine::Routine ReactivateChestLater(Engine::Ref<Engine::BoxCollider2D> col);
	void TouchZoom();
	bool DeckViewShown() const; // the general deck panel or the deck and discard panel
	void HideTutorialPanels(std::vector<Engine::Ref<Engine::GameObject>> &panels, Engine::Ref<Engine::GameObject> &remembered);
	Engine::GameObject &TooltipColumn(Engine::Transform &panel, const Engine::Template &column);
	Engine::Vector2 touchStart;
	bool touchTracked = false;
};

} // namespace Rivo
