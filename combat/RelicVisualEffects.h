#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"

#include <vector>

namespace Engine
{
class Image;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Rivo
{

// The pulse of a relic icon, driven by four flags that its bindings set: a rocking between +25 and
// -25 degrees (doRotation), one grow-and-back along a curve (doScale), and the flash particles
// textured with the icon's picture (doBlurEffect, doRedEffect; each cleared as it plays).
class RelicVisualEffects : public Engine::Component
{
public:
	// Gives the flash effects the icon's picture: the relic's own, whatever icon it is on.
	static void TextureEffect(Engine::ParticleSystem &effect, const Engine::Image *image);
	// It sleeps while its flags are clear; whoever sets one wakes it.
	void Wake();

	// Authored.
	Engine::Ref<Engine::Transform> targetTransform;
	float rotationSpeed = 1;
	float scaleTime = 0; // seconds
	Engine::AnimationCurve easeRotationCurve;
	Engine::AnimationCurve easeScaleCurve;
	Engine::Ref<Engine::Image> relicImage;
	std::vector<Engine::Ref<Engine::ParticleSystem>> blurEffect;
	Engine::Ref<Engine::ParticleSystem> redEffect;
	bool doRotation = false;
	bool doScale = false;
	bool doBlurEffect = false;
	bool doRedEffect = false;

	Engine::Quaternion startRotation;
	Engine::Quaternion targetRotation1;
	Engine::Quaternion targetRotation2;
	float rotationElapsedTime = 0;
	float scaleElapsedTime = 0;
	bool forward = true;

protected:
	void Start() override;
	void Update() override;
};

} // namespace Rivo
