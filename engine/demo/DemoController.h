#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace Engine {

class Animator;
class Button;
class Camera;
class Slider;
class SpriteRenderer;
class Text;

// The demo scene's logic: counts button clicks, keeps the slider's value, hits the target sprite
// with the pointer (a point query at the touch), and writes a status line when anything changes.
class DemoController : public Component
{
public:
	int clicks = 0;
	int hits = 0;
	int flashes = 0;
	float sliderValue = 0.0f;

	// Authored.
	Ref<Button> button;
	Ref<Slider> slider;
	Ref<Text> status;
	Ref<Animator> targetAnimator;
	Ref<SpriteRenderer> targetRenderer;

protected:
	void Start() override;
	void Update() override;

private:
	void ShowStatus();

	std::string shown;
};

} // namespace Engine
