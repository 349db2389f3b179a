/*
 * Assembles a battle in a headless world and offers the helpers tests use to fill and observe it.
 * The constructor's order matters: the world comes first, then the save and base content, the
 * caller's beforeBattle, the battle manager with its displays, and last the player. Records pass
 * through Define, which loads them from JSON and registers them under a path; the registered list
 * remembers these paths so the destructor can remove them. Enemies take the same route, from
 * definition to model to combatant. Time moves only when frames are stepped, which AddEnemy and
 * the default constructor options also do.
 */
#include "support/HeadlessBattle.h"
#include "support/SaveFiles.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "content/Attribute.h"
#include "content/AttributeHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/FastLookUp.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Audio.h"
#include "engine/AudioEmitter.h"
#include "engine/GameObject.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Template.h"
#include "run/SessionManager.h"
#include "shell/AnimatorHook.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace Rivo::Testing
{

namespace
{

struct DisplayRow
{
	// Serves as the last part of the resource path and is pasted into JSON without escaping, so it
	// must not contain quotes or backslashes.
	std::string_view id;
	bool negative;
};

// The displays at the positions of the battle's generalEffects, in order.
constexpr std::array<DisplayRow, 38> GENERAL_EFFECTS = {{
    {"Lifesteal", false},
    {"Might", false},
    {"Agility", false},
    {"Last Will Waiting", false},
    {"positiveAp", false},
    {"best defense", false},
    {"Critical aim", false},
    {"Possessed Ammunition", false},
    {"reflect", false},
    {"poison", true},
    {"Reduce dmg on hit", false},
    {"leech", true},
    {"Placeholder 12", false},
    {"Bullet For Play", false},
    {"Bullet For Attack", false},
    {"Disarm", true},
    {"Skill", true},
    {"Reflective shield", false},
    {"Dodge", false},
    {"Unmitigated Fury", false},
    {"Counterblock", false},
    {"blind", true},
    {"Shieldbreak", false},
    {"Exposed", true},
    {"Brittle", true},
    {"Impaired", true},
    {"Death Mark", true},
    {"Bullet Increased", false},
    {"Placeholder 28", false},
    {"Last Will", false},
    {"Preparation", false},
    {"tempStrength", false},
    {"snake2", true},
    {"Stolen Gold", false},
    {"Special attack", false},
    {"positiveAp", false},
    {"negativeAp", true},
    {"Exposed", true},
}};

// Further displays the rules show or hide by id.
constexpr std::array<DisplayRow, 13> OTHER_DISPLAYS = {{
    {"Overcharged", false},
    {"Hypercharged", false},
    {"Crystal Lancer", false},
    {"Reflect Damage", false},
    {"DelayedCargo", false},
    {"stun2", true},
    {"3 Cards Debuff", true},
    {"Bleeding", true},
    {"Shieldbreak Brambleskin", false},
    {"Double Damage", false},
    {"Web", true},
    {"Poison Coating", false},
    {"Blackroot Mystic", false},
}};

// The state machine of a test combatant: the parameters the combat rules set.
constexpr const char *COMBATANT_ANIMATOR = "Animators/Test/Combatant";
constexpr const char *COMBATANT_ANIMATOR_JSON = R"({"parameters": [{"name": "LifeAmount", "type": "float"},
	{"name": "multiplier", "type": "float", "default": 1}], "states": [{"name": "Idle", "length": 1, "loop": true}]})";

// A model with one animated body, its state machine and its pointer collider.
void BuildTestModel(Engine::GameObject &root)
{
	Engine::GameObject &collider = Engine::GameObject::Create("Collider", root);
	collider.SetLayer(8);
	// The controller is loaded by path, so its record must be registered before a model is built.
	// The constructor defines it ahead of the player's body, and enemies come later still.
	Engine::Animator &machine = root.AddComponent<Engine::Animator>(
	    [](Engine::Animator &a)
	    { a.controller = Engine::Resources::Load<Engine::AnimatorController>(COMBATANT_ANIMATOR); });
	root.AddComponent<AnimatorHook>(
	    [&](AnimatorHook &body)
	    {
		    body.anim = machine;
		    body.colliderObj = collider;
	    });
}

