/*
 * Checks that an effect described in JSON becomes a template whose copies are ordinary objects
 * with particle systems and sprite renderers. The JSON is parsed and loaded with a report that
 * collects field problems, then the template is instantiated and the copy's parts are compared
 * with the text. Bad fields and excessive numbers are tried as well, and so is finding an effect
 * through the resource registry. An app must exist before a copy is made, while loading alone can
 * come before it.
 */
#include "engine/EffectTemplate.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{

// Expects Load to succeed even when single fields are bad: those go to the report and the rest of
// the effect stays usable. Text that is not JSON throws in parse before Load is reached.
EffectTemplate Load(const std::string &text, AssetReport &report)
{
	EffectTemplate effect;
	EXPECT_TRUE(effect.Load(nlohmann::json::parse(text), report));
	return effect;
}

} // namespace

// An effect written as data makes its parts with their settings; its copy's root lasts until its
// longest part's last particle dies (or the authored duration).
TEST(EffectTemplate, BuildsItsPartsWithTheirSettings)
{
	HeadlessApp app;
	// The effect takes its name from this path, without folder and extension.
	AssetReport report("VFX/Test/Spark Burst.json");
	const EffectTemplate effect = Load(R"({"type": "EffectTemplate", "parts": [
	    {"name": "Sparks", "position": [0, 0.5], "rotation": 30, "scale": 2,
	     "particles": {"texture": "Sprites/Effects/Spark", "blend": "add", "order": 40, "burst": 12,
	                   "duration": 0.3, "lifetime": 0.6, "speed": 5, "size": 0.4, "endSize": 0.1,
	                   "color": "#FFD27AFF", "endColor": "#FF3A1000", "angle": 45, "arc": 90, "radius": 0.2,
	                   "gravity": [0, -9], "drag": 2, "stretch": 0.04, "spin": 30}},
	    {"name": "Flare", "active": false, "sprite": {"texture": "Sprites/Effects/Glow", "color": "#FFFFFF80", "order": 39},
	     "children": [{"name": "Loop", "particles": {"loop": true, "rate": 20, "duration": 0.5, "lifetime": 0.2}}]}]})",
	                                   report);
	EXPECT_FALSE(report.HasProblems()) << report.Problems().front();
	// Sparks needs 0.3 + 0.6 = 0.9 s and one round of Loop 0.5 + 0.2 = 0.7 s, so the longer one
	// counts.
	EXPECT_FLOAT_EQ(effect.Duration(), 0.9f) << "0.3 s of emission and 0.6 s of life; a loop's round is shorter";
	EXPECT_EQ(effect.Name(), "Spark Burst");

	GameObject &copy = Instantiate(effect);
	EXPECT_EQ(copy.name, "Spark Burst");
	// The root gets a particle system of its own that carries the whole effect's duration, so code
	// that asks a copy for its first particle system finds the full time and not that of one part.
	const ParticleSystem *clock = copy.GetComponent<ParticleSystem>();
	ASSERT_NE(clock, nullptr);
	EXPECT_FLOAT_EQ(clock->duration, 0.9f);
	EXPECT_EQ(copy.GetComponentInChildren<ParticleSystem>(), clock) << "found first";
	// Only the top parts are children of the root. Loop sits below Flare.
	ASSERT_EQ(copy.GetTransform().ChildCount(), 2u);
	GameObject &sparks = copy.GetTransform().GetChild(0)->GetGameObject();
	// A position of two numbers leaves z at 0.
	EXPECT_EQ(sparks.GetTransform().LocalPosition(), Vector3(0, 0.5f, 0));
	EXPECT_NEAR(sparks.GetTransform().LocalRotation().EulerAngles().z, 30, 1e-3f);
	// A single scale number goes to x and y, and z stays 1.
	EXPECT_EQ(sparks.GetTransform().LocalScale(), Vector3(2, 2, 1));
	const ParticleSystem &p = *sparks.GetComponent<ParticleSystem>();
	EXPECT_EQ(p.burst, 12);
	EXPECT_EQ(p.emissionRate, 0) << "a part plays once unless it says otherwise";
	EXPECT_EQ(p.sortingOrder, 40);
	EXPECT_FLOAT_EQ(p.shapeAngle, 45);
	EXPECT_FLOAT_EQ(p.shapeArc, 90);
	EXPECT_EQ(p.gravity, Vector2(0, -9));
	// No field switches this on by itself. Giving an end color does.
	EXPECT_TRUE(p.colorOverLifetime);
	EXPECT_EQ(p.endColor, *Color::Parse("#FF3A1000"));
	ASSERT_NE(p.CurrentMaterial(), nullptr);
	EXPECT_EQ(p.CurrentMaterial()->GetTexture("_MainTex"), "Sprites/Effects/Spark");
	EXPECT_EQ(p.CurrentMaterial()->shader, "Particles/Additive");
	GameObject &flare = copy.GetTransform().GetChild(1)->GetGameObject();
	// A part marked inactive is still built with its components and children, ready to be shown
	// later.
	EXPECT_FALSE(flare.activeSelf());
	EXPECT_EQ(flare.GetComponent<SpriteRenderer>()->sortingOrder, 39);
	EXPECT_TRUE(flare.GetTransform().GetChild(0)->GetGameObject().GetComponent<ParticleSystem>()->loop);

	AssetReport timed;
	// An authored duration stands by itself, even with no parts to measure.
	EXPECT_FLOAT_EQ(Load(R"({"duration": 2.5, "parts": []})", timed).Duration(), 2.5f);
}

