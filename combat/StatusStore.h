#pragma once

#include "content/AttributeType.h"
#include "content/StatusEffect.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Rivo
{

// The status store of one combatant: at most one live entry per kind, walked in the order the
// entries were added, except that an entry added after removals takes the position freed most
// recently (the tick and the cleanses depend on this order). Entries are shared: the removal queue
// and the cleanse records keep an entry alive after the store has dropped it.
class StatusStore
{
public:
	using Entry = std::shared_ptr<StatusEffect>;

	// The live entry of the kind, or null.
	StatusEffect *Find(AttributeType kind) const;
	const Entry &Get(AttributeType kind) const;
	bool Contains(AttributeType kind) const { return Find(kind) != nullptr; }
	// Whether this very entry is the store's entry of its kind.
	bool Holds(const StatusEffect &entry) const;

	// Adds a fresh entry of an absent kind (an existing one is returned unchanged).
	StatusEffect &Add(AttributeType kind);
	// Deletes the entry of the kind; false when there was none.
	bool Remove(AttributeType kind);
	void Clear();

	std::size_t Count() const { return count; }
	bool Empty() const { return count == 0; }
	// The live entries in store order, copied so the caller may change the store while walking.
	std::vector<Entry> Snapshot() const;
	std::vector<AttributeType> Kinds() const;

private:
	struct Slot
	{
		AttributeType kind = AttributeType::dmg_health;
		Entry entry; // empty: a freed slot
	};
	std::vector<Slot> slots;
	std::vector<std::size_t> freeSlots; // most recently freed last
	std::size_t count = 0;
};

} // namespace Rivo
