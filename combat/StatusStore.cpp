/*
 * Keeps the entries in a vector of slots and reuses emptied ones. Remove only empties a slot, so
 * the others keep their place; Add fills the slot freed last and appends when there is none.
 * Lookups are linear and have to skip empty slots, whose kind is stale.
 */
#include "combat/StatusStore.h"

namespace Rivo
{

namespace
{

const StatusStore::Entry NO_ENTRY;

} // namespace

StatusEffect *StatusStore::Find(AttributeType kind) const
{
	return Get(kind).get();
}

// The reference can go stale with the next Add or Remove, so a caller that changes the store has
// to copy the pointer.
const StatusStore::Entry &StatusStore::Get(AttributeType kind) const
{
	for (const Slot &slot : slots)
		if (slot.entry && slot.kind == kind)
			return slot.entry;
	return NO_ENTRY;
}

bool StatusStore::Holds(const StatusEffect &entry) const
{
	return Find(entry.attributeType) == &entry;
}

StatusEffect &StatusStore::Add(AttributeType kind)
{
	if (StatusEffect *existing = Find(kind))
		return *existing;
	Entry entry = std::make_shared<StatusEffect>();
	entry->attributeType = kind;
	// Bound before the move below, which leaves the local pointer empty.
	StatusEffect &added = *entry;
	if (!freeSlots.empty())
	{
		slots[freeSlots.back()] = {kind, std::move(entry)};
		freeSlots.pop_back();
	}
	else
		slots.push_back({kind, std::move(entry)});
	++count;
	return added;
}

bool StatusStore::Remove(AttributeType kind)
{
	for (std::size_t i = 0; i < slots.size(); ++i)
		if (slots[i].entry && slots[i].kind == kind)
		{
			slots[i].entry.reset();
			freeSlots.push_back(i);
			--count;
			return true;
		}
	return false;
}

void StatusStore::Clear()
{
	slots.clear();
	freeSlots.clear();
	count = 0;
}

std::vector<StatusStore::Entry> StatusStore::Snapshot() const
{
	std::vector<Entry> out;
	out.reserve(count);
	for (const Slot &slot : slots)
		if (slot.entry)
			out.push_back(slot.entry);
	return out;
}

std::vector<AttributeType> StatusStore::Kinds() const
{
	std::vector<AttributeType> out;
	out.reserve(count);
	for (const Slot &slot : slots)
		if (slot.entry)
			out.push_back(slot.kind);
	return out;
}

} // namespace Rivo
