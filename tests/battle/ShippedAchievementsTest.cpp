/*
 * Tests that the shipped achievements can be unlocked at the right point of play and that unlocks
 * reach the saved profile. ShippedBattle builds a battle by hand from cloned content; a table row
 * then sets counters or profile entries, a moment is triggered, and the test compares the clone's
 * unlocked flag with the ids read back from GameSessionInfo. The early tests ask for achievement
 * kinds or the battle log directly, the later table goes through kills, blows, cards and tallies,
 * and the BotBattle tests use the battle scene's own set-up. A row's state has to be arranged
 * before its moment is triggered.
 */
#include "support/BotBattle.h"
#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/GameAchievements.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Rivo;
using Rivo::Testing::BotBattle;
using Rivo::Testing::HeadlessBattle;

namespace
{

using T = AchievementType;

// The moments of the game that evaluate achievements, with the kinds each asks for.
const std::map<std::string, std::vector<T>> &Moments()
{
	// A kind may belong to several moments: level is asked for at the battle start and at the soul
	// tally. The first test relies on this overlap to decide which moments must leave an
	// achievement locked, so a kind added to a moment here also changes what that test fires
	// early.
	static const std::map<std::string, std::vector<T>> moments = {
	    {"battle start", {T::corruption, T::endlessLevel, T::level}},
	    {"player turn start", {T::cardsPlayed}},
	    {"death", {T::dieInBattle, T::completeBattleLog}},
	    {"battle log", {T::completeBattleLog}},
	    {"won battle",
	     {T::corruption, T::killBoss, T::endlessLevel, T::bossFight, T::finishABattle, T::cardsPlayed, T::killXEnemies,
	      T::killAllTheBosses, T::killAllTheElites, T::killBoss}},
	    {"soul tally", {T::level, T::souls, T::winAGame}},
	    {"damage", {T::damageDone, T::mightInBattle}},
	    {"card effects", {T::mightInBattle, T::bleeding, T::poison}},
	    {"defence", {T::defenseGained}},
	    {"bullets", {T::spentBullets}},
	    {"statuses", {T::mightInBattle, T::exposed}},
	};
	return moments;
}

bool Has(const std::vector<std::string> &list, const std::string &name)
{
	return std::find(list.begin(), list.end(), name) != list.end();
}

// Takes cardName, the name RecordEverything books for cards, and keeps load order and duplicates.
std::vector<std::string> Names(const std::vector<CardBase *> &cards)
{
	std::vector<std::string> names;
	for (const CardBase *card : cards)
		names.push_back(card->cardName);
	return names;
}

// A battle over the shipped content whose pending lists and compendium counters are set up as the
// battle scene does for the character.
struct ShippedBattle : HeadlessBattle
{
	// Character 1 plays the first deck and the Accursed achievements; another value selects the
	// second deck and the Huntress ones. The tests pass 1 or 2.
	explicit ShippedBattle(int character)
	{
		// Comes before the LoadAll calls below, which read the content it selects.
		UseShippedContent();
		// Minimal scenes holding one root object, so that a battle which ends by changing to one
		// of these names finds it registered. The inner lambda copies the pointer, which stays
		// valid after the loop because it points to a string literal.
		for (const char *scene : {"Rewards", "Credits"})
			Engine::SceneManager::RegisterScene(scene, [scene] { Engine::GameObject::Create(std::string(scene) + " Root"); });
		BattleManager &bm = Battle();
		Run().selectedCharacter = character;
		// The lists get clones, so whatever a battle does to its rewards leaves the loaded
		// resources as they were for the next ShippedBattle.
		for (CardBase *card : Engine::Resources::LoadAll<CardBase>(character == 1 ? "Cards/Player Cards/1st Deck"
		                                                                          : "Cards/Player Cards/2nd Deck"))
			bm.rewards.push_back(Engine::Resources::Clone(*card));
		for (RelicHolder *relic : Engine::Resources::LoadAll<RelicHolder>("Relics"))
			bm.relicRewards.push_back(Engine::Resources::Clone(*relic));
		bm.LoadAllEnemiesInGame();
		// Takes the folder opposite to the one cloned above: character 1 counts the second deck,
		// character 2 the first.
		bm.CountCardsFromTheOtherDeck(character == 1 ? "Cards/Player Cards/2nd Deck" : "Cards/Player Cards/1st Deck");
		// achievementCopies owns the clones while the pending list holds plain pointers to them.
		// The pointers stay good when achievementCopies grows, because growing moves the owners
		// and not the objects they hold.
		auto copies = [&](const char *folder, std::vector<GameAchievements *> &into)
		{
			for (GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>(folder))
			{
				bm.achievementCopies.push_back(Engine::Resources::Clone(*a));
				into.push_back(bm.achievementCopies.back().get());
			}
		};
		copies("Achievements/General", bm.overallAchievement);
		copies(character == 1 ? "Achievements/Accursed" : "Achievements/Huntress", bm.characterAchievement);
		// Leaves out the battle log achievement, which cannot be required for its own unlocking:
		// 14 general definitions give 13. The scene test below expects the same 13 from the real
		// set-up.
		bm.totalOverallAchievements = static_cast<int>(bm.overallAchievement.size()) - 1;
	}
	// Asks for the moment's kinds one after another in table order, with no game event behind
	// them, so just the counters already set can decide. A name that is not in the table makes
	// at() throw and fails the test instead of firing nothing.
	void Fire(const std::string &moment)
	{
		for (T kind : Moments().at(moment))
			Battle().CheckForSpecificAchievements(kind);
	}
	// Searches the owning list and not the pending ones, because an unlocked achievement leaves
	// its pending list. A pointer taken before the moment can therefore still be read after it.
	// Returns null for an id that this character's folders do not hold.
	const GameAchievements *Copy(const std::string &id)
	{
		for (const auto &a : Battle().achievementCopies)
			if (a->achievementId == id)
				return a.get();
		return nullptr;
	}
};

// Everything a run can record, as RecordData writes it: every enemy of the five acts, every relic
// of the pool, the cards of both folders and the upgraded ones, plus the achievements.
void RecordEverything(bool withAchievements)
{
	// One Change call gathers the whole record, so the profile is updated once and not name by
	// name.
	GameSessionInfo::Change(
	    [&](GameSessionInfo &p)
	    {
		    for (int act = 1; act <= 5; ++act)
			    for (const Characters *e :
			         Engine::Resources::LoadAll<Characters>("Enemies/Act " + std::to_string(act) + "/Scriptables"))
				    p.defeatedEnemies.push_back(e->enemyName);
		    for (const RelicHolder *r : Engine::Resources::LoadAll<RelicHolder>("Relics"))
			    p.acquiredRelics.push_back(r->name);
		    for (const char *folder : {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck",
		                               "Cards/Player Cards/1st Deck Upgrade", "Cards/Player Cards/2nd Deck Upgrade"})
			    for (const std::string &name : Names(Engine::Resources::LoadAll<CardBase>(folder)))
				    p.acquiredcards.push_back(name);
		    // Stops after enemies, relics and cards. This gives the held-back GEN_14 row a profile
		    // that lacks nothing but the achievements.
		    if (!withAchievements)
			    return;
		    // GEN_14 is the achievement being tested, so booking it here would record the result
		    // in advance. The 13 others match the total that ShippedBattle computes.
		    for (const GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>("Achievements/General"))
			    if (a->achievementId != "GEN_14")
				    p.generalAchievements.push_back(a->achievementId);
		    for (const GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>("Achievements/Accursed"))
			    p.achievements.push_back(a->achievementId);
		    for (const GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>("Achievements/Huntress"))
			    p.achievementsChar2.push_back(a->achievementId);
	    });
}

// One case for Fire: arrange writes the counters as if play had produced them, then the named
// moment is evaluated. The moment must be a key of Moments().
struct Row
{
	const char *id;
	int character;
	const char *moment;
	std::function<void(ShippedBattle &)> arrange;
};

} // namespace

