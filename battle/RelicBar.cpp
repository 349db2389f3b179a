// BattleManager: the relic bar (icons, counters, flashes, tooltips), the use of an active relic,
// the player's relics when the map scene starts, and the run-layer services the relics call.
#include "battle/BattleManager.h"

#include "audio/SoundController.h"
#include "battle/CardHook.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/RelicHolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/GameSessionInfo.h"
#include "run/SessionManager.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr const char *USED_TEXT = "This relic was used";
// The regions a quick battle may take place in.
constexpr int FIRST_REGION = 1;
constexpr int LAST_REGION = 5;

// The parts of a relic tooltip panel: under its second child the title text, the info text and
// (on the mobile panel) the use button.
struct TooltipParts
{
	Engine::Text *title = nullptr;
	Engine::Text *info = nullptr;
	Engine::GameObject *useButton = nullptr;
};

TooltipParts PartsOf(Engine::GameObject &panel)
{
	TooltipParts parts;
	const Engine::Transform *content = panel.GetTransform().GetChild(1);
	if (!content)
		return parts;
	if (const Engine::Transform *title = content->GetChild(0))
		parts.title = title->GetGameObject().GetComponent<Engine::Text>();
	if (const Engine::Transform *info = content->GetChild(1))
		parts.info = info->GetGameObject().GetComponent<Engine::Text>();
	if (const Engine::Transform *use = content->GetChild(2))
		parts.useButton = &use->GetGameObject();
	return parts;
}

void Fill(const TooltipParts &parts, const TooltipHook &th)
{
	if (parts.title)
		parts.title->SetText(th.title);
	if (parts.info)
		parts.info->SetText(th.info);
}

// The panel goes to the element's horizontal position, keeping its height and depth. A UI panel
// keeps its authored height: a hidden panel may not have been laid out yet, so its world height
// is not to be trusted.
void MoveUnder(Engine::GameObject &panel, const TooltipHook &th)
{
	Engine::Transform &t = panel.GetTransform();
	Engine::RectTransform *rect = panel.GetComponent<Engine::RectTransform>();
	const float authoredHeight = rect ? rect->anchoredPosition().y : 0;
	const Engine::Vector3 at = t.Position();
	t.SetPosition(Engine::Vector3(th.GetTransform().Position().x, at.y, at.z));
	if (rect)
		rect->SetAnchoredPosition(Engine::Vector2(rect->anchoredPosition().x, authoredHeight));
}

} // namespace

void BattleManager::SetRelicInfo(const std::string &name, const std::string &value)
{
	relicInfo[name] = value;
	if (RelicUI *icon = FindRelicIcon(name))
		icon->SetNumber(value);
}

void BattleManager::AnimateRelicPassiveUsage(const std::string &name)
{
	relicFlashes.push_back(name);
	if (relicFlashes.size() > RECORD_HISTORY)
		relicFlashes.pop_front();
	if (RelicUI *icon = FindRelicIcon(name))
		icon->Blur();
}

void BattleManager::AddRelic(RelicHolder *relicReward)
{
	ControllerHook *player = playerController.Get();
	if (!relicReward || !player)
		return;
	player->AddRelic(relicReward, *this);
	if (!relicReward->dontAddItToTheObtainedRelics)
		if (UIManager *hud = userInterface.Get())
			hud->SetRelicIcon(*relicReward);
}

void BattleManager::SetRelicPanel(const std::vector<RelicHolder *> &relics)
{
	UIManager *hud = userInterface.Get();
	if (!hud)
		return;
	// A copy: SetRelicIcon appends to the icon list and the caller may pass the player's own list.
	const std::vector<RelicHolder *> wanted = relics;
	for (RelicHolder *relic : wanted)
	{
		if (!relic || FindRelicIcon(relic->name))
			continue;
		RelicUI &icon = hud->SetRelicIcon(*relic);
		// The relics ran at this turn start before their icons existed: a counter they set then
		// shows now.
		const auto counter = relicInfo.find(relic->name);
		if (counter != relicInfo.end())
			icon.SetNumber(counter->second);
	}
}

void BattleManager::MarkAsUsedRelic(RelicUI &rh)
{
	rh.RedBlur();
	rh.ShowUsed();
	if (TooltipHook *tooltip = rh.GetGameObject().GetComponent<TooltipHook>())
	{
		UIManager *hud = userInterface.Get();
		LocalizationUtility *lookup = hud ? hud->localization.Get() : nullptr;
		tooltip->info = lookup ? lookup->GetString("RelicUsed") : std::string(USED_TEXT);
	}
	rh.activatedRelicAbility = true;
}

