#pragma once

#include "engine/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Engine {

class AssetReport;

// A template written as data: an effect object made of particle systems and sprites, so a visual
// effect is settings and pictures rather than code. Loaded like any data asset and found as a
// Template (Resources::Load<Template>, LoadAll<Template>). The copy's root is named after the
// file and carries a particle system that emits nothing and lasts as long as the whole effect,
// so code that asks a copy for its particle duration gets the time its last particle dies.
//
//     {"type": "EffectTemplate", "duration": 1.2,
//      "parts": [{"name": "Sparks", "position": [0, 0.5], "rotation": 0, "scale": 1,
//                 "particles": {"texture": "Sprites/Effects/Spark", "blend": "add", "order": 40,
//                               "burst": 24, "rate": 0, "duration": 0.2, "lifetime": 0.6,
//                               "speed": 6, "speedJitter": 0.5, "size": 0.4, "endSize": 0.1,
//                               "color": "#FFD27AFF", "endColor": "#FF3A1000", "angle": 90,
//                               "arc": 360, "radius": 0.2, "gravity": [0, -9], "drag": 2,
//                               "stretch": 0.04, "spin": 0, "loop": false, "max": 100}},
//                {"name": "Flare", "sprite": {"texture": "Sprites/Effects/Glow", "color": "#FFFFFF80",
//                                             "blend": "add", "order": 39}, "children": []}]}
// "duration" is optional: without it the effect lasts until its longest part's last particle dies
// (a looping part counted for one round of its emission).
// Unknown keys are reported; a part with a bad value keeps that value's default.
class EffectTemplate : public Template
{
public:
	static constexpr std::string_view TYPE = "EffectTemplate";

	bool Load(const nlohmann::json &json, AssetReport &report);

	// Seconds from a copy's start until its last particle dies.
	float Duration() const { return duration; }

private:
	float duration = 0.0f;
};

} // namespace Engine