// The row {"poison", true} becomes id and effectName "poison", effectType "negative" and
// description "poison description".
std::string DisplayJson(const DisplayRow &row)
{
	const std::string id(row.id);
	return R"({"id": ")" + id + R"(", "effectName": ")" + id + R"(", "effectType": ")" +
	       (row.negative ? "negative" : "positive") + R"(", "description": ")" + id + R"( description"})";
}

} // namespace

// The record type is hidden behind the load function pointer, so this body needs no template;
// Define passes a lambda that casts the asset back to its own type.
bool LoadRecord(Engine::Asset &asset, const std::string &json, const std::string &path,
                bool (*load)(Engine::Asset &, const nlohmann::json &, Engine::AssetReport &))
{
	// The false argument turns off exceptions: malformed text gives a discarded value, which is
	// reported as a test failure with the path.
	const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
	if (parsed.is_discarded())
	{
		ADD_FAILURE() << path << ": the JSON text does not parse";
		return false;
	}
	Engine::AssetReport report(path);
	const bool kept = load(asset, parsed, report);
	// Each reported problem fails the test even when the record is kept. These failures do not
	// stop the test, so the caller still gets its record.
	for (const std::string &problem : report.Problems())
		ADD_FAILURE() << path << ": " << problem;
	if (!kept)
		ADD_FAILURE() << path << ": the record was left out";
	return kept;
}

HeadlessBattle::HeadlessBattle() : HeadlessBattle(Options()) {}

HeadlessBattle::HeadlessBattle(const Options &chosen) : options(chosen)
{
	Engine::HeadlessApp::Options appOptions;
	appOptions.randomSeed = options.randomSeed;
	appOptions.quietLog = true;
	appOptions.dataFolder = options.dataFolder;
	app = std::make_unique<Engine::HeadlessApp>(appOptions);
	// The save has to be on disk before the battle manager is made, because the run state starts
	// up with it.
	if (options.freshSave)
		SaveWithoutRun();

	Define<FastLookUp>(std::string(FastLookUp::PATH), R"({"startingPlayerHealth": 80})");
	for (const char *tag :
	     {"Attributes/CardTypes/Attack", "Attributes/CardTypes/Skill", "Attributes/CardTypes/Power"})
		Tag(tag);
	// Battle, HUD and player pointers are still null here. The callback can define records and
	// tags, but must not call Battle, Hud, Player, Display or AddEnemy.
	if (options.beforeBattle)
		options.beforeBattle(*this);

	Engine::GameObject &battleObject = Engine::GameObject::Create("Battle Manager");
	battle = &battleObject.AddComponent<BattleManager>();
	battle->fightTurn = options.fightTurn;
	Engine::GameObject &hudObject = Engine::GameObject::Create("HUD", battleObject);
	hud = &hudObject.AddComponent<UIManager>();
	battle->userInterface = *hud;
	// Needs the battle pointer, since it fills the manager's two display lists.
	DefineDisplays();
	Define<Engine::AnimatorController>(COMBATANT_ANIMATOR, COMBATANT_ANIMATOR_JSON);

	Engine::GameObject &playerObject = Engine::GameObject::Create("The Accursed");
	player = &playerObject.AddComponent<ControllerHook>(
	    [&](ControllerHook &hook)
	    {
		    hook.isPlayer = true;
		    hook.maxHealth = options.playerMaxHealth;
		    hook.criticalRate = options.criticalRate;
	    });
	// One animated body, so the player's attack motions reach their hit moments.
	Engine::GameObject &body = Engine::GameObject::Create("Body", playerObject);
	BuildTestModel(body);
	// The body's hook is entered in the player's list by hand, as the player is put together here
	// and does not go through Init as enemies do.
	player->hooks.emplace_back(body.GetComponent<AnimatorHook>());
	Engine::GameObject &bar = Engine::GameObject::Create("Player Bar", playerObject);
	player->barWidgets = bar.AddComponent<CharacterUI>();
	battle->playerController = *player;
	// With startPlayer off no frame has run yet, so the test can still change the objects before
	// it steps the world itself.
	if (options.startPlayer)
		Step();
}