void BattleManager::ApplyActiveRelicEffect(RelicUI *rh)
{
	if (!rh)
		return;
	UIManager *hud = userInterface.Get();
	const SessionManager &run = SessionManager::singleton();
	// A scene without a separate battle view counts as showing it.
	const Engine::GameObject *battleView = ui3D.Get();
	if ((battleView && !battleView->activeInHierarchy()) || (hud && hud->cdToActivateRelics) || isEnemyTurn ||
	    rh->activatedRelicAbility || (run.loadTutorial && !relicTarget))
		return;
	Engine::Debug::Log("Paso de este punto");
	ControllerHook *player = playerController.Get();
	RelicHolder *relic = rh->relicHolder;
	if (!player || !relic || relic->activeRelicEffects.empty())
		return;

	RelicUI *spent = rh;
	RelicHolder *toad = player->goldenToad;
	if (toad && relic->rarity != Rarity::negative)
	{
		// The toad is spent in the relic's place: the relic stays in the bar, ready again.
		AnimateRelicPassiveUsage("Golden Toad");
		player->ApplyActiveRelic(*relic, *this);
		std::erase(player->relics, toad);
		player->RemoveRelic(*toad, *this);
		spent = goldenToadRelicUI.Get();
	}
	else
	{
		player->RemoveRelic(*relic, *this);
		player->ApplyActiveRelic(*relic, *this);
		std::erase(player->relics, relic);
	}

	if (spent)
		MarkAsUsedRelic(*spent);
	usedRelics = true;
	gameSessionInfo = GameSessionInfo::Change([](GameSessionInfo &profile) { profile.usedRelics = true; });
	Engine::SetActive(relicsTooltip, false);
	Engine::SetActive(mobileRelicsTooltip, false);
}

void BattleManager::SetRelicsTooltip(TooltipHook &th)
{
	Engine::GameObject *panel = relicsTooltip.Get();
	if (!panel)
		return;
	Fill(PartsOf(*panel), th);
	MoveUnder(*panel, th);
	panel->SetActive(true);
}

void BattleManager::SetMobileRelicsTooltip(TooltipHook &th)
{
	Engine::GameObject *panel = mobileRelicsTooltip.Get();
	if (!panel)
		return;
	RelicUI *icon = th.GetGameObject().GetComponent<RelicUI>();
	// A second tap on the same icon closes its tooltip.
	if (panel->activeSelf() && icon && tooltipActualRelic.Get() == icon)
	{
		panel->SetActive(false);
		return;
	}
	const TooltipParts parts = PartsOf(*panel);
	if (parts.useButton)
		parts.useButton->SetActive(true);
	Fill(parts, th);
	MoveUnder(*panel, th);
	tooltipActualRelic = icon ? Engine::Ref<RelicUI>(*icon) : Engine::Ref<RelicUI>();
	panel->SetActive(true);
	if (parts.useButton && (!icon || !icon->IsActive() || icon->activatedRelicAbility))
		parts.useButton->SetActive(false);
}

void BattleManager::UsedTooltipActualRelic()
{
	if (RelicUI *icon = tooltipActualRelic.Get())
		ApplyActiveRelicEffect(icon);
	tooltipActualRelic = {};
}

void BattleManager::LoadSessionRelics()
{
	SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// The relics the last battle scene handed on, as they are: their effects already ran.
	player->relics = run.playerRelics;
	run.playerRelics.clear();
}

void BattleManager::LoadInitialRelics()
{
	SetInitialRelic();
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// Each relic is taken in again as the run's own copy, so its on-acquire effect runs on it and
	// the loaded definitions stay as they are.
	const std::vector<RelicHolder *> chosen = std::exchange(player->relics, {});
	SessionManager &run = SessionManager::singleton();
	for (RelicHolder *relic : chosen)
		if (relic)
			player->AddRelic(run.KeepRelicCopy(*relic), *this);
}

void BattleManager::SetInitialRelic()
{
	SessionManager &run = SessionManager::singleton();
	ControllerHook *player = playerController.Get();
	if (!player)
		return;
	// Listed only here: the acquisition that runs on-acquire effects is the one that follows.
	const int character = run.selectedCharacter;
	const std::string *loadout = character >= 1 && character <= static_cast<int>(run.relic.size())
	                                 ? &run.relic[static_cast<std::size_t>(character - 1)]
	                                 : nullptr;
	if (!run.gameSaved && loadout && !loadout->empty())
	{
		player->relics.clear();
		for (const auto &relic : relicRewards)
			if (relic && relic->name == *loadout)
				player->relics.push_back(relic.get());
		if (actualSoulPlayerRelic)
			player->relics.push_back(actualSoulPlayerRelic);
		return;
	}
	if (player->relics.empty() && static_cast<int>(predefinedRelics.size()) >= character)
		if (RelicHolder *starting = predefinedRelics[character == 1 ? 0 : 1])
			player->relics.push_back(starting);
}

