#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class BoxCollider2D;
class Animator;
class Button;
class GameObject;
class ParticleSystem;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class CardBase;
class CardHook;
class ControllerHook;
class LocalizationUtility;
class PileViewer;
class PopUps;
class RelicHolder;
class RelicUI;
class UIRewards;
class UIUpgrade;

// The head-up display of the battle scene, reached as BattleManager::singleton->userInterface. It
// keeps what its labels, counters and stats columns show; the widgets that draw them come with the
// presentation layer. The HUD always runs in its mobile layout.
class UIManager : public Engine::Component
{
public:
	// Health label: health + "/" + maxHealth (the mobile label on mobile devices).
	void UpdateHealth(const std::string &health, const std::string &maxHealth);
	// Plays the red particle effect of a display (the damage rules pass the health display).
	void RedBlur(Engine::GameObject *effect, Engine::GameObject *obj);
	void SetDeckNumber(int number);
	// Lowers the shown draw-pile count by value; a negative value raises it.
	void DecreaseDeckNumber(int value);
	void SetDiscardNumber(int number);
	// Writes the hand-size text when the HUD has that label.
	void ShowMaxCards(const std::string &mCards);

	// A relic icon for rh in the relic bar (made from the mobile or the desktop icon template under
	// the matching panel; a bare icon without a template), appended to relicIcons and shown. The
	// icons of "Oni Doll" and "Golden Toad" are remembered by the battle.
	RelicUI &SetRelicIcon(RelicHolder &rh);

	// Debug stats: one column for the player and one per enemy, 14 cells each.
	void AddStats(int count);
	void InsertStats();
	void ShowStats(const ControllerHook &ch, int index);
	void ResetStats();

	// The pile viewer, the card zoom and the combatant tooltip (UIManagerPanels.cpp).

	// Fills the pile panel with a preview of each card under the title.
	void ShowCards(const std::vector<Engine::Ref<CardHook>> &cards, const std::string &title);
	// Empties the pile panel.
	void CleanCards();
	// Fills the pile panel's card list with one card per definition, in list order.
	void ShowAllCards(const std::vector<std::shared_ptr<CardBase>> &cards);
	// Lets the pile panel's top button catch pointer rays, or not.
	void SetDeckTopButton(bool state);
	// Closes the pile panel (its close control).
	void ClosePilePanel();
	// Shows the card's definition in the zoom panel (the caller shows the panel).
	void LoadCardZoom(CardHook &card);
	void CloseCardZoom();
	// An overlay screen is up: the pile panel, the deck panel or the settings.
	bool IsThereAnActiveScreen() const;
	// With a combatant: its tooltip (name, announced intent, one line per status) opens next to
	// it; without one, the tooltip closes.
	void SetCharacterTooltip(ControllerHook *c);

	// === Node screens: chest, deck-edit and exchange views, gold and health effects (UIManagerNodes.cpp)

	// The relic the run state draws for a reward.
	RelicHolder *relicReward() const;
	// The chest's relic: the run state's reward draw, else the battle's golden relic; kept.
	RelicHolder *SelectChestRewardRelic();
	// Gives the chest's relic, once per chest.
	void TakeChestRelic();
	void ReactiveChestButton(Engine::Button *b);
	// After 3 s the chest takes taps again, and its button shows.
	void ReactivateChest(Engine::BoxCollider2D *col);
	void SetUpgradeAnim(const std::string &animation);
	// Fills a card view: name (with the number of an unlimited upgrade), rarity colour, cost,
	// description, type, icon and art.
	void LoadCard(const CardBase &c, UIRewards *ui, CardHook &ch, bool baseDamage);
	// The deck-edit panel: upgrade one card, or select value cards to remove (exchanging,
	// duplicating or selling them as asked).
	void ShowUpgradableCards(const std::vector<std::shared_ptr<CardBase>> &cards, bool upgrade, int value,
	                         int valueExchange, int duplicatingPerc, bool getGold);
	// Destroys every child of panel, last first.
	void CleanPanel(Engine::Transform *panel);
	// Removes from the deck-edit panel every view of the same definition as ch's.
	void RemoveFromUpgradeableCards(const CardHook &ch);
	// Leaves the deck-edit panel's upgrade mode (whatever state says).
	void SetIsUpgrade(bool state);
	// The cards received, in the exchange view.
	void ShowExchangedCards(const std::vector<std::shared_ptr<CardBase>> &cards);
	// The gain flash of a counter: each effect textured with obj's picture and played.
	void Blur(const std::vector<Engine::Ref<Engine::ParticleSystem>> &particles, Engine::GameObject *obj);