HeadlessBattle::~HeadlessBattle()
{
	// The world goes first: its objects' last hooks may still read the content.
	app.reset();
	// The resource table is shared by the whole process. Without the removal, Tag and
	// DefineDisplays in a later battle would find this battle's records and reuse them.
	for (const std::string &path : registered)
		Engine::Resources::Remove(path);
}

CardBase &HeadlessBattle::DefineCard(const std::string &json)
{
	// This first parse only finds the name for the path; Define parses again and reports bad text.
	// Text that is malformed or has no cardName goes under "Cards/Test/Card", so a second such
	// card in one battle is refused as a duplicate.
	const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
	const std::string name = parsed.is_object() ? parsed.value("cardName", std::string("Card")) : "Card";
	return Define<CardBase>("Cards/Test/" + name, json);
}

Characters &HeadlessBattle::DefineEnemy(const std::string &json)
{
	// Works as in DefineCard: an enemyName of "Rat" is registered as "Enemies/Test/Rat", and a
	// missing name falls back to "Enemy".
	const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
	const std::string name = parsed.is_object() ? parsed.value("enemyName", std::string("Enemy")) : "Enemy";
	return Define<Characters>("Enemies/Test/" + name, json);
}

const Attribute &HeadlessBattle::Tag(const std::string &path)
{
	// Asking again for the same path returns the same record, so tags can be compared by address
	// and repeated calls do not trip the duplicate check in Register.
	if (const Attribute *existing = Engine::Resources::Load<Attribute>(path))
		return *existing;
	return Define<Attribute>(path, "{}");
}

const EffectHolder &HeadlessBattle::Display(const std::string &id)
{
	const EffectHolder *holder = battle->FindDisplayEffect(id);
	if (!holder)
	{
		ADD_FAILURE() << "no display " << id;
		// An unknown id fails the test, but a reference must still be returned, so the first
		// display stands in and the test can run on to its end.
		return *battle->displayEffects.front();
	}
	return *holder;
}

Engine::Template HeadlessBattle::EnemyTemplate() const
{
	// Copied into a local so the builder captures the number and not this object; the template can
	// then be used without reaching back into the battle.
	const float rate = options.criticalRate;
	return Engine::Template("Enemy",
	                        [rate](Engine::GameObject &object)
	                        {
		                        object.SetLayer(8);
		                        // The bars are made before the combatant because its setup
		                        // callback stores references to them. Their order is normal,
		                        // elite, boss, final boss, and all four start hidden.
		                        std::array<CharacterUI *, 4> bars{};
		                        for (std::size_t rank = 0; rank < bars.size(); ++rank)
		                        {
			                        Engine::GameObject &bar =
			                            Engine::GameObject::Create("Bar " + std::to_string(rank), object);
			                        bar.SetActive(false);
			                        bars[rank] = &bar.AddComponent<CharacterUI>();
		                        }
		                        object.AddComponent<ControllerHook>(
		                            [&](ControllerHook &hook)
		                            {
			                            hook.criticalRate = rate;
			                            hook.enemyHealthBar = bars[0]->GetGameObject();
			                            hook.eliteHealthBar = bars[1]->GetGameObject();
			                            hook.bossHealthBar = bars[2]->GetGameObject();
			                            hook.finalBossHealthBar = bars[3]->GetGameObject();
			                            for (int icon = 0; icon < 10; ++icon)
				                            hook.intentIcons.push_back("Intents/" + std::to_string(icon));
		                            });
	                        });
}

void HeadlessBattle::DefineModel(const Characters &definition)
{
	// Does nothing for a definition without a model path or for a path that already holds a
	// template. Several enemies of one definition therefore share a model, and a template made by
	// the test wins.
	if (!definition.modelTemplate.empty() && !Engine::Resources::Load<Engine::Template>(definition.modelTemplate))
		Register(definition.modelTemplate,
		         std::make_unique<Engine::Template>(std::string(definition.ModelName()), &BuildTestModel));
}

