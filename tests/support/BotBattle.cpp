/*
 * Runs one bot-played battle from options to outcome, in an app of its own or a shared one. SetUp
 * prepares the save, content and scenes, and replaces the map scene with one that dispatches the
 * chosen battle. Begin fills the SessionManager singleton, boots the scene, adds the bot and waits
 * for the battle to start; Play calls Begin itself, then steps the app until the battle ends or
 * times out. The destructor ends the world first, then takes back what SetUp registered for this
 * battle alone.
 */
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "run/SessionManager.h"
#include "scenes/ForestScene1.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/RewardsScene.h"
#include "support/BattleBot.h"
#include "support/SaveFiles.h"
#include "support/SilentAudioEngine.h"

#include <algorithm>
#include <stdexcept>

namespace Rivo::Testing
{

namespace
{

// The battle starts about 5 s after the scene: the act banner, the map, the node's fade.
constexpr float START_TIMEOUT = 20;

// Hands the run's extra relics to the player once the map stand-in has given the starting ones,
// before the first turn's relic effects run.
class RunRelics : public Engine::Component
{
public:
	// Resource paths; one that does not load as a relic is skipped.
	std::vector<std::string> relics;

protected:
	void Start() override
	{
		BattleManager *bm = BattleManager::singleton.Get();
		if (!bm)
			return;
		SessionManager &run = SessionManager::singleton();
		for (const std::string &path : relics)
			if (const RelicHolder *relic = Engine::Resources::Load<RelicHolder>(path))
				bm->AddRelic(run.KeepRelicCopy(*relic));
	}
};

} // namespace

BotBattle::BotBattle(const Options &chosen) : options(chosen)
{
	Engine::HeadlessApp::Options appOptions;
	appOptions.randomSeed = options.seed;
	appOptions.framesPerSecond = options.framesPerSecond;
	appOptions.quietLog = true;
	appOptions.keepLog = options.keepLog;
	ownApp = std::make_unique<Engine::HeadlessApp>(appOptions);
	app = ownApp.get();
	SetUp();
}

BotBattle::BotBattle(const Options &chosen, Engine::HeadlessApp &shared) : options(chosen), app(&shared)
{
	// The restart comes before SetUp, so the save, scenes and audio engine are set up for the
	// restarted app.
	app->Restart(options.seed);
	// Throwing here, ahead of SetUp, means a mismatched rate leaves none of this battle's scenes
	// or resources registered; the destructor does not run for a constructor that throws.
	if (app->GetWorld().Clock().framesPerSecond != options.framesPerSecond)
		throw std::invalid_argument("the app steps at another frame rate than the battle's");
	SetUp();
}

void BotBattle::SetUp()
{
	SaveWithoutRun();
	if (options.silentAudio)
		Engine::Audio::SetEngine(std::make_unique<SilentAudioEngine>());
	RegisterContentTypes();
	ForestScene1::Register();
	RewardsScene::Register();
	std::vector<std::string> relics = options.relics;
	if (options.level > 1)
	{
		// Past the first act the run hands its relics on, the starting one among them.
		relics.insert(relics.begin(),
		              options.character == 1 ? "Relics/Demonic Visage" : "Relics/Huntress Starting Relic");
	}
	std::string battleId = options.battleId;
	// A negative or too large index keeps the battle id as given. Otherwise group 2 of
	// "Battles/1Easy1" is registered as "Battles/1Easy1 group 2", and that id is kept for the
	// destructor to remove.
	if (options.enemyGroup >= 0)
		if (const BattleHolder *definition = Engine::Resources::Load<BattleHolder>(battleId);
		    definition && options.enemyGroup < static_cast<int>(definition->enemyGroups.size()))
		{
			// The line-up is cut down on a copy, so the loaded definition keeps its full list of
			// groups for later battles.
			auto single = std::make_unique<BattleHolder>(*definition);
			single->enemyGroups = {definition->enemyGroups[static_cast<std::size_t>(options.enemyGroup)]};
			groupBattleId = battleId + " group " + std::to_string(options.enemyGroup);
			single->resourcePath = groupBattleId;
			Engine::Resources::Add(groupBattleId, std::move(single));
			battleId = groupBattleId;
		}
	Engine::SceneManager::RegisterScene(std::string(MapCopyPlaceholder::NAME),
	                                    [battleId, relics]
	                                    {
		                                    Engine::GameObject &map = Engine::GameObject::Create("Map");
		                                    map.AddComponent<MapCopyPlaceholder>(
		                                        [&](MapCopyPlaceholder &m) { m.battleIds = {battleId}; });
		                                    map.AddComponent<RunRelics>([&](RunRelics &r) { r.relics = relics; });
	                                    });
}

BotBattle::~BotBattle()
{
	// The battle's world goes before what it may still point to.
	if (ownApp)
		ownApp.reset();
	else
		app->EndWorld();
	// Stays empty unless SetUp registered a one-group copy, so a shipped battle definition is not
	// removed here.
	if (!groupBattleId.empty())
		Engine::Resources::Remove(groupBattleId);
	// The next battle's map stand-in is the game's own again.
	MapCopyPlaceholder::Register();
}

// Two flags make this repeatable: booted keeps the scene from being booted twice, begun marks a
// battle that has started. After a timeout another call just waits for up to START_TIMEOUT more.
bool BotBattle::Begin()
{
	if (begun)
		return true;
	if (!booted)
	{
		booted = true;
		// The run state is filled before Boot, so the scene is built from it.
		SessionManager &run = SessionManager::singleton();
		run.selectedCharacter = options.character;
		run.currentLevel = options.level;
		run.currentAct = options.act;
		if (options.level > 1)
		{
			run.playerMaxHealth = FastLookUp::singleton()->startingPlayerHealth;
			run.playerHealth = run.playerMaxHealth;
			run.playerGold = 100;
		}
		// The run gets clones, so a change to a card in the deck does not reach the loaded
		// definition.
		for (const std::string &path : options.deck)
			if (const CardBase *card = Engine::Resources::Load<CardBase>(path))
				run.sessionDeck.push_back(Engine::Resources::Clone(*card));
		// Stops at the shorter of the two lists, so surplus paths are ignored.
		for (std::size_t i = 0; i < options.defeatedBosses.size() && i < run.defeatedBosses.size(); ++i)
			run.defeatedBosses[i] = Engine::Resources::Load<Characters>(options.defeatedBosses[i]);
		// Comes after the options have been applied, so the callback can override any of the
		// values set above.
		if (options.setUp)
			options.setUp(run);
		app->Boot(ForestScene1::NAME);
		if (BattleManager *bm = BattleManager::singleton.Get())
			bm->dontCheckAchievements = options.dontCheckAchievements;
		if (BattleManager *bm = BattleManager::singleton.Get())
			bot = Engine::GameObject::Create("Battle Bot").AddComponent<BattleBot>([&](BattleBot &b) { b.battle = *bm; });
	}
	if (!app->RunUntil([] { return BattleManager::singleton && BattleManager::singleton->battleInitialized; },
	                   START_TIMEOUT))
		return false;
	begun = true;
	startTime = Engine::Time::time();
	if (options.playerHealth > 0)
		if (ControllerHook *player = BattleManager::singleton->playerController.Get())
		{
			player->health = options.playerHealth;
			// The maximum is only ever raised: health 120 against a maximum of 80 makes it 120,
			// while health 10 leaves it at 80.
			player->maxHealth = std::max(player->maxHealth, options.playerHealth);
		}
	return true;
}

BotBattle::Outcome BotBattle::Play()
{
	// When the battle does not start, the log and the times stay as they were.
	if (!Begin())
		return Outcome::unfinished;
	auto battle = [] { return BattleManager::singleton.Get(); };
	const bool ended = app->RunUntil(
	    [&]
	    {
		    // The manager is looked up again each frame rather than held. The watcher runs before
		    // the end test, so it also sees the frame in which the battle ends.
		    BattleManager *bm = battle();
		    if (bm && options.watch)
			    options.watch(*bm);
		    return bm && (bm->endMatchCalled || bm->playerDefeated);
	    },
	    options.timeoutSeconds);
	battleSeconds = Engine::Time::time() - startTime;
	gameSeconds = Engine::Time::time();
	BattleManager *bm = battle();
	// A timeout or a missing manager counts as unfinished. Defeat is tested before victory, so it
	// wins if both end flags are set.
	const Outcome outcome = !ended || !bm ? Outcome::unfinished
	                                      : (bm->playerDefeated ? Outcome::defeat : Outcome::victory);
	if (BattleBot *bot = Bot())
		log = bot->log;
	const ControllerHook *player = bm ? bm->playerController.Get() : nullptr;
	// The time is cut to whole milliseconds, so 12.5 s in a won battle gives a line such as
	// "victory turn 4 HP 31 time 12500 ms".
	log.push_back(std::string(OutcomeName(outcome)) + " turn " + CombatMath::Text(bm ? bm->fightTurn : 0) + " HP " +
	              CombatMath::Text(player ? player->health : 0) + " time " +
	              CombatMath::Text(static_cast<int>(battleSeconds * 1000)) + " ms");
	return outcome;
}

void BotBattle::RunFor(float seconds)
{
	app->RunFor(seconds);
}

int BotBattle::TurnsEnded() const
{
	const BattleBot *bot = Bot();
	return bot ? bot->turnsEnded : 0;
}

BattleManager *BotBattle::Battle() const
{
	return BattleManager::singleton.Get();
}

BattleBot *BotBattle::Bot() const
{
	// The reference Begin stored saves the search through the world's objects, which is left for
	// when that reference is empty.
	if (BattleBot *made = bot.Get())
		return made;
	return Engine::GameObject::FindFirst<BattleBot>();
}

const char *OutcomeName(BotBattle::Outcome outcome)
{
	switch (outcome)
	{
	case BotBattle::Outcome::victory:
		return "victory";
	case BotBattle::Outcome::defeat:
		return "defeat";
	// Leaves the switch for the shared return below, which also covers a value outside the enum.
	case BotBattle::Outcome::unfinished:
		break;
	}
	return "unfinished";
}

} // namespace Rivo::Testing
