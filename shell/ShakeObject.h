#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

#include <vector>

namespace Rivo
{

// One axis of a shake: the curve's value over the pass (0..1) times multiplier, on that axis.
struct ShakeAxis
{
	enum class myAxis
	{
		x = 0,
		y = 1,
		z = 2,
	};

	// A vector that is zero except on axis, where it holds curve(t) x multiplier.
	Engine::Vector3 GetAxisOffset(float t) const;

	float multiplier = 1;
	Engine::AnimationCurve shakeCurve;
	myAxis axis = myAxis::x;
};

// A curve-driven shake of an object's local position and rotation: Shake() runs iterations + 1
// passes, each lasting 1 / speed seconds (or loops); every frame the object sits at its start
// position plus the axes' offsets at the pass's time. The object stays at the curves' end values
// when the shake ends; ResetShake() puts it back.
class ShakeObject : public Engine::Component
{
public:
	void Shake();
	void ResetShake();
	// A shake asked for from outside: it starts on the next Update.
	void AskShake();
	bool ShakeAsked() const { return shakeAsked; }
	bool IsShaking() const { return isShaking; }

	// Authored.
	float speed = 8;
	bool isLooping = false;
	int iterations = 2;
	bool usePosition = false;
	std::vector<ShakeAxis> axes;
	bool useRotation = false;
	std::vector<ShakeAxis> rotationAxes; // degrees

	// State.
	float t = 0; // 0..1 through the current pass
	int _iterations = 0;
	Engine::Vector3 startPosition;

protected:
	void Start() override;
	void Update() override;

private:
	// Set only here, so the component idles while neither holds.
	bool shakeAsked = false;
	bool isShaking = false;
};

} // namespace Rivo
