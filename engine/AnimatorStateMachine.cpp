#include "engine/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// More passes than this in one advance are skipped: a clip far shorter than a frame would
// otherwise flood its events.
constexpr double MAX_PASSES_PER_ADVANCE = 64.0;

// Where an event of a looping clip falls in a pass. One expression for firing and for
// NextEventAfter, so both see the very same doubles; it grows with pass, rounding included.
double EventAt(double pass, double length, float time)
{
	return pass * length + time;
}

} // namespace

AnimatorStateMachine::AnimatorStateMachine(const AnimatorController *controller)
{
	SetController(controller);
}

void AnimatorStateMachine::SetController(const AnimatorController *newController)
{
	controller = newController;
	Reset();
}

void AnimatorStateMachine::Reset()
{
	resting = false;
	++valuesVersion;
	values.clear();
	current = {};
	next = {};
	pending = {};
	blendElapsed = blendDuration = 0.0;
	if (!controller || controller->states.empty())
		return;
	for (const AnimatorParameter &parameter : controller->parameters)
		values.push_back(parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue);
	pending = {controller->defaultState, 0.0f, 0.0f};
}

int AnimatorStateMachine::Parameter(std::string_view name, AnimatorParameterType type) const
{
	if (!controller)
		return -1;
	const int index = controller->FindParameter(name);
	if (index < 0 || controller->parameters[index].type != type)
		return -1;
	return index;
}

bool AnimatorStateMachine::SetTrigger(std::string_view name)
{
	const int index = Parameter(name, AnimatorParameterType::Trigger);
	if (index >= 0)
	{
		values[index] = 1.0f;
		++valuesVersion;
		resting = false;
	}
	return index >= 0;
}

bool AnimatorStateMachine::ResetTrigger(std::string_view name)
{
	const int index = Parameter(name, AnimatorParameterType::Trigger);
	if (index >= 0)
	{
		values[index] = 0.0f;
		++valuesVersion;
		resting = false;
	}
	return index >= 0;
}

bool AnimatorStateMachine::SetBool(std::string_view name, bool value)
{
	const int index = Parameter(name, AnimatorParameterType::Bool);
	if (index >= 0)
	{
		values[index] = value ? 1.0f : 0.0f;
		++valuesVersion;
		resting = false;
	}
	return index >= 0;
}

bool AnimatorStateMachine::SetFloat(std::string_view name, float value)
{
	const int index = Parameter(name, AnimatorParameterType::Float);
	if (index >= 0)
	{
		values[index] = value;
		++valuesVersion;
		resting = false;
	}
	return index >= 0;
}

bool AnimatorStateMachine::SetInteger(std::string_view name, int value)
{
	const int index = Parameter(name, AnimatorParameterType::Int);
	if (index >= 0)
	{
		values[index] = static_cast<float>(value);
		++valuesVersion;
		resting = false;
	}
	return index >= 0;
}

bool AnimatorStateMachine::GetBool(std::string_view name) const
{
	const int index = Parameter(name, AnimatorParameterType::Bool);
	return index >= 0 && values[index] != 0.0f;
}

float AnimatorStateMachine::GetFloat(std::string_view name) const
{
	const int index = Parameter(name, AnimatorParameterType::Float);
	return index >= 0 ? values[index] : 0.0f;
}

int AnimatorStateMachine::GetInteger(std::string_view name) const
{
	const int index = Parameter(name, AnimatorParameterType::Int);
	return index >= 0 ? static_cast<int>(values[index]) : 0;
}

bool AnimatorStateMachine::IsTriggerSet(std::string_view name) const
{
	const int index = Parameter(name, AnimatorParameterType::Trigger);
	return index >= 0 && values[index] != 0.0f;
}

bool AnimatorStateMachine::Play(std::string_view state, float normalizedTime)
{
	const int index = controller ? controller->FindState(state) : -1;
	if (index < 0)
		return false;
	pending = {index, normalizedTime, 0.0f};
	resting = false;
	return true;
}

bool AnimatorStateMachine::CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset)
{
	const int index = controller ? controller->FindState(state) : -1;
	if (index < 0)
		return false;
	pending = {index, normalizedOffset, std::max(normalizedDuration, 0.0f)};
	resting = false;
	return true;
}

bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition &transition) const
{
	for (const AnimatorCondition &condition : transition.conditions)
	{
		const float value = values[condition.parameter];
		bool holds = false;
		switch (condition.mode)
		{
		case ConditionMode::If:
			holds = value != 0.0f;
			break;
		case ConditionMode::IfNot:
			holds = value == 0.0f;
			break;
		case ConditionMode::Greater:
			holds = value > condition.threshold;
			break;
		case ConditionMode::Less:
			holds = value < condition.threshold;
			break;
		case ConditionMode::Equals:
			holds = static_cast<int>(value) == static_cast<int>(condition.threshold);
			break;
		case ConditionMode::NotEqual:
			holds = static_cast<int>(value) != static_cast<int>(condition.threshold);
			break;
		}
		if (!holds)
			return false;
	}
	return true;
}

