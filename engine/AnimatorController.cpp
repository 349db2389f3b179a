/*
 * Turns the JSON form of an animation state machine into parameters, states and transitions that
 * refer to each other by index instead of by name. Loading runs in passes: parameters, then state
 * names, then each state's contents, then the any-state transitions and the default state, because
 * a name can only be resolved once its target is in the controller. Problems go to the shared
 * report under a field path such as "states[2].length". Most of them cost only the faulty value or
 * entry; a few make the whole load return false.
 */
#include "engine/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

namespace {

// The match is exact and case-sensitive, so "Bool" yields nullopt, which the caller reports as a
// missing or wrong type.
std::optional<AnimatorParameterType> ParseParameterType(const std::string &name)
{
	if (name == "trigger")
		return AnimatorParameterType::Trigger;
	if (name == "bool")
		return AnimatorParameterType::Bool;
	if (name == "float")
		return AnimatorParameterType::Float;
	if (name == "int")
		return AnimatorParameterType::Int;
	return std::nullopt;
}

std::optional<ConditionMode> ParseMode(const std::string &name)
{
	// Built once, on the first call; the views point at string literals, so they stay valid for
	// the whole run.
	static const std::pair<std::string_view, ConditionMode> MODES[] = {{"if", ConditionMode::If},
		{"ifNot", ConditionMode::IfNot}, {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
		{"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
	for (const auto &[text, mode] : MODES)
		if (text == name)
			return mode;
	return std::nullopt;
}

// True for integers and floating-point values alike, so a length of 1 loads as well as 1.0;
// booleans do not count.
bool IsNumber(const nlohmann::json &value)
{
	return value.is_number();
}

// Reads a number field, reporting a wrong type; keeps the default then.
void ReadNumber(const nlohmann::json &value, float &target, const std::string &field, AssetReport &report)
{
	if (IsNumber(value))
		target = value.get<float>();
	else
		report.Bad(field, "expected a number");
}

// Like ReadNumber, leaves the target untouched on a wrong type. It is strict: 0 and 1 are refused.
void ReadBool(const nlohmann::json &value, bool &target, const std::string &field, AssetReport &report)
{
	if (value.is_boolean())
		target = value.get<bool>();
	else
		report.Bad(field, "expected true or false");
}

// Fills a controller it does not own, holding references to it and to the report, so both must
// outlive the loader. A condition or speed parameter is looked up in what earlier calls have
// already stored there.
class ControllerLoader
{
public:
	ControllerLoader(AnimatorController &controller, AssetReport &report) : controller(controller), report(report) {}

	// Returns false only when the value is no list. A bad entry is reported and dropped, so a
	// parameter's index is its place among the accepted ones: if the first of three is refused,
	// the second gets index 0.
	bool Parameters(const nlohmann::json &list)
	{
		if (!list.is_array())
		{
			report.Bad("parameters", "expected a list");
			return false;
		}
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			const std::string field = "parameters[" + std::to_string(i) + "]";
			const nlohmann::json &item = list[i];
			AnimatorParameter parameter;
			// The list is const, and operator[] on a const json object requires the key to exist,
			// so contains must be tested first.
			if (!item.is_object() || !item.contains("name") || !item["name"].is_string())
			{
				report.Bad(field, "expected {\"name\": ..., \"type\": ...}");
				continue;
			}
			parameter.name = item["name"].get<std::string>();
			// Stays false both when "type" is absent and when its value is unknown, so one check
			// after the loop covers the two cases.
			bool typed = false;
			for (const auto &[key, value] : item.items())
			{
				if (key == "type")
				{
					const auto type = value.is_string() ? ParseParameterType(value.get<std::string>()) : std::nullopt;
					if (type)
					{
						parameter.type = *type;
						typed = true;
					}
				}
				else if (key == "default")
				{
					// Booleans are stored as 1 or 0 because all parameter values are floats. The
					// JSON value decides the branch, not the declared type, which may not have
					// been read yet.
					if (value.is_boolean())
						parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
					else
						ReadNumber(value, parameter.defaultValue, field + ".default", report);
				}
				else if (key != "name")
					report.Bad(field + "." + key, "unknown field");
			}
			if (!typed)
			{
				report.Bad(field + ".type", "expected trigger, bool, float or int");
				continue;
			}
			// Must run before the push, or the parameter would find itself and count as a
			// duplicate.
			if (controller.FindParameter(parameter.name) >= 0)
			{
				report.Bad(field, "duplicate parameter " + parameter.name);
				continue;
			}
			controller.parameters.push_back(std::move(parameter));
		}
		return true;
	}

	// First pass: the state names, so transitions may name states defined later.
	bool StateNames(const nlohmann::json &list)
	{
		if (!list.is_array() || list.empty())
		{
			report.Bad("states", "expected a non-empty list");
			return false;
		}
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			const nlohmann::json &item = list[i];
			AnimatorState state;
			if (item.is_object() && item.contains("name") && item["name"].is_string())
				state.name = item["name"].get<std::string>();
			// A bad or repeated name still gets a state, with its name blanked. That keeps
			// states[i] matched to entry i of the JSON list, which Load relies on: with names A,
			// A, C the second is blank and C keeps index 2. FindState and Load skip the blank one.
			if (state.name.empty() || controller.FindState(state.name) >= 0)
			{
				report.Bad("states[" + std::to_string(i) + "].name", state.name.empty() ? "missing" : "duplicate state " + state.name);
				state.name.clear();
			}
			controller.states.push_back(std::move(state));
		}
		return true;
	}

	// Fills a state whose name is already set. The item must be an object, which a non-empty name
	// from StateNames guarantees.
	void State(const nlohmann::json &item, AnimatorState &state, const std::string &field)
	{
		for (const auto &[key, value] : item.items())
		{
			if (key == "length")
				ReadNumber(value, state.length, field + ".length", report);
			else if (key == "speed")
				ReadNumber(value, state.speed, field + ".speed", report);
			else if (key == "loop")
				ReadBool(value, state.loop, field + ".loop", report);
			else if (key == "speedParameter")
			{
				state.speedParameter = value.is_string() ? controller.FindParameter(value.get<std::string>()) : -1;
				// The index is tested before it is used, so an unknown name never reaches the
				// parameter array. A parameter of another type is reset to -1, meaning no speed
				// parameter.
				if (state.speedParameter < 0 ||
					controller.parameters[state.speedParameter].type != AnimatorParameterType::Float)
				{
					report.Bad(field + ".speedParameter", "expected the name of a float parameter");
					state.speedParameter = -1;
				}
			}
			else if (key == "events")
				Events(value, state, field + ".events");
			else if (key == "transitions")
				Transitions(value, state.transitions, field + ".transitions");
			else if (key != "name")
				report.Bad(field + "." + key, "unknown field");
		}
		// An absent length keeps its default of 1, so only a given value such as 0 or -2 gets
		// here. The state machine divides clip time by this length, so it must be above 0.
		if (state.length <= 0.0f)
		{
			report.Bad(field + ".length", "must be above 0");
			state.length = 1.0f;
		}
	}

	void Events(const nlohmann::json &list, AnimatorState &state, const std::string &field)
	{
		if (!list.is_array())
		{
			report.Bad(field, "expected a list");
			return;
		}
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			const std::string itemField = field + "[" + std::to_string(i) + "]";
			const nlohmann::json &item = list[i];
			ClipEvent event;
			// Counts the keys that set the event's kind. An entry with both "show" and "hide"
			// reaches 2 and is refused, since one event carries a single kind and name.
			int kinds = 0;
			bool ok = item.is_object();
			if (ok)
				for (const auto &[key, value] : item.items())
				{
					if (key == "time")
						ReadNumber(value, event.time, itemField + ".time", report);
					else if (key == "int")
					{
						if (value.is_number_integer())
							event.intParameter = value.get<int>();
						else
							report.Bad(itemField + ".int", "expected a whole number");
					}
					else if (key == "function" || key == "show" || key == "hide")
					{
						event.kind = key == "function" ? ClipEventKind::Function
							: key == "show"			   ? ClipEventKind::Show
													   : ClipEventKind::Hide;
						// A value that is not a string becomes an empty name, which the check
						// after the loop refuses.
						event.name = value.is_string() ? value.get<std::string>() : std::string();
						++kinds;
					}
					else
						report.Bad(itemField + "." + key, "unknown field");
				}
			if (!ok || kinds != 1 || event.name.empty())
			{
				report.Bad(itemField, "expected one of \"function\", \"show\" or \"hide\" with a name");
				continue;
			}
			if (event.time < 0.0f || event.time > state.length)
				report.Bad(itemField + ".time", "outside the clip");
			state.events.push_back(std::move(event));
		}
		// Events may be listed in any order: times 0.5 and 0.1 end up as 0.1, 0.5. The stable sort
		// keeps events of equal time in their listed order.
		std::stable_sort(state.events.begin(), state.events.end(),
			[](const ClipEvent &a, const ClipEvent &b) { return a.time < b.time; });
	}

	// Serves both a state's own transitions and the any-state ones. Refused entries are left out
	// and the rest keep their order, which matters because the state machine takes the first
	// transition that qualifies.
	void Transitions(const nlohmann::json &list, std::vector<AnimatorTransition> &out, const std::string &field)
	{
		if (!list.is_array())
		{
			report.Bad(field, "expected a list");
			return;
		}
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			AnimatorTransition transition;
			if (Transition(list[i], transition, field + "[" + std::to_string(i) + "]"))
				out.push_back(std::move(transition));
		}
	}

private:
	bool Transition(const nlohmann::json &item, AnimatorTransition &transition, const std::string &field)
	{
		if (!item.is_object())
		{
			report.Bad(field, "expected a record");
			return false;
		}
		// Once false it stays false, but the loop goes on so that one load reports as many
		// problems as it can. For the same reason Conditions is called before ok is consulted.
		bool ok = true;
		for (const auto &[key, value] : item.items())
		{
			if (key == "to")
			{
				// Finds states defined later in the list too, since all names were stored
				// beforehand.
				transition.destination = value.is_string() ? controller.FindState(value.get<std::string>()) : -1;
				if (transition.destination < 0)
				{
					report.Bad(field + ".to", "names no state");
					ok = false;
				}
			}
			else if (key == "exitTime")
			{
				transition.hasExitTime = true;
				ReadNumber(value, transition.exitTime, field + ".exitTime", report);
			}
			else if (key == "duration")
				ReadNumber(value, transition.duration, field + ".duration", report);
			else if (key == "offset")
				ReadNumber(value, transition.offset, field + ".offset", report);
			else if (key == "canTransitionToSelf")
				ReadBool(value, transition.canTransitionToSelf, field + ".canTransitionToSelf", report);
			else if (key == "conditions")
				ok = Conditions(value, transition, field + ".conditions") && ok;
			else
				report.Bad(field + "." + key, "unknown field");
		}
		if (!item.contains("to"))
		{
			report.Bad(field + ".to", "missing");
			ok = false;
		}
		// An empty condition list counts as none. With no exit time either, nothing would hold the
		// transition back and it would be taken as soon as it was considered.
		if (ok && transition.conditions.empty() && !transition.hasExitTime)
		{
			report.Bad(field, "needs conditions or an exit time");
			ok = false;
		}
		return ok;
	}

