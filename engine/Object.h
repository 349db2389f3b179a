#pragma once

#include "engine/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace Engine {

class Component;
class GameObject;

// The memory of the object tree: objects, components and their component lists, by size in steps
// of 16 bytes up to 1 KiB (the few larger managers go to the heap).
using ObjectPool = BlockPool<16, 64>;

// Base of everything that lives in the object tree (game objects and components). Each object
// holds a slot in a process-wide handle table with a generation count: Destroy bumps the
// generation at once, so every Ref to the object reads empty from that call, while the memory
// itself stays valid until the end of the frame. Main thread only.
class Object
{
public:
	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;
	virtual ~Object();

	// A scene makes and frees a thousand objects and components or more: their memory comes from
	// per-size free lists. Over-aligned kinds go to the heap.
	static void *operator new(std::size_t size);
	static void operator delete(void *block, std::size_t size) noexcept;
	static void *operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
	static void operator delete(void *block, std::size_t size, std::align_val_t alignment) noexcept
	{
		// The unsized form: clang declares sized global deletes only with -fsized-deallocation.
		(void)size;
		::operator delete(block, alignment);
	}

	// False from the Destroy call on (also while the object still sits in its parent's list).
	bool IsAlive() const { return handleGenerations[handleIndex] == handleGeneration; }

	std::uint32_t HandleIndex() const { return handleIndex; }
	std::uint32_t HandleGeneration() const { return handleGeneration; }
	// Whether the object that got this index and generation is still alive. Every index was an
	// object's, and the table only grows (a freed object's slot stays, its generation moved on), so
	// it is read without a bound check: handles are asked millions of times a battle.
	static bool IsHandleLive(std::uint32_t index, std::uint32_t generation)
	{
		return handleGenerations[index] == generation;
	}

protected:
	Object();

private:
	friend class World;
	friend class GameObject;
	// Makes every handle to this object stale; the object stays in memory.
	void Kill();

	std::uint32_t handleIndex = 0;
	std::uint32_t handleGeneration = 0;

	inline static std::vector<std::uint32_t> handleGenerations;
	inline static std::vector<std::uint32_t> freeHandles;
};

// Marks the object and its subtree dead now (Refs read empty, no further hooks, its routines never
// resume); OnDisable and OnDestroy run and memory is freed at the end of the frame. With a delay the
// same happens once that many seconds of game time have passed. Destroying a dead object does nothing.
void Destroy(GameObject *object, float delaySeconds = 0.0f);
void Destroy(GameObject &object, float delaySeconds = 0.0f);
void Destroy(Component *component, float delaySeconds = 0.0f);
void Destroy(Component &component, float delaySeconds = 0.0f);
// Destroys now: hooks run and memory is freed inside the call. For tests and tools.
void DestroyImmediate(GameObject &object);
void DestroyImmediate(Component &component);

} // namespace Engine
