#pragma once

#include "engine/AnimatorController.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// What one advance of a state machine asks its owner to do, in this order: entries first, then
// clip events in the order their times were crossed.
struct AnimatorSignal
{
	enum class Kind
	{
		StateEntered,
		ClipEvent,
	};
	Kind kind = Kind::StateEntered;
	int state = -1;
	const ClipEvent *event = nullptr; // for clip events; points into the controller
};

// One state as it plays.
struct AnimatorStateInfo
{
	int state = -1;
	float normalizedTime = 0.0f; // passes of the clip so far: 1.5 is half-way through the second
	float length = 0.0f;         // seconds per pass
	bool loop = false;
};

// The runtime of an animation state machine over a controller, without any object: the Animator
// component feeds it time and turns its signals into callbacks.
//
// Per advance: a Play or CrossFade asked for since the last advance is entered first (or else the
// first transition whose conditions hold, from any state before the current state's own, in
// authored order; exit times are judged on the time reached by the previous advance); then the
// playing states advance by dt and the clip events they pass fire (a state just entered includes
// events at its start time). A transition consumes the triggers it tested. While a cross-fade
// runs, no transition is taken; the source keeps playing (and firing events) until it ends.
class AnimatorStateMachine
{
public:
	AnimatorStateMachine() = default;
	explicit AnimatorStateMachine(const AnimatorController *controller);

	void SetController(const AnimatorController *controller);
	const AnimatorController *Controller() const { return controller; }
	// The default state, entered on the next advance; default parameters; no triggers.
	void Reset();

	// Each returns false (and changes nothing) when the controller has no parameter of that
	// name and type.
	bool SetTrigger(std::string_view name);
	bool ResetTrigger(std::string_view name);
	bool SetBool(std::string_view name, bool value);
	bool SetFloat(std::string_view name, float value);
	bool SetInteger(std::string_view name, int value);
	bool GetBool(std::string_view name) const;
	float GetFloat(std::string_view name) const;
	int GetInteger(std::string_view name) const;
	bool IsTriggerSet(std::string_view name) const;

	// Entered on the next advance; false when there is no such state.
	bool Play(std::string_view state, float normalizedTime = 0.0f);
	// A blend of normalizedDuration times the current state's length into the state.
	bool CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset = 0.0f);

	// Appends to out; reuses internal storage, so a steady state allocates nothing. dt in seconds.
	void Advance(double dt, std::vector<AnimatorSignal> &out)
	{
		if (!StepQuietly(dt))
			AdvanceFully(dt, out);
	}
	// Advance's quick path alone: true when this advance was only the clock's step (and is done),
	// false (nothing changed) when it needs the full advance. Most frames a state only plays on:
	// nothing asked for, no fade, no transition can open (none held for these values in this
	// state) and no event falls in this step. Then the whole advance is its clock's step, the same
	// arithmetic as AdvanceState's.
	bool StepQuietly(double dt)
	{
		if (!resting)
			return false;
		const double from = current.time;
		if (!(from < restingExitAt))
			return false;
		const double to = from + dt * restingSpeed;
		if (restingWatch && !(to + TIME_SLACK < nextEventAt))
			return false;
		current.lastFrom = from / current.length;
		current.time = to;
		return true;
	}

	AnimatorStateInfo CurrentState() const;
	// The destination of a running cross-fade (state -1 when none).
	AnimatorStateInfo NextState() const;
	bool IsInTransition() const { return next.state >= 0; }
	std::string_view CurrentStateName() const;
	// Whether the current state, or the destination of a running cross-fade, has the name.
	bool IsPlaying(std::string_view state) const;

private:
	struct Playing
	{
		int state = -1;
		double time = 0.0;     // seconds into the state, over all passes
		double lastFrom = 0.0; // normalised time at the start of the last advance
		// The state's own values, copied on entry: every frame reads them, and the controller
		// (content, fixed once loaded) lies elsewhere in memory.
		float length = 1.0f;
		float speed = 1.0f;
		int speedParameter = -1;
		bool hasEvents = false;
	};
	struct Pending
	{
		int state = -1;
		float normalizedTime = 0.0f;
		float blend = 0.0f;
	};
	struct Timed
	{
		double offset;
		AnimatorSignal signal;
	};

	int Parameter(std::string_view name, AnimatorParameterType type) const;
	bool ConditionsHold(const AnimatorTransition &transition) const;
	bool ExitTimeReached(const AnimatorTransition &transition) const;
	const AnimatorTransition *ChooseTransition();
	// A clock reading (current.time) before which ExitTimeReached stays false for a transition
	// not reached now, while the clock runs on from here.
	double ExitDueAt(const AnimatorTransition &transition) const;
	void Enter(int state, float normalizedTime, float blend, std::vector<AnimatorSignal> &out);
	Playing Start(int state, double time, double lastFrom) const;
	double Speed(const Playing &playing) const
	{
		double speed = playing.speed;
		if (playing.speedParameter >= 0)
			speed *= values[playing.speedParameter];
		return speed;
	}
	void AdvanceState(Playing &playing, double dt, bool entered);
	void AdvanceFully(double dt, std::vector<AnimatorSignal> &out);
	// The soonest time of an event of the current state, over all its passes, past after.
	double NextEventAfter(double after) const;

	// Frame times are whole microseconds, but their sum in seconds carries rounding; times
	// within a microsecond count as equal, so an event at 0.5 s fires in the frame whose clock
	// reads 0.5 s.
	static constexpr double TIME_SLACK = 1e-6;

	// What Advance's quick path reads lies together, ahead of the rest.
	// Left by the last advance: no fade, nothing pending, and a current state in which no
	// transition can open while the values stay as they are. Every write of values, Play,
	// CrossFade and Reset clear it.
	bool resting = false;
	// While resting: whether an event can fall in a step (the state has events and plays
	// forward), and Speed(current), fixed while no value is written.
	bool restingWatch = false;
	double restingSpeed = 0.0;
	// While resting, a clock reading before which no waiting transition's exit time is reached
	// (infinite where none waits).
	double restingExitAt = 0.0;
	// No transition's conditions held in quietState at quietVersion (see ChooseTransition).
	bool quiet = false;
	int quietState = -1;
	std::uint64_t quietVersion = 0;
	std::uint64_t valuesVersion = 0; // bumped on every write of values
	Pending pending;
	Playing current;
	// While resting with events: no event of the current state lies at or before this time
	// after the clock's reading at the last full advance (so none before it at any later one).
	double nextEventAt = 0.0;
	// Left by ChooseTransition where transitions hold but wait: the soonest ExitDueAt.
	double exitDueAt = 0.0;
	std::vector<float> values; // per parameter; triggers and bools as 0 or 1
	const AnimatorController *controller = nullptr;
	Playing next;
	double blendElapsed = 0.0;
	double blendDuration = 0.0;
	bool enteredCurrent = false, enteredNext = false;
	std::vector<Timed> scratch;
};

} // namespace Engine
