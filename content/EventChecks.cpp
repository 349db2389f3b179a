/*
 * Tests one loaded event against the rules its options must keep and hands each fault to the
 * caller's callback, with a field path such as "options[2].card". Check walks the options once,
 * testing each by its own flags and, for "all of the above", against its siblings too. Nothing
 * stops at the first fault, so one option can be reported several times, and an event that keeps
 * the rules leaves the callback uncalled.
 */
#include "content/EventChecks.h"

#include "content/BattleHolder.h"
#include "content/CardBase.h"
#include "content/EventHolder.h"
#include "content/RelicHolder.h"

#include <algorithm>

namespace Rivo::EventChecks
{

namespace
{

// An unset reference passes in silence; only one that is set and yields no asset is a fault.
template <class T> void Resolves(const Engine::AssetRef<T> &ref, const std::string &field,
                                 const std::function<void(const std::string &, const std::string &)> &bad)
{
	if (ref.IsSet() && !ref.Get())
		bad(field, "\"" + ref.Path() + "\" names no asset of its kind");
}

} // namespace

void Check(const EventHolder &event, const std::function<void(const std::string &, const std::string &)> &bad)
{
	const std::size_t count = event.options.size();
	int allOfTheAbove = 0;
	for (std::size_t i = 0; i < count; ++i)
	{
		const EventHolder::EventOption &o = event.options[i];
		const std::string field = "options[" + std::to_string(i) + "]";
		for (std::size_t r = 0; r < o.requiredRelic.size(); ++r)
			Resolves(o.requiredRelic[r], field + ".requiredRelic[" + std::to_string(r) + "]", bad);
		for (std::size_t r = 0; r < o.dontPossessTheseRelics.size(); ++r)
			Resolves(o.dontPossessTheseRelics[r], field + ".dontPossessTheseRelics[" + std::to_string(r) + "]", bad);

		if (o.allTheAboveOptions)
		{
			++allOfTheAbove;
			// With three options only index 2 passes, since 2 + 1 equals the count.
			if (i + 1 != count)
				bad(field + ".allTheAboveOptions", "\"all of the above\" comes last");
			// Looks at the siblings on both sides and skips the option itself; each unsuitable
			// sibling gives its own report under this option's field.
			for (std::size_t k = 0; k < count; ++k)
			{
				const EventHolder::EventOption &other = event.options[k];
				if (k != i && (other.card.card || other.battle.battle || other.gambling.gambling))
					bad(field + ".allTheAboveOptions",
					    "\"all of the above\" stands beside gold, health and relic options only; options[" +
					        std::to_string(k) + "] is not one");
			}
		}
		if (o.gambling.gambling && o.goldRequired != o.gambling.baseCost)
			bad(field + ".goldRequired", "a gamble asks for its stake: goldRequired " + std::to_string(o.goldRequired) +
			                                 ", baseCost " + std::to_string(o.gambling.baseCost));
		if (o.battle.battle)
			for (std::size_t b = 0; b < o.battle.battles.size(); ++b)
			{
				const std::string at = field + ".battle.battles[" + std::to_string(b) + "].battleHolder";
				const std::string &path = o.battle.battles[b].battleHolder.Path();
				Resolves(o.battle.battles[b].battleHolder, at, bad);
				// 8 is the length of "Battles/", so the search for a further slash starts behind
				// the prefix: "Battles/Wolf" passes, "Battles/Act1/Wolf" does not. An unset
				// reference, which Resolves lets through, has no such prefix if its path is empty.
				if (!path.starts_with("Battles/") || path.find('/', 8) != std::string::npos)
					bad(at, "the battle is played as \"Battles/\" + its name: it sits directly in \"Battles\"");
			}
		if (o.relic.relic)
			for (std::size_t r = 0; r < o.relic.relics.size(); ++r)
			{
				const Engine::AssetRef<RelicHolder> &given = o.relic.relics[r].relic;
				const std::string at = field + ".relic.relics[" + std::to_string(r) + "].relic";
				Resolves(given, at, bad);
				// Compares paths rather than loaded assets, so the test also works for a reference
				// that does not resolve.
				const bool closed = std::any_of(o.dontPossessTheseRelics.begin(), o.dontPossessTheseRelics.end(),
				                                [&given](const Engine::AssetRef<RelicHolder> &ref)
				                                { return ref.Path() == given.Path(); });
				// From randomRelic 1 upwards the listed relics need no closing entry, though their
				// references are still checked above.
				if (o.relic.randomRelic < 1 && !closed)
					bad(at, "an option giving a fixed relic lists it in dontPossessTheseRelics");
			}
		if (o.card.card)
		{
			if (!o.card.cards.empty())
				bad(field + ".card.cards", "a fixed card is not in the character's folder: it would vanish at the next save");
			// Any one of the three is enough to pass: an improvement, a removal count of at least
			// 1, or a choice by the player.
			if (!o.card.isImprovement && o.card.removeCards < 1 && !o.card.playerSelectCard)
				bad(field + ".card", "the draw from the pending rewards is shared by both characters");
		}
	}
	// Counted over the whole event and reported once; where two options carry the flag, the
	// earlier one has also been reported for not being last.
	if (allOfTheAbove > 1)
		bad("options", "\"all of the above\" comes once");
}

} // namespace Rivo::EventChecks
