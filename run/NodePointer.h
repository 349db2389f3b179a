#pragma once

#include <cstdint>

namespace Engine
{
class Canvas;
class Collider2D;
struct Vector2;
} // namespace Engine

namespace Rivo
{

// The pointer queries of the node screens' pickers (chest, deck-edit, exchange and relic panels).
namespace NodePointer
{

// The collider under the pointer on the layers of mask: at the pointer's world position through
// the main camera, or at its screen position as it is (what a screen-overlay canvas holds). Null
// when nothing is hit; valid for the current call only.
Engine::Collider2D *AtWorldPosition(std::uint32_t mask);
Engine::Collider2D *AtScreenPosition(std::uint32_t mask);
// At the point of a canvas's plane under the pointer (its pixel on a screen-overlay canvas); the
// main camera's world position without a canvas.
Engine::Collider2D *OnCanvas(const Engine::Canvas *canvas, std::uint32_t mask);

} // namespace NodePointer

} // namespace Rivo
