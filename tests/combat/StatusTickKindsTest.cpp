/*
 * Runs the statuses of a battle and checks what one tick of each does to its holder. A table of
 * cases feeds one parameterized test, which builds a fresh battle, arranges it, stacks the status
 * through a card, lets it tick, and then compares health, shield, the case's own checks and the
 * console lines written since. The order matters: the battle is arranged before stacking, because
 * some statuses tick the moment they are stacked. The separate tests after the table cover what
 * one tick cannot show: which kinds have a handler, counts over several turns, and entries that
 * leave the store or the removal queue.
 */
#include "support/HeadlessBattle.h"
#include "support/PendingAchievement.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKindTable.h"
#include "combat/StatusTickKinds.h"
#include "content/GameAchievements.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "run/SessionManager.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::HeadlessBattle;
using Kind = AttributeType;

namespace
{

// The table is built before any battle exists, so a case can only name the side that holds the
// status. Target turns the name into the controller once the battle is there.
enum class Who
{
	player,
	enemy,
};

// A battle with the player (80 health) and one common enemy "Oni" (40 health, in two behaviour
// states of two ability cards each), no critical hits, fight turn 1.
class TickBattle : public HeadlessBattle
{
public:
	// The enemy is created in the initializer list because the member is a reference. Its JSON
	// therefore names the paths of Claw and Howl before the body below defines these cards. The
	// first behaviour state has two cards and the second has one, so the cases can tell a switch
	// from state 0 to state 1.
	TickBattle()
	    : enemy(AddEnemy(R"({"enemyName": "Oni", "modelTemplate": "Models/Oni", "health": 40,
		    "characterState": [{"abilityCards": ["Cards/Test/Claw", "Cards/Test/Howl"]},
		                       {"abilityCards": ["Cards/Test/Claw"]}]})"))
	{
		// The 8 damage is the base of the intent numbers checked later: 12 against a player with
		// 0.5 Exposed, 6 from an enemy with 0.25 Weakness, and 8 when neither applies.
		// AnnounceClaw repeats the 8 by hand, so both have to change together.
		DefineCard(
		    R"({"cardName": "Claw", "targetType": "enemy", "intent": ["Attributes/Intents/AttackIntent"],
			"effects": [{"attributeType": "dmg_health", "value": 8}]})");
		DefineCard(R"({"cardName": "Howl", "targetType": "self", "effects": []})");
		// Both pending achievements ask for a count of 1, so the first Might or Exposed that the
		// battle counts is enough to unlock them. Checked then tells whether the tick evaluated
		// them.
		Testing::PendingAchievement(Battle(), AchievementType::mightInBattle, 1);
		Testing::PendingAchievement(Battle(), AchievementType::exposed, 1);
		// The card the statuses apply: the holder heals itself by 5.
		DefineCard(
		    R"({"cardName": "Mend", "targetType": "self", "effects": [{"attributeType": "heal", "value": 5}]})");
		// Bark gives shield where Mend gives health. Cases that depend on a share of health use
		// Bark, so that the card's effect shows in the shield and the arranged health, for example
		// 20 of 40, can still be compared afterwards.
		DefineCard(
		    R"({"cardName": "Bark", "targetType": "self", "effects": [{"attributeType": "defense", "value": 5}]})");
		// These tags are made up front because the status templates and the arrange steps refer to
		// them by path.
		for (const char *tag :
		     {"Attributes/Intents/AttackIntent", "Attributes/Conditions/Health",
		      "Attributes/Conditions/Turns", "Attributes/States/Enraged", "Attributes/CardTypes/Cure",
		      "Attributes/CardTypes/Summon", "Attributes/Vulnerabilities/Exposed"})
			Tag(tag);
	}

	// Returns a reference into this battle, so it is only good while the battle lives.
	ControllerHook &Target(Who who) { return who == Who::player ? Player() : enemy; }

	// Stacks one status template (its JSON fields) onto the target through a card.
	void Stack(ControllerHook &target, const std::string &templateJson)
	{
		// The counter is raised before use, so the cards are named "Status 1", "Status 2" and so
		// on. A test that stacks twice thus makes two separate cards instead of defining one name
		// again. The argument is a whole JSON object with its braces, since it is placed into the
		// statusEffects array as it stands.
		const CardBase &card = DefineCard(R"({"cardName": "Status )" + std::to_string(++cards) +
		                                  R"(", "statusEffects": [)" + templateJson + "]}");
		// Stacking only adds the entry, unless the template sets ticksPlayedTurn. In that case the
		// status also ticks inside this call, so whatever the tick reads must be arranged before.
		target.StackStatusEffects(card, Battle());
	}
	// The enemy announces its claw (an attack intent of 8).
	void AnnounceClaw()
	{
		// Sets the card and the attack value directly, so no enemy turn has to run first. It does
		// not write the intent number itself: a case that reads IntentNumber afterwards sees
		// whether the tick refreshed it.
		enemy.loadedCard = Engine::Resources::Load<CardBase>("Cards/Test/Claw");
		enemy.attack = 8;
	}
	// The number is the displayed text, so it is compared with strings such as "12".
	const std::string &IntentNumber() { return enemy.barWidgets->nextActionValue; }
	// An add is an enemy of 10 health that is also listed in the summoned list of Oni. That list
	// is what ties it to Oni for the kinds that look at adds, such as checkForCure, summon and
	// decideInvocation. A case makes an add count as hurt by lowering its health to 5.
	ControllerHook &Add(const std::string &name)
	{
		ControllerHook &add = AddEnemy(10, name);
		enemy.summoned.emplace_back(add);
		return add;
	}
	// Puts a card of the given type into the draw pile. The type is the last part of the tag's
	// path, so "Skill" stands for Attributes/CardTypes/Skill. The definition is built in code
	// instead of JSON because the cases need only its name and type.
	CardHook &DeckCard(const std::string &type)
	{
		Engine::GameObject &object = Engine::GameObject::Create("Deck card");
		CardHook &card = object.AddComponent<CardHook>();
		auto definition = std::make_shared<CardBase>();
		definition->cardName = type + " card";
		definition->cardType = Engine::AssetRef<Attribute>("Attributes/CardTypes/" + type);
		card.cardBase = definition;
		Battle().deckCards.emplace_back(card);
		return card;
	}
	// Compares by name and not by address, so a case needs no pointer to the tag it expects.
	bool Holds(const std::vector<const Attribute *> &list, const std::string &tag)
	{
		return std::any_of(list.begin(), list.end(),
		                   [&](const Attribute *held) { return Attribute::IsNamed(held, tag); });
	}
	// Whether the pending achievement of that kind (1 or more) was evaluated and unlocked.
	bool Checked(AchievementType type)
	{
		// Only the first achievement of each pending copy is compared, which suits the
		// single-entry ones added in the constructor. The first match decides, and a type that is
		// not pending gives false.
		for (const auto &achievement : Battle().achievementCopies)
			if (achievement->achievements.front().achievementType == type)
				return achievement->unlocked;
		return false;
	}

	// Cases reach Oni through this reference and not through a position in the battle's list of
	// enemies, because that position can change: a boss called back by summonFinalBoss is put in
	// front of it.
	ControllerHook &enemy;
	// Number of status cards made so far by Stack, used only to keep their names apart.
	int cards = 0;
};

// A panel entry of the display with that id, its number showing the text.
bool ShowsText(const ControllerHook &self, const std::string &id, const std::string &text)
{
	// A panel entry may be an empty reference, so each is tested before its fields are read. The
	// id and the text must match on the same entry: the right display with a wrong number does not
	// count.
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e)
	                   { return e && e->originalID == id && e->buffText == text; });
}

bool Shows(const ControllerHook &self, const std::string &id, int value)
{
	// The panel holds text, so the whole number is converted first: -1 has to appear as "-1" and 0
	// as "0".
	return ShowsText(self, id, std::to_string(value));
}

// Meant for checking that a display is gone. A negated Shows would also pass if the display were
// still there with another number, while this one looks at the id alone.
bool ShowsAny(const ControllerHook &self, const std::string &id)
{
	return std::any_of(self.negAndPosEffects.begin(), self.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && e->originalID == id; });
}

const std::string PLAYER = "The Accursed";
const std::string ONI = "Oni";
// Stands for a line whose text is left open, as with the line that Bark writes. The line still
// counts: the number of lines must match, and the lines after it keep their places.
const std::string ANY = "*"; // a console line that is not checked

// The newline belongs to the text because the console lines are compared character by character,
// including their spacing and colour tags.
std::string Yellow(const std::string &name)
{
	return "\n<color=yellow>" + name + "</color>";
}

// The 5 and the name Mend repeat the card defined in the TickBattle constructor, so a change to
// that card has to be made here too.
std::string Healed(const std::string &name)
{
	return "\n<color=orange>" + name + "</color> healed for <color=green>5</color> hp with Mend";
}

