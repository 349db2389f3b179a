// SessionManager: creation and start-up, the deck and card rewards, relics, souls and the
// soul-store improvements, the loadout and the settings relay.
#include "run/SessionManager.h"

#include "audio/AudioManager.h"
#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "run/SoulStoreManager.h"
#include "run/SoulTally.h"
#include "run/UpgradeSeries.h"
#include "shell/AutoCloseOnInactive.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <limits>

namespace Rivo
{

namespace
{

constexpr const char *UPGRADE_RELIC = "Jade Raven";
constexpr const char *UPGRADE_SOUND = "Rewards_Card_Upgrade";

// Copies of every card a list of references names (a missing card is reported and left out).
void AppendCopies(const std::vector<Engine::AssetRef<CardBase>> &source, std::vector<std::shared_ptr<CardBase>> &into,
                  const char *what)
{
	// Each entry is cloned, so marking a run card as upgraded does not alter the shared
	// definition.
	for (const Engine::AssetRef<CardBase> &card : source)
	{
		if (const CardBase *definition = card.Get())
			into.push_back(Engine::Resources::Clone(*definition));
		else
			Engine::Debug::LogError(std::string(what) + ": no card at " + card.Path());
	}
}

} // namespace

SessionManager &SessionManager::singleton()
{
	// The run state is created on first use and survives scene changes, so callers never need to
	// test for its absence.
	if (SessionManager *existing = instance.Get())
		return *existing;
	Engine::GameObject &object = Engine::GameObject::Create("Session Manager");
	Engine::DontDestroyOnLoad(object);
	SessionManager &made = object.AddComponent<SessionManager>();
	// Set before StartUp, so that a call to singleton() made during start-up finds this object
	// instead of creating a second one.
	instance = made;
	made.StartUp();
	// Comes after StartUp, so a new run state begins with the tuned starting health whatever
	// start-up loaded.
	made.playerHealth = FastLookUp::singleton()->startingPlayerHealth;
	return made;
}

std::vector<std::shared_ptr<CardBase>> &SessionManager::GetDeck()
{
	// An empty deck means not dealt yet. The starting deck is filled in only then, so a card added
	// before the first call leaves it undealt, and SetDeck's clearing makes the next call deal
	// again. The tutorial deck applies to character 1 alone.
	if (!sessionDeck.empty())
		return sessionDeck;
	const FastLookUp &tuning = *FastLookUp::singleton();
	const auto &source = selectedCharacter == 1 ? (loadTutorial ? tuning.tutorialDeck : tuning.startingDeck)
	                                            : tuning.startingDeck2;
	AppendCopies(source, sessionDeck, "Starting deck");
	return sessionDeck;
}

void SessionManager::SetDeck()
{
	sessionDeck.clear();
}

void SessionManager::AddCardToSessionDeck(const CardBase &card)
{
	BattleManager *bm = BattleManager::singleton.Get();
	// The plain copy is the fallback: it joins the deck when the chance fails or Upgrade returns
	// nothing.
	std::shared_ptr<CardBase> added = Engine::Resources::Clone(card);

	// No draw at all without a chance: a seeded run stays the same whether or not the relic exists.
	if (card.improvedCard.IsSet() && upgradePossibility > 0 && GameRandom::Range(0.0f, 1.0f) <= upgradePossibility)
	{
		if (std::shared_ptr<CardBase> upgraded = UpgradeSeries::Upgrade(card))
		{
			// Outside a battle there is no relic animation or HUD to update, but the upgrade
			// itself still happens.
			if (bm)
			{
				bm->AnimateRelicPassiveUsage(UPGRADE_RELIC);
				if (UIManager *hud = bm->userInterface.Get())
					hud->SetRelicUpgrade(card, *upgraded);
			}
			if (!upgraded->unlimitedUpgrade)
				upgraded->upgraded = true;
			AudioManager::AM().PostEventAtLocation(UPGRADE_SOUND, GetGameObject());
			added = std::move(upgraded);
		}
	}
	if (bm)
		if (UIManager *hud = bm->userInterface.Get())
			hud->Blur(hud->deckEffect, hud->upperDeckButtonPosition.Get() ? &hud->upperDeckButtonPosition->GetGameObject() : nullptr);
	sessionDeck.push_back(std::move(added));
}

void SessionManager::RemoveCardToSessionDeck(const CardBase &card)
{
	// Matches by name and takes the first hit, so one of several equal cards goes. Later cards
	// move down one place, which makes indexes obtained earlier stale.
	const int index = SearchDeckCardIndex(card.cardName);
	if (index >= 0)
		sessionDeck.erase(sessionDeck.begin() + index);
}

void SessionManager::ChangeCard(std::shared_ptr<CardBase> card, int index)
{
	if (!card || index < 0 || index >= static_cast<int>(sessionDeck.size()))
	{
		Engine::Debug::LogError("ChangeCard: no run-deck card at index " + std::to_string(index));
		return;
	}
	// Same rule as in AddCardToSessionDeck: a card with unlimited upgrades is not marked as
	// upgraded.
	if (!card->unlimitedUpgrade)
		card->upgraded = true;
	sessionDeck[static_cast<std::size_t>(index)] = std::move(card);
}

int SessionManager::SearchDeckCardIndex(const std::string &name) const
{
	for (std::size_t i = 0; i < sessionDeck.size(); ++i)
		if (sessionDeck[i] && sessionDeck[i]->cardName == name)
			return static_cast<int>(i);
	return -1;
}

CardBase *SessionManager::GetCard(int index) const
{
	if (index < 0 || index >= static_cast<int>(sessionDeck.size()))
	{
		Engine::Debug::LogError("GetCard: no run-deck card at index " + std::to_string(index));
		return nullptr;
	}
	// The deck keeps ownership; the pointer must not be used after that entry is replaced or
	// removed.
	return sessionDeck[static_cast<std::size_t>(index)].get();
}

bool SessionManager::CheckForCard(const CardBase &card) const
{
	return SearchDeckCardIndex(card.cardName) >= 0;
}

std::vector<std::shared_ptr<CardBase>> &SessionManager::GetRewards()
{
	// Like the deck, an empty list is refilled from the starting rewards, so after CleanRewards
	// the next call returns those rather than nothing.
	if (sessionRewards.empty())
		AppendCopies(FastLookUp::singleton()->startingRewards, sessionRewards, "Starting rewards");
	return sessionRewards;
}

void SessionManager::AddCardToSessionRewards(std::shared_ptr<CardBase> b)
{
	if (b)
		sessionRewards.push_back(std::move(b));
}

void SessionManager::CleanRewards()
{
	sessionRewards.clear();
}

RelicHolder *SessionManager::GetRelicReward()
{
	BattleManager *bm = BattleManager::singleton.Get();
	// Each call asks the battle again and overwrites relicReward. A caller that shows a relic and
	// later grants it must hold on to the first result.
	relicReward = bm ? bm->SelectRelicReward(0) : nullptr;
	return relicReward;
}

RelicHolder *SessionManager::SelectRelics(int completedActs)
{
	BattleManager *bm = BattleManager::singleton.Get();
	if (!bm)
		return nullptr;
	std::vector<RelicHolder *> candidates;
	for (const std::shared_ptr<RelicHolder> &relicHolder : bm->relicRewards)
	{
		if (!relicHolder)
			continue;
		// The rare threshold is tested first and lifts every restriction. If uncommonItem were 1
		// and rareItem 3, 0 completed acts would allow common relics, 1 or 2 would add uncommon
		// ones, and 3 would allow all.
		const bool allowed = completedActs >= rareItem ? true
		                     : completedActs < uncommonItem
		                         ? relicHolder->rarity == Rarity::common
		                         : relicHolder->rarity == Rarity::common || relicHolder->rarity == Rarity::uncommon;
		if (allowed)
			candidates.push_back(relicHolder.get());
	}
	if (candidates.empty())
	{
		Engine::Debug::LogWarning("SelectRelics: no relic of the allowed rarities to draw");
		return nullptr;
	}
	// The list is not empty here, so the index range is valid. The returned pointer still belongs
	// to the battle's relicRewards.
	return candidates[static_cast<std::size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))];
}

