#pragma once

#include "engine/Color.h"
#include "engine/LayoutSolver.h"
#include "engine/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Button;
class Dropdown;
class GameObject;
class Image;
class Slider;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Sprite;
class Text;
class Toggle;
class Transform;
} // namespace Engine

// The controls of the menu screens (title, HUD panels, loading screen), in the look of the battle
// HUD: sliced panels and buttons, gold headings, bone texts. Positions are canvas units of a
// 1920 x 1080 canvas from the parent's centre unless an anchor is given. A label with a key shows
// the string table's text of the key in the selected language, and follows language changes.
namespace Rivo::MenuParts
{

inline const Engine::Color GOLD{0.9098f, 0.7765f, 0.4157f, 1};
inline const Engine::Color BONE{0.9529f, 0.902f, 0.7843f, 1};
inline const Engine::Color BLOOD{0.8784f, 0.3451f, 0.2902f, 1};
inline const Engine::Color INK{0.1686f, 0.1137f, 0.0784f, 1};
inline const Engine::Color DIM{0.02f, 0.01f, 0.01f, 0.84f};

// A full-screen cover that takes every tap meant for what lies below.
Engine::GameObject &Cover(Engine::GameObject &parent, const char *name, Engine::Color color = DIM);
// A sliced panel: its frame, then the solid ground inside it (PanelFrame and PanelGround, for a
// panel whose inside is made later).
Engine::GameObject &Panel(Engine::GameObject &parent, const char *name, Engine::Vector2 position, Engine::Vector2 size,
                          Engine::Color color = Engine::Color::White());
Engine::GameObject &PanelFrame(Engine::GameObject &parent, const char *name, Engine::Vector2 position,
                               Engine::Vector2 size, Engine::Color color = Engine::Color::White());
void PanelGround(Engine::GameObject &frame, Engine::Color color = Engine::Color::White());
// A text in a font role; with a key it is looked up and kept up to date with the language.
Engine::Text &Text(Engine::GameObject &parent, const char *name, const std::string &keyOrText, bool isKey,
                   const char *font, float size, Engine::Color color, Engine::Vector2 position, Engine::Vector2 area,
                   Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A sliced button with a looked-up label, calling action on a click or a tap.
Engine::Button &Button(Engine::GameObject &parent, const char *name, const std::string &labelKey,
                       Engine::Vector2 position, Engine::Vector2 size, std::function<void()> action,
                       float fontSize = 40);
// A round icon button (an icon on a disc) of diameter size.
Engine::Button &IconButton(Engine::GameObject &parent, const char *name, const Engine::Sprite *icon,
                           Engine::Vector2 position, float size, std::function<void()> action);
// A picture that takes no taps.
Engine::Image &Picture(Engine::GameObject &parent, const char *name, const Engine::Sprite *sprite,
                       Engine::Vector2 position, Engine::Vector2 size, Engine::Color color = Engine::Color::White());
// A horizontal slider from 0 to 1 with its bar, fill and handle.
Engine::Slider &Slider(Engine::GameObject &parent, const char *name, Engine::Vector2 position, float width);
// Makes bar a vertical scroll bar: its track in the given colour, a gold handle, top at 1.
Engine::Scrollbar &VerticalScrollbar(Engine::GameObject &bar, Engine::Color track);
// The scroll bar shows only while the content is taller than view.
void ShowScrollbarOnOverflow(Engine::GameObject &view, Engine::RectTransform &content, Engine::GameObject &bar);
// A check box; its mark shows while it is on.
Engine::Toggle &Toggle(Engine::GameObject &parent, const char *name, Engine::Vector2 position);
// A dropdown with its caption.
Engine::Dropdown &Dropdown(Engine::GameObject &parent, const char *name, Engine::Vector2 position,
                           Engine::Vector2 size, float itemHeight = 44);

// The unlock list shown at the end of a run (title, victory): a titled frame over the scene, the
// tiles in rows of three in a scrolled list (the new corruption level's notice first), its scroll
// bar, the paging arrows and the close control. Hidden until the owner fills and shows it.
struct UnlockPanelParts
{
	Engine::GameObject *panel = nullptr;
	Engine::Transform *content = nullptr; // the tiles go here
	Engine::GameObject *notice = nullptr; // the corruption notice, hidden
	Engine::Text *level = nullptr;        // the notice's level number, empty
	Engine::Scrollbar *bar = nullptr;
	Engine::ScrollRect *scroll = nullptr;
	Engine::GameObject *previous = nullptr; // paging arrows, hidden
	Engine::GameObject *next = nullptr;
};
// page(1) is the arrow up, page(0) the arrow down; closed runs after the panel hides.
UnlockPanelParts UnlockPanel(Engine::GameObject &canvas, std::function<void(int)> page, std::function<void()> closed);

} // namespace Rivo::MenuParts
