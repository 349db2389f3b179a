#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Engine
{
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
} // namespace Engine

namespace Rivo
{

// The skin switch of the player's model. A skeletal model switches its skin; a model without
// one (a single picture) shows the picture of the skin, entry i of skinSprites for skinNames[i].
class SkinManager : public Engine::Component
{
public:
	// Switches to the named skin and puts the model back in the set-up pose; nothing while the
	// model has neither its skeleton nor skin pictures. An unknown skin is reported and changes
	// nothing.
	void SetSkin(const std::string &skinName);
	// Whether the model is skeletal, and whether its skeleton exists yet.
	bool HasSkeleton() const;
	bool SkeletonReady() const;

	// Authored.
	Engine::Ref<Engine::SkeletonAnimation> skeleton;
	std::vector<std::string> skinNames;
	Engine::Ref<Engine::SpriteRenderer> picture;
	std::vector<const Engine::Sprite *> skinSprites;
};

} // namespace Rivo