	// Stops at the first bad condition. Conditions already added stay in the transition, but false
	// makes the caller discard it whole, so it can't fire on only part of its conditions.
	bool Conditions(const nlohmann::json &list, AnimatorTransition &transition, const std::string &field)
	{
		if (!list.is_array())
		{
			report.Bad(field, "expected a list");
			return false;
		}
		for (std::size_t i = 0; i < list.size(); ++i)
		{
			const std::string itemField = field + "[" + std::to_string(i) + "]";
			const nlohmann::json &item = list[i];
			AnimatorCondition condition;
			// The assignment comes last, so the lookup runs only on a proper name; its -1 for an
			// unknown one fails the entry as well.
			if (!item.is_object() || !item.contains("parameter") || !item["parameter"].is_string() ||
				(condition.parameter = controller.FindParameter(item["parameter"].get<std::string>())) < 0)
			{
				report.Bad(itemField + ".parameter", "names no parameter");
				return false;
			}
			const AnimatorParameterType type = controller.parameters[condition.parameter].type;
			for (const auto &[key, value] : item.items())
			{
				if (key == "mode")
				{
					const auto mode = value.is_string() ? ParseMode(value.get<std::string>()) : std::nullopt;
					if (!mode)
					{
						report.Bad(itemField + ".mode", "expected if, ifNot, greater, less, equals or notEqual");
						return false;
					}
					condition.mode = *mode;
				}
				else if (key == "threshold")
					ReadNumber(value, condition.threshold, itemField + ".threshold", report);
				else if (key != "parameter")
					report.Bad(itemField + "." + key, "unknown field");
			}
			const ConditionMode mode = condition.mode;
			// Triggers take only "if", bools "if" or "ifNot", floats "greater" or "less", and ints
			// anything but "if" and "ifNot". As the mode defaults to "if", a float or int
			// condition without a "mode" is refused here.
			const bool fits = type == AnimatorParameterType::Trigger ? mode == ConditionMode::If
				: type == AnimatorParameterType::Bool			  ? mode == ConditionMode::If || mode == ConditionMode::IfNot
				: type == AnimatorParameterType::Float ? mode == ConditionMode::Greater || mode == ConditionMode::Less
													   : mode != ConditionMode::If && mode != ConditionMode::IfNot;
			if (!fits)
			{
				report.Bad(itemField + ".mode", "does not apply to this parameter's type");
				return false;
			}
			transition.conditions.push_back(condition);
		}
		return true;
	}

