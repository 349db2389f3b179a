/*
 * Checks the loaded content as a whole and turns what it finds into one list of problems. Validate
 * walks the resource paths, loads each asset and hands it to the checks for its class; Checker and
 * NamedFileCheck append to the same list, while NameRegister keeps its duplicates apart until the
 * walk is over. Checks that span several assets follow, and the resource system's own load
 * problems are put in front. ApplyAtStart depends on that order: it logs only what comes after the
 * load problems, then leaves out the assets whose problems ask for it.
 */
#include "content/ContentValidator.h"
#include "content/AchievementChecks.h"
#include "content/ActTables.h"

#include "content/Attribute.h"
#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/CardEffect.h"
#include "content/ContentArt.h"
#include "content/Characters.h"
#include "content/ContentReader.h"
#include "content/EffectHolder.h"
#include "content/EventChecks.h"
#include "content/EventHolder.h"
#include "content/FastLookUp.h"
#include "content/GameAchievements.h"
#include "content/GeneralEffects.h"
#include "content/ImprovementHolder.h"
#include "content/MapBattleGuide.h"
#include "content/MyEvents.h"
#include "content/OnPlayCardHook.h"
#include "content/RelicHolder.h"
#include "content/RosterChecks.h"
#include "content/TutorialChecks.h"
#include "content/ScaleStats.h"
#include "content/SoulTable.h"
#include "engine/AudioBank.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"

#include <algorithm>
#include <map>
#include <set>

namespace Rivo
{

namespace
{

using Engine::AssetRef;
using Engine::Resources;

// Levels whose scaling the battle scene loads: one per act of a run, and the endless level.
constexpr int SCALED_LEVELS = 6;
// The tuning asset's act-end heal is read by the number of completed acts, 1 to 4.
constexpr std::size_t LEVEL_HEALTH_ENTRIES = 5;
// Acts of a run, each with a line in the map's battle guide.
constexpr int ACTS = 5;

template <class T> std::string_view TypeName()
{
	return T::TYPE;
}

// CardEffect gets its name written out here instead of through a TYPE member; the specialisation
// has to stand before the first use of TypeName for it.
template <> std::string_view TypeName<CardEffect>()
{
	return "CardEffect";
}

// Walks one asset at a time, collecting its problems.
class Checker
{
public:
	explicit Checker(std::vector<ContentProblem> &problems) : problems(problems) {}

	// Has to run before the checks of an asset: Bad takes the file and asset path of every problem
	// from here, so a skipped call would blame the asset checked before.
	void Begin(const Engine::Asset &asset)
	{
		path = asset.resourcePath;
		file = path + ".json";
	}

	// leaveOut marks a fault that should take the whole asset out of play; ApplyAtStart acts on it
	// by the asset path. Without it the problem is logged and does not by itself remove the asset.
	void Bad(const std::string &field, const std::string &reason, bool leaveOut = false)
	{
		problems.push_back({file, field, reason, leaveOut, path});
	}

	template <class T> void Ref(const AssetRef<T> &ref, const std::string &field, bool leaveOut = false)
	{
		if (!ref.IsSet() || ref.Get())
			return;
		// Tells two mistakes apart: the path has a file that does not load as the class the field
		// wants, or the path leads nowhere, as a misspelt one would.
		if (Resources::Exists(ref.Path()))
			Bad(field, "\"" + ref.Path() + "\" is not a loadable " + std::string(TypeName<T>()), leaveOut);
		else
			Bad(field, "\"" + ref.Path() + "\" names no asset", leaveOut);
	}

	template <class T> void Refs(const std::vector<AssetRef<T>> &refs, const std::string &field)
	{
		// There is no leaveOut choice for lists: a broken entry is reported, as "intent[2]" for
		// the third one, and does not by itself take the asset out.
		for (std::size_t i = 0; i < refs.size(); ++i)
			Ref(refs[i], field + "[" + std::to_string(i) + "]");
	}

	template <class T>
	void NotEmpty(const std::vector<T> &list, const std::string &field, const std::string &why)
	{
		// An empty list leaves the asset out, so this is for lists the game draws from or indexes;
		// a list that may be empty must not come through here.
		if (list.empty())
			Bad(field, "empty: " + why, true);
	}