RelicUI *BattleManager::FindRelicIcon(const std::string &name) const
{
	const UIManager *hud = userInterface.Get();
	if (!hud)
		return nullptr;
	for (const auto &ref : hud->relicIcons)
		if (RelicUI *icon = ref.Get(); icon && icon->name == name)
			return icon;
	return nullptr;
}

void BattleManager::RemoveRelicIcon(const std::string &name)
{
	UIManager *hud = userInterface.Get();
	RelicUI *icon = FindRelicIcon(name);
	if (!hud || !icon)
		return;
	std::erase_if(hud->relicIcons, [icon](const Engine::Ref<RelicUI> &ref) { return ref.Get() == icon; });
	Engine::Destroy(icon->GetGameObject());
}

void BattleManager::ReduceCardValue(int, float limit)
{
	const int cost = CombatMath::Trunc(limit);
	for (const auto &ref : AllPlayableCards())
		if (CardHook *card = ref.Get(); card && card->cardBase && card->cardBase->cardCost == cost)
		{
			card->SetCost(-1, false);
			card->resetNoblePipeValue = true;
		}
}

void BattleManager::TemporaryUpgrade(CardHook &ch)
{
	const CardBase *improved = ch.cardBase ? ch.cardBase->improvedCard.Get() : nullptr;
	if (!improved)
	{
		Engine::Debug::Log("TemporaryUpgrade: " + (ch.cardBase ? ch.cardBase->cardName : std::string("a card")) +
		                   " has no upgraded version; it stays as it is");
		return;
	}
	std::shared_ptr<CardBase> upgraded = Engine::Resources::Clone(*improved);
	upgraded->temporaryUpgraded = true;
	ch.LoadCard(upgraded);
	revertUpgrade.emplace_back(ch);
}

void BattleManager::BattleUpgrade(CardHook &card)
{
	if (!card.cardBase || card.cardBase->effects.empty() || card.cardBase->initialValues.empty())
	{
		Engine::Debug::LogError("BattleUpgrade: " + (card.cardBase ? card.cardBase->cardName : std::string("a card")) +
		                        " has no first line or no initial value to grow by");
		return;
	}
	std::shared_ptr<CardBase> grown = Engine::Resources::Clone(*card.cardBase);
	// The damage grows by the whole part of the first initial value; the text shows the value itself.
	const float a = grown->initialValues.front();
	const int step = CombatMath::Trunc(a);
	AttributeHolder &first = grown->effects.front();
	// Saturates: a card upgraded over and over never wraps round.
	first.value = CombatMath::Trunc(static_cast<double>(first.value) + step);
	grown->actualUpgrade += 1;
	grown->cardDesc = "Deal /$" + CombatMath::Text(first.value) + "/ Damage.Increase the damage dealt by this card by " +
	                  CombatMath::Text(a) + " this fight";
	card.LoadCard(grown);
}

const EffectHolder *BattleManager::FindDisplayEffectWithID(std::string_view effect) const
{
	return FindDisplayEffect(effect);
}

void BattleManager::DisableObject(Engine::Ref<Engine::GameObject> go, float time)
{
	StartRoutine(DisableObjectWithDelay(go, time));
}

Engine::Routine BattleManager::DisableObjectWithDelay(Engine::Ref<Engine::GameObject> go, float time)
{
	co_await Engine::Wait(time);
	Engine::SetActive(go, false);
}

void BattleManager::DisableAttackMove()
{
	disableAttackMove = !disableAttackMove;
}

void BattleManager::ChangeVolume(float value)
{
	if (SoundController *clips = soundController.Get())
		clips->ChangeVolume(value);
}

void BattleManager::ToggleMute()
{
	if (SoundController *clips = soundController.Get())
		clips->ToggleMute();
}

void BattleManager::SkipTutorial()
{
	SessionManager &run = SessionManager::singleton();
	run.loadTutorial = false;
	run.loadTutorial2 = false;
	run.SetDeck();
}

void BattleManager::LoadRandomScene()
{
	SessionManager &run = SessionManager::singleton();
	run.random = true;
	run.currentAct = GameRandom::Range(FIRST_REGION, LAST_REGION + 1);
}

void BattleManager::ActivateEnrageDayTime()
{
	if (ActManager *act = actTables.Get())
		act->Enrage(enrageTemplate);
}

} // namespace Rivo
