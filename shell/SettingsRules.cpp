/*
 * Turns plain values into what a settings panel shows or applies. DistinctSizes builds two
 * parallel lists, ShownResolution picks an index into them, and ParseSize reads back the "WxH"
 * text that DistinctSizes writes. The remaining functions are volume, label and viewport
 * arithmetic. Nothing here keeps state, so a result depends on the arguments alone.
 */
#include "shell/SettingsRules.h"

#include <algorithm>
#include <charconv>

namespace Rivo::SettingsRules
{

ResolutionChoices DistinctSizes(const std::vector<Engine::Resolution> &supported)
{
	ResolutionChoices choices;
	for (const Engine::Resolution &resolution : supported)
	{
		std::string option = std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
		if (std::find(choices.options.begin(), choices.options.end(), option) != choices.options.end())
			continue;
		// Both lists grow together, so an index found in one is valid in the other.
		choices.options.push_back(std::move(option));
		choices.resolutions.push_back(resolution);
	}
	return choices;
}

int ShownResolution(const ResolutionChoices &choices, Engine::Resolution current, int stored, bool &storedOutside)
{
	// The flag is written on each call, so a value left by an earlier call cannot leak through.
	storedOutside = false;
	int shown = 0;
	for (std::size_t i = 0; i < choices.resolutions.size(); ++i)
		if (choices.resolutions[i].width == current.width && choices.resolutions[i].height == current.height)
		{
			shown = static_cast<int>(i);
			break;
		}
	if (stored == -1)
		return shown;
	// With an empty list any stored index is outside and the result is 0, so a caller must check
	// the list before indexing with it.
	if (stored < 0 || stored >= static_cast<int>(choices.options.size()))
	{
		storedOutside = true;
		return shown;
	}
	return stored;
}

std::optional<Engine::Resolution> ParseSize(const std::string &option)
{
	const std::size_t x = option.find('x');
	if (x == std::string::npos)
		return std::nullopt;
	Engine::Resolution size;
	const char *begin = option.data();
	const auto [widthEnd, widthError] = std::from_chars(begin, begin + x, size.width);
	const auto [heightEnd, heightError] = std::from_chars(begin + x + 1, begin + option.size(), size.height);
	// from_chars stops at the first character it cannot use, so the end pointers are checked too:
	// "1920x1080p" yields 1080 but ends before the "p" and is refused.
	if (widthError != std::errc() || heightError != std::errc() || widthEnd != begin + x ||
	    heightEnd != begin + option.size() || size.width <= 0 || size.height <= 0)
		return std::nullopt;
	return size;
}

float StepVolume(float volume, float step)
{
	// At most 1, then at least 0: a step up from 0.95 stops at exactly 1.
	return std::max(std::min(volume + step, 1.0f), 0.0f);
}

std::optional<std::string> BackgroundQualityLabel(float value)
{
	// Exact comparison works because small whole numbers are exact in a float; 2.5 matches nothing
	// and gives no label.
	if (value == 1)
		return "LOW";
	if (value == 2)
		return "MEDIUM";
	if (value == 3)
		return "HIGH";
	if (value == 4)
		return "ULTRA";
	return std::nullopt;
}

Engine::Rect Letterbox(float screenAspect, float targetAspect)
{
	// A 4:3 screen with a 16:9 target gives a = 0.75: the viewport is 0.75 high and starts at
	// 0.125, leaving equal bars.
	const float a = screenAspect / targetAspect;
	if (a < 1)
		return Engine::Rect(0, (1 - a) / 2, 1, a);
	return Engine::Rect((1 - 1 / a) / 2, 0, 1 / a, 1);
}

bool IsVerySquare(float aspect, float threshold)
{
	// The threshold must be above 1, or the range is empty; 1.5 accepts aspects between about 0.67
	// and 1.5.
	return aspect < threshold && aspect > 1 / threshold;
}

} // namespace Rivo::SettingsRules