// One row of the table. The console list must hold the lines in the order written, empty ones
// included: a tick without a message still writes one empty line, so a quiet case expects {""}.
// When the tick applies a card, the card's line comes first, as in {Healed(ONI), ""}.
struct TickCase
{
	// Also becomes the end of the test's name through CaseName, so two names must still differ
	// after their spaces and punctuation have turned into underscores.
	const char *name;
	std::string
	    status; // the status template; with ticksPlayedTurn it ticks when stacked, else at the turn start
	Who who;
	// Runs before the status is stacked, on a battle that no other case has touched. It often sets
	// up the opposite of the expected result, such as a display that must vanish or a tag that
	// must be freed, because otherwise the check would pass even if the tick did nothing.
	std::function<void(TickBattle &)> arrange;
	// Health and shield are compared in every case, so a kind that should touch neither is held to
	// 40 and 0 for the enemy or 80 and 0 for the player, unless the arrange step changed them.
	int health; // of the holder afterwards
	int shield;
	std::function<void(TickBattle &)> check; // values, counters, life, displays
	std::vector<std::string> console;        // every console line written
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, which is why it
// sits in the same namespace as TickCase. Without it a failure would show the bytes of the struct
// instead of the case's name.
void PrintTo(const TickCase &c, std::ostream *os)
{
	*os << c.name;
}

// Serves as both an empty arrange step and an empty check, since the two take the same argument.
void Nothing(TickBattle &) {}

// Looks the entry up after the tick and returns a reference, so that a case can check a field in
// one line.
StatusEffect &Entry(TickBattle &b, Who who, Kind kind)
{
	StatusEffect *entry = b.Target(who).statusEffects.Find(kind);
	if (!entry)
	{
		// The failure is recorded without leaving the function, because the fatal GoogleTest
		// assertions cannot be used in a function that returns a value. The case goes on and its
		// other checks still run.
		ADD_FAILURE() << "no entry " << EnumName(kind);
		// Static, so that the returned reference stays valid after the function ends. The calls
		// share this one object, so it is for reading only.
		static StatusEffect none;
		return none;
	}
	return *entry;
}

const std::vector<TickCase> &Cases()
{
	// Built once, on the first call. The first two rows show the rounding of damage, which takes a
	// half to the nearest even number: 2.5 costs 2 health (40 to 38) and 3.5 costs 4 (40 to 36).
	// The console line keeps the unrounded 2.5. The second row also has 3 shield, which is still
	// there afterwards, so this damage does not go through the shield.
	static const std::vector<TickCase> cases = {
	    // --- Damage, healing and death --------------------------------------------------------
	    {"dmg_health rounds half to even and writes its line",
	     R"({"attributeType": "dmg_health", "value": 2.5, "life": 3, "consoleTrack": true})",
	     Who::enemy,
	     Nothing,
	     38,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(Entry(b, Who::enemy, Kind::dmg_health).life, 2); },
	     {Yellow(ONI) +
	      " took <color=red>2.5</color> damage from dmg_health, and will continue for3 turns."}},
	    {"dmg_health rounds to even and hurts past the shield",
	     R"({"attributeType": "dmg_health", "value": 3.5, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.defense = 3; },
	     36,
	     3,
	     Nothing,
	     {""}},
	    {"perc_health",
	     R"({"attributeType": "perc_health", "value": 5, "life": 2, "consoleTrack": true})",
	     Who::enemy,
	     Nothing,
	     35,
	     0,
	     Nothing,
	     {Yellow(ONI) + " took <color=red>5</color> damage from perc_health, and will continue for2 turns."}},
	    {"poison deals the poison amount past the shield",
	     R"({"attributeType": "poison", "value": 7, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // The damage comes from the holder's poison field and not from the template: with a
		     // field of 4 and a template value of 7, health drops from 40 to 36. The shield of 10
		     // is there to show that it absorbs nothing.
		     b.enemy.poison = 4;
		     b.enemy.defense = 10;
	     },
	     36,
	     10,
	     [](TickBattle &b)
	     {
		     // A tick takes one turn off the entry, from 2 to 1, but leaves the poison amount at
		     // 4, so the next tick would hurt just as much.
		     EXPECT_EQ(Entry(b, Who::enemy, Kind::poison).life, 1);
		     EXPECT_FLOAT_EQ(b.enemy.poison, 4);
	     },
	     {""}},
	    {"heal",
	     R"({"attributeType": "heal", "value": 5, "life": 2, "consoleTrack": true})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 30; },
	     35,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Posted("Vulnerable_Play", b.enemy.GetGameObject()), 1); },
	     {Yellow(ONI) + " healed for <color=green>5</color> from heal, and will for2 turns."}},
	    {"leech drains its holder into the leech's owner",
	     R"({"attributeType": "leech", "value": 0, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // The template's value is 0, so the 3 that move must come from totalLeech: the holder
		     // goes from 40 to 37 and the owner from 70 to 73. The player starts below its 80
		     // health to leave room for the gain.
		     b.enemy.totalLeech = 3;
		     b.enemy.leechOwner = b.Player();
		     b.Player().health = 70;
	     },
	     37,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Player().health, 73); },
	     {""}},
	    {"leech without a drain does nothing",
	     R"({"attributeType": "leech", "value": 0, "life": 2})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     Nothing,
	     {""}},
	    {"fatedDeath reports its holder when the ticks reach the value, whatever its health",
	     R"({"attributeType": "fatedDeath", "value": 2, "life": 5})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.deathTimer = 1; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The tick raises the timer from 1 to 2, which equals the value, so the holder is
		     // reported. Its health stays at 40: this death goes through the battle's report list
		     // and not through damage.
		     EXPECT_EQ(b.enemy.deathTimer, 2);
		     EXPECT_TRUE(b.enemy.deathCalled);
		     // Fatal on purpose, because the next line reads the first report and the list must
		     // not be empty there.
		     ASSERT_EQ(b.Battle().deathReports.size(), 1u);
		     EXPECT_EQ(b.Battle().deathReports.front().Get(), &b.enemy);
	     },
	     {""}},
	    // --- Shield, attack and defence values --------------------------------------------------
	    {"defense gains with Agility and less for Brittle",
	     R"({"attributeType": "defense", "value": 5, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     b.enemy.dexterity = 1;
		     b.enemy.frail = 0.5f;
	     },
	     40,
	     4,
	     [](TickBattle &b)
	     {
		     // The 4 is the shield gained after Agility and Brittle, while defenseReceivedThisTurn
		     // equals the 5 of the template. The console line prints both numbers.
		     EXPECT_EQ(b.enemy.maxDefense, 4);
		     EXPECT_EQ(b.enemy.defenseReceivedThisTurn, 5);
		     EXPECT_EQ(b.enemy.castType, "shield");
		     EXPECT_TRUE(b.enemy.dontRemoveDefense);
		     EXPECT_TRUE(b.enemy.usedDefenseCard);
	     },
	     {"\n<color=green>Oni</color> gained 5<color=green>4</color> shield"}},
	    {"defense -1 brings back the shield left from the last turn",
	     R"({"attributeType": "defense", "value": -1, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.shieldRemaining = 6; },
	     40,
	     6,
	     [](TickBattle &b)
	     {
		     // A value of -1 is a marker and not an amount. It brings the 6 in shieldRemaining
		     // back as both the shield and its maximum. If nothing remained, the same value adds
		     // the template's attribute to the holder's states instead, as the next case shows.
		     EXPECT_EQ(b.enemy.maxDefense, 6);
		     EXPECT_TRUE(b.enemy.dontRemoveDefense);
	     },
	     {""}},
	    {"defense -1 with no shield left adds the state",
	     R"({"attributeType": "defense", "value": -1, "life": 2, "attribute": "Attributes/States/Enraged",
	        "consoleTrack": true})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Holds(b.enemy.playerStates, "Enraged")); },
	     {"\nEnraged (Attribute) condition effect has been added."}},
	    {"defense_multiplier",
	     R"({"attributeType": "defense_multiplier", "value": 0.5, "life": 2})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.defense = 5; },
	     40,
	     5,
	     [](TickBattle &b)
	     {
		     // Half of the 5 shield is 2.5, which ends up as a bonus of 2. The shield itself is
		     // not changed by the tick.
		     EXPECT_FLOAT_EQ(b.enemy.defenseMultiplier, 0.5f);
		     EXPECT_EQ(b.enemy.defBonus, 2);
	     },
	     {""}},
	    {"dmg_multiplier shows its attacks on its own display",
	     R"({"attributeType": "dmg_multiplier", "value": 2, "valueToCompare": 2, "life": 2,
	        "visualEffect": "DisplayEffects/Double Damage"})",
	     Who::player,
	     [](TickBattle &b) { b.Player().dmgMulNumbAttacks = 1; },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The attack count goes from 1 to 3, so a new status adds to the attacks still left
		     // instead of replacing them. The display shows this count of 3 and not the multiplier
		     // of 2.
		     EXPECT_TRUE(b.Player().dmgMulActive);
		     EXPECT_FLOAT_EQ(b.Player().dmgMultiplier, 2);
		     EXPECT_EQ(b.Player().dmgMulNumbAttacks, 3);
		     EXPECT_TRUE(Shows(b.Player(), "Double Damage", 3));
	     },
	     {""}},
	    {"dmg_mult_fromHealth",
	     R"({"attributeType": "dmg_mult_fromHealth", "value": 0.25, "life": 2})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.attackBonus2, 10); },
	     {""}},
	    {"strength on the player counts the battle's Might",
	     R"({"attributeType": "strength", "value": 2, "life": 3})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // For the player the tick does three things: it raises the holder's own strength,
		     // adds the same 2 to the battle's running count, and evaluates the achievement that
		     // waits for that count. The display is called Might although the kind is called
		     // strength.
		     EXPECT_FLOAT_EQ(b.Player().strength, 2);
		     EXPECT_EQ(b.Battle().mightInBattle, 2);
		     EXPECT_TRUE(b.Checked(AchievementType::mightInBattle));
		     EXPECT_TRUE(Shows(b.Player(), "Might", 2));
		     EXPECT_EQ(b.Posted("Vulnerable_Play", b.Player().GetGameObject()), 1);
	     },
	     {"\n<color=green> Strength </color> increased by <color=green>2</color> for 3 turns."}},
	    {"temp_strength shows Might with the lasting strength",
	     R"({"attributeType": "temp_strength", "value": 3, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.strength = 1; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The temporary part is kept in its own field, but the display shows the sum: 3
		     // temporary and 1 lasting give 4.
		     EXPECT_FLOAT_EQ(b.enemy.temp_strength, 3);
		     EXPECT_TRUE(Shows(b.enemy, "Might", 4));
	     },
	     {"\n<color=green> Strength </color> increased by <color=green>3</color> for 1 turns."}},
	    {"dexterity",
	     R"({"attributeType": "dexterity", "value": 2, "life": 2})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Player().dexterity, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Agility", 2));
	     },
	     {"\n<color=green>The Accursed</color> gained <color=green>2</color> Agility "}},
	    {"temp_dexterity",
	     R"({"attributeType": "temp_dexterity", "value": 2, "life": 3})",
	     Who::player,
	     [](TickBattle &b) { b.Player().dexterity = 1; },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // As with strength, the two parts are stored apart and shown together: 2 temporary
		     // and 1 lasting give 3 on Agility.
		     EXPECT_EQ(b.Player().temp_dexterity, 2);
		     EXPECT_TRUE(Shows(b.Player(), "Agility", 3));
	     },
	     {"\n<color=green> Agility </color> increased by <color=green>2</color> for 3 turns."}},
	    {"lifesteal_caster",
	     R"({"attributeType": "lifesteal_caster", "value": 20, "life": 2, "consoleTrack": true})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // Lifesteal is stored as a percentage, so 20 means 20%. The debuffs further down use
		     // fractions instead, where 0.25 means 25%.
		     EXPECT_FLOAT_EQ(b.Player().lifesteal, 20);
		     EXPECT_TRUE(Shows(b.Player(), "Lifesteal", 20));
	     },
	     {Yellow(PLAYER) +
	      " received <color=green>20</color>% lifesteal from lifesteal_caster, and will last for2 turns."}},
	    {"extraLifesteal is active from the turn start it ticks in",
	     R"({"attributeType": "extraLifesteal", "value": 10, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // After a tick at the turn start the 10 is already in lifesteal, and the same amount
		     // is noted in extraLifeStealToRemove. Nothing is left waiting in extraLifeSteal.
		     EXPECT_FLOAT_EQ(b.Player().lifesteal, 10);
		     EXPECT_FLOAT_EQ(b.Player().extraLifeStealToRemove, 10);
		     EXPECT_FLOAT_EQ(b.Player().extraLifeSteal, 0);
	     },
	     {""}},
	    {"negate_attacks adds dodge charges",
	     R"({"attributeType": "negate_attacks", "value": 2, "life": 1})",
	     Who::player,
	     [](TickBattle &b) { b.Player().negateAttacks = 1; },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // Charges add up: the 1 already held and the 2 of the status make 3.
		     EXPECT_EQ(b.Player().negateAttacks, 3);
		     EXPECT_TRUE(Shows(b.Player(), "Dodge", 3));
	     },
	     {"\nNext instance of damage will be negated."}},
	    {"negate_attacks below nothing leaves none and hides Dodge",
	     R"({"attributeType": "negate_attacks", "value": -5, "life": 1})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     // 2 charges minus 5 would be -3, and the tick must stop at 0. The Dodge display is
		     // put up here first, so that the check can see it being taken down.
		     b.Player().negateAttacks = 2;
		     b.Player().DisplayEffects("Dodge", "positive", 2, "", nullptr, "");
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Player().negateAttacks, 0);
		     EXPECT_FALSE(ShowsAny(b.Player(), "Dodge"));
	     },
	     {""}},
	    {"counterblock",
	     R"({"attributeType": "counterblock", "value": 0, "life": 1})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.enemy.counterblock); },
	     {""}},
	    {"unmitigatedDmgBuff on an enemy",
	     R"({"attributeType": "unmitigatedDmgBuff", "value": 0, "life": 1})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.enemy.unmitigatedDmgActive); },
	     {""}},
	    {"unmitigatedDmgBuff on the player does nothing",
	     R"({"attributeType": "unmitigatedDmgBuff", "value": 0, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_FALSE(b.Player().unmitigatedDmgActive); },
	     {""}},
	    // --- Debuffs ---------------------------------------------------------------------------
	    {"vulnerable on an enemy: Exposed for its turns, its intent refreshed",
	     R"({"attributeType": "vulnerable", "value": 0.5, "life": 2, "consoleTrack": true})",
	     Who::enemy,
	     [](TickBattle &b) { b.AnnounceClaw(); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The two counters measure different things: the enemy's goes up by 1 for this tick,
		     // while the battle's goes up by the 2 turns of the status.
		     EXPECT_FLOAT_EQ(b.enemy.vulnerable, 0.5f);
		     EXPECT_EQ(b.enemy.appliedExposed, 1);
		     EXPECT_EQ(b.Battle().appliedExposed, 2);
		     EXPECT_TRUE(b.Checked(AchievementType::exposed));
		     EXPECT_TRUE(Shows(b.enemy, "Exposed", 2));
		     EXPECT_EQ(b.Posted("Vulnerable_Play", b.enemy.GetGameObject()), 1);
		     // Exposed on the enemy changes the damage it takes and not the damage it deals, so
		     // its refreshed intent still reads the plain 8 of the claw.
		     EXPECT_EQ(b.IntentNumber(), "8");
	     },
	     {Yellow(ONI) +
	      " is <color=orange>Vulnerable</color> for 2 more turns an will receive 50% increased damage"}},
	    {"vulnerable on an enemy weak to Exposed",
	     R"({"attributeType": "vulnerable", "value": 0.5, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b)
	     { b.enemy.character->vulnerabilities.emplace_back("Attributes/Vulnerabilities/Exposed"); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The vulnerability tag raises the 0.5 of the template to 1.0, while the number of
		     // turns shown is unaffected.
		     EXPECT_FLOAT_EQ(b.enemy.vulnerable, 1.0f);
		     EXPECT_TRUE(Shows(b.enemy, "Exposed", 1));
	     },
	     {""}},
	    {"vulnerable applied on the player counts this turn and refreshes every enemy's intent",
	     R"({"attributeType": "vulnerable", "value": 0.5, "life": 2, "ticksPlayedTurn": true})",
	     Who::player,
	     [](TickBattle &b) { b.AnnounceClaw(); },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // This status ticks when it is stacked, so the current turn is counted on top of its
		     // life: 2 turns are shown as 3, and the battle's counter also goes up by 3.
		     EXPECT_FLOAT_EQ(b.Player().vulnerable, 0.5f);
		     EXPECT_TRUE(Shows(b.Player(), "Exposed", 3));
		     EXPECT_EQ(b.Battle().appliedExposed, 3);
		     // Exposed on the player changes what enemies will deal, so the announced 8 becomes 8
		     // x 1.5 = 12.
		     EXPECT_EQ(b.IntentNumber(), "12");
		     // The tick at stacking does not age the entry. Both turns are still to come, although
		     // the display says 3.
		     EXPECT_EQ(Entry(b, Who::player, Kind::vulnerable).life, 2);
	     },
	     {""}},
	    {"weakness on an enemy lowers its announced attack",
	     R"({"attributeType": "weakness", "value": 0.25, "life": 2, "consoleTrack": true})",
	     Who::enemy,
	     [](TickBattle &b) { b.AnnounceClaw(); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The 0.25 lowers the holder's own attack, so the announced 8 becomes 8 x 0.75 = 6.
		     // The status ticked at the turn start, so Impaired shows its life of 2 without an
		     // extra turn.
		     EXPECT_FLOAT_EQ(b.enemy.weakness, 0.25f);
		     EXPECT_TRUE(Shows(b.enemy, "Impaired", 2));
		     EXPECT_EQ(b.Posted("Weak_Play", b.enemy.GetGameObject()), 1);
		     EXPECT_EQ(b.IntentNumber(), "6");
	     },
	     {Yellow(ONI) +
	      " has <color=orange>Weakness</color> for 2 more turns an will deal 25% less damage."}},
	    {"weakness applied counts this turn",
	     R"({"attributeType": "weakness", "value": 0.25, "life": 1, "ticksPlayedTurn": true})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(Shows(b.Player(), "Impaired", 2)); },
	     {""}},
	    {"frail",
	     R"({"attributeType": "frail", "value": 0.25, "life": 1, "consoleTrack": true})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Player().frail, 0.25f);
		     EXPECT_TRUE(Shows(b.Player(), "Brittle", 1));
	     },
	     {Yellow(PLAYER) +
	      " has <color=orange>Frail</color> for 1 more turns an will receive 25% less shields."}},
	    {"checkNegEffect weakness",
	     R"({"attributeType": "checkNegEffect", "value": 0, "life": 1, "description": "weakness"})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Player().removeWeaknessNextTurn); },
	     {""}},
	    {"checkNegEffect with another text",
	     R"({"attributeType": "checkNegEffect", "value": 0, "life": 1, "description": "frail"})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_FALSE(b.Player().removeWeaknessNextTurn); },
	     {""}},
	    {"bleeding becomes active",
	     R"({"attributeType": "bleeding", "value": 0, "life": 3})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.bleeding = 3; },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.enemy.activeBleeding); },
	     {""}},
	    {"missNextAttack",
	     R"({"attributeType": "missNextAttack", "value": 1, "life": 1})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // This kind and missTurnRate share the display "blind". Here it shows the number of
		     // attacks that will miss, while the case below shows 0 on it.
		     EXPECT_EQ(b.enemy.missAttack, 1);
		     EXPECT_TRUE(Shows(b.enemy, "blind", 1));
	     },
	     {""}},
	    {"missTurnRate of 100 always misses the turn",
	     R"({"attributeType": "missTurnRate", "value": 100, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.ScriptIndexes({100}); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The battle keeps the chance as a percentage. With a chance of 100 even the scripted
		     // index of 100 counts as a miss, so the upper end of the range is included.
		     EXPECT_FLOAT_EQ(b.Battle().missTurnRate, 100);
		     EXPECT_TRUE(b.enemy.cleanUpAfterMiss);
		     EXPECT_TRUE(Shows(b.enemy, "blind", 0));
	     },
	     {""}},
	    {"missTurnRate of -1 never misses",
	     R"({"attributeType": "missTurnRate", "value": -1, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Index 0 and an old chance of 50 make a miss as likely as the case can. The value -1
		     // must still clear the chance to 0 and leave the turn alone.
		     b.ScriptIndexes({0});
		     b.Battle().missTurnRate = 50;
	     },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Battle().missTurnRate, 0);
		     EXPECT_FALSE(b.enemy.cleanUpAfterMiss);
	     },
	     {""}},
	    {"missTurnRate after a critical hit takes the compared chance",
	     R"({"attributeType": "missTurnRate", "value": 100, "valueToCompare": 40, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.lastAttackCriticized = true; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // After a critical hit the chance is read from valueToCompare, so it is 40 and not
		     // the 100 in value.
		     EXPECT_FLOAT_EQ(b.Battle().missTurnRate, 40);
		     EXPECT_FALSE(b.enemy.cleanUpAfterMiss);
	     },
	     {""}},
	    {"deathMark",
	     R"({"attributeType": "deathMark", "value": 2, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.limitDeathMark = 1; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The limit adds up, 1 and 2 giving 3, and the display shows the total.
		     EXPECT_TRUE(b.enemy.deathMark);
		     EXPECT_EQ(b.enemy.limitDeathMark, 3);
		     EXPECT_TRUE(Shows(b.enemy, "Death Mark", 3));
	     },
	     {""}},
	    {"blockCardType Attack",
	     R"({"attributeType": "blockCardType", "value": 0, "life": 2, "attribute": "Attributes/CardTypes/Attack"})",
	     Who::player,
	     [](TickBattle &b)
	     { b.Player().blockedText = Engine::GameObject::Create("Blocked").AddComponent<Engine::Text>(); },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // Counting the matching tags, instead of only looking for one, also proves that the
		     // type was not added twice. The display for blocked attacks has a name of its own,
		     // Disarm, while a blocked Skill is shown under the name of its tag.
		     ControllerHook &p = b.Player();
		     EXPECT_EQ(std::count_if(p.cantPlayType.begin(), p.cantPlayType.end(),
		                             [](const Attribute *t) { return Attribute::IsNamed(t, "Attack"); }),
		               1);
		     EXPECT_TRUE(Attribute::IsNamed(p.lastBlockedCard, "Attack"));
		     EXPECT_TRUE(Shows(p, "Disarm", 2));
		     EXPECT_EQ(p.blockedText->text(), "Can't attack");
	     },
	     {""}},
	    {"blockCardType Skill, already blocked",
	     R"({"attributeType": "blockCardType", "value": 0, "life": 1, "attribute": "Attributes/CardTypes/Skill"})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     // With Skill already in the list the tick must not add it again and must leave
		     // lastBlockedCard empty. The display and the text on the player are still brought up
		     // to date.
		     b.Player().cantPlayType.push_back(&b.Tag("Attributes/CardTypes/Skill"));
		     b.Player().blockedText = Engine::GameObject::Create("Blocked").AddComponent<Engine::Text>();
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Player().cantPlayType.size(), 1u);
		     EXPECT_EQ(b.Player().lastBlockedCard, nullptr);
		     EXPECT_TRUE(Shows(b.Player(), "Skill", 1));
		     EXPECT_EQ(b.Player().blockedText->text(), "Can't use skills");
	     },
	     {""}},
	    // --- Action points and demonic bullets ---------------------------------------------------
	    {"action_points for the player's next turn",
	     R"({"attributeType": "action_points", "value": 1, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The point goes into extraActionPoints and leaves the battle's current points alone,
		     // because it is meant for the player's next turn.
		     EXPECT_EQ(b.Player().extraActionPoints, 1);
		     EXPECT_TRUE(Shows(b.Player(), "positiveAp", 1));
	     },
	     {Yellow(PLAYER) + " received <color=orange>1 Energy Points this turn."}},
	    {"action_points held by an enemy take the player's",
	     R"({"attributeType": "action_points", "value": -1, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.DisplayEffects("negativeAp", "negative", -1, "", nullptr, ""); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // Action points belong to the player even when an enemy holds the status, so both the
		     // -1 and its display land on the player. The old display on the enemy was put there
		     // by the arrange step and has to go.
		     EXPECT_EQ(b.Player().extraActionPoints, -1);
		     EXPECT_TRUE(Shows(b.Player(), "negativeAp", -1));
		     EXPECT_FALSE(ShowsAny(b.enemy, "negativeAp"));
	     },
	     {Yellow(ONI) + " received <color=orange>-1 Energy Points this turn."}},
	    {"action_points with a compared value apply the card instead of the display",
	     R"({"attributeType": "action_points", "value": 1, "valueToCompare": 1, "life": 1, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 30; },
	     35,
	     0,
	     [](TickBattle &b)
	     {
		     // A valueToCompare other than 0 makes the tick apply the card in place of the
		     // display. The holder heals from 30 to 35 with Mend, and the player still gets the
		     // point.
		     EXPECT_EQ(b.Player().extraActionPoints, 1);
		     EXPECT_FALSE(ShowsAny(b.Player(), "positiveAp"));
	     },
	     {Healed(ONI), Yellow(ONI) + " received <color=orange>1 Energy Points this turn."}},
	    {"apForBattle",
	     R"({"attributeType": "apForBattle", "value": 2, "life": 1})",
	     Who::player,
	     [](TickBattle &b) { b.Battle().actionPoints = 3; },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The gain is not capped: 3 points and 2 more give 5 over a maximum of 3, and the
		     // text says so. This differs from setMaxAp below, which raises the maximum to 4 and
		     // refills the points to it.
		     EXPECT_EQ(b.Battle().actionPoints, 5);
		     EXPECT_EQ(b.Battle().apText, "5/3");
	     },
	     {""}},
	    {"modifyAP",
	     R"({"attributeType": "modifyAP", "value": -1, "life": 1})",
	     Who::player,
	     [](TickBattle &b) { b.Battle().actionPoints = 3; },
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Battle().apText, "2/3"); },
	     {""}},
	    {"setMaxAp refills to the new maximum",
	     R"({"attributeType": "setMaxAp", "value": 1, "life": 1})",
	     Who::player,
	     [](TickBattle &b) { b.Battle().actionPoints = 1; },
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Battle().apText, "4/4"); },
	     {""}},
	    {"limitPlayableCards",
	     R"({"attributeType": "limitPlayableCards", "value": 3, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The number and the flag are both needed to check this: the number alone would not
		     // show that the limit has been switched on.
		     EXPECT_EQ(b.Player().limitPlayableCards, 3);
		     EXPECT_TRUE(b.Player().limitedcards);
	     },
	     {""}},
	    {"dmgByDemonBullets",
	     R"({"attributeType": "dmgByDemonBullets", "value": 4, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_TRUE(b.Player().demonicForRandomDmg);
		     EXPECT_EQ(b.Player().dmgRandomDmg, 4);
	     },
	     {""}},
	    {"dmgByDemonBulletsInTurn",
	     R"({"attributeType": "dmgByDemonBulletsInTurn", "value": 4, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // Uses a flag and an amount separate from those of dmgByDemonBullets, so a player can
		     // hold both kinds without one overwriting the other.
		     EXPECT_TRUE(b.Player().oneDemonicForRandomDmg);
		     EXPECT_EQ(b.Player().dmgOneRandomDmg, 4);
	     },
	     {""}},
	    {"addDemonicBullets lowers the empty-chamber crit rate with the bullets",
	     R"({"attributeType": "addDemonicBullets", "value": 2, "life": 2})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     // The bonus for empty chambers is worth 0.1 per bullet. Going from 1 to 3 bullets
		     // fills two more chambers, so the rate falls from 0.6 to 0.6 - 2 x 0.1 = 0.4, which
		     // is still above the initial rate of 0.05.
		     b.Battle().demonicBullets = 1;
		     b.Player().critForEmptyBullets = true;
		     b.Player().critForEmptyBulletsValue = 0.1f;
		     b.Player().criticalRate = 0.6f;
		     b.Player().initialcriticalRate = 0.05f;
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Battle().demonicBullets, 3);
		     // Compared with a tolerance because tenths have no exact floating-point form. The
		     // display checked next shows the 2 bullets gained and not the total of 3.
		     EXPECT_NEAR(b.Player().criticalRate, 0.4f, 1e-6);
		     EXPECT_TRUE(Shows(b.Player(), "Bullet Increased", 2));
	     },
	     {""}},
	    {"addDemonicBullets while bullet gain is off",
	     R"({"attributeType": "addDemonicBullets", "value": 2, "life": 2})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     b.Battle().demonicBullets = 1;
		     b.Battle().disableBulletGain = true;
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // With bullet gain switched off the count stays as it was, and no display may claim
		     // an increase.
		     EXPECT_EQ(b.Battle().demonicBullets, 1);
		     EXPECT_FALSE(ShowsAny(b.Player(), "Bullet Increased"));
	     },
	     {""}},
	    {"dontUseDemonicBullets",
	     R"({"attributeType": "dontUseDemonicBullets", "value": 0, "life": 1})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Battle().dontUseDemonicBullets); },
	     {""}},
	    {"addDelayedDemonicBullets fills the chamber on its last turn",
	     R"({"attributeType": "addDelayedDemonicBullets", "value": 0, "life": 1})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     // A life of 1 makes this the last turn, so the chamber is filled from 2 to 6. The
		     // next case is the same with a life of 2 and keeps its 2 bullets.
		     b.Battle().demonicBullets = 2;
		     b.Player().DisplayEffects("DelayedCargo", "positive", 1, "", nullptr, "");
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Battle().demonicBullets, 6);
		     EXPECT_FALSE(ShowsAny(b.Player(), "DelayedCargo"));
	     },
	     {""}},
	    {"addDelayedDemonicBullets waits before its last turn",
	     R"({"attributeType": "addDelayedDemonicBullets", "value": 0, "life": 2})",
	     Who::player,
	     [](TickBattle &b) { b.Battle().demonicBullets = 2; },
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Battle().demonicBullets, 2); },
	     {""}},
	    {"waifuLastStand: sure criticals, a full chamber, and death at the turn's end",
	     R"({"attributeType": "waifuLastStand", "value": 0, "life": 1})",
	     Who::player,
	     [](TickBattle &b) { b.Player().criticalMultiplier = 3; },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The multiplier is set to 2 even though it was 3 before, so the tick can lower it. A
		     // rate of 1 makes each hit critical.
		     EXPECT_EQ(b.Player().criticalMultiplier, 2);
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 1);
		     EXPECT_EQ(b.Battle().demonicBullets, 6);
		     // The tick only marks the player for death. The health of 80 that this case expects
		     // shows that nothing is taken yet.
		     EXPECT_TRUE(b.Battle().playerMustDie);
	     },
	     {""}},
	    // --- Card types, states and behaviour states ---------------------------------------------
	    {"addPlayerState",
	     R"({"attributeType": "addPlayerState", "value": 0, "life": 1, "attribute": "Attributes/States/Enraged",
	        "consoleTrack": true})",
	     Who::player,
	     Nothing,
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Holds(b.Player().playerStates, "Enraged")); },
	     {"\nEnraged (Attribute) condition effect has been added."}},
	    {"removePlayerState",
	     R"({"attributeType": "removePlayerState", "value": 0, "life": 1, "attribute": "Attributes/States/Enraged",
	        "consoleTrack": true})",
	     Who::player,
	     [](TickBattle &b) { b.Player().playerStates.push_back(&b.Tag("Attributes/States/Enraged")); },
	     80,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Player().playerStates.empty()); },
	     {"\nEnraged (Attribute) condition effect has been removed."}},
	    {"discard moves the draw pile's cards of a type to the discard pile",
	     R"({"attributeType": "discard", "value": 0, "life": 1, "attribute": "Attributes/CardTypes/Skill"})",
	     Who::player,
	     [](TickBattle &b)
	     {
		     // Two cards match and one does not, which lets the case see both sides: the pile
		     // keeps 1 card, the discard pile gets 2, and the console line names the number moved.
		     // That line has the type in lower case and no newline in front.
		     b.DeckCard("Skill");
		     b.DeckCard("Attack");
		     b.DeckCard("Skill");
	     },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.Battle().deckCards.size(), 1u);
		     EXPECT_EQ(b.Battle().discardCards.size(), 2u);
	     },
	     {"2 skill cards discarded from your deck."}},
	    {"checkForCure blocks the cure while nobody is hurt",
	     R"({"attributeType": "checkForCure", "value": 0, "life": 1, "attribute": "Attributes/CardTypes/Cure"})",
	     Who::enemy,
	     [](TickBattle &b) { b.Add("Sapling"); },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Holds(b.enemy.cantPlayType, "Cure")); },
	     {""}},
	    {"checkForCure frees the cure for a hurt add",
	     R"({"attributeType": "checkForCure", "value": 0, "life": 1, "attribute": "Attributes/CardTypes/Cure"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Oni is at full health, so only the add at 5 of its 10 health can free the cure. The
		     // type is blocked beforehand to make its release visible.
		     b.Add("Sapling").health = 5;
		     b.enemy.cantPlayType.push_back(&b.Tag("Attributes/CardTypes/Cure"));
	     },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.enemy.cantPlayType.empty()); },
	     {""}},
	    {"changeState",
	     R"({"attributeType": "changeState", "value": 1, "life": 1, "description": "load new attack"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The value is the index of the behaviour state, counted from 0, so 1 is the second
		     // of Oni's two. loadNewAttack goes with it, so that the attack is chosen again.
		     EXPECT_EQ(b.enemy.character->stateIndex, 1);
		     EXPECT_TRUE(b.enemy.loadNewAttack);
	     },
	     {""}},
	    {"statusChange on the compared turn",
	     R"({"attributeType": "statusChange", "value": 1, "valueToCompare": 2, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.myTurnNumber = 2; },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.character->stateIndex, 1); },
	     {""}},
	    {"statusChange on another turn",
	     R"({"attributeType": "statusChange", "value": 1, "valueToCompare": 2, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.myTurnNumber = 1; },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.character->stateIndex, 0); },
	     {""}},
	    {"resetMyTurnNumber",
	     R"({"attributeType": "resetMyTurnNumber", "value": 0, "valueToCompare": 3, "life": 1})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.myTurnNumber = 3; },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.myTurnNumber, 0); },
	     {""}},
	    {"changeStateForHealth at 35 of 100 switches and queues itself",
	     R"({"attributeType": "changeStateForHealth", "value": 1, "life": 3})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // A maximum of 100 makes the health readable as a percentage. At 35 the change
		     // happens and in the next case, at 36, it does not, so the limit itself is included.
		     b.enemy.maxHealth = 100;
		     b.enemy.health = 35;
	     },
	     35,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_EQ(b.enemy.character->stateIndex, 1);
		     // The entry is queued for removal and not taken out during its own tick. The size is
		     // asserted first because the next line reads the front of the queue.
		     ASSERT_EQ(b.enemy.toRemoveEffects.size(), 1u);
		     EXPECT_EQ(b.enemy.toRemoveEffects.front()->attributeType, Kind::changeStateForHealth);
	     },
	     {""}},
	    {"changeStateForHealth at 36 of 100 waits",
	     R"({"attributeType": "changeStateForHealth", "value": 1, "life": 3})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     b.enemy.maxHealth = 100;
		     b.enemy.health = 36;
	     },
	     36,
	     0,
	     [](TickBattle &b)
	     {
		     // One point above the limit nothing is switched and nothing is queued, so the status
		     // stays to be tried again at the next tick.
		     EXPECT_EQ(b.enemy.character->stateIndex, 0);
		     EXPECT_TRUE(b.enemy.toRemoveEffects.empty());
	     },
	     {""}},
	    {"decideInvocation starts its count-down",
	     R"({"attributeType": "decideInvocation", "value": 2, "life": 5})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The first tick only starts the count, at 1. DecideInvocationCountsDown follows it
		     // through to the change of state.
		     EXPECT_TRUE(b.enemy.summonCounterStarted);
		     EXPECT_EQ(b.enemy.summonCounter, 1);
	     },
	     {""}},
	    {"summon blocks the summon type while there is room",
	     R"({"attributeType": "summon", "value": 3, "life": 5, "attribute": "Attributes/CardTypes/Summon"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Two adds under a limit of 3 leave room for one more, so the tick wants a summon.
		     // SummonAlternates adds the third and shows that it then stops.
		     b.Add("Sapling");
		     b.Add("Sprout");
	     },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     EXPECT_TRUE(b.enemy.applySummonCard);
		     EXPECT_TRUE(b.Holds(b.enemy.cantPlayType, "Summon"));
	     },
	     {""}},
	    {"CardForDeadAdds loads its card once enough adds died",
	     R"({"attributeType": "CardForDeadAdds", "value": 2, "life": 5, "card": "Cards/Test/Howl",
	        "attribute": "Attributes/CardTypes/Summon"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Two dead adds meet the value of 2. The blocked type and the display are put in
		     // place here because the tick has to remove both.
		     b.enemy.addsDead = 2;
		     b.enemy.cantPlayType.push_back(&b.Tag("Attributes/CardTypes/Summon"));
		     b.enemy.DisplayEffects("snake2", "negative", 1, "", nullptr, "");
	     },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     ASSERT_NE(b.enemy.loadedCard, nullptr);
		     EXPECT_EQ(b.enemy.loadedCard->cardName, "Howl");
		     EXPECT_TRUE(b.enemy.cantPlayType.empty());
		     // The count returns to 0, so the card is not loaded again until enough further adds
		     // have died.
		     EXPECT_EQ(b.enemy.addsDead, 0);
		     EXPECT_FALSE(ShowsAny(b.enemy, "snake2"));
	     },
	     {""}},
	    {"enableCard teaches the first state a card after its turn",
	     R"({"attributeType": "enableCard", "value": 0, "life": 5, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b) { b.Battle().turnNumber = 1; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // Oni's first state starts with Claw and Howl. The new card is added behind them as
		     // the third, so the positions of the existing cards do not change.
		     const auto &cards = b.enemy.character->characterState.front().abilityCards;
		     ASSERT_EQ(cards.size(), 3u);
		     EXPECT_EQ(cards.back()->cardName, "Mend");
	     },
	     {""}},
	    {"maxRespawnTurn loads the state's card on the counted turn",
	     R"({"attributeType": "maxRespawnTurn", "value": 1, "valueToCompare": 1, "life": 5,
	        "attribute": "Attributes/CardTypes/Summon"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // Howl is the card at index 1 of the current state. Loading it sets the turn counter
		     // back to 0 and blocks the summon type.
		     ASSERT_NE(b.enemy.loadedCard, nullptr);
		     EXPECT_EQ(b.enemy.loadedCard->cardName, "Howl");
		     EXPECT_EQ(b.enemy.respawnTurnCounter, 0);
		     EXPECT_TRUE(b.Holds(b.enemy.cantPlayType, "Summon"));
	     },
	     {""}},
	    // --- Triggered cards ---------------------------------------------------------------------
	    {"applyCardInTurn by its own ticks: the first tick only starts the count",
	     R"({"attributeType": "applyCardInTurn", "value": 3, "valueToCompare": -1, "life": 5, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 30; },
	     30,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.turnOffset, 1); },
	     {""}},
	    {"applyCardInTurn on every second fight turn",
	     R"({"attributeType": "applyCardInTurn", "value": 2, "life": 5, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Fight turn 4 is a multiple of the 2 in value, so Mend is applied and heals from 30
		     // to 35. The count here follows the battle's turns, unlike the case above, where a
		     // valueToCompare of -1 makes the holder count its own ticks.
		     b.enemy.health = 30;
		     b.Battle().fightTurn = 4;
	     },
	     35,
	     0,
	     Nothing,
	     {Healed(ONI), ""}},
	    {"evenTurn on an even turn",
	     R"({"attributeType": "evenTurn", "value": 0, "life": 5, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // Turn 2 is even, so the card is applied. The healing line comes before the tick's
		     // own empty line.
		     b.enemy.health = 30;
		     b.Battle().fightTurn = 2;
	     },
	     35,
	     0,
	     Nothing,
	     {Healed(ONI), ""}},
	    {"oddTurn on an even turn",
	     R"({"attributeType": "oddTurn", "value": 0, "life": 5, "card": "Cards/Test/Mend"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // The same turn as in the case above, so that only the kind differs: oddTurn leaves
		     // the health at 30 and writes just the empty line.
		     b.enemy.health = 30;
		     b.Battle().fightTurn = 2;
	     },
	     30,
	     0,
	     Nothing,
	     {""}},
	    {"applyCardWithCondition below the health share, once",
	     R"({"attributeType": "applyCardWithCondition", "value": 50, "life": 5, "card": "Cards/Test/Bark",
	        "attribute": "Attributes/Conditions/Health"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 20; },
	     20,
	     5,
	     [](TickBattle &b)
	     {
		     // 20 of 40 health is exactly the 50% asked for, and that is enough. Without "repeat"
		     // the status is used up: its entry is gone from the store and the remembered share is
		     // back at 0.
		     EXPECT_FALSE(b.enemy.statusEffects.Contains(Kind::applyCardWithCondition));
		     EXPECT_EQ(b.enemy.healthVariation, 0);
	     },
	     {ANY, ""}},
	    {"applyCardWithCondition repeat steps to the next share only when past it",
	     R"({"attributeType": "applyCardWithCondition", "value": 50, "valueToCompare": -25, "life": 5,
	        "description": "repeat", "card": "Cards/Test/Bark", "attribute": "Attributes/Conditions/Health"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 20; },
	     20,
	     5,
	     [](TickBattle &b)
	     {
		     // With "repeat" the entry stays. Health is exactly at 50% and not below it, so the
		     // remembered share also stays at 50 instead of moving by the -25 in valueToCompare.
		     EXPECT_TRUE(b.enemy.statusEffects.Contains(Kind::applyCardWithCondition));
		     EXPECT_EQ(b.enemy.healthVariation, 50);
	     },
	     {ANY, ""}},
	    {"applyCardWithCondition above the health share",
	     R"({"attributeType": "applyCardWithCondition", "value": 50, "life": 5, "card": "Cards/Test/Bark",
	        "attribute": "Attributes/Conditions/Health"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 21; },
	     21,
	     0,
	     [](TickBattle &b)
	     {
		     // 21 of 40 is 52.5%, just above the share, so the card is held back. The tick has
		     // already noted the 50 it is waiting for.
		     EXPECT_TRUE(b.enemy.statusEffects.Contains(Kind::applyCardWithCondition));
		     EXPECT_EQ(b.enemy.healthVariation, 50);
	     },
	     {""}},
	    {"applyCardWithCondition on its turn",
	     R"({"attributeType": "applyCardWithCondition", "value": 1, "life": 5, "card": "Cards/Test/Bark",
	        "attribute": "Attributes/Conditions/Turns"})",
	     Who::enemy,
	     Nothing,
	     40,
	     5,
	     Nothing,
	     {ANY, ""}},
	    {"applyEveryXCards arms the card and shows its display with 0",
	     R"({"attributeType": "applyEveryXCards", "value": 3, "valueToCompare": 1, "life": 5, "card": "Cards/Test/Claw",
	        "visualEffect": "DisplayEffects/Web"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The tick only arms the holder: it stores how many cards to count, which card to
		     // apply and which display to use. Health stays at 40 because the claw is not applied
		     // yet, and the display starts from 0 cards.
		     EXPECT_EQ(b.enemy.attackForUsedCards, 3);
		     ASSERT_NE(b.enemy.cardForUsedCards, nullptr);
		     EXPECT_EQ(b.enemy.cardForUsedCards->cardName, "Claw");
		     EXPECT_EQ(b.enemy.applyCardFromEnemy, 1);
		     EXPECT_EQ(b.enemy.effectForUsedCards, &b.Display("Web"));
		     EXPECT_TRUE(Shows(b.enemy, "Web", 0));
	     },
	     {""}},
	    // --- Scripted boss behaviour -------------------------------------------------------------
	    {"summonFinalBoss calls the act's defeated boss back on its turn",
	     R"({"attributeType": "summonFinalBoss", "value": 1, "valueToCompare": 0, "life": 5})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // The boss is looked up by act, and act 0 is the one that valueToCompare names. The
		     // template and the position are needed too, because the tick builds a new controller
		     // for the boss and places it at a slot.
		     b.Run().defeatedBosses[0] = &b.DefineEnemy(
		         R"({"enemyName": "Blood Shogun", "modelTemplate": "Models/Blood Shogun", "health": 90})");
		     b.Battle().hookTemplate = b.EnemyTemplate();
		     b.Battle().enemyPositions.emplace_back(Engine::GameObject::Create("Slot 0").GetTransform());
	     },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     BattleManager &bm = b.Battle();
		     // Oni and the returned boss make two. The boss must be the first of them, which is
		     // why the next line takes the front.
		     ASSERT_EQ(bm.enemyControllers.size(), 2u);
		     ControllerHook &boss = *bm.enemyControllers.front();
		     EXPECT_EQ(boss.character->enemyName, "Blood Shogun");
		     EXPECT_TRUE(boss.bossRevived);
		     EXPECT_EQ(boss.GetTransform().Parent(), bm.enemyPositions.front().Get());
		     EXPECT_EQ(boss.modelSortingLayer, bm.playerLayer - 3);
		     EXPECT_TRUE(bm.actChiefInvoked);
		     // The run holds a plain pointer to the boss, so it is cleared while the battle that
		     // defined the boss still exists.
		     b.Run().defeatedBosses[0] = nullptr;
	     },
	     {""}},
	    {"summonFinalBoss leaves a boss that is in the fight",
	     R"({"attributeType": "summonFinalBoss", "value": 1, "valueToCompare": 0, "life": 5})",
	     Who::enemy,
	     [](TickBattle &b) { b.Run().defeatedBosses[0] = b.enemy.character.get(); },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The defeated boss is Oni's own character here, so it is already in the fight and
		     // must not be called a second time.
		     EXPECT_FALSE(b.Battle().actChiefInvoked);
		     b.Run().defeatedBosses[0] = nullptr;
	     },
	     {""}},
	    {"finalBossTransformation below its share: a new form at full health",
	     R"({"attributeType": "finalBossTransformation", "value": 50, "life": 5, "card": "Cards/Test/Bark"})",
	     Who::enemy,
	     [](TickBattle &b)
	     {
		     // 19 of 40 is 47.5%, which is below the 50% in value. The immunity count starts at 3
		     // to show that the change of form resets it.
		     b.enemy.health = 19;
		     b.enemy.immuneToCrowdControlTurn = 3;
	     },
	     40,
	     5,
	     [](TickBattle &b)
	     {
		     // The change does several things in one tick: it switches to the second behaviour
		     // state, makes the attacks melee, moves the fight to phase 2 and drops its own entry
		     // so that it cannot happen again. Health is back at the full 40, and the 5 shield
		     // comes from Bark. At exactly 20 of 40 the next case waits, so here the limit is not
		     // included, unlike with applyCardWithCondition.
		     EXPECT_EQ(b.enemy.character->stateIndex, 1);
		     EXPECT_EQ(b.enemy.character->attackType, AttackType::melee);
		     EXPECT_EQ(b.Battle().finalBossPhase, 2);
		     EXPECT_EQ(b.enemy.immuneToCrowdControlTurn, 0);
		     EXPECT_FALSE(b.enemy.statusEffects.Contains(Kind::finalBossTransformation));
	     },
	     {ANY, ""}},
	    {"finalBossTransformation at its share waits",
	     R"({"attributeType": "finalBossTransformation", "value": 50, "life": 5, "card": "Cards/Test/Bark"})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.health = 20; },
	     20,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.Battle().finalBossPhase, 1); },
	     {""}},
	    {"immuneToCrowdControl counts its turns",
	     R"({"attributeType": "immuneToCrowdControl", "value": 1, "life": 5})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // Immunity begins on the tick that finds the counter already at the value. This tick
		     // finds 0, so it only counts up to 1. The next case starts from 1 and becomes immune.
		     EXPECT_FALSE(b.enemy.immuneToCrowdControl);
		     EXPECT_EQ(b.enemy.immuneToCrowdControlTurn, 1);
	     },
	     {""}},
	    {"immuneToCrowdControl on its turn",
	     R"({"attributeType": "immuneToCrowdControl", "value": 1, "life": 5})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.immuneToCrowdControlTurn = 1; },
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.enemy.immuneToCrowdControl); },
	     {""}},
	    {"showBossEffects shows its display with its text",
	     R"({"attributeType": "showBossEffects", "value": 0, "life": 5, "description": "Thorns",
	        "visualEffect": "DisplayEffects/Shieldbreak Brambleskin"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The description replaces the number on the display. A pointer to this display is
		     // also kept on the holder, so it can be found again later.
		     EXPECT_TRUE(ShowsText(b.enemy, "Shieldbreak Brambleskin", "Thorns"));
		     EXPECT_EQ(b.enemy.brambleskin, &b.Display("Shieldbreak Brambleskin"));
	     },
	     {""}},
	    {"showBossEffects without a display shows the stun by name",
	     R"({"attributeType": "showBossEffects", "value": 0, "valueToCompare": 2, "life": 2})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // Without a display in the template, the entry is found by its effectID and not by
		     // the originalID that Shows compares, so the panel is read directly here. It must
		     // hold this one entry and no other.
		     const auto &panel = b.enemy.negAndPosEffects;
		     ASSERT_EQ(panel.size(), 1u);
		     EXPECT_EQ(panel.front()->effectID, "stun2");
		     EXPECT_EQ(panel.front()->buffText, "2");
	     },
	     {""}},
	    {"stunForHealth sets its health step once",
	     R"({"attributeType": "stunForHealth", "value": 4, "life": 5, "visualEffect": "DisplayEffects/Crystal Lancer"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // The value is a number of parts: 40 health in 4 parts gives a step of 10, which is
		     // also what the display shows.
		     EXPECT_TRUE(b.enemy.stunForHealth);
		     EXPECT_EQ(b.enemy.stunForHealthLimit, 10);
		     EXPECT_EQ(b.enemy.stunForHealthEffect, &b.Display("Crystal Lancer"));
		     EXPECT_TRUE(Shows(b.enemy, "Crystal Lancer", 10));
	     },
	     {""}},
	    {"stunForHealth of 0 parts",
	     R"({"attributeType": "stunForHealth", "value": 0, "life": 5})",
	     Who::enemy,
	     [](TickBattle &b) { b.enemy.stunForHealthLimit = 7; },
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // With 0 parts there is nothing to divide by, so the step must become 0. The 7 set
		     // before proves that it is written and not just left alone.
		     EXPECT_TRUE(b.enemy.stunForHealth);
		     EXPECT_EQ(b.enemy.stunForHealthLimit, 0);
	     },
	     {""}},
	    {"dmgForStrength counts its turns on its own display",
	     R"({"attributeType": "dmgForStrength", "value": 0, "life": 2, "visualEffect": "DisplayEffects/Blackroot Mystic"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b)
	     {
		     // At a turn start the count equals the remaining life, 2. When the status is applied
		     // during a turn, that turn is added, and the next case expects 3.
		     EXPECT_TRUE(b.enemy.takeStrength);
		     EXPECT_EQ(b.enemy.takeStrengthCount, 2);
		     EXPECT_EQ(b.enemy.dmgForMightEffect, &b.Display("Blackroot Mystic"));
		     EXPECT_TRUE(Shows(b.enemy, "Blackroot Mystic", 2));
	     },
	     {""}},
	    {"dmgForStrength applied counts this turn",
	     R"({"attributeType": "dmgForStrength", "value": 0, "life": 2, "ticksPlayedTurn": true})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_EQ(b.enemy.takeStrengthCount, 3); },
	     {""}},
	    {"lastWill",
	     R"({"attributeType": "lastWill", "value": 0, "life": 3})",
	     Who::player,
	     [](TickBattle &b)
	     { b.Player().DisplayEffects("Last Will Waiting", "positive", 1, "", nullptr, ""); },
	     80,
	     0,
	     [](TickBattle &b)
	     {
		     // The waiting display gives way to the active one in the same tick, so the two are
		     // not on the panel together.
		     EXPECT_TRUE(b.Player().lastWill);
		     EXPECT_TRUE(Shows(b.Player(), "Last Will", 1));
		     EXPECT_FALSE(ShowsAny(b.Player(), "Last Will Waiting"));
	     },
	     {""}},
	    {"stunForBrokenShield only writes a diagnostic",
	     R"({"attributeType": "stunForBrokenShield", "value": 0, "life": 3})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(b.Log().Contains("theRedShield: False&&  defense <= 0  : True")); },
	     {""}},
	    // --- A kind without a tick handler ---------------------------------------------------------
	    {"a kind without a handler shows only its display, with 1",
	     R"({"attributeType": "setDamage", "value": 7, "life": 2, "visualEffect": "DisplayEffects/Web"})",
	     Who::enemy,
	     Nothing,
	     40,
	     0,
	     [](TickBattle &b) { EXPECT_TRUE(Shows(b.enemy, "Web", 1)); },
	     {""}},
	};
	return cases;
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameter and requires
// the names to be unique. For example "missTurnRate of -1 never misses" becomes
// missTurnRate_of__1_never_misses.
std::string CaseName(const ::testing::TestParamInfo<TickCase> &info)
{
	std::string name;
	// The name is turned into a string because a range-for cannot run over a char pointer. The
	// cast below is needed because isalnum is undefined for negative values, which a plain char
	// can have.
	for (const char ch : std::string(info.param.name))
		name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
	return name;
}