	AnimatorController &controller;
	AssetReport &report;
};

} // namespace

// True means the controller can be used, though the report may still list problems. After false it
// may be partly filled.
bool AnimatorController::Load(const nlohmann::json &json, AssetReport &report)
{
	// Old entries must go first, since the duplicate checks search these same lists.
	parameters.clear();
	states.clear();
	anyStateTransitions.clear();
	defaultState = 0;
	ControllerLoader loader(*this, report);

	// Parameters and state names first: states and transitions refer to both by name.
	if (json.contains("parameters") && !loader.Parameters(json["parameters"]))
		return false;
	if (!json.contains("states") || !loader.StateNames(json["states"]))
	{
		// StateNames reports its own failures, so only an absent key still needs reporting.
		if (!json.contains("states"))
			report.Bad("states", "missing");
		return false;
	}
	const nlohmann::json &stateList = json["states"];
	// Both lists have the same length, and no state is added here, so the reference passed to
	// State stays valid.
	for (std::size_t i = 0; i < states.size(); ++i)
		if (!states[i].name.empty())
			loader.State(stateList[i], states[i], "states[" + std::to_string(i) + "]");

	for (const auto &[key, value] : json.items())
	{
		if (key == "anyState")
			loader.Transitions(value, anyStateTransitions, "anyState");
		else if (key == "defaultState")
		{
			defaultState = value.is_string() ? FindState(value.get<std::string>()) : -1;
			if (defaultState < 0)
			{
				report.Bad("defaultState", "names no state");
				defaultState = 0;
			}
		}
		else if (key != "type" && key != "parameters" && key != "states")
			report.Bad(key, "unknown field");
	}
	// FindState never returns a nameless state, so this catches index 0, kept by default or as the
	// fallback, when the first entry's name was refused. The index is valid because StateNames
	// accepts no empty list.
	if (states[defaultState].name.empty())
	{
		report.Bad("defaultState", "the default state has no name");
		return false;
	}
	return true;
}

int AnimatorController::FindState(std::string_view name) const
{
	for (std::size_t i = 0; i < states.size(); ++i)
		if (!states[i].name.empty() && states[i].name == name)
			return static_cast<int>(i);
	return -1;
}

// Loaded names are unique, so the first match is the only one.
int AnimatorController::FindParameter(std::string_view name) const
{
	for (std::size_t i = 0; i < parameters.size(); ++i)
		if (parameters[i].name == name)
			return static_cast<int>(i);
	return -1;
}

} // namespace Engine
