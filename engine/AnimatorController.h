#pragma once

#include "engine/Resources.h"

#include <string>
#include <vector>

namespace Engine {

enum class AnimatorParameterType
{
	Trigger,
	Bool,
	Float,
	Int,
};

struct AnimatorParameter
{
	std::string name;
	AnimatorParameterType type = AnimatorParameterType::Trigger;
	float defaultValue = 0.0f; // bools as 0 or 1; ints as whole numbers
};

enum class ConditionMode
{
	If,       // a trigger is set, a bool is true
	IfNot,    // a bool is false
	Greater,  // float or int above the threshold
	Less,     // float or int below the threshold
	Equals,   // int equal to the threshold
	NotEqual, // int different from the threshold
};

struct AnimatorCondition
{
	int parameter = -1; // index into the controller's parameters
	ConditionMode mode = ConditionMode::If;
	float threshold = 0.0f;
};

struct AnimatorTransition
{
	int destination = -1;   // index into the controller's states
	std::vector<AnimatorCondition> conditions;
	bool hasExitTime = false;
	float exitTime = 1.0f;  // normalised time of the source state
	float duration = 0.0f;  // cross-fade length as a fraction of the source state's length
	float offset = 0.0f;    // normalised time at which the destination starts
	bool canTransitionToSelf = false; // for transitions from any state
};

enum class ClipEventKind
{
	Function, // calls the handlers registered under the name, with the int argument
	Show,     // shows the child object of that name
	Hide,     // hides it
};

struct ClipEvent
{
	float time = 0.0f; // seconds into the clip
	ClipEventKind kind = ClipEventKind::Function;
	std::string name;
	int intParameter = 0;
};

struct AnimatorState
{
	std::string name;
	float length = 1.0f;   // seconds of one pass of the clip
	float speed = 1.0f;
	int speedParameter = -1; // float parameter multiplying speed, or -1
	bool loop = false;
	std::vector<ClipEvent> events; // in time order
	std::vector<AnimatorTransition> transitions;
};

// An animation state machine as content: parameters, states with their clip lengths and clip
// events, and transitions. JSON form:
//     {"type": "AnimatorController",
//      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//      "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1, "speedParameter": "Speed",
//                  "events": [{"time": 0.5, "function": "Step", "int": 2}, {"time": 0.1, "show": "Sword"}],
//                  "transitions": [{"to": "Hit", "conditions": [{"parameter": "Hit"}], "duration": 0.1}]}],
//      "anyState": [{"to": "Die", "conditions": [{"parameter": "Dead", "mode": "if"}]}]}
// Condition modes: "if", "ifNot", "greater", "less", "equals", "notEqual" (with "threshold").
// A transition without "exitTime" has none; one with neither conditions nor exit time is refused.
class AnimatorController : public Asset
{
public:
	static constexpr std::string_view TYPE = "AnimatorController";

	bool Load(const nlohmann::json &json, AssetReport &report);

	// -1 when there is none of that name (names match exactly).
	int FindState(std::string_view name) const;
	int FindParameter(std::string_view name) const;

	std::vector<AnimatorParameter> parameters;
	std::vector<AnimatorState> states;
	std::vector<AnimatorTransition> anyStateTransitions;
	int defaultState = 0;
};

} // namespace Engine
