// SessionManager: the save file. What each write snapshots from the run and the battle scene, and
// how a record read back rebuilds the run (deck, relics, improvements, defeated bosses).
#include "run/SessionManager.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "run/JsonFileReader.h"
#include "run/UpgradeSeries.h"

#include <algorithm>
#include <charconv>

namespace Rivo
{

namespace
{

// Corruption levels read from a record are clamped to 0 through this value, so a file that holds
// 35 loads as 20.
constexpr int MAX_CORRUPTION = 20;
constexpr int LAST_ACT = 5;
constexpr const char *BATTLE_SCENE = "Forest Scene 1";

// Cuts at each separator and keeps empty parts, so the result has at least one entry: "" gives one
// empty part and "3/" gives "3" and "". Callers may therefore read parts[0] without a check.
std::vector<std::string> Split(const std::string &text, char separator)
{
	std::vector<std::string> parts;
	std::size_t start = 0;
	while (true)
	{
		const std::size_t end = text.find(separator, start);
		parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
		if (end == std::string::npos)
			return parts;
		start = end + 1;
	}
}

// A whole decimal integer (sign allowed, blanks around it ignored); none for anything else,
// including a number beyond int.
std::optional<int> ParseInt(const std::string &text)
{
	const std::size_t first = text.find_first_not_of(" \t");
	if (first == std::string::npos)
		return std::nullopt;
	const std::size_t last = text.find_last_not_of(" \t");
	const char *begin = text.data() + first;
	const char *end = text.data() + last + 1;
	// from_chars accepts a minus sign but not a plus, so a leading plus is stepped over first.
	if (*begin == '+')
		++begin;
	int value = 0;
	const auto [stop, error] = std::from_chars(begin, end, value);
	// Parsing has to end exactly at the last non-blank character: "12a" stops at the "a" and is
	// refused, and a number too large for int comes back as an error.
	if (error != std::errc() || stop != end)
		return std::nullopt;
	return value;
}

const char *CardFolder(int character)
{
	return character == 1 ? "Cards/Player Cards/1st Deck" : "Cards/Player Cards/2nd Deck";
}

// What the setMaxHealth lines of the player's relics have really added to its maximum health.
int RelicMaxHealth(const ControllerHook &player)
{
	// Sums the amount recorded on each held relic line, so a line that has added nothing counts as
	// 0. Null entries in the list are skipped.
	int added = 0;
	for (const RelicHolder *held : player.relics)
		if (held)
			for (const RelicHolder::RelicEffects &line : held->relicEffects)
				if (line.effects == Effects::setMaxHealth)
					added += line.addedMaxHealth;
	return added;
}

} // namespace

// Copies the live run into the saved fields, then lets SaveInJson write them. Progress, gold,
// health, relics and slain counters come from the battle scene's objects; the seed, act, deck and
// meta progress come from this object.
bool SessionManager::SaveGame(bool boss)
{
	BattleManager *bm = BattleManager::singleton.Get();
	ControllerHook *player = bm ? bm->playerController.Get() : nullptr;
	if (!player || endlessMode)
	{
		// An endless run has no act to continue, and without the battle scene there is no run to snapshot.
		Engine::Debug::LogWarning(endlessMode ? "SaveGame: an endless run is not saved"
		                                      : "SaveGame: no battle scene to save from; nothing written");
		return false;
	}
	gameSaved = true;
	bossCheckPoint = boss;
	if (boss)
	{
		// The next act opens with a new map.
		savedCurrentNode.clear();
		unlockedPoints.clear();
	}
	else
		savedCurrentNode = currentMapPoint;

	savedSeed = seed;
	savedCurrentNodes = bm->completeNodes;
	savedCurrentAct = currentAct;
	// The experience text travels in the record's actName, and LoadJsonData and ApplyMetaProgress
	// read savedExperience back from there. Both fields are set together so that later writes
	// agree.
	savedExperience = savedCurrentActName = SetExperience();
	savedCharacter = selectedCharacter;
	savedGold = bm->gold;
	// The per-character lists are indexed by character - 1; the clamp keeps the index at 0 or 1
	// whatever selectedCharacter holds.
	const std::size_t character = static_cast<std::size_t>(std::clamp(selectedCharacter - 1, 0, 1));
	// Level 3 with the "Human" skin becomes "3/Human", the form GetBattleInfo takes apart again.
	saveCurrentBattle = std::to_string(selectedLevel) + "/" + (character < skin.size() ? skin[character] : "Normal");
	// At an act's end the completed nodes belong to the map just finished, so the list is saved
	// empty; otherwise it is copied whole.
	savedCompletedNodes.clear();
	if (!boss)
		savedCompletedNodes = completedNodes;
	// Only slots with a known boss are overwritten. A name that LoadJsonData kept without finding
	// its template stays in its slot and is written again.
	for (std::size_t i = 0; i < defeatedBosses.size(); ++i)
		if (const Characters *defeated = defeatedBosses[i]; defeated && !defeated->ModelName().empty())
			savedDefeatedBosses[i] = std::string(defeated->ModelName());
	savedCompleteActs = completeActs;

	// The relics come back as fresh copies that add their maximum health again in the next battle.
	const int relicHealth = RelicMaxHealth(*player);
	// With 10 maximum health from relics, a maximum of 90 is saved as 80 and a health of 60 as 50.
	// Saving the full figures would count the relics' share twice after a reload.
	savedMaxPlayerHealth = player->maxHealth - relicHealth;
	savedPlayerHealth = player->health - relicHealth;

	// This holds the highest unlocked corruption level, not currentLevel, which LoadJsonData
	// derives from the number of completed acts.
	savedCurrentLevel = difficultyLevel;
	savedActivateDifficulty = activateDifficulty;
	// Cards are saved by name alone, so an upgrade survives only as far as RebuildDeck can
	// recognise it from the name.
	savedSessionDeck.clear();
	for (const std::shared_ptr<CardBase> &card : sessionDeck)
		if (card)
			savedSessionDeck.push_back(card->cardName);
	savedPlayerRelics.clear();
	for (const RelicHolder *held : player->relics)
		if (held)
			savedPlayerRelics.push_back(held->name);
	savedUpgradeItems = ImprovementTexts();
	savedCollectedSouls = collectedSouls;
	// The record's upgradePossibility carries unlocksAchieved, not the field called
	// upgradePossibility; LoadJsonData reads it back the same way.
	savedUpgradePossibility = unlocksAchieved;
	savedDiscountVoucher = discountVoucher;
	savedEnemiesSlain = bm->enemiesSlain;
	savedElitesSlain = bm->elitesSlain;
	savedBossesSlain = bm->bossesSlain;
	savedFinalBossSlain = bm->finalBossSlain;
	return SaveInJson();
}

// Refreshes only the improvements, souls, corruption level and experience text; the other saved
// fields go out with the values they already had.
bool SessionManager::SaveImprovementData()
{
	if (impPurchaseBlocked)
	{
		// The improvements of a run in progress are saved with the run.
		Engine::Debug::Log("SaveImprovementData: a run is in progress; nothing written");
		return false;
	}
	savedUpgradeItems = ImprovementTexts();
	savedCurrentLevel = difficultyLevel;
	savedCollectedSouls = collectedSouls;
	// Writes the experience text as last read or saved, rather than building it anew from the
	// experience list.
	savedCurrentActName = savedExperience;
	return SaveInJson();
}

// Blanks the run part of the saved fields but refills experience, improvements, souls and
// corruption level from the live state, so those must be up to date before the call. The live
// deck, relics and map fields are left alone.
bool SessionManager::AbandonGame(BattleManager *)
{
	gameSaved = false;
	bossCheckPoint = false;
	savedCurrentNode.clear();
	savedSeed = 0;
	savedCurrentNodes = 0;
	savedCurrentAct = 0;
	savedExperience = savedCurrentActName = SetExperience();
	savedCharacter = 1;
	savedGold = 0;
	saveCurrentBattle.clear();
	savedCompletedNodes.clear();
	savedDefeatedBosses.fill("");
	savedCompleteActs.clear();
	savedPlayerHealth = 0;
	savedMaxPlayerHealth = 0;
	savedCurrentLevel = difficultyLevel;
	savedActivateDifficulty = activateDifficulty;
	savedSessionDeck.clear();
	savedPlayerRelics.clear();
	savedUpgradeItems = ImprovementTexts();
	savedUpgradePossibility = 0;
	savedDiscountVoucher = false;
	savedCollectedSouls = collectedSouls;
	savedEnemiesSlain = savedElitesSlain = savedBossesSlain = savedFinalBossSlain = 0;
	// Lifts the block that makes SaveImprovementData refuse to write while a run is in progress.
	impPurchaseBlocked = false;
	const bool written = SaveInJson();
	// The events met in this run may come again in the next.
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) { profile.eventsPlayed.clear(); });
	// Reports the save file only; the profile is changed whether or not that write succeeded.
	return written;
}