void SessionManager::UnlockCharacterRelic(const std::vector<RelicHolder *> &relics)
{
	unlockedRelics = relics;
}

void SessionManager::UnlockCharacterCard(const std::vector<std::shared_ptr<CardBase>> &cards)
{
	unlockedCards = cards;
}

void SessionManager::SetEndlessRelics(const std::vector<RelicHolder *> &relics)
{
	for (RelicHolder *relicHolder : relics)
	{
		if (!relicHolder)
			continue;
		// playerRelics holds bare pointers, so each relic is cloned first and the clone owned by
		// the run state; it then no longer depends on the list passed in.
		playerRelics.push_back(KeepRelicCopy(*relicHolder));
	}
}

RelicHolder *SessionManager::KeepRelicCopy(const RelicHolder &relic)
{
	ownedRelicCopies.push_back(Engine::Resources::Clone(relic));
	// The address is that of the relic, not of the list slot, so it stays valid when
	// ownedRelicCopies grows.
	return ownedRelicCopies.back().get();
}

bool SessionManager::AddSoul(const ImprovementHolder &item)
{
	// actualTier is the index of the last tier bought, with -1 for none. An item at tier 1 of
	// three buys index 2; at 2 the next index is 3 and the purchase is refused. An infinite item
	// pays tier 0 each time.
	const int tier = item.infinite ? 0 : item.actualTier + 1;
	if (tier < 0 || tier >= static_cast<int>(item.tiers.size()))
	{
		Engine::Debug::LogWarning("AddSoul: \"" + item.name + "\" has no tier " + std::to_string(tier) + " to buy");
		return false;
	}
	const int price = item.tiers[static_cast<std::size_t>(tier)].cost;
	// Having exactly the price is enough. Both refusals return before any total changes.
	if (price > collectedSouls)
	{
		Engine::Debug::LogWarning("AddSoul: " + std::to_string(price) + " souls needed for \"" + item.name +
		                          "\", " + std::to_string(collectedSouls) + " owned");
		return false;
	}
	// Prices come from content and the totals go into the profile: they saturate.
	collectedSouls = CombatMath::Sub(collectedSouls, price);
	usedSouls = CombatMath::Add(usedSouls, price);
	// The tier priced came from item, while the tier raised is that of the owned entry with the
	// same name, so the two must be in step when this is called.
	auto owned = std::find_if(upgradeItems.begin(), upgradeItems.end(),
	                          [&](const auto &entry) { return entry && entry->name == item.name; });
	if (owned == upgradeItems.end())
	{
		// A copy is stored, so the item passed in keeps its tier. A first purchase enters at -1
		// and is raised to 0 below.
		upgradeItems.push_back(std::make_shared<ImprovementHolder>(item));
		owned = upgradeItems.end() - 1;
	}
	(*owned)->actualTier += 1;
	return true;
}