	void Card(const CardBase &card)
	{
		Refs(card.intent, "intent");
		Ref(card.cardType, "cardType");
		for (std::size_t i = 0; i < card.effects.size(); ++i)
		{
			const AttributeHolder &line = card.effects[i];
			const std::string field = "effects[" + std::to_string(i) + "]";
			Ref(line.cardToCheck, field + ".cardToCheck");
			Ref(line.cardToApply, field + ".cardToApply");
			Ref(line.visualEffect, field + ".visualEffect");
			// Kinds that divide by their number or count cards by it.
			const bool divides =
			    line.attributeType == AttributeType::modifyDefense ||
			    line.attributeType == AttributeType::applyEveryXCards ||
			    (line.attributeType == AttributeType::dmgBasedOnMissingHealth && line.description == "part");
			// dmgBasedOnMissingHealth is tested only with the description "part"; with another
			// text its value may be 0. A value of 1 passes, while 0 and negative values leave the
			// card out.
			if (divides && line.value < 1)
				Bad(field + ".value",
				    std::string(EnumName(line.attributeType)) +
				        " divides by its value: it must be at least 1",
				    true);
		}
		for (std::size_t i = 0; i < card.statusEffects.size(); ++i)
		{
			const StatusEffect &status = card.statusEffects[i];
			const std::string field = "statusEffects[" + std::to_string(i) + "]";
			Ref(status.attribute, field + ".attribute");
			Ref(status.card, field + ".card");
			Ref(status.visualEffect, field + ".visualEffect");
			if (status.attributeType == AttributeType::applyEveryXCards && status.value < 1)
				Bad(field + ".value", "applyEveryXCards counts cards by its value: it must be at least 1",
				    true);
		}
		Refs(card.necessaryCards, "necessaryCards");
		Refs(card.conditions, "conditions");
		Refs(card.cardEffectsToAdd, "cardEffectsToAdd");
		Ref(card.addCardToPlayer, "addCardToPlayer");
		Refs(card.addCardsToPlayer, "addCardsToPlayer");
		Refs(card.onPlayOnTarget, "onPlayOnTarget");
		Refs(card.onPlayOnOwner, "onPlayOnOwner");
		Ref(card.improvedCard, "improvedCard");
		// initialValues matters only to a card with unlimitedUpgrade, so for other cards an empty
		// list is not reported.
		if (card.unlimitedUpgrade)
			NotEmpty(card.initialValues, "initialValues", "an unlimited upgrade reads its values from it");
	}

	void Enemy(const Characters &enemy)
	{
		NotEmpty(enemy.characterState, "characterState", "an enemy announces the cards of its current state");
		// The emptiness test keeps one mistake from being reported twice, as without states no
		// index could be right. With three states, 0 to 2 pass while -1 and 3 leave the enemy out.
		if (!enemy.characterState.empty() &&
		    (enemy.stateIndex < 0 || enemy.stateIndex >= static_cast<int>(enemy.characterState.size())))
			Bad("stateIndex", "names no state (" + std::to_string(enemy.characterState.size()) + " states)",
			    true);
		for (std::size_t i = 0; i < enemy.characterState.size(); ++i)
		{
			const CharacterState &state = enemy.characterState[i];
			const std::string field = "characterState[" + std::to_string(i) + "]";
			// Every state is held to this, not just the one at stateIndex; negativeCards may be
			// empty.
			NotEmpty(state.abilityCards, field + ".abilityCards", "a state announces one of its cards");
			Refs(state.abilityCards, field + ".abilityCards");
			Refs(state.negativeCards, field + ".negativeCards");
		}
		Refs(enemy.vulnerabilities, "vulnerabilities");
		Refs(enemy.initialCards, "initialCards");
		if (enemy.characterEvent)
			Script(*enemy.characterEvent);
	}