// Unlike AbandonGame, this also empties the improvements, souls, experience text and corruption
// level. The live meta progress is then taken from the file as read back.
bool SessionManager::CleanGame()
{
	gameSaved = false;
	bossCheckPoint = false;
	savedCurrentNode.clear();
	savedSeed = 0;
	savedCurrentNodes = 0;
	savedCurrentAct = 0;
	savedCurrentActName.clear();
	savedExperience.clear();
	savedCharacter = 1;
	savedGold = 0;
	saveCurrentBattle.clear();
	savedCompletedNodes.clear();
	savedDefeatedBosses.fill("");
	savedCompleteActs.clear();
	savedPlayerHealth = 0;
	savedCurrentLevel = 0;
	savedMaxPlayerHealth = 0;
	savedActivateDifficulty = true;
	savedSessionDeck.clear();
	savedPlayerRelics.clear();
	savedUpgradeItems.clear();
	impPurchaseBlocked = false;
	savedCollectedSouls = 0;
	savedUpgradePossibility = 0;
	savedDiscountVoucher = false;
	savedEnemiesSlain = savedElitesSlain = savedBossesSlain = savedFinalBossSlain = 0;
	const bool written = SaveInJson();
	// Erased means erased: the run saved before must not come back from the backup.
	if (written)
		Engine::Files::Delete(JsonFileReader::BACKUP_PATH);

	activateDifficulty = true;
	// Reading the file back keeps memory in step with the disk: if the write failed, the earlier
	// file is still there and its improvements and souls are the ones that apply.
	if (const std::optional<GameData> record = save.LoadPlayerDataFromDataFolder())
	{
		gameSaved = record->gameSaved;
		bossCheckPoint = record->bossCheckPoint;
		upgradeItems = RebuildImpovements(record->upgradeItems);
		collectedSouls = record->collectedSouls;
		// The sum runs over upgradeItems, so it has to follow their rebuild.
		usedSouls = TakeUsedSouls();
		impPurchaseBlocked = false;
		difficultyLevel = std::clamp(record->currentLevel, 0, MAX_CORRUPTION);
		currentLevel = 1;
	}
	return written;
}

