/*
 * Keeps the battle's display texts, the timed error box and the look-ups of status displays and
 * icons, and registers the manager when it is created. consoleText and SetApInfo write into
 * records whose shared change count wakes BattleHudView, which does the drawing. The error box
 * works without that view: its message goes straight into the widget, and a routine hides it
 * again. SetHealth is the one place here that changes the player's health, and it refreshes the
 * texts, bar and effects in the same call.
 */
#include "battle/BattleManager.h"

#include "audio/AudioManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "shell/UIManager.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float ERROR_BOX_SECONDS = 1;

template <class T> void Record(std::deque<T> &list, T entry)
{
	list.push_back(std::move(entry));
	if (list.size() > BattleManager::RECORD_HISTORY)
		list.pop_front();
}

std::string_view LastSegment(std::string_view path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

void BattleManager::consoleText(const std::string &line)
{
	Engine::Debug::Log(line);
	consoleLines.push_back(line);
	if (consoleLines.size() > CONSOLE_HISTORY)
		consoleLines.pop_front();
	++consoleLineCount;
	// consoleLines is a plain deque, so its change has to be announced by hand or BattleHudView
	// would sleep through it; apText is tied to the same count and announces itself.
	hudTextChanges.Moved();
}

void BattleManager::SetApInfo()
{
	apText = CombatMath::Text(actionPoints) + "/" + CombatMath::Text(maxActionPoints);
	if (Engine::Animator *animator = apAnim.Get())
		animator->SetTrigger(actionPoints > 0 ? "Modified" : "EmptyAP");
}

void BattleManager::SetPlayerHealth(const std::string &health)
{
	if (UIManager *hud = userInterface.Get())
		(mobileDevice ? hud->mobileHealthNumber : hud->healthNumber) = health;
}

void BattleManager::UpdateHealth(const std::string &health, const std::string &maxHealth)
{
	if (UIManager *hud = userInterface.Get())
		hud->UpdateHealth(health, maxHealth);
}

void BattleManager::SetHealth(int value)
{
	ControllerHook *player = playerController.Get();
	if (!player)
	{
		Engine::Debug::LogError("SetHealth: the battle has no player");
		return;
	}
	// With 5 of 50 health, -8 gives 0 and +60 gives 50. The inner max keeps the upper bound from
	// falling below the lower one when maxHealth is negative.
	player->health = CombatMath::Clamp(player->health + value, 0, std::max(player->maxHealth, 0));
	SetPlayerHealth(CombatMath::Text(player->health) + "/" + CombatMath::Text(player->maxHealth));
	player->SetHealthBar();
	player->UpdateTexts();
	UIManager *hud = userInterface.Get();
	if (value > 0)
	{
		if (hud)
			hud->UpdateHealth(CombatMath::Text(player->health), CombatMath::Text(player->maxHealth));
		player->InstantiateVfx(player->cureTemplate);
		player->ShowHealFloatingNumbers(value);
		if (hud)
			hud->Blur(hud->healthEffect, hud->healthAnim.Get());
	}
	else if (hud)
		// A change of 0 refreshes the display and shows the loss effect too.
		hud->RedBlur(hud->healthRedEffect.Get(), hud->healthAnim.Get());
}

void BattleManager::ShowErrorContainer(const std::string &msg)
{
	errorContainerText = msg;
	errorContainerShown = true;
	if (Engine::GameObject *box = errorContainer.Get())
	{
		const Engine::Transform::ChildList &children = box->GetTransform().Children();
		// The message widget is looked for under the box's last child only, so a child added after
		// it in the scene would take its place.
		if (!children.empty())
			if (Engine::Text *text = children.back()->GetGameObject().GetComponentInChildren<Engine::Text>())
				text->SetText(msg);
		box->SetActive(true);
	}
	AudioManager::AM().PostEventAtLocation("Battle_Not_Enough_Points_Play", GetGameObject());
	// A second message restarts the box's second.
	StopRoutine(errorBoxRoutine);
	errorBoxRoutine = StartRoutine(HideErrorContainer());
}

const EffectHolder *BattleManager::FindDisplayEffect(std::string_view effect) const
{
	for (auto it = displayEffects.rbegin(); it != displayEffects.rend(); ++it)
		if (*it && (*it)->id == effect)
			return *it;
	return nullptr;
}

std::string BattleManager::GetEffectSprite(std::string_view effect, std::string_view type) const
{
	const std::vector<std::string> *icons =
	    type == "positive" ? &positiveEffects : (type == "negative" ? &negativeEffects : nullptr);
	if (!icons)
		return {};
	// Only the last path part is compared, so "Icons/Strength" matches "Strength". The search runs
	// backwards: of several matches the one listed last is returned.
	for (auto it = icons->rbegin(); it != icons->rend(); ++it)
		if (LastSegment(*it) == effect)
			return *it;
	return {};
}

const EffectHolder *BattleManager::GeneralEffect(int position) const
{
	// A null entry is treated like a position out of range: it is logged and the caller gets null.
	if (position >= 0 && position < static_cast<int>(generalEffects.size()) && generalEffects[position])
		return generalEffects[static_cast<std::size_t>(position)];
	Engine::Debug::LogError("generalEffects has no display at position " + std::to_string(position));
	return nullptr;
}

void BattleManager::AddToEnemyControllers(ControllerHook &enemy)
{
	enemyControllers.emplace_back(enemy);
}

void BattleManager::Awake()
{
	mobileDevice = true;
	// Set before Created runs, so anything called from there can already reach the manager through
	// singleton.
	singleton = this;
	// The battle scene authors both characters; a bare manager keeps what it is given.
	if (!characters.empty())
		Created();
}

Engine::Routine BattleManager::HideErrorContainer()
{
	// ShowErrorContainer stops the running routine before it starts another, so this wait belongs
	// to the latest message.
	co_await Engine::Wait(ERROR_BOX_SECONDS);
	errorContainerShown = false;
	Engine::SetActive(errorContainer, false);
}

} // namespace Rivo