// Carries only the parameter. The battle is a local of the test, so that it is built after the
// case is known and ends with it.
class StatusTickCase : public ::testing::TestWithParam<TickCase>
{
};

} // namespace

// Each case passes through the same five steps: arrange, stack, tick, compare, read the console. A
// case that needs several ticks does not fit here and has a test of its own below.
TEST_P(StatusTickCase, ActsAsItsRuleSays)
{
	const TickCase &c = GetParam();
	TickBattle battle;
	c.arrange(battle);
	ControllerHook &holder = battle.Target(c.who);
	// Taken after the arrange step and before stacking, so lines from the preparation are left out
	// while lines from a tick at stacking are included.
	const std::size_t before = battle.Battle().consoleLineCount;

	// The status ticks exactly once in either branch. With ticksPlayedTurn it has ticked by the
	// end of this call, and starting a turn as well would make it tick a second time.
	battle.Stack(holder, c.status);
	if (!nlohmann::json::parse(c.status).value("ticksPlayedTurn", false))
		holder.InitTurn(battle.Battle());

	EXPECT_EQ(holder.health, c.health);
	EXPECT_EQ(holder.defense, c.shield);
	c.check(battle);
	const std::vector<std::string> lines = battle.ConsoleLines();
	// The counter's growth tells how many lines are new, and these are the last ones in the list.
	// With a count of 3 before and 5 now, the last two lines are taken.
	const std::vector<std::string> written(
	    lines.end() - static_cast<long>(battle.Battle().consoleLineCount - before), lines.end());
	// Fatal, because the loop below uses one index for both lists and would read past the shorter
	// one.
	ASSERT_EQ(written.size(), c.console.size());
	for (std::size_t i = 0; i < written.size(); ++i)
	{
		if (c.console[i] != ANY)
		{
			EXPECT_EQ(written[i], c.console[i]) << "line " << i;
		}
	}
}

