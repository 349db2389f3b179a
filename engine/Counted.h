#pragma once

#include <cstdint>
#include <utility>

namespace Engine
{

// A field whose writes are counted in a change count its owner keeps for all such fields: a view
// that draws the owner's fields every frame compares that one number with the count it last drew
// and skips the frame when nothing moved. A write that leaves the value as it was does not count.
// Reads give the value itself; there is no writable access but assignment.
template <class T>
class Counted
{
public:
	explicit Counted(std::uint64_t &changes, T initial = T()) : value(std::move(initial)), changes(&changes) {}
	// Bound to its owner's count: copying would count into the wrong owner.
	Counted(const Counted &) = delete;
	Counted &operator=(const Counted &) = delete;

	template <class V>
	Counted &operator=(V &&next)
	{
		if (!(value == next))
		{
			value = std::forward<V>(next);
			++*changes;
		}
		return *this;
	}
	void clear() { *this = T(); }

	const T &Get() const { return value; }
	operator const T &() const { return value; }
	bool empty() const { return value.empty(); }

	template <class U>
	friend bool operator==(const Counted &counted, const U &other)
	{
		return counted.value == other;
	}
	template <class Stream>
	friend Stream &operator<<(Stream &out, const Counted &counted)
	{
		out << counted.value;
		return out;
	}

private:
	T value;
	std::uint64_t *changes;
};

} // namespace Engine