// Each shipped achievement, with the counters its entries need, stays locked through every moment
// that does not ask for its kinds and unlocks at its own moment, booked in the profile.
TEST(ShippedAchievementUnlocks, EachUnlocksAtItsMomentAndNotBefore)
{
	// Books the names of one rank from the act lists that the battle holds, so the row follows the
	// shipped enemies without naming them. The rank decides the row: boss for GEN_08, elite for
	// GEN_09.
	auto bossesAndElites = [](ShippedBattle &b, RankType rank)
	{
		GameSessionInfo::Change(
		    [&](GameSessionInfo &p)
		    {
			    for (const auto *act : {&b.Battle().act1Enemies, &b.Battle().act2Enemies, &b.Battle().act3Enemies,
			                            &b.Battle().act4Enemies, &b.Battle().act5Enemies})
				    for (const auto &e : *act)
					    if (e->rankType == rank)
						    p.defeatedEnemies.push_back(e->enemyName);
		    });
	};
	const Row rows[] = {
	    {"GEN_01", 1, "won battle", [](ShippedBattle &b) { b.Battle().finishABattle = true; }},
	    {"GEN_02", 2, "won battle", [](ShippedBattle &b) { b.Battle().finishABattle = true; }},
	    {"GEN_03", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().fightTurn = 2;
	     }},
	    {"GEN_04", 1, "battle start", [](ShippedBattle &b) { b.Run().difficultyLevel = 5; }},
	    {"GEN_05", 2, "won battle", [](ShippedBattle &b) { b.Run().difficultyLevel = 10; }},
	    {"GEN_06", 1, "won battle", [](ShippedBattle &b) { b.Run().difficultyLevel = 20; }},
	    {"GEN_07", 1, "won battle", [](ShippedBattle &b) { b.Battle().endlessLevel = 5; }},
	    {"GEN_08", 1, "won battle", [&](ShippedBattle &b) { bossesAndElites(b, RankType::boss); }},
	    {"GEN_09", 2, "won battle", [&](ShippedBattle &b) { bossesAndElites(b, RankType::elite); }},
	    {"GEN_10", 1, "defence", [](ShippedBattle &b) { b.Player().defenseGained = 40; }},
	    {"GEN_11", 1, "won battle", [](ShippedBattle &b) { b.Battle().cEnemiesKilledThisTurn = 3; }},
	    {"GEN_12", 2, "soul tally",
	     [](ShippedBattle &b)
	     {
		     // Spent and held souls count together: 1200 + 800 = 2000, the total that the later
		     // GEN_12 row reaches with collected souls alone.
		     b.Battle().totalSpentSouls = 1200;
		     b.Run().collectedSouls = 800;
	     }},
	    {"GEN_13", 1, "won battle",
	     [](ShippedBattle &) { GameSessionInfo::Change([](GameSessionInfo &p) { p.eliminateShogun = {true, false}; }); }},
	    {"GEN_14", 1, "battle log", [](ShippedBattle &) { RecordEverything(true); }},
	    {"ACC_01", 1, "damage", [](ShippedBattle &b) { b.Battle().lastDmgDoneByPlayer = 40; }},
	    {"ACC_02", 1, "statuses", [](ShippedBattle &b) { b.Battle().mightInBattle = 15; }},
	    {"ACC_03", 1, "card effects", [](ShippedBattle &b) { b.Battle().appliedBleeding = 100; }},
	    {"ACC_04", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     // The win alone is not enough here: 5 health is the highest value these tests show to
		     // unlock ACC_04, and the next test shows that 6 keeps it locked.
		     b.Battle().finishABattle = true;
		     b.Player().health = 5;
	     }},
	    {"ACC_05", 1, "soul tally", [](ShippedBattle &b) { b.Run().experience = {2500, 0}; }},
	    {"ACC_06", 1, "soul tally", [](ShippedBattle &b) { b.Battle().winAGame = true; }},
	    {"ACC_07", 1, "won battle", [](ShippedBattle &b) { b.Battle().finishABattle = true; }},
	    {"ACC_08", 1, "statuses", [](ShippedBattle &b) { b.Battle().appliedExposed = 5; }},
	    {"HUN_01", 2, "bullets", [](ShippedBattle &b) { b.Player().spentBulletsPerTurn = 6; }},
	    {"HUN_02", 2, "won battle", [](ShippedBattle &b) { b.Battle().finishABattle = true; }},
	    {"HUN_03", 2, "card effects", [](ShippedBattle &b) { b.Battle().appliedPoison = 40; }},
	    {"HUN_04", 2, "player turn start", [](ShippedBattle &b) { b.Battle().cardsPlayedThisTurn = 8; }},
	    {"HUN_05", 2, "battle start", [](ShippedBattle &b) { b.Run().experience = {0, 2500}; }},
	    {"HUN_06", 2, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().fightTurn = 3;
	     }},
	    {"HUN_07", 2, "won battle", [](ShippedBattle &b) { b.Battle().cardsPlayedThisFight = 40; }},
	    {"HUN_08", 2, "soul tally", [](ShippedBattle &b) { b.Battle().winAGame = true; }},
	};
	std::set<std::string> covered;
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.id);
		// A new battle for each row, so counters arranged for one achievement cannot unlock the
		// next.
		ShippedBattle battle(row.character);
		const GameAchievements *a = battle.Copy(row.id);
		ASSERT_NE(a, nullptr);
		covered.insert(row.id);
		row.arrange(battle);
		// An achievement may have several entries, so the kinds of them all are gathered before
		// choosing which moments are foreign to it.
		std::set<T> kinds;
		for (const auto &entry : a->achievements)
			kinds.insert(entry.achievementType);
		// Fires the moments that share no kind with the achievement, with its counters already
		// met, so a check that ignored the kind would show up here. Moments that share one are
		// skipped because they may rightly unlock it: an entry of kind level rules out both the
		// battle start and the soul tally.
		for (const auto &[moment, asked] : Moments())
			if (std::none_of(asked.begin(), asked.end(), [&](T kind) { return kinds.count(kind); }))
				battle.Fire(moment);
		EXPECT_FALSE(a->unlocked) << "before its moment";
		battle.Fire(row.moment);
		EXPECT_TRUE(a->unlocked) << "at " << row.moment;

		// Loaded after the moment, so the checks below read what was stored and not the battle's
		// memory.
		const GameSessionInfo profile = GameSessionInfo::LoadData();
		const bool general = std::string(row.id).starts_with("GEN_");
		// General ids share one list, while character ids are kept apart per character; the frames
		// below are split the same way.
		const std::vector<std::string> &ids =
		    general ? profile.generalAchievements : (row.character == 1 ? profile.achievements : profile.achievementsChar2);
		EXPECT_TRUE(Has(ids, row.id));
		const std::vector<std::string> &frames =
		    general ? profile.generalRewards : (row.character == 1 ? profile.accursedFrames : profile.huntressFrames);
		// The profile stores the last part of the reward path: "A/B/Frame" is looked up as
		// "Frame". Without a slash, rfind gives npos, adding 1 wraps to 0 and the whole text is
		// compared.
		for (const std::string &reward : a->achievements.front().achievementReward)
			EXPECT_TRUE(Has(frames, reward.substr(reward.rfind('/') + 1))) << reward;
	}
	// 14 general, 8 Accursed and 8 Huntress ids. As covered is a set, a row repeated by mistake
	// cannot make up for a missing one.
	EXPECT_EQ(covered.size(), 30u);
}