bool AnimatorStateMachine::ExitTimeReached(const AnimatorTransition &transition) const
{
	if (!transition.hasExitTime)
		return true;
	const AnimatorState &state = controller->states[current.state];
	const double slack = TIME_SLACK / state.length;
	const double now = current.time / state.length + slack;
	// In a loop an exit time below 1 comes round once a pass; otherwise it is reached once and
	// stays reached.
	if (state.loop && transition.exitTime < 1.0f)
		return std::floor(now - transition.exitTime) > std::floor(current.lastFrom + slack - transition.exitTime);
	return now >= transition.exitTime;
}

double AnimatorStateMachine::ExitDueAt(const AnimatorTransition &transition) const
{
	// ExitTimeReached, judged on the clock now, once the clock has run on: "now >= exitTime"
	// holds from (exitTime - slack) * length on; in a loop an exit time below 1 is next reached
	// where now - exitTime passes the integer above where it stands. The margin, far above the
	// rounding of that arithmetic, only sends a frame early to the full advance.
	const AnimatorState &state = controller->states[current.state];
	const double length = state.length;
	double due = transition.exitTime;
	if (state.loop && transition.exitTime < 1.0f)
		due += std::floor(current.time / length + TIME_SLACK / length - transition.exitTime) + 1.0;
	const double clock = due * length - TIME_SLACK;
	return clock - 1e-9 * std::max(1.0, std::abs(clock));
}

const AnimatorTransition *AnimatorStateMachine::ChooseTransition()
{
	// Most frames change no parameter: where every transition's conditions failed for these
	// values in this state, none can be taken until one of the two changes, whatever the time.
	if (quiet && quietState == current.state && quietVersion == valuesVersion)
		return nullptr;
	bool anyHolds = false;
	for (const AnimatorTransition &transition : controller->anyStateTransitions)
		if ((transition.canTransitionToSelf || transition.destination != current.state) && ConditionsHold(transition))
			return &transition;
	exitDueAt = std::numeric_limits<double>::infinity();
	for (const AnimatorTransition &transition : controller->states[current.state].transitions)
		if (ConditionsHold(transition))
		{
			if (ExitTimeReached(transition))
				return &transition;
			anyHolds = true;
			exitDueAt = std::min(exitDueAt, ExitDueAt(transition));
		}
	quiet = !anyHolds;
	quietState = current.state;
	quietVersion = valuesVersion;
	return nullptr;
}

void AnimatorStateMachine::Enter(int state, float normalizedTime, float blend, std::vector<AnimatorSignal> &out)
{
	const double length = controller->states[state].length;
	if (blend > 0.0f && current.state >= 0)
	{
		// A new fade during a fade starts from the state being faded in.
		if (next.state >= 0)
		{
			current = next;
			enteredCurrent = false;
		}
		next = Start(state, normalizedTime * length, normalizedTime);
		enteredNext = true;
		blendElapsed = 0.0;
		blendDuration = blend * controller->states[current.state].length;
	}
	else
	{
		current = Start(state, normalizedTime * length, normalizedTime);
		next = {};
		enteredCurrent = true;
	}
	out.push_back({AnimatorSignal::Kind::StateEntered, state, nullptr});
}

AnimatorStateMachine::Playing AnimatorStateMachine::Start(int state, double time, double lastFrom) const
{
	const AnimatorState &info = controller->states[state];
	return {state, time, lastFrom, info.length, info.speed, info.speedParameter, !info.events.empty()};
}

void AnimatorStateMachine::AdvanceState(Playing &playing, double dt, bool entered)
{
	const double speed = Speed(playing);
	const double from = playing.time;
	playing.lastFrom = from / playing.length;
	const double to = from + dt * speed;
	playing.time = to;
	if (speed <= 0.0 || !playing.hasEvents)
		return;
	const AnimatorState &state = controller->states[playing.state];

	auto fire = [&](const ClipEvent &event, double at) {
		scratch.push_back({(at - from) / speed, {AnimatorSignal::Kind::ClipEvent, playing.state, &event}});
	};
	auto inWindow = [&](double at) {
		return (entered ? at >= from - TIME_SLACK : at > from + TIME_SLACK) && at <= to + TIME_SLACK;
	};
	if (!state.loop)
	{
		for (const ClipEvent &event : state.events)
			if (inWindow(event.time))
				fire(event, event.time);
		return;
	}
	const double length = state.length;
	double pass = std::floor(from / length);
	const double lastPass = std::floor(to / length);
	if (lastPass - pass > MAX_PASSES_PER_ADVANCE)
		pass = lastPass - MAX_PASSES_PER_ADVANCE;
	// An event at the clip's start also fires where the next pass begins, just after one at
	// the clip's end.
	for (; pass <= lastPass; pass += 1.0)
		for (const ClipEvent &event : state.events)
		{
			const double at = EventAt(pass, length, event.time);
			if (inWindow(at))
				fire(event, at);
		}
}

