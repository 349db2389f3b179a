/*
 * Checks the row of status entries a combatant shows, from the first display to the drawn icon and
 * number. A test builds a HeadlessBattle, takes its player or adds enemies, drives a
 * ControllerHook and reads the result from negAndPosEffects, where an entry keeps the id it was
 * displayed under apart from the name it shows. Shown texts are collected in buffTexts and
 * debuffTexts, and icon pops are counted in iconPops. Where drawing, object removal or animation
 * matters, the battle is stepped before the check so that a frame has passed.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/EffectHolder.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Localization.h"
#include "engine/StringTable.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIEffect.h"
#include "combat/CharacterUI.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "scenes/PresentationTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Kind = AttributeType;

namespace
{

// Finds an entry by the id it was displayed under, not by its shown name, so it also works for
// translated entries. Null slots are skipped and a miss gives nullptr. The pointer is borrowed
// from the list and must not be used after the entry is hidden.
const UIEffect *Entry(const ControllerHook &self, const std::string &originalID)
{
	for (const Engine::Ref<UIEffect> &entry : self.negAndPosEffects)
		if (entry && entry->originalID == originalID)
			return entry.Get();
	return nullptr;
}

} // namespace

TEST(StatusPanel, ADisplayMakesOneEntryAndThenUpdatesItsNumber)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.DisplayEffects("Exposed", "negative", 50, "", nullptr, "");
	ASSERT_EQ(enemy.negAndPosEffects.size(), 1u);
	// The reference is kept across the next display of the same id: reading the new number through
	// it proves that the entry was updated in place and not replaced.
	const UIEffect &entry = *enemy.negAndPosEffects[0];
	EXPECT_EQ(entry.originalID, "Exposed");
	EXPECT_EQ(entry.effectID, "Exposed");
	EXPECT_EQ(entry.typeText, "negative");
	EXPECT_EQ(entry.buffText, "50");
	EXPECT_EQ(entry.effectInfo, "Exposed description");
	EXPECT_EQ(enemy.iconPops, 1);
	EXPECT_EQ(enemy.debuffTexts.back(), "Exposed");

	// Without a status entry (the nullptr argument) a repeat changes the number but neither pops
	// the icon again nor adds another debuff text, so both counts stay at 1.
	enemy.DisplayEffects("Exposed", "negative", 25, "", nullptr, "");
	EXPECT_EQ(enemy.negAndPosEffects.size(), 1u);
	EXPECT_EQ(entry.buffText, "25");
	EXPECT_EQ(enemy.iconPops, 1);
	EXPECT_EQ(enemy.debuffTexts.size(), 1u);

	// A value text and an info text of the caller take the place of the number and description.
	enemy.DisplayEffects("Might", "positive", 3, "Stronger", nullptr, "x3");
	const UIEffect *might = Entry(enemy, "Might");
	ASSERT_NE(might, nullptr);
	EXPECT_EQ(might->buffText, "x3");
	EXPECT_EQ(might->effectInfo, "Stronger");
	EXPECT_EQ(enemy.buffTexts.back(), "Might");
}

TEST(StatusPanel, HidingByIdOrByShownName)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// The two calls fill an entry differently. DisplayEffects works from a definition's id and
	// stores it as originalID, while ShowEffects takes the shown name directly and leaves
	// originalID empty. That is why the bomb can be hidden by name but not by id.
	enemy.DisplayEffects("Dodge", "positive", 1, "", nullptr, "");
	enemy.ShowEffects("bomb", "negative", 2, "", nullptr);
	ASSERT_EQ(enemy.negAndPosEffects.size(), 2u);
	EXPECT_EQ(enemy.negAndPosEffects[1]->originalID, "");
	EXPECT_EQ(enemy.negAndPosEffects[1]->effectID, "bomb");

	// A display id that no definition has is reported once and shows nothing.
	battle.Log().Clear();
	enemy.DisplayEffects("No such display", "positive", 1, "", nullptr, "");
	EXPECT_EQ(battle.Log().Count(Engine::LogLevel::Error), 1u);
	EXPECT_EQ(enemy.negAndPosEffects.size(), 2u);

	enemy.HideDisplayEffect("bomb"); // no display has that id: nothing
	EXPECT_EQ(enemy.negAndPosEffects.size(), 2u);
	enemy.HideEffect("bomb"); // matched by the shown name
	// The Dodge entry was made by id, yet it can be hidden by name too, because its shown name is
	// the same word.
	enemy.HideEffect("Dodge");
	enemy.HideEffect("Dodge"); // nothing left to hide
	EXPECT_TRUE(enemy.negAndPosEffects.empty());
	// The list is empty as soon as the entries are hidden, but the UIEffect components under the
	// enemy are looked for only after a frame.
	battle.Step();
	EXPECT_TRUE(enemy.GetGameObject().GetComponentsInChildren<UIEffect>().empty());
}

TEST(StatusPanel, ImmuneCombatantsRefuseDebuffsAndCleanse)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// The weakness is present twice, as an entry in the store and as the value on the combatant.
	// The refused debuff below has to clear both, or the enemy would stay weakened without showing
	// it.
	StatusEffect &weakness = enemy.statusEffects.Add(Kind::weakness);
	weakness.life = 2;
	enemy.weakness = 0.25f;
	enemy.immuneToCrowdControl = enemy.immuneToEffects = true;
	enemy.DisplayEffects("Impaired", "negative", 25, "", nullptr, "");
	EXPECT_TRUE(enemy.negAndPosEffects.empty());
	// The refusal is announced among the buff texts, although the refused status is a negative
	// one.
	EXPECT_EQ(enemy.buffTexts.back(), "Immune");
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::weakness));
	EXPECT_FLOAT_EQ(enemy.weakness, 0);
	enemy.DisplayEffects("Might", "positive", 1, "", nullptr, "");
	EXPECT_NE(Entry(enemy, "Might"), nullptr);

	// Immunity to crowd control alone refuses blindness only.
	ControllerHook &guard = battle.AddEnemy(30);
	guard.immuneToCrowdControl = true;
	// Stands for blindness already in force, so that the refusal can be seen to take the misses
	// away as well as to keep the entry off the panel.
	guard.missAttack = 2;
	guard.ShowEffects("miss", "negative", 2, "", nullptr);
	EXPECT_EQ(guard.missAttack, 0);
	EXPECT_TRUE(guard.negAndPosEffects.empty());
	guard.DisplayEffects("Impaired", "negative", 25, "", nullptr, "");
	EXPECT_NE(Entry(guard, "Impaired"), nullptr);
}

TEST(StatusPanel, EveryDebuffShownHurtsWithTheDebuffRelic)
{
	HeadlessBattle battle;
	battle.Player().dmgWithDebuff = 2;
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.DisplayEffects("Exposed", "negative", 1, "", nullptr, "");
	enemy.DisplayEffects("Exposed", "negative", 1, "", nullptr, ""); // also when the entry exists
	enemy.DisplayEffects("Might", "positive", 1, "", nullptr, "");
	// Two negative displays at 2 damage take 30 down to 26. The positive one costs nothing.
	EXPECT_EQ(enemy.health, 26);
	// The relic's owner is hurt by debuffs on its own panel too: 78 is one hit of 2 below 80.
	battle.Player().DisplayEffects("Impaired", "negative", 1, "", nullptr, "");
	EXPECT_EQ(battle.Player().health, 78);
}

TEST(StatusPanel, TemporaryStrengthShowsAsMightWithItsTextOnTheFirstTurnOnly)
{
	HeadlessBattle battle;
	ControllerHook &player = battle.Player();
	player.DisplayEffects("tempStrength", "positive", 2, "", nullptr, "");
	// The id passed in was tempStrength, but the entry is filed under Might, so later lookups and
	// hides must use Might.
	ASSERT_NE(Entry(player, "Might"), nullptr);
	EXPECT_EQ(player.buffTexts.size(), 1u);

	battle.Battle().fightTurn = 2;
	StatusEffect restacked;
	// A restacked status would normally show its text again. Setting the flag here makes the
	// unchanged text count below meaningful: after the first turn the number goes from 2 to 4 and
	// no text is added.
	restacked.additive = true;
	player.DisplayEffects("tempStrength", "positive", 4, "", &restacked, "");
	EXPECT_EQ(Entry(player, "Might")->buffText, "4");
	EXPECT_EQ(player.buffTexts.size(), 1u);
	EXPECT_EQ(player.negAndPosEffects.size(), 1u);
}

TEST(StatusPanel, TextsComeFromTheStringTableWhenThereIsOne)
{
	HeadlessBattle battle;
	// The type is registered before the table is defined, so that the asset can be built from its
	// JSON.
	Engine::Resources::RegisterType<Engine::StringTable>();
	battle.Define<Engine::StringTable>("Localization/vandraLocalization/es",
	                                   R"({"table": "vandraLocalization",
		"locale": "es", "entries": {"L_Dodge": "Esquiva", "L_Dodge_Desc": "Evita un golpe"}})");
	// The definition carries English texts beside their keys. Two keys are in the table above and
	// the type's key is left out on purpose, to exercise the fallback to the English text.
	battle.Define<EffectHolder>("DisplayEffects/Test/Dodge", R"({"id": "Dodge", "effectName": "Dodge",
		"effectType": "positive", "description": "Avoids a hit", "effectNameKey": "L_Dodge", "descKey": "L_Dodge_Desc",
		"typeKey": "L_Missing"})");
	battle.Battle().displayEffects.push_back(
	    Engine::Resources::Load<EffectHolder>("DisplayEffects/Test/Dodge"));
	// The localization state is static and outlives a battle. It is reset here so that the new
	// table is picked up, and again at the end so that the Spanish texts do not leak into other
	// tests.
	Engine::Localization::Reset();
	ControllerHook &enemy = battle.AddEnemy(30);
	enemy.localization = Engine::GameObject::Create("Texts").AddComponent<LocalizationUtility>();

	enemy.DisplayEffects("Dodge", "positive", 1, "", nullptr, "");
	// The lookup still uses the untranslated id: translation changes effectID, the shown name, and
	// leaves originalID alone.
	const UIEffect *entry = Entry(enemy, "Dodge");
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->effectID, "Esquiva");
	EXPECT_EQ(entry->effectInfo, "Evita un golpe");
	EXPECT_EQ(entry->typeText, "positive"); // no entry for its key: the English text
	EXPECT_EQ(enemy.buffTexts.back(), "Esquiva");
	Engine::Localization::Reset();
}

TEST(StatusPanel, BuiltInInfoTexts)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	// The info text is built from the live value: 0.5 becomes 50%.
	enemy.vulnerable = 0.5f;
	EXPECT_EQ(enemy.GetEffectInfo("Exposed"), "Target takes 50% more damage from attacks.");
	EXPECT_EQ(enemy.GetEffectInfo("miss"), "Miss the next attack.");
	EXPECT_EQ(enemy.GetEffectInfo("Unknown"), "");
	// The empty info argument makes the entry fall back on the built-in text for its name.
	enemy.ShowEffects("poison", "negative", 3, "", nullptr);
	EXPECT_EQ(enemy.negAndPosEffects.back()->effectInfo,
	          "At the beginning of its turn, the target loses 1 HP per stack.");
}

namespace
{

// The drawn panel of a combatant, as the battle scene draws it: entries in a row over its bar.
Engine::GameObject &DrawnPanel(ControllerHook &c)
{
	// The templates are registered before one is fetched. Tests call this helper before the first
	// status is displayed, so that the entries are made from this template and stand in this
	// panel.
	PresentationTemplates::Register();
	c.deBuffTemplate = PresentationTemplates::At(PresentationTemplates::STATUS_ENTRY);
	Engine::GameObject &bar = c.barWidgets->GetGameObject();
	Engine::GameObject &panel = PresentationTemplates::BuildStatusPanel(bar, 2);
	c.barWidgets->deBuffPanel = panel;
	return panel;
}

// What the panel draws, in its order: each entry's number, and where it stands.
std::vector<std::string> Drawn(const ControllerHook &c)
{
	std::vector<std::string> shown;
	// Asks for activity in the hierarchy and not of the entry alone, so an entry under a
	// switched-off panel counts as not drawn. A result looks like "poison 4".
	for (const Engine::Ref<UIEffect> &entry : c.negAndPosEffects)
		if (entry && entry->GetGameObject().activeInHierarchy())
			shown.push_back(entry->effectID + " " + entry->numberRenderer->text());
	return shown;
}

} // namespace

// The drawn icons and numbers follow the rules on the player and on an enemy: statuses applied,
// ticking and ageing at turn starts, cleansed, and gone with a dead enemy; entries stand in the
// order they were made, the icon in the colour of the status's side.
TEST(StatusPanel, TheDrawnPanelFollowsTheStatusesOfEveryCombatant)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	ControllerHook &enemy = battle.AddEnemy(30);
	Engine::GameObject &enemyPanel = DrawnPanel(enemy);
	DrawnPanel(player);
	const CardBase &venom = battle.DefineCard(
	    R"({"cardName": "Venom", "targetType": "enemy", "effects": [{"attributeType": "poison", "value": 4}],
	        "statusEffects": [{"attributeType": "poison", "life": 3, "value": 4},
	                          {"attributeType": "weakness", "life": 2, "value": 0.25, "ticksPlayedTurn": true}]})");
	const CardBase &rally = battle.DefineCard(
	    R"({"cardName": "Rally", "targetType": "self", "effects": [{"attributeType": "strength", "value": 3},
	        {"attributeType": "dexterity", "value": 2}]})");

	// The poison is drawn by its amount and the weakness by its turns. The template's life of 2 is
	// drawn as 3 because the status already ticked when the card was applied, and it falls to 2 at
	// the enemy's next turn start, while the poison stays at 4.
	enemy.ApplyCard(&venom, false, bm, &player, false, false);
	player.ApplyCard(&rally, false, bm, &player, false, false);
	battle.Step();
	EXPECT_EQ(Drawn(enemy), (std::vector<std::string>{"poison 4", "Impaired 3"}));
	EXPECT_EQ(Drawn(player), (std::vector<std::string>{"Might 3", "Agility 2"}));
	// These references are good only until the cleanse below takes the entries away. They are not
	// read after it.
	const UIEffect &poison = *enemy.negAndPosEffects[0];
	const UIEffect &impaired = *enemy.negAndPosEffects[1];
	EXPECT_LT(poison.GetTransform().LocalPosition().x, impaired.GetTransform().LocalPosition().x);
	EXPECT_FALSE(poison.positive);
	EXPECT_TRUE(player.negAndPosEffects[0]->positive);
	EXPECT_NE(poison.iconRenderer->color, player.negAndPosEffects[0]->iconRenderer->color);

	// The enemy's turn start: the poison hurts by its amount, the weakness ages.
	enemy.InitTurn(bm);
	battle.Step();
	EXPECT_EQ(enemy.health, 26);
	EXPECT_EQ(Drawn(enemy), (std::vector<std::string>{"poison 4", "Impaired 2"}));

	// A cleanse takes the negative ones off; the player's stay until they are cleansed too.
	enemy.RemoveNegativeStatus();
	battle.Step();
	EXPECT_TRUE(Drawn(enemy).empty());
	player.RemovePositiveStatus();
	battle.Step();
	EXPECT_TRUE(Drawn(player).empty());

	// A dead enemy's panel goes with it.
	enemy.ApplyCard(&venom, false, bm, &player, false, false);
	battle.Step();
	EXPECT_EQ(Drawn(enemy).size(), 2u);
	// Setting the health alone starts nothing. HealthCheck notices the death, and the panel is
	// looked at after 2.5 seconds of battle time, to let the death play out.
	enemy.health = 0;
	enemy.HealthCheck(bm);
	battle.RunFor(2.5f);
	EXPECT_FALSE(enemyPanel.activeInHierarchy());
	EXPECT_TRUE(Drawn(enemy).empty());
}

// A status's icon is drawn from its display's picture.
TEST(StatusPanel, TheEntryDrawsTheDisplaysPicture)
{
	HeadlessBattle battle;
	ControllerHook &enemy = battle.AddEnemy(30);
	DrawnPanel(enemy);
	auto picture = std::make_unique<Engine::Sprite>();
	// The raw pointer is taken before the sprite is moved into Resources, which owns it from then
	// on. It serves only to compare identity with what the renderer draws.
	Engine::Sprite *sprite = picture.get();
	Engine::Resources::Add("Sprites/Test/Fangs", std::move(picture));
	// The definition names the sprite by path, so the sprite is added first.
	battle.Define<EffectHolder>("DisplayEffects/Fangs",
	                            R"({"id": "Fangs", "effectName": "Fangs", "effectType": "negative",
	                                "effectImage": "Sprites/Test/Fangs", "description": "Bites."})");
	battle.Battle().displayEffects.push_back(Engine::Resources::Load<EffectHolder>("DisplayEffects/Fangs"));
	enemy.DisplayEffects("Fangs", "negative", 2, "", nullptr, "");
	battle.Step();
	ASSERT_EQ(enemy.negAndPosEffects.size(), 1u);
	EXPECT_EQ(enemy.negAndPosEffects[0]->iconRenderer->sprite, sprite);
	EXPECT_TRUE(enemy.negAndPosEffects[0]->iconRenderer->GetGameObject().activeSelf());
	EXPECT_EQ(enemy.negAndPosEffects[0]->numberRenderer->text(), "2");
}

// The notice of a blocked card type appears with the block and gets "Disappear" when the type is
// unblocked and when the battle's end clears every block.
TEST(StatusPanel, TheBlockedTypesNoticeAppearsAndDisappears)
{
	HeadlessBattle battle;
	BattleManager &bm = battle.Battle();
	ControllerHook &player = battle.Player();
	// The test keeps ownership and the animator receives a bare pointer, so the controller has to
	// live as long as the animator is stepped.
	auto controller = std::make_unique<Engine::AnimatorController>();
	Engine::AssetReport report;
	// A two-state machine: Hidden goes to Shown on Appear and back on Disappear. The state's name
	// thus tells which trigger was fired last.
	ASSERT_TRUE(controller->Load(nlohmann::json::parse(R"({
	    "parameters": [{"name": "Appear", "type": "trigger"}, {"name": "Disappear", "type": "trigger"}],
	    "defaultState": "Hidden",
	    "states": [{"name": "Hidden", "length": 1, "transitions": [{"to": "Shown", "conditions": [{"parameter": "Appear"}]}]},
	               {"name": "Shown", "length": 1, "transitions": [{"to": "Hidden", "conditions": [{"parameter": "Disappear"}]}]}]})"),
	                             report));
	Engine::GameObject &notice = Engine::GameObject::Create("Notice");
	player.blockedAttackAnim =
	    notice.AddComponent<Engine::Animator>([&](Engine::Animator &a) { a.controller = controller.get(); });
	const Attribute &attack = battle.Tag("Attributes/CardTypes/Attack");
	const CardBase &howl = battle.DefineCard(R"({"cardName": "Disarming Howl", "statusEffects": [
	    {"attributeType": "blockCardType", "life": 2, "ticksPlayedTurn": true, "attribute": "Attributes/CardTypes/Attack"}]})");
	auto shown = [&] { return std::string(player.blockedAttackAnim->CurrentStateName()); };
	// Lets the animator settle in its default state before the first trigger arrives.
	battle.Step();

	// The template ticks when applied, so the block and its notice come at once, without a turn
	// start.
	player.StackStatusEffects(howl, bm);
	battle.Step();
	EXPECT_EQ(shown(), "Shown");
	player.RemoveBlockedCard(&attack);
	battle.Step();
	EXPECT_EQ(shown(), "Hidden");

	// The second round also shows that the notice can return after it was hidden. This time the
	// block ends through the match reset and not through the removal of one type.
	player.StackStatusEffects(howl, bm);
	battle.Step();
	EXPECT_EQ(shown(), "Shown");
	player.ResetMatchInfo();
	battle.Step();
	EXPECT_EQ(shown(), "Hidden");
}
