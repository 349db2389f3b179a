/*
 * Carries out card effects that touch the run's resources. Most handlers just store the line's
 * value in a field of the combatant or the battle for other code to read, some of them as a
 * fraction. Stealing gold and disabling a relic do their work at once: they draw at random, change
 * the battle and update what the player sees.
 */
#include "combat/RunResourceKinds.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "combat/EffectKinds.h"
#include "combat/GameRandom.h"
#include "combat/KindPhrases.h"
#include "content/EffectHolder.h"
#include "content/RelicHolder.h"
#include "engine/Image.h"
#include "engine/NumberText.h"
#include "shell/RelicUI.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Rivo
{

namespace
{

using Say = KindPhrases;

constexpr int STOLEN_GOLD_DISPLAY = 33;
constexpr int FIRST_THEFT_BOUND = -20;
constexpr int SECOND_THEFT_BOUND = -40;
constexpr int DISABLE_A_RELIC = 2;

float Fraction(int percent)
{
	// The cast comes before the division, so 25 becomes 0.25 and not the 0 of integer division.
	return static_cast<float>(percent) / 100;
}

// The two bounds of a theft, "first/second"; a part that is no whole number keeps its default.
void ReadTheftBounds(const std::string &desc, int &first, int &second)
{
	// "-10/-30" sets both bounds. With no slash, find returns npos, substr takes the whole text,
	// and only the first bound can change.
	const std::size_t slash = desc.find('/');
	const std::string a = desc.substr(0, slash);
	if (const std::optional<int> n = Engine::NumberText::ParseInt(a))
		first = *n;
	if (slash == std::string::npos)
		return;
	if (const std::optional<int> n = Engine::NumberText::ParseInt(desc.substr(slash + 1)))
		second = *n;
}

// A whole number between the bounds, the first included, in whichever order they come.
int DrawBetween(int first, int second)
{
	if (first == second)
		return first;
	// Equal bounds were returned above, so Range is not asked for an empty span.
	if (first < second)
		return GameRandom::Range(first, second);
	// For descending bounds the draw is a distance down from the first: with -20 and -40, a
	// distance of 7 gives -27.
	return first - GameRandom::Range(0, first - second);
}

} // namespace

void RunResourceKinds::SoulDmg(EffectContext &context)
{
	context.self.soulDmgBonus = Fraction(context.line.value);
}

void RunResourceKinds::SoulCollection(EffectContext &context)
{
	context.bm.soulCollectionBonus = Fraction(context.line.value);
}

void RunResourceKinds::SoulCards(EffectContext &context)
{
	context.bm.soulCardsBonus = context.line.value;
}

void RunResourceKinds::SoulCardsForTurn(EffectContext &context)
{
	context.bm.soulCardForTurnBonus = context.line.value;
}

void RunResourceKinds::SoulRelics(EffectContext &context)
{
	context.self.soulStartingRelicBonus = context.line.value;
}

void RunResourceKinds::SoulHealth(EffectContext &context)
{
	context.self.soulHealthBonus = static_cast<float>(context.line.value);
}

void RunResourceKinds::SoulAp(EffectContext &context)
{
	context.bm.soulApBonus = context.line.value;
}

void RunResourceKinds::SoulHealing(EffectContext &context)
{
	context.bm.soulHealing = context.line.value;
}

void RunResourceKinds::MaxGoldProfitPerc(EffectContext &context)
{
	// Added, unlike the assigned bonuses above, so each further application raises the share
	// again.
	context.bm.maxGoldProfitPerc += context.line.value;
}

void RunResourceKinds::ModifyEliteFightPerc(EffectContext &context)
{
	context.bm.eliteFightPercentage = context.line.value;
}

void RunResourceKinds::DmgForStolenGold(EffectContext &context)
{
	context.self.dmgForStolenGold = true;
}

void RunResourceKinds::DefenseForStolenGold(EffectContext &context)
{
	context.self.defenseForStolenGold = true;
}

void RunResourceKinds::ModifyGold(EffectContext &context)
{
	context.bm.gold += context.line.value;
	context.self.SetHealthBar();
}

void RunResourceKinds::StealGold(EffectContext &context)
{
	// Leaves before any draw, so a pass that only shows the effect takes no gold.
	if (context.isShow)
		return;
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	int first = FIRST_THEFT_BOUND;
	int second = SECOND_THEFT_BOUND;
	if (!context.line.description.empty())
		ReadTheftBounds(context.line.description, first, second);
	// The value is a percentage: 30 succeeds on draws of 0 to 29, and 0 never succeeds.
	if (GameRandom::Range(0, 100) < context.line.value)
	{
		const int g = DrawBetween(first, second);
		bm.SetGold(g, false);
		// The total counts gold taken as a positive number, so a draw of -27 adds 27.
		self.lastStolenGold = CombatMath::Add(self.lastStolenGold, std::abs(g));
	}
	// The stolen total shows whether or not this theft took any.
	if (const EffectHolder *display = context.line.visualEffect.Get())
		self.DisplayHolder(*display, self.lastStolenGold);
	else
		Say::DisplayPosition(self, bm, STOLEN_GOLD_DISPLAY, 1, " ");
	context.displayDone = true;
}

void RunResourceKinds::DisableRelicOrCard(EffectContext &context)
{
	ControllerHook &self = context.self;
	BattleManager &bm = context.bm;
	// Only a value of 2 with an empty description gets past here, and the relic list must not be
	// empty before an index is drawn.
	if (context.line.value != DISABLE_A_RELIC || !context.line.description.empty() || self.relics.empty())
		return;
	const int i = GameRandom::Range(0, static_cast<int>(self.relics.size()));
	if (i < 0 || i >= static_cast<int>(self.relics.size()))
		return;
	RelicHolder *relic = self.relics[static_cast<std::size_t>(i)];
	// If the drawn slot is null, nothing is disabled; there is no second draw.
	if (!relic)
		return;
	// RelicRules::ApplyRelic skips a relic with this flag, so its passive lines stop running;
	// effects already applied stay.
	relic->disabled = true;
	if (RelicUI *icon = bm.FindRelicIcon(relic->name))
	{
		icon->disabled = true;
		// The picture stops receiving pointer events while the relic is off.
		if (Engine::Image *image = icon->image.Get())
			image->raycastTarget = false;
		icon->RedBlur();
	}
	// The turn loop gives it back at the end of the player's turn.
	self.relicsDisabled.push_back(relic);
}

} // namespace Rivo
