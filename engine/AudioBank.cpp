/*
 * Reads a sound bank from JSON and answers lookups on it: curve values, state conditions and the
 * rule that wins for a layer. Load hands each section to a loader, and the loaders pass every
 * value through Reader, which checks its kind and reports a misfit under its field path. A misfit
 * does not stop the load; only an empty bank name makes it return false. Select then searches the
 * loaded banks, using Rule::Matches and Conditions::Holds.
 */
#include "engine/AudioBank.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Reads typed values into a bank, reporting each value of the wrong kind under its field path.
class Reader
{
public:
	explicit Reader(AssetReport &report) : report(report) {}

	bool IsObject(const nlohmann::json &value, const std::string &field)
	{
		if (value.is_object())
			return true;
		report.Bad(field, "expected a record");
		return false;
	}
	void Unknown(const std::string &field) { report.Bad(field, "unknown field"); }
	void Bad(const std::string &field, const std::string &reason) { report.Bad(field, reason); }

	// A value of the wrong kind leaves out untouched, so the field keeps its default. Number,
	// Whole, Integer, Flag and RangeOf keep the same rule.
	void Text(const nlohmann::json &value, const std::string &field, std::string &out)
	{
		if (value.is_string())
			out = value.get<std::string>();
		else
			report.Bad(field, "expected a text");
	}
	// The list is emptied first, so a value that is no list leaves it empty. Bad items are skipped
	// one by one: ["a", 3, "b"] gives a and b, and one report.
	void Texts(const nlohmann::json &value, const std::string &field, std::vector<std::string> &out)
	{
		out.clear();
		if (!value.is_array())
		{
			report.Bad(field, "expected a list of texts");
			return;
		}
		for (const nlohmann::json &item : value)
			if (item.is_string())
				out.push_back(item.get<std::string>());
			else
				report.Bad(field, "expected a list of texts");
	}
	void Number(const nlohmann::json &value, const std::string &field, float &out)
	{
		if (value.is_number())
			out = value.get<float>();
		else
			report.Bad(field, "expected a number");
	}
	void Whole(const nlohmann::json &value, const std::string &field, int &out)
	{
		// Compared as long long before the narrowing to int, so a large number is refused instead
		// of wrapping. Values above 3600000 are refused too.
		if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 3600000)
			out = value.get<int>();
		else
			report.Bad(field, "expected a whole number of at least 0");
	}
	// Takes negative numbers, unlike Whole; rule priorities need them.
	void Integer(const nlohmann::json &value, const std::string &field, int &out)
	{
		if (value.is_number_integer())
			out = value.get<int>();
		else
			report.Bad(field, "expected a whole number");
	}
	void Flag(const nlohmann::json &value, const std::string &field, bool &out)
	{
		if (value.is_boolean())
			out = value.get<bool>();
		else
			report.Bad(field, "expected true or false");
	}
	void RangeOf(const nlohmann::json &value, const std::string &field, AudioBank::Range &out, float low, float high)
	{
		// The array and size tests come first, since the later ones index the value. Both limits
		// are inclusive and min may equal max. A range is taken whole or not at all: [0.8, 1.2]
		// within 0 .. 1 is refused, not clamped.
		if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number() ||
			value[0].get<float>() > value[1].get<float>() || value[0].get<float>() < low || value[1].get<float>() > high)
		{
			report.Bad(field, "expected [min, max] with min <= max, within " + Describe(low) + " .. " + Describe(high));
			return;
		}
		out = {value[0].get<float>(), value[1].get<float>()};
	}
	// All or nothing: one bad point empties the curve. Each point's value must be greater than the
	// one before, because Curve::At divides by their difference; [[0, 0], [0, 1]] fails at its
	// second point.
	void CurveOf(const nlohmann::json &value, const std::string &field, AudioBank::Curve &out)
	{
		out.points.clear();
		bool good = value.is_array() && value.size() >= 2;
		// A value already found bad is swapped for an empty list, so the loop is passed over and
		// the single report below covers it.
		for (const nlohmann::json &point : good ? value : nlohmann::json::array())
		{
			if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number() ||
				(!out.points.empty() && point[0].get<float>() <= out.points.back().first))
			{
				good = false;
				break;
			}
			out.points.emplace_back(point[0].get<float>(), point[1].get<float>());
		}
		if (!good)
		{
			report.Bad(field, "expected at least two [value, amount] points in rising order of value");
			out.points.clear();
		}
	}
	void ConditionsOf(const nlohmann::json &value, const std::string &field, AudioBank::Conditions &out)
	{
		if (!IsObject(value, field))
			return;
		for (const auto &[group, wanted] : value.items())
		{
			// A lone text is short for a list of one: "menu" reads the same as ["menu"].
			std::vector<std::string> values;
			if (wanted.is_string())
				values.push_back(wanted.get<std::string>());
			else
				Texts(wanted, field + "." + group, values);
			// Stored even when its values were refused; a group with an empty list is one that
			// Holds can never satisfy.
			out.groups[group] = values;
		}
	}