void SessionManager::RemoveSoul(SoulStoreManager *store)
{
	// The fee must be covered by unspent souls; the refund does not count towards it. With a cost
	// of 40, 30 collected souls are refused, while 50 collected and 300 used give 50 + 300 - 40 =
	// 310.
	if (collectedSouls < resetUpgradesCost || usedSouls <= 0)
		return;
	collectedSouls = CombatMath::Sub(CombatMath::Add(collectedSouls, usedSouls), resetUpgradesCost);
	usedSouls = 0;
	upgradeItems.clear();
	// The store is reset last, when the totals and the emptied upgrade list are already in place.
	if (store)
		store->Reset();
}

int SessionManager::TakeUsedSouls() const
{
	// Recomputed from the owned items without touching usedSouls. The wide sum is clamped at the
	// end so large content prices cannot overflow the int result.
	long long spent = 0;
	for (const std::shared_ptr<ImprovementHolder> &item : upgradeItems)
	{
		if (!item || item->tiers.empty() || item->actualTier < 0)
			continue;
		if (item->infinite)
		{
			// Each purchase paid tier 0 once; nothing more was ever charged.
			spent += static_cast<long long>(item->actualTier + 1) * item->tiers.front().cost;
			continue;
		}
		// The cap keeps a tier beyond the item's list from reading past its end. With costs 10, 20
		// and 40 and actualTier 1, two tiers count and the sum is 30.
		const std::size_t owned = std::min(static_cast<std::size_t>(item->actualTier) + 1, item->tiers.size());
		for (std::size_t i = 0; i < owned; ++i)
			spent += item->tiers[i].cost;
	}
	return static_cast<int>(std::clamp<long long>(spent, 0, std::numeric_limits<int>::max()));
}

void SessionManager::LoadSoulValues(const FastLookUp &tuning)
{
	soulsForCompleteNodes = tuning.soulsForCompleteNodes;
	soulsForEnemiesSlain = tuning.soulsForEnemiesSlain;
	soulsForElitesSlain = tuning.soulsForElitesSlain;
	soulsForBossesSlain = tuning.soulsForBossesSlain;
	soulsForFinalBossSlain = tuning.soulsForFinalBossSlain;
	soulsForGold = tuning.soulsForGold;
	soulsForRelics = tuning.soulsForRelics;
}

void SessionManager::SavedEnemies(BattleManager &bm) const
{
	// The battle's counters are overwritten with the run's totals.
	bm.enemiesSlain = enemiesSlain;
	bm.elitesSlain = elitesSlain;
	bm.bossesSlain = bossesSlain;
	bm.finalBossSlain = finalBossSlain;
	bm.completeNodes = completeNodes;
}