// The names come out as StatusTickKinds/StatusTickCase.ActsAsItsRuleSays/ followed by the case's
// name, which is what a test filter has to match.
INSTANTIATE_TEST_SUITE_P(StatusTickKinds, StatusTickCase, ::testing::ValuesIn(Cases()), CaseName);

// The sixty-five kinds that act at their tick have a handler; every other kind only shows its
// display, refreshes the texts and writes its one (empty) console line at each tick.
TEST(StatusTickKinds, EveryOtherKindOnlyWritesItsLine)
{
	// Kept by hand and apart from the handler table, so that a handler added or lost without a
	// matching change here makes the test fail.
	const std::set<Kind> acting = {Kind::dmg_health,
	                               Kind::perc_health,
	                               Kind::poison,
	                               Kind::heal,
	                               Kind::leech,
	                               Kind::fatedDeath,
	                               Kind::defense,
	                               Kind::defense_multiplier,
	                               Kind::dmg_multiplier,
	                               Kind::dmg_mult_fromHealth,
	                               Kind::strength,
	                               Kind::temp_strength,
	                               Kind::dexterity,
	                               Kind::temp_dexterity,
	                               Kind::lifesteal_caster,
	                               Kind::extraLifesteal,
	                               Kind::negate_attacks,
	                               Kind::counterblock,
	                               Kind::unmitigatedDmgBuff,
	                               Kind::vulnerable,
	                               Kind::weakness,
	                               Kind::frail,
	                               Kind::checkNegEffect,
	                               Kind::bleeding,
	                               Kind::missNextAttack,
	                               Kind::missTurnRate,
	                               Kind::deathMark,
	                               Kind::blockCardType,
	                               Kind::action_points,
	                               Kind::apForBattle,
	                               Kind::modifyAP,
	                               Kind::setMaxAp,
	                               Kind::limitPlayableCards,
	                               Kind::dmgByDemonBullets,
	                               Kind::dmgByDemonBulletsInTurn,
	                               Kind::addDemonicBullets,
	                               Kind::dontUseDemonicBullets,
	                               Kind::addDelayedDemonicBullets,
	                               Kind::waifuLastStand,
	                               Kind::addPlayerState,
	                               Kind::removePlayerState,
	                               Kind::discard,
	                               Kind::checkForCure,
	                               Kind::changeState,
	                               Kind::statusChange,
	                               Kind::resetMyTurnNumber,
	                               Kind::changeStateForHealth,
	                               Kind::decideInvocation,
	                               Kind::summon,
	                               Kind::CardForDeadAdds,
	                               Kind::enableCard,
	                               Kind::maxRespawnTurn,
	                               Kind::applyCardInTurn,
	                               Kind::evenTurn,
	                               Kind::oddTurn,
	                               Kind::applyCardWithCondition,
	                               Kind::applyEveryXCards,
	                               Kind::summonFinalBoss,
	                               Kind::finalBossTransformation,
	                               Kind::immuneToCrowdControl,
	                               Kind::showBossEffects,
	                               Kind::stunForHealth,
	                               Kind::dmgForStrength,
	                               Kind::lastWill,
	                               Kind::stunForBrokenShield};
	// A set silently drops repeated values, so the size proves that the 65 kinds listed are all
	// different.
	ASSERT_EQ(acting.size(), 65u);

	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	int inert = 0;
	// Counts through the numeric values of the enum, which relies on them running from 0 without
	// gaps.
	for (int n = 0; n < EnumCount<AttributeType>(); ++n)
	{
		const Kind kind = static_cast<Kind>(n);
		SCOPED_TRACE(std::string(EnumName(kind)));
		// Checks both directions: a listed kind must have a handler, and a kind that is not listed
		// must have none.
		EXPECT_EQ(StatusTickKinds::HasHandler(kind), acting.count(kind) == 1);
		if (acting.count(kind))
			continue;
		++inert;
		// Clears the kind of the previous round. The holder then has a single entry, and a single
		// new console line can be put down to it.
		enemy.ResetStatus();
		// The entry goes straight into the store, without a card, so its other fields keep their
		// defaults. A life of 2 keeps this tick from being the entry's last.
		enemy.statusEffects.Add(kind).life = 2;
		const std::size_t before = battle.Battle().consoleLineCount;
		enemy.InitTurn(battle.Battle());
		EXPECT_EQ(battle.Battle().consoleLineCount, before + 1);
		EXPECT_EQ(battle.Battle().consoleLines.back(), "");
		EXPECT_EQ(enemy.health, 40);
	}
	// Together with the 65 above this covers 200 kinds. A new kind changes one of the two numbers,
	// depending on whether it has a handler.
	EXPECT_EQ(inert, 135);
}

