/*
 * Runs relic effect lines against a small headless battle and checks what they change and what
 * taking the relic away restores. Cases() holds the list, where each entry pairs one JSON line
 * with an arranging step and the checks that follow. The parameterized test builds a new battle
 * per entry, arranges it, defines a relic around the line, then either applies and undoes it or
 * uses it. The closing table test parses the same lines again to learn which kind and role each
 * case covers, so a new handler in RelicEffectTable needs a case here before that test passes.
 */
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardHook.h"
#include "combat/ControllerHook.h"
#include "combat/RelicEffectTable.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "run/SessionManager.h"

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

namespace
{

// A battle with the player (80 health) and two enemies, "Oni" (40) and "Kappa" (30), and the
// relics and cards a case defines.
class RelicBattle : public HeadlessBattle
{
public:
	// Oni joins the battle before Kappa, because members are initialised in the order they are
	// declared, whatever order this list has.
	RelicBattle() : oni(AddEnemy(40, "Oni")), kappa(AddEnemy(30, "Kappa")) {}

	// A relic "Fixture N" with the given passive and active lines.
	RelicHolder &Relic(const std::string &passive, const std::string &active = "[]",
	                   const std::string &extra = "")
	{
		// The counter is raised first, so a battle's first relic is "Fixture 1". A fresh number
		// gives each relic its own resource path and keeps a second one from landing on the first
		// one's path.
		const std::string name = "Fixture " + std::to_string(++relicsMade);
		// The arguments are pasted in as raw JSON: passive and active must be whole arrays, and
		// extra must be bare fields without a leading comma. Relic("[]") yields {"name": "Fixture
		// 1", "relicEffects": [], "activeRelicEffects": []}.
		return Define<RelicHolder>("Relics/Test/" + name, R"({"name": ")" + name + R"(", "relicEffects": )" +
		                                                      passive + R"(, "activeRelicEffects": )" +
		                                                      active + (extra.empty() ? "" : ", " + extra) +
		                                                      "}");
	}
	// A card object in a pile, showing its own copy of a card definition.
	CardHook &PileCard(std::vector<Engine::Ref<CardHook>> &pile, const std::string &json)
	{
		// DefineCard registers the definition first; the object then takes its name and starting
		// cost from it.
		const CardBase &definition = DefineCard(json);
		CardHook &card = Engine::GameObject::Create(definition.cardName).AddComponent<CardHook>();
		// Several kinds write a new cost or swap the card through cardBase. Working on a clone
		// keeps those changes out of the shared definition and out of other cards made from it.
		card.cardBase = Engine::Resources::Clone(definition);
		// Taken from the untouched definition, so the card remembers the cost it had before a
		// relic altered it.
		card.oldCardCost = definition.cardCost;
		// Cards line up in the order of the calls, and the checks rely on that when they read
		// deckCards[0] or handCards[1].
		pile.emplace_back(card);
		return card;
	}
	// Passive lines go through ApplyRelic and are taken back by RemoveRelic, while
	// ApplyActiveRelic runs the active lines. All three act from the player's side, so effects on
	// enemies are reached through the battle that is passed in.
	void Apply(RelicHolder &relic) { Player().ApplyRelic(relic, Battle()); }
	void Undo(RelicHolder &relic) { Player().RemoveRelic(relic, Battle()); }
	void Use(RelicHolder &relic) { Player().ApplyActiveRelic(relic, Battle()); }
	bool Flashed(const std::string &name) const
	{
		// Battle() cannot be called on a const object, so constness is cast away here. The list is
		// only searched, not changed.
		const auto &flashes = const_cast<RelicBattle *>(this)->Battle().relicFlashes;
		return std::find(flashes.begin(), flashes.end(), name) != flashes.end();
	}
	// Indexing with operator[] may itself create an empty entry for an unknown name, as a standard
	// map does. A check that nothing was written should therefore look at relicInfo directly, as
	// the applyInFirstAttack case does.
	std::string Counter(const std::string &name) { return Battle().relicInfo[name]; }
	// Compares the whole recorded text, including the number and the source, for example
	// "DrawACardWithDelay 3 relic".
	bool DrawRequested(const std::string &call)
	{
		const auto &calls = Battle().drawRequests;
		return std::find(calls.begin(), calls.end(), call) != calls.end();
	}

	// Both are references to the hooks that AddEnemy returned, so a case can set or read an enemy
	// directly without searching the battle for it.
	ControllerHook &oni;
	ControllerHook &kappa;
	// Null until the test body has defined the relic, which happens after the arranging step. Only
	// the applied and undone checks may follow it.
	RelicHolder *relic = nullptr; // the case's relic

private:
	int relicsMade = 0;
};

// The card the cases' lines apply: 4 block for whoever it lands on.
constexpr const char *BLOCK_CARD = R"({"cardName": "Relic Block", "targetType": "self",
	"effects": [{"attributeType": "defense", "value": 4}]})";

// Besides choosing the path through the test body, the role is half of the key that the coverage
// check uses, so a kind with both a passive and an active handler needs a case for each.
enum class Role
{
	passive, // applied as a passive line, then undone
	active,  // used
};