void SessionManager::loadingInformation(const std::string &skinName, const std::string &relicName, int characterIndex,
                                        int skinIndex)
{
	// This index counts from 0, unlike selectedCharacter, which counts from 1.
	if (characterIndex < 0 || characterIndex > 1)
	{
		Engine::Debug::LogError("loadingInformation: no character index " + std::to_string(characterIndex));
		return;
	}
	const std::size_t i = static_cast<std::size_t>(characterIndex);
	// The lists must have their two entries before they are indexed below. Choosing character 1 on
	// empty lists leaves character 0 with the skin "Normal".
	SetInitialValues(&skinNumber, &skin, 0);
	SetInitialValues(nullptr, &relic, 1);
	skin[i] = skinName;
	relic[i] = relicName;
	skinNumber[i] = skinIndex;
}

void SessionManager::SetInitialValues(std::vector<int> *ints, std::vector<std::string> *texts, int kind)
{
	// Only an empty list is filled, so values already present survive repeated calls. Null means
	// that kind of list is not wanted, and kind affects the text filler alone.
	if (ints && ints->empty())
		ints->assign(2, 0);
	if (texts && texts->empty())
		texts->assign(2, kind == 0 ? "Normal" : "");
}

void SessionManager::SetSoundInformation(int index, float value)
{
	// The member pointer lets one profile write at the end serve all three volumes. An unknown
	// index returns before that, leaving session and profile unchanged.
	float GameSessionInfo::*field = nullptr;
	switch (index)
	{
	case 0:
		masterSound = value;
		field = &GameSessionInfo::masterSound;
		break;
	case 1:
		sfxVolume = value;
		field = &GameSessionInfo::sfxVolume;
		break;
	case 2:
		musicVolume = value;
		field = &GameSessionInfo::musicVolume;
		break;
	default:
		return;
	}
	GameSessionInfo::Change([&](GameSessionInfo &profile) { profile.*field = value; });
}

float SessionManager::GetSoundInformation(const std::string &name) const
{
	if (name == "masterSound")
		return masterSound;
	if (name == "sfxVolume")
		return sfxVolume;
	if (name == "musicVolume")
		return musicVolume;
	// An unknown name gives the same result as a volume set to zero.
	return 0;
}

void SessionManager::SetMute(bool mute)
{
	// Goes straight to the profile; no member of the run state is assigned here.
	GameSessionInfo::Change([mute](GameSessionInfo &profile) { profile.mute = mute; });
}

void SessionManager::DeactivateFightCamera(bool deactivate)
{
	deactivateFightCamera = deactivate;
	GameSessionInfo::Change([deactivate](GameSessionInfo &profile) { profile.deactivateFightCamera = deactivate; });
}

void SessionManager::SetCursor(const std::string &imagePath)
{
	Engine::Application::SetCursor(imagePath, hotSpot);
}

void SessionManager::Mode(int speed)
{
	mode = speed;
}

void SessionManager::LoadAct(int act)
{
	currentAct = act;
}

void SessionManager::SetUnlocksAchieved(const GameData *record)
{
	const FastLookUp &tuning = *FastLookUp::singleton();
	const std::size_t index = static_cast<std::size_t>(std::clamp(selectedCharacter - 1, 0, 1));
	const int e = index < experience.size() ? experience[index] : 0;
	// Whole levels, capped at 5: with 200 experience per level, 650 gives 3 and 1200 gives 5
	// instead of 6. A tuning value of zero or less gives level 0 and avoids the division.
	const int level = tuning.experiencePerLevel > 0 ? std::clamp(e / tuning.experiencePerLevel, 0, 5) : 0;
	if (!record || !record->gameSaved)
	{
		unlocksAchieved = static_cast<float>(level);
		return;
	}
	// The fixed 1000 is the game's own threshold, not experiencePerLevel.
	const float s = record->upgradePossibility;
	if (e < 1000)
	{
		unlocksAchieved = s > 0 ? 0.0f : s;
		Engine::Debug::Log(std::string(s > 0 ? "UN:0 :" : "UN:gameData :") + std::to_string(unlocksAchieved));
	}
	else if (s > 1)
	{
		unlocksAchieved = s;
		Engine::Debug::Log("UN:gameData :" + std::to_string(unlocksAchieved));
	}
	else
	{
		unlocksAchieved = static_cast<float>(level);
		Engine::Debug::Log("UN:exp :" + std::to_string(unlocksAchieved));
	}
}

