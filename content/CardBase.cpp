/*
 * Fills a card from its JSON and decides whether a combatant may play it right now. Load passes
 * the card to LoadContentAsset, while Read fetches the fields and refuses a card without a name.
 * The playability check changes neither the card nor the context. It builds its answer in stages,
 * where a later one can replace or narrow an earlier one, so their order matters.
 */
#include "content/CardBase.h"

#include "content/Attribute.h"
#include "content/CardEffect.h"
#include "content/ContentReader.h"
#include "content/OnPlayCardHook.h"
#include "content/RequirementContext.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// A null tag matches nothing, because SameTag is false for null. A card that lists such a
// condition therefore fails its state check.
bool HasState(const RequirementContext &h, const Attribute *state)
{
	return std::any_of(h.playerStates.begin(), h.playerStates.end(),
	                   [state](const Attribute *held) { return Attribute::SameTag(held, state); });
}

} // namespace

bool CardBase::Load(const nlohmann::json &json, Engine::AssetReport &report)
{
	return LoadContentAsset(*this, json, report);
}

// The results of the single reads are ignored, so cardName is the one field whose absence makes
// this method return false.
bool CardBase::Read(ContentReader &reader)
{
	reader.Read("onPlayAnim", onPlayAnim);
	reader.Read("animBlendValue", animBlendValue);
	reader.Read("cinematicAnim", cinematicAnim);
	reader.Read("cinematicDelay", cinematicDelay);
	reader.Read("intent", intent);
	reader.Read("removeWhenPlayed", removeWhenPlayed);
	reader.Read("retain", retain);
	reader.Read("dmgForRetain", dmgForRetain);
	reader.Read("exhaust", exhaust);
	reader.Read("ethereal", ethereal);
	reader.Read("isRedraw", isRedraw);
	reader.Read("selfCastOnDraw", selfCastOnDraw);
	reader.Read("reduceCostStartTurn", reduceCostStartTurn);
	reader.Read("costEqualToCurrentEnergy", costEqualToCurrentEnergy);
	reader.Read("costVariesByBullets", costVariesByBullets);
	reader.Read("cardType", cardType);
	// A line of unknown kind asks the reader, from inside this call, to leave out the whole card,
	// so the ignored result does not mean that every failure here is harmless.
	reader.Read("effects", effects);
	reader.Read("negativeEffects", negativeEffects);
	reader.Read("statusEffects", statusEffects);
	reader.Read("aimCards", aimCards);
	reader.Read("targetType", targetType);
	reader.Read("meleeAttack", meleeAttack);
	reader.Read("sprite", sprite);
	reader.Read("cardName", cardName);
	reader.Read("cardDesc", cardDesc);
	reader.Read("CharaAnimAudio", CharaAnimAudio);
	reader.Read("cardCost", cardCost);
	reader.Read("demonicBulletsCost", demonicBulletsCost);
	reader.Read("rarity", rarity);
	reader.Read("storeCardCost", storeCardCost);
	reader.Read("difficultyInObtaining", difficultyInObtaining);
	reader.Read("necessaryCards", necessaryCards);
	reader.Read("experienceNeeded", experienceNeeded);
	reader.Read("killedEnemyCondition", killedEnemyCondition);
	reader.Read("killedEnemyLastRoundCondition", killedEnemyLastRoundCondition);
	reader.Read("demonicChamberCondition", demonicChamberCondition);
	reader.Read("demonicEmptyCondition", demonicEmptyCondition);
	reader.Read("demonicUsedCondition", demonicUsedCondition);
	reader.Read("cardsInDeck", cardsInDeck);
	reader.Read("noBulletsInChamber", noBulletsInChamber);
	reader.Read("rankTypeCondition", rankTypeCondition);
	reader.Read("conditions", conditions);
	reader.Read("cardEffectsToAdd", cardEffectsToAdd);
	reader.Read("might", might);
	reader.Read("agility", agility);
	reader.Read("exposed", exposed);
	reader.Read("impaired", impaired);
	reader.Read("brittle", brittle);
	reader.Read("vanish", vanish);
	reader.Read("ephemeral", ephemeral);
	reader.Read("hold", hold);
	reader.Read("stun", stun);
	reader.Read("lifesteal", lifesteal);
	reader.Read("created", created);
	reader.Read("stackingBullet", stackingBullet);
	reader.Read("blind", blind);
	reader.Read("createdText", createdText);
	reader.Read("addCardToPlayer", addCardToPlayer);
	reader.Read("addCardsToPlayer", addCardsToPlayer);
	reader.Read("onPlayOnTarget", onPlayOnTarget);
	reader.Read("onPlayOnOwner", onPlayOnOwner);
	reader.Read("sendToVanish", sendToVanish);
	reader.Read("vfx", vfx);
	reader.Read("improvedCard", improvedCard);
	reader.Read("UpgradedCardCharge", UpgradedCardCharge);
	reader.Read("UpgradedCardDamage", UpgradedCardDamage);
	reader.Read("unlimitedUpgrade", unlimitedUpgrade);
	reader.Read("battleUpgrade", battleUpgrade);
	reader.Read("initialValues", initialValues);
	reader.Read("baseCard", baseCard);
	reader.Read("actualUpgrade", actualUpgrade);
	reader.Read("rebuiltUpgrade", rebuiltUpgrade);
	reader.Read("upgraded", upgraded);
	reader.Read("temporaryUpgraded", temporaryUpgraded);
	reader.Read("cardIcon", cardIcon);
	reader.Read("nameKey", nameKey);
	reader.Read("descripKey", descripKey);
	if (cardName.empty())
	{
		// The name is the card's identity (equality, save file, deck lists): without it the card
		// cannot be told from any other.
		reader.Bad("cardName", "missing");
		return false;
	}
	return true;
}

