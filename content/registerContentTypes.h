#pragma once

namespace Rivo
{

// Registers every content asset type with the resource system. Safe to call more than once.
void RegisterContentTypes();

} // namespace Rivo
