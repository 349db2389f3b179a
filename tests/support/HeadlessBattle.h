#pragma once

#include "support/TempResourceRoot.h"

#include "engine/HeadlessApp.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class Template;
}

namespace Rivo
{
class AudioManager;
class Attribute;
class BattleManager;
class CardBase;
class Characters;
class ControllerHook;
class EffectHolder;
class SessionManager;
class UIManager;
} // namespace Rivo

namespace Rivo::Testing
{

// A battle without a scene, for the combat and battle tests: a headless world with a fixed random
// seed, a battle manager with its HUD, the status displays it addresses by position, the player,
// and enemies built from JSON definitions. Content is made from JSON text in the test and
// registered under resource paths (so references between records resolve); nothing of the
// shipped resources is read. Critical hits are off unless a test sets a rate or scripts rolls.
//
//     HeadlessBattle battle;
//     ControllerHook &enemy = battle.AddEnemy(40);
//     enemy.DamageCalculation(6, battle.Player(), false);
class HeadlessBattle
{
public:
	struct Options
	{
		int randomSeed = 1;
		int playerMaxHealth = 80;
		int fightTurn = 1;
		// Rate given to every combatant the battle makes; below 0 no roll can be critical.
		float criticalRate = -1;
		bool startPlayer = true; // run one frame so the player's set-up ran
		// A save file without a run is written first, so the run state starts no tutorial; off for
		// tests that bring their own data folder or test the first launch.
		bool freshSave = true;
		// Empty: a new temporary data folder. A folder outlives the battle, so a second battle on
		// it is the game started again.
		std::filesystem::path dataFolder;
		// Runs before the battle manager (and with it the run state) is made: content the run
		// state reads at start-up is defined here.
		std::function<void(HeadlessBattle &)> beforeBattle;
	};

	HeadlessBattle();
	explicit HeadlessBattle(const Options &options);
	~HeadlessBattle();
	HeadlessBattle(const HeadlessBattle &) = delete;
	HeadlessBattle &operator=(const HeadlessBattle &) = delete;

	// A record made from JSON text and registered under path; a record that does not load
	// cleanly fails the test.
	template <class T> T &Define(const std::string &path, const std::string &json);
	// A card registered as "Cards/Test/" + its cardName.
	CardBase &DefineCard(const std::string &json);
	// An enemy definition registered as "Enemies/Test/" + its enemyName.
	Characters &DefineEnemy(const std::string &json);
	// The tag at a path ("Attributes/CardTypes/Attack"), made when missing.
	const Attribute &Tag(const std::string &path);
	// The status display with that id (the battle knows every id the rules name).
	const EffectHolder &Display(const std::string &id);

	// The enemy combatant template the battle creates its enemies from (hookTemplate): one health
	// bar per rank and the ten intent icons "Intents/0" to "Intents/9".
	Engine::Template EnemyTemplate() const;
	// A model with one animated body and its pointer collider at the definition's model template
	// path, unless the test made its own.
	void DefineModel(const Characters &definition);

	// An enemy set up from a definition through Init, in the enemy list, started.
	ControllerHook &AddEnemy(const std::string &definitionJson);
	ControllerHook &AddEnemy(const Characters &definition);
	ControllerHook &AddEnemy(int health, const std::string &name = "");
	ControllerHook &Player();
	BattleManager &Battle();
	UIManager &Hud();
	AudioManager &Audio();
	SessionManager &Run();

	// The next random draws of the combat rules, before the seeded generator serves again.
	void ScriptRolls(const std::vector<float> &values);
	void ScriptIndexes(const std::vector<int> &indexes);
	// Effect kinds standing in for the real ones: dmg_health is damage of the value on self with
	// its console line, defense a shield gain of the value on self.
	void UseStubKinds();
	// Points the resources at the shipped resources/ tree, for tests that play the shipped content;
	// the records defined by the test and the battle's displays stay as they are.
	void UseShippedContent();

	// What the audio engine was asked: posts of an event (on any object, or on one), the last value
	// of a state group ("" when never set).
	int Posted(std::string_view event) const;
	int Posted(std::string_view event, const Engine::GameObject &emitter) const;
	std::string AudioState(std::string_view group) const;

	void Step(int frames = 1);
	void RunFor(float seconds);
	Engine::HeadlessApp &App() { return *app; }
	Engine::LogCapture &Log() { return app->Log(); }
	// Console lines written since the battle started (the latest ones the console keeps).
	std::vector<std::string> ConsoleLines() const;

private:
	void Register(const std::string &path, std::unique_ptr<Engine::Asset> asset);
	void DefineDisplays();

	Options options;
	TempResourceRoot root;
	std::unique_ptr<Engine::HeadlessApp> app;
	std::vector<std::string> registered;
	BattleManager *battle = nullptr;
	UIManager *hud = nullptr;
	ControllerHook *player = nullptr;
	int enemiesMade = 0;
};

// Loads a record of type T from JSON text; failures are reported to the current test.
bool LoadRecord(Engine::Asset &asset, const std::string &json, const std::string &path,
                bool (*load)(Engine::Asset &, const nlohmann::json &, Engine::AssetReport &));

template <class T> T &HeadlessBattle::Define(const std::string &path, const std::string &json)
{
	auto record = std::make_unique<T>();
	record->resourcePath = path;
	LoadRecord(*record, json, path,
	           [](Engine::Asset &asset, const nlohmann::json &value, Engine::AssetReport &report)
	           { return static_cast<T &>(asset).Load(value, report); });
	T *made = record.get();
	Register(path, std::move(record));
	// A refused duplicate leaves the first record in place.
	if (T *registeredRecord = Engine::Resources::Load<T>(path))
		made = registeredRecord;
	return *made;
}

} // namespace Rivo::Testing