// The conditions that make the shipped achievements hard: a blow taken, an attack card played, a
// rest, a relic used, a bullet spent, a turn too many each keep theirs locked at the moment.
TEST(ShippedAchievementUnlocks, TheirExtraConditionsHoldThemBack)
{
	// Most rows meet the main condition and then break one extra, so the lock can be put down to
	// that extra. GEN_03 and ACC_04 sit one step past the values that unlock them above: turn 3
	// instead of 2, health 6 instead of 5.
	const Row rows[] = {
	    {"GEN_02", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().dmgReceived = 1;
	     }},
	    {"GEN_03", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().fightTurn = 3;
	     }},
	    {"ACC_04", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Player().health = 6;
	     }},
	    {"ACC_06", 1, "soul tally",
	     [](ShippedBattle &b)
	     {
		     b.Battle().winAGame = true;
		     b.Battle().usedRestNode = true;
	     }},
	    {"ACC_07", 1, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().usedAttackCard = true;
	     }},
	    {"HUN_02", 2, "won battle",
	     [](ShippedBattle &b)
	     {
		     b.Battle().finishABattle = true;
		     b.Battle().spentBullets = 1;
	     }},
	    {"HUN_08", 2, "soul tally",
	     [](ShippedBattle &b)
	     {
		     b.Battle().winAGame = true;
		     b.Battle().usedRelics = true;
	     }},
	    {"GEN_14", 1, "battle log", [](ShippedBattle &) { RecordEverything(false); }},
	};
	for (const Row &row : rows)
	{
		SCOPED_TRACE(row.id);
		ShippedBattle battle(row.character);
		row.arrange(battle);
		battle.Fire(row.moment);
		// A missing copy must stop the test here, since the next line dereferences it.
		ASSERT_NE(battle.Copy(row.id), nullptr);
		EXPECT_FALSE(battle.Copy(row.id)->unlocked);
	}
}