// Passes the saved fields on as they stand, so a live value reaches the file only if the caller
// copied it first; gameSaved, bossCheckPoint and currentPlayerName are passed directly. The
// arguments go by position and many neighbours share a type, so a swapped pair would still
// compile.
bool SessionManager::SaveInJson()
{
	save.UpdatePlayerData(gameSaved, bossCheckPoint, currentPlayerName, savedCurrentNode, savedSeed, savedCurrentNodes,
	                      savedCurrentAct, savedCurrentActName, savedCompleteActs, savedCompletedNodes,
	                      savedDefeatedBosses, savedCharacter, savedMaxPlayerHealth, savedPlayerHealth,
	                      savedCurrentLevel, savedActivateDifficulty, savedGold, savedSessionDeck, savedPlayerRelics,
	                      saveCurrentBattle, savedUpgradeItems, savedCollectedSouls, savedUpgradePossibility,
	                      savedDiscountVoucher, savedEnemiesSlain, savedElitesSlain, savedBossesSlain,
	                      savedFinalBossSlain);
	return save.SavePlayerData();
}

// Despite its name it changes nothing: it builds the text that GetExperience splits. Experience of
// 120 and 40 gives "120/40", and a missing entry counts as 0.
std::string SessionManager::SetExperience() const
{
	const int first = experience.size() > 0 ? experience[0] : 0;
	const int second = experience.size() > 1 ? experience[1] : 0;
	return std::to_string(first) + "/" + std::to_string(second);
}

