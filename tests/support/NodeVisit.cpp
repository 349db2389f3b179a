/*
 * Boots the battle scene headless and holds it at the map, so that a test can enter nodes through
 * the run's own LoadBattle and tap through what follows. The constructor registers the scenes,
 * replaces the map by one that waits, boots, and runs frames until the map takes a choice. A
 * MapWatch component then counts into returns each later moment at which the run starts to accept
 * a choice.
 */
#include "support/NodeVisit.h"

#include "battle/BattleManager.h"
#include "content/registerContentTypes.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "run/SessionManager.h"
#include "scenes/MapCopyPlaceholder.h"
#include "scenes/RunScenes.h"
#include "shell/UIManager.h"
#include "support/SaveFiles.h"
#include "support/SilentAudioEngine.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>

namespace Rivo::Testing
{

namespace
{

constexpr float MAP_TIMEOUT = 10;

// Counts the map's openings to a choice, frame by frame.
class MapWatch : public Engine::Component
{
public:
	std::function<void()> opened;
	bool was = false;

protected:
	void Update() override
	{
		// Only the change from false to true counts, so a map that stays open for many frames is
		// one opening.
		const bool now = SessionManager::singleton().selectingBattle;
		if (now && !was && opened)
			opened();
		was = now;
	}
};

} // namespace

NodeVisit::NodeVisit() : NodeVisit(Options{}) {}

NodeVisit::NodeVisit(const Options &options)
{
	Engine::HeadlessApp::Options appOptions;
	appOptions.randomSeed = options.seed;
	appOptions.quietLog = true;
	app = std::make_unique<Engine::HeadlessApp>(appOptions);
	Engine::Audio::SetEngine(std::make_unique<SilentAudioEngine>());
	SaveWithoutRun();
	RegisterContentTypes();
	RunScenes::Register();
	// A map that waits: the test enters the nodes.
	Engine::SceneManager::RegisterScene(std::string(MapCopyPlaceholder::NAME),
	                                    []
	                                    {
		                                    // The delay of 1e9 seconds puts the map's own press
		                                    // far beyond the length of a test.
		                                    Engine::GameObject::Create("Map").AddComponent<MapCopyPlaceholder>(
		                                        [](MapCopyPlaceholder &m) { m.pressDelay = 1e9f; });
	                                    });
	if (options.beforeBoot)
		options.beforeBoot();
	// Set after beforeBoot, so options.character wins over a character chosen by that hook, and
	// before Boot, so the scene is built with it.
	SessionManager::singleton().selectedCharacter = options.character;
	app->Boot("Forest Scene 1");
	app->Step();
	Engine::GameObject::Create("Map Watch").AddComponent<MapWatch>([this](MapWatch &w) { w.opened = [this] { ++returns; }; });
	// The watch has to outlive scene changes, or returns made after one would not be counted.
	Engine::DontDestroyOnLoad(*Engine::GameObject::Find("Map Watch"));
	if (options.prepare)
		if (BattleManager *bm = BattleManager::singleton.Get())
			options.prepare(*bm);
	// The map takes a choice once it is there and the act's banner is gone, as a player sees it.
	EXPECT_TRUE(app->RunUntil(
	    []
	    {
		    const BattleManager *bm = BattleManager::singleton.Get();
		    const UIManager *hud = bm ? bm->userInterface.Get() : nullptr;
		    const Engine::GameObject *banner = hud ? hud->infoTextCanvas.Get() : nullptr;
		    return Engine::GameObject::FindFirst<MapCopyPlaceholder>() && SessionManager::singleton().selectingBattle &&
		           !(banner && banner->activeInHierarchy());
	    },
	    MAP_TIMEOUT));
	// One more frame lets the watch see the map that is open already; the reset after it keeps
	// that first opening from counting as a return.
	app->Step();
	returns = 0;
}

NodeVisit::~NodeVisit()
{
	app.reset();
	MapCopyPlaceholder::Register();
}

void NodeVisit::Enter(const std::string &battleId, const std::string &nodeId)
{
	// A failed expectation is reported but does not stop the call: the battle is loaded all the
	// same.
	EXPECT_TRUE(MapWaiting()) << "the map takes no choice";
	SessionManager::singleton().LoadBattle(battleId, nodeId);
}

bool NodeVisit::Tap(std::string_view name)
{
	if (!TapOn(name))
		return false;
	app->Step(2);
	return true;
}

bool NodeVisit::MapWaiting() const
{
	return SessionManager::singleton().selectingBattle;
}

BattleManager &NodeVisit::Battle()
{
	return *BattleManager::singleton.Get();
}

SessionManager &NodeVisit::Run()
{
	return SessionManager::singleton();
}

void NodeVisit::RunFor(float seconds)
{
	app->RunFor(seconds);
}

} // namespace Rivo::Testing