	// Authored.
	Engine::Ref<Engine::GameObject> mobileRestButtons;
	Engine::Ref<Engine::GameObject> treasurePanel;
	Engine::Ref<Engine::GameObject> eventPanel;
	Engine::Ref<Engine::GameObject> exitButton;
	Engine::Ref<Engine::GameObject> upgradableCardPanel;
	Engine::Ref<Engine::GameObject> upMobileCardPanel;
	Engine::Ref<Engine::Transform> upMobileCardContent;
	Engine::Ref<Engine::Text> upgradableTitle;
	Engine::Template upgradableCardHook;
	Engine::Ref<UIUpgrade> uiUpgrade;
	Engine::Ref<Engine::Animator> popUpUpgradeAnim;
	Engine::Ref<Engine::Transform> exchangeCard;
	Engine::Ref<Engine::Transform> exchangeContent;
	Engine::Template cardHookPreview; // the card view of the exchange view
	Engine::Ref<Engine::Transform> relicPanel;
	Engine::Ref<Engine::Transform> relicContent;
	Engine::Template relicPrefab;
	Engine::Ref<Engine::Text> moneyNumber;
	Engine::Ref<Engine::Text> mobileMoneyNumber;
	Engine::Ref<Engine::GameObject> moneyAnim;
	std::vector<Engine::Ref<Engine::ParticleSystem>> moneyEffect;
	Engine::Ref<Engine::GameObject> moneyRedEffect;
	std::vector<Engine::Ref<Engine::ParticleSystem>> healthEffect;

	// State.
	RelicHolder *chestReward = nullptr;
	bool chestTaken = false; // the chest's relic was given in this visit
	Engine::Ref<Engine::Button> chestButton;
	int blurs = 0; // gain flashes played

	Engine::Ref<Engine::GameObject> zoomPanel; // while it is shown the battle's card input waits
	Engine::Ref<Engine::Text> zoomText;
	Engine::Ref<Engine::GameObject> deck_discardPanel;
	Engine::Ref<Engine::GameObject> generalDeckPanel;
	Engine::Ref<Engine::GameObject> settingsPanel;
	Engine::Ref<PileViewer> pileViewer;
	Engine::Ref<Engine::Text> pileTitle;
	Engine::Ref<Engine::Image> deckTopButton;
	Engine::Ref<Engine::GameObject> characterTooltip;
	Engine::Ref<Engine::Text> characterTooltipText;
	bool activeChTooltip = false;
	std::string zoomedCard;       // the name of the card in the zoom
	std::string tooltipText;      // what the combatant tooltip shows
	std::string pileTitleText;    // the pile panel's title
	bool deckTopButtonRays = true;

	// Authored.
	Engine::Ref<LocalizationUtility> localization; // may be absent: the English texts are shown
	Engine::Ref<Engine::GameObject> healthRedEffect;
	Engine::Ref<Engine::GameObject> healthAnim;

	// The central banner and the turn artwork (authored). Sprite lists: act banners by act - 1;
	// turn banners 0 battle begins, 1 player turn of character 1, 2 of character 2; enemy-turn
	// banners 0 to 3 for acts 1 to 4, 4 for the tutorial, endless mode and act 5. The "Es" lists
	// serve the language "es".
	Engine::Ref<PopUps> infoTextPopUp;
	Engine::Ref<Engine::Text> infoText;
	Engine::Ref<Engine::Image> infoImage;
	Engine::Ref<Engine::GameObject> infoTextCanvas;
	std::vector<const Engine::Sprite *> actSprites;
	std::vector<const Engine::Sprite *> actSpritesEs;
	std::vector<const Engine::Sprite *> turnSprites;
	std::vector<const Engine::Sprite *> turnSpritesEs;
	std::vector<const Engine::Sprite *> enemyTurnSprites;
	std::vector<const Engine::Sprite *> enemyTurnSpritesEs;
	Engine::Ref<Engine::Button> endTurnButton;
	Engine::Ref<Engine::GameObject> downBar;
	Engine::Ref<Engine::GameObject> rhombusExhaust; // vanish-pile counter badge
	std::string rExhaustText;                       // its number
	// The relic bar: its icon templates and panels (authored), and its icons in the order the
	// relics were added.
	Engine::Template relicIcon;
	Engine::Template mobileRelicIcon;
	Engine::Ref<Engine::Transform> relicIconsPanel;
	Engine::Ref<Engine::Transform> mobileRelicIconsPanel;
	std::vector<Engine::Ref<RelicUI>> relicIcons;
	Engine::Ref<Engine::GameObject> buttons;         // HUD parts hidden at a defeat, with downBar
	Engine::Ref<Engine::GameObject> ribbon;
	Engine::Ref<Engine::GameObject> deadPlayerPanel; // the defeat panel with the end-of-run summary
	// What the run counters show: completed nodes, enemies, elites and bosses slain, souls.
	std::string totalnodes;
	std::string totalEnemies;
	std::string totalElites;
	std::string totalBoss;
	std::string totalSouls;

	// What the labels show.
	std::string enemyName; // the name label, which shows the player character's name
	std::string healthNumber;
	std::string mobileHealthNumber;
	std::string deckNumber;
	std::string discardNumber;
	std::optional<std::string> maxCardsNumber; // absent: the HUD has no hand-size label
	int cardsNumb = 0;                         // shown draw-pile count
	int redBlurs = 0;                          // red health flashes played
	bool mobileDevice = true;

	// Active relics are locked while cdToActivateRelics is set, for cdToRelics seconds.
	bool cdToActivateRelics = false;
	float cdTime = 0;
	float cdToRelics = 1;

	static constexpr int STATS_CELLS = 14;
	std::vector<std::array<std::string, STATS_CELLS>> statsText;

protected:
	void Update() override;
};

} // namespace Rivo
