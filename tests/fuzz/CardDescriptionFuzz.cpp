// A card description through the markup, with the battle's predictions worked out for a player
// and an aimed enemy whose numbers take any value a battle can reach (from content numbers at
// their limits and the sums and products of turns on end).
#include "FuzzSupport.h"

#include "support/HeadlessBattle.h"

#include "battle/BattleManager.h"
#include "battle/CardDescription.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"

#include <memory>

namespace
{

using Rivo::Fuzzing::AnyFloat;

void SetNumbers(FuzzedDataProvider &input, Rivo::ControllerHook &c)
{
	c.strength = AnyFloat(input);
	c.temp_strength = AnyFloat(input);
	c.dexterity = input.ConsumeIntegral<int>();
	c.frail = AnyFloat(input);
	c.weakness = AnyFloat(input);
	c.vulnerable = AnyFloat(input);
	c.skillsUsedThisTurn = input.ConsumeIntegral<int>();
	c.demonicBulletConsumed = input.ConsumeIntegral<int>();
	c.attackBonus2 = input.ConsumeIntegral<int>();
	c.attackBonus3 = AnyFloat(input);
	c.damageVariation = input.ConsumeIntegral<int>();
	c.dmgMultiplier = AnyFloat(input);
	c.soulDmgBonus = AnyFloat(input);
	c.damageScale = AnyFloat(input);
	c.defBonus = input.ConsumeIntegral<int>();
	c.reduceDamage = input.ConsumeIntegral<int>();
	c.brokenShieldDoubleDamage = AnyFloat(input);
	c.percentageMitigation = AnyFloat(input);
	c.intensificationPerc = input.ConsumeBool();
	c.intensificationValue = AnyFloat(input);
	c.defense = input.ConsumeIntegral<int>();
	c.doubleDamage = input.ConsumeBool();
	c.doubleDmgDealt = input.ConsumeBool();
	c.negateAttacks = input.ConsumeIntegral<int>();
	c.health = input.ConsumeIntegral<int>();
	c.maxHealth = input.ConsumeIntegral<int>();
}

// Made again now and then: the markup remembers each part it reported, per world.
constexpr int INPUTS_PER_BATTLE = 5000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
	// Made again now and then, never destroyed at exit: the engine's own state may go first.
	static std::unique_ptr<Rivo::Testing::HeadlessBattle> &battle = *new std::unique_ptr<Rivo::Testing::HeadlessBattle>;
	static Rivo::ControllerHook *enemy = nullptr;
	static int inputs = 0;
	if (!battle || ++inputs % INPUTS_PER_BATTLE == 0)
	{
		battle.reset();
		battle = std::make_unique<Rivo::Testing::HeadlessBattle>();
		enemy = &battle->AddEnemy(40);
	}
	battle->Log().Clear();
	FuzzedDataProvider input(data, size);
	Rivo::ControllerHook &player = battle->Player();
	SetNumbers(input, player);
	SetNumbers(input, *enemy);
	battle->Battle().actionPoints = input.ConsumeIntegral<int>();
	battle->Battle().fightTurn = input.ConsumeIntegral<int>();
	Rivo::CardBase card;
	card.cardName = "Fuzz";
	card.unlimitedUpgrade = input.ConsumeBool();
	card.effects.emplace_back().value = input.ConsumeIntegral<int>();
	const bool aimed = input.ConsumeBool();
	const bool baseDamage = input.ConsumeBool();
	const auto variant = input.ConsumeBool() ? Rivo::CardDescription::Variant::shop : Rivo::CardDescription::Variant::battle;
	const std::string source = input.ConsumeRemainingBytesAsString();
	Rivo::CardDescription::RenderText(source, card, aimed ? enemy : nullptr, baseDamage, variant);
	return 0;
}