// The line stays as JSON text instead of a parsed effect, so it passes through the same reading of
// relic definitions as content does, and the table test can pull the kind out of it.
struct RelicCase
{
	// Becomes the test's name after CaseName has cleaned it, so it must stay unique among the
	// cases. Words may follow the kind where one kind has several cases.
	const char *name;
	Role role;
	std::string line; // the relic's one line
	// Runs before the relic exists, to set up cards, turn numbers or old counts that the line
	// should react to.
	std::function<void(RelicBattle &)> arrange;
	std::function<void(RelicBattle &)> applied; // after ApplyRelic or ApplyActiveRelic
	// Active cases pass Nothing here and the test body does not call it for them. A passive case
	// that passes Nothing still has its relic removed; only the checks are left out.
	std::function<void(RelicBattle &)> undone;  // after RemoveRelic (passive cases)
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// messages instead of the raw bytes of the struct.
void PrintTo(const RelicCase &c, std::ostream *os)
{
	*os << c.name;
}

// Fills a step that has nothing to do. An empty std::function would not serve, since calling one
// throws std::bad_function_call.
void Nothing(RelicBattle &) {}

// Builds the JSON object for one effect. The fields are raw JSON members without braces or a
// leading comma.
std::string Line(const char *kind, const std::string &fields = "")
{
	// Line("gold", R"("value": 40)") gives {"effects": "gold", "value": 40}, and without fields
	// the object holds the kind alone.
	return std::string(R"({"effects": ")") + kind + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
}

// A case of a kind that only sets one boolean of the player and whose undo clears it (or not).
RelicCase Flag(const char *name, bool ControllerHook::*flag, bool undoClears)
{
	// The name serves as both the test name and the kind in the JSON, so it must be spelled
	// exactly like the kind. The lambdas capture by value because they live on in the static list
	// long after this call. With undoClears false, the flag is expected to be still true after
	// removal.
	return {name,
	        Role::passive,
	        Line(name),
	        Nothing,
	        [flag](RelicBattle &b) { EXPECT_TRUE(b.Player().*flag); },
	        [flag, undoClears](RelicBattle &b) { EXPECT_EQ(b.Player().*flag, !undoClears); }};
}

// A case of a kind that sets one number of the player to the line's value of 5.
RelicCase Number(const char *name, int ControllerHook::*field, bool undoClears)
{
	// As with Flag, the name is also the kind. The field must read 5 once applied, and after
	// removal 0 if the undo clears it or still 5 if it does not.
	return {name,
	        Role::passive,
	        Line(name, R"("value": 5)"),
	        Nothing,
	        [field](RelicBattle &b) { EXPECT_EQ(b.Player().*field, 5); },
	        [field, undoClears](RelicBattle &b) { EXPECT_EQ(b.Player().*field, undoClears ? 0 : 5); }};
}

// Hands out one shared list, which both the test instantiation and the table test read, so the
// coverage check looks at exactly the cases that run.
const std::vector<RelicCase> &Cases()
{
	// A function-local static is built on the first call, so it is ready whenever the tests are
	// registered, without depending on the order in which globals are initialised.
	static const std::vector<RelicCase> cases = {
	    // --- Passive lines and their undoing ------------------------------------------------
	    Flag("dmgForhealth", &ControllerHook::demonRelic, false),
	    {"unusedShield", Role::passive, Line("unusedShield", R"("value": 5)"), Nothing,
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Player().unusedShield, 5); },
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Player().unusedShield, 0); }},
	    {"costReduction", Role::passive, Line("costReduction", R"("value": 1, "limit": 2.7)"),
	     [](RelicBattle &b)
	     {
		     // The two costs sit on either side of the limit, and in different piles. They have to
		     // be in place before the relic is applied, because the cost is lowered at that
		     // moment.
		     b.PileCard(b.Battle().deckCards, R"({"cardName": "Two", "cardCost": 2})");
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Three", "cardCost": 3})");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().noblePipeValue, 1);
		     // The limit 2.7 is cut down to 2, not rounded to 3. That is why the card costing 2
		     // drops to 1 while the card costing 3 keeps its cost.
		     EXPECT_EQ(b.Player().noblePipeLimit, 2);
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->cardCost, 1);
		     // The lowered card carries this mark, which sets it apart from cards whose cost the
		     // relic left alone.
		     EXPECT_TRUE(b.Battle().deckCards[0]->resetNoblePipeValue);
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->cardCost, 3);
		     EXPECT_TRUE(b.Flashed("Noble Pipe"));
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().noblePipeValue, 0);
		     EXPECT_EQ(b.Player().noblePipeLimit, 0);
	     }},
	    {"vulnGivenByAttacks", Role::passive,
	     Line("vulnGivenByAttacks", R"("limit": 3, "card": "Cards/Test/Relic Block")"),
	     [](RelicBattle &b) { b.DefineCard(BLOCK_CARD); },
	     [](RelicBattle &b)
	     {
		     // The effect is stored on each enemy and not on the player, so both have to be
		     // checked, and the player's own flag must stay false.
		     for (ControllerHook *enemy : {&b.oni, &b.kappa})
		     {
			     EXPECT_TRUE(enemy->vulnGivenByAttacks);
			     EXPECT_EQ(enemy->vulnLimit, 3);
			     // Guards the dereference on the next line. A fatal failure leaves only this
			     // lambda, so the test body still goes on to remove the relic.
			     ASSERT_NE(enemy->vulnCard, nullptr);
			     EXPECT_EQ(enemy->vulnCard->cardName, "Relic Block");
		     }
		     EXPECT_FALSE(b.Player().vulnGivenByAttacks);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.oni.vulnGivenByAttacks);
		     EXPECT_FALSE(b.kappa.vulnGivenByAttacks);
	     }},
	    {"modOfDmgReceivedPerHealth", Role::passive, Line("modOfDmgReceivedPerHealth"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().relicModifiedDamage);
		     EXPECT_EQ(b.Player().relicMod, 1);
		     EXPECT_EQ(b.Counter("Prayer Beads"), "3");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().relicModifiedDamage);
		     EXPECT_EQ(b.Player().relicMod, 0);
	     }},
	    {"dmgVariationPerTurn counts its turns first", Role::passive,
	     Line("dmgVariationPerTurn", R"("value": 4, "limit": 3)"), Nothing,
	     [](RelicBattle &b)
	     {
		     // The count goes from 0 to 1, which is below the limit of 3, so no damage is dealt
		     // yet. Removing the relic does not wind the count back.
		     EXPECT_EQ(b.Battle().turnNumberForDmg, 1);
		     EXPECT_EQ(b.Counter("Pestilent Claw"), "1");
		     EXPECT_EQ(b.oni.health, 40);
	     },
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().turnNumberForDmg, 1); }},
	    {"dmgVariationPerTurn past its limit", Role::passive,
	     Line("dmgVariationPerTurn", R"("value": 4, "limit": 3)"),
	     [](RelicBattle &b) { b.Battle().turnNumberForDmg = 3; },
	     [](RelicBattle &b)
	     {
		     // The count was arranged at 3, equal to the limit, so the damage falls due: 40 - 4 =
		     // 36 here and 30 - 4 = 26 for Kappa.
		     EXPECT_EQ(b.oni.health, 36);
		     EXPECT_EQ(b.kappa.health, 26);
		     EXPECT_TRUE(b.Flashed("Pestilent Claw"));
		     // Once the limit is reached the count stands still instead of rising to 4.
		     EXPECT_EQ(b.Battle().turnNumberForDmg, 3);
	     },
	     Nothing},
	    {"shieldBreakDmg", Role::passive, Line("shieldBreakDmg", R"("value": 6)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().shieldBreakDmg);
		     EXPECT_EQ(b.Player().shieldBreakValue, 6);
	     },
	     [](RelicBattle &b) { EXPECT_FALSE(b.Player().shieldBreakDmg); }},
	    Flag("huntingDemon", &ControllerHook::huntingDemon, true),
	    {"dmgFromUsedCards", Role::passive, Line("dmgFromUsedCards", R"("value": 5, "limit": 3)"),
	     [](RelicBattle &b) { b.Player().cardsUsedThisTurn = 2; },
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().cardCountStarted);
		     // Arranged as 2, so reading 0 proves that applying the relic restarts the count and
		     // ignores cards played earlier in the turn.
		     EXPECT_EQ(b.Player().cardsUsedThisTurn, 0);
		     // The line's limit lands in the card limit and its value in the damage field. The
		     // numbers 3 and 5 differ so that a swap would show.
		     EXPECT_EQ(b.Player().maskCardLimit, 3);
		     EXPECT_EQ(b.Player().maskDamageLimit, 5);
		     EXPECT_EQ(b.Counter("Mask of Rage"), "0");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().cardCountStarted);
		     EXPECT_EQ(b.Player().maskCardLimit, 0);
		     // After removal the counter text must be empty, not "0", which would be a running
		     // count that stands at zero.
		     EXPECT_EQ(b.Counter("Mask of Rage"), "");
	     }},
	    {"explosiveEnemies", Role::passive, Line("explosiveEnemies", R"("value": 8)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().explosiveEnemies);
		     EXPECT_EQ(b.Player().explosiveValue, 8);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().explosiveEnemies);
		     EXPECT_EQ(b.Player().explosiveValue, 0);
	     }},
	    Flag("carryUnusedAP", &ControllerHook::carryUnusedAP, true),
	    {"shieldEveryOtherTurn", Role::passive, Line("shieldEveryOtherTurn", R"("value": 5)"),
	     [](RelicBattle &b) { b.Battle().fightTurn = 2; },
	     [](RelicBattle &b)
	     {
		     // Turn 2 was arranged, and on that turn the line's 5 block arrives at once, along
		     // with the flag, the counter and the flash.
		     EXPECT_EQ(b.Player().defense, 5);
		     EXPECT_TRUE(b.Player().activeRelicShield);
		     EXPECT_EQ(b.Counter("Wooden Shield"), "1");
		     EXPECT_TRUE(b.Flashed("Wooden Shield"));
	     },
	     [](RelicBattle &b) { EXPECT_FALSE(b.Player().activeRelicShield); }},
	    {"revealBoss", Role::passive, Line("revealBoss"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Battle().preselectBoss);
		     // Without an act map there is no final boss node to draw a group from.
		     EXPECT_TRUE(b.Battle().preselectedBoss.empty());
	     },
	     [](RelicBattle &b) { EXPECT_FALSE(b.Battle().preselectBoss); }},
	    {"emptyHandDamage", Role::passive, Line("emptyHandDamage", R"("value": 6)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().emptyHandDamage);
		     EXPECT_EQ(b.Player().emptyHandValue, 6);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().emptyHandDamage);
		     EXPECT_EQ(b.Player().emptyHandValue, 0);
	     }},
	    {"dmgAccordingHealth", Role::passive, Line("dmgAccordingHealth", R"("value": 8, "limit": 20)"),
	     [](RelicBattle &b) { b.Player().damageReceived = 7; },
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().saveDamageReceived);
		     // Arranged as 7, so 0 shows that damage taken before the relic arrived does not count
		     // towards its limit of 20.
		     EXPECT_EQ(b.Player().damageReceived, 0);
		     EXPECT_EQ(b.Player().dmgReceivedLimit, 20);
		     EXPECT_EQ(b.Player().dmgReceivedValue, 8);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().saveDamageReceived);
		     EXPECT_EQ(b.Player().damageReceived, 0);
	     }},
	    {"costFromUsedCards", Role::passive, Line("costFromUsedCards", R"("value": 0, "limit": 5)"),
	     [](RelicBattle &b) { b.Player().cardsUsedThisTurnForCost = 2; },
	     [](RelicBattle &b)
	     {
		     // This flag is expected to survive removal, unlike the matching flags of
		     // healthFromUsedCards and defenseFromUsedCards.
		     EXPECT_TRUE(b.Player().costFromUsedCards);
		     EXPECT_TRUE(b.Player().usedCardCountStarted);
		     // The arranged 2 is dropped, so counting begins with the first card played after the
		     // relic is applied.
		     EXPECT_EQ(b.Player().cardsUsedThisTurnForCost, 0);
		     EXPECT_EQ(b.Player().costFromUsedLimit, 5);
		     EXPECT_EQ(b.Player().costFromUsedValue, 0);
	     },
	     [](RelicBattle &b) { EXPECT_TRUE(b.Player().costFromUsedCards); }},
	    Flag("cardForKill", &ControllerHook::drawACard, false),
	    Flag("attackReducesSkillCost", &ControllerHook::attackReducesSkillCost, true),
	    Flag("skillReducesAttackCost", &ControllerHook::skillReducesAttackCost, true),
	    {"applyCard passive", Role::passive,
	     Line("applyCard", R"("value": 0, "card": "Cards/Test/Relic Block", "description": "Wooden Shield")"),
	     [](RelicBattle &b) { b.DefineCard(BLOCK_CARD); },
	     [](RelicBattle &b)
	     {
		     // The card named by the line's path is played on the player and gives its 4 block.
		     // Removing the relic does not take that block back, so the undo check expects 4
		     // again.
		     EXPECT_EQ(b.Player().defense, 4);
		     // For kinds that apply a card, the line's description supplies the name that flashes.
		     EXPECT_TRUE(b.Flashed("Wooden Shield"));
	     },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().defense, 4); }},
	    {"gold", Role::passive, Line("gold", R"("value": 40)"), [](RelicBattle &b) { b.Battle().gold = 10; },
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().gold, 50); },
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().gold, 50); }},
	    {"bulletPerTurn", Role::passive, Line("bulletPerTurn", R"("value": 1)"),
	     [](RelicBattle &b) { b.Battle().demonicBullets = 2; },
	     [](RelicBattle &b)
	     {
		     // One bullet is added to the arranged 2. It counts as already given, so removal
		     // leaves 3.
		     EXPECT_EQ(b.Battle().demonicBullets, 3);
		     EXPECT_TRUE(b.Flashed("Huntress Starting Relic"));
	     },
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().demonicBullets, 3); }},
	    Number("apForExhaust", &ControllerHook::apForExhaust, true),
	    {"critForEmptyBullets", Role::passive, Line("critForEmptyBullets", R"("value": 10)"),
	     [](RelicBattle &b)
	     {
		     b.Battle().maxDemonicAmmo = 6;
		     b.Battle().demonicBullets = 4;
		     // Both rates start at 0.05, so the expected sum holds whichever of the two it is
		     // built on.
		     b.Player().criticalRate = b.Player().initialcriticalRate = 0.05f;
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().critForEmptyBullets);
		     // With 4 of 6 bullets loaded, 2 are missing. Each adds 10 percent, so the rate is
		     // 0.05 + 2 * 0.10 = 0.25.
		     EXPECT_FLOAT_EQ(b.Player().criticalRate, 0.25f);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().critForEmptyBullets);
		     EXPECT_FLOAT_EQ(b.Player().critForEmptyBulletsValue, 0);
	     }},
	    {"critForDamage", Role::passive, Line("critForDamage", R"("value": 5)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().critForDamage);
		     // The line gives whole percent and the player stores a fraction: 5 becomes 0.05.
		     EXPECT_FLOAT_EQ(b.Player().critForDamageValue, 0.05f);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().critForDamage);
		     EXPECT_FLOAT_EQ(b.Player().critForDamageValue, 0);
	     }},
	    Number("apForCrit", &ControllerHook::apForCrit, true),
	    Number("cardNumbGuaranteesCrit", &ControllerHook::everyCard, true),
	    Number("everyXthCardGuaranteesCrit", &ControllerHook::everyXCard, true),
	    Number("dmgWithDebuff", &ControllerHook::dmgWithDebuff, true),
	    {"healthFromUsedCards", Role::passive, Line("healthFromUsedCards", R"("value": 3, "limit": 4)"),
	     [](RelicBattle &b) { b.Player().cardsUsedThisTurnForHealth = 2; },
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().healthFromUsedCards);
		     EXPECT_TRUE(b.Player().healthCardCountStarted);
		     // Starts at 2 in the arranging step, so 0 proves the restart, and the visible counter
		     // begins at "0" to match.
		     EXPECT_EQ(b.Player().cardsUsedThisTurnForHealth, 0);
		     EXPECT_EQ(b.Player().HealthFromUsedLimit, 4);
		     EXPECT_EQ(b.Player().HealthFromUsedValue, 3);
		     EXPECT_EQ(b.Counter("Divine Scroll"), "0");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().healthFromUsedCards);
		     EXPECT_FALSE(b.Player().healthCardCountStarted);
		     EXPECT_EQ(b.Counter("Divine Scroll"), "");
	     }},
	    Flag("strengthForCard", &ControllerHook::strengthForCard, false),
	    {"healForCardCost", Role::passive, Line("healForCardCost", R"("value": 3, "limit": 2)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().healForCardCost, 3);
		     EXPECT_EQ(b.Player().healForCardCostLimit, 2);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().healForCardCost, 0);
		     EXPECT_EQ(b.Player().healForCardCostLimit, 0);
	     }},
	    Flag("randomlyStunEnemy", &ControllerHook::randomlyStunEnemy, true),
	    Number("applyDoublecardEveryXCard", &ControllerHook::applyDoublecard, true),
	    {"increaseDamage", Role::passive, Line("increaseDamage", R"("value": 25, "limit": 0.15)"), Nothing,
	     [](RelicBattle &b)
	     {
		     // The two numbers use different units. The value 25 is a percentage and raises the
		     // player's scale from 1 to 1.25, while the limit 0.15 is already a fraction and
		     // raises each enemy's scale to 1.15.
		     EXPECT_FLOAT_EQ(b.Player().damageScale, 1.25f);
		     EXPECT_FLOAT_EQ(b.oni.damageScale, 1.15f);
		     EXPECT_FLOAT_EQ(b.kappa.damageScale, 1.15f);
		     EXPECT_TRUE(b.Flashed("Double -edged Sword"));
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Player().damageScale, 1);
		     EXPECT_FLOAT_EQ(b.oni.damageScale, 1);
		     // Removal brings the scales back to 1 but leaves these marks set, on the player and
		     // on the enemy alike.
		     EXPECT_TRUE(b.Player().increaseDamageApplied);
		     EXPECT_TRUE(b.oni.increaseDamageApplied);
	     }},
	    {"doubleDmgBelowXHealth", Role::passive, Line("doubleDmgBelowXHealth", R"("value": 30)"), Nothing,
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Player().doubleDmgBelowXHealth, 0.3f); },
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Player().doubleDmgBelowXHealth, 0.3f); }},
	    {"apPerHealth", Role::passive, Line("apPerHealth", R"("value": 1, "limit": 0.5)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().apPerHealth, 1);
		     // Unlike the value of doubleDmgBelowXHealth, where 30 is stored as 0.3, this limit is
		     // written as a fraction and kept as it is.
		     EXPECT_FLOAT_EQ(b.Player().apPerHealthLimit, 0.5f);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().apPerHealth, 0);
		     EXPECT_FLOAT_EQ(b.Player().apPerHealthLimit, 0);
		     // The battle's ordinary maximum is 3, the same base from which the apForTurn case
		     // reaches 5 by adding 2. Removal must end on it.
		     EXPECT_EQ(b.Battle().maxActionPoints, 3);
	     }},
	    {"defenseFromUsedCards", Role::passive, Line("defenseFromUsedCards", R"("value": 4, "limit": 3)"),
	     [](RelicBattle &b) { b.Player().cardsUsedThisTurnForDefense = 2; },
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().defenseFromUsedCards);
		     EXPECT_TRUE(b.Player().defenseCardCountStarted);
		     // The earlier 2 is discarded on applying, as with the other card-counting kinds.
		     EXPECT_EQ(b.Player().cardsUsedThisTurnForDefense, 0);
		     EXPECT_EQ(b.Player().defenseFromUsedLimit, 3);
		     EXPECT_EQ(b.Player().defenseFromUsedValue, 4);
		     EXPECT_EQ(b.Counter("Ivory Horn"), "0");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().defenseFromUsedCards);
		     EXPECT_FALSE(b.Player().defenseCardCountStarted);
		     EXPECT_EQ(b.Counter("Ivory Horn"), "");
	     }},
	    {"goldenToad", Role::passive, Line("goldenToad"), Nothing,
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().goldenToad, b.relic); },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().goldenToad, nullptr); }},
	    Flag("goldenBracelet", &ControllerHook::goldenBracelet, true),
	    Flag("guidingLamp", &ControllerHook::guidingLamp, true),
	    {"dmgFromUsedCard", Role::passive, Line("dmgFromUsedCard", R"("value": 3)"), Nothing,
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().dmgFromUsedCard, 3); },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().dmgFromUsedCard, 0);
		     // The counter name is the one dmgFromUsedCards uses as well, so both kinds write to
		     // and clear the same text.
		     EXPECT_EQ(b.Counter("Mask of Rage"), "");
	     }},
	    {"setMaxHealth", Role::passive,
	     Line("setMaxHealth", R"("value": 7, "limit": 2, "description": "Kappa's Dish")"), Nothing,
	     [](RelicBattle &b)
	     {
		     // The 7 is added to the maximum and to current health alike: 80 + 7 = 87 for both.
		     EXPECT_EQ(b.Player().maxHealth, 87);
		     EXPECT_EQ(b.Player().health, 87);
		     // Applying the line counts its own limit down from 2 to 1. The remaining uses are
		     // thus kept in the relic object, which is why the case needs a pointer to it.
		     EXPECT_FLOAT_EQ(b.relic->relicEffects[0].limit, 1);
		     EXPECT_TRUE(b.Flashed("Kappa's Dish"));
	     },
	     [](RelicBattle &b)
	     {
		     // Removal takes the 7 away from both numbers again, 87 - 7 = 80.
		     EXPECT_EQ(b.Player().maxHealth, 80);
		     EXPECT_EQ(b.Player().health, 80);
	     }},
	    {"applyCardInTurn", Role::passive,
	     Line("applyCardInTurn",
	          R"("value": 3, "card": "Cards/Test/Relic Block", "description": "Temple Bell")"),
	     [](RelicBattle &b)
	     {
		     b.DefineCard(BLOCK_CARD);
		     // Turn 6 is a multiple of the line's 3, so the card is due now and the counter shows
		     // "0".
		     b.Battle().fightTurn = 6;
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().defense, 4);
		     EXPECT_EQ(b.Counter("Temple Bell"), "0");
		     EXPECT_TRUE(b.Flashed("Temple Bell"));
	     },
	     Nothing},
	    {"applyInFirstAttack acts nowhere", Role::passive, Line("applyInFirstAttack", R"("value": 5)"),
	     Nothing,
	     [](RelicBattle &b)
	     {
		     // The containers themselves are checked, since asking for a single name could miss an
		     // entry written under another one.
		     EXPECT_TRUE(b.Battle().relicFlashes.empty());
		     EXPECT_TRUE(b.Battle().relicInfo.empty());
	     },
	     Nothing},
	    {"evenTurn", Role::passive,
	     Line("evenTurn", R"("card": "Cards/Test/Relic Block", "description": "Moon Hare Charm")"),
	     [](RelicBattle &b)
	     {
		     b.DefineCard(BLOCK_CARD);
		     // The condition is tested when the relic is applied, so the even turn number must be
		     // set beforehand.
		     b.Battle().fightTurn = 2;
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().defense, 4);
		     EXPECT_TRUE(b.Flashed("Moon Hare Charm"));
	     },
	     Nothing},
	    {"oddTurn", Role::passive,
	     Line("oddTurn", R"("card": "Cards/Test/Relic Block", "description": "Cedar Prayer Stick")"),
	     [](RelicBattle &b)
	     {
		     b.DefineCard(BLOCK_CARD);
		     // An odd turn other than the first, so the case would fail if the line only acted at
		     // the start of a fight.
		     b.Battle().fightTurn = 3;
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().defense, 4);
		     EXPECT_TRUE(b.Flashed("Cedar Prayer Stick"));
	     },
	     Nothing},
	    {"shufflingTempImprovesCards passive", Role::passive, Line("shufflingTempImprovesCards"), Nothing,
	     [](RelicBattle &b) { EXPECT_TRUE(b.Battle().shufflingImprove); },
	     [](RelicBattle &b) { EXPECT_FALSE(b.Battle().shufflingImprove); }},
	    {"upgradePossibility", Role::passive, Line("upgradePossibility", R"("limit": 0.35)"), Nothing,
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Run().upgradePossibility, 0.35f); },
	     [](RelicBattle &b) { EXPECT_FLOAT_EQ(b.Run().upgradePossibility, 0); }},
	    {"canPayWithHealth", Role::passive, Line("canPayWithHealth", R"("value": 3)"), Nothing,
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().canPayWithHealth, 3); },
	     [](RelicBattle &b) { EXPECT_EQ(b.Battle().canPayWithHealth, 0); }},
	    {"discountVoucher", Role::passive, Line("discountVoucher"),
	     [](RelicBattle &b) { b.Run().discountVoucher = false; },
	     [](RelicBattle &b) { EXPECT_TRUE(b.Run().discountVoucher); },
	     [](RelicBattle &b) { EXPECT_TRUE(b.Run().discountVoucher); }},
	    Flag("doubleDmgDealt", &ControllerHook::doubleDmgDealt, false),
	    {"absorbDamage acts nowhere", Role::passive, Line("absorbDamage", R"("value": 5)"), Nothing,
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().defense, 0); }, Nothing},
	    {"bronzeIncenser acts nowhere", Role::passive, Line("bronzeIncenser", R"("value": 5, "limit": 3)"),
	     Nothing,
	     [](RelicBattle &b)
	     {
		     // These are the fields that dmgForVanishedCards fills from the same value and limit.
		     // Here they must stay at 0.
		     EXPECT_EQ(b.Player().vanishedCardsLimit, 0);
		     EXPECT_EQ(b.Player().vanishedCardsDmg, 0);
	     },
	     Nothing},
	    {"additionalCardDealt", Role::passive, Line("additionalCardDealt", R"("value": 1)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().tricksterActivated);
		     EXPECT_EQ(b.Battle().additionalCardDealt, 1);
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_FALSE(b.Player().tricksterActivated);
		     EXPECT_EQ(b.Battle().additionalCardDealt, 0);
	     }},
	    {"dmgForVanishedCards", Role::passive, Line("dmgForVanishedCards", R"("value": 5, "limit": 3)"),
	     Nothing,
	     [](RelicBattle &b)
	     {
		     // The values differ so that a mix-up of limit and value would show. The undo check
		     // expects the limit to remain 3 after removal.
		     EXPECT_EQ(b.Player().vanishedCardsLimit, 3);
		     EXPECT_EQ(b.Player().vanishedCardsDmg, 5);
	     },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().vanishedCardsLimit, 3); }},
	    Flag("forbiddenRestCure", &ControllerHook::forbiddenRestCure, true),
	    {"retainShield", Role::passive, Line("retainShield", R"("value": 30)"), Nothing,
	     [](RelicBattle &b)
	     {
		     // Stays true after removal. The share next to it turns the line's 30 percent into
		     // 0.3.
		     EXPECT_TRUE(b.Battle().retainShield);
		     EXPECT_FLOAT_EQ(b.Battle().shieldPercRetained, 0.3f);
	     },
	     [](RelicBattle &b) { EXPECT_TRUE(b.Battle().retainShield); }},

	    // --- Active lines -------------------------------------------------------------------
	    {"lowerAttackCost", Role::active, Line("lowerAttackCost"),
	     [](RelicBattle &b)
	     {
		     // One card of each type is placed, so the checks can tell a reduction by card type
		     // from one that hits every card.
		     b.PileCard(b.Battle().handCards,
		                R"({"cardName": "Cut", "cardCost": 2, "cardType": "Attributes/CardTypes/Attack"})");
		     b.PileCard(b.Battle().deckCards,
		                R"({"cardName": "Guard", "cardCost": 1, "cardType": "Attributes/CardTypes/Skill"})");
	     },
	     [](RelicBattle &b)
	     {
		     // The Attack drops from 2 to 1, while the Skill in the deck keeps its 1.
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->cardCost, 1);
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->cardCost, 1);
		     // Marks that card costs were changed for this fight and have to be put back when it
		     // ends.
		     EXPECT_TRUE(b.Battle().resetCardCostAtEndOfFight);
	     },
	     Nothing},
	    {"lowerSkillCost", Role::active, Line("lowerSkillCost"),
	     [](RelicBattle &b)
	     {
		     // The Skill lies in the discard pile to show that the reduction reaches beyond the
		     // hand.
		     b.PileCard(b.Battle().discardCards,
		                R"({"cardName": "Guard", "cardCost": 1, "cardType": "Attributes/CardTypes/Skill"})");
		     b.PileCard(b.Battle().deckCards,
		                R"({"cardName": "Cut", "cardCost": 2, "cardType": "Attributes/CardTypes/Attack"})");
	     },
	     [](RelicBattle &b)
	     {
		     // A Skill costing 1 goes down to 0, and the Attack in the deck keeps its 2.
		     EXPECT_EQ(b.Battle().discardCards[0]->cardBase->cardCost, 0);
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->cardCost, 2);
	     },
	     Nothing},
	    {"reduceCardCost", Role::active, Line("reduceCardCost", R"("value": 0)"),
	     [](RelicBattle &b) { b.PileCard(b.Battle().handCards, R"({"cardName": "Three", "cardCost": 3})"); },
	     [](RelicBattle &b)
	     {
		     // The value is the new cost and not an amount to subtract. Taking 0 away would have
		     // left the card at 3.
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->cardCost, 0);
		     EXPECT_TRUE(b.Battle().resetCardCostAtEndOfFight);
	     },
	     Nothing},
	    {"reduceCostWithLimit", Role::active, Line("reduceCostWithLimit", R"("value": 0, "limit": 2)"),
	     [](RelicBattle &b)
	     {
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Two", "cardCost": 2})");
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Three", "cardCost": 3})");
	     },
	     [](RelicBattle &b)
	     {
		     // The limit is inclusive: a card costing exactly 2 is set to 0, while one costing 3
		     // is left alone.
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->cardCost, 0);
		     EXPECT_EQ(b.Battle().handCards[1]->cardBase->cardCost, 3);
		     // The rule is also kept on the player with its limit and value, in addition to
		     // changing the cards now in hand.
		     EXPECT_TRUE(b.Player().reduceCostWithLimit);
		     EXPECT_EQ(b.Player().reduceCostLim, 2);
		     EXPECT_EQ(b.Player().reduceCostValue, 0);
	     },
	     Nothing},
	    {"aoeDamage", Role::active, Line("aoeDamage", R"("value": 10)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.oni.health, 30);
		     EXPECT_EQ(b.kappa.health, 20);
	     },
	     Nothing},
	    {"drawCards", Role::active, Line("drawCards", R"("value": 3)"), Nothing,
	     [](RelicBattle &b) { EXPECT_TRUE(b.DrawRequested("DrawACardWithDelay 3 relic")); }, Nothing},
	    {"dmgFromHandCards keeps retained cards and counts them", Role::active,
	     Line("dmgFromHandCards", R"("value": 4)"),
	     [](RelicBattle &b)
	     {
		     // Four plain cards and one retained card make a hand of five, which gives the damage
		     // a number that tells whether the retained card was counted.
		     for (int i = 0; i < 4; ++i)
			     b.PileCard(b.Battle().handCards, R"({"cardName": "Card )" + std::to_string(i) + R"("})");
		     b.PileCard(b.Battle().handCards, R"({"cardName": "Kept", "retain": true})");
	     },
	     [](RelicBattle &b)
	     {
		     // Must hold before the first element is read, since indexing an empty pile would be
		     // undefined.
		     ASSERT_EQ(b.Battle().handCards.size(), 1u);
		     EXPECT_EQ(b.Battle().handCards[0]->cardBase->cardName, "Kept");
		     EXPECT_EQ(b.Battle().discardCards.size(), 4u);
		     // All five cards count, though only four are discarded: 5 * 4 = 20 damage to each
		     // enemy, so 40 becomes 20 and 30 becomes 10. Four cards would have left Oni at 24.
		     EXPECT_EQ(b.oni.health, 20);
		     EXPECT_EQ(b.kappa.health, 10);
	     },
	     Nothing},
	    {"defense", Role::active, Line("defense", R"("value": 14)"),
	     [](RelicBattle &b) { b.Player().dexterity = 1; },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().defense, 15); }, Nothing},
	    {"dmgForShield turns each enemy's block against it", Role::active, Line("dmgForShield"),
	     [](RelicBattle &b) { b.oni.defense = 6; },
	     [](RelicBattle &b)
	     {
		     // Oni's 6 block is removed and dealt to Oni as damage, 40 - 6 = 34. The lost block
		     // does not soften the blow, and Kappa, having none, is unhurt.
		     EXPECT_EQ(b.oni.defense, 0);
		     EXPECT_EQ(b.oni.health, 34);
		     EXPECT_EQ(b.kappa.health, 30);
	     },
	     Nothing},
	    {"applyCard active, every enemy", Role::active,
	     Line("applyCard", R"("card": "Cards/Test/Group Block")"),
	     [](RelicBattle &b)
	     {
		     b.DefineCard(R"({"cardName": "Group Block", "targetType": "group_enemy",
				"effects": [{"attributeType": "defense", "value": 4, "description": "cumulative"}]})");
	     },
	     [](RelicBattle &b)
	     {
		     // The card's group target decides who receives the block, so a relic used by the
		     // player here gives 4 to each enemy and nothing to the player.
		     EXPECT_EQ(b.oni.defense, 4);
		     EXPECT_EQ(b.kappa.defense, 4);
		     EXPECT_EQ(b.Player().defense, 0);
	     },
	     Nothing},
	    {"dmgGroupForCard", Role::active, Line("dmgGroupForCard", R"("value": 3)"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.Player().dmgGroupForCard);
		     EXPECT_EQ(b.Player().dmgGroupValue, 3);
	     },
	     Nothing},
	    {"shieldPerTurn", Role::active, Line("shieldPerTurn", R"("value": 5)"), Nothing,
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().shieldPerTurn, 5); }, Nothing},
	    {"apForTurn", Role::active, Line("apForTurn", R"("value": 2)"),
	     [](RelicBattle &b) { b.Battle().actionPoints = 1; },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Player().addPointsForRelics, 2);
		     // The 2 points are added to the current points, 1 + 2 = 3, and to the maximum, 3 + 2
		     // = 5. The shown text has to follow both.
		     EXPECT_EQ(b.Battle().actionPoints, 3);
		     EXPECT_EQ(b.Battle().maxActionPoints, 5);
		     EXPECT_EQ(b.Battle().apText, "3/5");
	     },
	     Nothing},
	    {"dmg_health heals a share of the maximum", Role::active,
	     Line("dmg_health", R"("value": 9, "limit": 0.25)"), [](RelicBattle &b) { b.Player().health = 40; },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().health, 60); }, Nothing},
	    {"dmg_health heals its value without a limit", Role::active, Line("dmg_health", R"("value": 9)"),
	     [](RelicBattle &b) { b.Player().health = 40; },
	     [](RelicBattle &b) { EXPECT_EQ(b.Player().health, 49); }, Nothing},
	    {"stunAllEnemies", Role::active, Line("stunAllEnemies"), Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_TRUE(b.oni.paralyzedEnemy);
		     EXPECT_TRUE(b.kappa.paralyzedEnemy);
	     },
	     Nothing},
	    {"applyDoublecardEveryXCard active", Role::active, Line("applyDoublecardEveryXCard", R"("value": 2)"),
	     Nothing, [](RelicBattle &b) { EXPECT_EQ(b.Player().applyDoublecardForXNextTurns, 2); }, Nothing},
	    {"increaseDamage active", Role::active, Line("increaseDamage", R"("value": 25, "limit": 0.15)"),
	     Nothing,
	     [](RelicBattle &b)
	     {
		     EXPECT_FLOAT_EQ(b.Player().damageScale, 1.25f);
		     EXPECT_FLOAT_EQ(b.oni.damageScale, 1.15f);
		     // The active use scales damage as the passive line does and also notes the player's
		     // share, 25 percent as 0.25, in a separate field.
		     EXPECT_FLOAT_EQ(b.Player().increaseDamageForFight, 0.25f);
	     },
	     Nothing},
	    {"executeBelowXHealth", Role::active, Line("executeBelowXHealth", R"("value": 25)"),
	     [](RelicBattle &b)
	     {
		     // With a maximum of 100 the 25 percent threshold is exactly 25 health, so the two
		     // enemies can be placed just below it and right on it.
		     b.oni.maxHealth = b.kappa.maxHealth = 100;
		     b.oni.health = 24;
		     // Block is given to show that it does not save Oni, as 24 + 6 = 30 would be above the
		     // threshold.
		     b.oni.defense = 6;
		     b.kappa.health = 25;
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.oni.health, 0);
		     // Exactly 25 is not below the threshold, so Kappa survives untouched.
		     EXPECT_EQ(b.kappa.health, 25);
	     },
	     Nothing},
	    {"apPerHealth active", Role::active, Line("apPerHealth", R"("value": 1)"),
	     [](RelicBattle &b) { b.Battle().actionPoints = 2; },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Battle().actionPoints, 3);
		     EXPECT_EQ(b.Battle().maxActionPoints, 4);
		     // Remembers the one point that was added to both numbers, 2 to 3 and 3 to 4.
		     EXPECT_EQ(b.Player().decreaseApAtTheEnd, 1);
	     },
	     Nothing},
	    {"dmgFromUsedCard active", Role::active, Line("dmgFromUsedCard", R"("value": 3, "limit": 2)"),
	     [](RelicBattle &b) { b.Player().dmgFromUsedCard = 3; },
	     [](RelicBattle &b)
	     {
		     // The losses of both enemies are added up, so the check holds however the hits are
		     // spread between them. The stored 3 times the limit of 2 gives 6.
		     EXPECT_EQ(40 - b.oni.health + 30 - b.kappa.health, 6);
		     // Using the relic spends the stored number, so a second use would start from 0.
		     EXPECT_EQ(b.Player().dmgFromUsedCard, 0);
	     },
	     Nothing},
	    {"shufflingTempImprovesCards active", Role::active, Line("shufflingTempImprovesCards"),
	     [](RelicBattle &b)
	     {
		     // The improved card must be registered before the upgrade, because the plain card
		     // refers to it only by its path.
		     b.DefineCard(R"({"cardName": "Cut+", "cardCost": 1})");
		     b.PileCard(b.Battle().handCards,
		                R"({"cardName": "Cut", "cardCost": 1, "improvedCard": "Cards/Test/Cut+"})");
	     },
	     [](RelicBattle &b)
	     {
		     // The card object in the hand stays the same one. The upgrade replaces the definition
		     // it shows.
		     const CardHook &card = *b.Battle().handCards[0];
		     EXPECT_EQ(card.cardBase->cardName, "Cut+");
		     EXPECT_TRUE(card.cardBase->temporaryUpgraded);
		     EXPECT_EQ(card.State(), CardState::hand);
		     // One entry is noted for the upgraded card, so that the temporary change can be taken
		     // back later.
		     ASSERT_EQ(b.Battle().revertUpgrade.size(), 1u);
	     },
	     Nothing},
	    {"tempUpgradeDeck", Role::active, Line("tempUpgradeDeck"),
	     [](RelicBattle &b)
	     {
		     b.DefineCard(R"({"cardName": "Cut+", "cardCost": 1})");
		     b.PileCard(b.Battle().deckCards,
		                R"({"cardName": "Cut", "cardCost": 1, "improvedCard": "Cards/Test/Cut+"})");
		     // Has no improvedCard, so it shows that such a card is passed over.
		     b.PileCard(b.Battle().deckCards, R"({"cardName": "Plain", "cardCost": 1})");
	     },
	     [](RelicBattle &b)
	     {
		     EXPECT_EQ(b.Battle().deckCards[0]->cardBase->cardName, "Cut+");
		     // The state reads hand although the card still lies in the deck pile, so after this
		     // upgrade it does not tell which pile holds the card.
		     EXPECT_EQ(b.Battle().deckCards[0]->State(), CardState::hand);
		     EXPECT_EQ(b.Battle().deckCards[1]->cardBase->cardName, "Plain");
		     // Only the upgraded card leaves an entry; the card without an improvement adds none.
		     EXPECT_EQ(b.Battle().revertUpgrade.size(), 1u);
	     },
	     Nothing},
	    {"payHealthNotMoney", Role::active, Line("payHealthNotMoney"),
	     [](RelicBattle &b) { b.Player().health = 30; },
	     [](RelicBattle &b)
	     {
		     // Using the relic also heals, here from 30 up to the player's full 80.
		     EXPECT_EQ(b.Player().health, 80);
		     EXPECT_TRUE(b.Battle().payHealthNotMoney);
	     },
	     Nothing},
	};
	return cases;
}