bool CardBase::isMeetinRequirements(const RequirementContext &h) const
{
	// States: every listed tag must be among the combatant's states.
	bool states = true;
	// Every condition has to be held, and an empty list leaves states true.
	for (const Engine::AssetRef<Attribute> &condition : conditions)
		if (!HasState(h, condition.Get()))
			states = false;

	bool result = false;
	if (!rankTypeCondition.empty())
	{
		// A rank condition replaces the states and the counters.
		result = std::any_of(h.enemyRanks.begin(), h.enemyRanks.end(),
		                     [this](RankType rank) {
			                     // One enemy with one of the listed ranks is enough, unlike the
			                     // states, which must all be present. Without enemies the result
			                     // is false.
			                     return std::find(rankTypeCondition.begin(), rankTypeCondition.end(), rank) !=
			                            rankTypeCondition.end();
		                     });
	}
	else
	{
		// Each counter must reach its minimum, and a minimum of 0 asks for nothing as long as the
		// counter is not negative. The empty chambers are derived: with room for 6 bullets and 4
		// loaded, 2 are empty, so a demonicEmptyCondition of 2 passes and 3 fails.
		result = states && h.killedUnit >= killedEnemyCondition &&
		         h.lastRoundKilledUnit >= killedEnemyLastRoundCondition &&
		         h.demonicBullets >= demonicChamberCondition &&
		         h.maxDemonicAmmo - h.demonicBullets >= demonicEmptyCondition &&
		         h.playerDemonicBulletConsumed >= demonicUsedCondition;
	}

	// This stage assigns the result anew, so for such a card the outcome of the states, ranks and
	// counters above is dropped.
	if (cardsInDeck)
	{
		// Some other card of the draw pile must be playable; cards that ask the same are skipped,
		// so the check goes one level deep only.
		const RequirementContext &player = h.player ? *h.player : h;
		// Pile cards are judged with the player's context when one is given, otherwise with the
		// current one. Null entries are skipped, and an empty pile gives false.
		result = std::any_of(h.deckCards.begin(), h.deckCards.end(),
		                     [&player](const CardBase *card)
		                     { return card && !card->cardsInDeck && card->isMeetinRequirements(player); });
	}

	// Applied last and joined with "and", so it also binds cards decided by rank or by the draw
	// pile. It can only turn a yes into a no.
	if (noBulletsInChamber)
		result = result && h.demonicBullets <= 0;
	return result;
}

void CardBase::ReduceCostBy(std::int32_t r)
{
	// A cost of 2 reduced by 3 becomes 0, not -1. A negative r raises the cost: 1 reduced by -2
	// gives 3. The bullet cost stays as it is.
	cardCost = std::max(0, cardCost - r);
}

bool CardBase::IsType(std::string_view typeName) const
{
	// A card without a type tag gives false for any text, and the comparison is case-sensitive.
	return Attribute::IsNamed(cardType.Get(), typeName);
}

} // namespace Rivo