void SessionManager::Continue()
{
	const std::optional<GameData> record = save.LoadPlayerData(false);
	if (!record)
		return;
	// Act 0 is accepted only when the record holds no run. Act 6, the endless act, is above
	// LAST_ACT and is refused before any run state is touched.
	if (record->currentAct < 0 || record->currentAct > LAST_ACT || (record->gameSaved && record->currentAct == 0))
	{
		// An endless or damaged act has no map to go back to; the meta progress read at start-up stays.
		Engine::Debug::LogError("Continue: the saved run's act " + std::to_string(record->currentAct) +
		                        " cannot be continued");
		return;
	}
	LoadJsonData(*record);
	// LoadJsonData assigns unlocksAchieved too, so this call has to come after it.
	SetUnlocksAchieved(&*record);
	// Act 0 means there is no run to enter: the record has been applied, but no scene is loaded.
	if (currentAct != 0)
		Engine::SceneManager::LoadSceneAsync(bossCheckPoint ? "Acts" : BATTLE_SCENE, Engine::LoadSceneMode::Single);
}

// The order matters: selectedCharacter must be set before GetBattleInfo, which picks the skin by
// it, and before RebuildDeck, which picks the card folder by it.
void SessionManager::LoadJsonData(const GameData &record)
{
	gameSaved = record.gameSaved;
	currentPlayerName = record.playerName;
	bossCheckPoint = record.bossCheckPoint;
	currentMapPoint = record.currentMapPoint;
	seed = record.seed;
	completeNodes = record.currentEnemies;
	currentAct = record.currentAct;
	savedExperience = record.actName;
	// Act 1 is entry 0 of actsNames; an act outside the list gets an empty name instead of an
	// out-of-range read.
	actName = currentAct >= 1 && currentAct <= static_cast<int>(actsNames.size())
	              ? actsNames[static_cast<std::size_t>(currentAct - 1)]
	              : std::string();
	// Anything other than 2 falls back to character 1, so the folder and skin choices below always
	// have a valid character.
	selectedCharacter = record.selectedCharacter == 2 ? 2 : 1;
	playerGold = std::max(record.playerGold, 0);
	GetBattleInfo(record.currentBattle);
	completedNodes = record.completedNodes;
	for (std::size_t i = 0; i < defeatedBosses.size(); ++i)
	{
		const std::string &name = record.BossSlot(i);
		if (name.empty())
			continue;
		// Slot 0 belongs to act 1. The result may be null, which is why the name is stored
		// separately.
		defeatedBosses[i] = RebuildFinalBoss(name, static_cast<int>(i));
		// Kept by name too, so a boss without its template is not lost at the next save.
		savedDefeatedBosses[i] = name;
	}
	completeActs = record.completeActs;
	playerMaxHealth = record.maxPlayerHealth;
	playerHealth = record.playerHealth;
	difficultyLevel = std::clamp(record.currentLevel, 0, MAX_CORRUPTION);
	activateDifficulty = record.activateDifficulty;
	sessionDeck = RebuildDeck(record.sessionDeck);
	RebuildUpgradeCards();
	playerRelics = RebuildRelics(record.relics);
	unlocksAchieved = record.upgradePossibility;
	discountVoucher = record.discountVoucher;
	enemiesSlain = record.enemiesSlain;
	elitesSlain = record.elitesSlain;
	bossesSlain = record.bossesSlain;
	finalBossSlain = record.finalBossSlain;
	// Two completed acts put the run at level 3.
	currentLevel = static_cast<int>(record.completeActs.size()) + 1;
}

