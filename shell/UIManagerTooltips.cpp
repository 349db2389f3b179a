// UIManager: the combatant tooltip, the permanent corruption effects and the owned upgrades.
#include "shell/UIManager.h"

#include "battle/BattleManager.h"
#include "combat/CharacterUI.h"
#include "combat/ControllerHook.h"
#include "combat/Intents.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/ContentArt.h"
#include "content/EffectHolder.h"
#include "content/ImprovementHolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/ActManager.h"
#include "run/SessionManager.h"
#include "run/UIUpgradeTooltip.h"
#include "shell/LocalizationUtility.h"
#include "shell/TooltipHook.h"
#include "shell/UIEffect.h"

namespace Rivo
{

namespace
{

// Screen pixels between the combatant and its tooltip; the player's opens to the right.
constexpr float TOOLTIP_SIDE = 200;
// A tooltip column holds four entries; entries 4 and 8 start the next ones.
constexpr int NEW_COLUMN_AT[] = {4, 8};

// The fallback covers a missing lookup and an empty key. Once both are there, whatever GetString
// returns is used as it comes, even an empty text.
std::string Localized(LocalizationUtility *lookup, const std::string &key, const std::string &fallback)
{
	return lookup && !key.empty() ? lookup->GetString(key) : fallback;
}

} // namespace

// Each column made here is also entered in verticals, the list SetCharacterTooltip destroys from;
// a column added to the panel any other way would stay there when the tooltip closes.
Engine::GameObject &UIManager::TooltipColumn(Engine::Transform &panel, const Engine::Template &column)
{
	Engine::GameObject &made = column.IsSet() ? Engine::Instantiate(column, &panel) : Engine::GameObject::Create("Column", &panel);
	made.SetActive(true);
	verticals.emplace_back(made);
	return made;
}

// Opens the tooltip for a combatant, or closes it on null. Both paths first destroy the columns
// listed in verticals. Opening then fills the current column and gathers the same text in lines,
// which becomes tooltipText.
void UIManager::SetCharacterTooltip(ControllerHook *c)
{
	if (!c)
	{
		for (const Engine::Ref<Engine::GameObject> &column : verticals)
			if (Engine::GameObject *made = column.Get())
				Engine::Destroy(*made);
		verticals.clear();
		activeChTooltip = false;
		tooltipText.clear();
		// With no combatant given, nothing tells which panel is open, so both are hidden, and both
		// go back to the one saved position they share.
		for (const Engine::Ref<Engine::Transform> *panel : {&characterTooltip, &enemyTooltip})
			if (Engine::Transform *shown = panel->Get())
			{
				shown->GetGameObject().SetActive(false);
				shown->SetPosition(originalPosTooltipCh);
			}
		return;
	}

	// 1-2. The panel of the player or of an enemy, and its first column. A tooltip opened again
	// is built afresh, not beside the columns it showed before.
	for (const Engine::Ref<Engine::GameObject> &column : verticals)
		if (Engine::GameObject *made = column.Get())
			Engine::Destroy(*made);
	verticals.clear();
	activeChTooltip = true;
	LocalizationUtility *lookup = localization.Get();
	const bool player = c->isPlayer;
	Engine::Transform *panel = (player ? characterTooltip : enemyTooltip).Get();
	const Engine::Template &columnTemplate = player ? characterVertical : enemyVertical;
	// With no panel, column stays null: entry then builds no objects but still gathers its line,
	// so tooltipText comes out complete.
	Engine::GameObject *column = panel ? &TooltipColumn(*panel, columnTemplate) : nullptr;
	std::vector<std::string> lines;
	// Captures column by reference, so an entry lands in whichever column is current when it is
	// called, including one opened later by the status loop. An empty info leaves out the colon:
	// title "Poison" with info "3" gives "Poison: 3", without info just "Poison".
	auto entry = [&](const std::string &title, const std::string &info, const Engine::Sprite *icon)
	{
		lines.push_back(info.empty() ? title : title + ": " + info);
		if (!column)
			return;
		Engine::GameObject &made = tooltipChPrefab.IsSet() ? Engine::Instantiate(tooltipChPrefab, &column->GetTransform())
		                                                  : Engine::GameObject::Create("Entry", *column);
		made.SetActive(true);
		if (TooltipHook *hook = made.GetComponentInChildren<TooltipHook>())
			hook->SetCharacterInfo(title, info, icon);
	};

	// 3. An enemy's name and announced intent (entry 0).
	int count = 0;
	if (!player)
	{
		const Characters *definition = c->character.get();
		const std::string name = definition && !definition->ModelName().empty() ? std::string(definition->ModelName()) : c->Name();
		entry(definition ? Localized(lookup, definition->nameKey, name) : name, "", nullptr);
		const std::string icon = c->barWidgets.Get() ? c->barWidgets->nextActionIcon : std::string();
		const Intents::Tooltip intent = Intents::IntentTooltip(*c, lookup);
		entry(intent.title, intent.info, ContentArt::Sprite(icon));
		// Name and intent together count as one. An enemy's first column therefore holds both and
		// three statuses (count 1 to 3), while a player's holds four statuses (count 0 to 3).
		count = 1;
	}

	// 4. One entry per shown status, four to a column.
	const BattleManager *bm = BattleManager::singleton.Get();
	for (const Engine::Ref<UIEffect> &ref : c->negAndPosEffects)
	{
		const UIEffect *status = ref.Get();
		if (!status)
			continue;
		// Checked before the entry is made, so a new column always has a status to hold. Past
		// count 8 no further column opens: 13 statuses on a player split into 4, 4 and 5. Empty
		// references were skipped above and do not move the count.
		if (panel && (count == NEW_COLUMN_AT[0] || count == NEW_COLUMN_AT[1]))
			column = &TooltipColumn(*panel, columnTemplate);
		std::string title = status->effectID;
		std::string info = status->effectInfo;
		if (const EffectHolder *display = bm ? bm->FindDisplayEffect(status->originalID) : nullptr)
		{
			title = Localized(lookup, display->effectNameKey, title);
			info = Localized(lookup, display->descKey, info);
		}
		entry(title, info, ContentArt::Sprite(status->buffImage));
		++count;
	}

	// 5. Beside the combatant, in screen pixels.
	std::string text;
	for (const std::string &line : lines)
		text += (text.empty() ? "" : "\n") + line;
	tooltipText = text;
	if (!panel)
		return;
	panel->GetGameObject().SetActive(true);
	if (const Engine::Camera *camera = Engine::Camera::main())
	{
		// A player at x 300 gets the panel at 500, an enemy at 1500 gets it at 1300. Without a
		// main camera the panel is shown where it last stood.
		const Engine::Vector3 at = camera->WorldToScreenPoint(c->GetTransform().Position());
		panel->SetPosition(Engine::Vector3(at.x + (player ? TOOLTIP_SIDE : -TOOLTIP_SIDE), at.y, 0));
	}
}

void UIManager::ShowPermanentEffects()
{
	// The corruption table belongs to the act manager of the battle scene.
	const BattleManager *bm = BattleManager::singleton.Get();
	const ActManager *acts = bm && bm->actManager.Get() ? bm->actManager->GetGameObject().GetComponent<ActManager>() : nullptr;
	if (!acts)
		return;
	const SessionManager &run = SessionManager::singleton();
	ShowPermanentEffects(acts->PermanentEffectsOf(run.completeActs, run.selectedLevel));
}

void UIManager::ShowPermanentEffects(const std::vector<ActManager::CompletedRegionEffects> &regions)
{
	Engine::Transform *panel = permanentEffectsPanel.Get();
	if (!panel)
		return;
	LocalizationUtility *lookup = localization.Get();
	for (const ActManager::CompletedRegionEffects &region : regions)
	{
		// Acts count from 1 and the panel's children from 0, so act 1 lights child 0. Act 0 would
		// wrap to a huge index; it is refused along with an act beyond the last child.
		const std::size_t index = static_cast<std::size_t>(region.act - 1);
		if (region.act < 1 || index >= panel->ChildCount())
		{
			Engine::Debug::LogWarning("ShowPermanentEffects: no place for act " + std::to_string(region.act));
			continue;
		}
		Engine::GameObject &icon = panel->GetChild(index)->GetGameObject();
		icon.SetActive(true);
		if (!region.enemyEffect && !region.playerEffect)
			Engine::Debug::LogWarning("ShowPermanentEffects: act " + std::to_string(region.act) + " has no effect card");
		TooltipHook *hook = icon.GetComponentInChildren<TooltipHook>();
		if (!hook)
			continue;
		// The player's effect is written last, so its text wins.
		for (const CardBase *card : {region.enemyEffect, region.playerEffect})
			if (card)
				hook->SetDescription(Localized(lookup, card->descripKey, card->cardDesc), Localized(lookup, card->nameKey, ""));
	}
}

// Takes both texts from the hook and moves the one shared tooltip to the hook's height; its x and
// z stay as they were. The labels are looked for under the tooltip's second child, title first.
void UIManager::SetPEffectsTooltip(TooltipHook &th)
{
	Engine::GameObject *tooltip = permanentEffectTooltip.Get();
	if (!tooltip)
		return;
	tooltip->SetActive(true);
	if (Engine::Transform *texts = tooltip->GetTransform().GetChild(1))
	{
		const std::vector<Engine::Text *> labels = texts->GetGameObject().GetComponentsInChildren<Engine::Text>();
		if (!labels.empty())
			labels[0]->SetText(th.title);
		if (labels.size() > 1)
			labels[1]->SetText(th.info);
	}
	Engine::Vector3 at = tooltip->GetTransform().Position();
	at.y = th.GetTransform().Position().y;
	tooltip->GetTransform().SetPosition(at);
}

void UIManager::SetUpgradesTooltip(const ImprovementHolder &ih)
{
	Engine::Transform *parent = mobileUpgradesTooltip.Get();
	if (mobileDevice && parent)
		Engine::Debug::Log("IN MOBILE DEVICE");
	else
	{
		parent = upgradesTooltip.Get();
		Engine::Debug::Log("IN NORMAL");
	}
	if (!upgradesPrefab.IsSet())
		return;
	Engine::GameObject &row = Engine::Instantiate(upgradesPrefab, parent);
	row.name = ih.name;
	// actualTier counts from 0, so a holder at tier 0 reads "Tier 1". The row is activated after
	// this, once its texts are in place.
	if (UIUpgradeTooltip *view = row.GetComponentInChildren<UIUpgradeTooltip>())
		view->Setinfo(ContentArt::Sprite(ih.image), ih.name, "%",
		              "Tier " + std::to_string(ih.actualTier + 1));
	row.SetActive(true);
}

} // namespace Rivo
