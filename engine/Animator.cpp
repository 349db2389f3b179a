/*
 * Passes parameter and state calls on to the state machine and delivers what the machine signals.
 * Enabling restarts the machine and joins the animation system's list; disabling leaves it. The
 * system advances the animators on its list first and later hands their signals back through
 * DispatchEntry and DispatchEvent. Handlers for clip events and for state entries sit in one list
 * and share one id counter.
 */
#include "engine/Animator.h"

#include "engine/AnimationSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <exception>

namespace Engine {

bool Animator::Accepting() const
{
	return isActiveAndEnabled() && controller;
}

// Once per name: animators are driven every frame, and one report says it.
void Animator::Warn(const std::string &what, std::string_view name) const
{
	// The set is not cleared when the animator restarts, so a name is reported once per kind of
	// problem in its whole life.
	const std::string key = what + ":" + std::string(name);
	if (!warned.insert(key).second)
		return;
	const std::string source = controller && !controller->resourcePath.empty() ? controller->resourcePath : "its controller";
	Debug::LogWarning("Animator on \"" + GetGameObject().name + "\" (" + source + "): " + what + " \"" +
		std::string(name) + "\"");
}

void Animator::SetTrigger(std::string_view name)
{
	if (Accepting() && !machine.SetTrigger(name))
		Warn("no such trigger", name);
}

void Animator::ResetTrigger(std::string_view name)
{
	if (Accepting() && !machine.ResetTrigger(name))
		Warn("no such trigger", name);
}

void Animator::SetBool(std::string_view name, bool value)
{
	if (Accepting() && !machine.SetBool(name, value))
		Warn("no such bool parameter", name);
}

void Animator::SetFloat(std::string_view name, float value)
{
	if (Accepting() && !machine.SetFloat(name, value))
		Warn("no such float parameter", name);
}

void Animator::SetInteger(std::string_view name, int value)
{
	if (Accepting() && !machine.SetInteger(name, value))
		Warn("no such int parameter", name);
}

bool Animator::GetBool(std::string_view name) const
{
	// The getters do not ask Accepting: they read the machine while the animator is off too.
	return machine.GetBool(name);
}

float Animator::GetFloat(std::string_view name) const
{
	return machine.GetFloat(name);
}

int Animator::GetInteger(std::string_view name) const
{
	return machine.GetInteger(name);
}

void Animator::Play(std::string_view state, float normalizedTime)
{
	if (Accepting() && !machine.Play(state, normalizedTime))
		Warn("no such state", state);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, float normalizedOffset)
{
	if (Accepting() && !machine.CrossFade(state, normalizedDuration, normalizedOffset))
		Warn("no such state", state);
}

int Animator::AddEventHandler(std::string function, Component *owner, std::function<void(int)> handler)
{
	// The flag records that an owner was given, because later an empty owner reference alone could
	// not tell a dead owner from none. Ids start at 1.
	handlers.push_back({++lastHandlerId, std::move(function), Ref<Component>(owner), owner != nullptr, std::move(handler), {}});
	return lastHandlerId;
}

void Animator::RemoveEventHandler(int id)
{
	std::erase_if(handlers, [id](const Handler &h) { return h.id == id; });
}

int Animator::AddStateEnterHandler(Component *owner, std::function<void(std::string_view)> handler)
{
	handlers.push_back({++lastHandlerId, {}, Ref<Component>(owner), owner != nullptr, {}, std::move(handler)});
	return lastHandlerId;
}

void Animator::RemoveStateEnterHandler(int id)
{
	RemoveEventHandler(id);
}

void Animator::OnEnable()
{
	// Shown again, it starts over.
	machine.SetController(controller);
	AnimationSystem::Of(World::Require()).Add(*this);
}

void Animator::OnDisable()
{
	AnimationSystem::Of(World::Require()).Remove(*this);
}

template <class Call>
void Animator::EachHandler(bool entries, std::string_view function, Call &&call)
{
	bool any = false;
	// Walked by index with the size read anew, because a handler may grow the list and move its
	// storage. A matching handler added meanwhile is called for this signal too.
	for (std::size_t i = 0; i < handlers.size(); ++i)
	{
		if (entries != static_cast<bool>(handlers[i].onEnter) || (!entries && handlers[i].function != function))
			continue;
		// A handler whose owner is gone does not count towards any, so an event left with such
		// handlers alone is warned about.
		if (handlers[i].owned && !handlers[i].owner)
			continue;
		any = true;
		// Copy: the handler may change the list.
		const Handler handler = handlers[i];
		try
		{
			call(handler);
		}
		catch (const std::exception &e)
		{
			Debug::LogError("Exception in an animation handler on \"" + GetGameObject().name + "\": " + e.what());
		}
		// The handler may have destroyed this animator; the remaining handlers and the warning are
		// then skipped.
		if (!IsAlive())
			return;
	}
	if (!any && !entries)
		Warn("no handler for the clip event", function);
}

void Animator::DispatchEntry(const AnimatorSignal &signal)
{
	// The signal was collected before handlers ran, and one of them may have changed the
	// controller, so the index is tested against the current states.
	if (!controller || signal.state < 0 || signal.state >= static_cast<int>(controller->states.size()))
		return;
	const std::string &name = controller->states[signal.state].name;
	EachHandler(true, {}, [&](const Handler &handler) { handler.onEnter(name); });
}

void Animator::DispatchEvent(const AnimatorSignal &signal)
{
	const ClipEvent &event = *signal.event;
	if (event.kind == ClipEventKind::Function)
	{
		EachHandler(false, event.name, [&](const Handler &handler) { handler.onEvent(event.intParameter); });
		return;
	}
	// An event that is not a function names a child by its path; Show turns the child on and any
	// other kind turns it off.
	Transform *child = GetTransform().Find(event.name);
	if (!child)
	{
		Warn("no child for a show or hide event", event.name);
		return;
	}
	child->GetGameObject().SetActive(event.kind == ClipEventKind::Show);
}

} // namespace Engine
