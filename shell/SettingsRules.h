#pragma once

#include "engine/Rect.h"
#include "engine/Screen.h"

#include <optional>
#include <string>
#include <vector>

// The rules of the settings panel and the device adaptation as functions over plain values, so
// they can be tested without a panel.
namespace Rivo::SettingsRules
{

// The distinct sizes of a display's resolutions, each "WxH", in list order; the first resolution
// of each size stays (later ones differ only in refresh rate).
struct ResolutionChoices
{
	std::vector<std::string> options;
	std::vector<Engine::Resolution> resolutions; // one per option
};
ResolutionChoices DistinctSizes(const std::vector<Engine::Resolution> &supported);

// The option to show: the stored pick when there is one (stored not -1) and the list has it, else
// the one of the current size, else 0. A stored pick the list lacks is reported through outside.
int ShownResolution(const ResolutionChoices &choices, Engine::Resolution current, int stored, bool &storedOutside);

// Width and height of a "WxH" option; empty when it is not two decimal numbers above 0.
std::optional<Engine::Resolution> ParseSize(const std::string &option);

// The master volume after a signed step, within 0..1.
float StepVolume(float volume, float step);

// "LOW", "MEDIUM", "HIGH", "ULTRA" for 1 to 4; anything else changes nothing.
std::optional<std::string> BackgroundQualityLabel(float value);

// The camera viewport that shows a screen of this aspect (width / height) as targetAspect with
// bars: above and below when the screen is narrower, left and right when it is wider.
Engine::Rect Letterbox(float screenAspect, float targetAspect);

// A "very square" screen: its aspect r within (1 / threshold, threshold).
bool IsVerySquare(float aspect, float threshold);

} // namespace Rivo::SettingsRules
