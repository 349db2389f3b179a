/*
 * Turns a card's description template into the text shown on the card. The source is cut at
 * slashes, and the first character of each part decides whether it is plain text or a number to
 * predict; the pieces are joined again without the slashes. Render chooses the source text,
 * RenderText reads the battle state once into a context, and RenderPart appends one part at a
 * time. Predictions go through the battle's player, so without one a part shows its printed
 * number, is dropped or stays as written, depending on its marker.
 */
#include "battle/CardDescription.h"

#include "battle/BattleManager.h"
#include "combat/CombatMath.h"
#include "combat/ControllerHook.h"
#include "content/CardBase.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldService.h"
#include "shell/LocalizationUtility.h"

#include <charconv>
#include <algorithm>
#include <set>

namespace Rivo
{

namespace
{

// The parts already reported in this world, so a card re-rendered every frame logs once.
class MarkupReports : public Engine::WorldService
{
public:
	explicit MarkupReports(Engine::World &) {}
	std::set<std::string> reported;
};

void ReportOnce(const std::string &message)
{
	if (Engine::World *world = Engine::World::Current())
	{
		// The insert fails for a message already in the set, which silences the repeat; without a
		// current world nothing is remembered and every call logs.
		if (!world->Service<MarkupReports>().reported.insert(message).second)
			return;
	}
	Engine::Debug::LogWarning(message);
}

bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void AppendNumber(std::string &out, int value)
{
	// The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
	// of room and its error needs no check.
	char digits[16];
	const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
	out.append(digits, end);
}

// A number in plain decimal, coloured against the printed value, appended.
void AppendColored(std::string &out, int shown, int printed)
{
	if (shown == printed)
	{
		AppendNumber(out, shown);
		return;
	}
	out += shown < printed ? "<color=red>" : "<color=green>";
	AppendNumber(out, shown);
	out += "</color>";
}

// Renders one part, appending to out only when it is rendered.
struct PartContext
{
	const CardBase &card;
	ControllerHook *target;
	ControllerHook *player; // the battle's player, null outside a battle
	bool inBattle;
	bool baseDamage;
	CardDescription::Variant variant;
};

enum class PartResult
{
	rendered, // the text is appended to out
	nothing,  // the part adds nothing
	// The caller appends the part as written, marker included, so nothing may have been added to
	// out before this is returned.
	unchanged,
};

PartResult RenderPart(std::string_view part, const PartContext &c, std::string &out)
{
	const bool shop = c.variant == CardDescription::Variant::shop;
	// The part must not be empty; RenderText skips empty ones.
	const char marker = part.front();
	std::size_t markerLength = 1;
	if (marker == '#')
	{
		const char second = part.size() > 1 ? part[1] : '\0';
		// Any other second character drops the whole part: "#5" shows nothing, and so does "#B3"
		// in the shop.
		const bool known = second == 'A' || (second == 'B' && !shop);
		if (!known)
			return PartResult::nothing;
		markerLength = 2;
	}
	else if (marker == 'X')
	{
		if (shop)
			return PartResult::unchanged;
		if (!c.inBattle)
			return PartResult::nothing;
		// With 3 action points the card shows 4.
		AppendNumber(out, CombatMath::Add(BattleManager::singleton.Get()->actionPoints, 1));
		return PartResult::rendered;
	}
	else if (marker != '$' && marker != '&' && marker != '*')
		return PartResult::unchanged;

	// The printed number; an unlimited-upgrade card prints its first line's value as damage.
	int printed = 0;
	// Here the text after the marker is never parsed, so it need not be a number.
	const bool fromLine = marker == '$' && c.card.unlimitedUpgrade && !c.card.effects.empty();
	if (fromLine)
		printed = c.card.effects.front().value;
	else if (!CardDescription::ParseNumber(part.substr(markerLength), printed))
	{
		ReportOnce("Card description part is not a number: \"" + std::string(part) + "\" (" + c.card.cardName + ")");
		return PartResult::unchanged;
	}

	// Every prediction needs the battle's player.
	auto needPlayer = [&]() -> bool
	{
		if (c.player)
			return true;
		ReportOnce("Card description part needs a battle: \"" + std::string(part) + "\" (" + c.card.cardName + ")");
		return false;
	};
	ControllerHook *player = c.player;
	switch (marker)
	{
	case '$':
		if (c.target)
		{
			// A target takes precedence over baseDamage.
			if (!needPlayer())
				return PartResult::unchanged;
			AppendColored(out, c.target->damageReceivedPrediction(printed, *player), printed);
		}
		else if (c.baseDamage)
		{
			Engine::Debug::Log("NORMAL DESCRIPTION HERE: True");
			AppendNumber(out, printed);
		}
		else
		{
			if (!needPlayer())
				return PartResult::unchanged;
			AppendColored(out, player->DamagePrediction(printed, *player), printed);
		}
		return PartResult::rendered;
	case '&':
	case '*':
	{
		// Outside a battle the card shows the printed block (the shop always asks the battle).
		if (!c.inBattle && !shop)
		{
			AppendNumber(out, printed);
			return PartResult::rendered;
		}
		if (!needPlayer())
			return PartResult::unchanged;
		const int block = player->BlockPrediction(printed, *player);
		if (marker == '&')
			AppendColored(out, block, printed);
		else
			AppendNumber(out, block);
		return PartResult::rendered;
	}
	default: // '#A', '#B'
	{
		if (!needPlayer())
			return PartResult::unchanged;
		// The second character exists, since the marker test accepted only A or B. The colour
		// compares the product with the single printed number: 3 predicted as 3 with a count of 2
		// gives a green 6, and a count of 0 gives a red 0.
		const int count = part[1] == 'A' ? player->skillsUsedThisTurn : player->demonicBulletConsumed;
		AppendColored(out, CombatMath::Mul(player->DamagePrediction(printed, *player), count), printed);
		return PartResult::rendered;
	}
	}
}

} // namespace

std::string CardDescription::Render(const CardBase &c, ControllerHook *target, bool baseDamage,
                                    LocalizationUtility *localization, Variant variant)
{
	std::string source = LocalizationUtility::Localize(localization, c.descripKey, c.cardDesc);
	// Asked for every card in hand at each lay-out: a text without parts is its own rendering.
	if (source.find('/') == std::string::npos)
		return source;
	return RenderText(source, c, target, baseDamage, variant);
}

std::string CardDescription::RenderText(std::string_view source, const CardBase &c, ControllerHook *target,
                                        bool baseDamage, Variant variant)
{
	if (source.find('/') == std::string_view::npos)
		return std::string(source);
	BattleManager *bm = BattleManager::singleton.Get();
	// Outside the battle scene card views print their numbers.
	if (!bm && variant == Variant::battle)
		baseDamage = true;
	const PartContext context{c, target, bm ? bm->playerController.Get() : nullptr, bm != nullptr, baseDamage, variant};
	std::string result;
	result.reserve(source.size() + 16);
	// "Deal /$6/ damage" yields "Deal ", "$6" and " damage". The last part ends at the source's
	// size, which moves start one past it and ends the loop.
	for (std::size_t start = 0; start <= source.size();)
	{
		const std::size_t slash = std::min(source.find('/', start), source.size());
		const std::string_view part = source.substr(start, slash - start);
		start = slash + 1;
		if (part.empty())
			continue;
		if (RenderPart(part, context, result) == PartResult::unchanged)
			result += part;
	}
	return result;
}

std::string CardDescription::Colored(int shown, int printed)
{
	std::string text;
	AppendColored(text, shown, printed);
	return text;
}

// Accepts one whole decimal integer with optional spaces around it, so " +6 " gives 6. On failure
// out keeps its old value.
bool CardDescription::ParseNumber(std::string_view text, int &out)
{
	while (!text.empty() && IsSpace(text.front()))
		text.remove_prefix(1);
	while (!text.empty() && IsSpace(text.back()))
		text.remove_suffix(1);
	// from_chars does not accept a leading plus.
	if (!text.empty() && text.front() == '+')
		text.remove_prefix(1);
	if (text.empty() || (text.size() == 1 && text.front() == '-'))
		return false;
	int value = 0;
	const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
	// Rejects overflow as well as leftovers: "6x" stops at the x and is no number.
	if (error != std::errc() || end != text.data() + text.size())
		return false;
	out = value;
	return true;
}

} // namespace Rivo
