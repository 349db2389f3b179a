#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The easing functions of tweens. Content names them by these spellings ("OutQuad").
enum class Ease
{
	Linear,
	InSine,
	OutSine,
	InOutSine,
	InQuad,
	OutQuad,
	InOutQuad,
	InCubic,
	OutCubic,
	InOutCubic,
	InQuart,
	OutQuart,
	InOutQuart,
	InQuint,
	OutQuint,
	InOutQuint,
	InExpo,
	OutExpo,
	InOutExpo,
	InCirc,
	OutCirc,
	InOutCirc,
	InElastic,
	OutElastic,
	InOutElastic,
	InBack,
	OutBack,
	InOutBack,
	InBounce,
	OutBounce,
	InOutBounce,
};

// The default ease of tweens that name none.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased fraction for t in 0..1 (clamped). Every ease maps 0 to 0 and 1 to 1 exactly;
// elastic and back eases overshoot in between.
float EaseValue(Ease ease, float t);
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

} // namespace Engine