ControllerHook &HeadlessBattle::AddEnemy(const std::string &definitionJson)
{
	return AddEnemy(DefineEnemy(definitionJson));
}

ControllerHook &HeadlessBattle::AddEnemy(const Characters &definition)
{
	// The model is registered before Init receives the definition, so its template path already
	// resolves by then.
	DefineModel(definition);

	Engine::GameObject &object = Engine::GameObject::Create("Enemy");
	object.SetLayer(8);
	// One health bar per rank, as on the enemy template.
	std::array<CharacterUI *, 4> bars{};
	for (std::size_t rank = 0; rank < bars.size(); ++rank)
	{
		Engine::GameObject &bar = Engine::GameObject::Create("Bar " + std::to_string(rank), object);
		bar.SetActive(false);
		bars[rank] = &bar.AddComponent<CharacterUI>();
	}
	ControllerHook &enemy = object.AddComponent<ControllerHook>(
	    [&](ControllerHook &hook)
	    {
		    hook.criticalRate = options.criticalRate;
		    hook.enemyHealthBar = bars[0]->GetGameObject();
		    hook.eliteHealthBar = bars[1]->GetGameObject();
		    hook.bossHealthBar = bars[2]->GetGameObject();
		    hook.finalBossHealthBar = bars[3]->GetGameObject();
		    for (int icon = 0; icon < 10; ++icon)
			    hook.intentIcons.push_back("Intents/" + std::to_string(icon));
	    });
	enemy.Init(definition);
	// The enemy joins the list only after Init, so the frame that follows finds it complete. That
	// frame advances the whole world, including combatants added earlier.
	battle->enemyControllers.emplace_back(enemy);
	Step();
	return enemy;
}

ControllerHook &HeadlessBattle::AddEnemy(int health, const std::string &name)
{
	// Only unnamed enemies move the counter. The first call with health 40 and no name builds
	// enemyName "Enemy1", modelTemplate "Models/Enemy1" and health 40. Using one explicit name
	// twice defines the same path twice, which fails the test.
	const std::string enemyName = name.empty() ? "Enemy" + std::to_string(++enemiesMade) : name;
	return AddEnemy(R"({"enemyName": ")" + enemyName + R"(", "modelTemplate": "Models/)" + enemyName +
	                R"(", "health": )" + std::to_string(health) + "}");
}

ControllerHook &HeadlessBattle::Player()
{
	return *player;
}

BattleManager &HeadlessBattle::Battle()
{
	return *battle;
}

UIManager &HeadlessBattle::Hud()
{
	return *hud;
}

AudioManager &HeadlessBattle::Audio()
{
	return AudioManager::AM();
}

SessionManager &HeadlessBattle::Run()
{
	return SessionManager::singleton();
}

void HeadlessBattle::ScriptRolls(const std::vector<float> &values)
{
	auto &script = GameRandom::ScriptOfCurrentWorld().values;
	// Values are added behind those still waiting, so several calls build one sequence. The script
	// belongs to the current world, not to this object.
	script.insert(script.end(), values.begin(), values.end());
}

void HeadlessBattle::ScriptIndexes(const std::vector<int> &indexes)
{
	auto &script = GameRandom::ScriptOfCurrentWorld().ranges;
	script.insert(script.end(), indexes.begin(), indexes.end());
}

void HeadlessBattle::UseStubKinds()
{
	EffectKinds::Override(AttributeType::dmg_health,
	                      [](EffectContext &context)
	                      {
		                      // A context without an owner, or one that only asks for display,
		                      // must leave health and console untouched.
		                      if (!context.owner || context.isShow)
			                      return;
		                      const int d =
		                          context.self.DamageCalculation(context.line.value, *context.owner, false);
		                      // A hit reduced below 1 writes no console line, yet the health bar
		                      // and the health check below still run.
		                      if (d >= 1)
			                      context.log +=
			                          context.self.DamageText(context.log, *context.owner, d, &context.card);
		                      context.self.SetHealthBar();
		                      context.self.HealthCheck(context.bm);
	                      });
	EffectKinds::Override(AttributeType::defense,
	                      [](EffectContext &context)
	                      {
		                      // The shield changes only on a real play; a display pass does
		                      // nothing.
		                      if (!context.isShow)
			                      context.self.CalculateShield(context.line.value);
	                      });
}