// The compendium achievement over a profile that holds all a run records (upgraded names too):
// reachable; one enemy of the acts missing blocks it.
TEST(ShippedAchievementUnlocks, TheBattleLogIsReachable)
{
	ShippedBattle battle(2);
	RecordEverything(true);
	EXPECT_TRUE(battle.Battle().EvaluateBattleLogStatus());
	// The first entry comes from act 1, because RecordEverything adds the acts in order. The
	// second evaluation must read the changed profile again; a result kept from the first call
	// would still be true.
	GameSessionInfo::Change([](GameSessionInfo &p) { p.defeatedEnemies.erase(p.defeatedEnemies.begin()); });
	EXPECT_FALSE(battle.Battle().EvaluateBattleLogStatus());
}

// The battle scene sets the lists up from the folders (the profile's ids left out) and a won battle
// books the first victory at its end, not before; with the scene value set, nothing is loaded.
TEST(ShippedAchievementUnlocks, TheBattleSceneSetsUpAndUnlocksAtTheEnd)
{
	{
		BotBattle::Options options;
		options.seed = 3;
		options.character = 1;
		options.playerHealth = 500;
		// Declared before the BotBattle because the watch callback holds a reference to it and may
		// run as long as the battle lives.
		bool unlockedEarly = false;
		options.watch = [&](BattleManager &bm)
		{
			// Reads the stored profile and not the battle's flags, so a booking made before the
			// end of the match is caught even if the battle itself shows no sign of it.
			if (!bm.endMatchCalled && Has(GameSessionInfo::LoadData().generalAchievements, "GEN_01"))
				unlockedEarly = true;
		};
		BotBattle battle(options);
		ASSERT_TRUE(battle.Begin());
		BattleManager &bm = *battle.Battle();
		EXPECT_EQ(bm.overallAchievement.size(), 14u);
		EXPECT_EQ(bm.characterAchievement.size(), 8u);
		EXPECT_EQ(bm.totalOverallAchievements, 13);
		// Counts both characters, 8 + 8, although the pending list above holds just the 8 of the
		// character in play.
		EXPECT_EQ(bm.totalCharacterAchievements, 16);
		EXPECT_GT(bm.totalEnemies, 0);
		EXPECT_GT(bm.totalCardsInOtherDeck, 0);
		// Must be a victory, or the GEN_01 checks below would say nothing. The outcome rests on
		// the seed and the 500 health set above.
		ASSERT_EQ(battle.Play(), BotBattle::Outcome::victory);
		EXPECT_FALSE(unlockedEarly);
		EXPECT_TRUE(Has(GameSessionInfo::LoadData().generalAchievements, "GEN_01"));
		// Unlocking also takes the achievement off the pending list, so later moments no longer
		// evaluate it.
		EXPECT_TRUE(std::none_of(bm.overallAchievement.begin(), bm.overallAchievement.end(),
		                         [](const GameAchievements *a) { return a->achievementId == "GEN_01"; }));
		// The loaded definitions stay locked: only the battle's copies are marked.
		for (const GameAchievements *a : Engine::Resources::LoadAll<GameAchievements>("Achievements"))
			EXPECT_FALSE(a->unlocked) << a->achievementId;
	}
	{
		// The first battle has ended with its scope. The last check of this block needs a profile
		// without the GEN_01 booked there, so it relies on a BotBattle starting from a fresh one.
		BotBattle::Options options;
		options.seed = 3;
		options.dontCheckAchievements = true;
		BotBattle battle(options);
		ASSERT_TRUE(battle.Begin());
		EXPECT_TRUE(battle.Battle()->overallAchievement.empty());
		EXPECT_TRUE(battle.Battle()->characterAchievement.empty());
		// The outcome is ignored on purpose: whether won or lost, the battle must book nothing.
		battle.Play();
		EXPECT_TRUE(GameSessionInfo::LoadData().generalAchievements.empty());
	}
}