	// An action whose argument names nothing would do nothing where the script expects it to
	// act: the enemy is left out, as for an action that does not read.
	void Script(const CharacterEventScript &script)
	{
		for (std::size_t i = 0; i < script.myEvents.size(); ++i)
		{
			const MyEvents &event = script.myEvents[i];
			const std::string field = "characterEvent.myEvents[" + std::to_string(i) + "]";
			// The true at the end makes a broken reference leave the enemy out, where the
			// references checked in Enemy itself are only reported.
			Ref(event.conditionCard, field + ".conditionCard", true);
			for (std::size_t a = 0; a < event.myEvent.size(); ++a)
			{
				const EventAction &action = event.myEvent[a];
				const std::string argument = field + ".myEvent[" + std::to_string(a) + "].argument";
				// An action has a slot for each kind of argument. Ref passes over unset ones, so
				// all three can be tested under the same field name without asking which kind the
				// action takes.
				Ref(action.enemy, argument, true);
				Ref(action.cardType, argument, true);
				Ref(action.card, argument, true);
			}
		}
	}

	void Battle(const BattleHolder &battle)
	{
		NotEmpty(battle.enemyGroups, "enemyGroups", "the battle draws one line-up");
		for (std::size_t i = 0; i < battle.enemyGroups.size(); ++i)
		{
			const std::string field = "enemyGroups[" + std::to_string(i) + "].enemies";
			NotEmpty(battle.enemyGroups[i].enemies, field, "a line-up places at least one enemy");
			Refs(battle.enemyGroups[i].enemies, field);
		}
		// The reward draw itself takes the character's card folder; an empty list here only
		// leaves the authored pool blank.
		if (battle.rewards.empty())
			Bad("rewards", "empty: the battle's reward card pool");
		Refs(battle.rewards, "rewards");
	}

	void Relic(const RelicHolder &relic)
	{
		// One set of checks serves both lists of a relic; name puts the right list into the
		// report.
		const auto lines = [this](const std::vector<RelicHolder::RelicEffects> &list, const std::string &name)
		{
			for (std::size_t i = 0; i < list.size(); ++i)
			{
				const RelicHolder::RelicEffects &line = list[i];
				const std::string field = name + "[" + std::to_string(i) + "]";
				Ref(line.card, field + ".card");
				switch (line.effects)
				{
				case Effects::vulnGivenByAttacks:
				case Effects::dmgFromUsedCards:
				case Effects::dmgAccordingHealth:
				case Effects::costFromUsedCards:
				case Effects::healthFromUsedCards:
				case Effects::defenseFromUsedCards:
				case Effects::dmgForVanishedCards:
					// The cast drops a fraction before the test, so a limit of 0.5 is refused like
					// 0: cut to a whole number it would be 0.
					if (static_cast<int>(line.limit) == 0)
						Bad(field + ".limit",
						    std::string(EnumName(line.effects)) + " counts by its limit: it must not be 0",
						    true);
					break;
				case Effects::cardNumbGuaranteesCrit:
				case Effects::everyXthCardGuaranteesCrit:
				case Effects::applyDoublecardEveryXCard:
					if (line.value < 1)
						Bad(field + ".value",
						    std::string(EnumName(line.effects)) +
						        " counts by its value: it must be at least 1",
						    true);
					break;
				default:
					break;
				}
			}
		};
		lines(relic.relicEffects, "relicEffects");
		lines(relic.activeRelicEffects, "activeRelicEffects");
	}

	void Event(const EventHolder &event)
	{
		NotEmpty(event.options, "options", "the event panel offers its options");
		// The callback passes each finding through Bad, which adds the current file and path, and
		// its true makes every one of them leave the event out.
		EventChecks::Check(event, [this](const std::string &field, const std::string &reason) { Bad(field, reason, true); });
		for (std::size_t i = 0; i < event.options.size(); ++i)
		{
			const EventHolder::EventOption &option = event.options[i];
			const std::string field = "options[" + std::to_string(i) + "]";
			// The lists are needed only when the option really draws from them: relics when
			// randomRelic is below 1, cards when randomCard is set, and battles unless
			// battleFromMap is set. An option that does not use a list may leave it empty.
			if (option.relic.relic && option.relic.randomRelic < 1)
				NotEmpty(option.relic.relics, field + ".relic.relics", "the relic is drawn from it");
			if (option.card.card && option.card.randomCard)
				NotEmpty(option.card.cards, field + ".card.cards", "the card is drawn from it");
			if (option.battle.battle && !option.battle.battleFromMap)
				NotEmpty(option.battle.battles, field + ".battle.battles", "the battle is drawn from it");
		}
	}

