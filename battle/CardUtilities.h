#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Rivo
{

// The list shuffle of every pile and of the deck viewer.
class CardUtilities
{
public:
	// Fisher-Yates from the front with the global generator: for i = 0 .. n - 2 an index j in
	// [i, n) is drawn and the two swapped. While the scripted tutorial battle loads the list is
	// left as it is, so the tutorial deals its deck in the stored order.
	template <class T> static void Shuffle(std::vector<T> &list);

private:
	static bool TutorialLoading();
	static int Range(int low, int high);
};

template <class T> void CardUtilities::Shuffle(std::vector<T> &list)
{
	if (TutorialLoading())
		return;
	const int n = static_cast<int>(list.size());
	for (int i = 0; i < n - 1; ++i)
	{
		const int j = Range(i, n);
		std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
	}
}

} // namespace Rivo
