#include "engine/BlockPool.h"
#include "engine/GameObject.h"
#include "engine/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

// A component whose body is Bytes bytes of one pattern, so a block handed out twice, or one of
// the wrong size class, shows as a changed pattern.
template <std::size_t Bytes>
class Filled : public Component
{
public:
	unsigned char body[Bytes];

	void Fill(unsigned char value) { std::memset(body, value, Bytes); }
	bool Holds(unsigned char value) const
	{
		for (unsigned char b : body)
			if (b != value)
				return false;
		return true;
	}
};

struct Made
{
	GameObject *object = nullptr;
	std::function<bool()> intact;
};

template <std::size_t Bytes>
Made Make(unsigned char value)
{
	GameObject &object = GameObject::Create("Filled");
	Filled<Bytes> &filled = object.AddComponent<Filled<Bytes>>();
	filled.Fill(value);
	return {&object, [&filled, value] { return filled.Holds(value); }};
}

} // namespace

// Several sizes, in one step of the free lists and the next, and past the largest: objects freed
// in between hand their memory to later ones of their size, and nothing overlaps.
TEST(BlockPool, ObjectsMadeAndFreedInTurnKeepTheirOwnMemory)
{
	HeadlessApp app;
	std::vector<Made> live;
	unsigned char next = 1;
	const auto makeRound = [&]
	{
		for (int i = 0; i < 3; ++i)
		{
			live.push_back(Make<1>(next++));
			live.push_back(Make<15>(next++));
			live.push_back(Make<16>(next++));
			live.push_back(Make<17>(next++));
			live.push_back(Make<200>(next++));
			live.push_back(Make<1000>(next++));
			live.push_back(Make<1100>(next++));
		}
	};
	makeRound();
	// Every other one goes, then as many again are made into the freed memory.
	std::vector<Made> kept;
	for (std::size_t i = 0; i < live.size(); ++i)
		if (i % 2 == 0)
			DestroyImmediate(*live[i].object);
		else
			kept.push_back(std::move(live[i]));
	live = std::move(kept);
	makeRound();
	for (const Made &made : live)
		EXPECT_TRUE(made.intact());
	EXPECT_EQ(app.GetWorld().ObjectCount(), live.size());
}

// A component list grows through several steps of the lists and keeps its entries in order.
TEST(BlockPool, ContainersGrowWithTheirEntries)
{
	using Pool = BlockPool<16, 4>;
	std::vector<int, PoolAllocator<int, Pool>> numbers;
	for (int i = 0; i < 100; ++i)
		numbers.push_back(i);
	for (int i = 0; i < 100; ++i)
		ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
	std::vector<int, PoolAllocator<int, Pool>> copy = numbers;
	numbers.clear();
	numbers.shrink_to_fit();
	EXPECT_EQ(copy.back(), 99);
}
