#pragma once

namespace Rivo::App {

// Adds the hooks that run once per boot, before the first scene: the online client's start-up
// objects (its main-thread dispatcher, drained every frame from a persistent object, and the
// idle browser request runner) and the content check that leaves out assets that would break a
// rule.
void AddStartUpHooks();

} // namespace Rivo::App
