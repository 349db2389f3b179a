#include "shell/UIManager.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Characters.h"
#include "content/RelicHolder.h"
#include "combat/RelicVisualEffects.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "shell/LocalizationUtility.h"
#include "shell/RelicUI.h"
#include "shell/TooltipHook.h"

namespace Rivo
{

void UIManager::UpdateHealth(const std::string &health, const std::string &maxHealth)
{
	(mobileDevice ? mobileHealthNumber : healthNumber) = health + "/" + maxHealth;
}

void UIManager::Blur(const std::vector<Engine::ParticleSystem *> &particles, Engine::GameObject *obj)
{
	const Engine::Image *image = obj ? obj->GetComponentInChildren<Engine::Image>() : nullptr;
	for (Engine::ParticleSystem *effect : particles)
		if (effect)
		{
			RelicVisualEffects::TextureEffect(*effect, image);
			effect->GetGameObject().SetActive(true);
			effect->Play();
		}
}

void UIManager::RedBlur(Engine::GameObject *effect, Engine::GameObject *obj)
{
	++redBlurs;
	if (Engine::ParticleSystem *particles = effect ? effect->GetComponentInChildren<Engine::ParticleSystem>() : nullptr)
		Blur({particles}, obj);
}

void UIManager::SetDeckNumber(int number)
{
	Engine::Debug::Log("SetDeckNumber");
	cardsNumb = number;
	deckNumber = CombatMath::Text(number);
}

void UIManager::DecreaseDeckNumber(int value)
{
	Engine::Debug::Log("DecreaseDeckNumber");
	cardsNumb -= value;
	deckNumber = CombatMath::Text(cardsNumb);
}

void UIManager::SetDiscardNumber(int number)
{
	discardNumber = CombatMath::Text(number);
}

void UIManager::ShowMaxCards(const std::string &mCards)
{
	if (maxCardsNumber)
		*maxCardsNumber = mCards;
}

RelicUI &UIManager::SetRelicIcon(RelicHolder &rh)
{
	const Engine::Template &source = mobileDevice ? mobileRelicIcon : relicIcon;
	Engine::Transform *panel = (mobileDevice ? mobileRelicIconsPanel : relicIconsPanel).Get();
	Engine::GameObject &object =
	    source.IsSet() ? Engine::Instantiate(source, panel) : Engine::GameObject::Create("Relic Icon", panel);
	object.name = rh.name;
	RelicUI *icon = object.GetComponent<RelicUI>();
	if (!icon)
		icon = &object.AddComponent<RelicUI>();
	icon->Load(rh);

	// The tooltip: the name, the passive text, and the active text after its label.
	TooltipHook *tooltip = object.GetComponent<TooltipHook>();
	if (!tooltip)
		tooltip = &object.AddComponent<TooltipHook>();
	LocalizationUtility *lookup = localization.Get();
	std::string info = LocalizationUtility::Localize(lookup, rh.pasiveKey, rh.relicDesc);
	if (!rh.activeRelicDesc.empty())
		info += (info.empty() ? "" : "\n") + std::string("<color=#E8C66A>") +
		        LocalizationUtility::Localize(lookup, "Active", "ACTIVE") + ": </color>" +
		        LocalizationUtility::Localize(lookup, rh.activeKey, rh.activeRelicDesc);
	tooltip->SetInfo(LocalizationUtility::Localize(lookup, rh.nameKey, rh.name), info);

	relicIcons.emplace_back(*icon);
	object.SetActive(true);
	if (BattleManager *bm = BattleManager::singleton.Get())
	{
		if (rh.name == "Oni Doll")
			bm->oniDollRelicUI = *icon;
		else if (rh.name == "Golden Toad")
			bm->goldenToadRelicUI = *icon;
	}
	return *icon;
}

void UIManager::AddStats(int count)
{
	for (int i = 0; i <= count; ++i)
	{
		std::array<std::string, STATS_CELLS> column;
		column[0] = i == 0 ? "Player" : "Enemy" + CombatMath::Text(i);
		statsText.push_back(column);
	}
}

void UIManager::InsertStats()
{
	std::array<std::string, STATS_CELLS> column;
	column[0] = "Spawn Enemy";
	statsText.push_back(column);
}

void UIManager::ShowStats(const ControllerHook &ch, int index)
{
	if (index < 0 || index >= static_cast<int>(statsText.size()))
	{
		Engine::Debug::LogError("ShowStats: no stats column " + CombatMath::Text(index));
		return;
	}
	std::array<std::string, STATS_CELLS> &cells = statsText[static_cast<std::size_t>(index)];
	cells[0] = ch.character ? std::string(ch.character->ModelName()) : std::string();
	cells[1] = CombatMath::Text(ch.health);
	cells[3] = CombatMath::Text(ch.defense);
	cells[4] = CombatMath::Text(ch.vulnerable);
	cells[5] = CombatMath::Text(ch.weakness);
	cells[6].clear();
	cells[7] = CombatMath::Text(ch.dmgMultiplier);
	cells[8] = CombatMath::Text(ch.defenseMultiplier);
	cells[9] = CombatMath::Text(ch.criticalMultiplier);
	cells[10] = CombatMath::Text(ch.criticalRate);
	cells[11] = CombatMath::Text(ch.strength);
	cells[12] = CombatMath::Text(ch.dexterity);
	cells[13] = CombatMath::Text(ch.lifesteal);
}

void UIManager::ResetStats()
{
	statsText.clear();
}

void UIManager::Update()
{
	// After an enemy turn the active relics stay locked for cdToRelics seconds.
	if (!cdToActivateRelics)
		return;
	cdTime += Engine::Time::deltaTime();
	if (cdTime >= cdToRelics)
	{
		cdTime = 0;
		cdToActivateRelics = false;
		cdToRelics = 1;
	}
}

} // namespace Rivo