int SessionManager::GetExperience(int index)
{
	const std::vector<std::string> parts = Split(savedExperience, '/');
	// Text without a slash, such as the empty text left by CleanGame, counts as no experience and
	// is replaced by "0/0", so the next call finds two parts.
	if (parts.size() < 2)
	{
		savedExperience = "0/0";
		return 0;
	}
	if (index < 0 || index >= static_cast<int>(parts.size()))
	{
		Engine::Debug::LogError("GetExperience: Out of range (part " + std::to_string(index) + " of \"" +
		                        savedExperience + "\")");
		return 0;
	}
	const std::optional<int> value = ParseInt(parts[static_cast<std::size_t>(index)]);
	if (!value)
	{
		Engine::Debug::LogError("GetExperience: invalid integer \"" + parts[static_cast<std::size_t>(index)] +
		                        "\" in \"" + savedExperience + "\"; that character's experience is 0");
		return 0;
	}
	return std::clamp(*value, 0, FastLookUp::singleton()->maxExperience);
}

// Accepts a level alone ("7") or a level and a skin ("7/Human"). An unreadable level becomes 0.
void SessionManager::GetBattleInfo(const std::string &text)
{
	const std::vector<std::string> parts = Split(text, '/');
	// Without a slash there is no skin to read, so the current skin lists are left as they are.
	if (parts.size() == 1)
	{
		const std::optional<int> level = ParseInt(parts[0]);
		selectedLevel = level ? std::clamp(*level, 0, MAX_CORRUPTION) : 0;
		savedBattleInfo = std::to_string(selectedLevel) + "/0";
		return;
	}
	Engine::Debug::Log("parts[0]: " + parts[0]);
	Engine::Debug::Log("parts[1]: " + parts[1]);
	selectedLevel = std::clamp(ParseInt(parts[0]).value_or(0), 0, MAX_CORRUPTION);

	// The skin: the name the file holds, or a non-zero number for the character's other skin.
	const std::size_t character = static_cast<std::size_t>(std::clamp(selectedCharacter - 1, 0, 1));
	const std::string other = character == 0 ? "Human" : "Skin";
	// For character 1, "5/Human" and "5/1" both select "Human", while "5/0" and "5/Skin" give
	// "Normal". The other skin's name counts only for the character it belongs to.
	const std::optional<int> number = ParseInt(parts[1]);
	const std::string named = parts[1] == other || (number && *number != 0) ? other : "Normal";
	// Gives empty lists their two entries, so that the indexed writes below have a place to land.
	SetInitialValues(&skinNumber, &skin, 0);
	skin[character] = named;
	skinNumber[character] = named == "Normal" ? 0 : 1;
}