private:
	// Prints whole limits without decimals in messages: 24 instead of 24.000000.
	static std::string Describe(float value)
	{
		const long long whole = std::llround(value);
		return static_cast<float>(whole) == value ? std::to_string(whole) : std::to_string(value);
	}

	AssetReport &report;
};

// Keys that are absent leave the event's defaults, and a misspelt key is reported as unknown.
void LoadEvent(Reader &read, const nlohmann::json &json, const std::string &at, AudioBank::Event &event)
{
	if (!read.IsObject(json, at))
		return;
	for (const auto &[key, value] : json.items())
	{
		const std::string field = at + "." + key;
		if (key == "bus")
			read.Text(value, field, event.bus);
		else if (key == "clips")
			read.Texts(value, field, event.clips);
		else if (key == "volume")
			read.RangeOf(value, field, event.volume, 0.0f, 1.0f);
		else if (key == "pitch")
			read.RangeOf(value, field, event.pitch, -24.0f, 24.0f);
		else if (key == "delayMs")
			read.Whole(value, field, event.delayMs);
		else if (key == "loop")
			read.Flag(value, field, event.loop);
		else if (key == "fadeInMs")
			read.Whole(value, field, event.fadeInMs);
		else if (key == "group")
			read.Text(value, field, event.group);
		else if (key == "maxInstances")
			read.Whole(value, field, event.maxInstances);
		else if (key == "minIntervalMs")
			read.Whole(value, field, event.minIntervalMs);
		else if (key == "stop")
			read.Texts(value, field, event.stop);
		else if (key == "stopBuses")
			read.Texts(value, field, event.stopBuses);
		else if (key == "restartLayers")
			read.Texts(value, field, event.restartLayers);
		else if (key == "fadeMs")
			read.Whole(value, field, event.fadeMs);
		else if (key == "setState")
		{
			// The map entry is made before Text checks the value, so a group with a bad value is
			// reported but stays in setState.
			if (read.IsObject(value, field))
				for (const auto &[group, state] : value.items())
					read.Text(state, field + "." + group, event.setState[group]);
		}
		else
			read.Unknown(field);
	}
}

void LoadParameter(Reader &read, const nlohmann::json &json, const std::string &at, AudioBank::Parameter &parameter)
{
	if (!read.IsObject(json, at))
		return;
	for (const auto &[key, value] : json.items())
	{
		const std::string field = at + "." + key;
		// For gain and lowPass the record test sits in the condition and reports by itself; the
		// last branch excludes both keys so that a misfit is not reported again as unknown.
		if (key == "default")
			read.Number(value, field, parameter.defaultValue);
		else if (key == "range")
			read.RangeOf(value, field, parameter.range, -1e9f, 1e9f);
		else if ((key == "gain" || key == "lowPass") && read.IsObject(value, field))
		{
			// Both take points, but a gain acts on one bus and a low pass on a list of buses, so
			// bus under lowPass, or buses under gain, is an unknown field.
			const bool gain = key == "gain";
			for (const auto &[part, item] : value.items())
			{
				if (part == "points")
					read.CurveOf(item, field + ".points", gain ? parameter.gain : parameter.lowPass);
				else if (gain && part == "bus")
					read.Text(item, field + ".bus", parameter.gainBus);
				else if (!gain && part == "buses")
					read.Texts(item, field + ".buses", parameter.lowPassBuses);
				else
					read.Unknown(field + "." + part);
			}
		}
		else if (key != "gain" && key != "lowPass")
			read.Unknown(field);
	}
}

