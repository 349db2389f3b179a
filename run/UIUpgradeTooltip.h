#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine
{
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Rivo
{

// One row of the HUD's list of owned soul-store upgrades: icon, name, percentage and tier.
class UIUpgradeTooltip : public Engine::Component
{
public:
	void Setinfo(const Engine::Sprite *sprite, const std::string &impName, const std::string &impPercentage,
	             const std::string &impTier);

	// Authored.
	Engine::Ref<Engine::Image> icon;
	Engine::Ref<Engine::Text> name;
	Engine::Ref<Engine::Text> percentage;
	Engine::Ref<Engine::Text> tier;
};

} // namespace Rivo
