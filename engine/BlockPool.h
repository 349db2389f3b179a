#pragma once

#include <array>
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RIVO_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIVO_BLOCK_POOL_OFF 1
#endif
#endif

namespace Engine {

// Free blocks by size in steps of Grain bytes, for kinds of objects that come and go by the
// thousand (a scene's objects and components, routine frames); larger blocks go to the heap
// directly. A list only holds blocks its thread freed, so it never grows past that thread's peak
// of live blocks; they go back to the heap when the thread ends. Under AddressSanitizer every
// block goes to the heap, so a use after free is still caught.
template <std::size_t Grain, std::size_t Classes>
class BlockPool
{
public:
	static void *Take(std::size_t size)
	{
		const std::size_t c = ClassOf(size);
		Lists &lists = local;
		if (c == 0 || c > Classes || lists.closed)
			return ::operator new(size);
		void *&head = lists.free[c - 1];
		if (void *block = head)
		{
			head = *static_cast<void **>(block);
			return block;
		}
		return ::operator new(c * Grain);
	}

	static void Give(void *block, std::size_t size) noexcept
	{
		const std::size_t c = ClassOf(size);
		Lists &lists = local;
		if (c == 0 || c > Classes || lists.closed)
		{
			::operator delete(block);
			return;
		}
		void *&head = lists.free[c - 1];
		*static_cast<void **>(block) = head;
		head = block;
	}

private:
	struct Lists
	{
		std::array<void *, Classes> free{};
		bool closed = false; // the thread is ending: blocks go back to the heap

		~Lists()
		{
			closed = true;
			for (void *&head : free)
				while (void *block = head)
				{
					head = *static_cast<void **>(block);
					::operator delete(block);
				}
		}
	};

	// 0: the heap's own block.
	static std::size_t ClassOf(std::size_t size)
	{
#ifdef RIVO_BLOCK_POOL_OFF
		(void)size;
		return 0;
#else
		return (size + Grain - 1) / Grain;
#endif
	}

	static inline thread_local Lists local;
};

// An allocator for the small containers of such objects, from the same free lists.
template <class T, class Pool>
struct PoolAllocator
{
	using value_type = T;

	PoolAllocator() = default;
	template <class U>
	PoolAllocator(const PoolAllocator<U, Pool> &) noexcept
	{
	}

	T *allocate(std::size_t n) { return static_cast<T *>(Pool::Take(n * sizeof(T))); }
	void deallocate(T *block, std::size_t n) noexcept { Pool::Give(block, n * sizeof(T)); }

	friend bool operator==(const PoolAllocator &, const PoolAllocator &) { return true; }
};

} // namespace Engine
