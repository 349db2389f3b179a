/*
 * Tests loaded cards, relics, enemies, battles and the battle guide against rules that depend on
 * position, name or count, and appends what breaks them to a problem list. Check is the entry: it
 * builds one Report over the caller's vector and hands it to the passes in turn, so a problem met
 * along several routes is listed once. The passes read assets through Resources and do not use
 * each other's findings. The predicates IsInertLine and IsAnnounceSafe rest on the kind sets near
 * the top and can also be called from outside.
 */
#include "content/RosterChecks.h"

#include "content/Attribute.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/Characters.h"
#include "content/EffectHolder.h"
#include "content/EnumTable.h"
#include "content/EventHolder.h"
#include "content/GameAchievements.h"
#include "content/ImprovementHolder.h"
#include "content/MapBattleGuide.h"
#include "content/RelicHolder.h"
#include "engine/Resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace Rivo::RosterChecks
{

namespace
{

using Engine::Resources;
using Kind = AttributeType;

// Written without a closing slash: Decks compares these with the result of Folder, which cuts the
// slash off, and appends " Upgrade/" to reach the folder of the upgrades.
constexpr const char *DECKS[] = {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck"};
constexpr const char *ACCURSED_DECK = "Cards/Player Cards/1st Deck";
// Three reward cards are drawn per rarity, and the obtain test may drop one of each.
constexpr int UNLOCKED_PER_RARITY = 6;
// The card zoom shows at most this many related cards.
constexpr int RELATED_CARDS = 3;
// The unlimited upgrade interpolates between the first and the third value.
constexpr std::size_t UNLIMITED_VALUES = 3;
// Acts with a generated map and their own battle tables; act 5 has the castle.
constexpr int REGION_ACTS = 4;
// Also the number of guide rows Acts wants before it reads any. BattleEnemies holds the same limit
// as the digit '5', so change both together.
constexpr int ACTS = 5;
// Battle positions 5-6 and 13 on start at number 3, so each act needs three of each.
constexpr int GUIDE_MINIMUM = 3;
// Fixed behaviour indexes: stun thresholds and summons load card [0][3]; the red shield
// loads [3][0], a broken shield [1][0].
constexpr std::size_t FIXED_CARD = 3;
constexpr std::size_t RED_SHIELD_STATE = 3;

// Some of these, such as maxRespawnTurn, still act as statuses, so FixedIndexes goes on checking
// them. The set is built during static initialisation, like the others here, so the two predicates
// must not be called from another source file's static initialisers.
const std::set<Kind> INERT = {
    Kind::dmg_multiplier,
    Kind::defense_multiplier,
    Kind::none,
    Kind::vulnerable,
    Kind::weakness,
    Kind::frail,
    Kind::dmg_mult_fromHealth,
    Kind::health,
    Kind::addPlayerState,
    Kind::removePlayerState,
    Kind::waifuLastStand,
    Kind::missTurnRate,
    Kind::missNextAttack,
    Kind::deathMark,
    Kind::dmgByDemonBulletsInTurn,
    Kind::dontUseDemonicBullets,
    Kind::fatedDeath,
    Kind::dmgForStrength,
    Kind::enableCard,
    Kind::CardForDeadAdds,
    Kind::stunForHealth,
    Kind::statusChange,
    Kind::resetMyTurnNumber,
    Kind::apForBattle,
    Kind::changeStateForHealth,
    Kind::maxRespawnTurn,
    Kind::modifyAP,
    Kind::decideInvocation,
    Kind::stunForBrokenShield,
    Kind::finalBossTransformation,
    Kind::applyCardInTurn,
    Kind::evenTurn,
    Kind::oddTurn,
    Kind::checkForCure,
    Kind::checkNegEffect,
    Kind::extraLifesteal,
    Kind::applyEveryXCards,
    Kind::unmitigatedDmgBuff,
    Kind::limitPlayableCards,
    Kind::setDamage,
};

// Counted attacks, kinds that show nothing while announced, and setters that give the same
// result however often an intent is announced.
const std::set<Kind> ANNOUNCE_SAFE = {
    Kind::dmg_health,
    Kind::attack,
    Kind::perc_health,
    Kind::shield_strike,
    Kind::dmg_rec_last_turn,
    Kind::anticipate_dmg,
    Kind::dmgBySummon,
    Kind::moreDmgForLessHealth,
    Kind::poison,
    // show none
    Kind::defense,
    Kind::heal,
    Kind::strength,
    Kind::dexterity,
    Kind::changeState,
    Kind::hand_cost_reduction,
    Kind::incapStrike,
    Kind::preparationState,
    Kind::summon,
    Kind::sacrifice,
    Kind::healWeakestSummoned,
    Kind::defenseExtendedToAdds,
    Kind::cumulativeReflectionDmg,
    Kind::shieldForUnmitigatedDmg,
    Kind::suicideStab,
    Kind::characterValues,
    Kind::bleeding,
    Kind::stealGold,
    Kind::removeStatusEffects,
    Kind::displayTurnEffect,
    // idempotent setters
    Kind::randomDamage,
    Kind::repeatBelowPercentHealth,
    Kind::setNumberOfRepetitions,
    Kind::damageMultiplier,
    Kind::cureParent,
    Kind::evadeShield,
    Kind::deathByCritic,
    Kind::repeatIfCriticalAttack,
    Kind::criticalToShields,
    Kind::criticDestroysShields,
    Kind::damagePenalty,
    Kind::apForCritic,
    Kind::blockedDmgBuff,
    Kind::cureForDmgDone,
    Kind::percentageMitigation,
    Kind::parentdmgByDeath,
    Kind::immuneToCrowdControl,
    Kind::immuneToEffects,
    Kind::absorbThePain,
    Kind::banCardType,
    Kind::loadedCard,
    Kind::leech,
    Kind::showBossEffects,
};

// Kinds that read or change the Huntress's chamber.
const std::set<Kind> BULLET_KINDS = {
    Kind::demonicForCrit,          Kind::bulletsForDeaths,         Kind::cardsForDemonic,
    Kind::demonicForDefence,       Kind::emptyDemonicForDefence,   Kind::demonicForNegative,
    Kind::increaseMaxDemonBullets, Kind::demonicForCost,           Kind::dmgByDemonBulletsInTurn,
    Kind::addDemonicBullets,       Kind::dontUseDemonicBullets,    Kind::addDelayedDemonicBullets,
    Kind::improveDemonicBullets,   Kind::increaseDamage,           Kind::dmgPerDemonicUsed,
    Kind::healthByDemonBullets,    Kind::demonicForCards,          Kind::dmgByDemonBullets,
    Kind::demonicForPoints,        Kind::demonicUsedCondition,     Kind::consumeDemonicBullets,
    Kind::dmgForEmptyBullets,      Kind::disableBulletGain,        Kind::dmgVarDepBullets,
    Kind::addInfernalBullet,       Kind::demonicBulletsMultiplier, Kind::healthForBullets,
    Kind::shieldForBullets,        Kind::waifuLastStand,
};

const std::set<Effects> BULLET_RELIC_KINDS = {Effects::bulletPerTurn, Effects::critForEmptyBullets};
// Relic kinds that have no handler anywhere: a line of such a kind does nothing.
const std::set<Effects> DEAD_RELIC_KINDS = {Effects::applyInFirstAttack, Effects::absorbDamage,
                                            Effects::bronzeIncenser};
const std::set<Rarity> LOADOUT = {Rarity::accursed, Rarity::hauntress};

// Collects problems and drops repeats: one card can be reached from several states or enemies and
// would otherwise be listed once per route.
class Report
{
public:
	explicit Report(std::vector<ContentProblem> &problems) : problems(problems) {}

	// Path, field and reason form the key, so two different problems in one field are both kept.
	// leaveOut is not part of it: the first call decides the flag. The path is stored with ".json"
	// and also bare.
	void Bad(const std::string &path, const std::string &field, const std::string &reason,
	         bool leaveOut = false)
	{
		const std::string key = path + "|" + field + "|" + reason;
		if (!seen.insert(key).second)
			return;
		problems.push_back({path + ".json", field, reason, leaveOut, path});
	}

private:
	// Borrowed from the caller, so the vector must outlive the Report.
	std::vector<ContentProblem> &problems;
	std::set<std::string> seen;
};

// Index("effects", 2) gives "effects[2]". Calls nest for inner lists, as in
// "enemyGroups[1].enemies[0]".
std::string Index(const std::string &field, std::size_t i)
{
	return field + "[" + std::to_string(i) + "]";
}

// "Battles/5FinalBoss" gives "Battles"; a path with no slash gives an empty string, where
// AssetName returns such a path whole.
std::string Folder(const std::string &path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string AssetName(const std::string &path)
{
	const std::size_t slash = path.rfind('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Looks at the card's own cost, effect lines and status templates and stops at the first hit.
// Cards that a line applies are not followed.
bool UsesBullets(const CardBase &card)
{
	if (card.demonicBulletsCost != 0)
		return true;
	for (const AttributeHolder &line : card.effects)
		if (BULLET_KINDS.count(line.attributeType) || line.description == "No Demonic Bullets")
			return true;
	for (const StatusEffect &status : card.statusEffects)
		if (BULLET_KINDS.count(status.attributeType))
			return true;
	return false;
}

void CardLines(Report &report, const CardBase &card)
{
	const std::string &path = card.resourcePath;
	for (std::size_t i = 0; i < card.effects.size(); ++i)
	{
		const AttributeHolder &line = card.effects[i];
		if (IsInertLine(line.attributeType))
			report.Bad(path, Index("effects", i),
			           std::string(EnumName(line.attributeType)) +
			               " does nothing as an effect line: make it a status template");
		if (line.attributeType == Kind::addInfernalBullet)
		{
			const CardBase *bullet = line.cardToApply.Get();
			// The tests run left to right, so a card that did not load fails at once and is
			// reported, and effects[0] is read only when a first line exists.
			const bool good =
			    bullet && bullet->cardName == "Stacking Bullet x1" && bullet->actualUpgrade == 1 &&
			    bullet->retain && bullet->exhaust && !bullet->effects.empty() &&
			    bullet->effects[0].attributeType == Kind::dmg_health && bullet->effects[0].value == 1;
			if (!good)
				report.Bad(
				    path, Index("effects", i) + ".cardToApply",
				    "an infernal bullet is \"Stacking Bullet x1\": actualUpgrade 1, Hold, Vanish, first line "
				    "dmg_health 1",
				    true);
		}
	}
	// One for the single card, one per list entry and one per infernal bullet line that names a
	// card: 1 + 2 + 1 makes 4, over the limit of 3.
	int related = (card.addCardToPlayer.IsSet() ? 1 : 0) + static_cast<int>(card.addCardsToPlayer.size());
	for (const AttributeHolder &line : card.effects)
		if (line.attributeType == Kind::addInfernalBullet && line.cardToApply.IsSet())
			++related;
	if (related > RELATED_CARDS)
		report.Bad(path, "addCardsToPlayer",
		           "the card zoom shows at most " + std::to_string(RELATED_CARDS) +
		               " related cards, this card has " + std::to_string(related));
}

// Applies only when the card's upgrade loads and is marked unlimited; a missing upgrade is left to
// the path test in Decks. Problems are filed against the base card, except a wrong upgrade number,
// which belongs to the upgrade.
void Unlimited(Report &report, const CardBase &card)
{
	const std::string &path = card.resourcePath;
	const CardBase *next = card.improvedCard.Get();
	if (!next || !next->unlimitedUpgrade)
		return;
	if (card.effects.empty() || card.effects[0].attributeType != Kind::dmgForBleeding)
		report.Bad(path, "effects[0]",
		           "an unlimited-upgrade card's first line is dmgForBleeding (its text is forced)", true);
	if (card.initialValues.size() < UNLIMITED_VALUES || next->initialValues.size() < UNLIMITED_VALUES)
		report.Bad(path, "initialValues",
		           "an unlimited upgrade interpolates " + std::to_string(UNLIMITED_VALUES) +
		               " values; the card and its upgrade both need them",
		           true);
	// The blank keeps the two schemes apart: "Slash +" is an unlimited upgrade of "Slash", while
	// "Slash+" is an ordinary one. Decks builds the expected path by the same rule.
	if (next->cardName != card.cardName + " +")
		report.Bad(path, "improvedCard",
		           "an unlimited upgrade is named \"" + card.cardName +
		               " +\" (a saved deck finds its base by that blank)",
		           true);
	if (next->actualUpgrade != 2)
		report.Bad(next->resourcePath, "actualUpgrade", "the first unlimited upgrade is number 2", true);
}

// Checks each deck card by card, then tests the unlocked counts. They start afresh for each
// folder, so one deck cannot make up for the other.
void Decks(Report &report)
{
	for (const char *folder : DECKS)
	{
		const std::string upgrades = std::string(folder) + " Upgrade/";
		std::map<Rarity, int> unlocked;
		std::set<Rarity> present;
		for (const CardBase *card : Resources::LoadAll<CardBase>(folder))
		{
			const std::string &path = card->resourcePath;
			// Only cards lying directly in the folder count; one from a deeper or differently
			// named folder must not swell the numbers below.
			if (Folder(path) != folder)
				continue;
			if (card->cardName.find('+') != std::string::npos)
				report.Bad(path, "cardName",
				           "a base card's name holds no \"+\" (upgrades are named after it)");
			const bool status = Attribute::IsNamed(card->cardType.Get(), "Status");
			if (status && card->rarity != Rarity::created)
			{
				report.Bad(path, "rarity", "a status or curse card is \"created\": never offered or stocked");
				continue;
			}
			// Tested before created cards are skipped, so a created card of this deck may not use
			// bullets either.
			if (std::string(folder) == ACCURSED_DECK && UsesBullets(*card))
				report.Bad(path, "demonicBulletsCost", "only the Huntress has demonic bullets");
			if (card->rarity == Rarity::created)
				continue;
			Unlimited(report, *card);
			const CardBase *up = card->improvedCard.Get();
			const bool unlimited = up && up->unlimitedUpgrade;
			// For "Slash" in the first deck this is "Cards/Player Cards/1st Deck Upgrade/Slash+",
			// ending in "Slash +" for an unlimited upgrade. An upgrade that does not load is
			// treated as ordinary.
			const std::string expected = upgrades + card->cardName + (unlimited ? " +" : "+");
			// Compared as text, so a wrong reference is reported even if nothing loads. The
			// upgraded flag is tested only on an upgrade in the right place.
			if (card->improvedCard.Path() != expected)
				report.Bad(path, "improvedCard", "a reward card's upgrade is \"" + expected + "\"");
			else if (up && !up->upgraded)
				report.Bad(up->resourcePath, "upgraded", "an upgraded card is marked upgraded");
			// Noted before the unlock test, so a rarity whose cards are all locked is still
			// measured, with a count of 0. A rarity the deck lacks is skipped.
			present.insert(card->rarity);
			// A card counts only if it needs no experience and lists no necessary cards. With
			// eight commons of which five pass, 5 is below 6 and the deck is reported.
			if (card->experienceNeeded == 0 && card->necessaryCards.empty())
				++unlocked[card->rarity];
		}
		for (Rarity rarity : {Rarity::common, Rarity::uncommon, Rarity::rare})
			if (present.count(rarity) && unlocked[rarity] < UNLOCKED_PER_RARITY)
				report.Bad(folder, "",
				           std::string(EnumName(rarity)) + " holds " + std::to_string(unlocked[rarity]) +
				               " cards unlocked at experience 0; the reward draw needs " +
				               std::to_string(UNLOCKED_PER_RARITY));
	}
}

void Relics(Report &report)
{
	for (const RelicHolder *relic : Resources::LoadAll<RelicHolder>(RelicHolder::FOLDER))
	{
		const std::string &path = relic->resourcePath;
		if (relic->dontAddItToTheObtainedRelics)
			report.Bad(path, "dontAddItToTheObtainedRelics",
			           "a pool relic must enter the relic list (the compendium counts held relics)");
		const bool loadout = LOADOUT.count(relic->rarity) > 0;
		const auto lines = [&](const std::vector<RelicHolder::RelicEffects> &list, const std::string &field)
		{
			for (std::size_t i = 0; i < list.size(); ++i)
			{
				const RelicHolder::RelicEffects &line = list[i];
				if (DEAD_RELIC_KINDS.count(line.effects))
					report.Bad(path, Index(field, i), std::string(EnumName(line.effects)) + " does nothing");
				const CardBase *card = line.card.Get();
				if (!loadout && (BULLET_RELIC_KINDS.count(line.effects) || (card && UsesBullets(*card))))
					report.Bad(path, Index(field, i),
					           "bullet effects stay in the loadout rarities (accursed, hauntress), never in "
					           "a shared pool");
			}
		};
		lines(relic->relicEffects, "relicEffects");
		lines(relic->activeRelicEffects, "activeRelicEffects");
	}
}

// The fixed behaviour indexes some kinds read by position (content.md §1.7).
void FixedIndexes(Report &report, const Characters &enemy)
{
	const std::string &path = enemy.resourcePath;
	const auto states = enemy.characterState.size();
	// A state that does not exist counts as having no cards, so the rules below can ask for any
	// state without a bounds check of their own.
	const auto cards = [&](std::size_t s)
	{ return s < states ? enemy.characterState[s].abilityCards.size() : 0; };
	// A breach is filed against the enemy and marked to leave it out, even when the line sits on a
	// card, because only the enemy's states tell whether the index exists.
	const auto need = [&](bool ok, const std::string &reason)
	{
		if (!ok)
			report.Bad(path, "characterState", reason, true);
	};
	const auto lineRule = [&](Kind kind, int value, const CardBase *card, const std::string &description)
	{
		switch (kind)
		{
		case Kind::summon:
		case Kind::stunForHealth:
			// Indexes count from zero, so [0][3] needs at least four cards in state 0.
			need(cards(0) > FIXED_CARD, std::string(EnumName(kind)) + " loads ability card [0][3]");
			break;
		case Kind::characterValues:
			if (value == 1)
				need(states > RED_SHIELD_STATE && cards(RED_SHIELD_STATE) > 0,
				     "the red shield loads ability card [3][0]");
			break;
		case Kind::changeState:
		case Kind::changeStateForHealth:
			// With two states, 0 and 1 pass and 2 fails. The sign is tested first because a
			// negative number cast to size_t turns into a huge one.
			need(value >= 0 && static_cast<std::size_t>(value) < states,
			     std::string(EnumName(kind)) + " moves to state " + std::to_string(value));
			break;
		case Kind::respawnDeadAdd:
			need(value >= 0 && cards(static_cast<std::size_t>(std::max(value, 0))) > 0,
			     "respawnDeadAdd loads the first card of state " + std::to_string(value));
			break;
		case Kind::maxRespawnTurn:
			// The value is itself a card index, so value 2 needs three cards in state 0.
			need(value >= 0 && cards(0) > static_cast<std::size_t>(std::max(value, 0)),
			     "maxRespawnTurn loads ability card [0][" + std::to_string(value) + "]");
			break;
		case Kind::applyEveryXCards:
			if (!card)
				need(cards(2) > 0, "applyEveryXCards without a card loads ability card [2][0]");
			break;
		case Kind::finalBossTransformation:
			need(states > 1, "the transformation moves to state 1");
			break;
		case Kind::loadedCard:
			if (value == 0)
				need(cards(1) > 0, "a broken shield loads ability card [1][0]");
			break;
		default:
			break;
		}
		// Chosen by description, so it applies on top of whatever the kind asked for above.
		if (description == "load new attack")
			need(cards(0) > 1, "\"load new attack\" loads ability card [0][1]");
	};
	const auto walk = [&](const CardBase &card)
	{
		for (const AttributeHolder &line : card.effects)
			lineRule(line.attributeType, line.value, line.cardToApply.Get(), line.description);
		// A status holds its value as a float; the cast drops the fraction, so 2.0 is checked as
		// index 2.
		for (const StatusEffect &status : card.statusEffects)
			lineRule(status.attributeType, static_cast<int>(status.value), status.card.Get(),
			         status.description);
	};
	for (const auto &ref : enemy.initialCards)
		if (const CardBase *card = ref.Get())
			walk(*card);
	for (const CharacterState &state : enemy.characterState)
		for (const auto &ref : state.abilityCards)
			if (const CardBase *card = ref.Get())
				walk(*card);
	// An index outside the states is the validator's own report.
	if (enemy.stateIndex > 0 && static_cast<std::size_t>(enemy.stateIndex) < states)
		report.Bad(path, "stateIndex", "every enemy starts in state 0 (adds summoned on death start in 1)",
		           true);
}

// Only ability cards are held to the announce rule, not initial cards. The problem is filed
// against the card, so one shared by several enemies is listed once.
void EnemyCards(Report &report, const Characters &enemy)
{
	for (std::size_t s = 0; s < enemy.characterState.size(); ++s)
		for (std::size_t c = 0; c < enemy.characterState[s].abilityCards.size(); ++c)
		{
			const CardBase *card = enemy.characterState[s].abilityCards[c].Get();
			if (!card)
				continue;
			for (std::size_t i = 0; i < card->effects.size(); ++i)
				if (!IsAnnounceSafe(card->effects[i]))
					report.Bad(card->resourcePath, Index("effects", i),
					           std::string(EnumName(card->effects[i].attributeType)) +
					               " would act on the enemy while its intent is announced: put it inside an "
					               "applyCard card",
					           true);
		}
}

void Enemies(Report &report, std::map<std::string, std::string> &templates)
{
	for (const Characters *enemy : Resources::LoadAll<Characters>("Enemies"))
	{
		const std::string &path = enemy->resourcePath;
		FixedIndexes(report, *enemy);
		EnemyCards(report, *enemy);
		const std::string model(enemy->ModelName());
		if (!model.empty())
		{
			// try_emplace leaves an existing entry alone, so the first enemy keeps the model and a
			// later one with the same name is reported against that first path.
			auto [it, inserted] = templates.try_emplace(model, path);
			if (!inserted)
				report.Bad(path, "modelTemplate", "\"" + model + "\" is already the model of " + it->second);
		}
	}
}

// Every enemy that can die in a run lives in its act's folder, so the compendium and the records
// of defeated enemies know it.
void BattleEnemies(Report &report)
{
	for (const BattleHolder *battle : Resources::LoadAll<BattleHolder>("Battles"))
	{
		const std::string name = AssetName(battle->resourcePath);
		const bool tutorial = name == "Tutorial";
		for (std::size_t g = 0; g < battle->enemyGroups.size(); ++g)
			for (std::size_t e = 0; e < battle->enemyGroups[g].enemies.size(); ++e)
			{
				const auto &ref = battle->enemyGroups[g].enemies[e];
				const std::string field = Index(Index("enemyGroups", g) + ".enemies", e);
				// Both tests use the reference's path, so the enemy need not load. In a numbered
				// battle an enemy outside the act folders breaks both. For "5FinalBoss" the path
				// must start with "Enemies/Act 5/", where the closing slash keeps longer folder
				// names from matching.
				if (!tutorial && !ref.Path().starts_with("Enemies/Act "))
					report.Bad(battle->resourcePath, field,
					           "an enemy met in a run lives in \"Enemies/Act N/Scriptables\"");
				// The act of a numbered battle is its first digit.
				if (!name.empty() && name[0] >= '1' && name[0] <= '5' &&
				    !ref.Path().starts_with(std::string("Enemies/Act ") + name[0] + "/"))
					report.Bad(battle->resourcePath, field,
					           "a battle of act " + name.substr(0, 1) + " meets the enemies of that act");
			}
	}
}

// An act without enemies is passed over whole, so its final battles or guide row are not asked for
// until its first enemy exists.
void Acts(Report &report)
{
	const MapBattleGuide *guide = Resources::Load<MapBattleGuide>(MapBattleGuide::PATH);
	for (int act = 1; act <= ACTS; ++act)
	{
		if (Resources::PathsUnder("Enemies/Act " + std::to_string(act) + "/Scriptables").empty())
			continue; // not authored yet
		// The map's battle ids are the validator's; the castle's two final battles are fixed.
		if (act == ACTS)
			for (const char *id : {"Battles/5FinalBoss", "Battles/5HuntressFinalBoss"})
				if (!Resources::Load<BattleHolder>(id))
					report.Bad(id, "", "missing: the castle's final node asks for it");
		// A short table is the validator's own report.
		if (guide && act <= REGION_ACTS && guide->battleGuide.size() >= static_cast<std::size_t>(ACTS))
		{
			// Rows count from 0 and acts from 1. A row with 3 Easy and 2 Medium battles is
			// reported, as both numbers must reach 3.
			const MapBattleGuide::BattleGuide &line = guide->battleGuide[static_cast<std::size_t>(act - 1)];
			if (line.easyBattles < GUIDE_MINIMUM || line.mediumBattles < GUIDE_MINIMUM)
				report.Bad(std::string(MapBattleGuide::PATH),
				           Index("battleGuide", static_cast<std::size_t>(act - 1)),
				           "the map's later positions start at battle 3: each act needs " +
				               std::to_string(GUIDE_MINIMUM) + " Easy and Medium battles");
		}
	}
}

} // namespace

bool IsInertLine(AttributeType kind)
{
	return INERT.count(kind) > 0;
}

// Three kinds depend on their fields and are settled before the set is asked; none of them is in
// ANNOUNCE_SAFE. A kind found in neither place is refused, so a new kind stays barred from ability
// cards until it is listed.
bool IsAnnounceSafe(const AttributeHolder &line)
{
	if (line.attributeType == Kind::def_caster)
		return line.value != 0;
	if (line.attributeType == Kind::applyCard)
		return line.value != -1;
	// The percentage cut adds up at every announce.
	if (line.attributeType == Kind::reduceDamage)
		return line.description != "percentage";
	return ANNOUNCE_SAFE.count(line.attributeType) > 0;
}

void Check(std::vector<ContentProblem> &problems)
{
	Report report(problems);
	// Goes over every path, because the card rules are not tied to one folder; a path that does
	// not load as a card is skipped.
	for (const std::string &path : Resources::PathsUnder(""))
		if (const CardBase *card = Resources::Load<CardBase>(path))
			CardLines(report, *card);
	Decks(report);
	Relics(report);
	std::map<std::string, std::string> templates;
	Enemies(report, templates);
	BattleEnemies(report);
	Acts(report);
}

} // namespace Rivo::RosterChecks
