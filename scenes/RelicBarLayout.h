#pragma once

#include <string_view>

namespace Engine
{
class GameObject;
class Template;
class Transform;
} // namespace Engine

namespace Rivo
{

class UIManager;

// The battle HUD's relic bar: the row the icons sit in, the icon template (a medallion with the
// relic's picture, its counter badge, the "ACTIVE" tag of a relic that can be used, the used
// shade and the two flashes; a tap opens the relic's tooltip) and the mobile relic tooltip (title,
// text and the use button). At the HUD canvas's top right.
class RelicBarLayout
{
public:
	static constexpr std::string_view ICON = "Templates/Relic Icon";
	// The icon template (registered on first use).
	static const Engine::Template &Icon();
	static void BuildIcon(Engine::GameObject &root);
	// The bar under the canvas; returns the transform the icons go under.
	static Engine::Transform &BuildBar(Engine::GameObject &canvas);
	// Hands the bar, its scroll view and its scroll bar to the HUD.
	static void Bind(Engine::Transform &bar, UIManager &hud);
	// The mobile tooltip, hidden: its second child holds the title, the text and the use button.
	static Engine::GameObject &BuildTooltip(Engine::GameObject &canvas);
};

} // namespace Rivo
