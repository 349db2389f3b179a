#pragma once

#include "content/AttributeHolder.h"
#include "content/ContentEnums.h"
#include "content/NegativeEffect.h"
#include "content/StatusEffect.h"
#include "engine/Resources.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rivo
{

class Attribute;
class CardEffect;
class ContentReader;
class OnPlayCardHook;
struct RequirementContext;

// One card: a player's deck card, a card made in battle, an enemy's ability card (intent), or a
// hidden triggered card of a relic, status, scripted event or corruption level. Definitions are
// shared and read-only: whoever changes a card (costs, upgrades, copies made in battle) works on
// Resources::Clone of it. The exceptions are the run-time flags aimCards and sendToVanish, which
// the battle sets on the definition a card view holds. Two cards are equal when their cardName
// texts are.
class CardBase : public Engine::Asset
{
public:
	static constexpr std::string_view TYPE = "CardBase";

	bool Load(const nlohmann::json &json, Engine::AssetReport &report);
	bool Read(ContentReader &reader);

	// The equality of every search over card lists: the same cardName text.
	bool Equals(const CardBase &other) const { return cardName == other.cardName; }
	bool operator==(const CardBase &other) const { return Equals(other); }

	// The conditions check: whether the card may be played now by the combatant the context
	// describes.
	bool isMeetinRequirements(const RequirementContext &h) const;
	// Lowers cardCost by r, never below 0.
	void ReduceCostBy(std::int32_t r);

	// Whether the type tag's asset name is the text ("Attack", "Skill").
	bool IsType(std::string_view typeName) const;

	std::string onPlayAnim = "attack"; // owner's animation; "attack" also selects an enemy's attack motion
	float animBlendValue = 0.2f;
	std::int32_t cinematicAnim = -1;
	float cinematicDelay = 0;
	std::vector<Engine::AssetRef<Attribute>> intent; // intent tags; the first decides icon and text
	bool removeWhenPlayed = false; // an enemy card that leaves its state's rotation once played
	bool retain = false;
	std::int32_t dmgForRetain = 0; // damage to the player per turn start while retained in hand
	bool exhaust = false;
	bool ethereal = false;
	bool isRedraw = false;
	bool selfCastOnDraw = false;
	bool reduceCostStartTurn = false;
	bool costEqualToCurrentEnergy = false;
	bool costVariesByBullets = false;
	Engine::AssetRef<Attribute> cardType;
	std::vector<AttributeHolder> effects; // applied in order
	std::vector<NegativeEffect> negativeEffects;
	std::vector<StatusEffect> statusEffects; // templates put on the target after the effect lines
	bool aimCards = false;                   // run-time flag: a card-targeting card is being aimed
	TargetType targetType = TargetType::self;
	bool meleeAttack = false;
	std::string sprite; // sprite path of the card's art
	std::string cardName;
	std::string cardDesc;                // description markup
	std::string CharaAnimAudio;          // sound event posted when played
	std::int32_t cardCost = 0;           // action points
	std::int32_t demonicBulletsCost = 0; // negative values load bullets
	Rarity rarity = Rarity::common;
	std::int32_t storeCardCost = 1;
	float difficultyInObtaining = 0;
	std::vector<Engine::AssetRef<CardBase>> necessaryCards; // unlock: all must be in the run deck
	std::int32_t experienceNeeded = 0;                      // unlock: the character's experience
	std::int32_t killedEnemyCondition = 0;
	std::int32_t killedEnemyLastRoundCondition = 0;
	std::int32_t demonicChamberCondition = 0;
	std::int32_t demonicEmptyCondition = 0;
	std::int32_t demonicUsedCondition = 0;
	bool cardsInDeck = false;
	bool noBulletsInChamber = false;
	std::vector<RankType> rankTypeCondition;
	std::vector<Engine::AssetRef<Attribute>> conditions; // player states that must all be present
	std::vector<Engine::AssetRef<CardEffect>> cardEffectsToAdd;
	bool might = false;
	bool agility = false;
	bool exposed = false;
	bool impaired = false;
	bool brittle = false;
	bool vanish = false;
	bool ephemeral = false;
	bool hold = false;
	bool stun = false;
	bool lifesteal = false;
	bool created = false; // set on copies made in battle
	bool stackingBullet = false;
	bool blind = false;
	std::string createdText;
	Engine::AssetRef<CardBase> addCardToPlayer;
	std::vector<Engine::AssetRef<CardBase>> addCardsToPlayer;
	std::vector<Engine::AssetRef<OnPlayCardHook>> onPlayOnTarget;
	std::vector<Engine::AssetRef<OnPlayCardHook>> onPlayOnOwner;
	bool sendToVanish = false; // run-time flag: the played card goes to the vanish pile
	std::string vfx;           // visual-effect template path
	Engine::AssetRef<CardBase> improvedCard;
	std::string UpgradedCardCharge; // sound event posted before CharaAnimAudio
	std::string UpgradedCardDamage; // sound event posted after CharaAnimAudio
	bool unlimitedUpgrade = false;
	bool battleUpgrade = false;
	std::vector<float> initialValues; // first line's value per upgrade of an unlimited-upgrade card
	bool baseCard = false;
	std::int32_t actualUpgrade = 2;
	std::int32_t rebuiltUpgrade = 0;
	bool upgraded = false;
	bool temporaryUpgraded = false;
	std::string cardIcon; // sprite path of the small icon
	std::string nameKey;
	std::string descripKey;
};

} // namespace Rivo
