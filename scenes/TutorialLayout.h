#pragma once

namespace Engine
{
class GameObject;
}

namespace Rivo
{

class BattleManager;
class TutorialManager;
class UIManager;

// The tutorial battle's overlay in the battle scene: the opening panel, one hint (goal and line of
// dialogue) per authored step, the lock over the end-turn control and the end screen, with the
// scene's TutorialManager built from the authored steps. Hidden outside the tutorial. Also the act
// map's hint, which the map shows in the act chosen after the tutorial.
namespace TutorialLayout
{

TutorialManager &Build(Engine::GameObject &canvas, BattleManager &battle, UIManager &hud);

} // namespace TutorialLayout

} // namespace Rivo
