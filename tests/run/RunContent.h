#pragma once

#include <string>

namespace Rivo::Testing
{

class HeadlessBattle;

// A small run's worth of content defined on a headless battle: both characters' card folders and
// upgrade folders (with one unlimited-upgrade series), relics that raise the maximum health once
// and twice, two soul-store improvements (one infinite), an act-1 boss with its model, and a
// tuning asset with starting decks and the act-end heal shares 0.1 to 0.5.
void DefineRunContent(HeadlessBattle &battle);

// Paths of what DefineRunContent defines.
inline const std::string CUT = "Cards/Player Cards/1st Deck/Crimson Cut";
inline const std::string STANCE = "Cards/Player Cards/1st Deck/Iron Stance";
inline const std::string LEDGER = "Cards/Player Cards/1st Deck/Crimson Ledger";
inline const std::string CUT_PLUS = "Cards/Player Cards/1st Deck Upgrade/Crimson Cut+";
inline const std::string LEDGER_PLUS = "Cards/Player Cards/1st Deck Upgrade/Crimson Ledger +";
inline const std::string SHOT = "Cards/Player Cards/2nd Deck/Matchlock Shot";

} // namespace Rivo::Testing
