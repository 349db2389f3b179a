#pragma once

namespace Rivo::App {

// Adds the hooks that run once per boot, before the first scene: the online client's start-up
// objects (its main-thread dispatcher, drained every frame from a persistent object, and the
// idle browser request runner) and the content check that leaves out assets that would break a
// rule.
void AddStartUpHooks();

// Starts the content check on a worker thread, so it runs while the window opens; the content
// hook then reports what it found instead of checking again. Nothing else may touch the
// resources until AwaitContentCheck returns: call it before the engine's world is made.
void BeginContentCheck();
void AwaitContentCheck();

} // namespace Rivo::App
