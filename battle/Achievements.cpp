/*
 * Decides which pending achievements a battle has earned, stores them in the profile and works out
 * whether the compendium is complete. CheckForSpecificAchievements narrows the pending lists to
 * one kind and hands them to CheckForCompletedAchievements, which tests the entries, announces and
 * stores what unlocked and takes it off its pending list. The checks share gameSessionInfo, the
 * battle's copy of the profile, which is replaced by the result of each GameSessionInfo::Change.
 * LoadAllEnemiesInGame has to fill the five act lists before the boss, elite and compendium
 * checks, because those compare the lists with the recorded defeats.
 */
#include "battle/BattleManager.h"

#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/GameAchievements.h"
#include "content/RelicHolder.h"
#include "engine/Log.h"
#include "engine/ResourceListing.h"
#include "engine/Resources.h"
#include "run/SessionManager.h"
#include "shell/AchievementBanner.h"
#include "shell/LocalizationUtility.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <charconv>

namespace Rivo
{

namespace
{

using Entry = GameAchievements::GameAchievement;

constexpr const char *ENEMY_FOLDERS[] = {"Enemies/Act 1/Scriptables", "Enemies/Act 2/Scriptables",
                                         "Enemies/Act 3/Scriptables", "Enemies/Act 4/Scriptables",
                                         "Enemies/Act 5/Scriptables"};
constexpr const char *GENERAL_FOLDER = "Achievements/General";
constexpr const char *ACCURSED_FOLDER = "Achievements/Accursed";
constexpr const char *HUNTRESS_FOLDER = "Achievements/Huntress";

// Stand-ins of every enemy under a folder, with the name and rank the counters read and nothing
// else (a whole copy of every enemy's states and cards would cost more than the rest of the
// battle's start). Made once per listing of the folder and handed to every battle until the
// listing changes: nobody writes into them.
const std::vector<std::shared_ptr<Characters>> &EnemyStandIns(std::size_t act)
{
	struct Kept
	{
		std::uint64_t serial = 0;
		std::vector<std::shared_ptr<Characters>> standIns;
	};
	static Kept kept[std::size(ENEMY_FOLDERS)];
	const std::vector<Characters *> enemies = Engine::Resources::LoadAll<Characters>(ENEMY_FOLDERS[act]);
	const std::uint64_t serial = Engine::ResourceListing::Serial(ENEMY_FOLDERS[act]);
	Kept &pool = kept[act];
	if (serial == 0 || serial != pool.serial)
	{
		pool.standIns.clear();
		for (const Characters *enemy : enemies)
		{
			auto entry = std::make_shared<Characters>();
			entry->resourcePath = enemy->resourcePath;
			entry->enemyName = enemy->enemyName;
			entry->rankType = enemy->rankType;
			pool.standIns.push_back(std::move(entry));
		}
		pool.serial = serial;
	}
	return pool.standIns;
}

bool Contains(const std::vector<std::string> &list, const std::string &name)
{
	return std::find(list.begin(), list.end(), name) != list.end();
}

// The position of a path node in its path: the id without "ID" and without its first character
// (the path digit), "ID15" -> 5. Ids that are no path node ("END", "Endless") have none.
bool NodePosition(const std::string &nodeId, std::string &text, int &position)
{
	text = nodeId;
	// The search starts over after each removal, so every "ID" goes: "ID112" becomes "112" and
	// then, without the path digit, "12".
	for (std::size_t at = text.find("ID"); at != std::string::npos; at = text.find("ID"))
		text.erase(at, 2);
	if (!text.empty())
		text.erase(0, 1);
	const char *end = text.data() + text.size();
	const auto [stop, error] = std::from_chars(text.data(), end, position);
	// The whole rest must be a number: "ID1" leaves nothing and "END" leaves "ND", so both give
	// false. text is filled even then, for the caller's log.
	return !text.empty() && error == std::errc() && stop == end;
}

// Every achievement id of a folder except those of the compendium achievement itself.
bool AllUnlocked(const char *folder, const std::vector<std::string> &unlocked, bool skipBattleLog, int &count)
{
	// count is added to, not reset, so one counter can run over several folders. An empty folder
	// gives true, and the caller needs the count to tell that from a real completion.
	bool all = true;
	for (const GameAchievements *achievement : Engine::Resources::LoadAll<GameAchievements>(folder))
	{
		// The compendium achievement would otherwise wait for its own id and could never unlock.
		if (skipBattleLog && achievement->CheckForAchievementsType(AchievementType::completeBattleLog))
			continue;
		++count;
		all = all && Contains(unlocked, achievement->achievementId);
	}
	return all;
}

} // namespace

void BattleManager::CheckForSpecificAchievements(AchievementType type)
{
	if (dontCheckAchievements)
		return;
	auto evaluate = [&](const std::vector<GameAchievements *> &pending, const char *kind)
	{
		std::vector<GameAchievements *> concerned;
		for (GameAchievements *achievement : pending)
			if (achievement && achievement->CheckForAchievementsType(type))
				concerned.push_back(achievement);
		if (!concerned.empty())
			CheckForCompletedAchievements(concerned, kind);
	};
	// The character list goes first, so ids it unlocks are already in the profile when entries of
	// the general list read it.
	evaluate(characterAchievement, "character");
	evaluate(overallAchievement, "general");
}

void BattleManager::CheckForCompletedAchievements(const std::vector<GameAchievements *> &list, const std::string &kind)
{
	SessionManager &run = SessionManager::singleton();
	const int c = run.selectedCharacter;
	const std::size_t index = static_cast<std::size_t>(std::max(c - 1, 0));
	ControllerHook *player = playerController.Get();
	std::vector<GameAchievements *> unlockedNow;

	// One entry: true when it holds. Entries are evaluated in order and all of them run, because
	// some write counters into the profile on the way.
	auto holds = [&](const Entry &e) -> bool
	{
		const int v = e.value;
		const std::string &d = e.description;
		switch (e.achievementType)
		{
		case AchievementType::level:
		{
			// Whole levels only: with 100 experience per level, 250 gives 2, which meets v = 2 but
			// not v = 3. The floor of 1 keeps a zero setting from dividing by zero.
			const int perLevel = std::max(FastLookUp::singleton()->experiencePerLevel, 1);
			const int experience = index < run.experience.size() ? run.experience[index] : 0;
			return experience / perLevel >= v;
		}
		case AchievementType::killBoss:
			return index < gameSessionInfo.eliminateShogun.size() && gameSessionInfo.eliminateShogun[index];
		case AchievementType::damageDone:
			return lastDmgDoneByPlayer >= v;
		case AchievementType::endlessLevel:
			return endlessLevel >= v;
		case AchievementType::corruption:
			return run.difficultyLevel >= v;
		case AchievementType::bossFight:
			return bossFight;
		case AchievementType::health:
		{
			// Without a player the health counts as 0. A description other than these three sets
			// no limit, unlike the other described kinds, where an unknown one fails the entry.
			const int health = player ? player->health : 0;
			if (d == "equal")
				return health == v;
			if (d == "higher")
				return health >= v;
			if (d == "lower")
				return health <= v;
			return true;
		}
		case AchievementType::bleeding:
			return appliedBleeding >= v;
		case AchievementType::spentBullets:
			// The two scopes compare in opposite directions: with v = 3, "turn" needs 3 or more
			// bullets in the turn, while "fight" allows 3 or fewer in the fight.
			if (d == "turn")
				return player && player->spentBulletsPerTurn >= v;
			if (d == "fight")
				return spentBullets <= v;
			return false;
		case AchievementType::poison:
			return appliedPoison >= v;
		case AchievementType::souls:
			if (d == "run")
				return totalSouls >= v;
			if (d.empty())
				return static_cast<long long>(totalSpentSouls) + run.collectedSouls >= v;
			return false;
		case AchievementType::gold:
			return spentGold <= v;
		case AchievementType::exposed:
			return appliedExposed >= v;
		case AchievementType::winAGame:
			return winAGame;
		case AchievementType::usedRelics:
			return !usedRelics;
		case AchievementType::cardsInHand:
		{
			// Holds for an empty hand and for a hand whose single card is the one used last, so a
			// played card still listed in handCards does not spoil it.
			if (handCards.empty())
				return true;
			const CardHook *first = handCards.front().Get();
			const CardHook *last = lastCardUsed.Get();
			const bool other = first != last;
			auto name = [](const CardHook *card)
			{ return card && card->cardBase ? card->cardBase->cardName : std::string(); };
			Engine::Debug::Log("cardsInHand :: (handCards.Count: " + CombatMath::Text(static_cast<int>(handCards.size())) +
			                   " handCards[0] != lastCardUsed: " + name(first) + "lastCardUsed: " + name(last) +
			                   "handCards[0] != lastCardUsed) : " + (other ? "True" : "False"));
			return handCards.size() == 1 && !other;
		}
		case AchievementType::killAllTheBosses:
		case AchievementType::killAllTheElites:
		{
			const bool bosses = e.achievementType == AchievementType::killAllTheBosses;
			LoadAllEnemies(bosses ? RankType::boss : RankType::elite);
			const std::size_t missing = bosses ? allBosses.size() : allElites.size();
			const int killed = bosses ? totalBossesKilled : totalElitesKilled;
			if (bosses)
				Engine::Debug::Log("allBosses.Count: " + CombatMath::Text(static_cast<int>(missing)));
			// The profile's counter only rises: 3 defeated against a stored 2 writes 3, while an
			// equal or higher stored value stays. LoadAllEnemies must run before this, as it
			// refreshes gameSessionInfo and both counts.
			int &stored = bosses ? gameSessionInfo.bossesKilled : gameSessionInfo.elitesKilled;
			if (missing != 0 && stored < killed)
				gameSessionInfo = GameSessionInfo::Change(
				    [&](GameSessionInfo &profile)
				    { (bosses ? profile.bossesKilled : profile.elitesKilled) = killed; });
			return missing == 0;
		}
		case AchievementType::killXEnemies:
		{
			// The description picks both the profile field and the battle's counter that goes into
			// it. The counter is stored on each evaluation, met or not; an unknown description
			// returns before anything is written.
			int GameSessionInfo::*field = nullptr;
			int counter = 0;
			if (d == "boss")
				field = &GameSessionInfo::bEnemiesKilledThisTurn, counter = bEnemiesKilledThisTurn;
			else if (d == "elite")
				field = &GameSessionInfo::eEnemiesKilledThisTurn, counter = eEnemiesKilledThisTurn;
			else if (d == "common")
				field = &GameSessionInfo::cEnemiesKilledThisTurn, counter = cEnemiesKilledThisTurn;
			else
				return false;
			gameSessionInfo = GameSessionInfo::Change([&](GameSessionInfo &profile) { profile.*field = counter; });
			return counter >= v;
		}
		case AchievementType::gameTime:
			return gameTime <= static_cast<float>(v);
		case AchievementType::finishABattle:
			return finishABattle;
		case AchievementType::unusedAp:
			return unusedAp >= static_cast<float>(v);
		case AchievementType::dmgReceived:
			return dmgReceived <= static_cast<float>(v);
		case AchievementType::dontUseRestNode:
			return !usedRestNode;
		case AchievementType::mightInBattle:
			return mightInBattle >= v;
		case AchievementType::cardsPlayed:
			if (d == "turn")
				return cardsPlayedThisTurn >= v;
			if (d == "fight")
				return cardsPlayedThisFight >= v;
			return false;
		case AchievementType::defenseGained:
			return player && player->defenseGained >= v;
		case AchievementType::defeatInXTurns:
			return fightTurn <= v;
		case AchievementType::dontUseACard:
			if (d == "defense")
				return player && !player->usedDefenseCard;
			if (d == "attack")
				return !usedAttackCard;
			return false;
		case AchievementType::dieInBattle:
		{
			std::string text;
			int position = 0;
			const bool parsed = NodePosition(run.currentMapPoint, text, position);
			Engine::Debug::Log("Nodo: " + text);
			// A node that is no path position (the final node, the endless node) is no place to die at.
			return parsed && position == v;
		}
		case AchievementType::completeBattleLog:
			Engine::Debug::Log("In completeBattleLog: ");
			return EvaluateBattleLogStatus();
		}
		// A kind without a case above counts as met, so a new AchievementType needs its own case
		// or its entries restrict nothing.
		return true;
	};

	for (GameAchievements *achievement : list)
	{
		Engine::Debug::Log("IN LIST IN");
		GameSessionInfo::LoadData(gameSessionInfo);
		if (!achievement || achievement->unlocked)
			continue;
		// Starting from false for an empty entry list keeps an achievement without conditions from
		// unlocking at once; otherwise one failed entry is enough to clear h.
		bool h = !achievement->achievements.empty();
		for (const Entry &entry : achievement->achievements)
			if (!holds(entry))
				h = false;
		if (!h)
			continue;

		// Marked before anything is stored, so the same achievement met again later in list is
		// skipped and its id is not added twice.
		achievement->unlocked = true;
		unlockedNow.push_back(achievement);
		if (UIManager *hud = userInterface.Get())
			AchievementBanner::Announce(*hud, LocalizationUtility::Localize(hud->localization.Get(), achievement->nameKey,
			                                                                 achievement->achievementName));
		// Only the first entry's rewards are given. Each is kept as its last path part, so
		// "Frames/Gold" is stored as "Gold" and a name without a slash as it is.
		std::vector<std::string> rewardNames;
		if (!achievement->achievements.empty())
			for (const std::string &sprite : achievement->achievements.front().achievementReward)
				rewardNames.push_back(sprite.substr(sprite.rfind('/') == std::string::npos ? 0 : sprite.rfind('/') + 1));
		const std::string &id = achievement->achievementId;
		gameSessionInfo = GameSessionInfo::Change(
		    [&](GameSessionInfo &profile)
		    {
			    const bool general = kind == "general";
			    std::vector<std::string> &ids =
			        general ? profile.generalAchievements : (c == 1 ? profile.achievements : profile.achievementsChar2);
			    std::vector<std::string> &rewards =
			        general ? profile.generalRewards : (c == 1 ? profile.accursedFrames : profile.huntressFrames);
			    ids.push_back(id);
			    rewards.insert(rewards.end(), rewardNames.begin(), rewardNames.end());
		    });
		Engine::Debug::Log("Achievement unlocked: " + id);
	}

	// Removal waits until the loop is over because list may be the pending vector itself, and
	// erasing from it earlier would break the iteration. A kind other than the two known ones
	// removes nothing.
	std::vector<GameAchievements *> &pending = kind == "character" ? characterAchievement : overallAchievement;
	if (kind == "character" || kind == "general")
		std::erase_if(pending, [&](const GameAchievements *a)
		              { return std::find(unlockedNow.begin(), unlockedNow.end(), a) != unlockedNow.end(); });
}

void BattleManager::LoadAllEnemies(RankType type)
{
	// Every rank but boss and elite shares the common list and count. CheckForType makes the same
	// choice, and the two have to agree, or it would add to a list that was not cleared.
	std::vector<const Characters *> &list =
	    type == RankType::boss ? allBosses : (type == RankType::elite ? allElites : allCommon);
	int &killed = type == RankType::boss ? totalBossesKilled
	                                     : (type == RankType::elite ? totalElitesKilled : totalCommonKilled);
	// Cleared once here because CheckForType only adds: with 2, 2 and 1 bosses in three acts and 3
	// of their names recorded, killed ends at 3 and the list holds 2.
	list.clear();
	killed = 0;
	GameSessionInfo::LoadData(gameSessionInfo);
	for (const auto *act : {&act1Enemies, &act2Enemies, &act3Enemies, &act4Enemies, &act5Enemies})
		CheckForType(*act, type);
}

void BattleManager::CheckForType(const std::vector<std::shared_ptr<Characters>> &list, RankType type)
{
	std::vector<const Characters *> &missing =
	    type == RankType::boss ? allBosses : (type == RankType::elite ? allElites : allCommon);
	int &killed = type == RankType::boss ? totalBossesKilled
	                                     : (type == RankType::elite ? totalElitesKilled : totalCommonKilled);
	for (const std::shared_ptr<Characters> &enemy : list)
	{
		if (!enemy || enemy->rankType != type)
			continue;
		if (Contains(gameSessionInfo.defeatedEnemies, enemy->enemyName))
			++killed;
		else
			missing.push_back(enemy.get());
	}
}

void BattleManager::LoadAllEnemiesInGame()
{
	std::vector<std::shared_ptr<Characters>> *acts[] = {&act1Enemies, &act2Enemies, &act3Enemies, &act4Enemies,
	                                                    &act5Enemies};
	totalEnemies = 0;
	for (std::size_t i = 0; i < std::size(acts); ++i)
	{
		*acts[i] = EnemyStandIns(i);
		totalEnemies += static_cast<int>(acts[i]->size());
	}
}

void BattleManager::CountCardsFromTheOtherDeck(const std::string &otherPath)
{
	const std::vector<CardBase *> cards = Engine::Resources::LoadAll<CardBase>(otherPath);
	totalCardsInOtherDeck = static_cast<int>(cards.size());
	otherDeckCards.clear();
	for (const CardBase *card : cards)
		if (card->rarity != Rarity::created)
			otherDeckCards.push_back(card->cardName);
}

bool BattleManager::EvaluateBattleLogStatus()
{
	// Inclusion, not equal sizes: names a run records beyond these (upgraded or created cards,
	// the tutorial's enemy) must not block the compendium.
	GameSessionInfo::LoadData(gameSessionInfo);
	const GameSessionInfo &profile = gameSessionInfo;
	// Each of the three checks needs something to compare, so content that is not loaded yet does
	// not pass as complete. A null pointer fails the enemy and relic checks but is passed over
	// among the cards.
	bool enemies = totalEnemies != 0;
	for (const auto *act : {&act1Enemies, &act2Enemies, &act3Enemies, &act4Enemies, &act5Enemies})
		for (const std::shared_ptr<Characters> &enemy : *act)
			enemies = enemies && enemy && Contains(profile.defeatedEnemies, enemy->enemyName);
	bool relics = !relicRewards.empty();
	for (const std::shared_ptr<RelicHolder> &relic : relicRewards)
		relics = relics && relic && Contains(profile.acquiredRelics, relic->name);
	int cardCount = 0;
	bool cards = true;
	for (const std::shared_ptr<CardBase> &card : rewards)
		if (card && card->rarity != Rarity::created)
		{
			++cardCount;
			cards = cards && Contains(profile.acquiredcards, card->cardName);
		}
	for (const std::string &name : otherDeckCards)
	{
		++cardCount;
		cards = cards && Contains(profile.acquiredcards, name);
	}
	cards = cards && cardCount != 0;
	if (!(enemies && relics && cards))
		return false;

	GameSessionInfo::LoadData(gameSessionInfo);
	// Both count the ids looked at. character runs on over the two characters' folders, so the
	// final test asks for at least one id between them, and for at least one general id besides
	// the compendium's.
	int general = 0, character = 0;
	const bool generalDone = AllUnlocked(GENERAL_FOLDER, gameSessionInfo.generalAchievements, true, general);
	const bool accursedDone = AllUnlocked(ACCURSED_FOLDER, gameSessionInfo.achievements, false, character);
	const bool huntressDone = AllUnlocked(HUNTRESS_FOLDER, gameSessionInfo.achievementsChar2, false, character);
	return general > 0 && generalDone && character != 0 && accursedDone && huntressDone;
}

} // namespace Rivo