// The kinds that do nothing as an effect line act as statuses: each has a tick handler, except
// the tags that act as neither.
TEST(StatusTickKinds, TheKindsInertAsLinesActAtTheirTick)
{
	// These three act neither as an effect line nor at a tick, so the loop expects no handler for
	// them.
	const std::set<Kind> neither = {Kind::none, Kind::health, Kind::setDamage};
	for (const EffectKindTable::Row &row : EffectKindTable::Rows())
	{
		// Rows with another role do their work as effect lines. They may also have a handler, so
		// this test makes no statement about them.
		if (row.role != EffectKindTable::Role::inert)
			continue;
		SCOPED_TRACE(std::string(EnumName(row.kind)));
		EXPECT_EQ(StatusTickKinds::HasHandler(row.kind), neither.count(row.kind) == 0);
	}
}

// A handler that takes its own entry out of the store (a change of form, a one-off condition)
// still ends the tick on it: its display and its turn's display list.
TEST(StatusTickKinds, ATickThatDropsItsOwnEntryEndsOnIt)
{
	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	// The kind is chosen because its handler drops its own entry from the store in the middle of
	// the tick. The template has a display so that there is still work to do on the entry
	// afterwards.
	battle.Stack(enemy, R"({"attributeType": "finalBossTransformation", "value": 50, "life": 5,
		"card": "Cards/Test/Bark", "visualEffect": "DisplayEffects/Web"})");
	// Only a plain reference is taken here and no shared one, so the test does not keep the entry
	// alive. The tick has to do that itself until it has finished with the display.
	StatusEffect &entry = *enemy.statusEffects.Find(Kind::finalBossTransformation);
	// Asks for the display to be put on the holder's list of displays to remove, which is one of
	// the two last steps of the tick.
	entry.visualEffectForTurn = true;
	// 10 of 40 is 25%, well below the 50% in value, so the change of form happens at the first
	// tick.
	enemy.health = 10;
	enemy.ApplyStatusEffect(entry, battle.Battle(), false);
	// The first two checks show that the handler ran: its entry is gone and health is full again.
	// The last two show that the tick went on to its end with an entry that was no longer in the
	// store.
	EXPECT_FALSE(enemy.statusEffects.Contains(Kind::finalBossTransformation));
	EXPECT_EQ(enemy.health, 40);
	EXPECT_TRUE(Shows(enemy, "Web", 1));
	EXPECT_EQ(enemy.visualEffectToRemove, (std::vector<std::string>{"Web"}));
}

