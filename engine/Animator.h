#pragma once

#include "engine/AnimatorStateMachine.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Plays an animator controller on its object. Parameter changes, Play and CrossFade take effect
// in the animation phase of the same frame. The animator advances only while its object is active
// and it is enabled; each time it is enabled again it restarts in the default state with default
// parameters and no triggers, and calls made while it is off are ignored.
//
// In the animation phase every animator first advances, then state-entry handlers run, then clip
// events: a "function" event calls the handlers registered under its name with its int; a
// "show" or "hide" event shows or hides the child object of that name (a '/' path).
class Animator : public Component
{
public:
	void SetTrigger(std::string_view name);
	void ResetTrigger(std::string_view name);
	void SetBool(std::string_view name, bool value);
	void SetFloat(std::string_view name, float value);
	void SetInteger(std::string_view name, int value);
	bool GetBool(std::string_view name) const;
	float GetFloat(std::string_view name) const;
	int GetInteger(std::string_view name) const;

	void Play(std::string_view state, float normalizedTime = 0.0f);
	// A blend lasting normalizedDuration of the current state's length.
	void CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset = 0.0f);

	AnimatorStateInfo GetCurrentAnimatorStateInfo() const { return machine.CurrentState(); }
	AnimatorStateInfo GetNextAnimatorStateInfo() const { return machine.NextState(); }
	bool IsInTransition() const { return machine.IsInTransition(); }
	std::string_view CurrentStateName() const { return machine.CurrentStateName(); }
	bool IsPlaying(std::string_view state) const { return machine.IsPlaying(state); }

	// A receiver of the clip events named function, kept while owner lives (owner may be null
	// for handlers that outlive nothing). Returns an id for RemoveEventHandler.
	int AddEventHandler(std::string function, Component *owner, std::function<void(int)> handler);
	void RemoveEventHandler(int id);
	// Called with the state's name each time a state is entered.
	int AddStateEnterHandler(Component *owner, std::function<void(std::string_view)> handler);
	void RemoveStateEnterHandler(int id);

	// The animation phase: advances and collects what to dispatch. Inline: every animator runs
	// it every frame, and most frames it is only a clock step.
	void Advance(double dt, std::vector<AnimatorSignal> &out)
	{
		if (machine.Controller() != controller)
			machine.SetController(controller);
		machine.Advance(dt * speed, out);
	}
	// Advance when it is only the clock's step: true when done, false (nothing changed) when the
	// full Advance is needed.
	bool StepQuietly(double dt) { return machine.Controller() == controller && machine.StepQuietly(dt * speed); }
	void DispatchEntry(const AnimatorSignal &signal);
	void DispatchEvent(const AnimatorSignal &signal);

	// Authored.
	const AnimatorController *controller = nullptr;
	float speed = 1.0f;

protected:
	void OnEnable() override;
	void OnDisable() override;

private:
	struct Handler
	{
		int id;
		std::string function; // empty for state-entry handlers
		Ref<Component> owner;
		bool owned;
		std::function<void(int)> onEvent;
		std::function<void(std::string_view)> onEnter;
	};

	bool Accepting() const;
	void Warn(const std::string &what, std::string_view name) const;
	// Handlers may add or remove handlers: walk a copy of the list.
	template <class Call>
	void EachHandler(bool entries, std::string_view function, Call &&call);

	AnimatorStateMachine machine;
	std::vector<Handler> handlers;
	int lastHandlerId = 0;
	mutable std::set<std::string, std::less<>> warned;
};

} // namespace Engine