	void Improvement(const ImprovementHolder &improvement)
	{
		NotEmpty(improvement.tiers, "tiers", "the soul store sells its tiers");
		for (std::size_t i = 0; i < improvement.tiers.size(); ++i)
			Refs(improvement.tiers[i].improvements, "tiers[" + std::to_string(i) + "].improvements");
	}

	void Achievement(const GameAchievements &achievement)
	{
		if (achievement.achievements.empty())
			Bad("achievements", "empty: an achievement without conditions never unlocks");
	}

	void Tuning(const FastLookUp &tuning)
	{
		Refs(tuning.tutorialDeck, "tutorialDeck");
		Refs(tuning.startingDeck, "startingDeck");
		Refs(tuning.startingDeck2, "startingDeck2");
		Refs(tuning.startingRewards, "startingRewards");
		// None of the faults found here leaves the asset out, so the other tuning values stay
		// available.
		if (tuning.startingDeck.empty())
			Bad("startingDeck", "empty: a run of character 1 starts with it");
		if (tuning.startingDeck2.empty())
			Bad("startingDeck2", "empty: a run of character 2 starts with it");
		if (tuning.startingRewards.empty())
			Bad("startingRewards", "empty: the run's first reward pool is drawn from it");
		if (tuning.soulsForGold < 1)
			Bad("soulsForGold", "the soul tally divides gold by it: it must be at least 1");
		if (tuning.experiencePerLevel < 1)
			Bad("experiencePerLevel", "levels divide experience by it: it must be at least 1");
		if (tuning.levelHealth.size() < LEVEL_HEALTH_ENTRIES)
			Bad("levelHealth", "needs " + std::to_string(LEVEL_HEALTH_ENTRIES) +
			                       " entries (read by level - 1), has " +
			                       std::to_string(tuning.levelHealth.size()));
	}

	void Displays(const GeneralEffects &general)
	{
		Refs(general.effects, "effects");
		// Positions start at 0, so the highest one is one less than the count; a longer list
		// passes.
		if (general.effects.size() < static_cast<std::size_t>(GeneralEffects::POSITIONS))
			Bad("effects", "the battle shows positions 0 to " +
			                   std::to_string(GeneralEffects::POSITIONS - 1) + ", has " +
			                   std::to_string(general.effects.size()));
	}

	void Scale(const ScaleStats &scale)
	{
		// A factor of 0 would set every enemy's health or starting defence to 0.
		if (scale.healthScale <= 0)
			Bad("healthScale", "must be above 0: it multiplies enemy health", true);
		if (scale.defenseScale <= 0)
			Bad("defenseScale", "must be above 0: it multiplies enemy defence", true);
	}

	// A permanent-effects row: each list empty, or one card per completion position.
	void ProgressRow(const ActTables::PermanentEffects &row, const std::string &field)
	{
		Refs(row.effects, field + ".effects");
		Refs(row.playerEffects, field + ".playerEffects");
		// The pairs hold pointers, so the lists are not copied, and each keeps its own suffix for
		// the report. A list shorter or longer than CARDS_PER_LIST is reported because an entry's
		// place stands for the order of completion; an empty one passes.
		for (const auto &[list, name] : {std::pair{&row.effects, ".effects"}, std::pair{&row.playerEffects, ".playerEffects"}})
			if (!list->empty() && list->size() != static_cast<std::size_t>(ActTables::CARDS_PER_LIST))
				Bad(field + name, "holds " + std::to_string(list->size()) + " cards: entry i is the region completed i-th, so " +
				                      std::to_string(ActTables::CARDS_PER_LIST) + " or none");
	}