// Counted by its own ticks the card comes on the 4th, 8th ... tick; counted by fight turns never
// on turn 0, and on every turn with a count of 0.
TEST(StatusTickKinds, ApplyCardInTurnCounts)
{
	{
		TickBattle battle;
		ControllerHook &enemy = battle.enemy;
		// The valueToCompare of -1 selects counting by the holder's own ticks. isInfinite keeps
		// the entry from running out during the nine turns.
		battle.Stack(enemy, R"({"attributeType": "applyCardInTurn", "value": 3, "valueToCompare": -1,
			"isInfinite": true, "card": "Cards/Test/Bark"})");
		std::vector<int> shielded;
		for (int tick = 1; tick <= 9; ++tick)
		{
			// Shield from an earlier tick could otherwise still be there and be taken for a new
			// Bark.
			enemy.defense = 0;
			enemy.InitTurn(battle.Battle());
			if (enemy.defense > 0)
				shielded.push_back(tick);
		}
		// The first tick only starts the count and three more complete it, so a value of 3 gives a
		// card on every fourth tick. The ninth tick shows that the count starts over after the
		// eighth.
		EXPECT_EQ(shielded, (std::vector<int>{4, 8}));
	}
	{
		TickBattle battle;
		ControllerHook &enemy = battle.enemy;
		// With a value of 0 and the default valueToCompare the battle's turns are counted. A count
		// of 0 cannot be used as a divisor, so it needs its own rule: apply the card on every turn
		// after turn 0.
		battle.Stack(enemy, R"({"attributeType": "applyCardInTurn", "value": 0, "isInfinite": true,
			"card": "Cards/Test/Bark"})");
		std::vector<int> shielded;
		for (int turn = 0; turn <= 3; ++turn)
		{
			// The turn number is set by hand because only the enemy's turn start is run here and
			// not a whole round of the battle.
			battle.Battle().fightTurn = turn;
			enemy.defense = 0;
			enemy.InitTurn(battle.Battle());
			if (enemy.defense > 0)
				shielded.push_back(turn);
		}
		EXPECT_EQ(shielded, (std::vector<int>{1, 2, 3}));
	}
}