namespace
{

// Differs from Row in that act performs a game operation and has to reach the achievement check by
// itself. With unlocks false, the same operation must run and leave the achievement locked.
struct Moment
{
	const char *id;
	int character;
	std::function<void(ShippedBattle &)> arrange;
	std::function<void(ShippedBattle &)> act; // the game's own operation of the moment
	bool unlocks;
};

// Brings about a death without a blow: the health is set directly and HealthCheck then handles the
// dying. No damage calculation takes part, so damage achievements are not drawn in.
void Kill(ShippedBattle &b, ControllerHook &c)
{
	c.health = 0;
	c.HealthCheck(b.Battle());
}

// The card comes from inline JSON and is applied with the player as its user, so what it does to
// the target counts as the player's doing.
void Apply(ShippedBattle &b, ControllerHook &target, const std::string &json)
{
	const CardBase &card = b.DefineCard(json);
	target.ApplyCard(&card, false, b.Battle(), &b.Player(), false, false);
}

// Statuses stacked by a card act at their holder's next turn start.
void Stack(ShippedBattle &b, ControllerHook &target, const std::string &json)
{
	target.StackStatusEffects(b.DefineCard(json), b.Battle());
	target.InitTurn(b.Battle());
}

// Every enemy of that rank of the five acts in the profile's defeated list.
void DefeatedOfRank(ShippedBattle &b, RankType rank)
{
	GameSessionInfo::Change(
	    [&](GameSessionInfo &p)
	    {
		    for (const auto *act : {&b.Battle().act1Enemies, &b.Battle().act2Enemies, &b.Battle().act3Enemies,
		                            &b.Battle().act4Enemies, &b.Battle().act5Enemies})
			    for (const auto &e : *act)
				    if (e->rankType == rank)
					    p.defeatedEnemies.push_back(e->enemyName);
	    });
}

// The final boss beaten at the end of the castle's fixed map.
void FinalVictory(ShippedBattle &b)
{
	// Level and map point must be in place before the kill, since the enemy's death ends the
	// battle and the end is judged by where the run stands.
	b.Run().currentLevel = 5;
	b.Run().currentMapPoint = "ID08";
	Kill(b, b.AddEnemy(190));
}

} // namespace

