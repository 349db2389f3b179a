#pragma once

#include "engine/Resources.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One sound bank of the window's audio engine (resources/Audio/Banks/<name>.json): what the
// game's event names, states and real-time parameters sound like. resources/Audio/README.md
// describes the format and how an engine plays it; this is the loaded form, checked field by
// field (an unknown field or a value of the wrong kind is reported, the rest still loads).
class AudioBank : public Asset
{
public:
	static constexpr std::string_view TYPE = "AudioBank";

	using States = std::map<std::string, std::string>;

	// Each group holds one of its values; a group never set holds "".
	struct Conditions
	{
		std::map<std::string, std::vector<std::string>> groups;
		bool Holds(const States &states) const;
	};
	struct Range
	{
		float min = 0.0f;
		float max = 0.0f;
	};
	// Points in rising order of value; clamped beyond the ends.
	struct Curve
	{
		std::vector<std::pair<float, float>> points;
		float At(float value) const;
		// Interpolates the logarithm of the amount (for frequencies).
		float AtLogarithmic(float value) const;
	};
	struct Bus
	{
		std::string parent; // empty for the master bus
		float gain = 1.0f;
	};
	struct Parameter
	{
		float defaultValue = 0.0f;
		Range range{0.0f, 100.0f};
		std::string gainBus; // empty when the parameter sets no gain
		Curve gain;
		std::vector<std::string> lowPassBuses;
		Curve lowPass; // value -> cutoff in Hz
	};
	struct Event
	{
		std::string bus = "sfx";
		std::vector<std::string> clips; // resource paths; one is played per post
		Range volume{1.0f, 1.0f};       // linear gain
		Range pitch{0.0f, 0.0f};        // semitones
		int delayMs = 0;
		bool loop = false;
		int fadeInMs = 0;
		std::string group;
		int maxInstances = 0;  // 0: no limit
		int minIntervalMs = 0;
		std::vector<std::string> stop;
		std::vector<std::string> stopBuses;
		std::map<std::string, std::string> setState;
		std::vector<std::string> restartLayers;
		int fadeMs = 0;
	};
	struct Rule
	{
		int priority = 0;
		Conditions when;
		Conditions unless; // the rule fails when every group of it holds
		std::string clip;  // empty: silence
		float volume = 1.0f;
		bool Matches(const States &states) const;
	};
	struct Layer
	{
		std::string bus;
		int fadeMs = 0;
		bool keepPosition = false;
		std::vector<Rule> rules;
	};
	struct StateEvent
	{
		std::string state;
		std::string value;
		Conditions when;
		Conditions unless;
		std::string post;
	};

	bool Load(const nlohmann::json &json, AssetReport &report);

	// The rule of a layer that wins for these states among banks in load order (highest priority,
	// ties to the earlier bank and rule); null when none matches, which means silence.
	static const Rule *Select(const std::vector<const AudioBank *> &banks, const std::string &layer,
		const States &states);

	std::string name;
	bool loadAtStart = false;
	std::map<std::string, Bus> buses;
	std::map<std::string, Parameter> parameters;
	std::map<std::string, Event> events;
	std::map<std::string, Layer> layers;
	std::vector<StateEvent> stateEvents;
};

} // namespace Engine
