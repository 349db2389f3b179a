#pragma once

#include <string>
#include <string_view>

namespace Rivo
{

class CardBase;
class ControllerHook;
class LocalizationUtility;

// The description markup of cards. A description is split on '/'; a part that starts with a
// marker is a number to predict for the battle's player and is replaced by the prediction,
// coloured red below and green above the printed number:
//     "$N" damage (aimed: what the target would take), "&N" block, "*N" block without colour,
//     "#AN" damage per skill used this turn, "#BN" damage per demonic bullet consumed,
//     "X..." the action points + 1; any other part is copied as it is.
// A description without '/' is shown unchanged. A marked part whose number does not read, or a
// marker that needs the battle's player when there is none, is shown unchanged and logged once.
class CardDescription
{
public:
	enum class Variant
	{
		battle, // card views: no battle forces printed damage; '#B' and 'X' are read
		shop,   // the shop's widgets: baseDamage as passed; only '#A' after '#'; 'X' is plain text
	};

	// The text of c's description in the current language (localization may be null), rendered.
	static std::string Render(const CardBase &c, ControllerHook *target, bool baseDamage,
	                          LocalizationUtility *localization, Variant variant = Variant::battle);
	// The rendering of an already looked-up source text.
	static std::string RenderText(std::string_view source, const CardBase &c, ControllerHook *target,
	                              bool baseDamage, Variant variant = Variant::battle);
	// A number in plain decimal, coloured against the printed value.
	static std::string Colored(int shown, int printed);
	// A decimal integer with an optional sign and white space around it.
	static bool ParseNumber(std::string_view text, int &out);
};

} // namespace Rivo