void HeadlessBattle::UseShippedContent()
{
	// Changes only where files are looked up. The source folder is fixed at compile time, so the
	// working directory of the test does not matter.
	Engine::Resources::SetRoot(std::filesystem::path(RIVO_SOURCE_DIR) / "resources");
}

int HeadlessBattle::Posted(std::string_view event) const
{
	int n = 0;
	// Counts every post recorded so far, including those made during set-up; to measure one
	// action, compare the count before and after it.
	for (const auto &call : Engine::Audio::Recording()->CallsOf("Post"))
		n += call.name == event ? 1 : 0;
	return n;
}

int HeadlessBattle::Posted(std::string_view event, const Engine::GameObject &emitter) const
{
	const Engine::AudioEmitter *registered = emitter.GetComponent<Engine::AudioEmitter>();
	// An object without an emitter component has no id to match, so its count is 0.
	if (!registered)
		return 0;
	int n = 0;
	// Name and emitter id must both match, so the same event posted on another object is not
	// counted.
	for (const auto &call : Engine::Audio::Recording()->CallsOf("Post"))
		n += call.name == event && call.emitter == registered->Id().id ? 1 : 0;
	return n;
}

std::string HeadlessBattle::AudioState(std::string_view group) const
{
	std::string value;
	// Goes through all calls in recorded order and lets later ones overwrite earlier ones, which
	// leaves the latest value of the group.
	for (const auto &call : Engine::Audio::Recording()->CallsOf("SetState"))
		if (call.name == group)
			value = call.value;
	return value;
}

void HeadlessBattle::Step(int frames)
{
	app->Step(frames);
}

void HeadlessBattle::RunFor(float seconds)
{
	app->RunFor(seconds);
}

std::vector<std::string> HeadlessBattle::ConsoleLines() const
{
	return {battle->consoleLines.begin(), battle->consoleLines.end()};
}

void HeadlessBattle::Register(const std::string &path, std::unique_ptr<Engine::Asset> asset)
{
	// A second record under a path would free the first while the test may still hold it.
	if (std::find(registered.begin(), registered.end(), path) != registered.end())
	{
		// The refused asset is freed when this function returns. Define then looks the path up
		// again, so its caller gets the first record and not the freed one.
		ADD_FAILURE() << path << " is defined twice";
		return;
	}
	Engine::Resources::Add(path, std::move(asset));
	// Only paths that were really added are remembered, and the destructor removes exactly these.
	registered.push_back(path);
}

void HeadlessBattle::DefineDisplays()
{
	auto define = [&](const DisplayRow &row) -> const EffectHolder *
	{
		const std::string path = "DisplayEffects/" + std::string(row.id);
		// Some ids stand at two positions: "positiveAp" at 4 and 35, "Exposed" at 23 and 37. The
		// second visit returns the record made by the first, so both positions point at one
		// display and displayEffects lists it once.
		if (const EffectHolder *existing = Engine::Resources::Load<EffectHolder>(path))
			return existing;
		const EffectHolder &made = Define<EffectHolder>(path, DisplayJson(row));
		battle->displayEffects.push_back(&made);
		return &made;
	};
	// Each row adds one entry, repeats included, because the rules address this list by position.
	// Dropping or reordering a row would shift the displays after it.
	for (const DisplayRow &row : GENERAL_EFFECTS)
		battle->generalEffects.push_back(define(row));
	// These are found by id alone, so they join displayEffects but not the positional list.
	for (const DisplayRow &row : OTHER_DISPLAYS)
		define(row);
}

} // namespace Rivo::Testing
