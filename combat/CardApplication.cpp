#include "combat/CardApplication.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "content/CardBase.h"
#include "content/EffectHolder.h"
#include "engine/Log.h"

#include <string>

namespace Rivo
{

namespace
{

ControllerHook *At(std::vector<Engine::Ref<ControllerHook>> &list, int index)
{
	return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get()
	                                                           : nullptr;
}

// A random index of the list; -1 (reported) when the list is empty.
int RandomIndex(const std::vector<Engine::Ref<ControllerHook>> &list, const char *rule)
{
	if (list.empty())
	{
		Engine::Debug::LogError(std::string(rule) + ": there is no enemy to pick");
		return -1;
	}
	return GameRandom::Range(0, static_cast<int>(list.size()));
}

void ApplyTriggered(ControllerHook &target, const CardBase *c, BattleManager &bm, ControllerHook *owner)
{
	target.ApplyCard(c, false, bm, owner, false, true);
}

// Applies the card's effect lines, in order, through the dispatch.
void ApplyLines(ControllerHook &self, const CardBase &c, bool isShow, BattleManager &bm,
                ControllerHook *owner, std::string &log, bool &ended)
{
	for (std::size_t i = 0; i < c.effects.size() && !ended; ++i)
	{
		const AttributeHolder &line = c.effects[i];
		EffectContext context{self, owner, bm, c, line, i, isShow, log};
		EffectKinds::Apply(context);
		if (!isShow)
			if (const EffectHolder *display = line.visualEffect.Get())
			{
				if (!context.displayDone)
					self.DisplayHolder(*display, 1);
				if (line.visualEffectForTurn)
					self.visualEffectToRemove.push_back(display->id);
			}
		self.actualEffectValue = line.value;
		ended = context.endApplication;
	}
}

} // namespace

void CardApplication::ApplyCard(ControllerHook &self, const CardBase *c, bool isShow, BattleManager &bm,
                                ControllerHook *owner, bool, bool)
{
	if (!c)
		return;
	std::string log;
	if (isShow)
		self.loadedCard = c;
	bool ended = false;
	ApplyLines(self, *c, isShow, bm, owner, log, ended);
	if (ended)
		return;
	self.UpdateTexts();
	// One console line per application, also when the text is empty.
	bm.consoleText(log);
}

void CardApplication::ApplyInternalCard(ControllerHook &self, const CardBase *c, BattleManager &bm,
                                        std::vector<Engine::Ref<ControllerHook>> &enemies,
                                        ControllerHook *owner, bool dontCheck)
{
	if (!c)
		return;
	ControllerHook *player = bm.playerController.Get();
	if (c->targetType == TargetType::group_enemy)
		for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = At(enemies, i))
				ApplyTriggered(*enemy, c, bm, player);
	if (c->targetType == TargetType::self)
	{
		if (self.isPlayer)
			ApplyTriggered(self, c, bm, &self);
		else
			ApplyTriggered(self, c, bm, self.poisonByAttackInternal ? player : &self);
	}
	if (c->targetType == TargetType::ran_enemy)
		if (ControllerHook *enemy = At(enemies, RandomIndex(enemies, "ran_enemy")))
			ApplyTriggered(*enemy, c, bm, player);
	if (c->targetType == TargetType::other_enemies)
		for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i)
			if (ControllerHook *enemy = At(enemies, i); enemy && enemy != &self)
				ApplyTriggered(*enemy, c, bm, &self);
	if (c->targetType == TargetType::enemy)
	{
		if (self.isPlayer)
		{
			const int i = RandomIndex(bm.enemyControllers, "enemy");
			if (ControllerHook *enemy = At(bm.enemyControllers, i))
			{
				ApplyTriggered(*enemy, c, bm, &self);
				// The card may have killed the enemy and shortened the list.
				if (!dontCheck)
				{
					if (ControllerHook *still = At(bm.enemyControllers, i))
						still->SetHealthBar();
					if (ControllerHook *still = At(bm.enemyControllers, i))
						still->HealthCheck(bm);
				}
			}
		}
		else if (player)
			ApplyTriggered(*player, c, bm, &self);
	}
	if (c->targetType == TargetType::all_characters)
		HitAll(c, bm, owner);
	if (c->targetType == TargetType::cardOwner)
	{
		if (!owner)
			Engine::Debug::LogError("cardOwner: the card " + c->cardName + " has no owner to apply to");
		else
		{
			ApplyTriggered(*owner, c, bm, &self);
			if (!dontCheck)
			{
				owner->SetHealthBar();
				owner->HealthCheck(bm);
			}
		}
	}
}

void CardApplication::HitAll(const CardBase *c, BattleManager &bm, ControllerHook *owner)
{
	if (ControllerHook *player = bm.playerController.Get())
	{
		ApplyTriggered(*player, c, bm, owner);
		player->SetHealthBar();
		player->HealthCheck(bm);
	}
	// A death can shorten the list: each step checks the index again.
	for (int i = static_cast<int>(bm.enemyControllers.size()) - 1; i >= 0; --i)
	{
		if (ControllerHook *enemy = At(bm.enemyControllers, i))
			ApplyTriggered(*enemy, c, bm, owner);
		if (ControllerHook *enemy = At(bm.enemyControllers, i))
			enemy->SetHealthBar();
		if (ControllerHook *enemy = At(bm.enemyControllers, i))
			enemy->HealthCheck(bm);
	}
}

} // namespace Rivo