// With room for the adds the summon type is blocked on every other tick (the enemy turn then
// loads the summon card); with no room nothing happens.
TEST(StatusTickKinds, SummonAlternates)
{
	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	battle.Add("Sapling");
	battle.Add("Sprout");
	battle.Stack(enemy, R"({"attributeType": "summon", "value": 3, "isInfinite": true,
		"attribute": "Attributes/CardTypes/Summon"})");
	// Collects the flag after each tick, so that the whole pattern can be compared at once and a
	// shift by one tick would show.
	std::vector<bool> flags;
	for (int tick = 0; tick < 4; ++tick)
	{
		enemy.InitTurn(battle.Battle());
		flags.push_back(enemy.applySummonCard);
		// The summon line frees the type when the card is played.
		enemy.cantPlayType.clear();
	}
	// The first tick asks for a summon and the next one lets it rest, and so on. After four ticks
	// the flag is down, so a fifth with room would raise it again.
	EXPECT_EQ(flags, (std::vector<bool>{true, false, true, false}));

	// The third add fills the limit of 3. By the pattern above this tick would have set the flag,
	// so finding it false shows that the lack of room stopped it.
	battle.Add("Seedling");
	enemy.InitTurn(battle.Battle());
	EXPECT_FALSE(enemy.applySummonCard);
	EXPECT_TRUE(enemy.cantPlayType.empty());
}

