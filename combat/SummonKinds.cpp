/*
 * Applies card effects that ask for, spend and count a combatant's adds, and brings a defeated
 * boss back into the battle. The state between calls sits on the ControllerHook: the list of adds,
 * the number asked for, the loaded card and a list of card type tags. Sacrifice and RespawnDeadAdd
 * put a tag on that list, and Summon takes its own tag off again. The boss path ends in
 * CallBackDefeatedBoss, which marks the battle so that a second call does nothing.
 */
#include "combat/SummonKinds.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "combat/KindPhrases.h"
#include "content/Attribute.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "run/SessionManager.h"

#include <algorithm>
#include <string>

namespace Rivo
{

namespace
{

using Say = KindPhrases;

constexpr std::size_t MOST_ENEMIES_FOR_SUMMON = 4;
constexpr std::size_t MOST_ADDS_FOR_FIRST_CARD = 2;
constexpr std::size_t ADDS_FOR_RANDOM_CARD = 3;

void RemoveType(ControllerHook &self, const Attribute *type)
{
	// Matches by pointer and removes every copy, because the two methods that add tags do not look
	// for one already there.
	std::erase(self.cantPlayType, type);
}

// The ability cards of a behaviour state of self's own definition; null when there is none.
const CharacterState *StateOf(const ControllerHook &self, int index)
{
	// The bounds are tested before the cast: a negative index would become a huge size_t.
	if (!self.character || index < 0 || index >= static_cast<int>(self.character->characterState.size()))
		return nullptr;
	return &self.character->characterState[static_cast<std::size_t>(index)];
}

// Compares model names rather than addresses, so an enemy made from another definition with the
// same model counts too.
bool OnTheField(const BattleManager &bm, const Characters &boss)
{
	return std::any_of(bm.enemyControllers.begin(), bm.enemyControllers.end(),
	                   [&](const Engine::Ref<ControllerHook> &ref)
	                   {
		                   const ControllerHook *enemy = ref.Get();
		                   return enemy && enemy->character && enemy->character->ModelName() == boss.ModelName();
	                   });
}

} // namespace

void SummonKinds::Summon(EffectContext &context)
{
	// With isShow set nothing changes, neither the count nor the tag list.
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	// The field holds five enemies at most.
	if (context.bm.enemyControllers.size() > MOST_ENEMIES_FOR_SUMMON)
		return;
	self.amountSummoned += context.line.value;
	if (const Attribute *type = context.line.cardToCheck.Get())
		RemoveType(self, type);
}

void SummonKinds::Sacrifice(EffectContext &context)
{
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Signed, so an empty list gives -1 and the loop does not run; the card's type is still listed
	// afterwards.
	const int last = static_cast<int>(self.summoned.size()) - 1;
	// An index past the adds there are names the last one.
	const int from = context.line.value < 0 ? last : std::min(context.line.value, last);
	// Runs down to index 0 so that erasing never shifts an add still to be visited. With 4 adds, a
	// value of 1 takes indexes 1 and 0; -1 or 9 takes all four.
	for (int i = from; i >= 0; --i)
	{
		// A destroyed add cannot be marked, but its place is still removed and still gives might.
		if (ControllerHook *add = self.summoned[static_cast<std::size_t>(i)].Get())
			add->characterMustDie = true;
		self.summoned.erase(self.summoned.begin() + i);
		Say::GainMight(self, bm, 1);
	}
	if (const Attribute *type = context.card.cardType.Get())
		self.cantPlayType.push_back(type);
}

void SummonKinds::RespawnDeadAdd(EffectContext &context)
{
	ControllerHook &self = context.self;
	const std::size_t adds = self.summoned.size();
	const CharacterState *state = StateOf(self, context.line.value);
	// Up to 2 adds load the state's first card and 3 load a random later one. With more adds, or
	// with 3 and a single card, loadedCard stays as it was.
	if (state && !state->abilityCards.empty())
	{
		const int count = static_cast<int>(state->abilityCards.size());
		if (adds <= MOST_ADDS_FOR_FIRST_CARD)
			self.loadedCard = state->abilityCards.front().Get();
		else if (adds == ADDS_FOR_RANDOM_CARD && count > 1)
			// Any card of the state but its first; the draw stays inside the state's own list.
			self.loadedCard = state->abilityCards[static_cast<std::size_t>(GameRandom::Range(1, count))].Get();
	}
	if (const Attribute *type = context.line.cardToCheck.Get())
		self.cantPlayType.push_back(type);
}

void SummonKinds::SummonFinalBoss(EffectContext &context)
{
	BattleManager &bm = context.bm;
	const auto &bosses = SessionManager::singleton().defeatedBosses;
	const int v = context.line.value;
	const Characters *boss = v >= 0 && v < static_cast<int>(bosses.size()) ? bosses[static_cast<std::size_t>(v)] : nullptr;
	if (!boss)
	{
		Engine::Debug::LogError("summonFinalBoss: no defeated boss at " + Say::Text(v));
		return;
	}
	CallBackDefeatedBoss(bm, *boss);
}

void SummonKinds::CallBackDefeatedBoss(BattleManager &bm, const Characters &boss)
{
	// One chief a battle, and never a second of the same boss.
	if (bm.actChiefInvoked || OnTheField(bm, boss))
		return;
	ControllerHook *made = bm.CreateEnemyController(boss, 0, false, true);
	// Returns before actChiefInvoked is set, so a failed creation does not use up the battle's one
	// call-back.
	if (!made)
		return;
	if (!bm.enemyPositions.empty())
		if (Engine::Transform *slot = bm.enemyPositions.front().Get())
		{
			Engine::Transform &t = made->GetGameObject().GetTransform();
			t.SetParent(slot, false);
			t.SetLocalPosition(Engine::Vector3());
		}
	bm.TakeLayer(0, *made);
	bm.actChiefInvoked = true;
}

} // namespace Rivo