void AnimatorStateMachine::AdvanceFully(double dt, std::vector<AnimatorSignal> &out)
{
	resting = false;
	if (!controller || controller->states.empty())
		return;
	enteredCurrent = enteredNext = false;
	// Set where this advance found transitions that hold but wait for their exit time.
	bool waiting = false;
	if (pending.state >= 0)
	{
		const Pending taken = pending;
		pending = {};
		Enter(taken.state, taken.normalizedTime, taken.blend, out);
	}
	else if (current.state >= 0 && next.state < 0)
	{
		if (const AnimatorTransition *transition = ChooseTransition())
		{
			for (const AnimatorCondition &condition : transition->conditions)
				if (controller->parameters[condition.parameter].type == AnimatorParameterType::Trigger)
					values[condition.parameter] = 0.0f;
			++valuesVersion;
			Enter(transition->destination, transition->offset, transition->duration, out);
		}
		else
			waiting = !quiet;
	}
	if (current.state < 0)
		return;

	scratch.clear();
	AdvanceState(current, dt, enteredCurrent);
	if (next.state >= 0)
	{
		AdvanceState(next, dt, enteredNext);
		blendElapsed += dt;
		if (blendElapsed + TIME_SLACK >= blendDuration)
		{
			current = next;
			next = {};
		}
	}
	std::stable_sort(scratch.begin(), scratch.end(), [](const Timed &a, const Timed &b) { return a.offset < b.offset; });
	for (const Timed &timed : scratch)
		out.push_back(timed.signal);
	// Exactly what ChooseTransition would find next time, as long as nothing is asked for and no
	// value is written: with its quiet mark nothing, and where transitions wait (found this
	// advance: the due time is worked out from this advance's clock) nothing before the soonest
	// exit falls due; AdvanceState fires nothing while no event lies in
	// (from + TIME_SLACK, to + TIME_SLACK], and from only grows while resting with events.
	resting = next.state < 0 && current.state >= 0 && pending.state < 0 && (quiet || waiting) &&
		quietState == current.state && quietVersion == valuesVersion;
	if (!resting)
		return;
	restingExitAt = quiet ? std::numeric_limits<double>::infinity() : exitDueAt;
	restingSpeed = Speed(current);
	restingWatch = current.hasEvents && !(restingSpeed <= 0.0);
	if (restingWatch)
		nextEventAt = NextEventAfter(current.time + TIME_SLACK);
}

double AnimatorStateMachine::NextEventAfter(double after) const
{
	const AnimatorState &state = controller->states[current.state];
	double soonest = std::numeric_limits<double>::infinity();
	if (!state.loop)
	{
		for (const ClipEvent &event : state.events)
			if (event.time > after)
				soonest = std::min(soonest, static_cast<double>(event.time));
		return soonest;
	}
	const double length = state.length;
	// Beyond whole passes a double can count, say an event is due: every frame is then full.
	if (!(std::abs(after / length) < 1e15))
		return -std::numeric_limits<double>::infinity();
	for (const ClipEvent &event : state.events)
	{
		// The first pass whose event lies past after, whatever the rounding of the guess.
		double pass = std::floor(after / length);
		while (EventAt(pass - 1.0, length, event.time) > after)
			pass -= 1.0;
		while (EventAt(pass, length, event.time) <= after)
			pass += 1.0;
		soonest = std::min(soonest, EventAt(pass, length, event.time));
	}
	return soonest;
}

AnimatorStateInfo AnimatorStateMachine::CurrentState() const
{
	if (!controller || current.state < 0)
		return {};
	const AnimatorState &state = controller->states[current.state];
	return {current.state, static_cast<float>(current.time / state.length), state.length, state.loop};
}

AnimatorStateInfo AnimatorStateMachine::NextState() const
{
	if (!controller || next.state < 0)
		return {};
	const AnimatorState &state = controller->states[next.state];
	return {next.state, static_cast<float>(next.time / state.length), state.length, state.loop};
}

std::string_view AnimatorStateMachine::CurrentStateName() const
{
	if (!controller || current.state < 0)
		return {};
	return controller->states[current.state].name;
}

bool AnimatorStateMachine::IsPlaying(std::string_view state) const
{
	if (!controller)
		return false;
	return (current.state >= 0 && controller->states[current.state].name == state) ||
		(next.state >= 0 && controller->states[next.state].name == state);
}

} // namespace Engine
