/*
 * Checks a tutorial script against the deck, relic and turn limits of the battle and returns each
 * fault as a line of text. Check loads the script and the tuning asset, turns the deck's
 * references into pointers and hands them to CheckScript. That walk cuts the hand of a step's turn
 * out of the deck, takes the asked cards from it and adds up their costs. A card's position in the
 * deck decides its turn, so the stored order must be kept.
 */
#include "content/TutorialChecks.h"

#include "content/CardBase.h"
#include "content/FastLookUp.h"
#include "content/RelicHolder.h"
#include "content/TutorialScript.h"

#include <algorithm>

namespace Rivo
{

namespace
{

// The battle's own numbers: five cards a turn, three action points.
constexpr int HAND_SIZE = 5;
constexpr int ACTION_POINTS = 3;

bool EndsTheTurn(const CardBase &card)
{
	return std::any_of(card.effects.begin(), card.effects.end(),
	                   [](const AttributeHolder &line) { return line.attributeType == AttributeType::endTurn; });
}

// An active effect may carry a card, and the relic ends the turn when one of those cards does.
// Effects without a card are passed over.
bool EndsTheTurn(const RelicHolder &relic)
{
	return std::any_of(relic.activeRelicEffects.begin(), relic.activeRelicEffects.end(),
	                   [](const RelicHolder::RelicEffects &line) { return line.card && EndsTheTurn(*line.card.Get()); });
}

} // namespace

std::vector<std::string> TutorialChecks::CheckScript(const TutorialScript &script,
                                                     const std::vector<const CardBase *> &deck,
                                                     const RelicHolder *given, int handSize, int actionPoints)
{
	std::vector<std::string> faults;
	if (script.steps.empty())
	{
		faults.push_back("no objective: the tutorial starts on its first");
		return faults;
	}
	for (const CardBase *card : deck)
		if (card && EndsTheTurn(*card))
			faults.push_back("deck card " + card->cardName + " ends the turn");
	if (given && EndsTheTurn(*given))
		faults.push_back("relic " + given->name + " ends the turn");

	for (std::size_t i = 0; i < script.steps.size(); ++i)
	{
		const TutorialScript::Step &step = script.steps[i];
		const std::string where = "objective " + std::to_string(i) + ": ";
		const int turn = step.turnNumber;
		if (i == 0 && turn != 1)
			faults.push_back(where + "starts on turn " + std::to_string(turn) + ", not on turn 1");
		// A gap is reported once, by its first empty turn: steps on turns 2 and 5 name turn 3
		// alone. A repeated or earlier turn takes the first branch instead.
		if (i > 0 && turn <= script.steps[i - 1].turnNumber)
			faults.push_back(where + "turn " + std::to_string(turn) + " does not follow turn " +
			                 std::to_string(script.steps[i - 1].turnNumber));
		else if (i > 0 && turn != script.steps[i - 1].turnNumber + 1)
			faults.push_back(where + "turn " + std::to_string(script.steps[i - 1].turnNumber + 1) +
			                 " has no objective, so its end-turn control stays locked");

		// The cards certain to be dealt on this turn: the deck's positions of the turn, on its first
		// pass (after it the discard comes back in the order it was played).
		std::vector<const CardBase *> hand;
		// With five cards a turn, turn 3 reads positions 10 to 14, and a deck of 12 leaves it 10
		// and 11. A turn below 1 counts as turn 1, which keeps the index from going negative.
		const long first = static_cast<long>(std::max(turn - 1, 0)) * handSize;
		for (long p = first; p < first + handSize && p < static_cast<long>(deck.size()); ++p)
			hand.push_back(deck[static_cast<std::size_t>(p)]);
		long cost = 0;
		for (const auto &ref : step.cards)
		{
			const CardBase *card = ref.Get();
			if (!card)
			{
				faults.push_back(where + "asks for a missing card " + ref.Path());
				continue;
			}
			// Copies of a card match by name. A match leaves the hand, so a card asked for twice
			// needs two copies among those dealt.
			const auto dealt = std::find_if(hand.begin(), hand.end(),
			                                [card](const CardBase *c) { return c && c->cardName == card->cardName; });
			if (dealt == hand.end())
				faults.push_back(where + card->cardName + " is not certain to be in the hand of turn " +
				                 std::to_string(turn));
			else
				hand.erase(dealt);
			// A negative cost counts as 0 and cannot pay for another card: costs 2, -1 and 2 make
			// 4, one more than three points allow.
			cost += std::max(card->cardCost, 0);
			if (EndsTheTurn(*card))
				faults.push_back(where + card->cardName + " ends the turn");
		}
		if (cost > actionPoints)
			faults.push_back(where + "its cards cost " + std::to_string(cost) + " action points, the turn has " +
			                 std::to_string(actionPoints));
		for (const auto &ref : step.relics)
		{
			const RelicHolder *relic = ref.Get();
			if (!relic || !given || relic->name != given->name)
				faults.push_back(where + "asks for a relic the tutorial does not give: " + ref.Path());
			else if (relic->activeRelicEffects.empty())
				faults.push_back(where + "asks to use " + relic->name + ", which has no active use");
		}
	}
	return faults;
}

void TutorialChecks::Check(std::vector<ContentProblem> &problems)
{
	const std::string file = std::string(TutorialScript::PATH) + ".json";
	const TutorialScript *script = Engine::Resources::Load<TutorialScript>(TutorialScript::PATH);
	if (!script)
	{
		problems.push_back({file, "", "missing: the objectives of the tutorial battle", false, ""});
		return;
	}
	std::vector<const CardBase *> deck;
	// A null card keeps its place in the deck, since dropping it would shift later cards into
	// earlier hands. Without the tuning asset the deck stays empty, and asked cards are reported
	// as not certain to be dealt.
	if (const FastLookUp *tuning = Engine::Resources::Load<FastLookUp>(FastLookUp::PATH))
		for (const auto &ref : tuning->tutorialDeck)
			deck.push_back(ref.Get());
	for (const std::string &fault : CheckScript(*script, deck, script->relic.Get(), HAND_SIZE, ACTION_POINTS))
		problems.push_back({file, "steps", fault, false, ""});
}

} // namespace Rivo
