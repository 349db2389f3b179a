/*
 * Checks how a JSON audio bank is loaded, which problems bad fields leave behind, how curves are
 * read between their points, and how one rule is chosen for a layer across several banks. Parse
 * turns text into a bank and collects problems in the report the caller passes in. Loading carries
 * on past a bad field, so a test can examine the filled bank and the problem list side by side.
 * Selection works on loaded banks, a layer name and the current states.
 */
#include "engine/AudioBank.h"

#include <gtest/gtest.h>

using Engine::AssetReport;
using Engine::AudioBank;

namespace {

AudioBank Parse(const char *text, AssetReport &report)
{
	AudioBank bank;
	// The result of Load is dropped here, so callers learn of bad fields from the report alone.
	bank.Load(nlohmann::json::parse(text), report);
	return bank;
}

} // namespace

TEST(AudioBank, LoadsEverySectionAndReportsEachBadFieldOnce)
{
	AssetReport report("Audio/Banks/Test.json");
	const AudioBank bank = Parse(R"({"type": "AudioBank", "name": "Test", "loadAtStart": true,
		"buses": {"music": {"parent": "master", "gain": 0.5}, "odd": {"gian": 1}},
		"parameters": {"Music_Volume": {"default": 80, "range": [0, 100], "gain": {"bus": "music", "points": [[0, 0], [100, 1]]}},
			"Low_Pass_Filter": {"lowPass": {"buses": ["music"], "points": [[1, 650], [0, 11025]]}}},
		"events": {
			"Hit_Play": {"clips": ["Sounds/SFX/hit_1"], "volume": [0.5, 0.9], "pitch": [-1, 1], "maxInstances": 3},
			"Loud_Play": {"clips": ["Sounds/SFX/hit_1"], "volume": [0.5, 1.5]},
			"Quiet_Play": {"clips": "Sounds/SFX/hit_1", "volumne": [0, 1]},
			"Music_Gameplay_Play": {"setState": {"Music": "Gameplay"}, "restartLayers": ["music"]}},
		"layers": {"music": {"bus": "music", "fadeMs": 1500, "keepPosition": true, "rules": [
			{"priority": 10, "when": {"Screen": "MainMenu"}, "clip": "Sounds/Music/title"},
			{"priority": 30, "when": {"Health": "Death"}, "clip": null}]}},
		"stateEvents": [{"state": "FightProgress", "value": "Ended", "post": "Hit_Play", "when": {"Encounter_Type": ["Enemy", "Elite"]}}]
	})",
		report);

	EXPECT_EQ(bank.name, "Test");
	EXPECT_TRUE(bank.loadAtStart);
	EXPECT_FLOAT_EQ(bank.buses.at("music").gain, 0.5f);
	EXPECT_EQ(bank.parameters.at("Music_Volume").gainBus, "music");
	EXPECT_FLOAT_EQ(bank.parameters.at("Music_Volume").defaultValue, 80.0f);
	const AudioBank::Event &hit = bank.events.at("Hit_Play");
	// The JSON names no bus for this event, so this is the default.
	EXPECT_EQ(hit.bus, "sfx");
	EXPECT_FLOAT_EQ(hit.volume.max, 0.9f);
	EXPECT_FLOAT_EQ(hit.pitch.min, -1.0f);
	EXPECT_EQ(hit.maxInstances, 3);
	EXPECT_FLOAT_EQ(bank.events.at("Loud_Play").volume.max, 1.0f) << "a bad range keeps the default";
	EXPECT_EQ(bank.events.at("Music_Gameplay_Play").setState.at("Music"), "Gameplay");
	ASSERT_EQ(bank.layers.at("music").rules.size(), 2u);
	// A null clip loads as an empty text, and the rule itself is kept because it can still win a
	// selection.
	EXPECT_TRUE(bank.layers.at("music").rules[1].clip.empty());
	ASSERT_EQ(bank.stateEvents.size(), 1u);
	EXPECT_EQ(bank.stateEvents[0].when.groups.at("Encounter_Type").size(), 2u);

	// Problems come sorted by path, not in the order of the text: parameters stands before events
	// in the JSON, yet its problem is last.
	const std::vector<std::string> expected = {"buses.odd.gian: unknown field",
		"events.Loud_Play.volume: expected [min, max]", "events.Quiet_Play.clips: expected a list of texts",
		"events.Quiet_Play.volumne: unknown field", "parameters.Low_Pass_Filter.lowPass.points: expected at least two"};
	// Must stop the test on a mismatch, because the loop below indexes the problems by the size of
	// expected.
	ASSERT_EQ(report.Problems().size(), expected.size());
	// rfind from position 0 matches only at the start, so the expected texts may be prefixes of
	// longer messages.
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(report.Problems()[i].rfind(expected[i], 0), 0u) << report.Problems()[i];
}

