/*
 * Plays whole runs of the game by pressing what is on the screen. PlayRun steps the app and,
 * whenever the input is idle and a short pause has passed, calls Act, which asks one handler per
 * screen in a fixed order; the first that claims the look ends it, and its screen name tells
 * PlayRun whether the run still moves. Handlers read the game's state afresh on each look and keep
 * just a few flags and counters between looks. Random choices go through Pick, whose generator
 * PlayRun seeds per run, and fights are left to a BattleBot component.
 */
#include "support/RunBot.h"

#include "battle/BattleManager.h"
#include "battle/UIRewards.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/PresentationRandom.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Dropdown.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "engine/Text.h"
#include "engine/GameObject.h"
#include "engine/HeadlessInput.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Transform.h"
#include "run/ActUI.h"
#include "run/ActsUIManager.h"
#include "run/ItemUI.h"
#include "run/JsonFileReader.h"
#include "run/MapManager.h"
#include "run/MapPoint.h"
#include "run/RewardManager.h"
#include "run/SessionManager.h"
#include "run/SoulStoreManager.h"
#include "run/StoreManager.h"
#include "run/TreasurePicker.h"
#include "run/UIUpgradeItem.h"
#include "scenes/RunScenes.h"
#include "shell/MainManager.h"
#include "shell/UIManager.h"
#include "support/BattleBot.h"
#include "support/SaveFiles.h"
#include "support/SilentAudioEngine.h"
#include "support/UiTaps.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Rivo::Testing
{

namespace
{

using Engine::GameObject;

// The one bot's way of pressing (one bot lives at a time): a mouse's click or a finger's tap.
bool withMouse = false;

// PlayRun does not look again until the input reports idle, so one press plays out before the next
// is chosen.
void Press(Engine::Vector2 at)
{
	if (withMouse)
		Engine::Input::Headless().Click(at);
	else
		Engine::Input::Headless().Tap(at);
}

// Between two looks at the screen, while nothing is being typed or dragged.
constexpr float THINK_SECONDS = 0.25f;
// A shop visit buys at most this many items.
constexpr int SHOP_BUYS = 2;
// Below this share of the maximum health the rest heals; above it, it upgrades a card.
constexpr float HEAL_BELOW = 0.7f;
// From the chest's lid opening to its loot shown, and some.
constexpr float TREASURE_SECONDS = 2;
// Cards picked in one opening of a deck-edit list before it is closed.
constexpr int MAX_PICKS = 6;

std::string Text(int value)
{
	return CombatMath::Text(value);
}

bool Shown(const GameObject *object)
{
	return object && object->activeInHierarchy();
}

bool Shown(const Engine::Ref<GameObject> &object)
{
	return Shown(object.Get());
}

// Shown and, when it is a control, accepting input.
bool Usable(const GameObject *object)
{
	if (!Shown(object))
		return false;
	if (const Engine::Selectable *control = object->GetComponent<Engine::Selectable>())
		return control->interactable();
	return true;
}

// The shown object of that name under root (root itself included), first in child order.
GameObject *Under(GameObject *root, std::string_view name)
{
	// A null or hidden root gives null, and a hidden object cuts off all below it. Callers can
	// therefore chain Under into TapOnObject, which refuses null, without checking each step.
	if (!Shown(root))
		return nullptr;
	if (root->name == name)
		return root;
	for (Engine::Transform *child : root->GetTransform().Children())
		if (GameObject *found = Under(&child->GetGameObject(), name))
			return found;
	return nullptr;
}

// The shown, active children of an object, in order.
std::vector<GameObject *> ShownChildren(GameObject *parent)
{
	std::vector<GameObject *> shown;
	if (Shown(parent))
		for (Engine::Transform *child : parent->GetTransform().Children())
			if (Shown(&child->GetGameObject()))
				shown.push_back(&child->GetGameObject());
	return shown;
}

Engine::Vector2 OnScreen(const Engine::Camera *camera, const Engine::Vector3 &world)
{
	// A point off the screen, which Inside rejects.
	if (!camera)
		return {-1, -1};
	const Engine::Vector3 at = camera->WorldToScreenPoint(world);
	return {at.x, at.y};
}

// How far inside a side edge the bot presses a node that shows only partly.
constexpr float SIDE_TAP = 6;

// On the screen, and clear of its top and bottom edges (the map scrolls only up and down).
bool Inside(Engine::Vector2 at, float margin = 0)
{
	// The margin applies to y alone. With a height of 720 and a margin of 40, y from 40 to 680
	// passes, while x may lie right at the left edge.
	return at.x >= 0 && at.y >= margin && at.x < static_cast<float>(Engine::Screen::width()) &&
	       at.y <= static_cast<float>(Engine::Screen::height()) - margin;
}

UIManager *Hud()
{
	BattleManager *bm = BattleManager::singleton.Get();
	return bm ? bm->userInterface.Get() : nullptr;
}

ControllerHook *Player()
{
	BattleManager *bm = BattleManager::singleton.Get();
	return bm ? bm->playerController.Get() : nullptr;
}

int Gold()
{
	BattleManager *bm = BattleManager::singleton.Get();
	return bm ? bm->gold : 0;
}

// What the map node offers, in the log's words.
std::string NodeName(const MapPoint &node)
{
	return node.mapId + " " + (node.type.empty() ? node.battleId : node.type);
}

// The names of the controls shown now, for the report of a stuck run.
std::string ShownControls()
{
	std::string names;
	for (Engine::Selectable *control : Engine::GameObject::FindAll<Engine::Selectable>())
		if (Shown(&control->GetGameObject()))
		{
			// The parent's name is added because controls on different panels share names, such as
			// "Close" or "Leave".
			const Engine::Transform *parent = control->GetTransform().Parent();
			names += " \"" + (parent ? parent->GetGameObject().name + "/" : std::string()) + control->GetGameObject().name + "\"";
		}
	return names;
}

// Where a battle stands, for the report of a stuck run.
std::string BattleState()
{
	BattleManager *bm = BattleManager::singleton.Get();
	// Empty outside a battle, so the watchdog's report can append it without a check.
	if (!bm || !bm->battleInitialized)
		return "";
	const ControllerHook *player = bm->playerController.Get();
	std::string state = "; battle turn " + Text(bm->fightTurn) + " AP " + Text(bm->actionPoints) + " hand " +
	                    Text(static_cast<int>(bm->handCards.size())) + (bm->standby ? " standby" : "") +
	                    (bm->enemyTurn || bm->isEnemyTurn ? " enemy turn" : "") + (bm->currentCard ? " card held" : "");
	if (player)
		state += " HP " + Text(player->health) + (player->groupAttack ? " group attack" : "");
	for (const auto &ref : bm->enemyControllers)
		if (const ControllerHook *e = ref.Get())
		{
			state += " | " + e->Name() + " " + Text(e->health) + " block " + Text(e->defense);
			if (e->GetGameObject().layer() == 0)
				state += " (out of reach)";
		}
	if (UIManager *hud = bm->userInterface.Get())
		if (const Engine::Button *end = hud->endTurnButton.Get())
			state += end->interactable() ? " | end turn open" : " | end turn locked";
	return state;
}

} // namespace

RunBot::RunBot(const Options &chosen) : options(chosen), random(static_cast<std::uint32_t>(chosen.seed))
{
	withMouse = options.mouse;
	Engine::HeadlessApp::Options appOptions;
	appOptions.randomSeed = options.seed;
	appOptions.framesPerSecond = options.framesPerSecond;
	appOptions.quietLog = true;
	appOptions.dataFolder = options.dataFolder;
	app = std::make_unique<Engine::HeadlessApp>(appOptions);
	Engine::Audio::SetEngine(std::make_unique<SilentAudioEngine>());
	RegisterContentTypes();
	RunScenes::Register();
	// The act map's seed is the tick counter when an act begins: a count of the acts begun,
	// from the run's seed, makes it the same on every play of the seed.
	auto ticks = std::make_shared<int>(options.seed * 1000);
	// Each reading moves the count: with seed 3 the readings are 3000, 3001, 3002 and so on. The
	// count sits behind a shared pointer so that copies of the function go on from the same
	// number.
	Engine::Time::SetTickCountSource([ticks] { return (*ticks)++; });
	// The looks' own generator lives as long as the process; a run played after another one in
	// the same process starts it from the seed too (an animation's length moves later draws).
	PresentationRandom::Seed(options.seed);
	// A player who has launched before: the title starts runs through the act screen, not the
	// tutorial battle of a first launch.
	if (!Engine::Files::Exists(JsonFileReader::SAVE_PATH))
		SaveWithoutRun();
	SessionManager &run = SessionManager::singleton();
	run.loadTutorial = false;
	run.loadTutorial2 = false;
	// The option can raise the unlocked level but not lower it, and stops at 20: corruption 5 with
	// level 8 stays at 8, and corruption 25 with level 3 gives 20.
	if (options.corruption > 0)
		run.difficultyLevel = std::max(run.difficultyLevel, std::min(options.corruption, 20));
	// Runs after the defaults above, so a test can override them, and before the title scene is
	// built.
	if (options.setUp)
		options.setUp(run);
	log.push_back("seed " + Text(options.seed) + " character " + Text(options.character) + " corruption " +
	              Text(options.corruption) + (options.endless ? " endless" : ""));
	app->Boot("Main");
	app->Step();
}

RunBot::~RunBot()
{
	Engine::Time::SetTickCountSource(nullptr);
	app.reset();
}

// Compares with the last line only, so the same decision is logged again once another line has
// come between. The line kept in lastDecision is quoted when a run is reported as stuck.
void RunBot::Note(const std::string &line)
{
	// A tap that found the screen not ready yet is made again: one decision, one line.
	if (!log.empty() && log.back() == line)
		return;
	lastDecision = line;
	log.push_back(line);
	if (options.echo)
		std::fprintf(stderr, "%s\n", line.c_str());
}

void RunBot::Tap(float x, float y)
{
	Press({x, y});
}

// False when the object is not shown or its control takes no input. Callers log a decision only on
// true, or go on to their next choice on false.
bool RunBot::TapShown(const char *name)
{
	GameObject *object = FindShown(name);
	if (!Usable(object))
		return false;
	const Engine::Vector2 at = ScreenCentre(*object);
	Tap(at.x, at.y);
	return true;
}

// A single choice draws nothing from the generator, so a forced step does not shift the choices
// after it. Otherwise the remainder selects the index: a draw of 17 among 5 gives 2.
int RunBot::Pick(int count)
{
	if (count <= 1)
		return 0;
	return static_cast<int>(random() % static_cast<std::uint32_t>(count));
}

namespace
{

bool TapOnObject(GameObject *object)
{
	if (!Usable(object))
		return false;
	Press(ScreenCentre(*object));
	return true;
}

} // namespace

// Plays from the title until Title sees the run come back there, or until the time limit, a stall
// or the onLook hook ends it as stuck. The app and the game's own state carry over from one call
// to the next, so several calls play several runs in one process; just the bot's flags for a
// single run are reset here.
RunBot::Result RunBot::PlayRun()
{
	current = {};
	runOver = false;
	runStarted = false;
	continueTapped = false;
	// With soulStore set the first run skips the store and later ones visit it once from the
	// title. Without the option the flag starts as true, and the store is not visited at all.
	visitedStore = !options.soulStore || runsPlayed == 0;
	characterPicked = false;
	corruptionSet = false;
	inBattle = false;
	// Seeds follow on from the chosen one: with seed 10 the third run uses 12.
	const int seed = options.seed + runsPlayed;
	Note("run " + Text(runsPlayed + 1) + " seed " + Text(seed));
	random.seed(static_cast<std::uint32_t>(seed));
	const float start = Engine::Time::time();
	lastChange = start;
	lastScreen.clear();
	Engine::HeadlessInput &input = Engine::Input::Headless();
	float nextLook = start;
	while (!runOver)
	{
		app->Step();
		const float now = Engine::Time::time();
		// The limit is in the engine's time, not the wall clock's. It also bounds battles, which
		// the stall check further down leaves out.
		if (now - start > options.minutes * 60)
		{
			current.outcome = Outcome::stuck;
			current.where = "watchdog after " + Text(static_cast<int>(options.minutes)) + " min on \"" + lastScreen +
			                "\" after \"" + lastDecision + "\"" + BattleState();
			if (const BattleBot *bot = battleBot.Get(); bot && !bot->log.empty())
				current.where += " | bot played " + Text(bot->cardsPlayed) + ", last: " + bot->log.back();
			break;
		}
		// Frames go on while a press or drag plays out; a new look waits for both the idle input
		// and the pause.
		if (!input.Idle() || now < nextLook)
			continue;
		nextLook = now + THINK_SECONDS;
		const std::string screen = Act();
		// Until an ending is recorded the count follows the completed acts, and the maximum keeps
		// it from falling if that list is emptied. After a victory the 5 set by Won stands.
		if (runStarted && current.outcome == Outcome::stuck)
			current.acts = std::max(current.acts, static_cast<int>(SessionManager::singleton().completeActs.size()));
		// Called after Act has made its move, so the hook sees the name of the screen just
		// handled; false ends the run.
		if (options.onLook && !options.onLook(screen))
		{
			current.outcome = Outcome::stuck;
			current.where = "stopped on \"" + screen + "\"";
			break;
		}
		// The stall clock restarts when the name changes, not when something is tapped. A screen
		// that changes slowly must therefore vary its name, as Map does while it scrolls.
		if (screen != lastScreen)
		{
			lastScreen = screen;
			lastChange = now;
		}
		else if (screen != "battle" && now - lastChange > options.stallSeconds)
		{
			current.outcome = Outcome::stuck;
			current.where = "stalled " + Text(static_cast<int>(options.stallSeconds)) + " s on \"" + screen +
			                "\" after \"" + lastDecision + "\"; controls shown:" + ShownControls();
			break;
		}
	}
	current.gameSeconds = Engine::Time::time() - start;
	Note("end " + std::string(OutcomeName(current.outcome)) + " act " + Text(current.act) + " acts " +
	     Text(current.acts) + " battles " + Text(current.battles) + " nodes " + Text(current.nodes) +
	     (current.where.empty() ? "" : " (" + current.where + ")"));
	// Moves the seed of the next run on by one.
	++runsPlayed;
	return current;
}

// The order carries meaning. Battle comes first so that the end of a fight is noted before the
// screen that follows it is handled, and the endings come before the ordinary screens. A handler
// that returns false has left the look to the next one; true means that the screen is its own,
// even if nothing could be tapped yet.
std::string RunBot::Act()
{
	std::string screen;
	if (Battle(screen))
		return screen;
	if (RunEnd(screen))
		return screen;
	if (Engine::SceneManager::IsSceneLoaded("Upgrades") && SoulStore())
		return "soul store";
	// The scene's name first: a search of the whole world for a component is slow.
	if (Engine::SceneManager::IsSceneLoaded("Main") && Engine::GameObject::FindFirst<MainManager>() && Title())
		return "title";
	if (Engine::SceneManager::IsSceneLoaded("Acts") && Engine::GameObject::FindFirst<ActsUIManager>() && ActScreen())
		return "acts";
	// Nothing is tapped through a fade.
	if (const BattleManager *bm = BattleManager::singleton.Get(); bm && Shown(bm->transition))
		return "fade";
	if (Leftovers())
		return "panel";
	// Asked before the rest and the events, whose panels may still be shown beneath a card list.
	// Its false also clears the picks of the last list, so it has to be reached between two
	// openings.
	if (DeckPanels())
		return "cards";
	if (Rewards())
		return "rewards";
	if (Shop())
		return "shop";
	if (SpecialNode())
		return "special node";
	if (Rest())
		return "rest";
	if (Treasure())
		return "treasure";
	if (Event())
		return "event";
	if (Map(screen))
		return screen;
	return "waiting";
}

// Claims the look while a fight runs, without tapping anything: the BattleBot component plays the
// cards. The first look after the fight logs the result and returns false, so the same look can
// already handle the death panel or the rewards.
bool RunBot::Battle(std::string &screen)
{
	BattleManager *bm = BattleManager::singleton.Get();
	const bool fighting = bm && bm->battleInitialized && !bm->endMatchCalled && !bm->playerDefeated;
	if (fighting)
	{
		BattleBot *bot = battleBot.Get();
		// A bot belongs to one BattleManager. One left from another battle scene is destroyed and
		// a new one made, while a further battle under the same manager keeps its bot.
		if (!bot || bot->battle.Get() != bm)
		{
			if (bot)
				Engine::Destroy(bot->GetGameObject());
			battleBot = Engine::GameObject::Create("Battle Bot").AddComponent<BattleBot>(
			    [&](BattleBot &b)
			    {
				    b.battle = *bm;
				    b.mouse = options.mouse;
			    });
		}
		if (!inBattle)
		{
			runStarted = true; // a continued run may come to its battles without the act screen
			// Act comes by several times a second, and this flag makes the battle count once.
			inBattle = true;
			++current.battles;
			++battlesTotal;
		}
		screen = "battle";
		return true;
	}
	if (inBattle && !bm)
	{
		// A death in endless mode leaves for the credits at once.
		inBattle = false;
		const SessionManager &run = SessionManager::singleton();
		Note("battle " + run.currentBattle + " at " + run.currentMapPoint + ": the battle scene closed");
	}
	if (inBattle && bm)
	{
		// Cleared at once so that the result is logged a single time.
		inBattle = false;
		const SessionManager &run = SessionManager::singleton();
		if (BattleBot *bot = battleBot.Get())
		{
			if (options.battleLines)
				for (const std::string &line : bot->log)
					Note("  " + line);
			// Emptied whether or not its lines were copied, so the next battle's log starts with
			// its own moves.
			bot->log.clear();
		}
		const ControllerHook *player = Player();
		Note("battle " + run.currentBattle + " at " + run.currentMapPoint + ": " +
		     (bm->playerDefeated ? "defeat" : "victory") + " turn " + Text(bm->fightTurn) + " HP " +
		     Text(player ? player->health : 0) + "/" + Text(player ? player->maxHealth : 0) + " gold " + Text(bm->gold));
	}
	return false;
}

// Called on each look at the ending and at the victory screen, so it acts just the first time.
// Without the guard a look made after endless mode has begun could also set act and acts back to
// 5.
void RunBot::Won()
{
	if (current.outcome == Outcome::victory)
		return;
	current.outcome = Outcome::victory;
	current.act = 5;
	current.acts = 5;
	Note("victory");
}

bool RunBot::RunEnd(std::string &screen)
{
	// The death panel: once its tally has run, back to the title.
	if (UIManager *hud = Hud(); hud && Shown(hud->deadPlayerPanel))
	{
		// The panel stays up for many looks; the outcome and its line are recorded on the first.
		if (!runOver && current.outcome != Outcome::defeat)
		{
			current.outcome = Outcome::defeat;
			current.act = SessionManager::singleton().currentLevel;
			Note("defeat in act " + Text(current.act) + " (" + Text(SessionManager::singleton().currentAct) + ")");
		}
		screen = "death";
		if (TapOnObject(Under(hud->deadPlayerPanel.Get(), "To The Title")))
			Note("to the title");
		// Claimed even when the button was not ready, so no other handler taps behind the panel.
		return true;
	}
	// The ending after the castle's final boss.
	if (const BattleManager *bm = BattleManager::singleton.Get(); bm && Shown(bm->canvasEnding))
	{
		screen = "ending";
		Won();
		if (TapOnObject(Under(bm->canvasEnding.Get(), "Continue")))
			Note("ending: continue");
		return true;
	}
	// A death in endless mode ends on the credits.
	if (Engine::SceneManager::IsSceneLoaded("Credits"))
	{
		screen = "credits";
		if (TapShown("To The Title"))
			Note("credits: to the title");
		return true;
	}
	if (Engine::SceneManager::IsSceneLoaded("Victory"))
	{
		screen = "victory";
		Won();
		// What can be closed is closed first; the other buttons are left for a later look.
		if (TapShown("Close"))
			return true;
		// No endless nodes yet means that endless mode has not been played in this run. Once it
		// has, a victory screen leads to the title instead of into another round.
		if (options.endless && current.endlessNodes == 0 && TapShown("Endless"))
		{
			Note("endless");
			return true;
		}
		if (TapShown("To The Title"))
			Note("to the title");
		return true;
	}
	return false;
}

// Goes through the title one step a look: character, corruption, then Begin. The open dialogs are
// tested before the title's own buttons, so a dialog is finished before "New Game" or "Continue"
// is considered.
bool RunBot::Title()
{
	SessionManager &run = SessionManager::singleton();
	// Back at the title after a run: the run is over.
	if (runStarted)
	{
		// runStarted is set by the act screen or by a first battle, so the title seen before a run
		// does not end it.
		runOver = true;
		return true;
	}
	if (GameObject *choose = FindShown("Choose Character"))
	{
		const char *name = options.character == 2 ? "The Huntress" : "The Accursed";
		if (!characterPicked)
		{
			if (TapOnObject(Under(choose, name)))
			{
				characterPicked = true;
				Note("character " + std::string(name));
			}
			return true;
		}
		if (!corruptionSet)
		{
			GameObject *row = Under(choose, "Corruption");
			Engine::Toggle *toggle = nullptr;
			if (GameObject *t = Under(row, "Difficulty"))
				toggle = t->GetComponent<Engine::Toggle>();
			GameObject *levels = Under(row, "Corruption Level");
			Engine::Dropdown *dropdown = levels ? levels->GetComponent<Engine::Dropdown>() : nullptr;
			const bool wantOn = options.corruption > 0;
			// The switch comes before the level. Each change ends the look, and the next look
			// reads the controls again instead of trusting that the tap worked.
			if (toggle && toggle->isOn() != wantOn)
			{
				TapOnObject(&toggle->GetGameObject());
				return true;
			}
			// Takes two looks: the first expands the list, the second taps the entry. Entries
			// count from 0, so level 3 is the fourth.
			if (wantOn && dropdown && dropdown->value() != options.corruption)
			{
				if (!dropdown->IsExpanded())
					TapOnObject(levels);
				else
				{
					const std::vector<GameObject *> items = dropdown->Items();
					const int index = std::min(options.corruption, static_cast<int>(items.size()) - 1);
					if (index >= 0)
						TapOnObject(items[static_cast<std::size_t>(index)]);
				}
				return true;
			}
			// Reached when the controls show what was asked for or are missing. The line logged
			// after it reads them back instead of repeating the option.
			corruptionSet = true;
			Note("corruption " + Text(dropdown ? dropdown->value() : 0) + (toggle && toggle->isOn() ? " on" : " off"));
			return true;
		}
		if (TapOnObject(Under(choose, "Begin")))
			Note("begin");
		return true;
	}
	if (GameObject *name = FindShown("Name Creation"))
	{
		TapOnObject(Under(name, "Confirm"));
		return true;
	}
	if (continueTapped)
		return true; // the continued run's scene is on its way
	if (options.continueSaved && TapShown("Continue"))
	{
		continueTapped = true;
		Note("continue");
		return true;
	}
	if (Usable(FindShown("New Game")))
	{
		// A store button that cannot be tapped leaves visitedStore unset and the run starts
		// without the visit; a later look at the title would try again.
		if (!visitedStore && TapShown("Soul Store"))
		{
			visitedStore = true;
			Note("soul store with " + Text(run.collectedSouls) + " souls" + (run.gameSaved ? " (a run saved)" : "") + (run.impPurchaseBlocked ? " (blocked)" : ""));
			return true;
		}
		TapShown("New Game");
		Note("new game");
		return true;
	}
	// A confirmation over the title (a saved run to abandon).
	if (TapShown("Yes") || TapShown("Confirm"))
		return true;
	return true;
}

// Works in pairs of looks: one selects an item, the next buys it. With 100 souls and items at 60
// and 50, the first is selected and bought, and with 40 left neither can be paid for if the prices
// stay, so the store closes.
bool RunBot::SoulStore()
{
	SoulStoreManager *store = Engine::GameObject::FindFirst<SoulStoreManager>();
	if (!store)
		return false;
	SessionManager &run = SessionManager::singleton();
	// Each item it can pay for is selected once a visit and, when it shows selected, bought once
	// (a maxed or locked one refuses either); then the store closes.
	auto in = [](const std::vector<Engine::Ref<UIUpgradeItem>> &list, const UIUpgradeItem *item)
	{ return std::any_of(list.begin(), list.end(), [item](const Engine::Ref<UIUpgradeItem> &t) { return t.Get() == item; }); };
	auto price = [](const UIUpgradeItem &item)
	{
		const Engine::Text *cost = item.cost.Get();
		// A missing or unreadable price becomes -1, which the test for a price above 0 leaves out.
		return cost ? Engine::NumberText::ParseInt(cost->text()).value_or(-1) : -1;
	};
	std::vector<UIUpgradeItem *> affordable;
	// Collected anew on each look, because a purchase changes the souls left and may change
	// prices.
	for (const Engine::Ref<UIUpgradeItem> &ref : store->storeItems)
		if (UIUpgradeItem *item = ref.Get(); item && Usable(&item->GetGameObject()) && price(*item) > 0 &&
		                                     price(*item) <= run.collectedSouls)
			affordable.push_back(item);
	for (UIUpgradeItem *item : affordable)
		if (Shown(item->select) && in(storeTried, item) && !in(storeBought, item))
		{
			// Remembered before the tap, so a purchase that is refused is not tried again on this
			// visit.
			storeBought.emplace_back(*item);
			if (TapShown("Buy"))
				Note("soul store buys " + (item->title ? item->title->text() : std::string("?")) + " for " +
				     Text(price(*item)) + " of " + Text(run.collectedSouls));
			return true;
		}
	for (UIUpgradeItem *item : affordable)
		if (!in(storeTried, item))
		{
			// An item that does not show as selected after its tap is passed over from then on, so
			// the loop comes to an end.
			storeTried.emplace_back(*item);
			TapOnObject(&item->GetGameObject());
			return true;
		}
	if (TapShown("Close"))
	{
		Note("soul store closed with " + Text(run.collectedSouls) + " souls");
		// The next visit may try each item again.
		storeTried.clear();
		storeBought.clear();
	}
	return true;
}

// Selects an act with one tap and enters it on a later look. While the battle scene is loaded it
// gives way, so the handlers for nodes get their turn.
bool RunBot::ActScreen()
{
	if (Engine::SceneManager::IsSceneLoaded("Forest Scene 1"))
		return false;
	ActUI *chosen = nullptr;
	std::vector<ActUI *> open;
	for (ActUI *act : Engine::GameObject::FindAll<ActUI>())
		if (act->enabled && act->GetGameObject().activeInHierarchy())
			open.push_back(act);
	// Sorted by number so that the same draw leads to the same region, whatever order the search
	// returns.
	std::sort(open.begin(), open.end(), [](const ActUI *a, const ActUI *b) { return a->factionNumber < b->factionNumber; });
	std::vector<ActUI *> regions;
	for (ActUI *act : open)
		if (act->factionNumber < 5)
			regions.push_back(act);
	// Regions numbered below 5 are drawn at random; when none is open, the highest open act is
	// taken. The draw is repeated on each look, but it decides only until the screen holds a
	// selection.
	if (!regions.empty())
		chosen = regions[static_cast<std::size_t>(Pick(static_cast<int>(regions.size())))];
	else if (!open.empty())
		chosen = open.back();
	ActsUIManager *screen = Engine::GameObject::FindFirst<ActsUIManager>();
	if (!chosen || !screen)
		return true;
	// From here on, a return to the title counts as the end of the run.
	runStarted = true;
	// An act has been entered already and the scene change is on its way, so a further tap is held
	// back.
	if (screen->selectedAct)
		return true;
	const ActUI *picked = screen->mobileHitAct.Get();
	if (!picked || !picked->enabled)
	{
		// The acts stand in the world and not on a canvas, so the camera turns their position into
		// a screen point.
		const Engine::Vector2 at = OnScreen(Engine::Camera::main(), chosen->GetTransform().Position());
		Tap(at.x, at.y);
		return true;
	}
	if (TapShown("Enter"))
	{
		// Logged from the screen's own selection, picked, since chosen may have been drawn
		// differently on this look.
		current.act = SessionManager::singleton().currentLevel;
		const SessionManager &run = SessionManager::singleton();
		Note("act " + Text(current.act) + ": " + Text(picked->factionNumber) + " " + picked->regionName + ", corruption " +
		     Text(run.activateDifficulty ? run.selectedLevel : 0));
	}
	return true;
}

bool RunBot::Leftovers()
{
	// Panels that only ask to be closed.
	if (UIManager *hud = Hud())
	{
		if (Shown(hud->unlockPanel))
		{
			TapOnObject(Under(hud->unlockPanel.Get(), "Close"));
			return true;
		}
		if (Shown(hud->zoomPanel))
		{
			TapOnObject(Under(hud->zoomPanel.Get(), "Close"));
			return true;
		}
	}
	if (UIManager *hud = Hud(); hud && hud->relicPanel && Shown(&hud->relicPanel->GetGameObject()))
	{
		TapOnObject(Under(&hud->relicPanel->GetGameObject(), "Keep"));
		return true;
	}
	return false;
}

// Handles one list at a time, one pick a look. Picks are remembered for as long as a list stays
// open, so a list that asks for several cards gets different ones.
bool RunBot::DeckPanels()
{
	UIManager *hud = Hud();
	if (!hud)
		return false;
	// An upgrade's pop-up asks for a confirmation.
	if (GameObject *popUp = Under(hud->upgradableCardPanel.Get(), "PopUp Panel"))
	{
		if (TapOnObject(Under(popUp, "Confirm")))
			Note("cards: confirm");
		// Waits for the confirmation even if it cannot be tapped yet, so no second card is picked
		// behind the pop-up.
		return true;
	}
	// The card lists of the rest's smith and the events: upgrade one, take one, remove one. A
	// list that does not react to a few picks is closed.
	const struct
	{
		GameObject *panel;
		Engine::Transform *content;
		const char *what;
	} panels[] = {
	    {hud->upgradableCardPanel.Get(), hud->upMobileCardContent.Get(), "upgrade"},
	    {hud->exchangeCard.Get(), hud->exchangeContent.Get(), "take"},
	    {hud->generalDeckPanel.Get(), hud->generalDeckContent.Get(), "pick"},
	};
	for (const auto &p : panels)
	{
		if (!Shown(p.panel))
			continue;
		// The cards on the screen not picked yet on this opening (a list may ask for several).
		std::vector<GameObject *> cards;
		for (GameObject *cell : ShownChildren(p.content ? &p.content->GetGameObject() : nullptr))
		{
			const std::vector<GameObject *> inside = ShownChildren(cell);
			// A cell normally wraps the card that takes the tap; an empty cell stands for itself.
			GameObject *view = inside.empty() ? cell : inside.front();
			const bool picked = std::any_of(panelPicked.begin(), panelPicked.end(),
			                                [view](const Engine::Ref<GameObject> &ref) { return ref.Get() == view; });
			// The list is not scrolled, so cards within 40 pixels of the top or bottom edge are
			// left out.
			if (!picked && Inside(ScreenCentre(*view), 40))
				cards.push_back(view);
		}
		if (!cards.empty() && panelPicks < MAX_PICKS)
		{
			// Counted before the tap, so a list that ignores taps still uses up its six picks and
			// is then closed.
			++panelPicks;
			GameObject *view = cards[static_cast<std::size_t>(Pick(static_cast<int>(cards.size())))];
			panelPicked.emplace_back(*view);
			if (TapOnObject(view))
				Note(std::string("cards: ") + p.what + " " + view->GetTransform().Parent()->GetGameObject().name);
			return true;
		}
		if (TapOnObject(Under(p.panel, "Close")))
			Note(std::string("cards: close the ") + p.what + " list" + (cards.empty() ? " (empty)" : ""));
		return true;
	}
	// No list is open: the next opening starts with a full allowance, and cards picked earlier may
	// be picked again.
	panelPicks = 0;
	panelPicked.clear();
	return false;
}

// The card choice is handled before the main panel, since its "Cards" row leads there. The scene
// check stays in front because looking for the manager searches the whole world.
bool RunBot::Rewards()
{
	if (!Engine::SceneManager::IsSceneLoaded("Rewards"))
		return false;
	if (!rewardsScreen)
		if (RewardManager *found = Engine::GameObject::FindFirst<RewardManager>())
			rewardsScreen = *found;
	// The manager found once is kept for later looks; when the reference is empty again, the
	// search above is repeated.
	RewardManager *rewards = rewardsScreen.Get();
	if (!rewards)
		return false;
	if (GameObject *choose = rewards->chooseCardReward.Get(); Shown(choose))
	{
		std::vector<GameObject *> offered;
		for (UIRewards *card : Engine::GameObject::FindAll<UIRewards>())
			if (Shown(&card->GetGameObject()))
				offered.push_back(&card->GetGameObject());
		// Now and then a card is passed over.
		if (offered.empty() || Pick(5) == 0)
		{
			if (TapOnObject(Under(choose, "Skip")))
				Note("rewards: skip the card");
			return true;
		}
		GameObject *card = offered[static_cast<std::size_t>(Pick(static_cast<int>(offered.size())))];
		const UIRewards *ui = card->GetComponent<UIRewards>();
		if (TapOnObject(card))
			Note("rewards: card " + (ui && ui->cardName ? ui->cardName->text() : card->name));
		return true;
	}
	GameObject *panel = rewards->mainPanel.Get();
	// Takes one row a look, gold first. "Continue" comes last, so the screen is not left while a
	// row can still be tapped.
	for (const char *row : {"Gold", "Relic", "Cards"})
		if (TapOnObject(Under(panel, row)))
		{
			Note(std::string("rewards: ") + row);
			return true;
		}
	if (TapOnObject(Under(panel, "Continue")))
		Note("rewards: continue");
	return true;
}

// First taps the merchant, then selects and buys inside the open shop, then leaves. With 120 gold
// and items at 80 and 60, buying the first leaves 40, nothing can be paid for, and the bot goes.
bool RunBot::Shop()
{
	StoreManager *store = SessionManager::singleton().store.Get();
	if (!store || !Engine::SceneManager::IsSceneLoaded("Shop"))
		return false;
	if (!store->shopOpen)
	{
		// shopBrowsed tells a first look at the merchant from a later one: the first taps him and
		// gives the visit a new allowance, the later one looks for the way out.
		if (!shopBrowsed && store->merchant)
		{
			const Engine::Vector2 at = OnScreen(Engine::Camera::main(), store->merchant->GetTransform().Position());
			Tap(at.x, at.y);
			shopBrowsed = true;
			shopBuys = 0;
			return true;
		}
		if (TapOnObject(Under(FindShown("Merchant View"), "Leave")))
		{
			Note("shop: leave");
			shopBrowsed = false;
		}
		return true;
	}
	const int gold = Gold();
	if (shopBuys < SHOP_BUYS)
	{
		std::vector<ItemUI *> affordable;
		for (const auto *views : {&store->relicsUI, &store->cardsUI})
			for (const Engine::Ref<ItemUI> &ref : *views)
				if (ItemUI *view = ref.Get(); view && Shown(&view->GetGameObject()) && view->cost > 0 && view->cost <= gold)
					affordable.push_back(view);
		if (!affordable.empty())
		{
			ItemUI *selected = store->currentItem.Get();
			// The selected item is bought only if it still is on the list made for this look, so a
			// selection that has become too dear is replaced by another.
			if (selected && std::find(affordable.begin(), affordable.end(), selected) != affordable.end())
			{
				if (TapShown("Buy"))
				{
					++shopBuys;
					Note("shop: buy " + selected->name + " for " + Text(selected->cost) + " of " + Text(gold));
				}
				return true;
			}
			ItemUI *want = affordable[static_cast<std::size_t>(Pick(static_cast<int>(affordable.size())))];
			if (!Shown(&want->GetGameObject()))
				return true;
			TapOnObject(&want->GetGameObject());
			return true;
		}
		// The other tab may hold something cheaper.
		shopBuys = SHOP_BUYS;
	}
	if (TapOnObject(Under(FindShown("Shop Panel"), "Leave")))
	{
		Note("shop: leave with " + Text(gold) + " gold");
		shopBrowsed = false;
	}
	return true;
}

bool RunBot::SpecialNode()
{
	if (!Engine::SceneManager::IsSceneLoaded("SpecialNode"))
		return false;
	GameObject *screen = FindShown("Screen");
	// The scene is there but its screen is not; the look is claimed so that nothing else is tapped
	// meanwhile.
	if (!screen)
		return true;
	if (TapOnObject(Under(screen, "Take")))
	{
		Note("special node: take");
		return true;
	}
	if (TapOnObject(Under(screen, "Continue")))
		Note("special node: continue");
	return true;
}

// Heals when hurt and upgrades a card otherwise. After either tap the panel may still be shown,
// and a later look then finds the remaining way out.
bool RunBot::Rest()
{
	UIManager *hud = Hud();
	if (!hud)
		return false;
	// The rest's choices sit together: heal, smith and leave.
	const BattleManager *bm = BattleManager::singleton.Get();
	GameObject *rest = bm ? bm->restPanel.Get() : nullptr;
	if (!Shown(rest))
		return false;
	const ControllerHook *player = Player();
	// With a maximum of 80 the limit is 56: at 55 the bot heals, at 60 it goes to the smith.
	const bool hurt = player && static_cast<float>(player->health) < HEAL_BELOW * static_cast<float>(player->maxHealth);
	if (hurt && TapOnObject(Under(rest, "Heal")))
	{
		Note("rest: heal at " + Text(player->health) + "/" + Text(player->maxHealth));
		return true;
	}
	if (!hurt && TapOnObject(Under(rest, "Smith")))
	{
		Note("rest: smith");
		return true;
	}
	// The preferred choice was not available. Healing is tried even in good health, and leaving
	// comes last.
	if (TapOnObject(Under(rest, "Heal")))
		Note("rest: heal");
	else if (TapOnObject(Under(rest, "Leave")))
		Note("rest: leave");
	return true;
}

// Takes the loot if it is shown, opens a chest that is still closed, waits while the lid opens,
// and leaves if no loot has appeared by then.
bool RunBot::Treasure()
{
	UIManager *hud = Hud();
	GameObject *panel = hud ? hud->treasurePanel.Get() : nullptr;
	if (!Shown(panel))
		return false;
	if (GameObject *take = Under(panel, "Take"))
	{
		if (TapOnObject(take))
		{
			Note("treasure: take");
			treasureOpened = 0;
		}
		// Loot that is shown but not ready keeps the look, so the bot does not leave without it.
		return true;
	}
	TreasurePicker *chest = Engine::GameObject::FindFirst<TreasurePicker>();
	if (chest && Shown(chest->initText))
	{
		// The time of opening starts the wait below; 0 stands for no chest being opened.
		treasureOpened = Engine::Time::time();
		const Engine::Vector2 at = OnScreen(Engine::Camera::main(), chest->GetTransform().Position());
		Tap(at.x, at.y);
		Note("treasure: open");
		return true;
	}
	// The loot shows a moment after the lid opens.
	if (treasureOpened > 0 && Engine::Time::time() - treasureOpened < TREASURE_SECONDS)
		return true;
	if (TapOnObject(Under(panel, "Leave")))
	{
		Note("treasure: leave");
		treasureOpened = 0;
	}
	return true;
}

bool RunBot::Event()
{
	UIManager *hud = Hud();
	GameObject *panel = hud ? hud->eventPanel.Get() : nullptr;
	if (!Shown(panel))
		return false;
	// This local list hides the member of the same name; here options are the event's answers.
	std::vector<GameObject *> options;
	for (GameObject *option : ShownChildren(Under(panel, "Options")))
		if (Usable(option))
			options.push_back(option);
	// The panel is up but no answer can be tapped yet.
	if (options.empty())
		return true;
	GameObject *option = options[static_cast<std::size_t>(Pick(static_cast<int>(options.size())))];
	std::string label;
	// The label is read before the tap, which may replace the event's text.
	if (const Engine::Text *text = option->GetComponentInChildren<Engine::Text>())
		label = text->text();
	if (TapOnObject(option))
		Note("event: " + label);
	return true;
}

// Draws one open node and presses it, or drags the map if the node is out of reach. The node is
// drawn again on each look, so after a drag another may be aimed at. The name set in screen counts
// only when the method returns true.
bool RunBot::Map(std::string &screen)
{
	screen = "map";
	SessionManager &run = SessionManager::singleton();
	MapManager *map = run.mapMgn.Get();
	if (!map || !run.selectingBattle || !Shown(map->canvas))
		return false;
	// The act's banner covers the map for a moment.
	if (UIManager *hud = Hud(); hud && Shown(hud->infoTextCanvas))
		return true;
	std::vector<MapPoint *> open;
	std::vector<MapPoint *> nodes = map->AllNodes();
	if (MapPoint *boss = map->finalBossMapPoint.Get())
		nodes.push_back(boss);
	for (MapPoint *node : nodes)
		if (node->isUnlocked && !node->complete && node->GetGameObject().activeInHierarchy())
			open.push_back(node);
	if (open.empty())
	{
		// A name of its own, so a stall here says in the report what was wrong with the map.
		screen = "map without an open node";
		return true;
	}
	// Enough of endless mode: back to the title from the settings.
	if (run.endlessMode && current.endlessNodes >= options.endlessNodes)
	{
		// Takes at least two looks: one opens the settings, a later one presses the button in
		// them.
		screen = "leaving endless";
		if (GameObject *settings = FindShown("Settings Panel"))
		{
			if (TapOnObject(Under(settings, "Back To Title")))
				Note("endless: back to the title after " + Text(current.endlessNodes) + " nodes");
		}
		else
			TapShown("Settings Top Button");
		return true;
	}
	// Sorted by id so that a draw does not depend on the order in which the map lists its nodes.
	// The ids compare as text, so "ID10" comes before "ID2".
	std::sort(open.begin(), open.end(), [](const MapPoint *a, const MapPoint *b) { return a->mapId < b->mapId; });
	MapPoint *node = open[static_cast<std::size_t>(Pick(static_cast<int>(open.size())))];
	const Engine::Camera *camera = map->cameraUI.Get();
	Engine::Vector2 at = OnScreen(camera, node->GetTransform().Position());
	// A node pushed past a side edge by its neighbours shows only a part: that part is pressed.
	const float width = static_cast<float>(Engine::Screen::width());
	if (camera && (at.x < 0 || at.x >= width))
	{
		// Moves the point just inside the nearer edge: an x of -12 becomes 6.
		const Engine::Vector2 edge{std::clamp(at.x, SIDE_TAP, width - SIDE_TAP), at.y};
		const Engine::Vector3 world = camera->ScreenToWorldPoint({edge.x, edge.y, 0});
		const Engine::Collider2D *disc = node->GetGameObject().GetComponentInChildren<Engine::Collider2D>();
		// The edge point is used only if the node's collider really covers it; otherwise the press
		// would miss, and the point stays off the screen.
		if (disc && disc->OverlapPoint({world.x, world.y}))
			at = edge;
	}
	if (!Inside(at, 40))
	{
		// Off the screen: a drag brings it towards the middle.
		const float middle = static_cast<float>(Engine::Screen::height()) / 2;
		const float from = middle;
		// Drags by half the node's distance from the middle, kept 60 pixels from both edges. With
		// a height of 720 a node at y -100 gives a drag from 360 to 590, and one at 900 a drag
		// from 360 to 90. Far nodes need several looks.
		const float to = std::clamp(middle + (middle - at.y) * 0.5f, 60.0f, static_cast<float>(Engine::Screen::height()) - 60);
		if (withMouse)
			Engine::Input::Headless().MouseDrag({160, from}, {160, to}, 30);
		else
			Engine::Input::Headless().Drag({160, from}, {160, to}, 30);
		// The node and its position are part of the name, so scrolling that gets somewhere
		// restarts the stall clock.
		screen = "map scrolled towards " + node->mapId + " at " + Text(static_cast<int>(at.x)) + "," + Text(static_cast<int>(at.y));
		return true;
	}
	Tap(at.x, at.y);
	++current.nodes;
	// The count that ends endless mode grows with each node pressed there, and Map compares it
	// with the option on the next look.
	if (run.endlessMode)
		++current.endlessNodes;
	Note("map: " + NodeName(*node) + " of " + Text(static_cast<int>(open.size())));
	return true;
}

// The switch has no default, so a compiler can warn when an outcome is added; stuck leaves it and
// shares the final return.
const char *OutcomeName(RunBot::Outcome outcome)
{
	switch (outcome)
	{
	case RunBot::Outcome::victory:
		return "victory";
	case RunBot::Outcome::defeat:
		return "defeat";
	case RunBot::Outcome::stuck:
		break;
	}
	return "stuck";
}

} // namespace Rivo::Testing