// Bad values are reported by field and keep their defaults; numbers stay within what a frame can
// draw; parts nested past the limit are cut off with a report.
TEST(EffectTemplate, ReportsBadFieldsAndKeepsLimits)
{
	AssetReport report("VFX/Test/Bad.json");
	std::string deep = R"({"name": "Leaf"})";
	// Wraps the leaf in twelve levels, which is past the nesting limit. The result becomes the
	// third part, next to two parts with bad fields.
	for (int i = 0; i < 12; ++i)
		deep = R"({"name": "Level", "children": [)" + deep + "]}";
	const EffectTemplate effect = Load(R"({"parts": [
	    {"name": "A", "particles": {"burst": "many", "rate": 1e9, "max": 999999, "blend": "glow", "wobble": 1}},
	    {"name": "B", "position": [1], "sprite": {"color": "#zz"}}, )" + deep + "]}",
	                                   report);
	const std::vector<std::string> &problems = report.Problems();
	// True if a problem starts with the given field path; rfind from position 0 tests just the
	// prefix. The paths leave out the "particles" or "sprite" level, as in parts[1].color.
	auto reported = [&](const std::string &field)
	{ return std::any_of(problems.begin(), problems.end(), [&](const std::string &p) { return p.rfind(field, 0) == 0; }); };
	EXPECT_TRUE(reported("parts[0].burst"));
	EXPECT_TRUE(reported("parts[0].blend"));
	EXPECT_TRUE(reported("parts[0].wobble"));
	EXPECT_TRUE(reported("parts[1].position"));
	EXPECT_TRUE(reported("parts[1].color"));
	// Searched for anywhere in the line, because this text comes after the path of the part that
	// was cut off.
	EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
	                        [](const std::string &p) { return p.find("nested too deep") != std::string::npos; }));

	HeadlessApp app;
	// The damaged effect must still give a usable copy.
	GameObject &copy = Instantiate(effect);
	const ParticleSystem &a = *copy.GetTransform().GetChild(0)->GetGameObject().GetComponent<ParticleSystem>();
	// "many" is not a number, so the default stays. The rate and the maximum are numbers but far
	// too large, so they are limited instead.
	EXPECT_EQ(a.burst, 0);
	EXPECT_LE(a.emissionRate, 2000);
	EXPECT_LE(a.maxParticles, 2000);
}

// Loaded from a file, an effect is a template like any other.
TEST(EffectTemplate, IsFoundAsATemplate)
{
	HeadlessApp app;
	// The report is needed only during the call. Load takes it by non-const reference, which a
	// plain temporary cannot bind to, and the one behind the pointer lives until the end of the
	// statement.
	Resources::Add("VFX/Test/Puff", std::make_unique<EffectTemplate>(Load(R"({"parts": []})", *std::make_unique<AssetReport>())));
	EXPECT_NE(Resources::Load<Template>("VFX/Test/Puff"), nullptr);
	EXPECT_EQ(Resources::LoadAll<Template>("VFX/Test").size(), 1u);
	// The registry is static, so the entry would otherwise still be found by later tests.
	Resources::Remove("VFX/Test/Puff");
}
