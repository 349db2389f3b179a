// BattleManager: creation, first run, the start of a battle and its presentation helpers (fade,
// banners, speed modes, fight camera).
#include "battle/BattleManager.h"
#include "shell/TutorialManager.h"

#include "audio/AudioManager.h"
#include "audio/SoundController.h"
#include "battle/CardHook.h"
#include "battle/DialogueManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/SkinManager.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/EventHolder.h"
#include "content/GameAchievements.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "content/RequirementContext.h"
#include "content/ScaleStats.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "combat/EventSequencing.h"
#include "shell/Wiggle.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceListing.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Toggle.h"
#include "run/MapManager.h"
#include "run/SessionManager.h"
#include "run/UpgradeSeries.h"
#include "shell/AnimatorHook.h"
#include "shell/LocalizationUtility.h"
#include "shell/PopUps.h"
#include "shell/SettingsManager.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <cmath>

namespace Rivo
{

namespace
{

constexpr const char *BATTLE_SCENE = "Forest Scene 1";
// Waited both by StartNewTurnWithDelay and by SetInfoText, so the delays add up: the "BATTLE
// BEGINS" banner shows about 0.4 seconds after its battle starts.
constexpr float BANNER_DELAY = 0.2f;
constexpr float BANNER_SECONDS = 3;
constexpr float REVIVAL_BANNER_DELAY = 1;
// Longer than the roughly 3.2 seconds (0.2 + 3) that StartNewTurnWithDelay waits before the first
// turn.
constexpr float START_LOCK_SECONDS = 6;
constexpr float BATTLE_BEGINS_DELAY = 3;
constexpr float MAP_DELAY = 4;
constexpr int STARTING_GOLD = 100;
constexpr const char *ENDLESS_NODE = "Endless";

bool Spanish()
{
	// The match is exact: a regional code such as "es-MX" would get the English pictures.
	return Engine::Localization::SelectedLocaleCode() == "es";
}

// Callers pass an act number less one without checking it, so act 0 arrives here as -1. That
// index, like one past the end of the list, gives null, which SetInfoText accepts as a banner
// without a picture.
const Engine::Sprite *SpriteAt(const std::vector<const Engine::Sprite *> &english,
                               const std::vector<const Engine::Sprite *> &spanish, int index)
{
	const std::vector<const Engine::Sprite *> &list = Spanish() ? spanish : english;
	return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

// The player's animator: the state machine of its first animated body.
Engine::Animator *PlayerAnimator(ControllerHook *player)
{
	AnimatorHook *body = player ? player->FirstHook() : nullptr;
	return body ? body->anim.Get() : nullptr;
}

} // namespace

// Prepares the battle from the session before Start runs. The player's combatant has to be found
// first, because the bullet bar and the owned improvements both go through playerController.
void BattleManager::Created()
{
	SessionManager &run = SessionManager::singleton();
	animMultiplier = run.animMultiplier;
	if (!run.gameSaved)
		run.impPurchaseBlocked = true;

	// The chosen character's object carries the player's combatant.
	const bool first = run.selectedCharacter == 1;
	if (!first)
		disableAttackMove = true;
	// Every selection other than 1 uses the second entry of characters. The loop below switches
	// that object on and the rest off, then takes the combatant from its children.
	const std::size_t chosen = first ? 0 : 1;
	for (std::size_t i = 0; i < characters.size(); ++i)
		if (Engine::GameObject *character = characters[i].Get())
		{
			character->SetActive(i == chosen);
			if (i == chosen)
				if (ControllerHook *hook = character->GetComponentInChildren<ControllerHook>())
					playerController = *hook;
		}
	// The underworld's figure wears the character's skin.
	const bool skinned = run.SkinNumberOf(chosen) != 0;
	if (first)
		Engine::SetActive(skinned ? jigokuSkinAccursed : jigokuAccursed, true);
	else
		Engine::SetActive(skinned ? jigokuSkinHuntress : jigokuHuntress, true);
	// Has to follow the character loop, since StartBulletBar reads the bullet icon names from
	// playerController.
	if (!first && chosen < characters.size())
		StartBulletBar();
	if (UIManager *hud = userInterface.Get())
		hud->enemyName = first ? "The Accursed" : "The Huntress";

	LoadAllEnemiesInGame();
	// The condition groups as (saved or level above 1). A new run at level 1 gets 100 gold, while
	// a run saved at level 1 keeps the gold it was saved with.
	gold = run.gameSaved || run.currentLevel > 1 ? run.playerGold : STARTING_GOLD;
	if (UIManager *hud = userInterface.Get())
		if (Engine::Text *money = hud->mobileMoneyNumber.Get())
			money->SetText(CombatMath::Text(gold));

	// The run modifiers that act from the start: the owned improvements, then the corruption lists.
	if (ControllerHook *player = playerController.Get())
		for (const std::shared_ptr<ImprovementHolder> &improvement : run.upgradeItems)
			if (improvement)
				player->upgradeItems.push_back(improvement.get());
	LoadImprovements();
	if (run.activateDifficulty)
	{
		LoadDifficultyLevel();
		// One of the two runs, not both: a continued run rebuilds the ethereal cards it already
		// had, and a new run goes through the difficulty's own loading.
		if (run.gameSaved)
			RebuildEtherealCards();
		else
			LoadEtherealPlayerDifficulty();
	}
	// The toggle is brought in line with the session's value without raising its change event, so
	// filling in the setting does not count as the player changing it.
	deactivateFightCamera = run.deactivateFightCamera;
	if (SettingsManager *settings = settingsManager.Get())
		if (Engine::Toggle *toggle = settings->fightCamToggle.Get())
			toggle->SetWithoutNotify(deactivateFightCamera);
}

// Builds the run's first screen: titles, overlay, content pools, then either the tutorial battle
// or the map. Speed mode and waiting card upgrades come last. Later steps read what earlier ones
// load, so the order matters.
void BattleManager::Start()
{
	// The first run belongs to the battle scene's manager (authored with both characters); a
	// bare manager keeps what it is given.
	if (characters.empty())
		return;
	SessionManager &run = SessionManager::singleton();
	UIManager *hud = userInterface.Get();

	// Act title; the act's English name when the run has none yet.
	std::string title = run.actName;
	// Acts count from 1 and the list from 0, so act 3 reads actsNames[2]. The title found here
	// also serves as the fallback when the localized lookup below has no text.
	if (title.empty() && run.currentAct >= 1 && run.currentAct <= static_cast<int>(run.actsNames.size()))
		title = run.actsNames[static_cast<std::size_t>(run.currentAct - 1)];
	LocalizationUtility *localization = hud ? hud->localization.Get() : nullptr;
	if (localization)
	{
		if (run.endlessMode)
		{
			title = localization->GetString("EndlessMode") + " " + localization->GetString("Level") +
			        CombatMath::Text(endlessLevel);
			if (Engine::Text *level = endlessLvlText.Get())
				level->SetText(CombatMath::Text(endlessLevel));
		}
		else
		{
			// Act 0 has a title key only in the tutorial, where it takes key 0. Outside the
			// tutorial act 0 gives -1, which fails the range check and keeps the title found
			// above.
			const int index = run.loadTutorial && run.currentAct == 0 ? 0 : run.currentAct - 1;
			if (index >= 0 && index < static_cast<int>(run.actNameKeys.size()))
				title = LocalizationUtility::Localize(localization, run.actNameKeys[static_cast<std::size_t>(index)],
				                                      title);
		}
	}
	// Tests the session's stored name, not the title built so far, and comes after localization,
	// so it replaces a localized or endless title too.
	if (run.actName == "Oni no Tani")
		title = "Tani Town";
	if (Engine::Text *label = actName.Get())
		label->SetText(title);

	// The fade overlay lives in the battle scene, hidden until a fade.
	if (transitionObj.IsSet())
	{
		// Only the copy is moved, hidden and kept in transition; the template stays untouched. If
		// no template is set, transition gets nothing here, and SceneTransition ends at once on an
		// unset overlay.
		Engine::GameObject &overlay = Engine::Instantiate(transitionObj);
		if (Engine::SceneManager::IsSceneLoaded(BATTLE_SCENE))
			Engine::SceneManager::MoveToScene(overlay, BATTLE_SCENE);
		overlay.SetActive(false);
		transition = overlay;
	}

	// A continued run goes on counting where it was saved.
	if (run.gameSaved)
	{
		// Must come before the labels are written, because they print this manager's own counters.
		run.SavedEnemies(*this);
		if (hud)
		{
			hud->totalnodes = CombatMath::Text(completeNodes);
			hud->totalEnemies = CombatMath::Text(enemiesSlain);
			hud->totalElites = CombatMath::Text(elitesSlain);
			hud->totalBoss = CombatMath::Text(bossesSlain);
		}
	}

	// A random battle leaves Start here: the content pools, the profile, the scenario, the map and
	// the speed mode below are all skipped.
	if (run.random)
	{
		run.LoadBattle("Battles/Easy1", "x");
		Engine::SetActive(randomButton, true);
		return;
	}

	AudioManager::AM().LoadGameplayBanks();
	// Fills vfxs, which SetPlayerVfx reads further down.
	LoadVfx();

	// Content pools: copies, so a reload of the definitions leaves them whole. Nothing writes an
	// element of them (draws, the shop's stock, relic rewards and unlocks copy what leaves), so the
	// battles share one set of copies while the folders stay as they are.
	const char *deckFolder = run.selectedCharacter == 1 ? "Cards/Player Cards/1st Deck" : "Cards/Player Cards/2nd Deck";
	rewards = Engine::ResourceListing::SharedCopies<CardBase>(deckFolder);
	relicRewards = Engine::ResourceListing::SharedCopies<RelicHolder>("Relics");
	CountCardsFromTheOtherDeck(run.selectedCharacter == 1 ? "Cards/Player Cards/2nd Deck" : "Cards/Player Cards/1st Deck");
	// Must precede LoadProfileContent, which takes the earned achievements and the running
	// counters from gameSessionInfo.
	GameSessionInfo::LoadData(gameSessionInfo);
	LoadProfileContent(run.selectedCharacter);
	LoadEffectsSprites();
	LoadDisplayEffectsSprites();
	if (testEffectsXCorruption)
		AddBuffAndDebuffForCorruption();
	else
		AddBuffAndDebuffTEST();
	LoadScenario();

	// Act banner.
	if (!run.loadTutorial && !run.endlessMode && hud)
		StartRoutine(SetInfoText("ACT " + CombatMath::Text(run.currentAct), run.currentAct,
		                         SpriteAt(hud->actSprites, hud->actSpritesEs, run.currentAct - 1)));

	if (run.loadTutorial)
	{
		// The tutorial keeps to the battle: no map, souls, corruption or deck buttons, and its own
		// settings button in place of the usual one.
		if (hud)
		{
			hud->HideButtons();
			for (const Engine::Ref<Engine::Image> *button : {&hud->deckTopButton, &hud->settingsTopButton})
				if (Engine::Image *image = button->Get())
					image->GetGameObject().SetActive(false);
			Engine::SetActive(hud->settingsTutorial, true);
		}
		// The tutorial goes straight into its battle instead of loading the map, and its relic is
		// added after that call.
		run.LoadBattle("Battles/Tutorial", "1");
		if (TutorialManager *tutorial = tutorialManager.Get())
			AddRelic(tutorial->tutorialRelic.get());
	}
	else
	{
		StartRoutine(run.LoadScene("Map Copy", 1, MAP_DELAY));
		AudioManager::AM().SetupGameSyncs("Map Copy", AudioManager::AM().currentMap);
		// The map comes up first on this path, so the life bar is hidden until a battle needs it.
		if (ControllerHook *player = playerController.Get())
			if (Engine::GameObject *bar = player->activeLifeBar.Get())
				bar->SetActive(false);
		// Turns the 1-based selection into an index, with 0 treated as 1: selections 0 and 1 give
		// index 0, selection 2 gives index 1.
		const std::size_t character = static_cast<std::size_t>(std::max(run.selectedCharacter, 1) - 1);
		StartRoutine(InitializeSkeleton(character < run.skin.size() ? run.skin[character] : "Normal"));
		if (UIManager *face = userInterface.Get(); face && character < face->characterFrames.size())
		{
			const CharacterFrames &frames = face->characterFrames[character];
			// A negative skin number falls back to the first picture. If the number has no
			// picture, the portrait keeps the sprite it already has.
			const std::size_t look = static_cast<std::size_t>(std::max(run.SkinNumberOf(character), 0));
			if (Engine::Image *portrait = frames.characterFrame.Get(); portrait && look < frames.characterImages.size())
				portrait->sprite = frames.characterImages[look];
		}
	}

	SetPlayerVfx();
	Engine::SetActive(ui3D, false);
	if (!run.loadTutorial)
		run.selectingBattle = true;
	currentLevel = run.currentLevel;
	// The stats asset is picked by level, so level 3 loads "Scale/Stats3".
	stats = Engine::Resources::Load<ScaleStats>("Scale/Stats" + CombatMath::Text(currentLevel));
	if (hud)
		Engine::SetActive(hud->downBar, false);
	// Set before SetMode, which returns without touching the delay when the session's mode already
	// equals actualMode.
	enemyAttacksDelay = timeBetweenEnemyAttacks;
	if (SoundController *clips = run.soundController.Get())
	{
		soundController = *clips;
		clips->sound = soundImg;
	}
	SetMode(run.mode);
	if (soulCardForTurnBonus > 0)
		numberOfCards += soulCardForTurnBonus;

	// Cards still waiting to redo their upgrades climb their series; a card rebuilt from its saved
	// name already stands at its step and is never listed.
	for (const std::shared_ptr<CardBase> &waiting : run.cardsToImprove)
	{
		// A null entry gives -1, and the loop tests the index before it reads waiting, so such an
		// entry is skipped. The slot is looked up once, before any step, so the climb stays on it
		// even if an upgraded card has another name.
		const int index = waiting ? run.SearchDeckCardIndex(waiting->cardName) : -1;
		for (int step = 0; index >= 0 && step < waiting->rebuiltUpgrade; ++step)
			if (const CardBase *card = run.GetCard(index))
				if (std::shared_ptr<CardBase> upgraded = UpgradeSeries::Upgrade(*card))
					run.ChangeCard(std::move(upgraded), index);
	}
	if (UIManager *shown = userInterface.Get())
	{
		shown->SetCurrentCorruptionLevel();
		shown->SetFrame();
	}
	// Emptied once handled, so a later battle manager does not raise the same cards again.
	run.cardsToImprove.clear();
}

// Turns the loaded profile into this battle's working state: the achievements still open, the
// running counters, the event pool and the souls spent. It reads gameSessionInfo, so LoadData has
// to come first.
void BattleManager::LoadProfileContent(int character)
{
	// Achievements not yet earned: copies, from the last entry to the first dropping earned ones.
	auto copies = [&](const char *folder, std::vector<GameAchievements *> &into, const std::vector<std::string> *earned)
	{
		const std::vector<GameAchievements *> loaded = Engine::Resources::LoadAll<GameAchievements>(folder);
		for (GameAchievements *achievement : loaded)
		{
			// achievementCopies owns the clones, and the working lists hold plain pointers into
			// it. Erasing from a working list therefore frees nothing, and achievementCopies must
			// outlive those lists.
			achievementCopies.push_back(Engine::Resources::Clone(*achievement));
			into.push_back(achievementCopies.back().get());
		}
		// Going backwards keeps the indexes still to be visited valid after an erase. With no
		// earned list, every copy stays.
		if (earned)
			for (int i = static_cast<int>(into.size()) - 1; i >= 0; --i)
				if (std::find(earned->begin(), earned->end(), into[static_cast<std::size_t>(i)]->achievementId) !=
				    earned->end())
					into.erase(into.begin() + i);
		// Counts what was loaded, before earned entries are dropped, so totals do not shrink as
		// achievements are earned.
		return static_cast<int>(loaded.size());
	};
	if (!dontCheckAchievements)
	{
		overallAchievement.clear();
		characterAchievement.clear();
		// The total is one less than the number of assets in the folder; earned entries are
		// included in it.
		totalOverallAchievements = copies("Achievements/General", overallAchievement, &gameSessionInfo.generalAchievements) - 1;
		const bool first = character == 1;
		// The other character's folder is only counted, while the played character's folder is
		// also copied into the working list. With 12 and 10 assets and 3 of the 10 earned, the
		// total is 22 and the list holds 7.
		totalCharacterAchievements = static_cast<int>(
		    Engine::Resources::LoadAll<GameAchievements>(first ? "Achievements/Huntress" : "Achievements/Accursed").size());
		const std::vector<std::string> *earned =
		    character == 1 ? &gameSessionInfo.achievements : (character == 2 ? &gameSessionInfo.achievementsChar2 : nullptr);
		totalCharacterAchievements +=
		    copies(first ? "Achievements/Accursed" : "Achievements/Huntress", characterAchievement, earned);
	}
	// These three checks sit outside the guard above, so they run even when dontCheckAchievements
	// is set and the lists were not refilled.
	CheckForSpecificAchievements(AchievementType::corruption);
	CheckForSpecificAchievements(AchievementType::endlessLevel);
	CheckForSpecificAchievements(AchievementType::level);

	gameTime = gameSessionInfo.gameTime;
	spentGold = gameSessionInfo.spentGold;
	usedRestNode = gameSessionInfo.usedRestNode;
	cEnemiesKilledThisTurn = gameSessionInfo.cEnemiesKilledThisTurn;
	eEnemiesKilledThisTurn = gameSessionInfo.eEnemiesKilledThisTurn;
	bEnemiesKilledThisTurn = gameSessionInfo.bEnemiesKilledThisTurn;
	usedRelics = gameSessionInfo.usedRelics;
	Engine::Debug::Log("cEnemiesKilledThisTurn: " + CombatMath::Text(cEnemiesKilledThisTurn));
	Engine::Debug::Log("eEnemiesKilledThisTurn: " + CombatMath::Text(eEnemiesKilledThisTurn));
	Engine::Debug::Log("bEnemiesKilledThisTurn: " + CombatMath::Text(bEnemiesKilledThisTurn));

	// Shared with the other battles until one is drawn: the drawn event becomes this battle's own.
	events = Engine::ResourceListing::SharedCopies<EventHolder>("Events");
	CheckUnrepeatableEventsPlayed();

	// Souls spent on the run's improvements.
	totalSpentSouls = 0;
	for (const auto &improvement : SessionManager::singleton().upgradeItems)
	{
		// A tier of -1 means nothing was bought. The empty test also protects the front() call
		// below.
		if (!improvement || improvement->actualTier == -1 || improvement->tiers.empty())
			continue;
		// Tiers count from 0. An endless improvement charges its first cost each time: cost 50 at
		// tier 2 adds 150. Otherwise the costs up to the reached tier are summed: costs 10, 20 and
		// 30 at tier 1 add 30, and a tier beyond the list stops at its end.
		if (improvement->infinite)
			totalSpentSouls += improvement->tiers.front().cost * (improvement->actualTier + 1);
		else
			for (int tier = 0; tier <= improvement->actualTier && tier < static_cast<int>(improvement->tiers.size()); ++tier)
				totalSpentSouls += improvement->tiers[static_cast<std::size_t>(tier)].cost;
	}
	Engine::Debug::Log("Total expend souls:" + CombatMath::Text(totalSpentSouls));
}

// Sets up one battle on a manager that may have fought before: clears the old state, picks the
// battle, places enemies and cards, then leaves the opening to StartNewTurnWithDelay. The first
// turn has not begun when this returns.
void BattleManager::StartAct()
{
	SessionManager &run = SessionManager::singleton();
	if (!deactivateFightCamera)
		SetCamera(true);
	Engine::SetActive(ui3D, true);
	StartRoutine(LockButton(START_LOCK_SECONDS));
	// Empties the enemy lists, so it has to run before CreateStartingEnemies fills them again.
	ResetValues();
	battleInitialized = true;
	turnNumberForDmg = 0;
	demonicBullets = 0;
	cardsPlayedThisTurn = 0;

	// What the last battle's input left behind.
	cardstoDiscard = false;
	tempCardsToDiscard.clear();
	NumbCardstoDiscard = 0;
	currentCard = {};
	highlightCard = {};
	onPickUpCardObj = {};
	arrowOn = false;
	center = false;
	returnOn = false;
	discard = false;
	payWithHealth = 0;

	// Bullet capacity raised during the last battle is taken back.
	if (emptyBulletsToReset > 0 && run.selectedCharacter == 2)
	{
		// With a capacity of 8, of which 2 were gained in battle, the bar goes back to 6. The icon
		// list is cleared first because StartBulletBar appends, and demonicBullets is already 0,
		// so the rebuilt icons are all empty ones.
		maxDemonicAmmo -= emptyBulletsToReset;
		emptyBulletsToReset = 0;
		bulletSprites.clear();
		StartBulletBar();
	}
	if (ControllerHook *player = playerController.Get())
		player->SetDemonicBar(*this, demonicBullets);

	// The battle definition: the node's battle id, else the earlier battle, else the act's
	// first medium battle.
	// The endless node fights the battle its map drew for this level.
	const MapManager *map = run.mapMgn.Get();
	// The battle member is overwritten only when the session names a battle. If a named battle
	// fails to load, the null left behind leads to the act's default, such as "Battles/2Medium1"
	// for act 2.
	if (run.currentBattle == ENDLESS_NODE && map && map->endlessBattle)
		battle = map->endlessBattle.get();
	else if (!run.currentBattle.empty())
		battle = Engine::Resources::Load<BattleHolder>(run.currentBattle);
	if (!battle)
		battle = Engine::Resources::Load<BattleHolder>("Battles/" + CombatMath::Text(run.currentAct) + "Medium1");
	enemies = battle ? RandomEnemies(*battle) : std::vector<const Characters *>();

	if (ControllerHook *player = playerController.Get())
		player->UpdateTexts();

	// The point above the hand where an aimed card is held.
	const float cos90 = std::cos(static_cast<float>(90.0 * 3.14159265358979323846 / 180.0));
	const Engine::Vector3 centre = RotationCenter ? RotationCenter->Position() : Engine::Vector3();
	// The cosine of 90 degrees is practically 0, so the point lies straight above the centre. A
	// centre at (0, -5) with radius 4 gives (0, 0.1), as -5 + 4 + 1.1 = 0.1.
	centralPoint = Engine::Vector3(centre.x + RotationRadius * cos90, centre.y + RotationRadius + 1.1f, 0);
	currentWidth = Engine::Screen::width();
	currentHeight = Engine::Screen::height();
	if (Engine::GameObject *aim = arrow.Get())
		if (const Engine::Camera *camera = Engine::Camera::main())
			aim->GetTransform().SetPosition(camera->WorldToScreenPoint(centralPoint));

	CreateStartingEnemies();
	if (UIManager *hud = userInterface.Get())
		hud->ShowPermanentEffects();
	if (ControllerHook *player = playerController.Get())
		ApplyFogAndShadow(*player);
	CreateDeckCards();
	if (UIManager *hud = userInterface.Get())
		hud->ResetStats();
	fightTurn = 0;
	// Started after CreateStartingEnemies because the routine reads the number of enemies before
	// its first wait.
	StartRoutine(StartNewTurnWithDelay(BATTLE_BEGINS_DELAY));
	if (ControllerHook *player = playerController.Get())
		player->ResetStatus();
	// Comes after ResetStatus, so that the reset cannot undo what is applied here.
	ApplyPlayerPermanentEffect();
}

// Clears the flags and lists of the last battle. The enemy lists are emptied without destroying
// the objects they refer to.
void BattleManager::ResetValues()
{
	if (UIManager *hud = userInterface.Get())
		Engine::SetActive(hud->downBar, true);
	Engine::SetActive(ui3D, true);
	endMatchCalled = false;
	playerDefeated = false;
	enemyTurn = false;
	isEnemyTurn = false;
	totalLines = 1;
	enemyControllers.clear();
	rearrangeEnemyControllers.clear();
}

// Plays the battle's opening and then starts the first turn. References are fetched again after
// the waits, since the objects behind them may be gone by then.
Engine::Routine BattleManager::StartNewTurnWithDelay(float delay)
{
	SessionManager &run = SessionManager::singleton();
	if (UIManager *hud = userInterface.Get())
		hud->AddStats(static_cast<int>(enemyControllers.size()));
	co_await Engine::Wait(BANNER_DELAY);

	UIManager *hud = userInterface.Get();
	// Runs beside this routine and is not awaited, so the banner's own time does not hold back the
	// first turn.
	StartRoutine(SetInfoText("BATTLE BEGINS", run.currentAct,
	                         hud ? SpriteAt(hud->turnSprites, hud->turnSpritesEs, 0) : nullptr));
	if (run.endlessMode && hud)
	{
		LocalizationUtility *localization = hud->localization.Get();
		if (Engine::Text *label = actName.Get())
			label->SetText(LocalizationUtility::Localize(localization, "EndlessMode", "EndlessMode") + " " +
			               LocalizationUtility::Localize(localization, "Level", "Level") +
			               CombatMath::Text(endlessLevel));
		if (Engine::Text *level = endlessLvlText.Get())
			level->SetText(CombatMath::Text(endlessLevel + 1));
	}
	AudioManager::AM().PostEventAtLocation("Battle_Map_BeginBattle_Play", GetGameObject());
	co_await Engine::Wait(delay);

	// Walks a copy of the list, so that a change to enemyControllers during a call cannot
	// invalidate the loop.
	for (const Engine::Ref<ControllerHook> &ref : std::vector<Engine::Ref<ControllerHook>>(enemyControllers))
		if (ControllerHook *enemy = ref.Get())
			LoadFightEnemyDifficulty(*enemy);
	if (activateBossMask)
	{
		// The mask's events play once: the flag is cleared afterwards, so a later battle must
		// raise it again.
		co_await Engine::Wait(0.1f);
		if (Engine::Transform *mask = maskBoss.Get())
			if (EventSequencing *events = mask->GetGameObject().GetComponent<EventSequencing>())
				events->OnEnterEvents();
		activateBossMask = false;
	}
	// The opening line: the act's introduction before the run's first node is done, else an enemy's.
	if (DialogueManager *dialogue = dialogueManager.Get())
	{
		if (run.completedNodes.empty())
			dialogue->SearchPlayerDialogue("Act");
		else
			dialogue->SearchPrologueDialogue(enemyControllers);
	}
	if (soulHealing > 0)
		SetHealth(soulHealing);
	appliedPoison = 0;
	// Last step of the opening: the enemies' difficulty, the mask, the opening line and the
	// healing are all handled before any turn logic runs.
	StartNewTurn();
}

// Switches the pace of the battle between 0 (normal), 1 (double speed) and 2, which turns off the
// attack move and shortens the enemy waits without touching fighter speeds. The choice is stored
// in the session, from which Start applies it in the next scene.
void BattleManager::SetMode(int num)
{
	// The check for an unchanged mode matters: mode 1 multiplies speeds in place, so a repeated
	// call would double them twice. Numbers outside 0 to 2 are ignored.
	if (num == actualMode || num < 0 || num > 2)
		return;
	SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	if (num == 2)
	{
		disableAttackMove = true;
		enemyTimeout = 0.3f;
		enemyAttacksDelay = timeBetweenEAUltra;
	}
	else
	{
		// Only the fighters present at the moment of the call are adjusted; enemies created
		// afterwards are not covered by this list.
		std::vector<ControllerHook *> fighters;
		for (const auto &enemy : enemyControllers)
			if (ControllerHook *e = enemy.Get())
				fighters.push_back(e);
		if (player)
			fighters.push_back(player);
		for (ControllerHook *fighter : fighters)
			if (num == 1)
			{
				fighter->attackSpeed1 *= 2;
				fighter->attackSpeed2 *= 2;
				fighter->returnSpeed *= 2;
			}
			else
			{
				// Normal speed is restored from the stored original values, not by halving, so no
				// rounding or earlier factor remains.
				fighter->attackSpeed1 = fighter->orgAttackSpeed1;
				fighter->attackSpeed2 = fighter->orgAttackSpeed2;
				fighter->returnSpeed = fighter->orgReturnSpeed;
			}
		animMultiplier = num == 1 ? 2.0f : 1.0f;
		// Kept in the session because Created reads the multiplier back from there.
		run.animMultiplier = animMultiplier;
		if (Engine::Animator *animator = PlayerAnimator(player))
			animator->SetFloat("multiplier", animMultiplier);
		// The fast mode halves the current delay, 1.45 to 0.725, and the normal mode sets 1.45
		// again.
		if (player)
			player->postAttackDelay = num == 1 ? player->postAttackDelay / 2 : 1.45f;
		enemyTimeout = num == 1 ? 0.6f : 1.0f;
		enemyAttacksDelay = num == 1 ? timeBetweenEAFast : timeBetweenEnemyAttacks;
		disableAttackMove = false;
	}
	actualMode = num;
	run.mode = num;
}

// Plays the fight camera's intro or its ending. The animator is switched on each time because
// CloseCamera turns it off after an ending.
void BattleManager::SetCamera(bool state)
{
	Engine::Animator *animator = cameraAnimator.Get();
	if (!animator)
		return;
	animator->SetEnabled(true);
	animator->Play(state ? "IntroFight" : "EndFight", 0);
	if (!state)
		StartRoutine(CloseCamera());
}

Engine::Routine BattleManager::CloseCamera()
{
	// Leaves the ending clip time to play before the animator is switched off. The reference is
	// read after the wait, as the camera may have gone with its scene.
	co_await Engine::Wait(cameraDelay);
	if (Engine::Animator *animator = cameraAnimator.Get())
		animator->SetEnabled(false);
}

void BattleManager::StopCameras()
{
	if (Wiggle *sway = wiggle.Get())
		sway->SetStop(true);
	// The map's camera never sways and looks at the map where the map scene placed it: moved to
	// the origin it would leave every node off the screen once the panel closes.
	if (Engine::Camera *camera = Engine::Camera::main(); camera && camera != cameraUI.Get())
	{
		Engine::Transform &t = camera->GetTransform();
		// Centres the camera on x and y but keeps its depth, so what it sees in front of it does
		// not change with the move.
		t.SetPosition(Engine::Vector3(0, 0, t.Position().z));
		camera->orthographicSize = 8;
	}
}

void BattleManager::SceneTransitionCaller(int state)
{
	StartRoutine(SceneTransition(state, transition));
}

// Fades the overlay over about one second of game time: state 1 raises its opacity from 0 to 1,
// other states lower it. After state 0 the overlay is hidden, while after state 1 it stays active
// and keeps covering the screen.
Engine::Routine BattleManager::SceneTransition(int state, Engine::Ref<Engine::GameObject> t)
{
	Engine::GameObject *overlay = t.Get();
	if (!overlay)
		co_return;
	Engine::CanvasGroup *group = overlay->GetComponent<Engine::CanvasGroup>();
	Engine::SetActive(transition, true);
	overlay->SetActive(true);
	float elapsed = 0;
	for (;;)
	{
		if (elapsed >= 1)
			break;
		elapsed += Engine::Time::deltaTime();
		// The last frame usually overshoots, for example 0.98 + 0.05 = 1.03. Clamping makes the
		// fade end at exactly 1 or 0.
		const float clamped = std::clamp(elapsed, 0.0f, 1.0f);
		if (group)
			group->alpha = state == 1 ? clamped : 1 - clamped;
		co_await Engine::NextFrame();
		// The overlay can be destroyed during the frame, for instance with its scene, and the raw
		// pointers taken above would then be invalid.
		if (!t)
			co_return;
	}
	if (state == 0)
		if (Engine::GameObject *done = t.Get())
			done->SetActive(false);
}

Engine::Routine BattleManager::InitialTransitionCaller()
{
	co_await Engine::Wait(1);
	SceneTransitionCaller(0);
}

// Shows a banner after a short wait and hides it three seconds later. The message is taken by
// value because callers pass temporaries that are gone before the routine resumes.
Engine::Routine BattleManager::SetInfoText(std::string message, int color, const Engine::Sprite *sprite)
{
	// One banner waits an extra second, making 1.2 seconds in all, and then lowers the flag so
	// that later banners keep the usual delay.
	if (loadedOnni)
	{
		co_await Engine::Wait(REVIVAL_BANNER_DELAY);
		loadedOnni = false;
	}
	co_await Engine::Wait(BANNER_DELAY);

	UIManager *hud = userInterface.Get();
	if (!hud)
		co_return;
	if (PopUps *popUp = hud->infoTextPopUp.Get())
		popUp->SetFont(color);
	if (Engine::Text *text = hud->infoText.Get())
		text->SetText(message);
	// Assigned even when null, so the picture of an earlier banner does not remain beside the new
	// text.
	if (Engine::Image *image = hud->infoImage.Get())
		image->sprite = sprite;
	Engine::SetActive(hud->infoTextCanvas, true);
	co_await Engine::Wait(BANNER_SECONDS);
	// Banners share one canvas: the earlier routine hides it at its own end.
	if (UIManager *still = userInterface.Get())
		Engine::SetActive(still->infoTextCanvas, false);
}

// Appends one icon name per bullet of capacity, so a rebuild must clear bulletSprites first, as
// StartAct does.
void BattleManager::StartBulletBar()
{
	// The bar's icons come with the player's presentation; the battle keeps what each shows.
	for (int i = 0; i < maxDemonicAmmo; ++i)
	{
		ControllerHook *player = playerController.Get();
		// With a capacity of 6 and 2 bullets loaded, the first two entries are full icons and the
		// other four empty ones. Without a player the entries are empty strings, but their number
		// still matches the capacity.
		bulletSprites.push_back(player && i < demonicBullets ? player->magicBullet
		                                                     : (player ? player->emptyBullet : std::string()));
	}
}

// Picks the enemy attack effects by act: act 2 reads "VFX/Attacks/Enemy/Purple", and acts 0 and 5
// share "Brown".
void BattleManager::LoadVfx()
{
	static constexpr const char *COLOURS[] = {"Brown", "Red", "Purple", "Blue", "Green", "Brown"};
	const int act = SessionManager::singleton().currentAct;
	std::string folder = "VFX/Attacks/Enemy/";
	if (act >= 0 && act <= 5)
		folder += COLOURS[act];
	else
		folder.pop_back();
	// Emptied first because SetPlayerVfx picks effects by position, and leftovers would shift
	// them.
	vfxs.clear();
	for (Engine::Template *vfx : Engine::Resources::LoadAll<Engine::Template>(folder))
		vfxs.push_back(*vfx);
}

// Puts the skin on once the player's model can take it. The name is taken by value so that it
// survives the waits between frames.
Engine::Routine BattleManager::InitializeSkeleton(std::string skin)
{
	const ControllerHook *player = playerController.Get();
	SkinManager *skins = player ? player->skinManager.Get() : nullptr;
	if (!skins)
	{
		Engine::Debug::Log("InitializeSkeleton: the player has no skin manager; no skin " + skin);
		co_return;
	}
	if (!skins->HasSkeleton())
		Engine::Debug::Log("InitializeSkeleton: the player's model has no skeleton; skin " + skin + " applied at once");
	else
		while (skins->HasSkeleton() && !skins->SkeletonReady())
			co_await Engine::NextFrame();
	// The wait may outlive the model.
	player = playerController.Get();
	skins = player ? player->skinManager.Get() : nullptr;
	if (!skins)
		co_return;
	skins->SetSkin(skin);
	if (skin == "Human")
		ChangeCharacterMaterial(skin);
}

// Pairs frames and materials by position and stops at the shorter list. A missing frame or
// material leaves that pair unchanged, and an unknown skin name changes nothing.
void BattleManager::ChangeCharacterMaterial(const std::string &skin)
{
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	for (const ControllerHook::SkinsMaterials &entry : player->skinsMaterials)
		if (entry.skinName == skin)
			for (std::size_t i = 0; i < player->frameMaterial.size() && i < entry.characterMaterial.size(); ++i)
				if (Engine::ParticleSystem *frame = player->frameMaterial[i].Get(); frame && entry.characterMaterial[i])
					frame->SetSharedMaterial(entry.characterMaterial[i]);
}

void BattleManager::SetPlayerVfx()
{
	// The enemies' hits on the player take the act's effects.
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// The effects are fixed positions in the act's folder, so the order and number of its assets
	// matter. A folder with 5 effects fills positions 3 and 4, and position 6 becomes an empty
	// template.
	auto at = [&](std::size_t i) { return i < vfxs.size() ? vfxs[i] : Engine::Template(); };
	player->meleeEnemyHit = at(4);
	player->rangeEnemyHit = at(6);
	player->magicEnemyHit = at(3);
}

void BattleManager::LoadEffectsSprites()
{
	positiveEffects = Engine::Resources::PathsUnder("Effects/Buff");
	negativeEffects = Engine::Resources::PathsUnder("Effects/Debuff");
}

// Adds to the list without clearing it, so it is meant to run once for each manager. The effects
// are not copied; the pointers refer to the loaded assets.
void BattleManager::LoadDisplayEffectsSprites()
{
	for (EffectHolder *effect : Engine::Resources::LoadAll<EffectHolder>("DisplayEffects"))
		displayEffects.push_back(effect);
}

Engine::Routine BattleManager::WaitTime(float value)
{
	co_await Engine::Wait(value);
}

// Gives the session's own deck, not a copy, so a change made through this reference outlasts the
// battle.
std::vector<std::shared_ptr<CardBase>> &BattleManager::startingDeck()
{
	return SessionManager::singleton().GetDeck();
}

// Gathers the battle's current state into a context and lets the card judge it. Nothing is
// changed, so it can be asked repeatedly.
bool BattleManager::PlayerMeetsRequirements(const CardBase &card) const
{
	const ControllerHook *player = playerController.Get();
	// Only a rank condition reads the ranks and only a draw-pile condition the pile (whose cards
	// may ask for ranks): most cards need neither, and this is asked for every hand card often.
	std::vector<RankType> ranks;
	if (!card.rankTypeCondition.empty() || card.cardsInDeck)
		for (const auto &enemy : enemyControllers)
			if (const ControllerHook *e = enemy.Get(); e && e->character)
				ranks.push_back(e->character->rankType);
	std::vector<const CardBase *> drawPile;
	// Inside this loop card means the draw pile's entry and hides the card being tested. Entries
	// without a view or a definition are left out.
	if (card.cardsInDeck)
		for (const auto &card : deckCards)
			if (const CardHook *view = card.Get(); view && view->cardBase)
				drawPile.push_back(view->cardBase.get());
	RequirementContext context;
	// Without a player the context keeps its default player values, and the bullet counts below
	// still come from the manager.
	if (player)
	{
		context.playerStates = player->playerStates;
		context.killedUnit = player->killedUnit;
		context.lastRoundKilledUnit = player->lastRoundKilledUnit;
		context.playerDemonicBulletConsumed = player->demonicBulletConsumed;
	}
	context.demonicBullets = demonicBullets;
	context.maxDemonicAmmo = maxDemonicAmmo;
	context.enemyRanks = ranks;
	context.deckCards = drawPile;
	return card.isMeetinRequirements(context);
}

// A missing player counts as a finished battle. The health test makes this true as soon as the
// player falls, even before endMatchCalled is set.
bool BattleManager::BattleOver() const
{
	const ControllerHook *player = playerController.Get();
	return endMatchCalled || !player || player->health <= 0;
}

} // namespace Rivo
