#pragma once

namespace Rivo::App {

// For the start-up benchmark: with the environment variable RIVO_STARTUP_PROBE set, the first
// frame of the title that the window draws is followed by one line on stdout, "Rivo: title
// presented", and the game ends after it. Without the variable nothing happens.
void AddStartUpProbe();

} // namespace Rivo::App
