#pragma once

#include <string_view>

namespace Rivo
{

// The compendium "Battle log", added over the title: the relic book, the card library, the
// bestiary and the achievements, each a page chosen by the tabs at the top, with its grid of
// slots, its filters and its detail view. Every control works by click and by tap; the long
// lists scroll by wheel and drag.
class BattleLogScene
{
public:
	static constexpr std::string_view NAME = "Battle log";
	static void Register();
	static void Build();
};

} // namespace Rivo
