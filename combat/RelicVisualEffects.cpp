/*
 * Plays the rocking, the scale pulse and the flash particles of a relic icon. Start prepares the
 * two end rotations and textures the particles; after that Update moves whichever animations are
 * flagged and disables the component once neither rocking nor scaling remains. Setting a flag on a
 * sleeping icon therefore has no effect until Wake is called.
 */
#include "combat/RelicVisualEffects.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Rivo
{

namespace
{

constexpr float ROCK_DEGREES = 25;

void Replay(const Engine::Ref<Engine::ParticleSystem> &ref, const Engine::Image *image)
{
	// An unset effect is skipped. The texture is set and the object activated before Play, so the
	// flash starts with the current picture.
	if (Engine::ParticleSystem *effect = ref.Get())
	{
		RelicVisualEffects::TextureEffect(*effect, image);
		effect->GetGameObject().SetActive(true);
		effect->Play();
	}
}

} // namespace

void RelicVisualEffects::TextureEffect(Engine::ParticleSystem &effect, const Engine::Image *image)
{
	// Without an image or sprite, the material keeps the texture it had.
	if (image && image->sprite)
		effect.material().SetTexture("_MainTex", image->sprite->TexturePath());
}

void RelicVisualEffects::Start()
{
	if (const Engine::Transform *target = targetTransform.Get())
		startRotation = target->LocalRotation();
	targetRotation1 = Engine::Quaternion::Euler(0, 0, ROCK_DEGREES);
	targetRotation2 = Engine::Quaternion::Euler(0, 0, -ROCK_DEGREES);
	for (const auto &effect : blurEffect)
		if (Engine::ParticleSystem *particles = effect.Get())
			TextureEffect(*particles, relicImage.Get());
	if (Engine::ParticleSystem *particles = redEffect.Get())
		TextureEffect(*particles, relicImage.Get());
}

void RelicVisualEffects::Update()
{
	Engine::Transform *target = targetTransform.Get();
	const float dt = Engine::Time::deltaTime();
	if (target)
	{
		if (doRotation)
		{
			// The phase runs back and forth between 0 and 1. At speed 2 and a frame of 0.1 s it
			// moves 0.2 a frame; the clamp makes it land exactly on an end, where the direction
			// flips.
			rotationElapsedTime =
			    std::clamp(rotationElapsedTime + (forward ? dt : -dt) * rotationSpeed, 0.0f, 1.0f);
			target->SetLocalRotation(Engine::Quaternion::SlerpUnclamped(
			    targetRotation1, targetRotation2, easeRotationCurve.Evaluate(rotationElapsedTime)));
			if (rotationElapsedTime >= 1 || rotationElapsedTime <= 0)
				forward = !forward;
		}
		else if (const Engine::Quaternion r = target->LocalRotation(); r.x != 0 || r.y != 0 || r.z != 0 || r.w != 1)
			// Upright (an all-zero rotation would be no rotation at all); written only on a change,
			// so a still icon does not lay its bar out again every frame.
			target->SetLocalRotation(Engine::Quaternion::Identity());
		if (doScale)
		{
			if (scaleElapsedTime < scaleTime)
			{
				scaleElapsedTime += dt;
				// The last step may pass the end: 0.52 s of 0.5 s evaluates the curve at 1.04. The
				// next frame then restores a scale of exactly 1.
				const float s = easeScaleCurve.Evaluate(scaleTime > 0 ? scaleElapsedTime / scaleTime : 1);
				target->SetLocalScale(Engine::Vector3(s, s, s));
			}
			else
			{
				target->SetLocalScale(Engine::Vector3(1, 1, 1));
				scaleElapsedTime = 0;
				doScale = false;
			}
		}
	}
	if (doBlurEffect)
	{
		doBlurEffect = false;
		for (const auto &effect : blurEffect)
			Replay(effect, relicImage.Get());
	}
	if (doRedEffect)
	{
		doRedEffect = false;
		Replay(redEffect, relicImage.Get());
	}
	// Asleep, upright and at its size, until a flag is set again (Wake).
	if (!doRotation && !doScale)
		SetEnabled(false);
}

void RelicVisualEffects::Wake()
{
	SetEnabled(true);
}

} // namespace Rivo