// The shipped achievements through the game's own moments: a won battle (the enemy's death), the
// final victory, a blow, a block, a card's statuses and effect lines, bullets spent, the soul
// tally; each locked until its moment and, with one of its conditions missing, after it.
TEST(ShippedAchievementUnlocks, TheGamesOwnMomentsUnlockThem)
{
	// Every enemy of the battle dies (one is made when there is none): the battle is won.
	auto win = [](ShippedBattle &b)
	{
		if (b.Battle().enemyControllers.empty())
			b.AddEnemy(20);
		// Works on a copy, because deaths may change the live list during the loop. Get() is
		// tested for null in case an enemy is already gone when its turn comes.
		const std::vector<Engine::Ref<ControllerHook>> enemies = b.Battle().enemyControllers;
		for (const Engine::Ref<ControllerHook> &enemy : enemies)
			if (ControllerHook *e = enemy.Get())
				Kill(b, *e);
		// Makes sure that the battle really ended; otherwise a held-back row would pass just
		// because the fight was still going on.
		EXPECT_TRUE(b.Battle().endMatchCalled);
	};
	auto nothing = [](ShippedBattle &) {};
	// The player is the one struck, for 3, by an enemy that stays alive. The win that follows then
	// kills this enemy and does not need to make one.
	auto hit = [](ShippedBattle &b) { b.Player().DamageCalculation(3, b.AddEnemy(20), false); };
	// Several ids appear twice, on either side of their limit: shield 40 and 39, damage 40 and 39,
	// turn 2 and 3, health 5 and 6, three and two kills. ACC_05 appears with its 2500 experience
	// in the first slot and then in the second, which shows that the other character's experience
	// does not count. GEN_06 starts from difficulty 19, one below the 20 set directly in the first
	// test, and leaves the last step to the final victory.
	const Moment moments[] = {
	    {"GEN_01", 1, nothing, win, true},
	    {"GEN_02", 1, [](ShippedBattle &b) { b.Battle().fightTurn = 4; }, win, true},
	    {"GEN_02", 1, hit, win, false},
	    {"GEN_03", 1, [](ShippedBattle &b) { b.Battle().fightTurn = 2; }, win, true},
	    {"GEN_03", 1, [](ShippedBattle &b) { b.Battle().fightTurn = 3; }, win, false},
	    {"GEN_06", 1,
	     [](ShippedBattle &b) { b.Run().selectedLevel = b.Run().difficultyLevel = 19; }, FinalVictory, true},
	    {"GEN_07", 1,
	     [](ShippedBattle &b)
	     {
		     b.Run().endlessMode = true;
		     // One below the 5 set directly in the first test: the win itself has to supply the
		     // last level before the check.
		     b.Battle().endlessLevel = 4;
	     },
	     win, true},
	    {"GEN_10", 1, nothing, [](ShippedBattle &b) { b.Player().CalculateShield(40); }, true},
	    {"GEN_10", 1, nothing, [](ShippedBattle &b) { b.Player().CalculateShield(39); }, false},
	    {"GEN_13", 2, nothing, FinalVictory, true},
	    {"ACC_01", 1, nothing,
	     [](ShippedBattle &b) { b.AddEnemy(100).DamageCalculation(40, b.Player(), false); }, true},
	    {"ACC_01", 1, nothing,
	     [](ShippedBattle &b) { b.AddEnemy(100).DamageCalculation(39, b.Player(), false); }, false},
	    {"ACC_02", 1, nothing,
	     [](ShippedBattle &b)
	     { Stack(b, b.Player(), R"({"cardName": "Rage", "statusEffects": [{"attributeType": "strength", "value": 15, "life": 3}]})"); },
	     true},
	    {"ACC_03", 1, nothing,
	     [](ShippedBattle &b)
	     { Apply(b, b.AddEnemy(300), R"({"cardName": "Flay", "effects": [{"attributeType": "bleeding", "value": 100}]})"); },
	     true},
	    {"ACC_04", 1, [](ShippedBattle &b) { b.Player().health = 5; }, win, true},
	    {"ACC_04", 1, [](ShippedBattle &b) { b.Player().health = 6; }, win, false},
	    {"ACC_06", 1, nothing, FinalVictory, true},
	    {"ACC_07", 1, nothing, win, true},
	    {"ACC_08", 1, nothing,
	     [](ShippedBattle &b)
	     {
		     // The life of 5 is what matches the appliedExposed of 5 in the first test; the value
		     // of 0.5 does not enter that count.
		     Stack(b, b.AddEnemy(50),
		           R"({"cardName": "Bare", "statusEffects": [{"attributeType": "vulnerable", "value": 0.5, "life": 5}]})");
	     },
	     true},
	    {"ACC_05", 1, [](ShippedBattle &b) { b.Run().experience = {2500, 0}; },
	     [](ShippedBattle &b) { b.Battle().CheckForSouls(); }, true},
	    {"ACC_05", 1, [](ShippedBattle &b) { b.Run().experience = {0, 2500}; },
	     [](ShippedBattle &b) { b.Battle().CheckForSouls(); }, false},
	    {"HUN_01", 2, [](ShippedBattle &b) { b.Battle().demonicBullets = 6; },
	     [](ShippedBattle &b) { b.Player().DemonicCheck(6, b.Battle(), nullptr, nullptr); }, true},
	    {"HUN_02", 2, nothing, win, true},
	    {"HUN_03", 2, nothing,
	     [](ShippedBattle &b)
	     { Apply(b, b.AddEnemy(300), R"({"cardName": "Venom", "effects": [{"attributeType": "poison", "value": 40}]})"); },
	     true},
	    {"HUN_05", 2, [](ShippedBattle &b) { b.Run().experience = {0, 2500}; },
	     [](ShippedBattle &b) { b.Battle().CheckForSouls(); }, true},
	    {"HUN_06", 2, [](ShippedBattle &b) { b.Battle().fightTurn = 3; }, win, true},
	    {"HUN_07", 2, [](ShippedBattle &b) { b.Battle().cardsPlayedThisFight = 40; }, win, true},
	    {"HUN_08", 2, nothing, FinalVictory, true},
	    {"GEN_08", 1, [](ShippedBattle &b) { DefeatedOfRank(b, RankType::boss); }, win, true},
	    {"GEN_09", 2, [](ShippedBattle &b) { DefeatedOfRank(b, RankType::elite); }, win, true},
	    {"GEN_09", 2, [](ShippedBattle &b) { DefeatedOfRank(b, RankType::boss); }, win, false},
	    {"GEN_11", 1,
	     [](ShippedBattle &b)
	     {
		     // win kills them all without a turn passing, so the three deaths fall in the same
		     // turn.
		     for (int i = 0; i < 3; ++i)
			     b.AddEnemy(10);
	     },
	     win, true},
	    {"GEN_11", 1,
	     [](ShippedBattle &b)
	     {
		     for (int i = 0; i < 2; ++i)
			     b.AddEnemy(10);
	     },
	     win, false},
	    {"GEN_14", 1, [](ShippedBattle &) { RecordEverything(true); }, [](ShippedBattle &b) { b.Battle().RecordData(); },
	     true},
	    {"GEN_12", 2, [](ShippedBattle &b) { b.Run().collectedSouls = 2000; },
	     [](ShippedBattle &b) { b.Battle().CheckForSouls(); }, true},
	};
	for (const Moment &m : moments)
	{
		// The suffix tells apart the two rows that share an id when one fails.
		SCOPED_TRACE(std::string(m.id) + (m.unlocks ? "" : " held back"));
		ShippedBattle battle(m.character);
		// A battle built by hand may not have counted a turn yet, so it starts from at least turn
		// 1. This precedes arrange, which lets a row set its own turn.
		battle.Battle().fightTurn = std::max(battle.Battle().fightTurn, 1);
		m.arrange(battle);
		const GameAchievements *a = battle.Copy(m.id);
		ASSERT_NE(a, nullptr);
		// Shows that arranging is not enough by itself, for example that the blow in the held-back
		// GEN_02 row unlocks nothing.
		EXPECT_FALSE(a->unlocked) << "before its moment";
		m.act(battle);
		EXPECT_EQ(a->unlocked, m.unlocks);
		const GameSessionInfo profile = GameSessionInfo::LoadData();
		const std::vector<std::string> &ids = std::string(m.id).starts_with("GEN_")
		                                          ? profile.generalAchievements
		                                          : (m.character == 1 ? profile.achievements : profile.achievementsChar2);
		// Flag and profile must agree in both directions: a held-back id must not be booked
		// either.
		EXPECT_EQ(Has(ids, m.id), m.unlocks);
	}
}