void LoadRule(Reader &read, const nlohmann::json &json, const std::string &at, AudioBank::Rule &rule)
{
	if (!read.IsObject(json, at))
		return;
	for (const auto &[key, value] : json.items())
	{
		const std::string field = at + "." + key;
		if (key == "priority")
			read.Integer(value, field, rule.priority);
		else if (key == "when")
			read.ConditionsOf(value, field, rule.when);
		else if (key == "unless")
			read.ConditionsOf(value, field, rule.unless);
		else if (key == "clip")
		{
			// A null clip is accepted without a report and leaves the rule's clip as it was.
			if (!value.is_null())
				read.Text(value, field, rule.clip);
		}
		else if (key == "volume")
			read.Number(value, field, rule.volume);
		else
			read.Unknown(field);
	}
}

// Rules keep their authored order, which settles ties in Select. Paths carry the index, as in
// layers.music.rules[2].volume.
void LoadLayer(Reader &read, const nlohmann::json &json, const std::string &at, AudioBank::Layer &layer)
{
	if (!read.IsObject(json, at))
		return;
	for (const auto &[key, value] : json.items())
	{
		const std::string field = at + "." + key;
		if (key == "bus")
			read.Text(value, field, layer.bus);
		else if (key == "fadeMs")
			read.Whole(value, field, layer.fadeMs);
		else if (key == "keepPosition")
			read.Flag(value, field, layer.keepPosition);
		else if (key == "rules" && value.is_array())
			for (std::size_t i = 0; i < value.size(); ++i)
				LoadRule(read, value[i], field + "[" + std::to_string(i) + "]", layer.rules.emplace_back());
		else if (key == "rules")
			read.Bad(field, "expected a list of rules");
		else
			read.Unknown(field);
	}
}

void LoadStateEvent(Reader &read, const nlohmann::json &json, const std::string &at, AudioBank::StateEvent &trigger)
{
	if (!read.IsObject(json, at))
		return;
	for (const auto &[key, value] : json.items())
	{
		const std::string field = at + "." + key;
		if (key == "state")
			read.Text(value, field, trigger.state);
		else if (key == "value")
			read.Text(value, field, trigger.value);
		else if (key == "when")
			read.ConditionsOf(value, field, trigger.when);
		else if (key == "unless")
			read.ConditionsOf(value, field, trigger.unless);
		else if (key == "post")
			read.Text(value, field, trigger.post);
		else
			read.Unknown(field);
	}
}

// Reads every entry of a record section with the entry loader.
template <class T, class Load>
void LoadSection(Reader &read, const nlohmann::json &value, const std::string &key, std::map<std::string, T> &out,
	Load load)
{
	// The section's key starts each field path. The entry is created before its loader runs, so
	// one with bad fields still exists, with defaults in their place.
	if (!read.IsObject(value, key))
		return;
	for (const auto &[name, item] : value.items())
		load(read, item, key + "." + name, out[name]);
}

} // namespace

// Every group must match, each by any one of its values: with mode in [menu, pause] and area in
// [cave], pause and cave hold, but pause alone does not. A group missing from states is compared
// as an empty text, and no groups at all always hold.
bool AudioBank::Conditions::Holds(const States &states) const
{
	for (const auto &[group, values] : groups)
	{
		const auto found = states.find(group);
		const std::string &value = found == states.end() ? std::string() : found->second;
		if (std::find(values.begin(), values.end(), value) == values.end())
			return false;
	}
	return true;
}