// Matches saved names against the character's ordinary and upgraded card definitions. A name saved
// twice yields two separate cards. Upgraded cards end up behind the ordinary ones, so the order
// may differ from the saved deck.
std::vector<std::shared_ptr<CardBase>> SessionManager::RebuildDeck(const std::vector<std::string> &names)
{
	const std::string folder = CardFolder(selectedCharacter);
	const std::vector<CardBase *> cards = Engine::Resources::LoadAll<CardBase>(folder);
	const std::vector<CardBase *> upgrades = Engine::Resources::LoadAll<CardBase>(folder + " Upgrade");
	std::vector<std::shared_ptr<CardBase>> deck;
	std::vector<bool> found(names.size(), false);

	// Ordinary cards first, then the upgraded ones, each group in saved order.
	for (std::size_t i = 0; i < names.size(); ++i)
		for (const CardBase *card : cards)
			if (card->cardName == names[i])
			{
				// The deck gets its own copy, so a later change to this card does not reach the
				// shared definition.
				deck.push_back(Engine::Resources::Clone(*card));
				found[i] = true;
			}
	for (std::size_t i = 0; i < names.size(); ++i)
	{
		const std::string &name = names[i];
		// For "Strike  + 3" the parts are "Strike  " and " 3": dropping the two blanks leaves the
		// base name "Strike", and stripping blanks from the second part leaves step 3. The size
		// check keeps the subtraction below from wrapping around.
		const std::vector<std::string> parts = Split(name, '+');
		if (parts.size() >= 2 && !parts[1].empty() && parts[0].size() >= 2)
		{
			// "<base>  + n": the series card at step n of the base card's upgrade.
			const std::string baseName = parts[0].substr(0, parts[0].size() - 2);
			const auto base = std::find_if(cards.begin(), cards.end(),
			                               [&](const CardBase *card) { return card->cardName == baseName; });
			std::string digits = parts[1];
			std::erase_if(digits, [](char c) { return c == ' ' || c == '+'; });
			const std::optional<int> step = ParseInt(digits);
			if (base != cards.end())
			{
				// An unlimited upgrade is produced by UpgradeSeries for the given step. Otherwise
				// the base card is copied under the saved name, and marked upgraded only if the
				// step was a readable number.
				const CardBase *improved = (*base)->improvedCard.Get();
				std::shared_ptr<CardBase> rebuilt;
				if (improved && improved->unlimitedUpgrade && step)
					rebuilt = UpgradeSeries::Step(*improved, *step);
				else
				{
					rebuilt = Engine::Resources::Clone(**base);
					rebuilt->cardName = name;
					if (step)
						rebuilt->upgraded = true;
				}
				// Step 3 is stored as 2, one less than the number in the name.
				if (step)
					rebuilt->rebuiltUpgrade = *step - 1;
				deck.push_back(std::move(rebuilt));
				found[i] = true;
			}
		}
		for (const CardBase *card : upgrades)
			if (card->cardName == name)
			{
				std::shared_ptr<CardBase> copy = Engine::Resources::Clone(*card);
				copy->upgraded = true;
				deck.push_back(std::move(copy));
				found[i] = true;
			}
		if (!found[i])
			Engine::Debug::LogWarning("Save file: no card \"" + name + "\" in " + folder + "; it is left out");
	}
	return deck;
}

// The list shares its cards with sessionDeck, so an upgrade redone through it changes the card in
// the deck itself. It must run after the deck has been rebuilt.
void SessionManager::RebuildUpgradeCards()
{
	for (const std::shared_ptr<CardBase> &card : sessionDeck)
		if (card && card->upgraded && card->unlimitedUpgrade)
			cardsToImprove.push_back(card);
}

