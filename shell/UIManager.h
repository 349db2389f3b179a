#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

class ControllerHook;
class LocalizationUtility;
class PopUps;
class RelicHolder;
class RelicUI;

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