// Straight lines between points, held flat beyond both ends: with (0, 0) and (10, 1), 2.5 gives
// 0.25 and 20 gives 1. Relies on the rising order that CurveOf enforces.
float AudioBank::Curve::At(float value) const
{
	if (points.empty())
		return 0.0f;
	if (value <= points.front().first)
		return points.front().second;
	for (std::size_t i = 1; i < points.size(); ++i)
		if (value <= points[i].first)
		{
			const auto &[x0, y0] = points[i - 1];
			const auto &[x1, y1] = points[i];
			return y0 + (y1 - y0) * (value - x0) / (x1 - x0);
		}
	return points.back().second;
}

// Interpolates the logarithms of the amounts, so equal steps in value multiply the amount equally:
// half-way from 0.01 to 1 gives 0.1, where At gives 0.505.
float AudioBank::Curve::AtLogarithmic(float value) const
{
	Curve logarithmic;
	// Amounts are raised to at least 1e-6, as the logarithm of 0 is minus infinity.
	for (const auto &[x, y] : points)
		logarithmic.points.emplace_back(x, std::log(std::max(y, 1e-6f)));
	// An empty curve is answered here, since exp of At's 0 would give 1.
	return points.empty() ? 0.0f : std::exp(logarithmic.At(value));
}

bool AudioBank::Rule::Matches(const States &states) const
{
	// Empty conditions hold for any states, so without the emptiness test a rule with no unless
	// part would never match.
	return when.Holds(states) && (unless.groups.empty() || !unless.Holds(states));
}

bool AudioBank::Load(const nlohmann::json &json, AssetReport &report)
{
	Reader read(report);
	for (const auto &[key, value] : json.items())
	{
		if (key == "type")
			continue;
		if (key == "name")
			read.Text(value, key, name);
		else if (key == "loadAtStart")
			read.Flag(value, key, loadAtStart);
		else if (key == "buses")
			LoadSection(read, value, key, buses, [](Reader &r, const nlohmann::json &item, const std::string &at, Bus &bus) {
				if (!r.IsObject(item, at))
					return;
				for (const auto &[field, part] : item.items())
					if (field == "parent")
						r.Text(part, at + ".parent", bus.parent);
					else if (field == "gain")
						r.Number(part, at + ".gain", bus.gain);
					else
						r.Unknown(at + "." + field);
			});
		else if (key == "parameters")
			LoadSection(read, value, key, parameters, LoadParameter);
		else if (key == "events")
			LoadSection(read, value, key, events, LoadEvent);
		else if (key == "layers")
			LoadSection(read, value, key, layers, LoadLayer);
		else if (key == "stateEvents" && value.is_array())
			for (std::size_t i = 0; i < value.size(); ++i)
				LoadStateEvent(read, value[i], key + "[" + std::to_string(i) + "]", stateEvents.emplace_back());
		else if (key == "stateEvents")
			read.Bad(key, "expected a list");
		else
			read.Unknown(key);
	}
	// Only the name decides the result: a bank with other bad fields returns true, and its
	// problems are found in the report.
	if (name.empty())
	{
		report.Bad("name", "missing");
		return false;
	}
	return true;
}

// Returns null when no rule matches. The result points into one of the banks, so it must not be
// used after that bank is destroyed or its rules change.
const AudioBank::Rule *AudioBank::Select(const std::vector<const AudioBank *> &banks, const std::string &layer,
	const States &states)
{
	const Rule *best = nullptr;
	for (const AudioBank *bank : banks)
	{
		if (!bank)
			continue;
		const auto found = bank->layers.find(layer);
		if (found == bank->layers.end())
			continue;
		// The strict comparison keeps the first of equals, so earlier banks win, then earlier
		// rules: of priorities 5, 7 and 7, the first 7 is chosen.
		for (const Rule &rule : found->second.rules)
			if (rule.Matches(states) && (!best || rule.priority > best->priority))
				best = &rule;
	}
	return best;
}

} // namespace Engine