	void Tables(const ActTables &tables)
	{
		if (tables.effectsForCorruption.empty())
			Bad("effectsForCorruption", "empty: every corruption level looks its band up here");
		for (std::size_t b = 0; b < tables.effectsForCorruption.size(); ++b)
		{
			const ActTables::EffectsForCorruption &band = tables.effectsForCorruption[b];
			const std::string field = "effectsForCorruption[" + std::to_string(b) + "]";
			// Both ends belong to the band: from 5 to 5 holds one level, from 5 to 4 holds none.
			if (band.from > band.to)
				Bad(field, "from above to: the band holds no level");
			// The count must match exactly, but the rows present are still checked below, so a
			// wrong count does not hide broken references.
			if (band.effects.size() != static_cast<std::size_t>(ActTables::REGIONS))
				Bad(field + ".effects", "needs one row per region act (" + std::to_string(ActTables::REGIONS) + "), has " +
				                            std::to_string(band.effects.size()));
			for (std::size_t r = 0; r < band.effects.size(); ++r)
				ProgressRow(band.effects[r], field + ".effects[" + std::to_string(r) + "]");
		}
		for (std::size_t r = 0; r < tables.permanentEffects.size(); ++r)
			ProgressRow(tables.permanentEffects[r], "permanentEffects[" + std::to_string(r) + "]");
		// Level 1 reads entry 0, so the list needs at least REWARD_LEVELS entries; more are
		// accepted.
		if (tables.rewardsModification.size() < static_cast<std::size_t>(ActTables::REWARD_LEVELS))
			Bad("rewardsModification", "read by level - 1 for levels 1 to " + std::to_string(ActTables::REWARD_LEVELS) +
			                               ", has " + std::to_string(tables.rewardsModification.size()));
	}

	void Souls(const SoulTable &table)
	{
		for (std::size_t r = 0; r < table.soulEffects.size(); ++r)
		{
			const SoulTable::SoulEffects &row = table.soulEffects[r];
			const std::string field = "soulEffects[" + std::to_string(r) + "]";
			if (row.requiredLevel < 0 || row.requiredLevel > 20)
				Bad(field + ".requiredLevel", "corruption levels run from 0 to 20");
			Refs(row.soulEnemyEffects, field + ".soulEnemyEffects");
			Refs(row.fightEnemyEffects, field + ".fightEnemyEffects");
			Refs(row.soulPlayerEffects, field + ".soulPlayerEffects");
			Refs(row.actPlayerEffects, field + ".actPlayerEffects");
			Refs(row.turnPlayerEffects, field + ".turnPlayerEffects");
		}
	}

	void Guide(const MapBattleGuide &guide)
	{
		// A short list is reported once; the loop below then checks the acts that do have an
		// entry.
		if (guide.battleGuide.size() < static_cast<std::size_t>(ACTS))
			Bad("battleGuide", "needs one entry per act (" + std::to_string(ACTS) + "), has " +
			                       std::to_string(guide.battleGuide.size()));
		// Acts count from 1 and entries from 0, so a fault of act 3 is reported as battleGuide[2].
		for (int act = 1; act <= static_cast<int>(guide.battleGuide.size()); ++act)
		{
			// Acts without enemies are not authored yet; their battles are not asked for.
			if (Resources::PathsUnder("Enemies/Act " + std::to_string(act) + "/Scriptables").empty())
				continue;
			for (const std::string &id : guide.BattleIds(act))
				if (!Resources::Load<BattleHolder>(id))
					Bad("battleGuide[" + std::to_string(act - 1) + "]",
					    "the map gives act " + std::to_string(act) + " the battle id \"" + id +
					        "\", which names no battle");
		}
	}

private:
	// Owned by Validate and shared with NamedFileCheck, so it has to outlive this object.
	std::vector<ContentProblem> &problems;
	std::string path;
	std::string file;
};

// Identity names must be unique within their kind: saves, the profile and the compendium count
// by them.
class NameRegister
{
public:
	// The first asset to use a name keeps it; a later one with the same name is reported but not
	// marked to be left out. The kind goes into the field of the problem, and the same name under
	// two kinds is no clash.
	void Add(std::string_view kind, const std::string &name, const Engine::Asset &asset)
	{
		// Unnamed assets are passed over, or the second of them would count as a duplicate.
		if (name.empty())
			return;
		// try_emplace leaves an existing entry untouched, so it->second is still the path of the
		// first user when inserted is false.
		auto [it, inserted] = seen[std::string(kind)].try_emplace(name, asset.resourcePath);
		if (!inserted)
			duplicates.push_back({asset.resourcePath + ".json", std::string(kind),
			                      "\"" + name + "\" is already used by " + it->second, false,
			                      asset.resourcePath});
	}

