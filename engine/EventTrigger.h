#pragma once

#include "engine/Component.h"
#include "engine/PointerEventData.h"

#include <functional>
#include <vector>

namespace Engine {

enum class EventTriggerType
{
	PointerEnter,
	PointerExit,
	PointerDown,
	PointerUp,
	PointerClick,
	Drag,
	Drop,
	Scroll,
	UpdateSelected,
	Select,
	Deselect,
	InitializePotentialDrag,
	BeginDrag,
	EndDrag,
};

// Calls the functions of its entries when the object gets the entry's UI event. Entries may be
// added and removed at any time (a removed entry no longer fires).
class EventTrigger : public Component, public PointerHandler
{
public:
	struct Entry
	{
		EventTriggerType eventID = EventTriggerType::PointerClick;
		std::vector<std::function<void(PointerEventData &)>> callback;
	};

	// A new entry with one function.
	void Add(EventTriggerType type, std::function<void(PointerEventData &)> function);
	// Removes the first entry of the type; false when there is none.
	bool RemoveFirst(EventTriggerType type);

	unsigned PointerEvents() const override;
	void OnPointerEnter(PointerEventData &data) override { Fire(EventTriggerType::PointerEnter, data); }
	void OnPointerExit(PointerEventData &data) override { Fire(EventTriggerType::PointerExit, data); }
	void OnPointerDown(PointerEventData &data) override { Fire(EventTriggerType::PointerDown, data); }
	void OnPointerUp(PointerEventData &data) override { Fire(EventTriggerType::PointerUp, data); }
	void OnPointerClick(PointerEventData &data) override { Fire(EventTriggerType::PointerClick, data); }
	void OnInitializePotentialDrag(PointerEventData &data) override { Fire(EventTriggerType::InitializePotentialDrag, data); }
	void OnBeginDrag(PointerEventData &data) override { Fire(EventTriggerType::BeginDrag, data); }
	void OnDrag(PointerEventData &data) override { Fire(EventTriggerType::Drag, data); }
	void OnEndDrag(PointerEventData &data) override { Fire(EventTriggerType::EndDrag, data); }
	void OnDrop(PointerEventData &data) override { Fire(EventTriggerType::Drop, data); }
	void OnScroll(PointerEventData &data) override { Fire(EventTriggerType::Scroll, data); }
	void OnSelect(PointerEventData &data) override { Fire(EventTriggerType::Select, data); }
	void OnDeselect(PointerEventData &data) override { Fire(EventTriggerType::Deselect, data); }
	void OnUpdateSelected(PointerEventData &data) override { Fire(EventTriggerType::UpdateSelected, data); }

	// Authored.
	std::vector<Entry> triggers;

private:
	void Fire(EventTriggerType type, PointerEventData &data);
};

} // namespace Engine
