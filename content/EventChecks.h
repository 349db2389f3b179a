#pragma once

#include <functional>
#include <string>

namespace Rivo
{

class EventHolder;

// The rules an event definition must keep so that its options play safely: "all of the above"
// comes last, once, beside gold, health and relic options only; a gamble asks for its stake; a
// battle outcome names top-level battle assets; an option giving a fixed relic is closed to
// whoever holds it; card outcomes stay inside the character's own folder (no fixed card lists and
// no draw from the shared pending rewards); every reference names an asset. Each fault goes to bad
// with the field and the reason.
namespace EventChecks
{

void Check(const EventHolder &event, const std::function<void(const std::string &field, const std::string &reason)> &bad);

} // namespace EventChecks

} // namespace Rivo
