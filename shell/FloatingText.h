#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace Engine
{
class SpriteRenderer;
class TextRenderer;
} // namespace Engine

namespace Rivo
{

// A text or picture shown over a combatant for a moment (a buff's name, a status icon's pop): it
// swells in, rises, and fades out over the last share of its life. Its object is destroyed by
// whoever made it.
class FloatingText : public Engine::Component
{
public:
	// Authored.
	float lifetime = 1.4f;   // seconds it is drawn for
	float riseSpeed = 0.6f;  // world units a second
	float popScale = 1.25f;  // the scale it swells to before settling at 1
	float popSeconds = 0.18f;
	float fadeShare = 0.35f; // of the lifetime, at its end

protected:
	void Start() override;
	void Update() override;

private:
	float age = 0;
	float baseScale = 1;
	float lastAlpha = 1;
	std::vector<Engine::Ref<Engine::TextRenderer>> texts;
	std::vector<Engine::Ref<Engine::SpriteRenderer>> pictures;
	std::vector<float> pictureAlphas;
};

} // namespace Rivo
