#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Rivo
{

// The texts of the tooltip an element shows when tapped or pointed at, and where the tooltip goes.
class TooltipHook : public Engine::Component
{
public:
	void SetInfo(const std::string &newTitle, const std::string &newInfo);

	std::string title;
	std::string info;
	std::string titleKey; // localisation keys of the texts; may be empty
	std::string infoKey;
	// Authored.
	Engine::Ref<Engine::Text> titleText;
	Engine::Ref<Engine::Text> infoText;
	Engine::Ref<Engine::Image> icon;
	Engine::Ref<Engine::Transform> presetPosition; // where the tooltip goes; none: next to the element
};

} // namespace Rivo