// The battle scene's start evaluates corruption and level: the run's unlocked corruption and the
// character's experience at the start of a battle unlock theirs there.
TEST(ShippedAchievementUnlocks, TheBattleSceneStartEvaluatesCorruptionAndLevel)
{
	BotBattle::Options options;
	options.seed = 5;
	options.character = 2;
	BotBattle battle(options);
	// The values are written after the BotBattle is built and before Begin, which evaluates them
	// as the scene starts. The 2500 sits in the second slot because character 2 is playing.
	SessionManager &run = SessionManager::singleton();
	run.difficultyLevel = 5;
	run.experience = {0, 2500};
	ASSERT_TRUE(battle.Begin());
	const GameSessionInfo profile = GameSessionInfo::LoadData();
	EXPECT_TRUE(Has(profile.generalAchievements, "GEN_04"));
	// Difficulty 5 reaches GEN_04 but not GEN_05, whose row in the first test uses 10.
	EXPECT_FALSE(Has(profile.generalAchievements, "GEN_05"));
	// Compares whole lists, so a second Huntress achievement or frame booked at the start would
	// fail as well.
	EXPECT_EQ(profile.achievementsChar2, std::vector<std::string>{"HUN_05"});
	EXPECT_EQ(profile.huntressFrames, std::vector<std::string>{"Ember Huntress"});
	// One unlock on each side: 14 - 1 = 13 general and 8 - 1 = 7 character achievements are still
	// pending.
	EXPECT_EQ(battle.Battle()->overallAchievement.size(), 13u);
	EXPECT_EQ(battle.Battle()->characterAchievement.size(), 7u);
}
