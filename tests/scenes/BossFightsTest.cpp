/*
 * Lets the bot play whole boss fights and checks that the scripted moments came up along the way.
 * PlayBossFight runs one encounter with extra player health and hands the battle to Watched::Look
 * through the watch callback while it is played. Look only gathers facts and never fails a test;
 * the tests then compare the gathered record with what each boss should do. Seeds are fixed, so a
 * fight can be repeated, and the last test holds the battle to that by comparing two logs.
 */
#include "support/BotBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardCosts.h"
#include "battle/CardHook.h"
#include "combat/CharacterEvent.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "shell/UIEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace Rivo;
using Rivo::Testing::BotBattle;

namespace
{

// Groups of "Battles/1Bosses".
constexpr int MOMIJI = 0;
// These numbers go to the battle as enemyGroup, so they have to follow the order of the groups in
// the battle's content.
constexpr int RED_MISTRESS = 1;
constexpr int TENGU_PAIR = 2;
// Enough health for the bot to see the whole script through before either side falls.
constexpr int LONG_FIGHT_HEALTH = 400;

// An icon counts if either of its two ids matches; empty references are passed over.
bool Shows(const ControllerHook &c, const std::string &id)
{
	return std::any_of(c.negAndPosEffects.begin(), c.negAndPosEffects.end(),
	                   [&](const Engine::Ref<UIEffect> &e) { return e && (e->originalID == id || e->effectID == id); });
}

// Only the direct parent is compared, so an enemy hung below another enemy does not count as
// standing on a slot.
bool OnAGridSlot(const BattleManager &bm, const ControllerHook &e)
{
	const Engine::Transform *parent = e.GetTransform().Parent();
	return std::any_of(bm.enemyPositions.begin(), bm.enemyPositions.end(),
	                   [&](const Engine::Ref<Engine::Transform> &slot) { return slot.Get() == parent; });
}

// What the scripts did while the battle played, gathered frame by frame.
struct Watched
{
	// The highest number of adds alive on the boss's list at one time, not the total summoned over
	// the fight.
	int mostAdds = 0;
	bool addLaidOutBesideItsParent = false;
	bool addOnTheGrid = false;
	bool explosiveAddShown = false;
	bool explosiveAddDied = false;
	bool addDrained = false;
	std::set<int> statesSeen;
	bool skillBanShown = false;
	bool bannedSkillRefused = false;
	bool survivorGrieved = false;
	std::set<std::string> enemiesSeen;
	// How many death reports have been read so far, which is also the index of the next new one.
	int deathsSeen = 0;

	// The flags are only ever set here, so something that shows for a single look is still known
	// at the end of the fight.
	void Look(BattleManager &bm, const std::string &boss)
	{
		ControllerHook *player = bm.playerController.Get();
		for (const auto &ref : bm.enemyControllers)
		{
			ControllerHook *e = ref.Get();
			if (!e || !e->character)
				continue;
			enemiesSeen.insert(e->character->enemyName);
			if (e->character->enemyName == boss)
			{
				statesSeen.insert(e->character->stateIndex);
				mostAdds = std::max(mostAdds, static_cast<int>(e->summoned.size()));
				// An add shares its boss's parent, and an offset in x shows that it was moved
				// aside instead of lying on top of the boss.
				for (const auto &add : e->summoned)
					if (add && add->GetTransform().Parent() == e->GetTransform().Parent() &&
					    add->GetTransform().LocalPosition().x != 0)
						addLaidOutBesideItsParent = true;
			}
			if (e->parentController && OnAGridSlot(bm, *e))
				addOnTheGrid = true;
			if (e->explosiveEnemies && Shows(*e, "bomb"))
				explosiveAddShown = true;
			if (e->parentController && e->totalLeech > 0)
				addDrained = true;
			// All of this must hold in the same look: a boss with at least 3 strength, in state 1,
			// and alone on the list of enemies.
			if (e->character->rankType == RankType::boss && e->strength >= 3 && e->character->stateIndex == 1 &&
			    bm.enemyControllers.size() == 1)
				survivorGrieved = true;
		}
		// Reads only the reports that are new since the last look: with 2 seen and 3 present,
		// index 2 alone. This relies on the list growing at its end.
		for (std::size_t i = static_cast<std::size_t>(deathsSeen); i < bm.deathReports.size(); ++i)
			if (const ControllerHook *dead = bm.deathReports[i].Get(); dead && dead->explosiveEnemies)
				explosiveAddDied = true;
		deathsSeen = static_cast<int>(bm.deathReports.size());
		if (!player)
			return;
		const bool skillBanned = std::any_of(player->cantPlayType.begin(), player->cantPlayType.end(),
		                                     [](const Attribute *t) { return Attribute::IsNamed(t, "Skill"); });
		// The ban must both be in force and have its icon on the player. Only then is the hand
		// searched for a skill card that the cost rules will not let the player pick up.
		if (skillBanned && Shows(*player, "Skill"))
		{
			skillBanShown = true;
			for (const auto &ref : bm.handCards)
				if (const CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->IsType("Skill") &&
				                                        !CardCosts::Affordability(bm, *card->cardBase, *player).pickedUp)
					bannedSkillRefused = true;
		}
	}
};

Watched PlayBossFight(int group, int character, int seed, std::vector<std::string> *log = nullptr)
{
	Watched watched;
	const std::string boss = group == MOMIJI ? "Rooted King Momiji" : group == RED_MISTRESS ? "The Red Mistress" : "";
	// The callback captures watched and boss by reference; both are declared before the battle and
	// so outlive it.
	BotBattle battle({.seed = seed,
	                  .character = character,
	                  .battleId = "Battles/1Bosses",
	                  .playerHealth = LONG_FIGHT_HEALTH,
	                  .silentAudio = true,
	                  .enemyGroup = group,
	                  .watch = [&](BattleManager &bm) { watched.Look(bm, boss); }});
	const BotBattle::Outcome outcome = battle.Play();
	// Victory and defeat are both fine, since the tests are about the script. Only a fight that
	// never ended fails, with the last log line as a hint.
	EXPECT_NE(outcome, BotBattle::Outcome::unfinished) << battle.Log().back();
	EXPECT_EQ(battle.App().Log().Count(Engine::LogLevel::Error), 0u);
	// The log is copied out because the battle is destroyed on return.
	if (log)
		*log = battle.Log();
	return watched;
}

} // namespace