	std::vector<ContentProblem> duplicates;

private:
	// Kind, then name, then the resource path of the first asset that used it.
	std::map<std::string, std::map<std::string, std::string>> seen;
};

// The files an asset names by path or name (pictures, effect templates, sound events): each one
// that does not resolve is reported with its file and field. The asset stays: a picture shows the
// "missing art" stand-in, a missing effect or sound is skipped where it would play.
class NamedFileCheck
{
public:
	explicit NamedFileCheck(std::vector<ContentProblem> &problems) : problems(problems)
	{
		// The names of all banks go into one set, so a sound passes when at least one bank has it.
		// This happens once, before the walk, rather than for each card.
		for (const Engine::AudioBank *bank : Resources::LoadAll<Engine::AudioBank>("Audio/Banks"))
			for (const auto &[name, event] : bank->events)
				soundEvents.insert(name);
	}

	void Check(const Engine::Asset &asset)
	{
		current = &asset;
		// The casts are tried in turn and the first match ends the search; an asset of another
		// class passes without a test.
		if (const auto *card = dynamic_cast<const CardBase *>(&asset))
		{
			Picture("sprite", card->sprite);
			Picture("cardIcon", card->cardIcon);
			EffectTemplate("vfx", card->vfx);
			Sound("CharaAnimAudio", card->CharaAnimAudio);
			Sound("UpgradedCardCharge", card->UpgradedCardCharge);
			Sound("UpgradedCardDamage", card->UpgradedCardDamage);
		}
		// An enemy's modelTemplate is not checked: the battle scene builds a model for every
		// template name an enemy gives.
		else if (const auto *enemy = dynamic_cast<const Characters *>(&asset))
			Picture("bestiaryImage", enemy->bestiaryImage);
		else if (const auto *display = dynamic_cast<const EffectHolder *>(&asset))
			Picture("effectImage", display->effectImage);
		else if (const auto *event = dynamic_cast<const EventHolder *>(&asset))
			Picture("image", event->image);
		else if (const auto *achievement = dynamic_cast<const GameAchievements *>(&asset))
			Picture("icon", achievement->icon);
		else if (const auto *improvement = dynamic_cast<const ImprovementHolder *>(&asset))
			Picture("image", improvement->image);
		else if (const auto *relic = dynamic_cast<const RelicHolder *>(&asset))
		{
			Picture("icon", relic->icon);
			Picture("activeIcon", relic->activeIcon);
		}
	}

private:
	void Missing(const char *field, const std::string &path, const std::string &what)
	{
		// The path comes from content and may be very long, so the report quotes it only in part.
		problems.push_back({current->resourcePath + ".json", field, "\"" + ExcerptText(path) + "\" " + what,
		                    false, current->resourcePath});
	}
	void Picture(const char *field, const std::string &path)
	{
		if (!path.empty() && !ContentArt::Resolves(path))
			Missing(field, path, "names no picture; the missing-art stand-in is shown");
	}
	void EffectTemplate(const char *field, const std::string &path)
	{
		if (!path.empty() && !Resources::Load<Engine::Template>(path))
			Missing(field, path, "names no effect template; the effect is not shown");
	}
	void Sound(const char *field, const std::string &event)
	{
		// Without any bank there is nothing to check against (a content set without sound).
		if (!event.empty() && !soundEvents.empty() && !soundEvents.count(event))
			Missing(field, event, "names no sound event of the audio banks; nothing is heard");
	}

