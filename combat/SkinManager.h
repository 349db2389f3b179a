#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class SkeletonAnimation;
}

namespace Rivo
{

// The skin switch of the player's skeletal model.
class SkinManager : public Engine::Component
{
public:
	// Switches to the named skin and puts the model back in the set-up pose; nothing while the
	// model has no skeleton yet.
	void SetSkin(const std::string &skinName);

	// Authored.
	Engine::Ref<Engine::SkeletonAnimation> skeleton;
	std::vector<std::string> skinNames;
};

} // namespace Rivo