// The Red Mistress lays her brood when her summon card lands, lays the hatchlings out beside
// her, drinks from them, webs the player's skills, changes her rotation at half health, and the
// hatchlings burst when they die.
TEST(BossFights, TheRedMistressPlaysHerWholeScript)
{
	for (int character : {1, 2})
	{
		SCOPED_TRACE(character);
		const Watched seen = PlayBossFight(RED_MISTRESS, character, 3);
		EXPECT_GE(seen.mostAdds, 2);
		EXPECT_TRUE(seen.enemiesSeen.count("Spiderling"));
		EXPECT_TRUE(seen.addLaidOutBesideItsParent);
		EXPECT_TRUE(seen.addOnTheGrid);
		EXPECT_TRUE(seen.explosiveAddShown);
		EXPECT_TRUE(seen.explosiveAddDied);
		EXPECT_TRUE(seen.addDrained);
		EXPECT_TRUE(seen.skillBanShown);
		EXPECT_TRUE(seen.bannedSkillRefused);
		// State 1 is the rotation she changes to. It is recorded only for the enemy with the
		// boss's name, so a hatchling's state cannot satisfy this.
		EXPECT_TRUE(seen.statesSeen.count(1));
	}
}

// The Rooted King turns to his autumn rotation below three quarters of his health and calls two
// kodama to his side.
TEST(BossFights, TheRootedKingFallsIntoAutumnAndCallsHisKodama)
{
	for (int character : {1, 2})
	{
		SCOPED_TRACE(character);
		const Watched seen = PlayBossFight(MOMIJI, character, 5);
		// His autumn rotation is state 2, unlike the other bosses here, whose second rotation is
		// state 1.
		EXPECT_TRUE(seen.statesSeen.count(2));
		EXPECT_GE(seen.mostAdds, 2);
		EXPECT_TRUE(seen.enemiesSeen.count("Kodama Sprout"));
		EXPECT_TRUE(seen.addOnTheGrid);
	}
}

// When one tengu falls the other grieves: a second rotation and more might.
TEST(BossFights, TheTenguPairGrievesForTheFirstToFall)
{
	for (int character : {1, 2})
	{
		SCOPED_TRACE(character);
		const Watched seen = PlayBossFight(TENGU_PAIR, character, 2);
		EXPECT_TRUE(seen.enemiesSeen.count("Kurobane"));
		EXPECT_TRUE(seen.enemiesSeen.count("Shirobane"));
		// The names above show that both tengu were there at some point, so being alone on the
		// list means that the other has fallen.
		EXPECT_TRUE(seen.survivorGrieved);
	}
}

TEST(BossFights, TheSameSeedPlaysTheSameScriptedFight)
{
	std::vector<std::string> first;
	std::vector<std::string> second;
	// Each call builds its own battle, so the two runs share the seed but no battle object.
	PlayBossFight(RED_MISTRESS, 1, 9, &first);
	PlayBossFight(RED_MISTRESS, 1, 9, &second);
	// Two empty or broken-off logs would also be equal, so a minimum length is asked for first.
	EXPECT_GT(first.size(), 10u);
	EXPECT_EQ(first, second);
}