	std::vector<ContentProblem> &problems;
	std::set<std::string> soundEvents;
	const Engine::Asset *current = nullptr;
};

// Turns a line of the resource system's report back into a problem. "Cards/A.json: bad" gives the
// file "Cards/A.json", the reason "bad" and the asset path "Cards/A"; a field named in the line
// stays inside the reason.
ContentProblem FromLoadReport(const std::string &line)
{
	const std::size_t colon = line.find(": ");
	// A line without the separator becomes the file part as it is, and its empty asset path keeps
	// ApplyAtStart from leaving anything out for it.
	if (colon == std::string::npos)
		return {line, "", "", false, ""};
	const std::string file = line.substr(0, colon);
	const std::size_t dot = file.rfind('.');
	return {file, "", line.substr(colon + 2), false, dot == std::string::npos ? file : file.substr(0, dot)};
}

} // namespace

std::string ContentProblem::ToString() const
{
	std::string text = file + ": ";
	// A problem of a whole file has no field and reads "a.json: missing", without a second colon.
	if (!field.empty())
		text += field + ": ";
	return text + reason;
}

std::vector<ContentProblem> ContentValidator::Validate()
{
	std::vector<ContentProblem> problems;
	Checker check(problems);
	NameRegister names;
	NamedFileCheck namedFiles(problems);

	for (const std::string &path : Resources::PathsUnder(""))
	{
		const Engine::Asset *asset = Resources::Load<Engine::Asset>(path);
		// Nothing is reported here for an asset that does not load; load problems are taken from
		// Resources::Problems() at the end.
		if (!asset)
			continue;
		check.Begin(*asset);
		namedFiles.Check(*asset);
		if (const auto *card = dynamic_cast<const CardBase *>(asset))
		{
			check.Card(*card);
			// Only cards under this folder must have a name of their own; a card kept elsewhere
			// may repeat one. Enemies and relics are limited to their folders in the same way.
			if (path.starts_with("Cards/"))
				names.Add("cardName", card->cardName, *asset);
		}
		else if (const auto *enemy = dynamic_cast<const Characters *>(asset))
		{
			check.Enemy(*enemy);
			if (path.starts_with("Enemies/"))
				names.Add("enemyName", enemy->enemyName, *asset);
		}
		else if (const auto *battle = dynamic_cast<const BattleHolder *>(asset))
			check.Battle(*battle);
		else if (const auto *relic = dynamic_cast<const RelicHolder *>(asset))
		{
			check.Relic(*relic);
			if (path.starts_with("Relics/"))
				names.Add("name", relic->name, *asset);
		}
		else if (const auto *event = dynamic_cast<const EventHolder *>(asset))
		{
			check.Event(*event);
			names.Add("event name", event->name, *asset);
		}
		else if (const auto *improvement = dynamic_cast<const ImprovementHolder *>(asset))
		{
			check.Improvement(*improvement);
			names.Add("improvement name", improvement->name, *asset);
		}
		else if (const auto *achievement = dynamic_cast<const GameAchievements *>(asset))
		{
			check.Achievement(*achievement);
			names.Add("achievementId", achievement->achievementId, *asset);
		}
		else if (const auto *hook = dynamic_cast<const OnPlayCardHook *>(asset))
			check.Ref(hook->cardType, "cardType");
		else if (const auto *tuning = dynamic_cast<const FastLookUp *>(asset))
			check.Tuning(*tuning);
		else if (const auto *general = dynamic_cast<const GeneralEffects *>(asset))
			check.Displays(*general);
		else if (const auto *scale = dynamic_cast<const ScaleStats *>(asset))
			check.Scale(*scale);
		else if (const auto *guide = dynamic_cast<const MapBattleGuide *>(asset))
			check.Guide(*guide);
		else if (const auto *tables = dynamic_cast<const ActTables *>(asset))
			check.Tables(*tables);
		else if (const auto *souls = dynamic_cast<const SoulTable *>(asset))
			check.Souls(*souls);
	}

	// Assets the rules load by fixed path.
	const auto required = [&problems](const std::string &path, bool found, const std::string &why)
	{
		// The walk sees only files that exist, so it could not notice that one of these is gone;
		// each has to be asked for by its path.
		if (!found)
			problems.push_back({path + ".json", "", "missing: " + why, false, path});
	};
	required(std::string(FastLookUp::PATH), Resources::Load<FastLookUp>(FastLookUp::PATH) != nullptr,
	         "the global tuning asset");
	required(std::string(GeneralEffects::PATH),
	         Resources::Load<GeneralEffects>(GeneralEffects::PATH) != nullptr,
	         "the battle's status displays by position");
	required(std::string(MapBattleGuide::PATH),
	         Resources::Load<MapBattleGuide>(MapBattleGuide::PATH) != nullptr,
	         "the map's battle counts per act");
	required(std::string(ActTables::PATH), Resources::Load<ActTables>(ActTables::PATH) != nullptr,
	         "the corruption bands and reward modifiers of the act managers");
	required(std::string(SoulTable::PATH), Resources::Load<SoulTable>(SoulTable::PATH) != nullptr,
	         "the corruption-level effects of the soul manager");
	required("Battles/Tutorial", Resources::Load<BattleHolder>("Battles/Tutorial") != nullptr,
	         "the battle of the first launch");
	for (int level = 1; level <= SCALED_LEVELS; ++level)
		required(ScaleStats::PathForLevel(level),
		         Resources::Load<ScaleStats>(ScaleStats::PathForLevel(level)) != nullptr,
		         "enemy scaling of level " + std::to_string(level));

	// The reward draw takes a uniform card of the rolled rarity from the character's folder.
	for (const char *folder : {"Cards/Player Cards/1st Deck", "Cards/Player Cards/2nd Deck"})
	{
		const std::vector<CardBase *> cards = Resources::LoadAll<CardBase>(folder);
		// A folder without cards is passed over, or it would give one problem for each of the
		// three rarities.
		if (cards.empty())
			continue;
		// A single card of the rarity is enough. The problem names a folder, not an asset, so its
		// asset path is empty and nothing is left out for it.
		for (Rarity rarity : {Rarity::common, Rarity::uncommon, Rarity::rare})
			if (std::none_of(cards.begin(), cards.end(),
			                 [rarity](const CardBase *card) { return card->rarity == rarity; }))
				problems.push_back({std::string(folder), "",
				                    "no " + std::string(EnumName(rarity)) +
				                        " card: reward cards of each rarity are drawn from this folder",
				                    false, ""});
	}

	problems.insert(problems.end(), names.duplicates.begin(), names.duplicates.end());
	// These checks are handed the same list to add to, so they must run before it is copied into
	// the result.
	RosterChecks::Check(problems);
	AchievementChecks::Check(problems);
	TutorialChecks::Check(problems);

	// Load problems last: they were found while the walk above loaded every file.
	std::vector<ContentProblem> all;
	for (const std::string &line : Resources::Problems())
		all.push_back(FromLoadReport(line));
	// ApplyAtStart does not log the first Resources::Problems().size() entries, so the load
	// problems have to stand before the others.
	all.insert(all.end(), problems.begin(), problems.end());
	return all;
}

int ContentValidator::CheckAtStart()
{
	return ApplyAtStart(Validate());
}

// Expects the list as Validate returns it, with no load problem recorded in between: the count is
// taken afresh here, and a larger one would keep problems of the checks out of the log.
int ContentValidator::ApplyAtStart(const std::vector<ContentProblem> &problems)
{
	// The load problems come first; the resource system logged each when it found it.
	const std::size_t logged = Resources::Problems().size();
	// A set, so an asset with several faults is warned about and left out once.
	std::set<std::string> leftOut;
	for (std::size_t i = 0; i < problems.size(); ++i)
	{
		// With three load problems, entries 0 to 2 are not logged again and logging starts at
		// entry 3.
		if (i >= logged)
			Engine::Debug::LogError(problems[i].ToString());
		// Load problems pass through here too, but FromLoadReport never sets leaveOut, so in a
		// list from Validate only problems of the checks can take an asset out.
		if (problems[i].leaveOut && !problems[i].assetPath.empty())
			leftOut.insert(problems[i].assetPath);
	}
	for (const std::string &path : leftOut)
	{
		Engine::Debug::LogWarning("Content left out: " + path);
		Resources::LeaveOut(path);
	}
	return static_cast<int>(problems.size());
}

} // namespace Rivo