TEST(AudioBank, WithoutANameItIsLeftOut)
{
	AssetReport report;
	AudioBank bank;
	EXPECT_FALSE(bank.Load(nlohmann::json::parse(R"({"type": "AudioBank"})"), report));
	ASSERT_EQ(report.Problems().size(), 1u);
	EXPECT_EQ(report.Problems()[0], "name: missing");
}

TEST(AudioBank, CurvesInterpolateAndClamp)
{
	AudioBank::Curve gain{{{0, 0.0f}, {50, 0.25f}, {100, 1.0f}}};
	// Outside the points the end values hold. At 25, halfway to 50, the result is 0.5 * 0.25 =
	// 0.125; at 75 it is 0.25 + 0.5 * 0.75 = 0.625.
	EXPECT_FLOAT_EQ(gain.At(-5), 0.0f);
	EXPECT_FLOAT_EQ(gain.At(25), 0.125f);
	EXPECT_FLOAT_EQ(gain.At(75), 0.625f);
	EXPECT_FLOAT_EQ(gain.At(150), 1.0f);
	// Cutoffs move evenly in pitch: halfway between 100 Hz and 10 kHz is 1 kHz.
	AudioBank::Curve cutoff{{{0, 100.0f}, {1, 10000.0f}}};
	// A straight line between the two points would give 5050 here, far outside the tolerance.
	EXPECT_NEAR(cutoff.AtLogarithmic(0.5f), 1000.0f, 0.5f);
	EXPECT_FLOAT_EQ(AudioBank::Curve{}.At(3), 0.0f);
}

TEST(AudioBank, SelectTakesTheHighestPriorityThenTheEarlierBank)
{
	AssetReport report;
	const AudioBank title = Parse(R"({"name": "Title", "layers": {"music": {"bus": "music", "rules": [
		{"priority": 10, "when": {"Screen": "MainMenu"}, "clip": "title"},
		{"priority": 5, "when": {"Map": "Shop"}, "unless": {"Music": "Gameplay"}, "clip": "rest"}]}}})",
		report);
	const AudioBank combat = Parse(R"({"name": "Combat", "layers": {"music": {"bus": "music", "rules": [
		{"priority": 10, "when": {"Screen": "MainMenu"}, "clip": "late tie"},
		{"priority": 15, "when": {"Music": "Gameplay"}, "clip": "battle"},
		{"priority": 20, "when": {"Music": "Gameplay", "FightType": ["Boss", "Elite"]}, "clip": "boss"},
		{"priority": 30, "when": {"Health": "Death"}, "clip": null},
		{"priority": 1, "when": {"Music": ""}, "clip": "never started"}]}}})",
		report);
	// The message is evaluated only on failure, when there is a first problem to show.
	ASSERT_TRUE(report.Problems().empty()) << report.Problems()[0];
	// The order matters: both banks have a MainMenu rule of priority 10, and the earlier bank's
	// "title" wins.
	const std::vector<const AudioBank *> banks = {&title, &combat};
	struct Case
	{
		AudioBank::States states;
		const char *clip; // null: no rule
	};
	// In the third case "unless" rules out "rest", leaving "battle" at 15. In the fourth, "boss"
	// at 20 beats it. An empty value in "when" matches a state that was never set, so "never
	// started" wins without Music but not once Music is "None".
	const Case cases[] = {
		{{{"Screen", "MainMenu"}}, "title"},
		{{{"Map", "Shop"}, {"Music", "None"}}, "rest"},
		{{{"Map", "Shop"}, {"Music", "Gameplay"}}, "battle"},
		{{{"Music", "Gameplay"}, {"FightType", "Elite"}}, "boss"},
		{{{"Music", "Gameplay"}, {"Health", "Death"}}, ""},
		{{{"Screen", "Gameplay"}}, "never started"},
		{{{"Screen", "Gameplay"}, {"Music", "None"}}, nullptr},
	};
	for (const Case &c : cases)
	{
		const AudioBank::Rule *rule = AudioBank::Select(banks, "music", c.states);
		// EXPECT_STREQ tells a null pointer from an empty text, which keeps "no rule" apart from a
		// winning rule without a clip.
		EXPECT_STREQ(rule ? rule->clip.c_str() : nullptr, c.clip);
	}
	EXPECT_EQ(AudioBank::Select(banks, "ambience", {{"Screen", "MainMenu"}}), nullptr);
}
