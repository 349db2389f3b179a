// A shipped card played between two combatants, with the card's numbers and both combatants'
// numbers taking any value content or a long battle can reach: the rule engine (damage, shields,
// healing, statuses and their turn tick, triggered cards) under hostile numbers. The first bytes
// pick the card; the numbers come from the end of the input.
#include "FuzzSupport.h"

#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

#include <memory>
#include <vector>

namespace
{

using Rivo::Fuzzing::AnyFloat;

void SetNumbers(FuzzedDataProvider &input, Rivo::ControllerHook &c)
{
	c.health = input.ConsumeIntegral<int>();
	c.maxHealth = input.ConsumeIntegral<int>();
	c.defense = input.ConsumeIntegral<int>();
	c.strength = AnyFloat(input);
	c.temp_strength = AnyFloat(input);
	c.dexterity = input.ConsumeIntegral<int>();
	c.weakness = AnyFloat(input);
	c.vulnerable = AnyFloat(input);
	c.frail = AnyFloat(input);
	c.attackBonus1 = input.ConsumeIntegral<int>();
	c.attackBonus2 = input.ConsumeIntegral<int>();
	c.attackBonus3 = AnyFloat(input);
	c.damageVariation = input.ConsumeIntegral<int>();
	c.damageScale = AnyFloat(input);
	c.defBonus = input.ConsumeIntegral<int>();
	c.demonicBulletConsumed = input.ConsumeIntegral<int>();
	// Counted one by one: no battle reaches the end of the int range.
	c.skillsUsedThisTurn = input.ConsumeIntegralInRange(0, 1000);
}

struct Fight
{
	Rivo::Testing::HeadlessBattle battle;
	Engine::Ref<Rivo::ControllerHook> enemy; // empty once a card has killed it
	std::vector<const Rivo::CardBase *> cards;
};

Fight &MakeFight()
{
	auto *fight = new Fight;
	fight->battle.UseShippedContent();
	for (const char *folder : {"Cards", "EnemyCards"})
		for (const Rivo::CardBase *card : Engine::Resources::LoadAll<Rivo::CardBase>(folder))
			fight->cards.push_back(card);
	fight->enemy = fight->battle.AddEnemy(40);
	return *fight;
}

// Made again now and then, so what a long series of cards leaves behind stays small.
constexpr int INPUTS_PER_FIGHT = 50;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	// Never destroyed at exit: the engine's own state may go first.
	static Fight *fight = nullptr;
	static int inputs = 0;
	if (!fight || ++inputs % INPUTS_PER_FIGHT == 0 || !fight->enemy.Get() ||
	    !fight->battle.Battle().playerController.Get())
	{
		delete fight;
		fight = &MakeFight();
	}
	if (fight->cards.empty())
		return 0;
	Rivo::Testing::HeadlessBattle &battle = fight->battle;
	battle.Log().Clear();
	FuzzedDataProvider input(data, size);
	const auto card = Engine::Resources::Clone(
	    *fight->cards[input.ConsumeIntegralInRange<std::size_t>(0, fight->cards.size() - 1)]);
	for (Rivo::AttributeHolder &line : card->effects)
		line.value = input.ConsumeIntegral<int>();
	for (Rivo::StatusEffect &status : card->statusEffects)
	{
		status.value = AnyFloat(input);
		status.life = input.ConsumeIntegral<int>();
	}
	card->cardCost = input.ConsumeIntegral<int>();
	Rivo::ControllerHook &player = battle.Player();
	Rivo::ControllerHook &enemy = *fight->enemy.Get();
	SetNumbers(input, player);
	SetNumbers(input, enemy);
	Rivo::BattleManager &bm = battle.Battle();
	bm.actionPoints = input.ConsumeIntegral<int>();
	enemy.ApplyCard(card.get(), false, bm, &player, false, false);
	player.ApplyCard(card.get(), false, bm, &enemy, false, false);
	// Either may have died of it; what is left takes its turn.
	if (Rivo::ControllerHook *left = bm.playerController.Get())
		left->InitTurn(bm);
	if (Rivo::ControllerHook *left = fight->enemy.Get())
		left->InitTurn(bm);
	battle.Step(2);
	return 0;
}