// The invocation waits its count of turns, switches to the invoking state and starts again;
// three adds hold the count.
TEST(StatusTickKinds, DecideInvocationCountsDown)
{
	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	battle.Stack(enemy, R"({"attributeType": "decideInvocation", "value": 2, "isInfinite": true})");
	// Records the state index after each tick, since the index itself is put back before the next
	// one.
	std::vector<int> states;
	for (int tick = 0; tick < 4; ++tick)
	{
		enemy.InitTurn(battle.Battle());
		states.push_back(enemy.character->stateIndex);
		// Returns to the first state by hand, so that each tick starts alike and a switch in a
		// later tick can be told from one that happened earlier.
		enemy.character->stateIndex = 0;
	}
	// With a value of 2 the first tick starts the count, the second continues it and the third
	// switches to state 1. The fourth starts a new count, which is why the counter is at 1 again
	// below.
	EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 0}));
	EXPECT_TRUE(enemy.summonCounterStarted);
	EXPECT_EQ(enemy.summonCounter, 1);

	// With three adds present the next tick must not count. The counter was at 1 before it and is
	// still at 1 after it.
	for (const char *name : {"Sapling", "Sprout", "Seedling"})
		battle.Add(name);
	enemy.InitTurn(battle.Battle());
	EXPECT_EQ(enemy.summonCounter, 1);
}

// A fated death reports its holder once, at full health, when its ticks reach the value.
TEST(StatusTickKinds, FatedDeathReportsOnce)
{
	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	// The entry never runs out, so it goes on ticking after the report. That is what makes a
	// second report possible and worth checking.
	battle.Stack(enemy, R"({"attributeType": "fatedDeath", "value": 3, "isInfinite": true})");
	for (int tick = 1; tick <= 5; ++tick)
	{
		enemy.InitTurn(battle.Battle());
		// Ticks 1 and 2 report nothing, tick 3 reports the holder, and ticks 4 and 5 must not add
		// another report. The tick number is printed with a failure.
		EXPECT_EQ(battle.Battle().deathReports.size(), tick < 3 ? 0u : 1u) << tick;
	}
	EXPECT_EQ(enemy.health, 40);
}

// A stunned enemy's poison hurts and ages; its weakness waits.
TEST(StatusTickKinds, AStunnedEnemyStillTakesItsPoison)
{
	TickBattle battle;
	ControllerHook &enemy = battle.enemy;
	// The amount that hurts is this field, as in the table's poison case. The template below only
	// brings the entry that ticks.
	enemy.poison = 3;
	battle.Stack(enemy, R"({"attributeType": "poison", "value": 0, "life": 2})");
	battle.Stack(enemy, R"({"attributeType": "weakness", "value": 0.25, "life": 2})");
	// Takes the place of InitTurn for a holder that is stunned, and lets only some of the kinds
	// tick.
	enemy.StatusEffectsInParalysis();
	// Poison takes its 3, from 40 to 37, and its entry ages from 2 to 1. Weakness does neither:
	// its effect is still 0 and both of its turns are left, so the stun does not use them up.
	EXPECT_EQ(enemy.health, 37);
	EXPECT_FLOAT_EQ(enemy.weakness, 0);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::poison)->life, 1);
	EXPECT_EQ(enemy.statusEffects.Find(Kind::weakness)->life, 2);
}

// A stat entry queued at its last tick and restacked to tick at once takes itself out of the
// queue: the next turn start keeps it.
TEST(StatusTickKinds, ARestackedStatEntryLeavesTheQueue)
{
	TickBattle battle;
	ControllerHook &player = battle.Player();
	battle.Stack(player, R"({"attributeType": "dexterity", "value": 1, "life": 1})");
	// A life of 1 makes this the last tick. Dexterity rises to 1, and the entry is put on the
	// queue of effects to remove.
	player.InitTurn(battle.Battle());
	ASSERT_EQ(player.toRemoveEffects.size(), 1u);
	// Stacks the same kind while its entry is waiting in the queue. Because of ticksPlayedTurn it
	// ticks at once, raising dexterity from 1 to 2, and this tick has to take the entry off the
	// queue.
	battle.Stack(player, R"({"attributeType": "dexterity", "value": 1, "life": 1, "ticksPlayedTurn": true})");
	EXPECT_TRUE(player.toRemoveEffects.empty());
	EXPECT_EQ(player.dexterity, 2);
	// An entry left in the queue would be removed around this turn start. Since the queue is
	// empty, the entry stays in the store and ticks once more, which brings dexterity to 3.
	player.InitTurn(battle.Battle());
	EXPECT_TRUE(player.statusEffects.Contains(Kind::dexterity));
	EXPECT_EQ(player.dexterity, 3);
}