// Adds no state of its own. It ties the parameter type to GoogleTest, and the test body builds the
// battle itself.
class RelicEffectCase : public ::testing::TestWithParam<RelicCase>
{
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so two case names must not differ in punctuation alone.
std::string CaseName(const ::testing::TestParamInfo<RelicCase> &info)
{
	std::string name = info.param.name;
	// "dmgVariationPerTurn past its limit" becomes "dmgVariationPerTurn_past_its_limit". The cast
	// matters because std::isalnum is undefined for negative char values.
	std::replace_if(
	    name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
	return name;
}

} // namespace

// Each kind's line, applied as a passive line and undone, or used as an active line.
TEST_P(RelicEffectCase, ActsAndIsUndoneAsItsKindSays)
{
	const RelicCase &c = GetParam();
	RelicBattle battle;
	// Comes before the relic is defined and applied, so that cards named in the line by path are
	// registered and the piles are filled by then.
	c.arrange(battle);
	// The line goes into the list that fits the role and the other list stays empty, so one case
	// cannot trigger the handler of the other role.
	battle.relic =
	    c.role == Role::passive ? &battle.Relic("[" + c.line + "]") : &battle.Relic("[]", "[" + c.line + "]");
	if (c.role == Role::passive)
	{
		// The checks for the applied state have to run before the removal, which wipes much of
		// what they look at. Both steps use the same relic object, since a line may have changed
		// its own numbers in it.
		battle.Apply(*battle.relic);
		c.applied(battle);
		battle.Undo(*battle.relic);
		c.undone(battle);
	}
	else
	{
		battle.Use(*battle.relic);
		c.applied(battle);
	}
}

// ValuesIn copies the list, so each test gets its case as a parameter and CaseName supplies the
// readable suffix.
INSTANTIATE_TEST_SUITE_P(RelicEffects, RelicEffectCase, ::testing::ValuesIn(Cases()), CaseName);

// The table has a row for every kind, in kind order; every kind with a handler is exercised by a
// case above in that role, and the kinds that act nowhere have no handler at all.
TEST(RelicEffectTable, EveryKindHasItsRowAndEveryHandlerACase)
{
	// Keyed by kind and role, so several cases of one kind and role fold into a single entry.
	std::set<std::pair<std::string, Role>> covered;
	// The kind is read from the JSON and not from the case name, because names such as "applyCard
	// passive" carry extra words.
	for (const RelicCase &c : Cases())
		covered.insert({nlohmann::json::parse(c.line).at("effects").get<std::string>(), c.role});
	const auto rows = RelicEffectTable::Rows();
	// Fatal, because with a missing or surplus row the comparisons by index below would say
	// little.
	ASSERT_EQ(rows.size(), EnumNames<Effects>::names.size());
	for (std::size_t i = 0; i < rows.size(); ++i)
	{
		const RelicEffectTable::Row &row = rows[i];
		const std::string kind(EnumName(row.kind));
		// Adds the kind to the message of a failure in this round, which would otherwise show only
		// an index.
		SCOPED_TRACE(kind);
		EXPECT_EQ(static_cast<std::size_t>(row.kind), i);
		// Compares addresses, so Rows() has to give a view of the very storage that Find points
		// into. Returning a copied container would fail here for every row.
		EXPECT_EQ(RelicEffectTable::Find(row.kind), &row);
		EXPECT_FALSE(row.family.empty());
		// A row with neither handler also needs a passive case, one that shows the kind does
		// nothing. Only rows with an active handler alone are let off.
		if (row.passive || !row.active)
		{
			EXPECT_TRUE(covered.count({kind, Role::passive})) << "no passive case";
		}
		// Asked separately from the passive check, so a kind with both handlers is not covered by
		// testing just one of them.
		if (row.active)
		{
			EXPECT_TRUE(covered.count({kind, Role::active})) << "no active case";
		}
		// Removal reverses what a passive line did, so an undo on its own would reverse something
		// that was not applied.
		if (!row.passive)
		{
			EXPECT_EQ(row.undo, nullptr) << "an undo without a passive line";
		}
		// Only kinds 19 to 66 act when a relic is used.
		if (row.active)
		{
			EXPECT_GE(i, 19u);
			EXPECT_LE(i, 66u);
		}
	}
	for (Effects nowhere : {Effects::applyInFirstAttack, Effects::absorbDamage, Effects::bronzeIncenser})
	{
		const RelicEffectTable::Row *row = RelicEffectTable::Find(nowhere);
		// Such kinds still have a row, so Find returns it with its handlers unset. Null is kept
		// for values outside the table, and this check guards the dereference below.
		ASSERT_NE(row, nullptr);
		EXPECT_FALSE(row->passive || row->undo || row->active);
	}
	// Values past the end and below zero must yield null instead of reading outside the rows. The
	// negative one matters because it would turn into a huge index if converted to an unsigned
	// type unchecked.
	EXPECT_EQ(RelicEffectTable::Find(static_cast<Effects>(75)), nullptr);
	EXPECT_EQ(RelicEffectTable::Find(static_cast<Effects>(-1)), nullptr);
}