std::vector<RelicHolder *> SessionManager::RebuildRelics(const std::vector<std::string> &names)
{
	std::vector<RelicHolder *> rebuilt;
	std::vector<std::string> unknown = names;
	for (const RelicHolder *definition : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		if (std::find(names.begin(), names.end(), definition->name) != names.end())
		{
			// KeepRelicCopy holds the ownership; the returned list has plain pointers that callers
			// must not delete.
			rebuilt.push_back(KeepRelicCopy(*definition));
			// Removes every occurrence of the name, so what remains at the end are the names that
			// matched no definition.
			std::erase(unknown, definition->name);
		}
	for (const std::string &name : unknown)
		Engine::Debug::LogWarning("Save file: no relic \"" + name + "\"; it is left out");
	return rebuilt;
}

std::vector<RelicHolder *> SessionManager::TemporalRebuildRelics(const std::vector<std::string> &names)
{
	return RebuildRelics(names);
}

// Reads back the "name/tier" texts of ImprovementTexts. The result follows the order of the
// definitions, not that of the texts.
std::vector<std::shared_ptr<ImprovementHolder>> SessionManager::RebuildImpovements(const std::vector<std::string> &texts)
{
	std::vector<std::shared_ptr<ImprovementHolder>> rebuilt;
	std::vector<bool> used(texts.size(), false);
	for (const ImprovementHolder *definition : Engine::Resources::LoadAll<ImprovementHolder>("Improvements"))
		for (std::size_t i = 0; i < texts.size(); ++i)
		{
			// Without a slash the whole text is taken as the name; it can still match, but is then
			// left out for having no tier.
			const std::size_t slash = texts[i].find('/');
			if (texts[i].substr(0, slash) != definition->name)
				continue;
			// Marked before the tier is checked, so a known improvement with a bad tier is
			// reported once and not again as unknown below.
			used[i] = true;
			const std::optional<int> tier =
			    slash == std::string::npos ? std::nullopt : ParseInt(texts[i].substr(slash + 1));
			if (!tier || *tier < 0)
			{
				Engine::Debug::LogWarning("Save file: improvement \"" + texts[i] + "\" has no tier; it is left out");
				continue;
			}
			// The owned tier is set on a copy, leaving the definition unchanged. For a finite
			// improvement with three tiers, a saved 7 becomes 2, the last valid index.
			std::shared_ptr<ImprovementHolder> copy = Engine::Resources::Clone(*definition);
			// A finite improvement owns at most its last tier.
			copy->actualTier = definition->infinite || definition->tiers.empty()
			                       ? *tier
			                       : std::min(*tier, static_cast<int>(definition->tiers.size()) - 1);
			rebuilt.push_back(std::move(copy));
		}
	for (std::size_t i = 0; i < texts.size(); ++i)
		if (!used[i])
			Engine::Debug::LogWarning("Save file: no improvement \"" + texts[i] + "\"; it is left out");
	return rebuilt;
}

// Slot 0 searches "Enemies/Act 1". The loop does not stop at a match, so the last of several
// enemies sharing the model name is returned. The pointer refers to the loaded definition, not a
// copy.
const Characters *SessionManager::RebuildFinalBoss(const std::string &name, int slot)
{
	const Characters *found = nullptr;
	for (const Characters *enemy : Engine::Resources::LoadAll<Characters>("Enemies/Act " + std::to_string(slot + 1)))
		if (!enemy->modelTemplate.empty() && enemy->ModelName() == name)
			found = enemy;
	if (!found)
		Engine::Debug::LogWarning("Save file: no boss with the model \"" + name + "\" in act " +
		                          std::to_string(slot + 1) + "; its name is kept");
	return found;
}

// Pairs with RebuildImpovements, which cuts at the first slash, so an improvement's name must not
// contain one.
std::vector<std::string> SessionManager::ImprovementTexts() const
{
	std::vector<std::string> texts;
	for (const std::shared_ptr<ImprovementHolder> &item : upgradeItems)
		if (item)
			texts.push_back(item->name + "/" + std::to_string(item->actualTier));
	return texts;
}

// Applies only the progress that outlasts a run, plus the two flags describing the saved run;
// deck, relics, map and health are not touched. The experience and characterLevel lists must
// already have two entries.
void SessionManager::ApplyMetaProgress(const GameData &record)
{
	gameSaved = record.gameSaved;
	bossCheckPoint = record.bossCheckPoint;
	upgradeItems = RebuildImpovements(record.upgradeItems);
	collectedSouls = std::max(record.collectedSouls, 0);
	// Must come before the loop, because GetExperience parses this text.
	savedExperience = record.actName;
	const int perLevel = FastLookUp::singleton()->experiencePerLevel;
	for (std::size_t i = 0; i < 2; ++i)
	{
		experience[i] = GetExperience(static_cast<int>(i));
		// Whole levels only: with 100 experience per level, 250 gives level 2. A per-level value
		// of 0 or less gives level 0 instead of a division by zero.
		characterLevel[i] = perLevel > 0 ? experience[i] / perLevel : 0;
	}
	usedSouls = TakeUsedSouls();
	difficultyLevel = std::clamp(record.currentLevel, 0, MAX_CORRUPTION);
}

} // namespace Rivo
