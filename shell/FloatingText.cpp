/*
 * Start records the object's scale and the alpha of each sprite below it, and Update derives the
 * swelling and the fade from age, multiplying those recorded values.
 */
#include "shell/FloatingText.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Rivo
{

void FloatingText::Start()
{
	baseScale = GetTransform().LocalScale().x;
	for (Engine::TextRenderer *text : GetGameObject().GetComponentsInChildren<Engine::TextRenderer>())
		texts.emplace_back(*text);
	for (Engine::SpriteRenderer *sprite : GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
	{
		// Both lists grow together, because Update pairs a sprite with its alpha by index.
		pictures.emplace_back(*sprite);
		pictureAlphas.push_back(sprite->color.a);
	}
}

void FloatingText::Update()
{
	const float dt = Engine::Time::deltaTime();
	age += dt;
	Engine::Transform &t = GetTransform();
	t.SetLocalPosition(t.LocalPosition() + Engine::Vector3(0, riseSpeed * dt, 0));
	// Swells up to popScale and back to its size over popSeconds.
	float s = 1;
	if (popSeconds > 0 && age < popSeconds)
	{
		const float k = age / popSeconds;
		// With popScale 1.25, k = 0.25 gives 0.6 + 0.65 * 0.5 = 0.925, k = 0.5 gives 1.25 and k =
		// 0.75 gives 1.125.
		s = k < 0.5f ? 0.6f + (popScale - 0.6f) * (k / 0.5f) : popScale + (1 - popScale) * ((k - 0.5f) / 0.5f);
	}
	t.SetLocalScale(Engine::Vector3(baseScale * s, baseScale * s, 1));
	const float fadeFrom = lifetime * (1 - fadeShare);
	// With lifetime 1.4 and fadeShare 0.35 the fade starts at 0.91 s and alpha is 0.5 at 1.155 s.
	// A fadeShare of 0 is caught first, as the divisor would be 0.
	const float alpha = age <= fadeFrom || fadeShare <= 0 ? 1 : std::clamp(1 - (age - fadeFrom) / (lifetime - fadeFrom), 0.0f, 1.0f);
	if (alpha == lastAlpha)
		return;
	lastAlpha = alpha;
	for (const auto &ref : texts)
		if (Engine::TextRenderer *text = ref.Get())
			text->color.a = alpha;
	for (std::size_t i = 0; i < pictures.size(); ++i)
		if (Engine::SpriteRenderer *sprite = pictures[i].Get())
			sprite->color.a = pictureAlphas[i] * alpha;
}

} // namespace Rivo
