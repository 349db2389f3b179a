/*
 * Runs enemy event scripts inside a headless battle and checks what their actions leave behind. A
 * script is JSON within an enemy's definition; creating the enemy gives it a CharacterEvent of its
 * own. A check for a moment, made directly, through the combatant or by applying a card, then
 * fires the events that match. The tests read the result from the enemy, the battle's lists, the
 * HUD or the log, and several use the number of ban entries as a firing counter. Cards named by a
 * script are defined before the enemy that carries it, and delayed actions show results only after
 * the battle's clock has been run.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/CharacterEvent.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "shell/UIEffect.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;

namespace
{

const char *SKILL = "Attributes/CardTypes/Skill";
const char *ATTACK = "Attributes/CardTypes/Attack";

// A battle with the grid slots and the enemy template, so scripts can summon and place enemies.
class ScriptBattle : public HeadlessBattle
{
public:
	ScriptBattle()
	{
		// Slot i stands at x = 3i, so the seven slots run from 0 to 18.
		for (int i = 0; i < 7; ++i)
		{
			Engine::GameObject &slot = Engine::GameObject::Create("Slot " + std::to_string(i));
			slot.GetTransform().SetPosition(Engine::Vector3(static_cast<float>(i) * 3, 0, 0));
			Battle().enemyPositions.emplace_back(slot.GetTransform());
		}
		Battle().hookTemplate = EnemyTemplate();
		// Wait has to exist for Spider's single state, which names it by path; the enemies built
		// by Scripted name the same card.
		DefineCard(R"({"cardName": "Wait", "targetType": "self"})");
		Enemy(R"({"enemyName": "Spider", "modelTemplate": "Models/Spider", "health": 12,
			"characterState": [{"abilityCards": ["Cards/Test/Wait"]}]})");
	}

	// A definition with its model, for enemies the scripts create.
	const Characters &Enemy(const std::string &json)
	{
		const Characters &definition = DefineEnemy(json);
		DefineModel(definition);
		return definition;
	}

	// An enemy whose definition carries the script (the JSON of "characterEvent").
	ControllerHook &Scripted(const std::string &name, const std::string &script, int health = 100)
	{
		// Name and script are pasted in unescaped, so both must already be valid inside JSON. The
		// name also forms the paths: "Oni" gives the model Models/Oni, and the definition can
		// later be loaded as Enemies/Test/Oni.
		return AddEnemy(R"({"enemyName": ")" + name + R"(", "modelTemplate": "Models/)" + name +
		                R"(", "health": )" + std::to_string(health) +
		                R"(, "characterState": [{"abilityCards": ["Cards/Test/Wait"]}], "characterEvent": )" + script +
		                "}");
	}
	const Characters &Spider() { return *Engine::Resources::Load<Characters>("Enemies/Test/Spider"); }
};

// Counts duplicates on purpose: each firing of a BanCardType action adds another entry, so three
// firings give 3. That is what lets the tests use a ban as a firing counter.
int Bans(const ControllerHook &enemy, const Attribute &type)
{
	// Entries are compared by address, so the type must be the very Attribute object that the
	// script's path resolves to, not an equal one.
	return static_cast<int>(std::count(enemy.cantPlayType.begin(), enemy.cantPlayType.end(), &type));
}

// Either of an effect's two ids may match, and empty references in the list are skipped.
bool Shows(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && (e->originalID == id || e->effectID == id); });
}

// Gives the combatant a collider of a chosen width and a height of 1, so that layout results can
// be worked out from known numbers.
void Width(ControllerHook &combatant, float width)
{
	combatant.collider = combatant.GetGameObject().AddComponent<Engine::BoxCollider2D>(
	    [&](Engine::BoxCollider2D &box) { box.size = {width, 1}; });
}

// Which card a row hands to the check: no card at all (a null pointer), the condition card itself,
// a clone of it, or an unrelated card.
enum class Passed
{
	none,
	condition,
	copy,
	other,
};

// One row of the firing table: how the event is authored, the state the enemy is in, how the check
// is made and how often, and what must come of it.
struct FiringCase
{
	const char *name;
	const char *tag;
	// The moment written into the script. It is kept apart from checkedAt so that a row can make
	// them differ and expect no firing.
	const char *eventMoment;
	WhenToCheck checkedAt;
	bool hasCondition;
	Passed passed;
	// Only the health rows give this a value other than 0; there it is the threshold that the
	// enemy's health must be below.
	int targetValue;
	int health;
	// Preset on the event before the first check, to show that a fired event is passed over from
	// the start.
	bool alreadyFired;
	int checks;
	int expectedFires;
	// Whether the check leaves controllerToApply pointing at the enemy. In the table this holds
	// just for the rows with tag "none" that fire.
	bool setsController;
};

// Repeated checks separate the tags that fire once from those that fire every time: with target 50
// and health 49, three checks give one firing, while an ordinary tag gives three. The pair 49 and
// 50 pins the health comparison as strictly below.
const FiringCase FIRING_CASES[] = {
    {"an ordinary tag fires at every check", "none", "onApplyCard", WhenToCheck::onApplyCard, false, Passed::other, 0, 100, false, 3, 3, true},
    {"another moment never fires it", "none", "startOfTurn", WhenToCheck::onApplyCard, false, Passed::other, 0, 100, false, 2, 0, false},
    {"its condition card fires it", "none", "onApplyCard", WhenToCheck::onApplyCard, true, Passed::condition, 0, 100, false, 2, 2, true},
    {"a copy of its condition card fires it", "none", "onApplyCard", WhenToCheck::onApplyCard, true, Passed::copy, 0, 100, false, 1, 1, true},
    {"another card does not", "none", "onApplyCard", WhenToCheck::onApplyCard, true, Passed::other, 0, 100, false, 2, 0, false},
    {"a condition card never fires at a moment without a card", "none", "startOfTurn", WhenToCheck::startOfTurn, true, Passed::none, 0, 100, false, 2, 0, false},
    {"health below the target fires once", "health", "onApplyCard", WhenToCheck::onApplyCard, false, Passed::other, 50, 49, false, 3, 1, false},
    {"health at the target does not fire", "health", "onApplyCard", WhenToCheck::onApplyCard, false, Passed::other, 50, 50, false, 3, 0, false},
    {"a card-type ban fires once", "banCardType", "startOfTurn", WhenToCheck::startOfTurn, false, Passed::none, 0, 100, false, 3, 1, false},
    {"summon fires every time and names no combatant", "summon", "startOfTurn", WhenToCheck::startOfTurn, false, Passed::none, 0, 100, false, 2, 2, false},
    {"leech fires every time and names no combatant", "leech", "onDeath", WhenToCheck::onDeath, false, Passed::none, 0, 100, false, 2, 2, false},
    {"an event already fired is not checked", "none", "onDeath", WhenToCheck::onDeath, false, Passed::none, 0, 100, true, 2, 0, false},
};

} // namespace

TEST(CharacterEvent, FiringRules)
{
	for (const FiringCase &c : FIRING_CASES)
	{
		SCOPED_TRACE(c.name);
		// A new battle for each row keeps bans and fired flags of one row out of the next.
		ScriptBattle battle;
		const CardBase &condition = battle.DefineCard(R"({"cardName": "Omen"})");
		const CardBase &other = battle.DefineCard(R"({"cardName": "Other"})");
		// The clone is another object with the same content, so this row passes only if the
		// condition is matched by something other than the card's address.
		const std::shared_ptr<CardBase> copy = Engine::Resources::Clone(condition);
		// The conditionCard key is left out altogether when the row has no condition, so such an
		// event is authored without one instead of with an empty path. Omen must be defined by now
		// for its path to resolve.
		ControllerHook &enemy = battle.Scripted(
		    "Oni", std::string(R"({"myEvents": [{"whenToCheck": ")") + c.eventMoment + R"(", "tag": ")" + c.tag +
		               R"(", "targetValue": )" + std::to_string(c.targetValue) +
		               (c.hasCondition ? R"(, "conditionCard": "Cards/Test/Omen")" : "") +
		               R"(, "myEvent": [{"action": "BanCardType", "argument": "Attributes/CardTypes/Skill"}]}]})");
		CharacterEvent *events = enemy.characterEvent.Get();
		ASSERT_NE(events, nullptr);
		// Set on the enemy's own copy after creation, as the script text built above carries no
		// such flag.
		events->myEvents[0].isTriggered = c.alreadyFired;
		enemy.health = c.health;
		const CardBase *passed = c.passed == Passed::condition ? &condition
		                         : c.passed == Passed::copy    ? copy.get()
		                         : c.passed == Passed::other   ? &other
		                                                       : nullptr;
		// The arguments stay the same on each pass, so a difference between passes can come only
		// from state the event keeps.
		for (int i = 0; i < c.checks; ++i)
			events->CheckForEvents(enemy, c.checkedAt, passed);
		EXPECT_EQ(Bans(enemy, battle.Tag(SKILL)), c.expectedFires);
		// Compares two truth values, so a row with setsController false also fails if the enemy
		// has been recorded.
		EXPECT_EQ(events->controllerToApply.Get() == &enemy, c.setsController);
	}
}

// The health threshold, checked as cards land: not at 50 or above, at the first card that leaves
// the enemy below it, and never again.
TEST(CharacterEvent, AHealthEventFiresOnTheFirstCardThatTakesTheEnemyBelowItsTarget)
{
	ScriptBattle battle;
	battle.UseStubKinds();
	ControllerHook &enemy = battle.Scripted("Oni", R"({"myEvents": [{"whenToCheck": "onApplyCard", "tag": "health",
		"targetValue": 50, "myEvent": [{"action": "BanCardType", "argument": "Attributes/CardTypes/Attack"}]}]})");
	const CardBase &cut = battle.DefineCard(
	    R"({"cardName": "Cut", "targetType": "enemy", "effects": [{"attributeType": "dmg_health", "value": 25}]})");
	const Attribute &attack = battle.Tag(ATTACK);
	// Two cuts of 25 take the enemy from 100 to 75 and then to 50. At exactly 50 the event must
	// still hold back, because the target has to be undercut.
	for (int expectedHealth : {75, 50})
	{
		enemy.ApplyCard(&cut, false, battle.Battle(), &battle.Player(), false, false);
		EXPECT_EQ(enemy.health, expectedHealth);
		EXPECT_EQ(Bans(enemy, attack), 0);
	}
	// The third cut leaves 25, the first value below 50, and the ban appears within the same
	// ApplyCard call.
	enemy.ApplyCard(&cut, false, battle.Battle(), &battle.Player(), false, false);
	EXPECT_EQ(Bans(enemy, attack), 1);
	// The health condition still holds after a fourth cut, so the count stays at 1 only because
	// the event has been marked as fired.
	enemy.ApplyCard(&cut, false, battle.Battle(), &battle.Player(), false, false);
	EXPECT_EQ(Bans(enemy, attack), 1);
	// Announcing a card as the next intent is not an application.
	enemy.health = 100;
	enemy.cantPlayType.clear();
	enemy.characterEvent->myEvents[0].isTriggered = false;
	enemy.ApplyCard(&cut, true, battle.Battle(), &enemy, false, false);
	EXPECT_EQ(Bans(enemy, attack), 0);
}

// An event whose action applies a card to its own enemy checks itself again inside its own firing;
// the nesting is cut with one warning instead of recursing without end.
TEST(CharacterEvent, AScriptThatKeepsSettingItselfOffIsCut)
{
	ScriptBattle battle;
	// Echo has no effects; being applied is all it needs to do, since that alone brings the next
	// onApplyCard check.
	battle.DefineCard(R"({"cardName": "Echo", "targetType": "self"})");
	ControllerHook &enemy = battle.Scripted("Oni", R"({"myEvents": [{"whenToCheck": "onApplyCard",
		"myEvent": [{"action": "BanCardType", "argument": "Attributes/CardTypes/Skill"},
		            {"action": "ApplyCard", "argument": "Cards/Test/Echo"}]}]})");
	const CardBase &echo = *Engine::Resources::Load<CardBase>("Cards/Test/Echo");
	enemy.ApplyCard(&echo, false, battle.Battle(), &battle.Player(), false, false);
	// Each level of nesting adds one ban, so the count gives the depth reached: eight firings go
	// through before the chain is cut.
	EXPECT_EQ(Bans(enemy, battle.Tag(SKILL)), 8);
	EXPECT_EQ(battle.Log().CountContaining("events set off their own checks"), 1u);
}

// Each enemy fires its own copy of the script: an event fired once on one enemy still fires on a
// second enemy of the same definition, and the shared definition keeps its authored state.
TEST(CharacterEvent, EveryEnemyRunsItsOwnCopyOfTheScript)
{
	ScriptBattle battle;
	// The moment "start" is checked while the enemy is being added, which is why the bans below
	// are there without any call to check.
	const std::string script = R"({"myEvents": [{"whenToCheck": "start", "tag": "banCardType",
		"myEvent": [{"action": "BanCardType", "argument": "Attributes/CardTypes/Skill"}]}]})";
	ControllerHook &first = battle.Scripted("Oni", script);
	// Built from the loaded definition instead of a second call to Scripted, which would define
	// Oni again and leave nothing shared to test.
	ControllerHook &second = battle.AddEnemy(*Engine::Resources::Load<Characters>("Enemies/Test/Oni"));
	EXPECT_EQ(Bans(first, battle.Tag(SKILL)), 1);
	EXPECT_EQ(Bans(second, battle.Tag(SKILL)), 1);
	// Reads the flag on the definition itself: firing on either enemy must mark that enemy's copy
	// and not this one, or enemies created later would start with a spent script.
	EXPECT_FALSE(Engine::Resources::Load<Characters>("Enemies/Test/Oni")->characterEvent->myEvents[0].isTriggered);
	EXPECT_NE(first.characterEvent.Get(), second.characterEvent.Get());
	// An enemy without a script gets no component.
	EXPECT_EQ(battle.AddEnemy(20).characterEvent.Get(), nullptr);
}

// A summon goes through two stages: the event creates the add and counts it as pending, and
// CheckForSummonedEnemies later moves the pending adds into the battle's list. Most checks here
// compare mother.summoned, which grows at the first stage, with bm.enemyControllers, which grows
// at the second.
TEST(CharacterEvent, SummonedAddsWaitForTheEndOfTheEnemyTurnAndRespectTheLimits)
{
	ScriptBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &mother = battle.Scripted("Mother", R"({"unique": true, "myEvents": [{"whenToCheck": "startOfTurn",
		"tag": "summon", "myEvent": [{"action": "CreateSummonedController", "argument": "Enemies/Test/Spider"}]}]})");
	CharacterEvent &events = *mother.characterEvent.Get();

	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	ASSERT_EQ(mother.summoned.size(), 1u);
	ControllerHook &add = *mother.summoned[0].Get();
	EXPECT_EQ(add.character->enemyName, "Spider");
	EXPECT_EQ(add.parentController.Get(), &mother);
	// The number of adds still waiting to be handed over; it goes back to 0 once
	// CheckForSummonedEnemies has run.
	EXPECT_EQ(mother.addToSummonedList, 1);
	ASSERT_EQ(events.summoned.size(), 1u);
	EXPECT_EQ(events.summoned[0].Get(), &add.GetGameObject());
	// Pending: the add joins the battle when the enemy turn hands it over.
	EXPECT_EQ(bm.enemyControllers.size(), 1u);

	// Unique: no second add of the same model while the first lives.
	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	EXPECT_EQ(mother.summoned.size(), 1u);
	// Changes only this mother's copy of the script. With the limit lifted, the same check that
	// was just refused adds a second Spider.
	events.unique = false;
	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	EXPECT_EQ(mother.summoned.size(), 2u);

	// The hand-over action puts the pending adds into the battle.
	events.CheckForSummonedEnemies();
	// The mother and her two pending adds make three.
	EXPECT_EQ(bm.enemyControllers.size(), 3u);
	EXPECT_EQ(mother.addToSummonedList, 0);

	// Five enemies fill the field: a summon is refused, not queued for later.
	battle.AddEnemy(10);
	// Three in the battle and two plain enemies reach the limit of five, so the next check must
	// leave the summoned list at 2.
	battle.AddEnemy(10);
	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	EXPECT_EQ(mother.summoned.size(), 2u);
	// Frees one place and lets a second pass: the refused summon must not turn up by itself. Only
	// the next check, finding four enemies in the battle, adds the third Spider.
	bm.RemoveEnemyController(*bm.enemyControllers.back().Get());
	battle.RunFor(1);
	EXPECT_EQ(mother.summoned.size(), 2u);
	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	EXPECT_EQ(mother.summoned.size(), 3u);

	// A boss brought back by the final boss summons nothing.
	mother.bossRevived = true;
	events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	EXPECT_EQ(mother.summoned.size(), 3u);
}

TEST(CharacterEvent, CreatedEnemiesTakeTheSummonersPlaceStunned)
{
	ScriptBattle battle;
	BattleManager &bm = battle.Battle();
	// Brood gets two states because a created enemy is expected to start at state index 1, which a
	// definition with a single state would not have.
	battle.Enemy(R"({"enemyName": "Brood", "modelTemplate": "Models/Brood", "health": 9,
		"characterState": [{"abilityCards": ["Cards/Test/Wait"]}, {"abilityCards": ["Cards/Test/Wait"]}]})");
	ControllerHook &first = battle.AddEnemy(30);
	ControllerHook &queen = battle.Scripted("Queen", R"({"myEvents": [{"whenToCheck": "onDeath",
		"myEvent": [{"action": "CreateEnemyController", "argument": "Enemies/Test/Brood"},
		            {"action": "CreateSummonedByDeath", "argument": "Enemies/Test/Spider"}]}]})");
	// Matches the queen's index in the battle's list, where the first enemy holds 0; the created
	// enemies are then expected at index 1.
	queen.placePosition = 1;
	// Taken before the event, so that the later comparison shows exactly one HUD column added for
	// Brood while Spider is still on its way.
	const std::size_t columns = battle.Hud().statsText.size();

	queen.CheckForEvent(WhenToCheck::onDeath);
	ASSERT_EQ(bm.enemyControllers.size(), 3u);
	ControllerHook &brood = *bm.enemyControllers[1].Get();
	EXPECT_EQ(brood.character->enemyName, "Brood");
	EXPECT_TRUE(brood.paralyzedEnemy);
	EXPECT_TRUE(brood.summonParalysis);
	EXPECT_EQ(brood.character->stateIndex, 1);
	EXPECT_FALSE(bm.summonedEnemy);
	EXPECT_EQ(battle.Hud().statsText.size(), columns + 1);
	EXPECT_EQ(bm.enemyControllers[0].Get(), &first);

	// The summon by death appears after its trail, holding the battle open meanwhile.
	EXPECT_TRUE(bm.summonedWaiting);
	// One second is enough for the trail to end. Spider then takes index 1, the place where Brood
	// was found before.
	battle.RunFor(1);
	EXPECT_FALSE(bm.summonedWaiting);
	ASSERT_EQ(bm.enemyControllers.size(), 4u);
	EXPECT_EQ(bm.enemyControllers[1]->character->enemyName, "Spider");

	// A revived boss creates nothing.
	queen.bossRevived = true;
	// An event without a tag is not used up by firing, so the unchanged count here is owed to
	// bossRevived and not to a spent event.
	queen.CheckForEvent(WhenToCheck::onDeath);
	EXPECT_EQ(bm.enemyControllers.size(), 4u);
}

// Adds are laid out beside their summoner: the first add's width sets the step, each add adds
// half its own width.
TEST(CharacterEvent, RearrangeSummonedLaysAddsOutByTheirWidths)
{
	ScriptBattle battle;
	ControllerHook &mother = battle.Scripted("Mother", R"({"myEvents": [{"whenToCheck": "startOfTurn", "tag": "summon",
		"myEvent": [{"action": "CreateSummonedController", "argument": "Enemies/Test/Spider"},
		            {"action": "RearrangeSummoned", "argument": 0.5}]}]})");
	// The mother is placed before any add exists, because the adds are later expected under her
	// parent transform with positions local to it.
	battle.Battle().PlaceEnemies2();
	CharacterEvent &events = *mother.characterEvent.Get();
	// Each check creates one Spider and starts a layout delay of 0.5 s. No time passes between the
	// checks or before the widths are set, so the layouts find all three adds with their final
	// colliders.
	for (int i = 0; i < 3; ++i)
		events.CheckForEvents(mother, WhenToCheck::startOfTurn, nullptr);
	ASSERT_EQ(mother.summoned.size(), 3u);
	const float widths[] = {2, 1, 1};
	for (std::size_t i = 0; i < 3; ++i)
		Width(*mother.summoned[i].Get(), widths[i]);

	// The checks sit on both sides of the 0.5 s delay: at 0.45 s the first add must still be
	// elsewhere, at 0.55 s all three must be in place.
	battle.RunFor(0.45f);
	EXPECT_NE(mother.summoned[0]->GetTransform().Parent(), mother.GetTransform().Parent());
	battle.RunFor(0.1f);
	const float expected[] = {-1.25f, 1.0f, 2.75f};
	for (std::size_t i = 0; i < 3; ++i)
	{
		const Engine::Transform &t = mother.summoned[i]->GetTransform();
		EXPECT_EQ(t.Parent(), mother.GetTransform().Parent());
		EXPECT_FLOAT_EQ(t.LocalPosition().x, expected[i]);
		EXPECT_FLOAT_EQ(t.LocalPosition().y, 0);
	}

	// Without adds: nothing moves, one warning.
	ControllerHook &alone = battle.Scripted("Alone", R"({"myEvents": []})");
	// Called directly with no delay; the two frames give the routine time to run and log its
	// warning.
	alone.characterEvent->RearrangeSummoned(0);
	battle.Step(2);
	EXPECT_EQ(battle.Log().CountContaining("Alone has no summoned adds to lay out"), 1u);
}

// One event carries six actions. Some act within the check itself, while the layout waits 0.3 s
// and the second placement 1 s, so the results are read in that order.
TEST(CharacterEvent, PlacementActionsAskTheBattle)
{
	ScriptBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &boss = battle.Scripted("Boss", R"({"myEvents": [{"whenToCheck": "onDeath", "myEvent": [
		{"action": "PutDiagonally"}, {"action": "RearrangeSummonedInDeath", "argument": 0.3},
		{"action": "FixEnemyPlacement"}, {"action": "FixEnemyPlacementWithDelay", "argument": 1},
		{"action": "SetSummonedEnemy"}, {"action": "ReplaceAnimatorHook"}]}]})");
	bm.PlaceEnemies2();
	Engine::GameObject &a = Engine::GameObject::Create("A");
	Engine::GameObject &b = Engine::GameObject::Create("B");
	// Bare objects with 2-wide colliders go straight into the battle's own summoned list, as the
	// layout used at a death works from that list and not from the boss's.
	for (Engine::GameObject *add : {&a, &b})
	{
		add->AddComponent<Engine::BoxCollider2D>([](Engine::BoxCollider2D &box) { box.size = {2, 1}; });
		bm.summoned.emplace_back(*add);
	}
	boss.CheckForEvent(WhenToCheck::onDeath);
	EXPECT_TRUE(boss.characterEvent->putDiagonally);
	EXPECT_TRUE(bm.reorganize);
	EXPECT_EQ(battle.Log().CountContaining("This is a replace animator hook event, do we actually use this?"), 1u);

	battle.RunFor(0.35f);
	EXPECT_EQ(a.GetTransform().Parent(), boss.GetTransform().Parent());
	// The delay of 0.3 s has passed at 0.35 s. PutDiagonally stands first in the script, so its
	// flag is already set when the layout runs and the second add ends up higher than the first.
	EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().x, -0.5f);
	EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().x, 0.5f);
	EXPECT_GT(b.GetTransform().LocalPosition().y, a.GetTransform().LocalPosition().y); // diagonal

	EXPECT_FALSE(bm.reorganizeForAttack);
	// Brings the total to 1.05 s, just past the delay of 1 s, after which reorganizeForAttack must
	// be set.
	battle.RunFor(0.7f);
	EXPECT_TRUE(bm.reorganizeForAttack);
}

// The boss is not placed before the event, so having a parent afterwards shows that ReplaceEnemies
// placed it. The removal comes second in the script and must happen in both runs.
TEST(CharacterEvent, ReplaceAndRemoveActOnTheBattlesList)
{
	for (bool revived : {true, false})
	{
		SCOPED_TRACE(revived);
		ScriptBattle battle;
		BattleManager &bm = battle.Battle();
		ControllerHook &boss = battle.Scripted("Boss", R"({"myEvents": [{"whenToCheck": "onDeath",
			"myEvent": [{"action": "ReplaceEnemies"}, {"action": "RemoveMyController"}]}]})");
		boss.bossRevived = revived;
		boss.CheckForEvent(WhenToCheck::onDeath);
		// A revived boss is not re-placed, but leaves the list all the same.
		EXPECT_EQ(boss.GetTransform().Parent() != nullptr, !revived);
		EXPECT_TRUE(bm.enemyControllers.empty());
		EXPECT_EQ(battle.Log().CountContaining("Replace Enemies"), 1u);
	}
}

// Banning a card type on the enemy itself: it then announces no card of that type; an add's
// death can give the type back to its parent.
TEST(CharacterEvent, CardTypeBansChangeWhatTheEnemyAnnounces)
{
	ScriptBattle battle;
	battle.DefineCard(R"({"cardName": "Bite", "cardType": "Attributes/CardTypes/Attack", "targetType": "enemy",
		"intent": ["Attributes/Intents/AttackIntent"]})");
	battle.DefineCard(R"({"cardName": "Brood", "cardType": "Attributes/CardTypes/Skill", "targetType": "self"})");
	battle.Enemy(R"({"enemyName": "Weaver", "modelTemplate": "Models/Weaver", "health": 60,
		"characterState": [{"abilityCards": ["Cards/Test/Brood", "Cards/Test/Bite"]}],
		"characterEvent": {"myEvents": [{"whenToCheck": "start", "tag": "banCardType",
			"myEvent": [{"action": "BanCardType", "argument": "Attributes/CardTypes/Skill"}]}]}})");
	ControllerHook &weaver = battle.AddEnemy(*Engine::Resources::Load<Characters>("Enemies/Test/Weaver"));
	const Attribute &skill = battle.Tag(SKILL);
	EXPECT_EQ(Bans(weaver, skill), 1);
	// Brood stands first in the state's card list, so three announcements of Bite in a row show
	// that the banned type is skipped each time.
	for (int i = 0; i < 3; ++i)
	{
		battle.Battle().LoadNextIntent(weaver);
		ASSERT_NE(weaver.loadedCard, nullptr);
		EXPECT_EQ(weaver.loadedCard->cardName, "Bite");
	}

	battle.Enemy(R"({"enemyName": "Hatchling", "modelTemplate": "Models/Hatchling", "health": 5,
		"characterState": [{"abilityCards": ["Cards/Test/Wait"]}],
		"characterEvent": {"myEvents": [{"whenToCheck": "onDeath",
			"myEvent": [{"action": "ReportDeath", "argument": "Attributes/CardTypes/Skill"}, {"action": "ReportSkeletonDeath"}]}]}})");
	battle.Battle().hookTemplate = battle.EnemyTemplate();
	ControllerHook &hatchling =
	    *battle.Battle().CreateSummonedEnemy(*Engine::Resources::Load<Characters>("Enemies/Test/Hatchling"), weaver);
	// The counter is halved, with the half going up in these cases: 7 gives 3.5 and so 4, 3 gives
	// 1.5 and so 2, and 0 stays 0. The weaver's one ban is gone after these reports, and a report
	// that finds no ban left must do no harm.
	for (auto [counter, expected] : {std::pair{7, 4}, std::pair{3, 2}, std::pair{0, 0}})
	{
		weaver.summonCounter = counter;
		hatchling.CheckForEvent(WhenToCheck::onDeath);
		EXPECT_EQ(weaver.summonCounter, expected);
	}
	EXPECT_EQ(Bans(weaver, skill), 0);
	std::vector<std::string> announced;
	// Two announcements are collected and searched, so the test asks only that Brood can come up
	// again and not in which order the cards come.
	for (int i = 0; i < 2; ++i)
	{
		battle.Battle().LoadNextIntent(weaver);
		announced.push_back(weaver.loadedCard->cardName);
	}
	EXPECT_NE(std::find(announced.begin(), announced.end(), "Brood"), announced.end());
}

TEST(CharacterEvent, AnAddsDeathDamagesItsParent)
{
	ScriptBattle battle;
	BattleManager &bm = battle.Battle();
	battle.Enemy(R"({"enemyName": "Egg", "modelTemplate": "Models/Egg", "health": 5,
		"characterState": [{"abilityCards": ["Cards/Test/Wait"]}],
		"characterEvent": {"myEvents": [{"whenToCheck": "onDeath",
			"myEvent": [{"action": "PercDmgFromDeath", "argument": 0.1}, {"action": "DmgFromDeath", "argument": 3}]}]}})");
	// The second action hands the egg over within the same check, so it is in the battle at once
	// instead of at the end of the enemy turn.
	ControllerHook &mother = battle.Scripted("Mother", R"({"myEvents": [{"whenToCheck": "startOfTurn", "tag": "summon",
		"myEvent": [{"action": "CreateSummonedController", "argument": "Enemies/Test/Egg"}, {"action": "CheckForSummonedEnemies"}]}]})");
	mother.CheckForEvent(WhenToCheck::startOfTurn);
	ASSERT_EQ(bm.enemyControllers.size(), 2u);
	ControllerHook &egg = *mother.summoned[0].Get();

	// The battle's death report checks the add's death events.
	egg.health = 0;
	egg.HealthCheck(bm);
	// The mother still has all of her 100 health when the percentage action runs, so 0.1 takes 10;
	// the fixed action then takes 3, which leaves 87.
	EXPECT_EQ(mother.health, 100 - 10 - 3);
	EXPECT_EQ(bm.enemyControllers.size(), 1u);

	// The same events on an enemy without a parent: nothing, one warning each.
	ControllerHook &orphan = battle.AddEnemy(*Engine::Resources::Load<Characters>("Enemies/Test/Egg"));
	orphan.CheckForEvent(WhenToCheck::onDeath);
	EXPECT_EQ(mother.health, 87);
	// The shorter action name is contained in the longer one, so this text matches one warning and
	// the next search matches both.
	EXPECT_EQ(battle.Log().CountContaining("PercDmgFromDeath: no summoned add with a parent"), 1u);
	// Both actions warned: "PercDmgFromDeath" and "DmgFromDeath".
	EXPECT_EQ(battle.Log().CountContaining("DmgFromDeath: no summoned add with a parent"), 2u);
}

TEST(CharacterEvent, HealthLeechAndTriggeredCards)
{
	ScriptBattle battle;
	battle.UseStubKinds();
	battle.DefineCard(R"({"cardName": "Mend", "targetType": "self", "effects": [{"attributeType": "defense", "value": 4}]})");
	ControllerHook &feeder = battle.AddEnemy(50);
	ControllerHook &enemy = battle.Scripted("Oni", R"({"myEvents": [{"whenToCheck": "startOfTurn", "tag": "leech",
		"myEvent": [{"action": "Leech"}, {"action": "ApplyCard", "argument": "Cards/Test/Mend"}]},
		{"whenToCheck": "onDeath", "myEvent": [{"action": "SetControllerHealth", "argument": 42}]}]})");
	// Lowered below its starting 50 to leave room for the leech: the 6 points taken from the enemy
	// (100 to 94) bring the feeder from 30 to 36.
	feeder.health = 30;
	enemy.leechOwner = feeder;
	enemy.totalLeech = 6;
	enemy.CheckForEvent(WhenToCheck::startOfTurn);
	EXPECT_EQ(enemy.health, 94);
	EXPECT_EQ(feeder.health, 36);
	EXPECT_EQ(enemy.defense, 4);
	// Sets the health outright to 42, whatever it was before; here it was 94.
	enemy.CheckForEvent(WhenToCheck::onDeath);
	EXPECT_EQ(enemy.health, 42);
}

// The delayed actions on the battle's clock: 2 s after the event while a battle runs; before the
// battle starts, checked every frame and carried out on the first frame that finds it started.
TEST(CharacterEvent, DelayedActionsWaitForTheBattle)
{
	ScriptBattle battle;
	BattleManager &bm = battle.Battle();
	battle.UseStubKinds();
	battle.DefineCard(R"({"cardName": "Harden", "targetType": "self", "effects": [{"attributeType": "defense", "value": 5}]})");
	const std::string script = R"({"myEvents": [{"whenToCheck": "start", "myEvent": [
		{"action": "ApplyCardOnInit", "argument": "Cards/Test/Harden"},
		{"action": "AddToApplyCardsOnHit", "argument": "Cards/Test/Harden"},
		{"action": "SetAsExplosiveEnemy", "argument": 7}]}]})";
	const CardBase *harden = Engine::Resources::Load<CardBase>("Cards/Test/Harden");

	// Created during the battle's set-up, before it is initialised.
	bm.battleInitialized = false;
	ControllerHook &early = battle.Scripted("Early", script);
	battle.Step(3);
	EXPECT_EQ(early.defense, 0);
	// Three frames must bring at least three lines from each waiting routine, one for every frame
	// that finds the battle not yet started.
	EXPECT_GE(battle.Log().CountContaining("IN WHILE ApplyCardWithDelay"), 3u);
	EXPECT_GE(battle.Log().CountContaining("IN WHILE SetAsExplosiveEnemyWithDelay"), 3u);
	bm.battleInitialized = true;
	battle.Step(1);
	// Exactly 5 and not 10: the card is applied once, while the copy of its pointer in
	// applyCardsOnHit only waits for a hit.
	EXPECT_EQ(early.defense, 5);
	EXPECT_EQ(early.applyCardsOnHit, (std::vector<const CardBase *>{harden}));
	EXPECT_TRUE(early.explosiveEnemies);
	EXPECT_EQ(early.explosiveValue, 7);
	EXPECT_TRUE(Shows(early, "bomb"));

	// Created while the battle runs: 2 s later.
	ControllerHook &late = battle.Scripted("Late", script);
	// 1.9 s falls short of the 2 s delay and the next 0.15 s passes it, which pins the wait from
	// both sides.
	battle.RunFor(1.9f);
	EXPECT_EQ(late.defense, 0);
	EXPECT_FALSE(late.explosiveEnemies);
	battle.RunFor(0.15f);
	EXPECT_EQ(late.defense, 5);
	EXPECT_TRUE(late.explosiveEnemies);

	// An enemy that died during the wait takes no part.
	ControllerHook &dead = battle.Scripted("Dead", script);
	// Killed before any time has passed, so both delayed actions are still waiting when the death
	// is reported.
	dead.health = 0;
	dead.HealthCheck(bm);
	battle.RunFor(2.1f);
	EXPECT_FALSE(dead.explosiveEnemies);
	EXPECT_TRUE(dead.applyCardsOnHit.empty());
}

