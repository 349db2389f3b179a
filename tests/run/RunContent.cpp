/*
 * Registers a small set of cards, relics, improvements and a boss as JSON on a headless battle,
 * then points the shared tuning object at some of those cards. Assets refer to one another by
 * path, so the path under which one is defined and the text that names it elsewhere must agree.
 */
#include "run/RunContent.h"

#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/FastLookUp.h"
#include "content/ImprovementHolder.h"
#include "content/RelicHolder.h"
#include "support/HeadlessBattle.h"

namespace Rivo::Testing
{

void DefineRunContent(HeadlessBattle &battle)
{
	battle.Define<CardBase>(CUT_PLUS, R"({"cardName": "Crimson Cut+", "cardCost": 1,
		"effects": [{"attributeType": "dmg_health", "value": 9}], "cardDesc": "Deal /$9/ damage."})");
	// improvedCard spells out the value of CUT_PLUS, as a raw string cannot use the constant;
	// change both together.
	battle.Define<CardBase>(CUT, R"({"cardName": "Crimson Cut", "cardCost": 1,
		"effects": [{"attributeType": "dmg_health", "value": 6}], "cardDesc": "Deal /$6/ damage.",
		"improvedCard": "Cards/Player Cards/1st Deck Upgrade/Crimson Cut+"})");
	battle.Define<CardBase>(STANCE, R"({"cardName": "Iron Stance", "cardCost": 1,
		"effects": [{"attributeType": "defense", "value": 5}]})");
	// The base card's 2 and this upgrade's 3 are the first two entries of initialValues, and each
	// cardDesc repeats its card's number, so an edit to one has to reach the others.
	battle.Define<CardBase>(LEDGER_PLUS, R"({"cardName": "Crimson Ledger +", "cardCost": 1, "rarity": "rare",
		"unlimitedUpgrade": true, "actualUpgrade": 2, "initialValues": [2, 3, 4],
		"effects": [{"attributeType": "dmgForBleeding", "value": 3}],
		"cardDesc": "Deal /$3/ Damage per bleeding on target"})");
	battle.Define<CardBase>(LEDGER, R"({"cardName": "Crimson Ledger", "cardCost": 1, "rarity": "rare",
		"initialValues": [2, 3, 4], "effects": [{"attributeType": "dmgForBleeding", "value": 2}],
		"cardDesc": "Deal /$2/ Damage per bleeding on target",
		"improvedCard": "Cards/Player Cards/1st Deck Upgrade/Crimson Ledger +"})");
	battle.Define<CardBase>(SHOT, R"({"cardName": "Matchlock Shot", "cardCost": 1,
		"effects": [{"attributeType": "dmg_health", "value": 7}]})");

	battle.Define<RelicHolder>("Relics/Iron Charm", R"({"name": "Iron Charm", "rarity": "common",
		"relicEffects": [{"effects": "setMaxHealth", "value": 10, "limit": 1}]})");
	battle.Define<RelicHolder>("Relics/Twin Charm", R"({"name": "Twin Charm", "rarity": "uncommon",
		"relicEffects": [{"effects": "setMaxHealth", "value": 5, "limit": 2}]})");
	battle.Define<RelicHolder>("Relics/Oni Doll", R"({"name": "Oni Doll", "rarity": "rare"})");

	battle.Define<ImprovementHolder>("Improvements/Souls", R"({"name": "+5% souls",
		"tiers": [{"cost": 100}, {"cost": 200}]})");
	battle.Define<ImprovementHolder>("Improvements/Vigor", R"({"name": "Vigor", "infinite": true,
		"tiers": [{"cost": 50}]})");

	battle.Define<Characters>("Enemies/Act 1/Bosses/Blood Shogun", R"({"enemyName": "Blood Shogun",
		"health": 120, "rankType": "boss", "modelTemplate": "Models/Enemies/Blood Shogun"})");

	// The singleton is handed out as const, so the const is cast away to edit it in place. It must
	// exist by now, and later readers of the singleton see these values.
	FastLookUp &tuning = const_cast<FastLookUp &>(*FastLookUp::singleton());
	// Crimson Cut is in the deck twice: three cards, but only two different paths.
	tuning.startingDeck = {Engine::AssetRef<CardBase>(CUT), Engine::AssetRef<CardBase>(CUT),
	                       Engine::AssetRef<CardBase>(STANCE)};
	tuning.startingDeck2 = {Engine::AssetRef<CardBase>(SHOT)};
	tuning.tutorialDeck = {Engine::AssetRef<CardBase>(STANCE)};
	tuning.startingRewards = {Engine::AssetRef<CardBase>(LEDGER)};
	// The five shares all differ, so a healed amount shows which entry was used.
	tuning.levelHealth = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
}

} // namespace Rivo::Testing