int SessionManager::PredictSouls()
{
	// The counters, relics and improvements come from the save file, while the rates and
	// currentLevel are those of the live run state. Without a readable record the prediction is 0.
	const std::optional<GameData> record = save.LoadPlayerDataFromDataFolder();
	if (!record)
		return 0;
	// The saved relics by name, each once, as a continued run would rebuild them; only their
	// active effects count, so no copies are kept.
	int activeRelics = 0;
	// Looping over the definitions rather than the saved names counts a relic once even when the
	// record lists it twice.
	for (const RelicHolder *definition : Engine::Resources::LoadAll<RelicHolder>("Relics"))
		if (!definition->activeRelicEffects.empty() &&
		    std::find(record->relics.begin(), record->relics.end(), definition->name) != record->relics.end())
			++activeRelics;
	// Filled by position, so the order must follow the fields of SoulTally::Counters.
	const SoulTally::Counters counters{record->currentEnemies, record->enemiesSlain, record->elitesSlain,
	                                   record->bossesSlain,    record->finalBossSlain, record->playerGold,
	                                   activeRelics};
	const std::vector<std::shared_ptr<ImprovementHolder>> owned = RebuildImpovements(record->upgradeItems);
	// These pointers borrow from owned, which has to stay alive until Predict returns.
	std::vector<const ImprovementHolder *> improvements;
	for (const std::shared_ptr<ImprovementHolder> &item : owned)
		improvements.push_back(item.get());
	return SoulTally::Predict(counters, SoulTally::RatesOf(*this), SoulTally::SoulBonus(improvements),
	                          currentLevel >= SoulTally::GOLD_FROM_LEVEL);
}

void SessionManager::SoulInfo(const std::vector<int> &numbers)
{
	soulInfo = numbers;
}

const std::vector<int> &SessionManager::GetSoulInfo() const
{
	return soulInfo;
}

void SessionManager::Awake()
{
	// A second run state (a scene that brought its own) removes itself.
	if (SessionManager *existing = instance.Get(); existing && existing != this)
		Engine::Destroy(GetGameObject());
}

void SessionManager::StartUp()
{
	// 1-3: act names, two entries per character, no frame chosen, corruption switched on.
	actsNames = {"Crimson Forest", "Rotten swamp", "Oni no Tani", "Zen desert", "Zevozeze Razado"};
	actNameKeys = {"L_CrimsonForest", "L_RottenSwamp", "L_TaniTown", "L_ZenGarden", "L_KurohoshiCastle"};
	// These come before the save file is applied, so that lists it does not fill still have an
	// entry for each character.
	SetInitialValues(&characterLevel, nullptr, 0);
	SetInitialValues(&experience, nullptr, 0);
	SetInitialValues(nullptr, &skin, 0);
	SetInitialValues(nullptr, &relic, 1);
	SetInitialValues(&skinNumber, nullptr, 0);
	frameUnlocked.fill(nullptr);
	activateDifficulty = true;

	// 4: the save file. Only a missing file is the first launch; a damaged one without a backup
	// starts no run and no tutorial.
	if (const std::optional<GameData> record = save.LoadPlayerDataFromDataFolder())
	{
		ApplyMetaProgress(*record);
		// Read after ApplyMetaProgress, together with the level: two completed acts in the record
		// make currentLevel 3.
		if (gameSaved)
		{
			impPurchaseBlocked = true;
			currentLevel = static_cast<int>(record->completeActs.size()) + 1;
		}
		SetUnlocksAchieved(&*record);
		Engine::Debug::Log("Uploaded file");
	}
	else if (save.lastOutcome == JsonFileReader::Outcome::missing)
	{
		Engine::Debug::Log("Load Tutorial");
		loadTutorial = true;
	}

	// 5: the profile, completed to two entries per character and written back whole.
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) {
		// Entries are appended, so one already present keeps its index; lists with two or more are
		// left as they are.
		if (profile.eliminateShogun.size() <= 1)
			profile.eliminateShogun.insert(profile.eliminateShogun.end(), 2, false);
		if (profile.endlessMaxLevel.size() <= 1)
			profile.endlessMaxLevel.insert(profile.endlessMaxLevel.end(), 2, 0);
	});

	// 6-8.
	Engine::Screen::SetTargetFrameRate(fps);
	LoadSoulValues(*FastLookUp::singleton());
	Engine::GameObject &watcher = Engine::GameObject::Create("AppStateObject");
	watcher.AddComponent<AutoCloseOnInactive>();
	// Keeps the watcher alive across scene changes, as the run state itself is.
	Engine::DontDestroyOnLoad(watcher);
	appStateObject = watcher;
}

} // namespace Rivo
