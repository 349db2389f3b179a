/*
 * Answers UI events from a list of typed entries. PointerEvents reports the types present as a bit
 * mask, and Fire runs the matching functions in list order. Both read triggers afresh, so an edit
 * shows at the next call.
 */
#include "engine/EventTrigger.h"

#include "engine/Log.h"

#include <exception>

namespace Engine {

namespace {

unsigned Bit(EventTriggerType type)
{
	switch (type)
	{
	case EventTriggerType::PointerEnter:
		return POINTER_ENTER;
	case EventTriggerType::PointerExit:
		return POINTER_EXIT;
	case EventTriggerType::PointerDown:
		return POINTER_DOWN;
	case EventTriggerType::PointerUp:
		return POINTER_UP;
	case EventTriggerType::PointerClick:
		return POINTER_CLICK;
	case EventTriggerType::Drag:
		return DRAG;
	case EventTriggerType::Drop:
		return DROP;
	case EventTriggerType::Scroll:
		return SCROLL;
	case EventTriggerType::UpdateSelected:
		return UPDATE_SELECTED;
	case EventTriggerType::Select:
		return SELECT;
	case EventTriggerType::Deselect:
		return DESELECT;
	case EventTriggerType::InitializePotentialDrag:
		return INITIALIZE_POTENTIAL_DRAG;
	case EventTriggerType::BeginDrag:
		return BEGIN_DRAG;
	case EventTriggerType::EndDrag:
		return END_DRAG;
	}
	// Reached only by a value outside the enum; 0 adds nothing to the mask.
	return 0;
}

} // namespace

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData &)> function)
{
	Entry entry;
	entry.eventID = type;
	entry.callback.push_back(std::move(function));
	triggers.push_back(std::move(entry));
}

// Erases the whole entry with all its functions; later entries of the type stay.
bool EventTrigger::RemoveFirst(EventTriggerType type)
{
	for (auto it = triggers.begin(); it != triggers.end(); ++it)
		if (it->eventID == type)
		{
			triggers.erase(it);
			return true;
		}
	return false;
}

// Two click entries and one drag entry give POINTER_CLICK | DRAG; no entries give 0.
unsigned EventTrigger::PointerEvents() const
{
	unsigned events = 0;
	for (const Entry &entry : triggers)
		events |= Bit(entry.eventID);
	return events;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData &data)
{
	// A function may change the entries: walk a copy of the ones to call.
	std::vector<std::function<void(PointerEventData &)>> calls;
	for (const Entry &entry : triggers)
		if (entry.eventID == type)
			calls.insert(calls.end(), entry.callback.begin(), entry.callback.end());
	for (const auto &call : calls)
	{
		// An earlier function may have ended this component's life; the remaining calls are then
		// dropped.
		if (!IsAlive())
			return;
		// Caught per call, so one function's std::exception does not stop the next.
		try
		{
			// Calling an empty std::function would throw.
			if (call)
				call(data);
		}
		catch (const std::exception &e)
		{
			Debug::LogError(std::string("Exception in an event trigger: ") + e.what());
		}
	}
}

} // namespace Engine
