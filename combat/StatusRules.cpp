#include "combat/StatusRules.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/Attribute.h"
#include "content/EffectHolder.h"
#include "engine/GameObject.h"

#include <algorithm>

namespace Rivo
{

namespace
{

using Math = CombatMath;

bool IsNegativeCleansed(AttributeType kind)
{
	switch (kind)
	{
	case AttributeType::vulnerable:
	case AttributeType::weakness:
	case AttributeType::frail:
	case AttributeType::poison:
	case AttributeType::bleeding:
		return true;
	default:
		return false;
	}
}

void DestroyKept(Engine::Ref<Engine::GameObject> &kept)
{
	if (Engine::GameObject *effect = kept.Get())
		Engine::Destroy(effect);
	kept.Reset();
}

void Unblock(ControllerHook &self, const Attribute *attribute)
{
	const auto found =
	    std::find_if(self.cantPlayType.begin(), self.cantPlayType.end(),
	                 [&](const Attribute *held) { return Attribute::SameTag(held, attribute); });
	if (found == self.cantPlayType.end())
		return;
	self.cantPlayType.erase(found);
	if (Attribute::IsNamed(attribute, "Attack"))
		self.HideEffect("Disarm");
	else if (Attribute::IsNamed(attribute, "Skill"))
		self.HideEffect("Skill");
}

} // namespace

void StatusRules::RemoveStatusEffect(ControllerHook &self, StatusEffect &e)
{
	BattleManager *bm = BattleManager::singleton.Get();
	switch (e.attributeType)
	{
	case AttributeType::defense_multiplier:
		self.defenseMultiplier = 1;
		break;
	case AttributeType::vulnerable:
		self.vulnerable = 0;
		self.HideEffect("Exposed");
		break;
	case AttributeType::weakness:
		self.weakness = 0;
		self.HideEffect("Impaired");
		break;
	case AttributeType::frail:
		self.frail = 0;
		self.HideEffect("Brittle");
		break;
	case AttributeType::blockCardType:
		Unblock(self, e.attribute.Get());
		break;
	case AttributeType::dmg_mult_fromHealth:
		self.attackBonus2 = 0;
		break;
	case AttributeType::action_points:
		if (ControllerHook *player = bm ? bm->playerController.Get() : nullptr)
		{
			player->extraActionPoints = 0;
			player->hideApEffects = true;
			player->hideNextTurn = 0;
		}
		break;
	case AttributeType::dexterity:
		self.dexterity = 0;
		self.HideEffect("Agility");
		break;
	case AttributeType::temp_strength:
	{
		self.temp_strength -= e.value;
		const int shown = Math::Trunc(self.strength + self.temp_strength);
		if (shown > 0 && bm)
			self.DisplayGeneralEffect(*bm, 1, shown, &e);
		else
			self.HideEffect("Might");
		break;
	}
	case AttributeType::lifesteal_caster:
		self.lifesteal = std::max(0.0f, self.lifesteal - e.value);
		if (self.lifesteal > 0 && bm)
			self.DisplayGeneralEffect(*bm, 0, Math::Trunc(self.lifesteal));
		else
			self.HideEffect("Lifesteal");
		break;
	case AttributeType::lastWill:
		self.lastWill = false;
		self.HideEffect("Last Will");
		break;
	case AttributeType::addDemonicBullets:
		self.HideEffect("Bullet Increased");
		break;
	case AttributeType::dmgForStrength:
		self.takeStrength = false;
		self.takeStrengthCount = 0;
		if (self.dmgForMightEffect)
			self.HideDisplayEffect(self.dmgForMightEffect->id);
		self.dmgForMightEffect = nullptr;
		break;
	case AttributeType::poison:
		self.poison = 0;
		self.HideEffect("poison");
		DestroyKept(self.actualPoisonVfx);
		break;
	case AttributeType::apForBattle:
		if (bm)
			bm->SetApInfo();
		if (self.isPlayer)
			self.HideEffect(e.value < 0 ? "negativeAp" : "positiveAp");
		break;
	case AttributeType::showBossEffects:
		if (const EffectHolder *shown = e.visualEffect.Get())
			self.HideDisplayEffect(shown->id);
		else if (e.valueToCompare == 3)
			self.HideEffect("snake2");
		else if (e.valueToCompare == 2)
			self.HideEffect("stun2");
		else
			self.HideEffect("");
		break;
	case AttributeType::temp_dexterity:
	{
		self.temp_dexterity -= Math::Trunc(e.value);
		const int shown = self.temp_dexterity + self.dexterity;
		if (shown > 0 && bm)
			self.DisplayGeneralEffect(*bm, 2, shown, &e);
		else
			self.HideEffect("Agility");
		break;
	}
	case AttributeType::bleeding:
		self.bleeding = 0;
		self.activeBleeding = false;
		self.HideEffect("Bleeding");
		DestroyKept(self.actualBleedingVfx);
		break;
	case AttributeType::limitPlayableCards:
		self.limitPlayableCards = 0;
		self.limitedcards = false;
		self.HideDisplayEffect("3 Cards Debuff");
		break;
	default:
		break;
	}
}

void StatusRules::RemoveEffect(ControllerHook &self, AttributeType attribute)
{
	const StatusStore::Entry entry = self.statusEffects.Get(attribute);
	if (!entry)
		return;
	RemoveStatusEffect(self, *entry);
	self.statusEffects.Remove(attribute);
}

void StatusRules::RemoveNegativeStatus(ControllerHook &self)
{
	self.deletedStatuses.clear();
	self.deletedEffects.clear();
	for (const StatusStore::Entry &entry : self.statusEffects.Snapshot())
	{
		const AttributeType kind = entry->attributeType;
		if (!IsNegativeCleansed(kind))
			continue;
		// A card effect hands the removed entries on as templates: two turns more there.
		entry->life += 2;
		self.deletedStatuses.push_back(entry);
		if (kind == AttributeType::poison || kind == AttributeType::bleeding)
		{
			AttributeHolder amount;
			amount.attributeType = kind;
			amount.value = Math::Trunc(kind == AttributeType::poison ? self.poison : self.bleeding);
			self.deletedEffects.push_back(amount);
		}
		RemoveStatusEffect(self, *entry);
		self.statusEffects.Remove(kind);
	}
	for (const StatusStore::Entry &queued : self.toRemoveEffects)
		queued->life += 1;
}

} // namespace Rivo
