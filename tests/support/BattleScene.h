#pragma once

namespace Engine
{
class HeadlessApp;
} // namespace Engine

namespace Rivo::Testing
{

// The battle scene with the shipped content booted in app, after its first frame: a save file
// without a run is written first, so the battle is a run's first and no tutorial.
void BootBattleScene(Engine::HeadlessApp &app);

} // namespace Rivo::Testing
